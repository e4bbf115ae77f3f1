// The ads-mediation SDK of this platform: rewarded videos from the ad network that the game's server stands in for,
// played full screen over the game, and the purchase reports.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/video/VideoPlayer.h"
#include "platform/analytics/OutsideAnalytics.h"

namespace QFN {

class Button;
class Text;

/// What the SDK is started with: the application and rewarded-video zone of each platform.
struct MediationConfiguration {
    std::string applicationIdAndroid, rewardedVideoZoneAndroid;
    std::string applicationIdIos, rewardedVideoZoneIos;
};

/// One rewarded video at a time: a load asks the network for an ad and downloads its film, a show plays it over
/// everything with the music muted, and the close button ends it. Each callback has one handler for the whole app,
/// which the last to set it replaces; they are called on the main thread. A system of the runtime.
class AdsMediation : public OutsideProduct {
public:
    /// The template of the full-screen view, with a `RewardedAdView` on its root.
    static constexpr auto OverlayTemplate = "RewardedAdOverlay";

    AdsMediation() : OutsideProduct("mediation") {}

    /// Answers on the next frame, with a success.
    void Start(const MediationConfiguration& configuration, std::function<void(bool, const std::string&)> done);
    void SetUserId(std::string_view userId);
    /// Ends in the ready or the failed-to-load callback; nothing while a load runs.
    void LoadRewardedVideo();
    [[nodiscard]] bool IsRewardedVideoReady() const { return _loaded.has_value() && !_showing; }
    [[nodiscard]] bool IsShowing() const { return _showing; }
    /// Then the shown or the failed-to-show callback, and, when the view is closed, the completed one (if the film
    /// was seen to its end) and the dismissed one.
    void ShowRewardedVideo(std::string_view tag);
    void TrackIapAndroid(std::string_view receipt, double price, std::string_view currency);

    bool initialized = false;
    /// The network's address, ending in "/"; the game's server when it is empty at the start.
    std::string networkUrl;

    std::function<void(const std::string& network, double ecpm)> onRewardedReady;
    std::function<void(const std::string& message)> onRewardedFailedToLoad;
    std::function<void()> onRewardedFailedToShow, onRewardedShown;
    std::function<void(const std::string& network)> onRewardedClicked;
    std::function<void()> onRewardedDismissed, onRewardedCompleted;
    std::function<void(int status)> onRewardedStatusChanged;

private:
    struct Ad {
        std::string film, network;
        double ecpm = 0;
    };

    void LoadFailed(const std::string& message);
    void Loaded(Ad ad);
    void Closed(bool completed);

    std::optional<Ad> _loaded;
    bool _loading = false, _showing = false;
    uint64_t _downloads = 0;
    Ref<Node> _overlay;
};

/// The full-screen rewarded video: the film, the seconds left, and a close button that ends it at any time.
class RewardedAdView : public Component {
public:
    static void Describe(TypeBuilder<RewardedAdView>& type);

    /// Plays the film at that path.
    void Play(const std::string& film);
    [[nodiscard]] bool IsCompleted() const { return _completed; }

    std::function<void()> onStarted, onCompleted, onFailed, onClicked;
    /// Whether the film was seen to its end.
    std::function<void(bool)> onClosed;

private:
    void OnStart() override;
    void Update() override;
    void OnFilmEvent(VideoEvent event);

    Ref<VideoPlayer> _film;
    Ref<Button> _closeButton, _filmButton;
    Ref<Text> _secondsLeft;
    Ref<Node> _loading, _done;
    bool _completed = false;
};

}  // namespace QFN
