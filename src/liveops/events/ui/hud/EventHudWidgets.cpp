/*
 * Shows game events on the HUD and plays what follows when their score grows. Two widgets share a
 * base with the button, the countdown and the debug panel: one takes competitions, the other
 * events of other kinds, and both keep the uid of their event, not a pointer. The wallet's events
 * drive them: a scheduled batch says whether score is coming, and the start of its visualisation
 * says how soon. The milestone flow fills the bar goal by goal and leaves reached goals to the
 * reward controller. Init has to come first: it finds the services and subscribes.
 */
#include "liveops/events/ui/hud/EventHudWidgets.h"

#include "assets/resources/CurrencyIconsLoader.h"
#include "assets/resources/GenericResourceProvider.h"
#include "base/Strings.h"
#include "core/AppDefinesConverter.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/log/BDebug.h"
#include "core/ui/UiExtensions.h"
#include "economy/popups/RewardPopups.h"
#include "economy/ui/OverlayEffects.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/ui/topbar/TopBar.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Groups.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "liveops/events/CollectionGameEvent.h"
#include "liveops/events/EventRewards.h"
#include "liveops/events/GameEventManager.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/IGameEventResourceManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/events/sidemap/SideMapGameEvent.h"
#include "net/NetworkStatusManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/AnalyticsEvents.h"
#include "ui/currency/Currencies.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/screens/BaseScreensController.h"
#include "ui/framework/screens/IScreensManager.h"
#include "ui/hud/GenericHudManager.h"
#include "ui/hud/Notifiers.h"
#include "ui/localization/ILocalizationManager.h"
#include "ui/widgets/progress/ProgressBar.h"
#include "ui/widgets/text/NumberAnimations.h"
#include "ui/widgets/timers/ClockCountdownText.h"
#include "world/map/screen/MapFlow.h"

namespace QFN {
namespace {

/// How long a gift box's pop-up may take to appear.
constexpr double GiftBoxPatience = 10;

// One score entry is enough, whatever else the batch holds; an empty batch gives false.
bool HoldsEventScore(const CurrencyCounts& currencies) {
    return std::ranges::any_of(currencies,
                               [](const auto& entry) { return InventoryItems::IsGameEventScore(entry.first); });
}

std::string ProgressText(int score, int goal) { return fmt::format("{} / {}", score, goal); }

}  // namespace

// The debug panel

void GameEventDebugPanel::Describe(TypeBuilder<GameEventDebugPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_addScoreButton, _setScoreButton, _resetEventButton, _scoreInputField, OnAddScoreButton,
                OnSetScoreButton, OnResetEventButton);
}

// unifiedProgressBar may be null, so each button tests it before use; the manager is tested too,
// since TryResolve may find none.
void GameEventDebugPanel::Init(IContext& context, UnifiedGameEventWidget* unifiedProgressBar) {
    _gameEventManager = context.TryResolve<IGameEventManager>();
    _unifiedProgressBar = unifiedProgressBar;
    ReplaceOnClick(_addScoreButton, this, &GameEventDebugPanel::OnAddScoreButton);
    ReplaceOnClick(_setScoreButton, this, &GameEventDebugPanel::OnSetScoreButton);
    ReplaceOnClick(_resetEventButton, this, &GameEventDebugPanel::OnResetEventButton);
}

// Takes the whole text or nothing, and gives -1 for what it cannot read: "12" gives 12, while
// "12a", " 12", an empty field and a number too large for an int give -1. A minus sign is read, so
// "-3" gives -3.
int GameEventDebugPanel::ParseScoreInputField() const {
    const std::string& text = _scoreInputField->GetText();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : -1;
}

void GameEventDebugPanel::OnAddScoreButton() {
    const int score = ParseScoreInputField();
    // Rejects zero, negative numbers and the -1 of an unreadable field in one test.
    if (score < 1 || !_gameEventManager) return;
    // The score goes in first, so that the animation below finds the event with its new total.
    _gameEventManager->IncrementScores(_eventUid, score);
    if (_unifiedProgressBar) _unifiedProgressBar->DebugAnimate(_eventUid, score);
}

void GameEventDebugPanel::OnSetScoreButton() {
    if (!_gameEventManager) return;
    _gameEventManager->DebugSetScore(_eventUid, ParseScoreInputField());
    if (_unifiedProgressBar) _unifiedProgressBar->Refresh();
}

void GameEventDebugPanel::OnResetEventButton() {
    if (!_gameEventManager) return;
    // The widget is refreshed afterwards, so that it picks its event anew.
    _gameEventManager->DebugReleaseEvent(_eventUid);
    if (_unifiedProgressBar) _unifiedProgressBar->Refresh();
}

// The prize of a milestone

void CollectGameEventRewardController::Describe(TypeBuilder<CollectGameEventRewardController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_reachedGoalFlyDuration, _delayBeforeStartImpact, _delayBeforeStartGiftBoxFly, _scrimTargetAlpha,
                _showTextDuration, _scrimDisappearDuration, _maxTimeToTap, _openingDuration, _nextGalFlyDuration,
                _transformsReachedShowcasePath, _transformsNextShowcasePath, _reachedShowcaseCurve, _nextShowcaseCurve,
                _collectRewardButton, _scrimCanvas, _scrimImage, _scoreIcon, _rewardIcon, _rewardAmount,
                _rewardAnimator, _textAnimator, _rewardImageHolder, _giftboxImageHolder, _rewardRibbonObject,
                OnAnimationEvent);
    // Triggers go by name, so these lists and the SetTrigger calls below have to change together.
    type.NeedsTriggers("_rewardAnimator", {"Landing", "StartImpact", "Open", "FreshAppear", "FinalImpact"});
    type.NeedsTriggers("_textAnimator", {"Show", "Hide"});
    type.NeedsSounds({"ClaimPopupAppearing", "GameEventProgressBar"});
}

void CollectGameEventRewardController::Init(IContext& context) {
    _walletManager = context.TryResolve<WalletManager>();
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    _modalsBuilder = context.TryResolve<IModalsBuilder>();
    _gameEventManager = context.TryResolve<IGameEventManager>();
    _genericResources = context.TryResolve<GenericResourceProvider>();
    _iconsLoader = context.TryResolve<CurrencyIconsLoader>();
    ReplaceOnClick(_collectRewardButton, this, &CollectGameEventRewardController::CollectRewardButtonHandler);
    // The holder's home is recorded here and ResetImageState takes it back there, so Init has to
    // run while the holder is still in its place and not on the scrim.
    _initialHolderPosition = _rewardImageHolder->LocalPosition();
    _initialHolderParent = _rewardImageHolder->Parent();
    _scrimCanvas->SetActive(false);
}

