/*
 * Posts JSON questions to a face-recognition service, hands the parsed answers to callbacks and
 * downloads portraits. The Send methods build a body and pass it to CreateRequest, which adds the
 * address and credentials, logs the answer and gives its body back to be parsed by ReadAnswer. A
 * body that is no JSON object becomes a default record, so the caller still hears back, with empty
 * lists. OnWake has to run before the first request, since it fills in the credentials.
 */
#include "world/poi/selfie/ArtSelfieRequestsHandler.h"

#include "base/Environment.h"
#include "config_tables/POITables.h"
#include "core/GameSettings.h"
#include "core/device/MultiDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/system/Http.h"
#include "log/BDebug.h"
#include "util/UriBuilderExtensions.h"

namespace QFN {
namespace {

// Returns the text as a JSON value that brings its own quotes and escapes, which is why the
// templates below leave their placeholders unquoted.
std::string JsonText(std::string_view text) { return Data(std::string(text)).ToJson(); }

}  // namespace

// uniqueId is joined from the members name and imageUrl, which works only while the class declares
// them before it. The category keeps its default, Location, until somebody sets it.
ImageMetaData::ImageMetaData(const ArtSelfie::Candidate& candidate, const FBConfig::ArtSelfieSubjectConfig& subject)
    : name(subject.Name()),
      imageUrl(subject.ImageUrl()),
      prof(subject.Profession()),
      dayOfBirth(subject.Birthday()),
      nationality(subject.Nationality()),
      articleUrl(subject.ArticleUrl()),
      alt(subject.Alt()),
      confidence(static_cast<float>(candidate.confidence)),
      uniqueId(name + imageUrl) {}

// The sprite is stored before the event goes out, so a listener that reads it finds the new
// portrait.
void ImageMetaData::SetSprite(std::shared_ptr<const Sprite> portrait) {
    sprite = std::move(portrait);
    onSpriteChangedEvent.Emit();
}

void ArtSelfieRequestsHandler::Describe(TypeBuilder<ArtSelfieRequestsHandler>& type) { type.Extends<Component>(); }

// The credentials are read once, here, while ServiceUrl reads its setting again on every call.
void ArtSelfieRequestsHandler::OnWake() {
    _appId = EnvironmentOr("TAMSPRIG_FACES_APP_ID", "tamsprig");
    _appKey = EnvironmentOr("TAMSPRIG_FACES_APP_KEY", "tamsprig-local-faces");
}

std::string ArtSelfieRequestsHandler::ServiceUrl() {
    std::string url = EnvironmentOr("TAMSPRIG_FACES_URL", "");
    // No slash is put before "faces", so the server's address has to end in one. Trailing slashes
    // are then stripped, because request paths bring their own leading slash.
    if (url.empty()) url = GameSettings::RPCServerURL() + "faces";
    while (url.ends_with('/')) url.pop_back();
    return url;
}

bool ArtSelfieRequestsHandler::IsGameServer() {
    const std::string server = GameSettings::RPCServerURL();
    // Without a server address the answer is false, and the player's id and device key stay out of
    // the request.
    return !server.empty() && IsAtOrBelow(ServiceUrl(), server);
}

void ArtSelfieRequestsHandler::CreateRequest(const std::string& path, const std::string& json,
                                             std::string_view logPrefix,
                                             std::function<void(const std::string&)> onBody) {
    HttpRequest request{.url = ServiceUrl() + path, .method = "POST"};
    request.headers["Content-Type"] = "application/json";
    request.headers["app_id"] = _appId;
    request.headers["app_key"] = _appKey;
    // The game's own server serves only a device that proves its player; the device's key goes to no other service.
    if (IsGameServer()) {
        request.headers["User-Id"] = MultiDevice::GetUserId();
        request.headers["Device-Key"] = MultiDevice::GetDeviceKey();
    }
    request.body = ToBytes(json);
    // The prefix is copied into a string because the callback runs after this call has returned,
    // when the viewed text may be gone.
    System<Http>()
        .Send(std::move(request))
        .response.Then(this, [prefix = std::string(logPrefix), onBody = std::move(onBody)](const HttpResponse& answer) {
            if (answer.IsNetworkError()) return BDebug::LogError(LogCat::General, "Network Error: {}", answer.error);
            // This error does not end the handling: the body is still logged and passed on.
            if (!answer.error.empty()) BDebug::LogError(LogCat::General, "{}", answer.error);
            const std::string body(AsText(answer.body));
            BDebug::Log(LogCat::General, "{}{}", prefix, body);
            // RequestMediaEmotions passes an empty function, and calling one would throw.
            if (onBody) onBody(body);
        });
}

void ArtSelfieRequestsHandler::SendRecognizeRequest(
    const std::string& imgBase64, const std::string& gallery, int maxItemsCount,
    std::function<void(const ArtSelfie::RecognizeRequestResult&)> onDone) {
    // Doubled braces are literal ones to fmt. A gallery "art" with 3 results gives
    // "gallery_name":"art","threshold":0,"max_num_results":3.
    const std::string json = fmt::format(R"({{"image":{},"gallery_name":{},"threshold":0,"max_num_results":{}}})",
                                         JsonText(imgBase64), JsonText(gallery), maxItemsCount);
    CreateRequest("/recognize", json, "Recognize Result:\n", [onDone](const std::string& body) {
        ArtSelfie::RecognizeRequestResult result =
            ArtSelfie::ReadAnswer<ArtSelfie::RecognizeRequestResult>(body).value_or(
                ArtSelfie::RecognizeRequestResult{});
        // Scaled before the callback runs, so callers get display values and must not scale them
        // again.
        AdjustConfidenceForResult(&result, NormalizeFactor, MaxConfidence);
        if (onDone) onDone(result);
    });
}

void ArtSelfieRequestsHandler::SendDetectRequest(const std::string& imgBase64,
                                                 std::function<void(const ArtSelfie::DetectRequestResult&)> onDone) {
    CreateRequest("/detect", fmt::format(R"({{"image":{}}})", JsonText(imgBase64)), "Detect Result:\n",
                  [onDone](const std::string& body) {
                      if (onDone)
                          onDone(ArtSelfie::ReadAnswer<ArtSelfie::DetectRequestResult>(body).value_or(
                              ArtSelfie::DetectRequestResult{}));
                  });
}

void ArtSelfieRequestsHandler::SendViewGallery(const std::string& galleryName,
                                               std::function<void(const ArtSelfie::ViewGalleryRequestResult&)> onDone) {
    CreateRequest("/gallery/view", fmt::format(R"({{"gallery_name":{}}})", JsonText(galleryName)),
                  "View gallery Result:\n", [onDone](const std::string& body) {
                      if (onDone)
                          onDone(ArtSelfie::ReadAnswer<ArtSelfie::ViewGalleryRequestResult>(body).value_or(
                              ArtSelfie::ViewGalleryRequestResult{}));
                  });
}

void ArtSelfieRequestsHandler::SendListGalleries(
    std::function<void(const ArtSelfie::ListGalleryRequestResult&)> onDone) {
    // This request has neither a body nor a log prefix; the answer is logged bare.
    CreateRequest("/gallery/list_all", "", "", [onDone](const std::string& body) {
        if (onDone)
            onDone(ArtSelfie::ReadAnswer<ArtSelfie::ListGalleryRequestResult>(body).value_or(
                ArtSelfie::ListGalleryRequestResult{}));
    });
}

void ArtSelfieRequestsHandler::RequestMediaEmotions(const std::string& imageUrl) {
    if (imageUrl.empty()) return;
    BDebug::Log(LogCat::General, "Requesting emotions analysis url: {}", imageUrl);
    // Nobody receives this answer; it only reaches the log.
    CreateRequest("/v2/media?source=" + imageUrl, "", "Emotions media Result:\n", {});
}

// The callback shares ownership of the target, so the person outlives the download even if the
// caller drops it.
void ArtSelfieRequestsHandler::LoadSpriteForTarget(std::shared_ptr<ImageMetaData> target) {
    if (!target) return;
    // A portrait's address is the service's own when it names no host.
    const std::string url = target->imageUrl.starts_with("http://") || target->imageUrl.starts_with("https://")
                                ? target->imageUrl
                                : ServiceUrl() + "/" + target->imageUrl;
    // Only the address is sent, without the credential headers that CreateRequest adds.
    System<Http>().Send({.url = url}).response.Then(this, [target](const HttpResponse& answer) {
        std::shared_ptr<Texture> texture = Texture::FromEncoded(answer.body);
        // When the body does not decode, a 2 by 2 texture takes the portrait's place, so SetSprite
        // and its event still happen.
        if (!texture) texture = std::make_shared<Texture>(Bitmap(2, 2));
        target->SetSprite(Sprite::FromTexture(std::move(texture)));
    });
}

// Changes the candidates in place; the transaction's confidence stays as it came. With the class's
// constants 0.6 becomes 0.8, while 0.75 would reach about 1 and is held at 0.99.
void ArtSelfieRequestsHandler::AdjustConfidenceForResult(ArtSelfie::RecognizeRequestResult* result,
                                                         float normalizeFactor, float maxValue) {
    if (!result) return;
    for (ArtSelfie::ImageItem& image : result->images)
        for (ArtSelfie::Candidate& candidate : image.candidates)
            candidate.confidence = std::min<double>(candidate.confidence * normalizeFactor, maxValue);
}

}  // namespace QFN
