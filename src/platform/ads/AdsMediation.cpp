/*
 * Fetches a rewarded video over HTTP, keeps it as a file in the cache and plays it in a
 * full-screen overlay. A load runs in two requests, first the ad's description and then its film,
 * and ends in `Loaded` or `LoadFailed`. A show hands the file to a `RewardedAdView`, whose
 * callbacks lead back to the system's own. `_loading`, `_loaded` and `_showing` guard the steps,
 * and a video is used up once its view closes or fails.
 */
#include "platform/ads/AdsMediation.h"

#include "core/GameSettings.h"
#include "core/audio/AudioProxy.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/system/FileSystem.h"
#include "engine/system/Http.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

/// The status told once the SDK has started.
constexpr int StartedStatus = 1;

}  // namespace

void AdsMediation::Start(const MediationConfiguration& configuration,
                         std::function<void(bool, const std::string&)> done) {
    if (networkUrl.empty()) networkUrl = GameSettings::RPCServerURL();
    // Records only whether the ids are present, not the ids.
    Record("setting", "start",
           Data::Map{{"android", !configuration.applicationIdAndroid.empty()},
                     {"ios", !configuration.applicationIdIos.empty()}});
    // Starting needs no network: without one, loads fail.
    CallNextFrame(this, [this, done = std::move(done)] {
        initialized = true;
        // The starter hears first, so the service has set the user id before the status makes a
        // placement ask for a load.
        if (done) done(true, {});
        if (onRewardedStatusChanged) onRewardedStatusChanged(StartedStatus);
    });
}

void AdsMediation::SetUserId(std::string_view userId) { Record("setting", "user_id", !userId.empty()); }

void AdsMediation::LoadRewardedVideo() {
    // The load that is already running will answer for this call too.
    if (_loading) return;
    // A video that is loaded already is told again.
    if (_loaded) {
        CallNextFrame(this, [this] {
            // Tested again, because within that frame the video may have started to play or been
            // used up.
            if (_loaded && !_showing && onRewardedReady) onRewardedReady(_loaded->network, _loaded->ecpm);
        });
        return;
    }
    // Repeated from `Start`, since a placement may ask for a load before the SDK was started.
    if (networkUrl.empty()) networkUrl = GameSettings::RPCServerURL();
    if (networkUrl.empty()) {
        CallNextFrame(this, [this] { LoadFailed("no ad network to reach"); });
        // Held until the next frame, so further calls in this one do not queue more failures;
        // `LoadFailed` clears it.
        _loading = true;
        return;
    }
    _loading = true;
    // Numbers the load. Both answers compare it with the latest number and drop out without a
    // callback if it differs.
    const uint64_t download = ++_downloads;
    System<Http>()
        .Send({.url = networkUrl + "ads/rewarded", .timeoutSeconds = 20})
        .response.Then(this, [this, download](const HttpResponse& answer) {
            if (download != _downloads) return;
            if (!answer.IsSuccess()) return LoadFailed(answer.error);
            const std::optional<Data> ad = Data::FromJson(AsText(answer.body));
            // Only the film is required. A missing network becomes an empty name and a missing
            // ecpm becomes 0.
            if (!ad || !ad->IsMap() || !(*ad)["video"].IsString()) return LoadFailed("the network answered no ad");
            Ad loaded{.film = (*ad)["video"].AsString(),
                      .network = (*ad)["network"].IsString() ? (*ad)["network"].AsString() : std::string(),
                      .ecpm = (*ad)["ecpm"].IsNumber() ? (*ad)["ecpm"].AsDouble() : 0};
            System<Http>()
                .Send({.url = networkUrl + loaded.film, .timeoutSeconds = 60})
                .response.Then(this, [this, download, loaded](const HttpResponse& film) mutable {
                    if (download != _downloads) return;
                    if (!film.IsSuccess()) return LoadFailed(film.error);
                    // Only the last part of the film's path is kept: "films/a.mp4" is stored as
                    // "Ads/a.mp4" in the cache folder.
                    const Path file = System<FileSystem>().CacheFolder() / "Ads" / Path(loaded.film).filename();
                    try {
                        System<FileSystem>().Write(file, film.body);
                    } catch (const std::exception& error) {
                        // A failed write, such as on a full disk, counts as a failed load;
                        // otherwise `_loading` would stay set and block later ones.
                        return LoadFailed(error.what());
                    }
                    // Until here the path was relative to the network's address; from now on it is
                    // the local file that `Play` opens.
                    loaded.film = file.string();
                    Loaded(std::move(loaded));
                });
        });
}

void AdsMediation::Loaded(Ad ad) {
    _loading = false;
    Record("ad", "loaded", Data::Map{{"network", ad.network}, {"ecpm", ad.ecpm}});
    // Stored before the callback, so a handler that asks finds the video ready.
    _loaded = std::move(ad);
    if (onRewardedReady) onRewardedReady(_loaded->network, _loaded->ecpm);
}