void CollectGameEventRewardController::OnDestroy() { StopRoutines(); }

// Clips report their key moments by name, and each name lowers the flag that WaitForAnimationEvent
// polls. An unknown name changes nothing.
void CollectGameEventRewardController::OnAnimationEvent(const std::string& name) {
    if (name == "reached_fly_start") _waitingForReachedFlyStart = false;
    if (name == "back_fly_start") _waitingForBackFlyStart = false;
    if (name == "final_impact_finished") _waitingForFinalImpact = false;
}

// Null in three cases that the callers treat alike: no manager, no event with that uid, or an
// event without milestones. Routines ask again by uid and keep no pointer between them, as the
// event may be gone by then.
IGameEventWithMilestones* CollectGameEventRewardController::Milestones(const std::string& eventUid) const {
    return _gameEventManager ? dynamic_cast<IGameEventWithMilestones*>(_gameEventManager->FindGameEventByUid(eventUid))
                             : nullptr;
}

void CollectGameEventRewardController::UpdateIconsAndText(const IGameEventMilestone& milestone) {
    if (_genericResources)
        _scoreIcon->sprite = _genericResources->GetGenericEventsAtlas().GetSprite(milestone.ScoreSpriteName());
    if (_iconsLoader) _rewardIcon->sprite = _iconsLoader->GetCurrencySprite(milestone.RewardSpriteName());
    std::string amount = std::to_string(milestone.RewardNumber);
    // Rewards with "_inf" in their uid are counted in minutes: a RewardNumber of 30 reads "30
    // min", and for other rewards just "30".
    if (milestone.RewardUid.find("_inf") != std::string::npos) amount += " min";
    _rewardAmount->SetText(amount);
}

// The gift box and the flat icon exclude each other, and the ribbon goes only with the icon:
// (true, true) shows the box alone, (false, true) icon and ribbon, (false, false) the bare icon.
void CollectGameEventRewardController::UpdateRewardIconVisibility(bool showSpineGiftBox, bool showRibbon) {
    _giftboxImageHolder->SetActive(showSpineGiftBox);
    _rewardImageHolder->SetActive(!showSpineGiftBox);
    _rewardRibbonObject->SetActive(!showSpineGiftBox && showRibbon);
}

void CollectGameEventRewardController::HideReward() {
    _giftboxImageHolder->SetActive(false);
    _rewardImageHolder->SetActive(false);
    _rewardRibbonObject->SetActive(false);
}

void CollectGameEventRewardController::Refresh(const IGameEventMilestone& milestone) {
    UpdateIconsAndText(milestone);
    // While the flow runs, the holder may be in flight over the scrim; resetting it here would
    // throw it back to its home and close the scrim in the middle of the showcase.
    if (!_isAnimationActive) {
        UpdateRewardIconVisibility(milestone.IsGiftBoxReward(), true);
        ResetImageState();
        _scrimCanvas->SetActive(false);
    }
    _collectRewardButton->SetInteractable(false);
}

void CollectGameEventRewardController::SetScrimAlpha(float alpha) {
    if (_scrimImage) _scrimImage->color.a = alpha;
}

// Opens the scrim fully transparent; AnimateReachedSingleGoalShowcase fades it in during the
// flight.
void CollectGameEventRewardController::PrepareScrimCanvas() {
    _scrimCanvas->SetActive(true);
    SetScrimAlpha(0);
}

void CollectGameEventRewardController::ResetScrimCanvas() {
    _scrimCanvas->SetActive(false);
    SetScrimAlpha(0);
}

// Leaves the holder where ShowcaseNextGoal starts from, at the scrim's origin. A plain reward gets
// to the scrim by its own flight, but after a gift box there was none.
void CollectGameEventRewardController::PrepareScrimWithGiftBox() {
    PrepareScrimCanvas();
    _rewardImageHolder->SetParent(_scrimCanvas.Get(), true);
    _rewardImageHolder->SetLocalPosition(Vec3(0));
    _rewardImageHolder->SetActive(true);
    // Triggers left over from an earlier goal could otherwise fire in the next showcase.
    for (const std::string_view trigger : {"StartImpact", "Landing", "Open"}) _rewardAnimator->ResetTrigger(trigger);
}

void CollectGameEventRewardController::ResetImageState() {
    // The parent comes first, since the recorded position is local and means something only under
    // the home parent.
    if (_initialHolderParent && _rewardImageHolder->Parent() != _initialHolderParent.Get())
        _rewardImageHolder->SetParent(_initialHolderParent.Get(), false);
    _rewardImageHolder->SetLocalPosition(_initialHolderPosition);
}

// Empty references in the path are left out, so a path can come back shorter or empty, and callers
// skip the flight when it is empty. The result is a copy: the shared list can be cleared or
// refilled while a tween still follows the points.
std::vector<Vec3> CollectGameEventRewardController::PathPoints(const std::vector<Ref<Node>>& path) {
    CoordsTempList.clear();
    for (const Ref<Node>& point : path)
        if (point) CoordsTempList.push_back(point->WorldPosition());
    return CoordsTempList;
}

// Polls once a frame until OnAnimationEvent lowers the flag. The flag is taken by reference and
// read across waits, so it has to outlive the routine; callers pass members of this controller.
Routine CollectGameEventRewardController::WaitForAnimationEvent(bool& waiting) {
    // An animation that cannot play (its object hidden) must not hold the flow for ever.
    const double start = Time::Now();
    while (waiting && Time::Now() - start < AnimationEventPatience) co_await NextFrame();
    // Lowers the flag also when the patience ran out, so that the next wait starts from a known
    // state.
    waiting = false;
}

// Takes the id by value: the caller's string is a temporary, and the clip is played after the
// wait.
Routine CollectGameEventRewardController::PlayDelayedClip(float timer, std::string clipId) {
    co_await Seconds(timer);
    AudioProxy::PlaySound(clipId);
}

