/*
 * Carries a live-ops event through one match-3 level, from choosing the event to paying in what
 * was collected. The factory picks a manager class, InitializeByContext picks the event, and Setup
 * decides whether the level may gather and writes the rules into the goals system.
 * ProcessOnFirstMove then marks the attempt, and a win, loss or exit settles the score. The
 * managers share the collected count, the multiplier and the event's uid; the event itself is
 * looked up afresh at each use, and an empty uid switches the steps that need an event off.
 */
#include "liveops/events/GameEventMatch3Managers.h"

#include "liveops/events/competition/CompetitionGameEvent.h"

#include "account/level/Level.h"
#include "config/IConfig.h"
#include "liveops/events/CollectionGameEvent.h"
#include "liveops/events/CompletionGameEvent.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/sidemap/SideMapGameEvent.h"
#include "log/BDebug.h"
#include "match3/goals/GoalsSystem.h"
#include "net/NetworkStatusManager.h"

namespace QFN {
namespace {

// A line-breaker target is met by breakers of either direction, hence room for two entries. A
// target that is no power-up gives an empty list.
Match3::InlineVector<Match3::TileSpeciality, 2> PowerUpsOf(MilestoneTarget target) {
    switch (target) {
        case MilestoneTarget::Bomb: return {Match3::TileSpeciality::Bomb};
        case MilestoneTarget::ColorBomb: return {Match3::TileSpeciality::ColorBomb};
        case MilestoneTarget::LineBreaker:
            return {Match3::TileSpeciality::RowBreaker, Match3::TileSpeciality::ColumnBreaker};
        default: return {};
    }
}

/// Logged as the level's log category; null when the level may not carry labels.
std::shared_ptr<const PBConfig::GameEventMetaConfig> CheckedMetaConfig(IConfig& config) {
    auto meta = config.TryGetDefaultFromDictionary<PBConfig::GameEventMetaConfig>();
    if (!meta) {
        BDebug::LogError(LogCat::Match3, "Game event meta config not found");
        return nullptr;
    }
    // The base chance is a factor in the completion events' label chance, so at zero or below the
    // label count would no longer matter and the floor would always win.
    if (meta->BaseSpawnChance <= 0) {
        BDebug::LogError(LogCat::Match3, "Base spawn chance is {}", meta->BaseSpawnChance);
        return nullptr;
    }
    return meta;
}

}  // namespace

void GameEventMatch3ManagerBase::InitializeByContext(IContext& context) {
    context.Inject(_gameEventManager, _config);
    // Optional, unlike the two services above: it may be null, which is why each write to the
    // goals system tests it first.
    _goalsSystem = context.TryResolve<Match3::GoalsSystem>();
    // Has to follow the injection, since it asks the event manager for the event.
    SetActiveGameEvent();
}

// Looks the event up on every call instead of keeping a pointer, so an event that has gone shows
// up as null rather than as a dangling pointer.
GameEventBase* GameEventMatch3ManagerBase::ActiveGameEvent() const {
    return _activeGameEventUid.empty() ? nullptr : _gameEventManager->FindGameEventByUid(_activeGameEventUid);
}

// Empty also when a uid is held but its event can no longer be found.
std::string GameEventMatch3ManagerBase::ActiveGameEventUid() const {
    return ActiveGameEvent() ? _activeGameEventUid : std::string();
}

void GameEventMatch3ManagerBase::SetActiveGameEvent() {
    const GameEventGameplayType type = GetGameplayType();
    GameEventBase* found = _gameEventManager->GetHighestPriorityEvent([type](GameEventBase& gameEvent) {
        return gameEvent.Status() == GameEventStatus::Active && gameEvent.GameplayType() == type;
    });
    // Leaves the held uid as it was. Setup calls this only when there is no active event, so no
    // working choice is overwritten.
    if (!found) return;
    // The gameplay type is only a tag; this checks the actual class, which the later casts depend
    // on. A mismatch is logged and the level goes on without the event.
    if (!Accepts(*found)) {
        BDebug::LogError(LogCat::General, "Can not use {} in {}", found->ClassName(), EventClassName());
        return;
    }
    _activeGameEventUid = found->Uid();
}

// Leaves the event's uid, the started flag and _lastCollected alone, so the result of a won level
// can still be read afterwards. In the goals system only the labels left and the score are reset;
// the other rules stay.
void GameEventMatch3ManagerBase::Clear() {
    _initialLabelsCount = 0;
    _collected = 0;
    _scoreMult = 1;
    if (_goalsSystem) {
        _goalsSystem->GameEvent.LabelsLeft = 0;
        _goalsSystem->GameEvent.Score = 0;
    }
}

// The attempt is counted as failed in advance, and a win takes it back. A level that is lost or
// abandoned after the first move therefore needs no step of its own, and one left before any move
// costs nothing.
void GameEventMatch3ManagerBase::ProcessOnFirstMove() {
    _isStartedLevelPlay = true;
    if (ActiveGameEvent()) ActiveGameEvent()->IncrementFailedAttempt();
}

// Chosen once at set-up, so a streak that ends during the level does not change what its pieces
// are worth.
void GameEventMatch3ManagerBase::ChooseScoreMultiplier() {
    const bool doubled = ActiveGameEvent() && ActiveGameEvent()->Status() == GameEventStatus::Active &&
                         ActiveGameEvent()->IsDoubleScoreStreakActive(false);
    _scoreMult = doubled ? 2 : 1;
}

bool GameEventMatch3ManagerBase::CanGather(const std::string& levelUid) const {
    return _gameEventManager->CanLabelsBeGatheredAtLevel(levelUid);
}

// Stays at zero when the level has no counters, there is no active event, or the counters do not
// list that event.
void GameEventMatch3ManagerBase::TakeLabelCounts(const std::string& levelUid) {
    _initialLabelsCount = 0;
    const auto counters = _gameEventManager->GetMatch3DataFor(levelUid);
    if (!counters || !ActiveGameEvent()) return;
    if (const auto* counter = counters->Find(ActiveGameEvent()->Uid())) _initialLabelsCount = counter->Count;
}

// Replaces the whole set of rules, so a field the caller leaves out falls back to its default
// instead of keeping the last level's value.
void GameEventMatch3ManagerBase::WriteRules(const Match3::GameEventRules& rules) {
    if (_goalsSystem) _goalsSystem->GameEvent = rules;
}

// Only undoes what ProcessOnFirstMove did: without the started flag, a level won with no move made
// would lower a count it never raised.
void GameEventMatch3ManagerBase::TakeBackFailedAttempt() {
    if (ActiveGameEvent() && _isStartedLevelPlay) ActiveGameEvent()->DecrementFailedAttempt();
}

// Competitions

void CompetitionGameEventMatch3Manager::InitializeByContext(IContext& context) {
    context.Inject(_networkStatusObserver);
    GameEventMatch3ManagerBase::InitializeByContext(context);
}

bool CompetitionGameEventMatch3Manager::Accepts(GameEventBase& gameEvent) const {
    return dynamic_cast<CompetitionGameEvent*>(&gameEvent) != nullptr;
}

// Null both when there is no active event and when the event is of another class, so one test
// covers both.
CompetitionGameEvent* CompetitionGameEventMatch3Manager::ActiveCompetition() const {
    return dynamic_cast<CompetitionGameEvent*>(ActiveGameEvent());
}

void CompetitionGameEventMatch3Manager::SubmitIfAutomatic() {
    CompetitionGameEvent* competition = ActiveCompetition();
    if (!competition || !competition->ShouldAutoSubmit() || !competition->EventLeaderboard()) return;
    competition->EventLeaderboard()->SubmitCurrentScore(nullptr);
}

void CompetitionGameEventMatch3Manager::Setup(ILevel& level) {
    _isStartedLevelPlay = false;
    _canLevelsBeGathered = CanGather(level.LevelUid());
    // Listeners run once the gather flag is known but before the event, multiplier and rules are
    // settled, so anything they change on this manager is in time for the rules below.
    OnSetupEvent.EmitGuarded("An event's level set-up");
    if (_canLevelsBeGathered) {
        if (!ActiveGameEvent()) SetActiveGameEvent();
        ChooseScoreMultiplier();
    } else {
        // With the uid gone, ActiveGameEvent is null for the rest of the level, so a win or loss
        // touches no event. The next level that may gather picks one again.
        _activeGameEventUid.clear();
        _scoreMult = 1;
    }
    Match3::GameEventRules rules;
    // Written as Competition for whichever event is active, without asking the event for its own
    // type.
    if (ActiveGameEvent()) rules.GameplayType = GameEventGameplayType::Competition;
    rules.NormalTileSelectedForReskinOnThisLevel =
        ActiveGameEvent() ? _normalTileSelectedForReskin : Match3::TileKinds::None;
    WriteRules(rules);
}

// Adds what the event stands to lose to what this level has gathered. With 30 at stake in the
// event and 5 pieces at double score the answer is 30 + 5 * 2 = 40; before the introduction has
// been shown, the 30 is left out and it is 10.
int CompetitionGameEventMatch3Manager::ScoresThatWouldBeLost() const {
    if (!ActiveGameEvent()) return 0;
    const CompetitionGameEvent* competition = ActiveCompetition();
    const int lost = competition && competition->IntroductionAlreadyShown() ? competition->ScoreThatWouldBeLost() : 0;
    return lost + _collected * _scoreMult;
}

// Looks only at the score the event already holds. Pieces gathered in this level do not count
// here, though they do in ScoresThatWouldBeLost.
bool CompetitionGameEventMatch3Manager::WillCompetitionProgressBeLost() const {
    const CompetitionGameEvent* competition = ActiveCompetition();
    return competition && competition->IntroductionAlreadyShown() && competition->ScoreThatWouldBeLost() > 0;
}

// Pairs with RestorePenalizablePart, which win, loss and exit each call before anything else. The
// result tells whether there was a competition to do this for.
bool CompetitionGameEventMatch3Manager::MakeScoresPenalizable() {
    CompetitionGameEvent* competition = ActiveCompetition();
    if (competition) competition->CachePenalizablePart();
    return competition != nullptr;
}

void CompetitionGameEventMatch3Manager::RestorePenalizablePart() {
    if (CompetitionGameEvent* competition = ActiveCompetition()) competition->RestorePenalizablePart();
}

void CompetitionGameEventMatch3Manager::ProcessOnLevelWin() {
    RestorePenalizablePart();
    if (_isStartedLevelPlay && ActiveGameEvent()) ActiveGameEvent()->DecrementFailedAttempt();
    // Saved before the counters are reset below, so the result can be shown later: 7 pieces at
    // double score leave 14 here.
    _lastCollected = _collected * _scoreMult;
    if (ActiveGameEvent()) {
        ActiveGameEvent()->AddScore(_lastCollected);
        // A win without any piece still adds its zero, but does not send the score again.
        if (_collected > 0) SubmitIfAutomatic();
    }
    _collected = 0;
    _scoreMult = 1;
}

void CompetitionGameEventMatch3Manager::ProcessOnLevelLose() {
    RestorePenalizablePart();
    // The reset and the submission both wait on the network: offline, the event keeps the score as
    // restored above. The restore comes first so that the reset has the last word.
    if (_networkStatusObserver->IsNetworkReachable() && ActiveGameEvent()) {
        if (CompetitionGameEvent* competition = ActiveCompetition()) competition->ResetScore();
        // Whatever the level brought: a lost level still sends the score that the event holds.
        SubmitIfAutomatic();
    }
    _collected = 0;
    _scoreMult = 1;
}

// Treated like a loss, except that the score is not submitted.
void CompetitionGameEventMatch3Manager::ProcessOnExit() {
    RestorePenalizablePart();
    if (_networkStatusObserver->IsNetworkReachable() && ActiveGameEvent()) {
        if (CompetitionGameEvent* competition = ActiveCompetition()) competition->ResetScore();
    }
    _collected = 0;
    _scoreMult = 1;
}

void SideMapEventMatch3Manager::ProcessOnLevelWin() {
    // The base goes first, so the level's score is added to the event before the round is
    // completed.
    CompetitionGameEventMatch3Manager::ProcessOnLevelWin();
    if (auto* sideMap = dynamic_cast<SideMapGameEvent*>(ActiveGameEvent())) sideMap->CompleteRound();
}

// Completion events

bool CompletionGameEventMatch3Manager::Accepts(GameEventBase& gameEvent) const {
    return dynamic_cast<CompletionGameEvent*>(&gameEvent) != nullptr;
}

void CompletionGameEventMatch3Manager::Clear() {
    GameEventMatch3ManagerBase::Clear();
    _spawnChance = 0;
}

void CompletionGameEventMatch3Manager::Setup(ILevel& level) {
    _isStartedLevelPlay = false;
    // Default rules go in first, so each early return below leaves the board without labels from
    // the level before.
    WriteRules({});
    const auto meta = CheckedMetaConfig(*_config);
    // Each way out of this method emits the set-up event exactly once, so listeners hear of it
    // even when the level carries no labels.
    if (!meta) return OnSetupEvent.EmitGuarded("An event's level set-up");
    _canLevelsBeGathered = CanGather(level.LevelUid());
    if (!_canLevelsBeGathered) {
        _activeGameEventUid.clear();
        return OnSetupEvent.EmitGuarded("An event's level set-up");
    }
    if (!ActiveGameEvent()) SetActiveGameEvent();
    if (!ActiveGameEvent()) return OnSetupEvent.EmitGuarded("An event's level set-up");
    ChooseScoreMultiplier();
    TakeLabelCounts(level.LevelUid());
    // Keeps the division below from dividing by zero on a level without a turn limit.
    const int turns = std::max(level.TurnsLimit, 1);
    // Spreads the labels over the turns, with a floor of 0.1. With a base chance of 0.5 and 30
    // turns, 12 labels give 0.5 * 12 / 30 = 0.2, while 3 labels give 0.05, which is raised to 0.1.
    _spawnChance =
        std::max(0.1f, meta->BaseSpawnChance * static_cast<float>(_initialLabelsCount) / static_cast<float>(turns));
    WriteRules({.GameplayType = GameEventGameplayType::Completion,
                .NormalTileSelectedForReskinOnThisLevel = _normalTileSelectedForReskin,
                .LabelsLeft = _initialLabelsCount,
                .LabelChance = _spawnChance});
    OnSetupEvent.EmitGuarded("An event's level set-up");
}

void CompletionGameEventMatch3Manager::ProcessOnLevelWin() {
    if (ActiveGameEvent()) {
        // A level may be won before the last labels on the board are cleared, which is no fault: a warning only.
        if (static_cast<float>(_initialLabelsCount) * 0.9f > static_cast<float>(_collected))
            BDebug::LogWarning(LogCat::General, "For some reason player collected only {}/{} labels", _collected,
                               _initialLabelsCount);
        _gameEventManager->IncrementScores(ActiveGameEvent()->Uid(), _scoreMult * _collected);
        TakeBackFailedAttempt();
        _lastCollected = _collected * _scoreMult;
    }
    // Comes last because it zeroes the collected count and the multiplier that the lines above
    // read; it runs even without an active event.
    Clear();
}

// Collection events

bool DailyCollectGameEventMatch3Manager::Accepts(GameEventBase& gameEvent) const {
    return dynamic_cast<CollectionGameEvent*>(&gameEvent) != nullptr;
}

void DailyCollectGameEventMatch3Manager::Setup(ILevel& level) {
    _mostCollectablePieces.reset();
    _canLevelsBeGathered = false;
    _isStartedLevelPlay = false;
    WriteRules({});
    auto* collection = dynamic_cast<CollectionGameEvent*>(ActiveGameEvent());
    if (collection) {
        // The type is written with its namespace because this class has a member of the same name,
        // which hides it.
        const QFN::MilestoneTarget target = collection->GetCurrentMilestoneTarget();
        const bool gather = CanGather(level.LevelUid());
        // A colour target also needs the level to use that tile kind, since otherwise no piece
        // could count. Other targets, such as bombs, need only the general permission.
        _canLevelsBeGathered = CollectionGameEventExtensions::IsGoalColorTile(target)
                                   ? gather && level.DoesUseTileKind(CollectionGameEventExtensions::ToTileKind(target))
                                   : gather;
    }
    // Emitted before the uid may be cleared, so listeners can still ask for the event. It is
    // fetched again further down because the clearing or a listener may have changed it.
    OnSetupEvent.EmitGuarded("An event's level set-up");
    if (!CheckedMetaConfig(*_config)) return;
    if (!_canLevelsBeGathered) {
        _activeGameEventUid.clear();
        return;
    }
    collection = dynamic_cast<CollectionGameEvent*>(ActiveGameEvent());
    if (!collection) return;
    ChooseScoreMultiplier();
    TakeLabelCounts(level.LevelUid());
    MilestoneTarget = collection->GetCurrentMilestoneTarget();
    // Rounds up, so that the pieces are enough to fill the target. With room for 7 at double
    // score, (7 + 2 - 1) / 2 = 4 pieces; plain division would give 3, worth only 6. No room value
    // means no cap is set.
    if (const std::optional<int> room = Room()) _mostCollectablePieces = (*room + _scoreMult - 1) / _scoreMult;
    WriteRules({.GameplayType = GameEventGameplayType::Collection,
                .CollectedKind = CollectionGameEventExtensions::ToTileKind(MilestoneTarget),
                .CollectedPowerUps = PowerUpsOf(MilestoneTarget)});
}

void DailyCollectGameEventMatch3Manager::ProcessOnLevelWin() {
    if (ActiveGameEvent()) {
        // Read before the increment, which moves the event on to its next target.
        const int credited = CollectedScores();
        // The event gets the full amount, while only the recorded result is capped: 4 pieces at
        // double score with room for 7 send 8 and record 7.
        _gameEventManager->IncrementScores(ActiveGameEvent()->Uid(), _scoreMult * _collected);
        TakeBackFailedAttempt();
        _lastCollected = credited;
    }
    Clear();
}

// An empty result means no limit applies or no collection event is active. It differs from 0,
// which means the target has no room left.
std::optional<int> DailyCollectGameEventMatch3Manager::Room() const {
    const auto* collection = dynamic_cast<const CollectionGameEvent*>(ActiveGameEvent());
    if (!collection) return std::nullopt;
    return collection->RoomForCurrentTarget();
}

int DailyCollectGameEventMatch3Manager::CollectedScores() const {
    // The base is named outright because an unqualified call would come back to this override
    // without end.
    const int collected = GameEventMatch3ManagerBase::CollectedScores();
    const std::optional<int> room = Room();
    return room ? std::min(collected, *room) : collected;
}

std::optional<int> DailyCollectGameEventMatch3Manager::MostCollectablePieces() const { return _mostCollectablePieces; }

namespace GameEventMatch3ManagerFactory {

// The event found here only decides the class; the manager chooses its own event by type in
// InitializeByContext, which must run before the manager is used. With no event, or one of another
// type, the competition manager is returned, so the result is never null.
std::shared_ptr<GameEventMatch3ManagerBase> CreateManager(IGameEventManager& gameEventManager, ScreenType screenType) {
    const GameEventBase* gameEvent = gameEventManager.GetHighestPriorityEvent([screenType](GameEventBase& candidate) {
        return candidate.Status() == GameEventStatus::Active && candidate.CanShowInScreen(screenType);
    });
    switch (gameEvent ? gameEvent->GameplayType() : GameEventGameplayType::None) {
        case GameEventGameplayType::Collection: return std::make_shared<DailyCollectGameEventMatch3Manager>();
        case GameEventGameplayType::SideMap: return std::make_shared<SideMapEventMatch3Manager>();
        case GameEventGameplayType::Completion: return std::make_shared<CompletionGameEventMatch3Manager>();
        default: return std::make_shared<CompetitionGameEventMatch3Manager>();
    }
}

}  // namespace GameEventMatch3ManagerFactory
}  // namespace QFN
