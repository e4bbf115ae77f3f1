/*
 * Offers hints on two tracks: a repeating timer that shows one suggested move after another, and a
 * single delayed hint for a booster. Changes of moves, settings or reveal state lead to
 * SetHintsActive, which clears what is shown and starts both waits anew. The tracks exclude each
 * other, since ShowHint does nothing while a booster hint is pending or on display.
 * InitializeByContext has to run first because it fills the services, and SetupForLevel then
 * supplies the boosters, without which only moves are hinted.
 */
#include "board/render/HintSystem.h"

#include "account/level/LevelConfigExtension.h"
#include "account/level/LevelPlayEvents.h"
#include "base/Random.h"
#include "board/render/CommonSettings.h"
#include "board/render/HighlightSystem.h"
#include "board/render/LevelHolder.h"
#include "board/render/LevelLinks.h"
#include "board/render/SwapAnimator.h"
#include "board/render/TileController.h"
#include "board/render/TileRevealer.h"
#include "board/render/TilesResources.h"
#include "config/IConfig.h"
#include "config_records/BoosterRecords.h"
#include "core/events/IEventDispatcher.h"
#include "core/routines/Rx.h"
#include "core/screens/IScreensManager.h"
#include "log/BDebug.h"
#include "match3/assist/HintSystemMovePicker.h"
#include "match3/goals/GoalTypeExtensions.h"
#include "match3/goals/GoalsSystem.h"
#include "platform/device/UserSettings.h"
#include "ui/framework/locks/LockManager.h"