// Flies the prize of a reached goal out onto the scrim and shows its text. The milestone is a
// reference and is read only before the first wait; after that the routine works on the
// controller's own nodes. Keep it so when adding steps.
Routine CollectGameEventRewardController::AnimateReachedSingleGoalShowcase(const IGameEventMilestone& milestone) {
    _rewardImageHolder->SetLocalPosition(_initialHolderPosition);
    UpdateIconsAndText(milestone);
    UpdateRewardIconVisibility(false, true);
    co_await Seconds(_delayBeforeStartImpact);

    _rewardAnimator->ResetTrigger("FreshAppear");
    // Raised before the trigger, so that an event from the clip cannot come first and be
    // overwritten.
    _waitingForReachedFlyStart = true;
    _rewardAnimator->SetTrigger("StartImpact");
    co_await WaitForAnimationEvent(_waitingForReachedFlyStart);

    std::vector<Vec3> points = PathPoints(_transformsReachedShowcasePath);
    _rewardImageHolder->SetParent(_scrimCanvas.Get(), true);
    SetScrimAlpha(0);
    _collectRewardButton->SetInteractable(false);
    // Started beside the flight and not awaited: with a flight of 1.2 seconds the sound comes at
    // 0.6, while the holder is still on its way.
    StartRoutine(PlayDelayedClip(_reachedGoalFlyDuration * 0.5f, "ClaimPopupAppearing"));
    // Not awaited either: the fade takes the same time as the flight, so that both end together.
    if (_scrimImage)
        Tweens::Value(this, 0.0f, _scrimTargetAlpha, _reachedGoalFlyDuration, [this](float alpha) {
            SetScrimAlpha(alpha);
        }).SetEase(Ease::OutQuad);
    if (!points.empty())
        co_await Tweens::FollowPath(*_rewardImageHolder, std::move(points), _reachedGoalFlyDuration)
            .SetEase(_reachedShowcaseCurve);
    CoordsTempList.clear();

    _rewardAnimator->SetTrigger("Landing");
    // Show and Hide are opposite triggers, so the one that may be left over is reset before the
    // other is set; GiveReward does the reverse.
    _textAnimator->ResetTrigger("Hide");
    _textAnimator->SetTrigger("Show");
    co_await Seconds(_showTextDuration);
}

// Waits for a tap, but no longer than _maxTimeToTap seconds, so the flow goes on to the payout
// even for a player who never taps. The button is made live for this wait and dead again after it.
Routine CollectGameEventRewardController::WaitBeforeTap() {
    const double start = Time::Now();
    _collectRewardButton->SetInteractable(true);
    _waitingForTap = true;
    while (_waitingForTap && Time::Now() - start < _maxTimeToTap) co_await NextFrame();
    _waitingForTap = false;
    _collectRewardButton->SetInteractable(false);
}

// Opens the showcased prize of a plain goal and pays it out; gift boxes go to
// LaunchRewardTransaction directly.
Routine CollectGameEventRewardController::GiveReward(std::string eventUid, int iteratedMilestoneIndex) {
    IGameEventWithMilestones* event = Milestones(eventUid);
    if (!event) co_return;
    const IGameEventMilestone& milestone = event->GetMilestoneByIndex(iteratedMilestoneIndex);
    // Copied before the first wait, so that nothing after it reads through the milestone
    // reference.
    const std::string uid = milestone.RewardUid;
    const int number = milestone.RewardNumber;
    co_await NextFrame();
    // This uid stops after one frame: no opening animation and no transaction.
    if (uid == "multiple") co_return;
    _rewardAnimator->SetTrigger("Open");
    _textAnimator->ResetTrigger("Show");
    _textAnimator->SetTrigger("Hide");
    co_await Seconds(_openingDuration);
    RewardTempDict.clear();
    RewardTempDict[uid] = number;
    co_await LaunchRewardTransaction(eventUid, RewardTempDict, iteratedMilestoneIndex);
    RewardTempDict.clear();
}

// Earns the reward before it is visualised, since the visualisation asks for transactions by the
// tag given here. Without an event or a wallet manager nothing is earned, yet the scrim still
// fades and the visualisation is still asked for; without a UI wallet manager there is no wait.
Routine CollectGameEventRewardController::LaunchRewardTransaction(std::string eventUid, CurrencyDictionary rewardDict,
                                                                  int milestoneIndex) {
    _giftboxImageHolder->SetActive(false);
    IGameEventWithMilestones* event = Milestones(eventUid);
    if (event && _walletManager) {
        const GameEventCurrencyFlowData analytics = event->GetCurrencyFlowAnalyticsData(milestoneIndex);
        EarnEventReward(*_walletManager, rewardDict, TransactionTag::CollectionGameEventReward, analytics);
    }
    auto* collection = dynamic_cast<CollectionGameEvent*>(event);
    // A collection that is Accomplished is claimed together with its payout; the result of the
    // claim is not used.
    if (collection && collection->Status() == GameEventStatus::Accomplished) std::ignore = collection->ClaimReward();
    if (_scrimImage) {
        // Starts from the present alpha and not from _scrimTargetAlpha: in the gift box case the
        // scrim was reset to zero beforehand, so there is nothing to fade.
        const float from = _scrimImage->color.a;
        Tweens::Value(this, from, 0.0f, _scrimDisappearDuration, [this](float alpha) {
            SetScrimAlpha(alpha);
        }).SetEase(Ease::OutQuad);
    }
    if (!_uiWalletManager) co_return;
    // Held by shared_ptr, because the callback may still be alive after this routine and its
    // locals have been stopped.
    const auto landed = std::make_shared<bool>(false);
    _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::CollectionGameEventReward,
                                                      [landed] { *landed = true; });
    while (!*landed) co_await NextFrame();
}

// Brings the prize after the given milestone from the scrim back to the widget: for index 2 it
// shows milestone 3. There has to be a next one; AnimateCollectionEvent returns on the last
// milestone before it gets here.
Routine CollectGameEventRewardController::ShowcaseNextGoal(std::string eventUid, int iteratedMilestoneIndex) {
    IGameEventWithMilestones* event = Milestones(eventUid);
    if (!event) co_return;
    _rewardAnimator->SetTrigger("FreshAppear");
    const IGameEventMilestone& next = event->GetMilestoneByIndex(iteratedMilestoneIndex + 1);
    const bool giftBox = next.IsGiftBoxReward();
    UpdateIconsAndText(next);
    // A gift box flies as a plain icon without ribbon, and the box takes its place once the holder
    // is home again.
    UpdateRewardIconVisibility(false, !giftBox);
    _waitingForBackFlyStart = true;
    co_await WaitForAnimationEvent(_waitingForBackFlyStart);

    std::vector<Vec3> points = PathPoints(_transformsNextShowcasePath);
    if (!points.empty())
        co_await Tweens::FollowPath(*_rewardImageHolder, std::move(points), _nextGalFlyDuration)
            .SetEase(_nextShowcaseCurve);
    CoordsTempList.clear();

    _waitingForFinalImpact = true;
    _rewardAnimator->SetTrigger("FinalImpact");
    co_await WaitForAnimationEvent(_waitingForFinalImpact);
    // Back under the home parent before the caller closes the scrim, or the icon would vanish with
    // it.
    if (_initialHolderParent) _rewardImageHolder->SetParent(_initialHolderParent.Get(), true);
    UpdateRewardIconVisibility(giftBox, true);
}

// The unified widget

// What both widgets share

