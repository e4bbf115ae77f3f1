/*
 * Plays a rewarded video for a source, either at once or through a pop-up that first waits for the
 * video or for a cooldown. The manager picks the pop-up's starting state and hands it a callback.
 * The controller keeps both, runs the routines that wait, and pushes the outcome to the view,
 * which draws it and signals the tap. The tap runs the callback, which reads the state back
 * through `SetupState` to choose between the video and `onFail`. Videos are started in
 * `ShowVideoAd`, where a success is also recorded with the limits validator.
 */
#include "economy/store/offers/AdInvocationManager.h"

#include "core/ui/UiExtensions.h"
#include "economy/ads/IWonderConstructions.h"
#include "economy/store/offers/AdLimitsValidator.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"
#include "platform/ads/VideoAdsPresenter.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN {
namespace {

int Now(const TimeManager* clock) { return clock ? static_cast<int>(clock->CurrentTimeStamp()) : 0; }

}  // namespace

// Each of these pointers is tested for null where it is used, and new uses need the same test.
void AdInvocationManager::InitializeByContext(IContext& context) {
    _adLimitsValidator = context.Link<AdLimitsValidator>();
    _modalsBuilder = context.Link<IModalsBuilder>();
    _wonders = context.Link<IWonderConstructions>();
    _presenter = context.Link<VideoAdsPresenter>();
}

WatchVideoAdController* AdInvocationManager::Popup() const {
    return _modalsBuilder ? _modalsBuilder->CreateModalView<WatchVideoAdController>(ModalsType::WatchVideoAdModal).Get()
                          : nullptr;
}

void AdInvocationManager::ShowAdLootboxAd(std::function<void()> onSuccess, std::function<void()> onFail) {
    ShowInstantUnlimitedAd(LootboxEntity, "popcorn_lootbox", std::move(onSuccess), std::move(onFail));
}

void AdInvocationManager::ShowStartLevelBoosterAd(const std::string& levelUid, std::function<void()> onSuccess,
                                                  std::function<void()> onFail) {
    ShowInstantUnlimitedAd(levelUid, "level_booster", std::move(onSuccess), std::move(onFail));
}

// Has no limit check, so the pop-up opens only when the video is not ready yet, never for a
// cooldown.
void AdInvocationManager::ShowInstantUnlimitedAd(const std::string& entityUid, const std::string& context,
                                                 std::function<void()> onSuccess, std::function<void()> onFail) {
    if (!_presenter) {
        if (onFail) onFail();
        return;
    }
    // Comes before the readiness checks, so that a video that is not there yet can already be
    // loading when the pop-up's state is chosen.
    _presenter->PreloadVideo();
    if (_presenter->IsReady()) return ShowVideoAd(entityUid, context, std::move(onSuccess), std::move(onFail));
    WatchVideoAdController* popup = Popup();
    if (!popup) return;
    const auto state = _presenter->IsLoading() ? WatchVideoAdViewState::Loading : WatchVideoAdViewState::NotAvailable;
    popup->Setup(
        [this, popup, entityUid, context, onSuccess, onFail] {
            // Read at the time of the tap, not captured, because the controller may have been set
            // up anew since. `Loading` counts as playable: the refresh routine changes what the
            // view shows but leaves this state as it was, so a video that finished loading in the
            // pop-up still reports `Loading` here.
            const auto shown = popup->SetupState();
            if (shown == WatchVideoAdViewState::Ready || shown == WatchVideoAdViewState::Loading) {
                ShowVideoAd(entityUid, context, onSuccess, onFail);
            } else if (onFail) {
                onFail();
            }
        },
        state, context, 0);
    popup->ShowModal(ShowMode::Immediate);
}