namespace QFN::Match3 {

namespace {

bool IsShovelTarget(const Cell& cell) {
    using enum TileState;
    constexpr TileState Obstacles = IceCubeMod | AnimalMod | ZeroGravity | NotShufflable | NotSwappable |
                                    NotTornadoble | NotMatchable | SquidMod | ToadMod | BowlingMod | BushMod | SodaMod |
                                    MagicHatMod | SafeMod | FlowerPotMod | DynamiteBoxMod | ShelfMod | JellyFishMod |
                                    GoldenScarabMod | GondolaMod | TukTukMod;
    // Crates, litter, piñatas and frames have some of these too.
    return cell.IvyCount > 0 || cell.BackgroundCount > 0 || cell.HasTileState(Obstacles);
}

}  // namespace

// The largest remaining count decides, so one goal with much left blocks the hint whatever the
// others hold. With a threshold of 2, counts of 2 and 1 pass, 3 and 0 fail, and all zeros fail
// because nothing is left to help with.
bool ShovelGoalTargetCondition::IsSatisfiedBy(const Grid&, const GoalsSystem& goalSystem) const {
    int most = 0;
    for (const GoalType goal : GridBasedTypes()) {
        if (goal != GoalType::DropItems) most = std::max(most, goalSystem.GetLeftGoalCount(goal));
    }
    return most > 0 && most <= _goalLeftNumberThreshold;
}

std::vector<Coords> ShovelGoalTargetCondition::FindTargetCoords(const Grid& grid) const {
    std::vector<Coords> targets;
    for (const Cell& cell : grid.Cells()) {
        // The test reads the main cell, but the cell's own coordinates are stored, so a piece that
        // spans several cells contributes each of them.
        if (IsShovelTarget(grid.GetMainCellReference(cell))) targets.push_back(cell.Coords);
    }
    return targets;
}

void HintSystem::InitializeByContext(IContext& context) {
    // Lets go of the previous context's services while the pointers still lead to them; Inject
    // below replaces them. On a first call they are null, which ReleaseByContext allows for.
    ReleaseByContext(context);
    _enabled = true;
    _eligibleBoosts.clear();
    _boostersUnlocked.clear();
    _specialHintsDoneThisMatch.clear();

    _context = &context;
    context.Inject(_levelHolder, _gameController, _goalsSystem, _settings, _highlightSystem, _tileController,
                   _tilesResources, _eventDispatcher, _userSettings);
    _screensManager = context.TryResolve<IScreensManager>();
    // Has to follow the injection, because it uses the settings, the dispatcher and the screens
    // manager at once.
    Subscribe(context);

    if (const auto record = context.Resolve<IConfig>().Get<PBConfig::HintSystemConfig>().Find("default")) {
        _config = record;
    } else {
        BDebug::LogError(LogCat::General, "HintConfig is not found");
    }
}

void HintSystem::Subscribe(IContext& context) {
    _userSettings->HintsSettingsChanged.Add(this, &HintSystem::RefreshHintsActiveState);
    _eventDispatcher->AddListener<TileRevealFinishedEvent>(this, &HintSystem::RefreshHintsActiveState);
    if (_screensManager) _screensManager->OnScreenChangingStarted.Add(this, &HintSystem::StopHints);
    _eventDispatcher->AddListener<RemainingMovesChanged>(this, [this] {
        // Not redundant: RefreshHintsActiveState returns early while hints are disabled, and a
        // move must clear what is shown even then.
        ResetAllHints();
        RefreshHintsActiveState();
    });
    _eventDispatcher->AddListener<LevelEndedEvent>(this, &HintSystem::StopHints);
    _eventDispatcher->AddListener<LevelResultPredicted>(this, &HintSystem::StopHints);
    _eventDispatcher->AddListener<LevelEndedUnfinishedEvent>(this, &HintSystem::StopHints);
    _eventDispatcher->AddListener<BoostButtonPressedEvent>(this, [this] { _highlightDelayTweener.Complete(); });
    _input = context.TryResolve<IInputController>();
    if (_input) {
        _input->OnTileSelected.RemoveAll(this);
        // Clears the hint but leaves the timer running, unlike the StopHints handlers above.
        _input->OnTileSelected.Add(this, [this](Coords) { ResetAllHints(); });
    }
    _boostButtons = context.TryResolve<IBoosterHints>();
    if (const auto swaps = context.TryResolve<SwapAnimator>()) {
        swaps->Ended.RemoveAll(this);
        swaps->Ended.Add(this, &HintSystem::ResetAllHints);
    }
}

void HintSystem::ReleaseByContext(IContext&) {
    if (_userSettings) _userSettings->HintsSettingsChanged.RemoveAll(this);
    if (_screensManager) _screensManager->OnScreenChangingStarted.RemoveAll(this);
    if (_input) _input->OnTileSelected.RemoveAll(this);
    if (_eventDispatcher) _eventDispatcher->Unsubscribe(this);
    _hintTimerDisposable.Stop();
    // Killed rather than completed, so that a pending booster hint is not shown during the
    // release.
    _specialHintTweener.Kill();
    _highlightDelayTweener.Kill();
    _currentMove.reset();
}

// Needs the context from InitializeByContext. Without level rules no booster is eligible; without
// a lock manager every eligible one counts as unlocked.
void HintSystem::SetupForLevel(const Level& level) {
    const auto rules = _context->TryResolve<ILevelRules>();
    _eligibleBoosts = rules ? rules->EligibleBoosts(level) : std::vector<std::string>{};
    _boostersUnlocked.clear();
    const auto locks = _context->TryResolve<LockManager>();
    for (const std::string& booster : _eligibleBoosts) {
        if (!locks || !locks->IsLocked(booster, LockItemType::Booster)) _boostersUnlocked.insert(booster);
    }
}

// The level must be set, and value() throws if it has no grid. SetHintsActive checks for the level
// before it starts either wait.
const Grid& HintSystem::CurrentGrid() const { return _levelHolder->level->Grid.value(); }

// Passing true starts the hints at once, without the checks on moves, game end and settings that
// RefreshHintsActiveState makes. Passing false also turns later refreshes into no-ops until hints
// are enabled again.
void HintSystem::SetHintsActiveAndEnabled(bool value) {
    SetHintsActive(value);
    _enabled = value;
}

void HintSystem::RefreshHintsActiveState() {
    if (!_enabled) return;
    SetHintsActive(_gameController->RemainingMoves() > 0 && !_gameController->GameEnded() && _userSettings->HintsOn());
}

void HintSystem::SetHintsActive(bool active) {
    StopHints();
    if (!active || !_config || !_levelHolder->level) return;
    // The first hint waits InitialHintTime, later ones HintTime plus the extra delay: a HintTime
    // of 5 gives a period of 7.5.
    _hintTimerDisposable = Rx::InvokeRepeating(this, _config->InitialHintTime, _config->HintTime + AdditionalHintDelay,
                                               [this] { ShowHint(); });
    TryLaunchSpecialHint();
}

void HintSystem::StopHints() {
    _hintTimerDisposable.Stop();
    ResetAllHints();
}

void HintSystem::ResetAllHints() {
    ResetPowerUpHint();
    index = 0;
    // The exchange empties _currentMove, so a second reset does not touch the tiles again.
    if (const auto move = std::exchange(_currentMove, {})) {
        for (const Coords coords : move->GetAllInvolvedCoords()) {
            if (const TileView* view = _tileController->GetTileViewByCoord(coords, false))
                view->Animator().KillAnyTransformTweening();
        }
    }
    _highlightSystem->ResetHighlightCells();
}

void HintSystem::ResetPowerUpHint() {
    _highlightDelayTweener.Complete();
    // A hint that was about to be shown counts as given.
    if (_levelHolder->level) _specialHintTweener.Complete();
    // With no level the pending hint cannot be completed, as its callback reads the grid, so it is
    // dropped here.
    _specialHintTweener.Kill();
    _highlightSystem->Reset();
    if (_boostButtons) _boostButtons->StopHint();
}

void HintSystem::ShowHint() {
    if (_gameController->IsInputLocked() || _specialHintTweener || _highlightDelayTweener) return;
    // A copy, since a replay must not depend on how long the player hesitated.
    RandomSystem random = _gameController->Attempt().Random;
    const auto [moves, shouldHighlight] = HintSystemMovePicker::GetBestPossibleMoves(
        CurrentGrid(), *_goalsSystem, _settings->PropellerSettings, _gameController->RemainingMoves(), random);
    if (moves.empty()) return BDebug::LogWarning(LogCat::Match3, "Hint not found");

    // The moves are computed afresh for each hint and may be fewer than last time. With three
    // moves the index runs 0, 1, 2, and 3 wraps to 0.
    if (index >= moves.size()) index = 0;
    _currentMove = moves[index++];
    ShowPossibleMove(*_currentMove, shouldHighlight, 0.2f, 2);
}

void HintSystem::ShowPossibleMove(const PossibleMove& move, bool shouldHighlight, float hintMoveDistance, int loops) {
    const std::vector<Coords> involved = move.GetAllInvolvedCoords();
    if (shouldHighlight) _highlightSystem->HighlightCells(involved);
    for (const Coords coords : involved) {
        const TileView* view = _tileController->GetTileViewByCoord(coords, false);
        if (!view) continue;
        // Tiles that are only part of the match get a zero direction and stay in place, as do all
        // tiles of a double tap.
        const bool moves = move.Type != PossibleMoveType::DoubleTap && move.HasCoord(coords);
        const Vec2 direction = moves ? ToVector2(move.GetMoveDirectionForTile(coords)) : Vec2(0);
        view->Animator().Hint(direction * _tilesResources->CellSize(), hintMoveDistance, loops);
    }
}

void HintSystem::TryLaunchSpecialHint() {
    std::vector<std::string> candidates = _eligibleBoosts;
    std::erase_if(candidates, [this](const std::string& uid) { return _specialHintsDoneThisMatch.contains(uid); });
    if (candidates.empty()) return;

    // One booster is drawn per launch, locked ones included. If it fails the checks below, no
    // other is tried until the next launch.
    const std::string& booster = Random::Pick(candidates);
    // A booster without a moves limit gets -1, which is below even 0 remaining moves, so it is
    // never hinted. With a limit of 5, 6 moves left is too early and 5 is enough. The
    // PowerUpHintTimes check also covers the at() below.
    if (!_boostersUnlocked.contains(booster) || !_config->PowerUpHintTimes.contains(booster) ||
        _config->PowerUpHintMovesLeft.GetOr(booster, -1) < _gameController->RemainingMoves())
        return;

    for (const auto& [uid, condition] : _powerUpHintConditions) {
        if (uid != booster || !condition->IsSatisfiedBy(CurrentGrid(), *_goalsSystem)) continue;
        // The callback keeps its own copies of the name and the condition pointer, since the
        // candidates are gone when it fires. The condition is tested now, but the target cells are
        // looked up when the hint appears.
        _specialHintTweener = Rx::Invoke(this, _config->PowerUpHintTimes.at(booster),
                                         [this, booster, condition] { ShowSpecialHint(booster, *condition); });
        return;
    }
}

void HintSystem::ShowSpecialHint(const std::string& booster, const HintConditionBase& condition) {
    _highlightSystem->Highlight(condition.FindTargetCoords(CurrentGrid()), HintSystemConstants::PowerUpHintCycleTime,
                                HintSystemConstants::PowerUpHintCyclesCount);
    // Lasts as long as the pulses, 1 × 6 = 6, then lifts the dimming. Until then ShowHint holds
    // back move hints.
    _highlightDelayTweener =
        Rx::Invoke(this, HintSystemConstants::PowerUpHintCycleTime * HintSystemConstants::PowerUpHintCyclesCount,
                   [this] { _highlightSystem->Reset(); });
    if (_boostButtons)
        _boostButtons->Hint(booster, HintSystemConstants::PowerUpHintCycleTime,
                            HintSystemConstants::PowerUpHintCyclesCount);
    // Recorded when shown, not when scheduled; TryLaunchSpecialHint then leaves this booster out.
    _specialHintsDoneThisMatch.insert(booster);
}

}  // namespace QFN::Match3