void GameEventHudWidgetBase::Describe(TypeBuilder<GameEventHudWidgetBase>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_countdownText, _button, _debugButton, _gameEventDebugPanel, OnDebugButtonPressed);
    type.Optional({"_debugButton", "_gameEventDebugPanel"});
    type.NeedsSounds({"GameEventHudButton"});
}

// Without cheats the debug button is hidden and the panel gets no Init, so its buttons are not
// bound. The panel starts closed either way, and OnDebugButtonPressed toggles it.
void GameEventHudWidgetBase::InitBase(IContext& context, UnifiedGameEventWidget* debugTarget) {
    _gameEventManager = context.TryResolve<IGameEventManager>();
    _screensManager = context.TryResolve<IScreensManager>();
    const bool debug = AppDefinesConverter::Cheats;
    if (_debugButton) {
        _debugButton->GetNode().SetActive(debug);
        if (debug) ReplaceOnClick(_debugButton, this, &GameEventHudWidgetBase::OnDebugButtonPressed);
    }
    if (_gameEventDebugPanel) {
        _gameEventDebugPanel->GetNode().SetActive(false);
        if (debug) _gameEventDebugPanel->Init(context, debugTarget);
    }
}

bool GameEventHudWidgetBase::IsOnEventScreen() const {
    return _screensManager && HasAny(_screensManager->GetCurrentScreenType(), ScreenType::MapOrMayor);
}

// Logs and plays the sound before any test, so a tap that leads nowhere is recorded as well. The
// event is opened from the callback handed to InterruptLevelRewarding, not from here; when the
// current controller is not a map one, nothing opens.
void GameEventHudWidgetBase::OpenEventOnTap(const std::string& eventUid) {
    Analytics::LogEvent(DauInteractionsEvent("tap_on_hud", "event", eventUid));
    AudioProxy::PlaySound("GameEventHudButton");
    if (eventUid.empty())
        return BDebug::LogError(LogCat::General,
                                "Something went wrong, the game event hud icon is not supposed to be visible now");
    auto* map =
        _screensManager ? dynamic_cast<IMapScreenController*>(_screensManager->GetCurrentController()) : nullptr;
    if (!map) return;
    // The uid is copied, because eventUid refers to a widget's member, which expiry or Dispose may
    // clear before the callback runs.
    map->InterruptLevelRewarding(Bind(this, [this, uid = eventUid] {
        if (_gameEventManager) _gameEventManager->ShowEvent(uid, ShowMode::Delayed);
    }));
}

void GameEventHudWidgetBase::UnbindButton() {
    if (_button) RemoveOnClickListeners(_button.Get());
    if (_countdownText) _countdownText->Uninit();
}

void GameEventHudWidgetBase::OnDebugButtonPressed() {
    if (_gameEventDebugPanel) _gameEventDebugPanel->GetNode().SetActive(!_gameEventDebugPanel->GetNode().IsActive());
}

// The widget of completion and collection events

void UnifiedGameEventWidget::Describe(TypeBuilder<UnifiedGameEventWidget>& type) {
    type.Extends<GameEventHudWidgetBase>();
    QFN_MEMBERS(_dailyColletTarget, _otherEventsTarget, _otherEventScoreIcon, _personageIcon, _progressBar,
                _progressText, _rewardController, _notifierWidget, _currencyImpactReceiver, _simpleIncrementText,
                _progressBarEase, _progressBarAnimSpeed, _progressBarMinAnimDuration, _progressBarMaxAnimDuration);
    type.Optional({"_currencyImpactReceiver"});
    type.NeedsSounds({"GameEventProgressBar"});
}

void UnifiedGameEventWidget::Init(IContext& context) {
    _hudManager = context.TryResolve<GenericHudManager>();
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    _resourceManager = context.TryResolve<IGameEventResourceManager>();
    _networkObserver = context.TryResolve<INetworkStatusObserver>();
    _lockManager = context.TryResolve<LockManager>();
    _walletManager = context.TryResolve<WalletManager>();
    _eventDispatcher = context.TryResolve<IEventDispatcher>();
    _modalsBuilder = context.TryResolve<IModalsBuilder>();
    _localization = context.TryResolve<ILocalizationManager>();
    // InitBase comes before Subscribe, which needs the event and screens managers that it
    // resolves. Subscribe passes over services that were not found.
    InitBase(context, this);
    if (_currencyImpactReceiver) _currencyImpactReceiver->Init(context);
    Subscribe();
    _rewardController->Init(context);
}

void UnifiedGameEventWidget::Subscribe() {
    // Taking the handlers off first keeps a second Init from binding them twice, which would start
    // the flow twice for one batch.
    Unsubscribe();
    if (_gameEventManager) _gameEventManager->OnGameEventExpired.Add(this, &UnifiedGameEventWidget::ExpirationHandler);
    if (_uiWalletManager) {
        _uiWalletManager->CurrenciesScheduledToVisualizeEvent.Add(
            this, &UnifiedGameEventWidget::CurrenciesScheduledToVisualizeHandler);
        _uiWalletManager->CurrenciesVisualizationStartedEvent.Add(
            this, &UnifiedGameEventWidget::CurrenciesVisualizationStarted);
    }
    if (_eventDispatcher)
        _eventDispatcher->AddListener(this, &UnifiedGameEventWidget::LevelRewardInterruptionEventHandler);
    if (_screensManager) _screensManager->OnScreenChanged.Add(this, &UnifiedGameEventWidget::OnScreenChanged);
}

void UnifiedGameEventWidget::Unsubscribe() {
    if (_gameEventManager)
        _gameEventManager->OnGameEventExpired.Remove(this, &UnifiedGameEventWidget::ExpirationHandler);
    if (_uiWalletManager) {
        _uiWalletManager->CurrenciesScheduledToVisualizeEvent.Remove(
            this, &UnifiedGameEventWidget::CurrenciesScheduledToVisualizeHandler);
        _uiWalletManager->CurrenciesVisualizationStartedEvent.Remove(
            this, &UnifiedGameEventWidget::CurrenciesVisualizationStarted);
    }
    if (_eventDispatcher)
        _eventDispatcher->RemoveListener(this, &UnifiedGameEventWidget::LevelRewardInterruptionEventHandler);
    if (_screensManager) _screensManager->OnScreenChanged.Remove(this, &UnifiedGameEventWidget::OnScreenChanged);
}

// Looked up by uid on each call, since the event may have been removed since the last Refresh.
GameEventBase* UnifiedGameEventWidget::CurrentGameEvent() const {
    return _gameEventManager ? _gameEventManager->FindGameEventByUid(_currentGameEventUid) : nullptr;
}

