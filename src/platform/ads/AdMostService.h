// The rewarded videos of the ads-mediation SDK, as the ads manager sees them: the service that starts the SDK and
// makes placements, the placement over its one rewarded-video slot, and the identifiers of the build.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/events/Events.h"
#include "engine/runtime/Signal.h"
#include "platform/ads/IAdsManager.h"

namespace QFN {

class ICoroutineExecutor;

/// What the mediation placement is made with. Nothing reads either field: the SDK loads through the zone that it was
/// started with.
class RewardedVideoAdParams : public AdsPlacementParamsBase {
public:
    RewardedVideoAdParams(int id, std::string adUnitId) : Id(id), AdUnitId(std::move(adUnitId)) {}

    const int Id;
    const std::string AdUnitId;
};

/// The identifiers of the build's ads accounts, and the banner's height.
struct AdsUtil {
    static constexpr auto ApplicationIdAndroid = "5b1c1e0a-4f7d-4c5b-9a0e-2d6c8f4b7e31";
    static constexpr auto ApplicationIdIOS = "8e2f7a64-3b1d-4e9c-a5f0-6c7d2b9e1a48";
    static constexpr auto RewardedVideoIdAndroid = "c4a9d3e2-7f18-4b6a-9e25-1d0f8a3c6b57";
    static constexpr auto RewardedVideoIdIOS = "1f6b8e3d-2a9c-4d75-b0e4-7c3a5f9d2e16";
    static constexpr auto AdMobAndroidApp = "ca-app-pub-5618204937152846~4028175936";
    static constexpr auto AdMobIosApp = "ca-app-pub-5618204937152846~7391026458";

    static const std::vector<std::string> AdMobAndroidRewardedVideoUnits, AdMobIosRewardedVideoUnits;
    static const std::vector<std::string> AdMobAndroidRewardedVideoTestUnits, AdMobIosRewardedVideoTestUnits;
    static const std::vector<std::string> AdMobAndroidBannerUnits, AdMobIosBannerUnits;
    static const std::vector<std::string> AdMobAndroidBannerTestUnits, AdMobIosBannerTestUnits;

    /// Of the phone build, the test ones in an ads-test build. Throws std::logic_error anywhere else.
    [[nodiscard]] static const std::vector<std::string>& AdMobRewardedVideoUnits();
    [[nodiscard]] static const std::vector<std::string>& AdMobBannerUnits();
    /// "unexpected_platform" off the phones.
    [[nodiscard]] static std::string AdMobAppId();
    [[nodiscard]] static int ScreenDpHeightToSmartBannerDpHeight(int screenHeight);
};

/// A banner, for a placement that would show one: the system has none.
struct BannerInfo {
    BannerInfo(int bannerId, float widthPixels, float heightPixels)
        : BannerId(bannerId), WidthPixels(widthPixels), HeightPixels(heightPixels) {}

    int BannerId;
    float WidthPixels;
    float HeightPixels;
};
QFN_EVENT(BannerLoadedEvent, BannerInfo);
QFN_EVENT(BannerFailedToLoadEvent, BannerInfo);

/// Starts the SDK and makes its rewarded-video placements. Nothing waits for the start.
class AdMostService : public Object, public IAdsService {
public:
    void Initialize(IContext& context) override;
    /// Throws std::invalid_argument for missing parameters or parameters of another kind.
    std::shared_ptr<IAdsPlacement> CreatePlacement(const std::string& name,
                                                   std::shared_ptr<const AdsPlacementParamsBase> adsParams) override;

private:
    void OnSDKDidInitialize(bool success, const std::string& error);

    IContext* _context = nullptr;
};

/// The SDK's one rewarded-video slot. It loads again after every failure, but from the third in a row on waits ten
/// seconds first; a video seen to its end is rewarded when it is closed, and every close is reported five frames
/// later. The last placement made holds the SDK's callbacks.
class AdMostRewardedVideoAdPlacement : public Object, public IAdsPlacement {
public:
    static constexpr int NumberOfFailsToWait = 2;
    static constexpr float SecondsToWaitAfterFails = 10;

    AdMostRewardedVideoAdPlacement(std::string name, std::shared_ptr<const RewardedVideoAdParams> params,
                                   IContext& context);

    void Preload() override;
    [[nodiscard]] bool IsReady() const override;
    [[nodiscard]] bool IsLoading() const override { return _isLoading; }
    void Hide() override {}
    void Destroy() override;
    Promise<AdsRequestResultPtr> ShowAsync() override;
    [[nodiscard]] const std::string& Name() const override { return _name; }
    void UpdateParams(std::shared_ptr<const AdsPlacementParamsBase> params) override;

    /// The back-off shared by every placement of this kind, for the whole run.
    [[nodiscard]] static int FailCount() { return _adFailCount; }
    [[nodiscard]] static float NextPreloadTime() { return _nextPreloadTime; }
    /// As at the start of the run, for tests.
    static void ResetBackOff();

private:
    void OnReady(const std::string& network, double ecpm);
    void OnFailedToLoad(const std::string& message);
    void OnFailedToShow();
    void OnShown();
    void OnDismissed();
    void OnCompleted();
    void OnStatusChanged(int status);
    void Show();
    Routine DelayedDismissal();

    static inline int _adFailCount = 0;
    static inline float _nextPreloadTime = -1;

    std::string _name;
    std::shared_ptr<const RewardedVideoAdParams> _placementParams;
    IAdsListener* _adsListener = nullptr;
    ICoroutineExecutor* _coroutineExecutor = nullptr;
    bool _isLoading = false;
    bool _shouldGiveRewardOnDismiss = false;
    Signal<> _onAdLoadedEvent, _onAdFailedToLoadEvent;
};

}  // namespace QFN
