/*
 * Runs the pop-up that comes before a level and the one that offers a retry. StartLevelController
 * takes the level through one of its two setup methods, which must precede the showing; OnShow
 * then attaches to the view's buttons, fills the view and subscribes to booster changes, and
 * OnHide undoes the listening. StartLevelViewPresenter draws the title, stages, event panel and
 * booster slots, and toggles owned boosters itself. Play, video and purchase clicks go to the
 * controller, which starts the level or opens a further pop-up and then has the slots refreshed.
 */
#include "level/start/StartLevelModal.h"

#include "account/player/Player.h"
#include "liveops/events/sidemap/SideMapGameEvent.h"

#include "account/level/ILocation.h"
#include "account/level/LastLevelPlayedData.h"
#include "account/level/Level.h"
#include "account/level/LevelConfigExtension.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "account/player/PlayerProfileLocal.h"
#include "config/IConfig.h"
#include "config_records/BoosterRecords.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/analytics/FunnelEvent.h"
#include "core/audio/AudioProxy.h"
#include "core/context/IContext.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "economy/lives/LivesManager.h"
#include "economy/store/offers/AdInvocationManager.h"
#include "economy/store/offers/OutOfMovesBoosterOfferController.h"
#include "economy/ui/topbar/TopBar.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level/ITutorialManager.h"
#include "level/boosters/BoostersManager.h"
#include "level/screen/GoalPanel.h"
#include "level/start/LevelStarter.h"
#include "level/start/StartLevelAdReward.h"
#include "level/start/StartLevelCompetitionEventPanel.h"
#include "level/views/StartLevelModalTierView.h"
#include "liveops/daily/IDailyEventManager.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/ui/GameEventIcon.h"
#include "liveops/races/ui/StartLevelRaceEventPanel.h"
#include "log/BDebug.h"
#include "match3/goals/GoalsSystem.h"
#include "platform/ads/IVideoAdConditionValidator.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"
#include "ui/widgets/theme/PaletteApplier.h"
#include "util/EnumerableExtensions.h"
#include "world/map/popups/NoMoreLivesModal.h"