// Picks the event and fills the view. While the network is away, the HUD is blocked or the feature
// is locked, it returns before touching anything, so the last event and its view stay. When no
// event qualifies, the uid is emptied.
void UnifiedGameEventWidget::Refresh() {
    if (!_gameEventManager || !_networkObserver || !_networkObserver->IsNetworkReachable()) return;
    if (_hudManager && _hudManager->IsBlockedByUPB) return;
    if (_lockManager && _lockManager->IsLocked(GameEventManager::WeeklyStoriesLockKey, LockItemType::DailyTour)) return;
    const ScreenType screen = _screensManager ? _screensManager->GetCurrentScreenType() : ScreenType::None;
    GameEventBase* gameEvent = _gameEventManager->GetHighestPriorityEvent([screen](GameEventBase& candidate) {
        return !dynamic_cast<CompetitionGameEvent*>(&candidate) && candidate.ShouldShowHudIcon() &&
               candidate.CanShowInScreen(screen);
    });
    _currentGameEventUid = gameEvent ? gameEvent->Uid() : std::string();
    if (!gameEvent) return;

    // With score just added, the widget shows the milestone and total from before it, for the flow
    // to animate from; otherwise the present ones.
    const bool justChanged = gameEvent->DidScoreJustChanged();
    _dailyColletTarget->SetActive(false);
    _otherEventsTarget->SetActive(false);
    if (auto* milestones = dynamic_cast<IGameEventWithMilestones*>(gameEvent)) {
        const int index =
            justChanged ? milestones->GetPreviousMilestoneIndex() : milestones->GetCurrentMilestoneIndex();
        const int total = justChanged ? gameEvent->PreviousTotalScore() : gameEvent->CurrentScore();
        const IGameEventMilestone& milestone = milestones->GetMilestoneByIndex(index);
        _rewardController->Refresh(milestone);
        // A total can lie outside this milestone: with a goal of 20, a relative score of 25 is
        // shown as 20 / 20 and one of -5 as 0 / 20.
        SetProgressBarAndText(std::clamp(milestone.GetRelativeScore(total), 0, milestone.GetGoal()),
                              milestone.GetGoal());
        _notifierWidget->Init(const_cast<INotifierStatus&>(gameEvent->GetNotifier()));
        if (gameEvent->GameplayType() == GameEventGameplayType::Collection) {
            _dailyColletTarget->SetActive(true);
        } else {
            if (_resourceManager) {
                _personageIcon->sprite = _resourceManager->GetSprite(gameEvent->Uid(), "hud_icon");
                _otherEventScoreIcon->sprite = _resourceManager->GetSprite(gameEvent->Uid(), "score_icon_outline");
            }
            _otherEventsTarget->SetActive(true);
            // On the last milestone of an event that is no longer active there is no prize left to
            // show. Just after a change the prize stays, as the flow still has to showcase it.
            if (!justChanged && index >= milestones->GetLastMilestoneIndex() &&
                gameEvent->Status() != GameEventStatus::Active)
                _rewardController->HideReward();
        }
    }
    gameEvent->ClearLastAddedScoreToShow();
    if (_localization)
        _countdownText->Init(*_localization, gameEvent,
                             [gameEvent](const std::string& argument) { return gameEvent->GetTimeLeft(argument); });
    ReplaceOnClick(_button, this, &UnifiedGameEventWidget::ButtonHandler);
    _countdownText->SetEnabled(true);
    if (_gameEventDebugPanel) _gameEventDebugPanel->Refresh(gameEvent->Uid());
}

bool UnifiedGameEventWidget::ShouldBeShown() const {
    if (!IsOnEventScreen() || !_networkObserver || !_networkObserver->IsNetworkReachable()) return false;
    const GameEventBase* gameEvent = CurrentGameEvent();
    return gameEvent && !gameEvent->Uid().empty() && gameEvent->ShouldShowHudIcon();
}

void UnifiedGameEventWidget::OnScreenChanged(ScreenType screenType, IScreensController*, ViewPresenter*) {
    // Hides on leaving the map and mayor screens; it does not turn the node on again when the
    // player comes back.
    if (!HasAny(screenType, ScreenType::MapOrMayor)) GetNode().SetActive(false);
}

void UnifiedGameEventWidget::ExpirationHandler(GameEventBase& gameEvent) {
    // Other events expire too; only the one on show empties the widget.
    if (gameEvent.Uid() != _currentGameEventUid) return;
    _currentGameEventUid.clear();
    GetNode().SetActive(false);
}

void UnifiedGameEventWidget::ButtonHandler() { OpenEventOnTap(_currentGameEventUid); }

void UnifiedGameEventWidget::Dispose() {
    Unsubscribe();
    _currentGameEventUid.clear();
    UnbindButton();
}

// Plays the flow for score that the debug panel has already added. The transaction is visualised
// by the tag it was given, so the two tags have to match.
void UnifiedGameEventWidget::DebugAnimate(const std::string& gameEventUid, int count) {
    if (!_walletManager || !_uiWalletManager) return;
    Transaction transaction;
    transaction.Earn(std::string(ScoreUid), count).AddTag(TransactionTag::LevelReward).SetDebug(true);
    transaction.SetAnalyticsData("debug", "game_event", gameEventUid);
    _walletManager->TransactionController().MakeOnlyVisualTransaction(transaction);
    _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::LevelReward);
}

// The milestone flow

void UnifiedGameEventWidget::SetProgressBarAndText(int score, int goal) {
    _progressBar->SetProgress(goal > 0 ? static_cast<float>(score) / goal : 0);
    _progressText->SetText(ProgressText(score, goal));
}

// Speed is in shares of the bar per second. From 5 to 15 of 20 the bar goes from 0.25 to 0.75; at
// a speed of 0.5 that takes 1 second, which is then held between the two limits. The returned
// tween is the one of the text, and since the bar runs for the same duration, awaiting it waits
// for both.
Tween UnifiedGameEventWidget::AnimProgressBarAndText(int prevScore, int curScore, int goal) {
    _simpleIncrementText->Show(curScore - prevScore);
    SetProgressBarAndText(prevScore, goal);
    const float from = goal > 0 ? static_cast<float>(prevScore) / goal : 0;
    const float to = goal > 0 ? static_cast<float>(curScore) / goal : 0;
    float duration =
        std::clamp((to - from) / _progressBarAnimSpeed, _progressBarMinAnimDuration, _progressBarMaxAnimDuration);
    // Set after the clamp, or the minimum duration would still hold an interrupted flow up.
    if (_canceled) duration = 0;
    _progressBar->AnimateProgressTo(to, duration, _progressBarEase);
    return Tweens::Value(this, prevScore, curScore, duration,
                         [this, goal](int shown) { _progressText->SetText(ProgressText(shown, goal)); });
}

