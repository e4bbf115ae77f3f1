/*
 * Gathers what happens during one attempt and sends it to analytics when the attempt starts, gets
 * stuck and ends. LevelStarted resets the counters and begins the replay record, so it must come
 * before any move, booster or purchase that should count. During play, direct calls and two event
 * subscriptions add to _spent and to the replay record. ReportLevelEnded combines these with the
 * state of the game controller, the lives and the inventory into one report.
 */
#include "level/reports/LevelAnalyticsReporter.h"

#include "core/events/PurchaseEvents.h"

#include "account/level/Level.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "config/IConfig.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/EventNames.h"
#include "core/events/IEventDispatcher.h"
#include "currency/Currencies.h"
#include "economy/lives/LivesManager.h"
#include "engine/runtime/Runtime.h"
#include "level/GameController.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/races/IRaceEventManager.h"
#include "log/BDebug.h"
#include "match3/assist/AssistParams.h"
#include "match3/goals/GoalsSystem.h"
#include "platform/analytics/FirebaseAnalyticsWrapper.h"
#include "platform/analytics/LevelEvents.h"
#include "ui/framework/screens/IScreensBuilder.h"

namespace QFN {
namespace {

using namespace Match3;

// The reported number is the position in the array: extra move 1, line crush 2, bomb 3, lightning
// strike 4. Reordering the entries would change the meaning of the reported values, so new ones
// belong at the end. An unknown booster is logged and reported as 0.
int GetAdBonusValue(std::string_view bonusBooster) {
    constexpr std::array<std::string_view, 5> Bonuses{
        "", InventoryItems::EXTRA_MOVE_BOOSTER, InventoryBoosters::LINECRUSH_BOOSTER, InventoryBoosters::BOMB_BOOSTER,
        InventoryBoosters::LIGHTNINGSTRIKE_BOOSTER};
    const auto found = std::ranges::find(Bonuses, bonusBooster);
    if (found != Bonuses.end()) return static_cast<int>(found - Bonuses.begin());
    BDebug::LogError(LogCat::Analytics, "Unhandled ad bonus: {}", bonusBooster);
    return 0;
}

std::string TradingCardOf(const Level& level) {
    return level.IsTradingCardLevel() ? std::string(level.TradingCardConfig().Uid()) : "";
}

// The config decides which of two shapes the report takes: the old assist gives its three values
// and the SAS flag, the new one its aim and a skill modifier.
decltype(LevelAttemptReport::Assist) AssistReport(const AssistParams& assist, const Level& level,
                                                  const IPlayerManager& players) {
    if (!assist.Constants->NewAssist.Enabled)
        return LevelAttemptReport::OldAssist{assist.AssistValue, assist.WinValue, assist.LossValue,
                                             level.LastAssistData().SasEnabled};
    // The modifier follows the original aim: the aim-to-win one when the level was meant to be
    // won, otherwise the aim-to-lose one.
    const bool aimsAtWinning = assist.Aim.OriginalAimAtWinningLevel;
    return LevelAttemptReport::NewAssist{
        aimsAtWinning, assist.Aim.AssistOnLossStreak,
        aimsAtWinning ? players.GetOnAimToWinSkillModifier() : players.GetOnAimToLoseSkillModifier()};
}

}  // namespace

// Relies on the order of the enum: values up to ExitWithoutPlaying keep their own number and all
// later ones become 0. A new kind of loss therefore has to be declared after ExitWithoutPlaying.
int LevelOutcomeExtensions::GetResult(LevelOutcome outcome) {
    return outcome <= LevelOutcome::ExitWithoutPlaying ? ToUnderlying(outcome) : 0;
}

std::string LevelOutcomeExtensions::GetLossReason(LevelOutcome outcome,
                                                  const OrderedMap<GoalType, float>& goalProgress) {
    if (outcome == LevelOutcome::TickingBombExpired) return "TickingBomb";
    if (outcome == LevelOutcome::ShuffleFailed) return "ShuffleFailed";
    // The test for an empty map also protects the line below, which dereferences the smallest
    // element and needs at least one.
    if (GetResult(outcome) != 0 || goalProgress.empty()) return "None";
    // With progress 0.8, 0.3 and 0.3 the second goal is named, since the first of equal minima
    // wins.
    return ToString(std::ranges::min_element(goalProgress, {}, [](const auto& goal) { return goal.second; })->first);
}

void LevelAnalyticsReporter::InitializeByContext(IContext& context) {
    context.Inject(_config, _gameController, _eventDispatcher, _livesManager, _playerManager, _screensBuilder);
    _gameEventManager = context.TryResolve<IGameEventManager>();
    _raceEventManager = context.TryResolve<IRaceEventManager>();
    // Drops earlier subscriptions first, so that initializing again does not make one purchase or
    // super booster count twice.
    _eventDispatcher->Unsubscribe(this);
    _eventDispatcher->AddListener(this, &LevelAnalyticsReporter::RegisterSuperBoosterActivated);
    // Adds every in-app purchase made while subscribed; LevelStarted sets the sum back to zero.
    _eventDispatcher->AddListener<IapPurchasedEvent>(
        this, [this](const IapPurchasedEvent& event) { _spent.TotalUsdSpent += event.Data.TotalUsdPrice; });
}

void LevelAnalyticsReporter::ReleaseByContext(IContext&) {
    // The handlers hold a pointer to this object, so they must not stay subscribed after the level
    // is released.
    if (_eventDispatcher) _eventDispatcher->Unsubscribe(this);
}

// Turns the zero-based stage into a difficulty from 1 to 4: stage 0 gives 1, stage 3 gives 4, and
// anything higher stays at 4.
void LevelAnalyticsReporter::SetupDifficulty(Stage stage) { _difficulty = std::clamp(ToUnderlying(stage) + 1, 1, 4); }

// The play count and difficulty are stored before ReportLevelStarted, which reads them. The
// closing report uses the same stored values, so both events of an attempt agree even if the level
// changes meanwhile.
void LevelAnalyticsReporter::LevelStarted(const Level& level, std::string_view gameEventUid) {
    _levelStartTime = Time::UnixNow();
    _numTimesPlayed = level.GetNumPlayed();
    SetupDifficulty(level.Stage());
    _spent = {};
    _stuckReported = false;
    ReportLevelStarted(level);
    _replayLevelSystem.RegisterStartLevel(level, *_config, gameEventUid, *_playerManager,
                                          _gameController->Attempt().Random.Seed);
}

// Lists at most one game event, the daily mark and one race, in that order.
std::vector<std::string> LevelAnalyticsReporter::GetGameEvents(const Level& level) const {
    std::vector<std::string> events;
    if (_gameEventManager) {
        const ScreenType screen = _screensBuilder->CurrenScreenType();
        // The filter runs inside the search, so an inactive or hidden event of higher priority
        // does not keep out a visible one.
        const GameEventBase* gameEvent = _gameEventManager->GetHighestPriorityEvent([screen](GameEventBase& candidate) {
            return candidate.Status() == GameEventStatus::Active && candidate.CanShowInScreen(screen);
        });
        if (gameEvent) events.push_back(gameEvent->Uid());
    }
    if (level.IsDailyEvent) events.emplace_back("daily_event");
    if (const auto& races = _raceEventManager) {
        const ScreenType screen = _screensBuilder->CurrenScreenType();
        const RaceEvent* race = races->GetHighestPriorityEvent();
        // Unlike the game events, only the top race is looked at: if it is not joined or not shown
        // on this screen, no other is tried.
        if (race && RaceEvent::CanShowInScreen(screen) && race->Joined()) events.push_back(race->Uid());
    }
    return events;
}

void LevelAnalyticsReporter::ReportLevelStarted(const Level& level) const {
    using namespace CustomEventParameters;
    // The VipLevel key carries the trading card's uid, which is blank on levels without a card.
    Data::Map parameters{{LevelUid, level.LevelUid()},
                         {LevelNum, Level::GetNum(level.Config())},
                         {City, std::string(level.Config().LocationUid())},
                         {Difficulty, _difficulty},
                         {EventList, fmt::format("{}", fmt::join(GetGameEvents(level), ","))},
                         {NumberTimesPlayed, _numTimesPlayed},
                         {VipLevel, TradingCardOf(level)}};
    // Only what the player can see on this screen counts, and a race only once it is joined.
    const ScreenType screen = _screensBuilder->CurrenScreenType();
    using enum GameEventGameplayType;
    // Each gameplay type has its own key, so up to four events can report a score in one start
    // event.
    for (const auto& [type, key] : {std::pair{Completion, CompletionEventTypeScore},
                                    {Competition, CompetitionEventTypeScore},
                                    {Collection, CollectionEventTypeScore},
                                    {SideMap, SideMapEventTypeScore}}) {
        const GameEventBase* gameEvent =
            _gameEventManager ? _gameEventManager->GetHighestPriorityEvent([screen, type](GameEventBase& candidate) {
                return candidate.Status() == GameEventStatus::Active && candidate.GameplayType() == type &&
                       candidate.CanShowInScreen(screen);
            })
                              : nullptr;
        // A type with no matching event, or with a score of 0, leaves its key out altogether
        // instead of sending 0.
        if (gameEvent && gameEvent->CurrentScore() > 0) parameters[key] = gameEvent->CurrentScore();
    }
    if (const auto& races = _raceEventManager) {
        const RaceEvent* race = races->GetHighestPriorityEvent();
        if (race && RaceEvent::CanShowInScreen(screen) && race->Joined() && race->CurrentScore() > 0)
            parameters[RaceEventTypeScore] = race->CurrentScore();
    }
    Analytics::LogEvent(LevelStartedEvent(std::move(parameters)));
}

void LevelAnalyticsReporter::ReportLevelEnded(LevelOutcome outcome, const Level& level, int shuffleCount,
                                              std::vector<std::string> inventoryPowerups, const AssistParams& assist) {
    // Read once, so that the loss reason and the list of goals done come from the same figures.
    const OrderedMap<GoalType, float> progress = _gameController->GoalsSystem->GetGoalProgressValues();
    // Designated initializers have to follow the order in which the report's members are declared.
    // The duration is cut to whole seconds: 61.9 is sent as 61.
    LevelAttemptReport report{.Outcome = LevelOutcomeExtensions::GetResult(outcome),
                              .Duration = static_cast<int>(Time::UnixNow() - _levelStartTime),
                              .InitialMoves = level.TurnsLimit,
                              .MovesLeft = _gameController->RemainingMoves(),
                              .BoostersUsed = _spent.BoostsUsed,
                              .SuperBoostsUsed = _spent.SuperBoostsUsed,
                              .Powerups = std::move(inventoryPowerups),
                              .Difficulty = _difficulty,
                              .City = std::string(level.Config().LocationUid()),
                              .LevelNum = Level::GetNum(level.Config()),
                              .LevelUid = level.LevelUid(),
                              .TimesPlayed = _numTimesPlayed,
                              .TimesMovesBought = _spent.MovesBoughtCount,
                              .TradingCardUid = TradingCardOf(level),
                              .Events = GetGameEvents(level),
                              .LossReason = LevelOutcomeExtensions::GetLossReason(outcome, progress),
                              .UsdSpent = _spent.TotalUsdSpent,
                              .CoinsSpent = _spent.TotalCoinsSpent,
                              .LivesRemaining = _livesManager->GetNumberOfLives(),
                              .ShuffleCount = shuffleCount,
                              .AdBonus = GetAdBonusValue(_playerManager->PlayerInventory().BonusBooster),
                              .Assist = AssistReport(assist, level, *_playerManager)};
    report.GoalsDone.assign(progress.begin(), progress.end());

    Analytics::LogEvent(Analytics::LevelPlayedEvent(report));
    // The general event goes out first. This longer one, with the overloss, config hash, seed and
    // replay, goes to Firebase alone.
    Analytics::LogEventIntoSpecificService<FirebaseAnalyticsWrapper>(
        LevelPlayedEventExtra(report, level.LastAssistData().Overloss, _config->GetHash<FBConfig::LevelConfig>(),
                              _gameController->Attempt().Random.Seed, GetReplayData()));
    // Comes last, after the replay string has been taken for the event above.
    _replayLevelSystem.RegisterLevelEnded();
}

void LevelAnalyticsReporter::ReportStuckEvent(const Level& level, std::string_view details) {
    // The exchange returns the old flag while setting it, so the first call of an attempt sends
    // the event and later ones do nothing until LevelStarted clears the flag.
    if (!std::exchange(_stuckReported, true))
        Analytics::LogEvent(LevelStuckEvent(level.LevelUid(), details, GetReplayData()));
}

void LevelAnalyticsReporter::RegisterPlayerMove(RandomState state, PlayerInputType input, Coords source,
                                                std::optional<Coords> target) {
    // A move without a source cell on the grid is not recorded. The target is optional and passed
    // on unchecked.
    if (source != Coords::OutOfGrid) _replayLevelSystem.RegisterPlayerMove(state, input, source, target);
}

void LevelAnalyticsReporter::RegisterBoosterActivated(RandomState state, Coords hit) {
    if (hit != Coords::OutOfGrid) _replayLevelSystem.RegisterBoosterActivated(state, hit);
}

void LevelAnalyticsReporter::RegisterSuperBoosterActivated(const SuperBoostInvokedEvent& event) {
    // A super booster that hit no cell is neither counted as used nor added to the replay.
    if (event.DataB == Coords::OutOfGrid) return;
    ++_spent.SuperBoostsUsed;
    _replayLevelSystem.RegisterSuperBoostActivated(event.DataA, event.DataB);
}

// Every purchase is counted, even one without a price. Of the price only the first entry is added,
// cut to a whole number: purchases at 900 and 1900 give a count of 2 and a sum of 2800.
void LevelAnalyticsReporter::MovesBought(const std::optional<PBConfig::Price>& price) {
    ++_spent.MovesBoughtCount;
    if (price && !price->Currencies.empty())
        _spent.TotalCoinsSpent += static_cast<int>(price->Currencies.begin()->second);
}

}  // namespace QFN
