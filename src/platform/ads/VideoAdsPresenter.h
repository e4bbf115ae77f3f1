#pragma once

#include <functional>

#include "core/AppDefinesConverter.h"
#include "core/context/IContext.h"
#include "engine/runtime/Signal.h"
#include "platform/ads/IAdsManager.h"

namespace QFN {

/// The game's one rewarded-video placement as the features see it: it makes the placement "RewardedVideo" through the
/// ads manager, preloads it on request and turns each show into exactly one of its two callbacks. Made at login and
/// registered in the app context under its own type. Its placement is made a frame after its start, when the ads
/// service has been added.
class VideoAdsPresenter : public ContextService, public IAdsListener {
public:
    static constexpr auto PLACEMENT_NAME = "RewardedVideo";
    using RewardCallback = std::function<void(const std::string& currency, double amount)>;

    /// Whether this build has an ads-mediation SDK to show videos through: a phone build run outside the editor.
    /// Without one the app gives the ads manager the simulated service, and the presenter makes no placement, is
    /// always ready and grants each show at the next frame.
    [[nodiscard]] static bool HasMediationSdk() { return AppDefinesConverter::MobileNotEditor(); }

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    [[nodiscard]] bool IsReady() const;
    [[nodiscard]] bool IsLoading() const;
    [[nodiscard]] bool IsFailedToLoad() const { return _isFailedToLoad; }
    [[nodiscard]] bool IsPreloadingOrPreloaded() const;
    void PreloadVideo();
    /// Replaces the callbacks of an earlier show.
    void ShowRewardedVideoAd(RewardCallback onAdRewardReceived, std::function<void()> onFailed);

    /// A show ended, by reward or by dismissal.
    Signal<> VideoAdReleased;
    Signal<> VideoAdPreloaded;
    Signal<> VideoAdFailedToLoad;

    void OnLoaded(IAdsPlacement* placement, AdsRequestResultPtr result) override;
    void OnStarted(IAdsPlacement* placement) override;
    void OnShown(IAdsPlacement* placement, AdsRequestResultPtr result) override;
    void OnDismissed(IAdsPlacement* placement) override;
    void OnRewarded(IAdsPlacement* placement, std::string currency, double amount) override;
    void OnPreLoading(IAdsPlacement*) override {}
    void OnPreLoadingFinished(IAdsPlacement* placement) override;

    /// In place of the one it made.
    void SetPlacement(std::shared_ptr<IAdsPlacement> placement) { _videoPlacement = std::move(placement); }

private:
    [[nodiscard]] bool IsMine(const IAdsPlacement* placement) const {
        return placement && placement == _videoPlacement.get();
    }
    void EndShow();
    void CreatePlacement();

    IAdsManager* _adsManager = nullptr;
    std::shared_ptr<IAdsPlacement> _videoPlacement;
    RewardCallback _onAdRewardReceived;
    std::function<void()> _onFailed;
    bool _isFailedToLoad = false;
};

}  // namespace QFN
