/*
 * Turns the ads manager's events into the reward and failure callbacks of one show at a time.
 * Start-up registers the presenter as a listener, and the placement follows a frame later.
 * ShowRewardedVideoAd stores both callbacks, and the listener methods take them out as the events
 * arrive, ignoring those of other placements. Reward and dismissal both finish in EndShow, which
 * drops whatever callback is left.
 */
#include "platform/ads/VideoAdsPresenter.h"

#include "engine/runtime/Routine.h"
#include "log/BDebug.h"
#include "platform/ads/AdMostService.h"
#include "platform/device/QFNHapticManager.h"
#include "util/StringExtensions.h"

namespace QFN {

void VideoAdsPresenter::InitializeByContext(IContext& context) {
    _adsManager = context.TryResolve<IAdsManager>();
    if (!_adsManager) return;
    _adsManager->AddListener(this);
    // The app's set-up adds the ads service in this same frame.
    CallNextFrame(this, [this] { CreatePlacement(); });
}

void VideoAdsPresenter::CreatePlacement() {
    // By the time this runs, the presenter may have been released, which clears the manager, or
    // been given a placement through SetPlacement, which is kept.
    if (!HasMediationSdk() || !_adsManager || _videoPlacement) return;
    const std::string& unit = AdsUtil::AdMobRewardedVideoUnits().front();
    _videoPlacement = _adsManager->CreatePlacement(
        PLACEMENT_NAME, std::make_shared<RewardedVideoAdParams>(GetStableHashCode(PLACEMENT_NAME), unit));
}

void VideoAdsPresenter::ReleaseByContext(IContext&) {
    if (_adsManager) _adsManager->RemoveListener(this);
    _adsManager = nullptr;
    _videoPlacement.reset();
}

bool VideoAdsPresenter::IsReady() const {
    if (!HasMediationSdk()) return true;
    return _videoPlacement && _videoPlacement->IsReady();
}

bool VideoAdsPresenter::IsLoading() const { return _videoPlacement && _videoPlacement->IsLoading(); }

bool VideoAdsPresenter::IsPreloadingOrPreloaded() const {
    return _videoPlacement && (_videoPlacement->IsLoading() || _videoPlacement->IsReady());
}

void VideoAdsPresenter::PreloadVideo() {
    if (!_videoPlacement || _videoPlacement->IsReady() || _videoPlacement->IsLoading()) return;
    _videoPlacement->Preload();
    // A failed load blocks shows until a new preload is requested here.
    _isFailedToLoad = false;
}

void VideoAdsPresenter::ShowRewardedVideoAd(RewardCallback onAdRewardReceived, std::function<void()> onFailed) {
    _onAdRewardReceived = std::move(onAdRewardReceived);
    _onFailed = std::move(onFailed);
    if (_videoPlacement && !_isFailedToLoad) {
        (void)_videoPlacement->ShowAsync();
        return;
    }
    if (!HasMediationSdk()) {
        // The callback moves into the deferred call, so a show requested before the next frame
        // cannot replace it. The reward carries an empty currency and amount 0.
        CallNextFrame(this, [reward = std::exchange(_onAdRewardReceived, {})] {
            if (reward) reward("", 0);
        });
        _onFailed = {};
        return;
    }
    BDebug::LogError(LogCat::Ads, "Placement is null, will not show ad.");
    _onAdRewardReceived = {};
    if (const auto failed = std::exchange(_onFailed, {})) failed();
}

// A missing result counts as a failed load. When no show is waiting, as in a plain preload, there
// is no callback to run, and only the signal and the flag tell of the failure.
void VideoAdsPresenter::OnLoaded(IAdsPlacement* placement, AdsRequestResultPtr result) {
    if (!IsMine(placement) || (result && result->Success())) return;
    if (const auto failed = std::exchange(_onFailed, {})) failed();
    VideoAdFailedToLoad();
    _isFailedToLoad = true;
}

void VideoAdsPresenter::OnStarted(IAdsPlacement* placement) {
    if (IsMine(placement)) QFNHapticManager::StopHapticEngine();
}

// A failed show runs the failure callback at once, but VideoAdReleased waits for the reward or
// dismissal event.
void VideoAdsPresenter::OnShown(IAdsPlacement* placement, AdsRequestResultPtr result) {
    if (!IsMine(placement)) return;
    if (!result || !result->Success())
        if (const auto failed = std::exchange(_onFailed, {})) failed();
    QFNHapticManager::StopHapticEngine();
}

void VideoAdsPresenter::OnDismissed(IAdsPlacement* placement) {
    if (!IsMine(placement)) return;
    // After a reward, EndShow has already emptied this callback, so the dismissal that follows a
    // rewarded video does not report a failure.
    if (const auto failed = std::exchange(_onFailed, {})) failed();
    EndShow();
}

void VideoAdsPresenter::OnRewarded(IAdsPlacement* placement, std::string currency, double amount) {
    if (!IsMine(placement)) return;
    // The exchange empties the member before the call, so a repeated reward event finds nothing to
    // run.
    if (const auto reward = std::exchange(_onAdRewardReceived, {})) reward(currency, amount);
    EndShow();
}

void VideoAdsPresenter::EndShow() {
    VideoAdReleased();
    _onAdRewardReceived = {};
    _onFailed = {};
    QFNHapticManager::TryStartHapticEngine();
}

void VideoAdsPresenter::OnPreLoadingFinished(IAdsPlacement* placement) {
    if (IsMine(placement)) VideoAdPreloaded();
}

}  // namespace QFN
