/*
 * Drives the mediation SDK's rewarded-video slot for the ads manager and picks the ad identifiers
 * by build. The service starts the SDK and passes its context to the placements it makes; a
 * placement takes over the SDK's callbacks, asks for a load at once and reports to the listener
 * that it finds behind `IAdsManager`. Those reports go out a frame or more after the SDK's
 * callback, while the loading flag, the fail count and the reward flag change inside it. After a
 * close the order is reward, new load, dismissal. The service has to be initialised before it can
 * create a placement.
 */
#include "platform/ads/AdMostService.h"

#include "core/AppDefinesConverter.h"
#include "core/context/IContext.h"
#include "core/device/MultiDevice.h"
#include "core/routines/CoroutineExecutor.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "log/BDebug.h"
#include "platform/ads/AdsMediation.h"

namespace QFN {
namespace {

/// The reward of every completed video, whatever the network says.
constexpr auto RewardCurrency = "regular";
constexpr double RewardAmount = 10;
/// End-of-frame points between a close and its report.
constexpr int DismissalDelayFrames = 5;

// False in the editor even when it targets a phone, so the unit lists below throw there instead of
// handing out ids.
bool IsPhoneBuild() { return AppDefinesConverter::MobileNotEditor(); }

/// A show that waits for the next load; its handlers keep it.
struct WaitingShow : Object {
    // Shares its outcome with the copy that `ShowAsync` returns: resolving this one has to settle
    // the caller's.
    Promise<AdsRequestResultPtr> promise;
    // Cleared by the first outcome, so a second one neither shows a video nor resolves the promise
    // again.
    bool isPending = true;
};

}  // namespace

// These lists are built during static initialisation, so a static initialiser in another source
// file must not read them.
const std::vector<std::string> AdsUtil::AdMobAndroidRewardedVideoUnits = {"ca-app-pub-5618204937152846/3904718265"};
const std::vector<std::string> AdsUtil::AdMobIosRewardedVideoUnits = {"ca-app-pub-5618204937152846/8157320946"};
const std::vector<std::string> AdsUtil::AdMobAndroidRewardedVideoTestUnits = {"ca-app-pub-3940256099942544/5224354917"};
const std::vector<std::string> AdsUtil::AdMobIosRewardedVideoTestUnits = {"ca-app-pub-3940256099942544/1712485313"};
const std::vector<std::string> AdsUtil::AdMobAndroidBannerUnits = {
    "ca-app-pub-5618204937152846/1092837465", "ca-app-pub-5618204937152846/2203948576",
    "ca-app-pub-5618204937152846/3315059687", "ca-app-pub-5618204937152846/4426160798"};
const std::vector<std::string> AdsUtil::AdMobIosBannerUnits = {
    "ca-app-pub-5618204937152846/5537271809", "ca-app-pub-5618204937152846/6648382910",
    "ca-app-pub-5618204937152846/7759493021", "ca-app-pub-5618204937152846/8860504132"};
// Four copies of one unit, as many as the live lists hold, so an index that is valid in a live
// build is valid in a test build too.
const std::vector<std::string> AdsUtil::AdMobAndroidBannerTestUnits(4, "ca-app-pub-3940256099942544/6300978111");
const std::vector<std::string> AdsUtil::AdMobIosBannerTestUnits(4, "ca-app-pub-3940256099942544/2934735716");

const std::vector<std::string>& AdsUtil::AdMobRewardedVideoUnits() {
    const bool test = AppDefinesConverter::QfnAdsTestAndNotProd;
    if (IsPhoneBuild() && AppDefinesConverter::AndroidBuild)
        return test ? AdMobAndroidRewardedVideoTestUnits : AdMobAndroidRewardedVideoUnits;
    if (IsPhoneBuild() && AppDefinesConverter::IosBuild)
        return test ? AdMobIosRewardedVideoTestUnits : AdMobIosRewardedVideoUnits;
    throw std::logic_error("AdMob units only accessible on mobile platforms");
}

const std::vector<std::string>& AdsUtil::AdMobBannerUnits() {
    const bool test = AppDefinesConverter::QfnAdsTestAndNotProd;
    if (IsPhoneBuild() && AppDefinesConverter::AndroidBuild)
        return test ? AdMobAndroidBannerTestUnits : AdMobAndroidBannerUnits;
    if (IsPhoneBuild() && AppDefinesConverter::IosBuild) return test ? AdMobIosBannerTestUnits : AdMobIosBannerUnits;
    throw std::logic_error("AdMob units only accessible on mobile platforms");
}

// Unlike the unit lists, this answers with a placeholder instead of throwing. The editor is tested
// first because a phone define may be set there as well.
std::string AdsUtil::AdMobAppId() {
    if (AppDefinesConverter::EditorBuild) return "unexpected_platform";
    if (AppDefinesConverter::AndroidBuild) return AdMobAndroidApp;
    if (AppDefinesConverter::IosBuild) return AdMobIosApp;
    return "unexpected_platform";
}

// The limits belong to the lower step: 400 gives 32, 401 and 720 give 50, and 721 gives 90.
int AdsUtil::ScreenDpHeightToSmartBannerDpHeight(int screenHeight) {
    if (screenHeight <= 400) return 32;
    if (screenHeight <= 720) return 50;
    return 90;
}

void AdMostService::Initialize(IContext& context) {
    // Kept as a plain pointer and used again by every `CreatePlacement`, so the context has to
    // outlive the service's use of it.
    _context = &context;
    const MediationConfiguration configuration{.applicationIdAndroid = AdsUtil::ApplicationIdAndroid,
                                               .rewardedVideoZoneAndroid = AdsUtil::RewardedVideoIdAndroid,
                                               .applicationIdIos = AdsUtil::ApplicationIdIOS,
                                               .rewardedVideoZoneIos = AdsUtil::RewardedVideoIdIOS};
    // Both platforms' ids are passed whatever the build. The answer comes on a later frame, so
    // placements may be created, and may ask for loads, before it.
    System<AdsMediation>().Start(configuration, Bind(this, &AdMostService::OnSDKDidInitialize));
}

void AdMostService::OnSDKDidInitialize(bool success, const std::string& error) {
    if (success) {
        System<AdsMediation>().SetUserId(MultiDevice::GetUserId());
    } else {
        BDebug::LogError(LogCat::Ads, "AdMost Service failed to initialize: {}", error);
    }
}

std::shared_ptr<IAdsPlacement> AdMostService::CreatePlacement(const std::string& name,
                                                              std::shared_ptr<const AdsPlacementParamsBase> adsParams) {
    // Tested before the cast, which would turn a null pointer into the same null as a wrong type
    // and so give the wrong message.
    if (!adsParams) throw std::invalid_argument("AdMobService needs params to create placement");
    auto params = std::dynamic_pointer_cast<const RewardedVideoAdParams>(adsParams);
    if (!params) {
        const AdsPlacementParamsBase& given = *adsParams;
        // `typeid` on a reference to a polymorphic object names its actual class, so the message
        // shows what was passed and not the base.
        throw std::invalid_argument(fmt::format("Wrong placement params type {}", typeid(given).name()));
    }
    if (!_context) throw std::logic_error("AdMostService creates placements only once it is initialised");
    return std::make_shared<AdMostRewardedVideoAdPlacement>(name, std::move(params), *_context);
}

AdMostRewardedVideoAdPlacement::AdMostRewardedVideoAdPlacement(std::string name,
                                                               std::shared_ptr<const RewardedVideoAdParams> params,
                                                               IContext& context)
    : _name(std::move(name)), _placementParams(std::move(params)) {
    // The manager is expected to be a listener as well. If the cast gives null, the placement
    // still loads and shows but reports to nobody, hence the null tests before each report.
    _adsListener = dynamic_cast<IAdsListener*>(&context.Resolve<IAdsManager>());
    // Optional: without an executor, `OnDismissed` starts its routine on the placement itself.
    _coroutineExecutor = context.TryResolve<ICoroutineExecutor>().Get();
    AdsMediation& sdk = System<AdsMediation>();
    sdk.onRewardedReady = Bind(this, &AdMostRewardedVideoAdPlacement::OnReady);
    sdk.onRewardedFailedToLoad = Bind(this, &AdMostRewardedVideoAdPlacement::OnFailedToLoad);
    sdk.onRewardedFailedToShow = Bind(this, &AdMostRewardedVideoAdPlacement::OnFailedToShow);
    sdk.onRewardedShown = Bind(this, &AdMostRewardedVideoAdPlacement::OnShown);
    // Does nothing, but takes the slot away from whoever held it before.
    sdk.onRewardedClicked = [](const std::string&) {};
    sdk.onRewardedDismissed = Bind(this, &AdMostRewardedVideoAdPlacement::OnDismissed);
    sdk.onRewardedCompleted = Bind(this, &AdMostRewardedVideoAdPlacement::OnCompleted);
    sdk.onRewardedStatusChanged = Bind(this, &AdMostRewardedVideoAdPlacement::OnStatusChanged);
    // Comes last, so that the callbacks and the listener are in place before a load can answer.
    Preload();
}

// Here -1 means that no wait is set: `Preload` lets it through, and `OnFailedToLoad` sets a new
// deadline only over a negative value.
void AdMostRewardedVideoAdPlacement::ResetBackOff() {
    _adFailCount = 0;
    _nextPreloadTime = -1;
}

// Passes when no wait is set or the deadline has gone by, and then clears the deadline. Calling it
// with a load running or a video ready is harmless: the SDK ignores the first and tells the second
// again through `OnReady`, which clears `_isLoading`.
void AdMostRewardedVideoAdPlacement::Preload() {
    if (!(_nextPreloadTime < static_cast<float>(Time::Real()))) return;
    _nextPreloadTime = -1;
    System<AdsMediation>().LoadRewardedVideo();
    _isLoading = true;
}

bool AdMostRewardedVideoAdPlacement::IsReady() const { return System<AdsMediation>().IsRewardedVideoReady(); }

// The SDK tests a callback before calling it, so later results are dropped once the slots are
// empty.
void AdMostRewardedVideoAdPlacement::Destroy() {
    AdsMediation& sdk = System<AdsMediation>();
    sdk.onRewardedReady = {};
    sdk.onRewardedFailedToLoad = {};
    sdk.onRewardedFailedToShow = {};
    sdk.onRewardedShown = {};
    sdk.onRewardedClicked = {};
    sdk.onRewardedDismissed = {};
    sdk.onRewardedCompleted = {};
    sdk.onRewardedStatusChanged = {};
}

// Null or parameters of another kind leave the old ones in place, where `CreatePlacement` would
// throw.
void AdMostRewardedVideoAdPlacement::UpdateParams(std::shared_ptr<const AdsPlacementParamsBase> params) {
    if (auto rewarded = std::dynamic_pointer_cast<const RewardedVideoAdParams>(params))
        _placementParams = std::move(rewarded);
}

void AdMostRewardedVideoAdPlacement::Show() { System<AdsMediation>().ShowRewardedVideo(_name); }

// Shows at once when a video is ready; otherwise it waits for the next load to end and shows then.
// A true result means that the show was asked for, not that the film played: a failure to show is
// reported through `OnFailedToShow`.
Promise<AdsRequestResultPtr> AdMostRewardedVideoAdPlacement::ShowAsync() {
    Promise<AdsRequestResultPtr> promise;
    if (IsReady()) {
        Show();
        promise.Resolve(std::make_shared<const BaseAdsRequest>(true));
        return promise;
    }
    auto waiting = std::make_shared<WaitingShow>();
    waiting->promise = promise;
    // Shared by both outcomes. It removes both handlers, with the waiting object's address as
    // their key, so a later load does not start this show again.
    const auto settle = [this, waiting](bool loaded) {
        _onAdLoadedEvent.RemoveAll(waiting.get());
        _onAdFailedToLoadEvent.RemoveAll(waiting.get());
        if (!std::exchange(waiting->isPending, false)) return;
        if (loaded) Show();
        waiting->promise.Resolve(std::make_shared<const BaseAdsRequest>(loaded));
    };
    _onAdLoadedEvent.Add(waiting.get(), [settle] { settle(true); });
    _onAdFailedToLoadEvent.Add(waiting.get(), [settle] { settle(false); });
    // Follows the two registrations, so the load it starts cannot end unheard. A load that is
    // already running serves this show as well.
    if (!_isLoading) Preload();
    return promise;
}

void AdMostRewardedVideoAdPlacement::OnReady(const std::string&, double) {
    _isLoading = false;
    _adFailCount = 0;
    // The waiting show goes before the listener, so by the time the listener hears of the load the
    // video may already be playing.
    CallNextFrame(this, [this] {
        _onAdLoadedEvent();
        if (_adsListener) _adsListener->OnLoaded(this, std::make_shared<const BaseAdsRequest>(true));
    });
}

void AdMostRewardedVideoAdPlacement::OnFailedToLoad(const std::string&) {
    _isLoading = false;
    ++_adFailCount;
    // With a limit of 2, failures one and two retry at once. A third at second 100 sets the
    // deadline to 110: `Preload` returns at 105, loads at 111 and clears the deadline. A fourth
    // failure then sets a new one, since only a finished load resets the count. A deadline that is
    // still set is not pushed back.
    if (_adFailCount > NumberOfFailsToWait && _nextPreloadTime < 0)
        _nextPreloadTime = static_cast<float>(Time::Real()) + SecondsToWaitAfterFails;
    // A show that waits for this load is settled as a failure; the listeners never hear of a failed load.
    _onAdFailedToLoadEvent();
    // Runs after the waiting shows are settled, so they end with this failure and do not hang on
    // for the retry.
    Preload();
}

void AdMostRewardedVideoAdPlacement::OnFailedToShow() {
    CallNextFrame(this, [this] {
        // The listener has no separate call for this: a failed show is an `OnShown` with a false
        // result.
        if (_adsListener) _adsListener->OnShown(this, std::make_shared<const BaseAdsRequest>(false));
        Preload();
    });
}

void AdMostRewardedVideoAdPlacement::OnShown() {
    CallNextFrame(this, [this] {
        if (_adsListener) _adsListener->OnShown(this, std::make_shared<const BaseAdsRequest>(true));
    });
}

// Only remembered here, as the film ends before the view is closed; `OnDismissed` pays it out.
void AdMostRewardedVideoAdPlacement::OnCompleted() { _shouldGiveRewardOnDismiss = true; }

void AdMostRewardedVideoAdPlacement::OnDismissed() {
    CallNextFrame(this, [this] {
        // The exchange comes first in the condition, so the flag is cleared even without a
        // listener and one completed video cannot pay for the next.
        if (std::exchange(_shouldGiveRewardOnDismiss, false) && _adsListener)
            _adsListener->OnRewarded(this, RewardCurrency, RewardAmount);
        if (_coroutineExecutor) {
            _coroutineExecutor->StartCoroutine(this, DelayedDismissal());
        } else {
            StartRoutine(this, DelayedDismissal());
        }
    });
}

// The new load is asked for before the dismissal is told, so a listener that asks then can already
// find the placement loading.
Routine AdMostRewardedVideoAdPlacement::DelayedDismissal() {
    for (int frame = 0; frame < DismissalDelayFrames; ++frame) co_await EndOfFrame();
    Preload();
    if (_adsListener) _adsListener->OnDismissed(this);
}

// The status value plays no part: any change is a chance to load, and the back-off still applies.
void AdMostRewardedVideoAdPlacement::OnStatusChanged(int) { Preload(); }

}  // namespace QFN