// Each scheduled batch overwrites the answer, so it tells about the latest batch only.
void UnifiedGameEventWidget::CurrenciesScheduledToVisualizeHandler(const CurrencyCounts& currencies) {
    _currencyAnimationWillBeDisplayed =
        std::ranges::any_of(currencies, [](const auto& entry) { return entry.first == ScoreUid; });
}

// Drops the callback without calling it; FlowDone takes it out beforehand for that reason.
void UnifiedGameEventWidget::ClearFlow() {
    _visualisationCompletedCallback = nullptr;
    _canceled = false;
    _cancelableTweens.clear();
}

void UnifiedGameEventWidget::CurrenciesVisualizationStarted(const CurrencyDictionary& currencies, float delay) {
    if (!currencies.contains(std::string(ScoreUid))) {
        // A batch without score resets nothing while score is still scheduled: the interruption
        // state and the tweens have to last until that score starts.
        if (!_currencyAnimationWillBeDisplayed) ClearFlow();
        return;
    }
    GetNode().SetActive(true);
    // The HUD is not blocked for the flow: the map then held every later tap on its buttons back for good.
    _cancelableTweens.push_back(Tweens::Delay(this, _canceled ? 0 : delay, [this] {
        // Looked up when the delay is over, as the event may have expired meanwhile.
        auto* milestones = dynamic_cast<IGameEventWithMilestones*>(CurrentGameEvent());
        // A widget that the HUD keeps hidden runs no routine, and must not hold the HUD blocked.
        if (!milestones || !GetNode().IsActiveInTree()) return FlowDone();
        // Raised before the routine starts, so that a Refresh during the flow leaves the flying
        // holder alone; FlowDone lowers it.
        _rewardController->SetAnimationActiveFlag(true);
        StartRoutine(AnimateCollectionEvent(_currentGameEventUid, Bind(this, &UnifiedGameEventWidget::FlowDone)));
    }));
}

// The callback is taken out before ClearFlow, which would drop it, and called last, when the
// flow's state has been reset and the callback can start something new.
void UnifiedGameEventWidget::FlowDone() {
    _rewardController->SetAnimationActiveFlag(false);
    const auto callback = std::exchange(_visualisationCompletedCallback, nullptr);
    ClearFlow();
    if (callback) callback();
}

// Hurries a running flow along instead of cutting it off: the present tweens are killed, later
// bars get no duration, and the action waits for FlowDone. The routine still goes through the
// remaining goals and their rewards.
void UnifiedGameEventWidget::LevelRewardInterruptionEventHandler(const LevelRewardInterruptionEvent& event) {
    _canceled = true;
    _visualisationCompletedCallback = event.InterruptAction;
    // Goes through a copy, since a killed tween may run its callback, and that can reach
    // ClearFlow, which empties _cancelableTweens.
    for (const Tween& tween : std::vector(_cancelableTweens)) tween.Kill(true);
}

// Walks from the milestone where the score stood to the one where it stands now. Say milestone 0
// has a goal of 10, with relative scores of 6 before and 14 now: its bar runs from 6 to 10 and the
// prize is shown. If milestone 1 has a goal of 20 and gives -4 and 4 for the same totals, its bar
// runs from 0 to 4, and no prize follows.
Routine UnifiedGameEventWidget::AnimateCollectionEvent(std::string eventUid, std::function<void()> doneCallback) {
    // The captured references hold because the parameters are values, kept in the coroutine's
    // frame for as long as it runs.
    const auto finish = [this, &eventUid, &doneCallback] {
        if (doneCallback) doneCallback();
        if (GameEventBase* gameEvent = _gameEventManager->FindGameEventByUid(eventUid))
            gameEvent->ClearLastAddedScoreToShow();
    };
    GameEventBase* gameEvent = _gameEventManager->FindGameEventByUid(eventUid);
    auto* milestones = dynamic_cast<IGameEventWithMilestones*>(gameEvent);
    if (!milestones) co_return finish();
    // Read once before the first wait: score that arrives during the flow does not move its
    // targets.
    const int previousIndex = milestones->GetPreviousMilestoneIndex();
    const int currentIndex = milestones->GetCurrentMilestoneIndex();
    const int previousTotal = gameEvent->PreviousTotalScore();
    const int currentTotal = gameEvent->CurrentScore();
    const int lastIndex = milestones->GetLastMilestoneIndex();
    CollectGameEventRewardController& reward = *_rewardController;

    for (int i = previousIndex; i <= currentIndex; ++i) {
        // Found anew for each milestone, since the event may have expired during the waits of the
        // last round.
        milestones = dynamic_cast<IGameEventWithMilestones*>(_gameEventManager->FindGameEventByUid(eventUid));
        if (!milestones) co_return finish();
        const IGameEventMilestone& milestone = milestones->GetMilestoneByIndex(i);
        const bool giftBox = milestone.IsGiftBoxReward();
        const int goal = milestone.GetGoal();
        const int from = milestone.GetRelativeScore(previousTotal);
        const int to = milestone.GetRelativeScore(currentTotal);
        const Tween bar = AnimProgressBarAndText(std::max(from, 0), std::min(to, goal), goal);
        // Listed so that an interruption can end the bar that is being awaited.
        _cancelableTweens.push_back(bar);
        co_await bar;
        // Goal not reached, so nothing is paid for this milestone and the scrim is closed.
        if (to < goal) {
            reward.ResetScrimCanvas();
            continue;
        }
        const bool last = i >= lastIndex;
        AudioProxy::PlaySound("GameEventProgressBar");
        if (giftBox) {
            reward.ResetScrimCanvas();
            // Copied, because it is paid out after the pop-up has gone; a milestone without
            // content gives an empty dictionary.
            const CurrencyDictionary content =
                milestone.GiftBoxContent ? CurrencyDictionary(*milestone.GiftBoxContent) : CurrencyDictionary();
            // Shared with the pop-up's callback, which may outlive this routine.
            const auto closed = std::make_shared<bool>(false);
            const auto popup = _modalsBuilder ? _modalsBuilder->CreateModalView<CurrenciesRewardModalController>(
                                                    ModalsType::CurrenciesRewardModal)
                                              : nullptr;
            if (popup) {
                RewardMap shown;
                for (const auto& [uid, amount] : content) shown[uid] = static_cast<int>(amount);
                popup->SetupInitialParams(shown, "ANNOUNCEMENT_REWARD_TITLE", "ANNOUNCEMENT_REWARD_SUBTITLE", false,
                                          [closed] { *closed = true; });
                co_await Seconds(reward.DelayBeforeStartGiftBoxFly());
                popup->SetBypassTransition(true);
                popup->ShowModal(ShowMode::Immediate, std::string(ModalsTags::DailyEvent));
                // Closed, or taken away by someone else before or after it showed.
                bool seen = false;
                const double shownAt = Time::Now();
                // Ends on the first of these: closed by the callback, pop-up gone, hidden after
                // having been seen, or not seen within GiftBoxPatience. The payout follows in each
                // case, and also when no pop-up could be made, so the reward does not hang on the
                // pop-up.
                while (!*closed && popup) {
                    if (popup->IsVisible())
                        seen = true;
                    else if (seen || Time::Now() - shownAt > GiftBoxPatience)
                        break;
                    co_await NextFrame();
                }
            }
            co_await reward.LaunchRewardTransaction(eventUid, content, i);
        } else {
            // A plain prize is showcased and waits for the tap here, but is paid by GiveReward
            // further down, after the bar has been emptied for the next goal.
            reward.PrepareScrimCanvas();
            co_await reward.AnimateReachedSingleGoalShowcase(milestone);
            co_await reward.WaitBeforeTap();
        }
        if (!last) {
            milestones = dynamic_cast<IGameEventWithMilestones*>(_gameEventManager->FindGameEventByUid(eventUid));
            // The next goal's bar is shown empty while its prize is brought in, before the next
            // round animates it.
            if (milestones) SetProgressBarAndText(0, milestones->GetMilestoneByIndex(i + 1).GetGoal());
        }
        if (giftBox)
            reward.PrepareScrimWithGiftBox();
        else
            co_await reward.GiveReward(eventUid, i);
        if (last) {
            // After the last goal no next prize brings the holder home, so it is put back directly
            // before the scrim closes.
            reward.ResetImageState();
            reward.ResetScrimCanvas();
            co_return finish();
        }
        co_await reward.ShowcaseNextGoal(eventUid, i);
        reward.ResetScrimCanvas();
    }
    finish();
}