namespace QFN {
namespace {

using Tier = StartLevelModalTierView::State;

// Compares by the numeric order of Stage, so the enum must grow in the order the stages are
// played. With Better shown, the Better row is Current, a row of higher value is Locked and one of
// lower value is Passed.
Tier TierStateFor(Stage shown, Stage row) {
    if (shown < row) return Tier::Locked;
    return shown == row ? Tier::Current : Tier::Passed;
}

// The count of stages won serves directly as the stage to play next, so the enum's values must
// keep step with that count: none won gives the stage of value 0.
Stage StageOf(const PBGame::LevelState& state) { return static_cast<Stage>(state.StagesWon()); }

/// A won stage says so, and the replay stage speaks of every star won only once they are. Each won stage has a text
/// of its own, as the bubble closes when it is asked for the text that it shows.
std::string_view DescriptionOf(Stage row, Tier state) {
    // The map is static and holds whole strings, so the string_view returned from it stays valid
    // after the call.
    static const OrderedMap<Stage, std::string> won{{Stage::Good, "LEVEL_MODAL_GOOD_WON_MESSAGE"},
                                                    {Stage::Better, "LEVEL_MODAL_BETTER_WON_MESSAGE"},
                                                    {Stage::Best, "LEVEL_MODAL_BEST_WON_MESSAGE"}};
    // Complete has no entry in the map, hence the test with contains before at.
    if (state == Tier::Passed && won.contains(row)) return won.at(row);
    if (row == Stage::Complete && state == Tier::Locked) return "LEVEL_MODAL_COMPLETE_LOCKED_MESSAGE";
    // Reached by current rows and by locked ones other than Complete. The table needs an entry for
    // each stage that SetupTiers passes in.
    return Level::DifficultyDescriptionISOByStage.at(row);
}

}  // namespace

void StartLevelViewPresenter::Describe(TypeBuilder<StartLevelViewPresenter>& type) {
    type.Extends<ViewPresenter>();
    QFN_MEMBERS(_levelTitle, _levelDifficulty, _levelDifficultyHolder, _playButtonText, _mainPanelRoot,
                _anchoredOffsetOnStart, _anchoredOffsetOnRetry, _dailyEventHolder, _starsHolder, _goalsHolder,
                _goalsPanel, _warningImage, _scoreText, _vaduScoreHolder, _vaduMultiplierText,
                _popupStagePaletteApplier, _silverWarningImage, _goldWarningImage, _repeatWarningImage, _bronzeTierView,
                _silverTierView, _goldTierView, _repeatTierView, _adBooster, _fennecPanel, _playButton, _boosterPrefab,
                _boosterRoot, _gameEventIcon, _raceEventPanel, _startLevelCompetitionEventPanel, OnPlayButton,
                OnAdButton);
    // These three may be missing from a layout. The code below tests each for null before it uses
    // it, and a new use must do the same.
    type.Optional({"_gameEventIcon", "_raceEventPanel", "_startLevelCompetitionEventPanel"});
    // The sounds that this file plays: the first for equipping a booster or opening its offer, the
    // second for Play.
    type.NeedsSounds({"EnablingPowerup", "LevelGOButtonTap"});
}

void StartLevelViewPresenter::OnContextInitialized(IContext& context) {
    context.Inject(_boosterManager, _playerManager, _lockManager, _dailyEvents, _screensBuilder);
    // This and the next two services may be absent. Without the event manager the event icon is
    // hidden, without the validator no video is offered, and without the tutorial manager no
    // lesson is taken to be pending.
    _gameEventManager = context.TryResolve<IGameEventManager>();
    _videoAdConditionValidator = context.TryResolve<IVideoAdConditionValidator>();
    _tutorialManager = context.TryResolve<ITutorialManager>();
    if (auto* video = _adBooster->Get<Button>()) ReplaceOnClick(video, this, [this] { OnAdButton(); });
    auto& events = context.Resolve<IEventDispatcher>();
    // Both listeners are removed before they are added, so a second initialisation does not leave
    // them registered twice and answering twice.
    events.RemoveListener<StartLevelEventPanelShownCallbackEvent>(this,
                                                                  &StartLevelViewPresenter::OnEventPanelShownCallback);
    events.AddListener<StartLevelEventPanelShownCallbackEvent>(this,
                                                               &StartLevelViewPresenter::OnEventPanelShownCallback);
    events.RemoveListener(this, &StartLevelViewPresenter::OnEventPanelShownStatus);
    events.AddListener(this, &StartLevelViewPresenter::OnEventPanelShownStatus);
}

// An event panel opened its event's pop-ups.
void StartLevelViewPresenter::OnEventPanelShownCallback() {
    // The listener stays registered while the pop-up is hidden, so the event can arrive when there
    // is nothing to close.
    if (IsVisible()) OnCloseButtonClick();
}

void StartLevelViewPresenter::OnEventPanelShownStatus(const StartLevelEventPanelShownStatusEvent& event) {
    SetEventPanelAnchors(event.Data);
}

void StartLevelViewPresenter::SetupLevelData(const FBConfig::LevelConfig& levelConfig,
                                             const PBGame::LevelState* levelState, bool isDailyEvent, bool isRetry,
                                             std::string_view nameTextId) {
    // With no state for the level the view keeps what it showed before; nothing below this line
    // runs, the booster slots included.
    if (!levelState) return;
    const Stage stage = StageOf(*levelState);
    // An empty id gives the general title with the level's name after it, for instance "Level 12"
    // where the localized word is "Level". Otherwise the id is looked up as a text, which is how a
    // retried card level shows the card's name.
    _levelTitle->SetText(nameTextId.empty() ? fmt::format("{} {}", Localization->getLocalizedText("LEVEL_TITLE"),
                                                          std::string_view(levelConfig.Name()))
                                            : Localization->getLocalizedText(std::string(nameTextId)));
    _playButtonText->SetTextId(isRetry ? RetryLevelText : StartLevelText);
    // A retry shows the goals in place of the stars, so its tier rows are left alone.
    if (!isRetry) SetupTiers(levelConfig, stage, true);
    SetupEventPanel(isRetry);
    _goalsHolder->SetActive(isRetry);
    _starsHolder->SetActive(!isRetry);
    // Either source is enough: the caller's flag, or the daily event manager counting the level as
    // an unfinished part of the current event.
    _dailyEventHolder->SetActive(isDailyEvent || _dailyEvents->IsUnfinishedPartOfCurrentDailyEvent(levelConfig.Uid()));

    // On Good the image is hidden and keeps its last sprite. The three tests below exclude one
    // another, so their order does not matter.
    _warningImage->SetActive(stage != Stage::Good);
    if (stage == Stage::Complete) _warningImage->sprite = _repeatWarningImage;
    if (stage == Stage::Best) _warningImage->sprite = _goldWarningImage;
    if (stage == Stage::Better) _warningImage->sprite = _silverWarningImage;
    _popupStagePaletteApplier->Apply(stage);

    _levelDifficulty->SetText(Localization->getLocalizedText(Level::DificultyNameISOByStage.GetOr(stage)));
    _levelDifficultyHolder->SetActive(true);

    const bool mascot = !_lockManager->IsLocked("monkey", LockItemType::Social) && stage != Stage::Good;
    _vaduScoreHolder->SetActive(mascot);
    // The stage's value plus one, held between 2 and 3: value 0 gives 1 and is raised to "2x", 1
    // gives "2x", 2 gives "3x", and 3 gives 4 and is cut to "3x".
    _vaduMultiplierText->SetText(fmt::format("{}x", std::min(std::max(static_cast<int>(stage) + 1, 2), 3)));
    if (_gameEventIcon) {
        // The refresh precedes the check of the event, so that hiding the icon below has the last
        // word.
        _gameEventIcon->RefreshByLevel(std::string(levelConfig.Uid()));
        const ScreenType screen = _screensBuilder->CurrenScreenType();
        // The filter looks at the screen alone and the status is tested afterwards, so it is the
        // foremost event for this screen that decides whether the icon stays.
        const GameEventBase* gameEvent =
            _gameEventManager ? _gameEventManager->GetHighestPriorityEvent(
                                    [screen](GameEventBase& candidate) { return candidate.CanShowInScreen(screen); })
                              : nullptr;
        if (!gameEvent || gameEvent->Status() != GameEventStatus::Active) _gameEventIcon->GetNode().SetActive(false);
    }
    SetupBoosters(levelConfig, stage);
}

// The counterpart of SetupLevelData for an event's round: it needs no level state and leaves the
// booster slots and the event panel untouched.
void StartLevelViewPresenter::SetupLevelDataForEvent(const FBConfig::LevelConfig& levelConfig,
                                                     const GameEventBase& gameEvent, bool isRetry) {
    const auto* sideMap = dynamic_cast<const SideMapGameEvent*>(&gameEvent);
    // Rounds are counted from 0 and shown from 1, so round 0 reads as 1. An event that is not a
    // side map also shows 1.
    const int round = sideMap ? sideMap->CurrentRound() + 1 : 1;
    _levelTitle->SetText(Localization->getLocalizedTextWithArgs("GAMEEVENT_ENDGAMEEVENT_ROUND", round));
    _dailyEventHolder->SetActive(false);
    _levelDifficultyHolder->SetActive(false);
    _warningImage->SetActive(false);
    _vaduScoreHolder->SetActive(false);
    _popupStagePaletteApplier->Apply(Stage::Good);
    if (_gameEventIcon) _gameEventIcon->GetNode().SetActive(gameEvent.Status() == GameEventStatus::Active);
    // A round has no stages of its own: it is always played at the first, and its rows wear no star.
    if (!isRetry) SetupTiers(levelConfig, Stage::Good, false);
}

void StartLevelViewPresenter::SetupTiers(const FBConfig::LevelConfig& levelConfig, Stage stage, bool showStar) {
    // Ties each row to its stage and its bonus percentage. Good and Complete carry 0, and a new
    // tier needs its view, stage and bonus added together here.
    const std::pair<StartLevelModalTierView*, std::pair<Stage, int>> rows[] = {
        {_bronzeTierView.Get(), {Stage::Good, 0}},
        {_silverTierView.Get(), {Stage::Better, BetterBonusPercent}},
        {_goldTierView.Get(), {Stage::Best, BestBonusPercent}},
        {_repeatTierView.Get(), {Stage::Complete, 0}},
    };
    for (const auto& [row, tier] : rows) {
        const Tier state = TierStateFor(stage, tier.first);
        row->Setup(LevelConfigExtension::GetTrueReward(levelConfig, tier.first), state, tier.second, showStar);
        // The help bubble is optional on a row. Its text follows the state just computed, so it
        // changes once the stage is won.
        if (auto* help = row->GetNode().Get<SpeechBubbleTriggerButton>())
            help->SetLocalizedTextUid(std::string(DescriptionOf(tier.first, state)));
    }
}

void StartLevelViewPresenter::SetupEventPanel(bool isRetry) {
    // The race panel has precedence: if it shows, the competition panel is not asked at all.
    if (_raceEventPanel && _raceEventPanel->TryToShow(isRetry)) return SetEventPanelAnchors(true);
    if (_startLevelCompetitionEventPanel && _startLevelCompetitionEventPanel->TryToShow(isRetry))
        return SetEventPanelAnchors(true);
    // A refused TryToShow switches the panel's root off but does not stop a fetch left from an
    // earlier showing; Hide does that too.
    if (_startLevelCompetitionEventPanel) _startLevelCompetitionEventPanel->Hide();
    SetEventPanelAnchors(false);
}

// Despite the names, the flag is also true for the competition panel, and the offsets stand for
// with and without an event panel: a first start without one uses _anchoredOffsetOnRetry.
void StartLevelViewPresenter::SetEventPanelAnchors(bool shown) {
    _raceEventPanelEnabled = shown;
    _mainPanelRoot->SetPosition(shown ? _anchoredOffsetOnStart : _anchoredOffsetOnRetry);
}

void StartLevelViewPresenter::SetupGoals(int scoreToAchieve, const std::vector<GoalViewData>& goals) {
    _goalsPanel->Setup(goals);
    if (_scoreText) _scoreText->SetText(std::to_string(scoreToAchieve));
}

void StartLevelViewPresenter::SetupFennec(bool showFennec) {
    _fennecPanel->SetActive(showFennec);
    // The video button calls for attention only while the advice is hidden.
    if (auto* animator = _adBooster->Get<Animator>()) animator->SetEnabled(!showFennec);
}

// The video's free booster, when one is ready, comes first in the row, and then a slot for each booster of the level.
// A level whose lesson is still to come starts with its board as the lesson drew it, so the video is not offered there:
// its booster would be promised for the level and never placed.
void StartLevelViewPresenter::SetupBoosters(const FBConfig::LevelConfig& levelConfig, Stage stage) {
    // The map holds references and does not own the nodes, so the old slots must be destroyed
    // before it is cleared, or they would stay in the row beside the new ones.
    for (const auto& [uid, view] : _boosters)
        if (view) view->GetNode().Destroy();
    _boosters.clear();
    _boosterUids = LevelConfigExtension::TrueStartupBoosts(levelConfig);
    const bool lessonToCome =
        _tutorialManager && _tutorialManager->IsLevelBusyWithTutorial(levelConfig.Uid(), static_cast<int>(stage));
    // The video needs three things at once: no lesson to come, a validator, and an ad that is
    // ready. The order of the tests keeps a null validator from being called.
    _adBooster->SetActive(!lessonToCome && _videoAdConditionValidator &&
                          _videoAdConditionValidator->IsStartLevelBoosterAdReady());
    for (const std::string& uid : _boosterUids) {
        auto& view = _boosterPrefab->Instantiate<BoosterView>(_boosterRoot.Get());
        view.GetNode().name = uid;
        // Every slot reports to the same handler and passes its uid, which is also the key under
        // which the view is stored below.
        view.Setup(uid, Bind(this, [this](const std::string& booster) { BoosterClickHandler(booster); }));
        view.SetState(GetBoosterState(uid), IsBoosterEquipped(uid));
        _boosters.insert_or_assign(uid, Ref(&view));
    }
}

// Not a pure query: it may equip a booster before it answers. A running free period wins over the
// owned count, and the lock is asked about only when the player neither owns the booster nor has
// it free, so an owned booster is shown as NonEmpty even while its lock holds.
BoosterView::State StartLevelViewPresenter::GetBoosterState(const std::string& uid) {
    // A booster whose free period runs goes into the level by itself.
    _boosterManager->EquipInfiniteBooster(uid);
    const IInventory& inventory = _playerManager->PlayerInventory();
    const bool infinite = _boosterManager->IsInfiniteBoosterActive(uid);
    if (!inventory.HasBooster(uid) && !infinite)
        return _lockManager->IsLocked(uid, LockItemType::Booster) ? BoosterView::State::Locked
                                                                  : BoosterView::State::Empty;
    if (infinite) return BoosterView::State::Infinite;
    return inventory.HasBooster(uid) ? BoosterView::State::NonEmpty : BoosterView::State::Empty;
}

// Equips a booster with a free period first, so the answer already takes account of it, whichever
// of the two queries is called first.
bool StartLevelViewPresenter::IsBoosterEquipped(const std::string& uid) {
    _boosterManager->EquipInfiniteBooster(uid);
    return _playerManager->PlayerInventory().IsEquippedAutoBooster(uid);
}

void StartLevelViewPresenter::BoosterClickHandler(const std::string& uid) {
    // The lookup can fail for an unknown uid, and the stored reference can be empty once its node
    // is gone. Both end in a logged error with nothing changed.
    const Ref<BoosterView>* view = _boosters.Find(uid);
    if (!view || !*view) return BDebug::LogError(LogCat::General, "Missing view on callback fro booster: {}", uid);
    IInventory& inventory = _playerManager->PlayerInventory();
    // The state is worked out afresh on each click and not read from the slot, and the slot is
    // redrawn after the switch from the inventory as it then stands.
    switch (GetBoosterState(uid)) {
        // The view does not sell anything itself: the event goes to the controller's
        // PurchaseBooster, which refreshes the slots once the offer succeeds.
        case BoosterView::State::Empty: PurchaseBoosterClicked(uid); break;
        case BoosterView::State::NonEmpty:
            if (IsBoosterEquipped(uid)) {
                inventory.UnequipAutoBooster(uid);
            } else {
                AudioProxy::PlaySound("EnablingPowerup");
                inventory.EquipAutoBooster(uid);
            }
            break;
        case BoosterView::State::Locked:
        // Clicks on these two change nothing, so a booster that runs free cannot be taken out of
        // the level here.
        case BoosterView::State::Infinite: break;
    }
    (*view)->SetState(GetBoosterState(uid), IsBoosterEquipped(uid));
}

// Clears all highlights before it sets one, so at most one slot is lit. An empty uid just clears,
// which is how the controller ends the advice.
void StartLevelViewPresenter::HighlightBooster(std::string_view boosterUid) {
    for (const auto& [uid, view] : _boosters)
        if (view) view->SetHighlighted(false);
    if (boosterUid.empty()) return;
    if (const Ref<BoosterView>* view = _boosters.Find(boosterUid); view && *view) (*view)->SetHighlighted(true);
}

// Redraws the existing slots and does not create any; a changed list of boosters needs
// SetupBoosters.
void StartLevelViewPresenter::RefreshBoosters() {
    for (const auto& [uid, view] : _boosters)
        if (view) view->SetState(GetBoosterState(uid), IsBoosterEquipped(uid));
}

// The callbacks and goal pointers of an earlier retry stay in their fields. They do no harm
// because every use of them is guarded by _isRetry, which is reset here.
void StartLevelController::SetupAsStartLevel(const std::string& levelUid, bool isDailyEvent) {
    _levelUid = levelUid;
    _isDailyEvent = isDailyEvent;
    _startLevelRequested = false;
    _isRetry = false;
    _retriedCardName.clear();
}

// Both pointers are kept without ownership and read when the view is filled, which happens again
// if the retry returns after the pop-up for missing lives. The caller must keep the objects alive
// until then.
void StartLevelController::SetupAsRetryLevel(GoalViewHelper* goalViewHelper, const Match3::GoalsSystem* goalSystem,
                                             const ILevel& level, bool isDailyEvent,
                                             std::function<void()> retryCallback, std::function<void()> exitCallback) {
    _levelUid = level.LevelUid();
    _goalViewHelper = goalViewHelper;
    _goalSystem = goalSystem;
    _isDailyEvent = isDailyEvent;
    _retryCallback = std::move(retryCallback);
    _exitCallback = std::move(exitCallback);
    _isRetry = true;
    // An empty name makes SetupLevelData fall back to the general title with the level's name.
    _retriedCardName = level.IsTradingCardLevel() ? std::string(level.TradingCardConfig().Name()) : "";
}

void StartLevelController::OnInitializeByContext(IContext& context) {
    context.Inject(_livesManager, _levelStarter, _config, _lockManager, _playerManager, _boosterManager,
                   _eventDispatcher, _adInvocationManager, _dailyEvents);
}

// Null when there is no current location, or when the location has no state for the level, so
// callers must be ready for it. They ask again each time and do not keep the pointer.
PBGame::LevelState* StartLevelController::GetLevelState(const std::string& levelUid) {
    const auto city = _playerManager->CurrentLocation();
    return city ? city->GetLevelState(levelUid).get() : nullptr;
}

// The city's start form, the side map's round and the retries share one view: only the one showing hears its buttons,
// or a tap on Play would also start the level that another of them was set up with last.
void StartLevelController::ListenToView(bool listen) {
    if (!View) return;
    // The removal comes first in both cases, so listening twice in a row still leaves one handler
    // for each button.
    View->PlayButtonClicked.Remove(this, &StartLevelController::PlayButtonHandler);
    View->AdButtonClicked.Remove(this, &StartLevelController::AdButtonHandler);
    View->PurchaseBoosterClicked.Remove(this, &StartLevelController::PurchaseBooster);
    if (!listen) return;
    View->PlayButtonClicked.Add(this, &StartLevelController::PlayButtonHandler);
    View->AdButtonClicked.Add(this, &StartLevelController::AdButtonHandler);
    View->PurchaseBoosterClicked.Add(this, &StartLevelController::PurchaseBooster);
}

void StartLevelController::OnShow() {
    // Re-arms Play and the video button, which the last successful Play had blocked.
    _goButtonClicked = false;
    ListenToView(true);
    SetupView();
    // Comes after SetupView because filling the slots can itself equip boosters, and a
    // subscription already in place could answer that with a refresh of a half-built view.
    Subscribe();
}

void StartLevelController::OnHide() {
    ListenToView(false);
    Unsubscribe();
    SetVisibleLivesWidget(false);
}

// Both handlers are registered under one token object, so dropping the token is enough to end them
// together. The Unsubscribe at the start keeps a repeated call from leaving two sets.
void StartLevelController::Subscribe() {
    Unsubscribe();
    _subscriptions = std::make_shared<Object>();
    const auto refresh = [this] { RefreshBoosters(); };
    _playerManager->PlayerInventory().OnEquippedAutoBoosterEvent.Add(_subscriptions,
                                                                     [refresh](const std::string&) { refresh(); });
    _boosterManager->InfiniteBoosterStateChangeEvent.Add(_subscriptions, [refresh](const std::string&) { refresh(); });
}

// _subscriptions is also the sign that this pop-up is open: the gift's Shown handler tests it
// before it touches the view.
void StartLevelController::Unsubscribe() { _subscriptions = nullptr; }

// Any change to the boosters also ends the highlight of the advised one, as the player has by then
// acted.
void StartLevelController::RefreshBoosters() {
    View->RefreshBoosters();
    View->HighlightBooster("");
}

void StartLevelController::SetupView() {
    PBGame::LevelState* state = GetLevelState(_levelUid);
    const auto levelConfig = _config->GetFromDictionary<FBConfig::LevelConfig>(_levelUid);
    // Must be filled before TryAutoShowBoostersHighlight below, which judges and picks from this
    // list.
    _boosterUids = LevelConfigExtension::TrueStartupBoosts(levelConfig);
    if (_isRetry && _goalSystem) {
        std::vector<GoalViewData> goals;
        if (_goalViewHelper) {
            goals = _goalViewHelper->GetGoalsViewData();
        } else {
            // Without a helper the goals are built from the level's original ones, with the count
            // left equal to the total: a goal of 20 shows 20 of 20 to go. Score is left out
            // because it goes to SetupGoals as a number of its own.
            for (const auto& goal : _goalSystem->OriginalGoals)
                if (goal.Type != Match3::GoalType::Score)
                    goals.push_back({.Type = goal.Type,
                                     .Sprite = Asset<Sprite>(fmt::format("goal_{}", ToString(goal.Type))),
                                     .TotalCount = goal.Count,
                                     .LeftCount = goal.Count});
        }
        View->SetupGoals(_goalSystem->GetOriginalGoalCount(Match3::GoalType::Score), goals);
        SetVisibleLivesWidget(true);
    }
    View->SetupLevelData(levelConfig, state, _isDailyEvent, _isRetry, _retriedCardName);
    // Has to follow SetupLevelData, which creates the slots; a highlight set earlier would be lost
    // with the old ones. Without a state there is no loss streak and so no advice.
    const bool show = state && TryAutoShowBoostersHighlight(_levelUid, state->LossStreak);
    // Cleared after the check, so the flag holds the advice back for one showing.
    _isFirstUseBoostShowOnThisSession = false;
    View->SetupFennec(show);
}

// Decides whether to advise a booster after repeated losses, and highlights one if so. The
// suggestion of this session is cleared even when the answer is no.
bool StartLevelController::TryAutoShowBoostersHighlight(const std::string& levelUid, int losesStreak) {
    IInventory& inventory = _playerManager->PlayerInventory();
    inventory.SuggestedBoosterUidThisSession.clear();
    const LastLevelPlayedData& last = PlayerProfileLocal::GetLastLevelPlayedData();
    if (_isFirstUseBoostShowOnThisSession || !last.Lose()) return false;
    // The streak must be a multiple of the constant, the last loss must be on this very level, and
    // the same streak is not advised twice. If the constant were 3, streaks of 3 and 6 would
    // qualify and 4 would not; reopening the pop-up at 3 would show nothing new.
    if (losesStreak % USE_BOOST_MODAL_SHOW_AFTER_LOSSES != 0 || last.LevelUid != levelUid ||
        losesStreak == _lastUseBoostLoseStreakShow)
        return false;
    // One booster already equipped is enough to make the advice pointless.
    if (std::ranges::any_of(_boosterUids, [&](const auto& uid) { return inventory.IsEquippedAutoBooster(uid); }))
        return false;
    // For an empty list all_of is true, so a level without boosters also leaves here and
    // GetRandomItem is not handed an empty list.
    if (std::ranges::all_of(_boosterUids,
                            [this](const auto& uid) { return _lockManager->IsLocked(uid, LockItemType::Booster); }))
        return false;
    _lastUseBoostLoseStreakShow = losesStreak;
    View->HighlightBooster(GetRandomItem(_boosterUids));
    return true;
}

void StartLevelController::SetVisibleLivesWidget(bool visible) {
    // An event panel takes precedence over the lives, but just for showing them: a call to hide
    // goes through whatever the panel's state.
    if (visible && View && View->IsRaceEventPanelEnabled()) return;
    // The dispatcher is tested so that a hide arriving before the context has been given does
    // nothing.
    if (_eventDispatcher)
        _eventDispatcher->TriggerEvent(TopBarController::ChangeTemporaryVisibilityEvent(TopBarWidgets::Lives, visible));
}

// Serves both the view's button and the Play button of the video's gift. Lives are checked at the
// moment of the tap, before anything is started.
void StartLevelController::PlayButtonHandler() {
    AudioProxy::PlaySound("LevelGOButtonTap");
    if (!_livesManager->CanPlayLevel()) {
        SetVisibleLivesWidget(false);
        const auto noLives = ModalsBuilder->CreateModalView<NoMoreLivesController>(ModalsType::MapNoMoreLives);
        // The start form has no level object of the retry's; both know the level's uid.
        const bool isDailyEvent = _dailyEvents->IsLevelPartOfDailyEvent(_levelUid);
        // The retry comes back when the pop-up closes; the start form comes back, through the map, once a life has.
        std::function<void()> onHide;
        if (_isRetry) {
            onHide = Bind(this, [this, isDailyEvent] {
                _isDailyEvent = isDailyEvent;
                _isRetry = true;
                ShowModal(ShowMode::Delayed);
                SetVisibleLivesWidget(true);
            });
        }
        // For the start form onHide is still an empty function here, so the pop-up for missing
        // lives must accept one.
        noLives->Setup(_levelUid, GetLevelState(_levelUid), {}, std::move(onHide));
        noLives->ShowModal(ShowMode::Immediate);
        HideModal();
        return;
    }
    // Stops a second tap, or one from the gift, from starting the level again after the first has
    // gone through. OnShow resets the flag.
    if (_goButtonClicked) return;
    if (_isRetry) {
        // How a retry restarts is the business of whoever called SetupAsRetryLevel; this
        // controller just invokes the callback and closes.
        if (_retryCallback) _retryCallback();
    } else {
        StartLevel();
    }
    HideModal();
    _goButtonClicked = true;
}

void StartLevelController::StartLevel() {
    const auto levelConfig = _config->GetFromDictionary<FBConfig::LevelConfig>(_levelUid);
    const PBGame::LevelState* state = GetLevelState(_levelUid);
    _startLevelRequested = true;
    const int stage = state ? state->Stage : 0;
    // The list of tries may be shorter than the stage number, and a missing entry counts as no
    // tries: with one entry and stage 1, the result is 0.
    const int tries =
        state && stage >= 0 && stage < static_cast<int>(state->TriesCount.size()) ? state->TriesCount[stage] : 0;
    // The funnel event is for a first attempt at the first stage. A level without a state passes
    // too, since both numbers default to 0.
    if (stage <= 0 && tries == 0)
        FunnelEvent::FunnelEventWithLevel(levelConfig.Name(), levelConfig.Uid()).LogOnce(_playerManager->Player());
    _levelStarter->StartLevel(_levelUid, _isDailyEvent);
}

void StartLevelController::AdButtonHandler() {
    if (_goButtonClicked) return;
    // Created on the first click and kept, so the Shown handler is added once; adding it on each
    // click would multiply the refreshes.
    if (!_startLevelAdRewardController) {
        _startLevelAdRewardController =
            ModalsBuilder->CreateModalView<StartLevelAdRewardController>(ModalsType::StartLevelAdReward);
        // The gift grants its booster as it shows: while this pop-up is open under it, its slot shows it owned.
        if (_startLevelAdRewardController)
            _startLevelAdRewardController->Shown.Add(this, [this] {
                // The gift can outlast this pop-up, and then there are no open slots to refresh.
                if (_subscriptions) RefreshBoosters();
            });
    }
    Analytics::LogEvent(AdEngagementEvent("booster"));
    SetVisibleLivesWidget(false);
    _adInvocationManager->ShowStartLevelBoosterAd(
        _levelUid,
        Bind(this,
             [this] {
                 // The state is fetched when the video has ended and not captured before it, so
                 // the stage is the one that holds at that time.
                 const PBGame::LevelState* state = GetLevelState(_levelUid);
                 if (!_startLevelAdRewardController) return;
                 // Setup has to precede the showing, as it draws the booster to be given. Play on
                 // the gift runs through PlayButtonHandler, so it closes this pop-up as well.
                 _startLevelAdRewardController->Setup(state ? StageOf(*state) : Stage::Good,
                                                      Bind(this, [this] { PlayButtonHandler(); }));
                 _startLevelAdRewardController->ShowModal(ShowMode::Immediate);
             }),
        // A video that gives nothing leaves the retry as it was, with the lives over it.
        Bind(this, [this] {
            if (_isRetry) SetVisibleLivesWidget(true);
        }));
}

void StartLevelController::PurchaseBooster(const std::string& boosterUid) {
    const PBGame::LevelState* state = GetLevelState(_levelUid);
    const Stage stage = state ? StageOf(*state) : Stage::Good;
    SetVisibleLivesWidget(false);
    const auto offer =
        ModalsBuilder->CreateModalView<OutOfMovesBoosterOfferController>(ModalsType::OutOfMovesBoosterOfferModal);
    // Shared by both outcomes of the offer. On the start form it does nothing, as the lives widget
    // belongs to the retry.
    const auto showLivesOnRetry = [this] {
        if (_isRetry) SetVisibleLivesWidget(true);
    };
    // The first callback equips the booster and refreshes the slots; the second just restores the
    // lives. The uid is captured by value because the callback runs after this method has
    // returned.
    offer->SetupBooster(boosterUid,
                        Bind(this,
                             [this, boosterUid, showLivesOnRetry] {
                                 // A level's start that spent the last one leaves it equipped: keep it so, once.
                                 IInventory& inventory = _playerManager->PlayerInventory();
                                 if (!inventory.IsEquippedAutoBooster(boosterUid))
                                     inventory.EquipAutoBooster(boosterUid);
                                 showLivesOnRetry();
                                 RefreshBoosters();
                             }),
                        Bind(this, showLivesOnRetry), 0, stage);
    offer->ShowModal(ShowMode::Immediate);
    AudioProxy::PlaySound("EnablingPowerup");
}

void StartLevelController::OnCloseButton() {
    // The exit callback runs before the base class closes the pop-up. The test of _isRetry keeps a
    // callback left from an earlier retry from running when a start form is closed.
    if (_isRetry && _exitCallback) _exitCallback();
    IModalsController::OnCloseButton();
}

}  // namespace QFN
