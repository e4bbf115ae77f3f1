#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"
#include "world/poi/selfie/ArtSelfieRecords.h"
#include "world/poi/selfie/ArtSelfieSettings.h"

namespace FBConfig {
class ArtSelfieSubjectConfig;
}

namespace QFN {

struct Sprite;

/// One matched person: what the configs say of them, how much they look like the photo and their portrait once it has
/// come. Shared by the selfie's cache of persons, its cards and its share picture.
class ImageMetaData {
public:
    ImageMetaData() = default;
    /// From the person's config, which the candidate's face id names.
    ImageMetaData(const ArtSelfie::Candidate& candidate, const FBConfig::ArtSelfieSubjectConfig& subject);

    void SetSprite(std::shared_ptr<const Sprite> portrait);

    std::string name, imageUrl, prof, dayOfBirth, nationality, articleUrl, alt;
    float confidence = 0;
    /// The name and the picture's address: who the person is.
    std::string uniqueId;
    std::shared_ptr<const Sprite> sprite;
    ArtSelfieImagesCategoryType category = ArtSelfieImagesCategoryType::Location;
    Signal<> onSpriteChangedEvent;
};

/// The client of the face-recognition service: asks which enrolled faces look like a photo, and downloads portraits.
/// The service's address and the game's credentials are settings: `TAMSPRIG_FACES_URL` (by default the game server's
/// "faces/"), `TAMSPRIG_FACES_APP_ID` and `TAMSPRIG_FACES_APP_KEY`; the game server's own service is sent the player's
/// uid and the device's key as well. On the art selfie's view; answers come on the main thread, and a transport failure
/// calls nobody back.
class ArtSelfieRequestsHandler : public Component {
public:
    static void Describe(TypeBuilder<ArtSelfieRequestsHandler>& type);

    /// The match confidences are scaled up so that a good likeness shows as one, up to a ceiling.
    static constexpr float NormalizeFactor = 1.3333333f;
    static constexpr float MaxConfidence = 0.99f;

    [[nodiscard]] static std::string ServiceUrl();
    /// Whether the service is the game server's own, which the requests prove the player to.
    [[nodiscard]] static bool IsGameServer();

    void SendRecognizeRequest(const std::string& imgBase64, const std::string& gallery, int maxItemsCount,
                              std::function<void(const ArtSelfie::RecognizeRequestResult&)> onDone);
    void SendDetectRequest(const std::string& imgBase64,
                           std::function<void(const ArtSelfie::DetectRequestResult&)> onDone);
    void SendViewGallery(const std::string& galleryName,
                         std::function<void(const ArtSelfie::ViewGalleryRequestResult&)> onDone);
    void SendListGalleries(std::function<void(const ArtSelfie::ListGalleryRequestResult&)> onDone);
    void RequestMediaEmotions(const std::string& imageUrl);
    void LoadSpriteForTarget(std::shared_ptr<ImageMetaData> target);

    static void AdjustConfidenceForResult(ArtSelfie::RecognizeRequestResult* result, float normalizeFactor,
                                          float maxValue);

protected:
    void OnWake() override;

private:
    /// Posts `json` to the path; `onBody` gets the answer's body, which an HTTP error status does not withhold.
    void CreateRequest(const std::string& path, const std::string& json, std::string_view logPrefix,
                       std::function<void(const std::string&)> onBody);

    std::string _appId;
    std::string _appKey;
};

}  // namespace QFN