// The competition widget

void CompetitionGameEventHudWidget::Describe(TypeBuilder<CompetitionGameEventHudWidget>& type) {
    type.Extends<GameEventHudWidgetBase>();
    QFN_MEMBERS(_animator, _fxAnimator, _eventTitle, _deltaText, _eventIcon, _eventScoreIcon, _progressBar, _canvas,
                _completionEventIcon, _competitionEventIcon, _canvasGroup, _impactReceiver, _notifierWidget,
                _progressBarAnimationDuration, _offsetForFX, _delayBeforeHideAfterCollectFx, _lockedView,
                OnHiddenAnimComplete);
    type.Optional({"_fxAnimator", "_impactReceiver", "_completionEventIcon"});
    type.NeedsTriggers("_animator", {"Show", "Hide"});
    // The two states are the defaults of _feedbackAnimationState and
    // _feedbackLockedAnimationState, which are played by name, so a change there belongs here too.
    type.NeedsStates("_animator", {"Feedback", "FeedbackLocked"});
    type.NeedsTriggers("_fxAnimator", {"Hit"});
    type.NeedsTexts({"FALLBACK_GAME_EVENT_TITLE"});
}

void CompetitionGameEventHudWidget::Init(IContext& context) {
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    _resourceManager = context.TryResolve<IGameEventResourceManager>();
    _networkObserver = context.TryResolve<INetworkStatusObserver>();
    _lockManager = context.TryResolve<LockManager>();
    _localization = context.TryResolve<ILocalizationManager>();
    InitBase(context);
    if (_impactReceiver) _impactReceiver->Init(context);
    Subscribe();
    // Stays off until Show; Refresh can fill the view while it is hidden.
    _canvas->SetActive(false);
}

void CompetitionGameEventHudWidget::Subscribe() {
    Unsubscribe();
    if (_uiWalletManager) {
        // Two handlers for one event: this one brings the widget up for arriving score, the next
        // notes whether score is to be animated.
        _uiWalletManager->CurrenciesScheduledToVisualizeEvent.Add(
            this, &CompetitionGameEventHudWidget::CurrenciesScheduledHandler);
        _uiWalletManager->CurrenciesScheduledToVisualizeEvent.Add(
            this, &CompetitionGameEventHudWidget::HandleScheduledToVisualize);
        _uiWalletManager->CurrenciesVisualizationStartedEvent.Add(
            this, &CompetitionGameEventHudWidget::CurrenciesVisualizationStartedHandler);
    }
    if (_gameEventManager)
        _gameEventManager->OnGameEventExpired.Add(this, &CompetitionGameEventHudWidget::ExpirationHandler);
}

void CompetitionGameEventHudWidget::Unsubscribe() {
    if (_uiWalletManager) {
        _uiWalletManager->CurrenciesScheduledToVisualizeEvent.Remove(
            this, &CompetitionGameEventHudWidget::CurrenciesScheduledHandler);
        _uiWalletManager->CurrenciesScheduledToVisualizeEvent.Remove(
            this, &CompetitionGameEventHudWidget::HandleScheduledToVisualize);
        _uiWalletManager->CurrenciesVisualizationStartedEvent.Remove(
            this, &CompetitionGameEventHudWidget::CurrenciesVisualizationStartedHandler);
    }
    if (_gameEventManager)
        _gameEventManager->OnGameEventExpired.Remove(this, &CompetitionGameEventHudWidget::ExpirationHandler);
}