// Unlike the unlimited sources, this one opens the pop-up even when the video is ready, and the
// limit decides between a playable state and a cooldown.
void AdInvocationManager::ShowConstructionBoostAd(const std::string& placeableUid, std::function<void()> onSuccess,
                                                  std::function<void()> onFail) {
    if (!_presenter || !_adLimitsValidator) {
        if (onFail) onFail();
        return;
    }
    _presenter->PreloadVideo();
    WatchVideoAdController* popup = Popup();
    if (!popup) return;
    const bool allowed = _adLimitsValidator->CanShowLimitedByCountAd(placeableUid);
    WatchVideoAdViewState state = WatchVideoAdViewState::Cooldown;
    int cooldownEnd = 0;
    if (allowed) {
        // A video that is not ready starts as `Loading`, even if none is on its way; the pop-up's
        // refresh routine then settles whether it becomes ready or not available.
        state = _presenter->IsReady() ? WatchVideoAdViewState::Ready : WatchVideoAdViewState::Loading;
    } else {
        cooldownEnd = _adLimitsValidator->GetWatchAdCooldownEndTimestamp(placeableUid);
    }
    popup->Setup(
        [this, popup, placeableUid, onSuccess, onFail] {
            const auto shown = popup->SetupState();
            // A tap during the cooldown lands here and reports a failure. Once the cooldown has
            // run out in the open pop-up, the controller has moved itself to `Loading`, so the
            // same callback plays the video.
            if (shown != WatchVideoAdViewState::Ready && shown != WatchVideoAdViewState::Loading) {
                if (onFail) onFail();
                return;
            }
            ShowVideoAd(
                placeableUid, "construction_boost",
                [this, placeableUid, onSuccess] {
                    // On success the caller's action runs first, then the boost, and `ShowVideoAd`
                    // records the watched video after both.
                    if (onSuccess) onSuccess();
                    if (_wonders) _wonders->ApplyMapPlaceableBoostFromRewardedAds(placeableUid);
                },
                [onFail] {
                    BDebug::LogError(LogCat::Ads, "Watch Video Ad Failed");
                    if (onFail) onFail();
                });
        },
        state, "construction_boost", cooldownEnd);
    popup->ShowModal(ShowMode::Immediate);
}

// The second parameter is ignored; `entityUid` is the key under which the watched video is
// counted.
void AdInvocationManager::ShowVideoAd(const std::string& entityUid, const std::string&, std::function<void()> onSuccess,
                                      std::function<void()> onFail) {
    if (!_presenter) {
        if (onFail) onFail();
        return;
    }
    // The reward's currency and amount are the placement's; what the ad is for is the caller's to grant.
    _presenter->ShowRewardedVideoAd(
        [this, entityUid, onSuccess](const std::string&, double) {
            if (onSuccess) onSuccess();
            // Sources without a limit are counted as well, each under its own uid.
            if (_adLimitsValidator) _adLimitsValidator->RegisterAdIsWatchedRecord(entityUid);
        },
        [onFail] {
            if (onFail) onFail();
        });
}

// The watch-video pop-up

void WatchVideoAdController::OnInitializeByContext(IContext& context) {
    _presenter = context.Link<VideoAdsPresenter>();
    _timeManager = context.Link<TimeManager>();
}

// Called on hiding and before each new set-up, so that a routine of an earlier state cannot
// overwrite the view later.
void WatchVideoAdController::StopRoutines() {
    _cooldownRoutine.Stop();
    _refreshRoutine.Stop();
}

// May run before the view exists: it stores the values, and `OnShow` passes them on. Just two
// states start a routine; `Ready` and `NotAvailable` stay as they are until the next set-up.
void WatchVideoAdController::Setup(std::function<void()> showAdCallback, WatchVideoAdViewState state,
                                   std::string adType, int cooldownEndDate) {
    _showAdCallback = std::move(showAdCallback);
    _state = state;
    _cooldownEnd = cooldownEndDate;
    _adType = std::move(adType);
    StopRoutines();
    if (state == WatchVideoAdViewState::Cooldown) _cooldownRoutine = StartRoutine(this, CooldownRoutine());
    if (state == WatchVideoAdViewState::Loading) _refreshRoutine = StartRoutine(this, StateRefreshRoutine());
}

void WatchVideoAdController::OnShow() {
    View->Setup(_state, _cooldownEnd, _adType);
    // Removing first keeps one handler when the pop-up is shown again, so a tap is not handled
    // twice.
    View->OnWatchAdClicked.RemoveAll(this);
    View->OnWatchAdClicked.Add(this, &WatchVideoAdController::OnWatchAdClicked);
}

void WatchVideoAdController::OnHide() {
    if (View) View->OnWatchAdClicked.RemoveAll(this);
    StopRoutines();
}

void WatchVideoAdController::OnWatchAdClicked() {
    // The callback is taken out of the member before it runs, so a second tap finds it empty and
    // one set-up leads to one call at most. It runs before `Hide`, while the state it reads is
    // still that of the tapped pop-up.
    if (const auto action = std::exchange(_showAdCallback, {})) action();
    Hide();
}

// Polls the clock once a second and ends one second past the cooldown: with an end of 1000 it goes
// on at 1001, when the validator, which allows videos again from 1000, already agrees.
Routine WatchVideoAdController::CooldownRoutine() {
    while (Now(_timeManager) < _cooldownEnd + 1) co_await RealSeconds(1);
    // The window is over: the video may load now, and a tap plays it.
    Setup(std::move(_showAdCallback), WatchVideoAdViewState::Loading, _adType, 0);
    // `Setup` only stores the new state, so a view that is already open has to be told separately.
    if (View) View->Setup(_state, _cooldownEnd, _adType);
}