void AdsMediation::LoadFailed(const std::string& message) {
    // Cleared before the callback, because the placement asks for its retry from inside it and
    // `LoadRewardedVideo` would ignore that while the flag is set.
    _loading = false;
    Record("ad", "failed_to_load", message);
    if (onRewardedFailedToLoad) onRewardedFailedToLoad(message);
}

void AdsMediation::ShowRewardedVideo(std::string_view tag) {
    const auto overlay = FindAsset<Template>(OverlayTemplate);
    // A missing overlay template fails like a missing video, but a video that is loaded stays
    // loaded.
    if (!IsRewardedVideoReady() || !overlay) {
        Record("ad", "failed_to_show", tag);
        CallNextFrame(this, [this] {
            if (onRewardedFailedToShow) onRewardedFailedToShow();
        });
        return;
    }
    Record("ad", "show", Data::Map{{"tag", tag}, {"network", _loaded->network}});
    // Makes `IsRewardedVideoReady` false while `_loaded` still holds the film, so a second show
    // fails instead of opening another overlay.
    _showing = true;
    // Undone in `onFailed` and in `Closed`; a new way to end the view has to undo it too.
    AudioProxy::MuteMusic(true);
    Node& node = overlay->Instantiate();
    _overlay = &node;
    auto& view = node.Require<RewardedAdView>();
    // Copied, so the click handler does not depend on `_loaded`, which is reset when the show
    // ends.
    const std::string network = _loaded->network;
    view.onStarted = [this] {
        if (onRewardedShown) onRewardedShown();
    };
    view.onCompleted = [this] {
        if (onRewardedCompleted) onRewardedCompleted();
    };
    view.onClicked = [this, network] {
        Record("ad", "clicked", network);
        if (onRewardedClicked) onRewardedClicked(network);
    };
    // The state is cleared before the callback, so a load asked for from there fetches a new video
    // instead of telling the broken one again.
    view.onFailed = [this] {
        _showing = false;
        _loaded.reset();
        AudioProxy::MuteMusic(false);
        if (_overlay) _overlay->Destroy();
        if (onRewardedFailedToShow) onRewardedFailedToShow();
    };
    view.onClosed = [this](bool completed) { Closed(completed); };
    // Comes after the handlers are set, as the film's events call them.
    view.Play(_loaded->film);
}

// The flag is only recorded here: the reward follows from `onCompleted`, which ran when the film
// ended. The video is dropped before the callback, so the next load fetches another.
void AdsMediation::Closed(bool completed) {
    Record("ad", "dismissed", Data::Map{{"completed", completed}});
    _showing = false;
    _loaded.reset();
    AudioProxy::MuteMusic(false);
    if (_overlay) _overlay->Destroy();
    if (onRewardedDismissed) onRewardedDismissed();
}

void AdsMediation::TrackIapAndroid(std::string_view receipt, double price, std::string_view currency) {
    // Of the receipt, only its presence is recorded.
    Record("revenue", "iap", Data::Map{{"receipt", !receipt.empty()}, {"price", price}, {"currency", currency}});
}

void RewardedAdView::Describe(TypeBuilder<RewardedAdView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_film, _closeButton, _filmButton, _secondsLeft, _loading, _done);
}

void RewardedAdView::OnStart() {
    ReplaceOnClick(_closeButton.Get(), this, [this] {
        _film->Close();
        // The handler is moved out of the view before the call, so it runs once and outlives the
        // view, which it destroys. For the same reason nothing of the view is touched afterwards.
        if (const auto closed = std::exchange(onClosed, {})) closed(_completed);
    });
    ReplaceOnClick(_filmButton.Get(), this, [this] {
        // Not moved out like the others, since the film can be clicked more than once.
        if (onClicked) onClicked();
    });
}

void RewardedAdView::Play(const std::string& film) {
    // Subscribed before the film is opened, so that no early event is missed.
    _film->events.Add(this, &RewardedAdView::OnFilmEvent);
    _loading->SetActive(true);
    _done->SetActive(false);
    _film->Open(film, true);
}

void RewardedAdView::OnFilmEvent(VideoEvent event) {
    switch (event) {
        case VideoEvent::Started:
            _loading->SetActive(false);
            if (const auto started = std::exchange(onStarted, {})) started();
            break;
        case VideoEvent::FinishedPlaying:
            // Stops the countdown in `Update`. The view stays open until the close button passes
            // this value on.
            _completed = true;
            _secondsLeft->GetNode().SetActive(false);
            _done->SetActive(true);
            if (const auto completed = std::exchange(onCompleted, {})) completed();
            break;
        case VideoEvent::Failed:
            // Moved out as for closing, because this handler destroys the view as well.
            if (const auto failed = std::exchange(onFailed, {})) failed();
            break;
        default: break;
    }
}

void RewardedAdView::Update() {
    if (!_film->HasMedia() || _completed) return;
    // Rounded up: with 30 seconds of film and 12.3 played it shows 18, and with 0.2 left it still
    // shows 1.
    _secondsLeft->SetText(fmt::format("{}", static_cast<int>(std::ceil(_film->Duration() - _film->Time()))));
}

}  // namespace QFN