// Chooses the competition and fills the view; an early return leaves the former uid and view in
// place. Side-map events are left out even when they are competitions too.
void CompetitionGameEventHudWidget::Refresh() {
    if (!_gameEventManager || !_networkObserver || !_networkObserver->IsNetworkReachable()) return;
    if (_lockManager && _lockManager->IsLocked(GameEventManager::WeeklyStoriesLockKey, LockItemType::DailyTour)) return;
    const ScreenType screen = _screensManager ? _screensManager->GetCurrentScreenType() : ScreenType::None;
    GameEventBase* gameEvent = _gameEventManager->GetHighestPriorityEvent([screen](GameEventBase& candidate) {
        return dynamic_cast<CompetitionGameEvent*>(&candidate) && !dynamic_cast<SideMapGameEvent*>(&candidate) &&
               candidate.ShouldShowHudIcon() && candidate.CanShowInScreen(screen);
    });
    if (!gameEvent) return;
    // With no time left, only an event that has Ended goes on: at 0 seconds and Ended it is shown,
    // at 0 seconds and any other status it is passed over.
    if (TotalSeconds(gameEvent->GetTimeLeft()) <= 0 && gameEvent->Status() != GameEventStatus::Ended) return;

    std::string title = gameEvent->ShortNameText();
    // A title of spaces alone counts as missing as well.
    if (Trim(title).empty()) {
        BDebug::LogError(LogCat::General,
                         "GameEvent.ShortNameText is null or empty for {}, that's not expected, please check config of "
                         "event {}\nFallback Title will be used",
                         gameEvent->Uid(), gameEvent->Uid());
        title = _localization ? _localization->getLocalizedText("FALLBACK_GAME_EVENT_TITLE") : std::string();
    }
    _eventTitle->SetText(title);
    if (_resourceManager) {
        _eventIcon->sprite = _resourceManager->GetSprite(gameEvent->Uid(), "hud_icon");
        _eventScoreIcon->sprite = _resourceManager->GetSprite(gameEvent->Uid(), "score_icon_outline");
    }
    if (_localization)
        _countdownText->Init(*_localization, gameEvent,
                             [gameEvent](const std::string& argument) { return gameEvent->GetTimeLeft(argument); });
    ReplaceOnClick(_button, this, &CompetitionGameEventHudWidget::ButtonHandler);
    _competitionEventIcon->SetActive(true);
    if (_completionEventIcon) _completionEventIcon->SetActive(false);

    float ratio = gameEvent->ProgressRatio();
    // Holds back the last gain for Animate: at a ratio of 0.6 with a last delta of 0.2 the bar
    // starts at 0.4 and grows to 0.6 when the score lands.
    if (_scoreCollectionShouldBeAnimated) ratio -= gameEvent->ProgressRatioLastDelta();
    _progressBar->SetProgress(ratio);

    _gameEventUid = gameEvent->Uid();
    _animator->Rebind();
    _notifierWidget->Init(const_cast<INotifierStatus&>(gameEvent->GetNotifier()));
    if (_gameEventDebugPanel) _gameEventDebugPanel->Refresh(_gameEventUid);
    _eventScoreIcon->SetEnabled(true);
    _countdownText->SetEnabled(true);
}

// A locked view needs no event, so it can show with an empty uid.
bool CompetitionGameEventHudWidget::ShouldBeShown() const {
    return IsOnEventScreen() && _networkObserver && _networkObserver->IsNetworkReachable() &&
           (!_gameEventUid.empty() || _lockedView);
}

void CompetitionGameEventHudWidget::Show() {
    // Tested before the shared flag is used up, so a refused call does not count as the first
    // show.
    if (!ShouldBeShown()) return;
    _isShown = true;
    _canvas->SetActive(true);
    const bool first = std::exchange(FirstShowSinceStart, false);
    _animator->SetBool("Special", first);
    if (first && _lockedView) ShowSpeechBubble();
    // A leftover Hide could otherwise follow at once on Show; Hide does the same the other way
    // round.
    _animator->ResetTrigger("Hide");
    _animator->SetTrigger("Show");
}

// The canvas stays on for the length of the hide animation; OnHiddenAnimComplete turns it off.
// With the score flag dropped, a visualisation that starts after this is not animated here.
void CompetitionGameEventHudWidget::Hide() {
    if (!_isShown) return;
    _isShown = false;
    _scoreCollectionShouldBeAnimated = false;
    _animator->ResetTrigger("Show");
    _animator->SetTrigger("Hide");
}

void CompetitionGameEventHudWidget::OnHiddenAnimComplete() { _canvas->SetActive(false); }

void CompetitionGameEventHudWidget::ExpirationHandler(GameEventBase& gameEvent) {
    if (gameEvent.Uid() != _gameEventUid) return;
    _gameEventUid.clear();
    _canvas->SetActive(false);
}

void CompetitionGameEventHudWidget::CurrenciesScheduledHandler(const CurrencyCounts& currencies) {
    if (HoldsEventScore(currencies)) Show();
}

void CompetitionGameEventHudWidget::HandleScheduledToVisualize(const CurrencyCounts& currencies) {
    _scoreCollectionShouldBeAnimated = HoldsEventScore(currencies);
}

void CompetitionGameEventHudWidget::CurrenciesVisualizationStartedHandler(const CurrencyDictionary& currencies,
                                                                          float timeTillFirstLand) {
    if (!_scoreCollectionShouldBeAnimated) return;
    if (std::ranges::none_of(currencies,
                             [](const auto& entry) { return InventoryItems::IsGameEventScore(entry.first); }))
        return;
    // The delta text covers just this currency: other event scores pass the test above but show an
    // empty text.
    const int64_t amount = currencies.GetOr("competition_game_event_score", 0);
    const bool hasAmount = currencies.contains("competition_game_event_score");
    CallAfter(this, timeTillFirstLand, [this] { Animate(); });
    // The hit and the feedback run ahead of the bar: with a landing at 1.0 and an offset of 0.25
    // they come at 0.75, the bar at 1.0. A landing at 0.1 would give -0.15 and is held at 0.
    CallAfter(this, std::max(timeTillFirstLand - _offsetForFX, 0.0f), [this, amount, hasAmount] {
        if (_fxAnimator) _fxAnimator->SetTrigger("Hit");
        if (!_animator) return;
        _deltaText->SetText(hasAmount ? "+" + std::to_string(amount) : std::string());
        _animator->Play(_feedbackAnimationState);
    });
}

// Fills the bar from where Refresh left it to the full ratio, then lowers the flag, so that the
// next Refresh no longer subtracts the last gain. The clamp keeps the duration between 0.01 and 10
// whatever the widget's data says.
void CompetitionGameEventHudWidget::Animate() {
    if (_gameEventUid.empty() || !_gameEventManager) return;
    if (GameEventBase* gameEvent = _gameEventManager->FindGameEventByUid(_gameEventUid))
        _progressBar->AnimateProgressTo(gameEvent->ProgressRatio(),
                                        std::clamp(_progressBarAnimationDuration, 0.01f, 10.0f), Ease::OutBack);
    _scoreCollectionShouldBeAnimated = false;
}

void CompetitionGameEventHudWidget::ShowSpeechBubble() {
    if (_speechBubbleShown) return;
    CallAfter(this, _delayBeforeHideAfterCollectFx, [this] {
        // After the delay the widget may have been hidden or be fading; the bubble is then left
        // out, and the flag stays down, since it is raised only when the bubble plays.
        if (!_isShown || (_canvasGroup && _canvasGroup->alpha < 1)) return;
        _animator->Play(_feedbackLockedAnimationState);
        _speechBubbleShown = true;
    });
}

void CompetitionGameEventHudWidget::ButtonHandler() { OpenEventOnTap(_gameEventUid); }

void CompetitionGameEventHudWidget::Dispose() {
    // The handlers come off first, so that no wallet or expiry event reaches the widget once it
    // has been emptied.
    Unsubscribe();
    _gameEventUid.clear();
    UnbindButton();
    _lockedView = false;
}

}  // namespace QFN