// Waits until the video is ready, has failed, or the first poll after `LoadingTimeout` has passed,
// then shows the result. The view may not exist yet at that point, so it is awaited too.
Routine WatchVideoAdController::StateRefreshRoutine() {
    const double started = Time::Real();
    while (_presenter && !_presenter->IsReady() && !_presenter->IsFailedToLoad()) {
        co_await RealSeconds(1);
        if (Time::Real() - started > LoadingTimeout) break;
    }
    while (!View) co_await NextFrame();
    // Asked afresh, since the loop ends the same way for success, failure and timeout.
    const bool ready = _presenter && _presenter->IsReady();
    View->Setup(ready ? WatchVideoAdViewState::Ready : WatchVideoAdViewState::NotAvailable, _cooldownEnd, _adType);
}

void WatchVideoAdViewPresenter::Describe(TypeBuilder<WatchVideoAdViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_takeMeButton, _buttonAnimator, _availableState, _preloadingState, _unavailableState, _cooldownState,
                _cooldownTimeText, _readyDescriptionText);
    // The button and the two texts are left out of this list because the code uses them without a
    // null check.
    type.Optional({"_buttonAnimator", "_availableState", "_preloadingState", "_unavailableState", "_cooldownState"});
}

void WatchVideoAdViewPresenter::OnWake() {
    ReplaceOnClick(_takeMeButton.Get(), this, [this] { OnWatchAdClicked(); });
}

void WatchVideoAdViewPresenter::OnContextInitialized(IContext& context) { _timeManager = context.Link<TimeManager>(); }

void WatchVideoAdViewPresenter::Show() {
    ModalsViewPresenter::Show();
    _ticking = true;
}

void WatchVideoAdViewPresenter::Hide() {
    ModalsViewPresenter::Hide();
    _ticking = false;
}

// Can be called repeatedly while the pop-up is open, as the controller's routines do. The button
// is off only while loading, so the other states all accept a tap.
void WatchVideoAdViewPresenter::Setup(WatchVideoAdViewState state, int cooldownEndDate, const std::string& adType) {
    _currentState = state;
    _cooldownEndDate = cooldownEndDate;
    const bool loading = state == WatchVideoAdViewState::Loading;
    _takeMeButton->SetInteractable(!loading);
    if (_buttonAnimator) _buttonAnimator->SetEnabled(!loading);
    // Fills in the countdown at once instead of leaving the old text until the next tick.
    RefreshTimer();
    const std::pair<const std::vector<Ref<Node>>*, WatchVideoAdViewState> looks[] = {
        {&_availableState, WatchVideoAdViewState::Ready},
        {&_preloadingState, WatchVideoAdViewState::Loading},
        {&_unavailableState, WatchVideoAdViewState::NotAvailable},
        {&_cooldownState, WatchVideoAdViewState::Cooldown}};
    // A node listed under two states follows the later entry of the table, as each pass sets it
    // again.
    for (const auto& [nodes, look] : looks)
        for (const Ref<Node>& node : *nodes)
            if (node) node->SetActive(look == state);
    static const OrderedMap<std::string, std::string> descriptions{
        {"construction_boost", "AD_MODAL_READY_STATE_TEXT_CONSTRUCTION_BOOST"},
        {"level_booster", "AD_MODAL_READY_STATE_TEXT_LEVEL_BOOSTER"},
        {"popcorn_lootbox", "AD_MODAL_READY_STATE_TEXT_POPCORN_LOOTBOX"}};
    // An ad type that is not in the table leaves the text as it was.
    if (const std::string* text = descriptions.Find(adType)) _readyDescriptionText->SetTextId(*text);
}

// Negative rests show as zero, and hours are not wrapped into days: 3725 seconds give 01:02:05,
// 90000 give 25:00:00.
std::string WatchVideoAdViewPresenter::FormatRest(int seconds) {
    seconds = std::max(seconds, 0);
    return fmt::format(TIME_FORMAT, seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void WatchVideoAdViewPresenter::RefreshTimer() {
    _cooldownTimeText->SetText(FormatRest(_cooldownEndDate - Now(_timeManager)));
}

// Counts down in real time and refreshes about once a second. The timer starts at 0, so the first
// frame after showing refreshes straight away.
void WatchVideoAdViewPresenter::Update() {
    if (!_ticking) return;
    if (_tickTimer > 0) {
        _tickTimer -= Time::RealDelta();
        return;
    }
    _tickTimer = 1;
    if (_currentState == WatchVideoAdViewState::Cooldown) RefreshTimer();
}

}  // namespace QFN
