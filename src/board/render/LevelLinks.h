// What the board on screen needs of the level around it. The level implements these and registers them in its
// context; the board includes nothing of the level, its boosters, events or lessons. The level's context must answer
// `PlayedAttempt`, `IGoalDisplay` and a `GoalsSystem`; a board without a level around it does without the others.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/render/IGridController.h"
#include "core/events/Events.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/Signal.h"
#include "match3/actions/AutoBoosterInputFactory.h"
#include "match3/engine/SimulationInputParams.h"
#include "match3/model/GoalType.h"

namespace QFN {

class Level;
class Node;
struct Sprite;

class IInputController {
public:
    virtual ~IInputController() = default;

    virtual void SelectTile(Match3::Coords cell) = 0;
    virtual void UnselectTileAndClearState() = 0;
    /// As if the player had done it, unless the board is locked.
    virtual void AutoDoubleTap(Match3::Coords cell) = 0;
    virtual void AutoSwap(Match3::Coords first, Match3::Coords second) = 0;

    /// A cell with a tile that can move was chosen.
    Signal<Match3::Coords> OnTileSelected;
    Signal<Match3::Coords> OnTileLongHoldEvent;
    Signal<> OnTileUnselected;
};

/// A button of the bar was pressed. Raised on the next frame.
QFN_EVENT(BoostButtonPressedEvent);

/// The control that cuts a won level's celebration short.
class ILevelSkipper {
public:
    virtual ~ILevelSkipper() = default;
    virtual void AllowToSkip() = 0;
    virtual void ForbidToSkip() = 0;
    /// While blocked, a tap only shows the text.
    virtual void BlockSkippingWithLocalizedText(const std::string& textId) = 0;
    virtual void UnblockSkipping() = 0;
    [[nodiscard]] virtual bool Skipped() const = 0;
};

}  // namespace QFN

namespace QFN::Match3 {

class GoalsSystem;

/// The meter that fills as tiles go and gives a colour bomb when it is full.
class ISuperBoostMeter {
public:
    virtual ~ISuperBoostMeter() = default;

    /// Whether the meter is ready, so that a won level's end fires it.
    [[nodiscard]] virtual bool IsAllowedToUse() const = 0;
    /// Adds what the pair of specialities is worth, in either order.
    virtual void AddProgress(TileSpeciality firstSpec, TileSpeciality secondSpec, Coords firstCoord, Coords secondCoord,
                             bool bonusTime) = 0;
    virtual void ResetProgress() = 0;
    /// Tiles that the super boost placed do not fill it again.
    virtual void RegisterSuperBoostTile(int tileId) = 0;
    virtual void UnRegisterSuperBoostTile(int tileId) = 0;
    [[nodiscard]] virtual bool IsTileCreatedBySuperBoost(int tileId) const = 0;
};

/// The panel of the super boost, from which its colour bomb flies onto the board.
class ISuperBoostLauncher {
public:
    virtual ~ISuperBoostLauncher() = default;
    /// `onComplete` runs once the bomb has landed, or at once when there is nothing to fly.
    virtual void UseColorBombAsSuperBoost(std::optional<Coords> position, std::function<void()> onComplete) = 0;
};

/// The video that films a won level.
class IVictoryRecording {
public:
    virtual ~IVictoryRecording() = default;
    virtual void PauseRecording() = 0;
};

/// The counter of the moves left, beside the board.
class IMovesCounter {
public:
    virtual ~IMovesCounter() = default;
    /// Shows one move fewer, before the attempt counts it.
    virtual void ReduceTextNumber() = 0;
    virtual void PlayHit() = 0;
    /// Counts up from `currentMoves`; how long that takes.
    virtual float AnimateNewMoves(int toAdd, int currentMoves) = 0;
    /// Where a comet starts.
    [[nodiscard]] virtual Node& TextTargetTransform() const = 0;
};

/// The buttons of the boosters below the board, which a hint makes pulse.
class IBoosterHints {
public:
    virtual ~IBoosterHints() = default;
    virtual void Hint(const std::string& boosterId, float cycleTime, int cyclesCount) = 0;
    virtual void StopHint() = 0;
};

/// Puts the boosters that a level starts with onto the board.
class IExtraBoosterPlacer {
public:
    virtual ~IExtraBoosterPlacer() = default;
    [[nodiscard]] virtual bool IsBoardBusy() const = 0;
    /// Each placement that the rules made; none when no cell could take it.
    virtual std::vector<AutoBoostInstance> PlaceBoosterToRandomCell(const AutoBoostInstance& booster) = 0;
};

/// What the board asks of the level beyond its own data: what levels inherit from those before them, its lessons, the
/// player's boosters and its analytics.
class ILevelRules {
public:
    virtual ~ILevelRules() = default;
    /// The boosters that the level's bar offers, those that it inherits included.
    [[nodiscard]] virtual std::vector<std::string> EligibleBoosts(const Level& level) const = 0;
    /// A lesson runs on this stage of the level, which places its own boosters.
    [[nodiscard]] virtual bool IsLevelBusyWithTutorial(const Level& level) const = 0;
    [[nodiscard]] virtual bool IsInfiniteBoosterActive(std::string_view booster) const = 0;
    /// The playback waits for something that does not come.
    virtual void ReportStuckEvent(std::string_view action) = 0;
};

/// The level's live event and collection races, which take what the board collects for them.
class ILevelEvents {
public:
    virtual ~ILevelEvents() = default;
    /// Before an attempt's board is made: fixes what the attempt plays for.
    virtual void Setup(Level& level) = 0;
    [[nodiscard]] virtual bool IsCollectRace() const = 0;
    /// Whether the level plays for a live event, and for any race.
    [[nodiscard]] virtual bool HasGameEvent() const = 0;
    [[nodiscard]] virtual bool HasRaces() const = 0;
    virtual void AddGameEventScore(int score) = 0;
    /// Items collected on the board, for every collection race.
    virtual void AddRaceScore(int score) = 0;
};

/// How the level's live event dresses the board. The level answers nothing for a level that plays for no event.
class IBoardEventLooks {
public:
    virtual ~IBoardEventLooks() = default;
    /// Chooses the plain colour that wears the event's skin on this level, and tells the event: the colour and the
    /// name of its picture; none when nothing is reskinned.
    virtual std::optional<std::pair<TileKinds, std::string>> PickTileReskin(const Level& level) = 0;
    /// The event's picture of that name, while the event reskins plain tiles.
    [[nodiscard]] virtual std::shared_ptr<const Sprite> ReskinSprite(const std::string& spriteName) const = 0;
    /// The event's own chequer for the board of its side map: the one of the two that `index` gives; none when the
    /// event has none.
    [[nodiscard]] virtual std::optional<Asset<Sprite>> EventCellBackground(int index) const = 0;
    /// Shows the current event's icon in a piece's view, and hides it without one.
    virtual void RefreshEventIcon(Node& view) = 0;
};

/// The attempt that is being played, as the board reads it. Its owner, the game controller, derives from it and alone
/// changes it; what a simulation leaves enters it in one place, `AdoptSimulation`, which the simulation player calls
/// for each result that it keeps.
class PlayedAttempt : public IBoardInputLock {
public:
    [[nodiscard]] virtual bool IsInputLocked() const = 0;
    /// The attempt's state as the simulation left it: after a move, or after the board's set-up.
    virtual void AdoptSimulation(const AttemptState& state) = 0;
    /// The playback has shown the title of the bonus time.
    virtual void StartBonusTime() = 0;

    [[nodiscard]] int RemainingMoves() const { return _remainingMoves; }
    [[nodiscard]] bool GameEnded() const { return _gameEnded; }
    [[nodiscard]] bool IsBonusTime() const { return _isBonusTime; }
    [[nodiscard]] bool SimulateLoopException() const { return _simulateLoopException; }
    /// The board as the attempt began.
    [[nodiscard]] const std::shared_ptr<const Grid>& OriginalGrid() const { return _originalGrid; }
    /// A simulation works on a copy of it.
    [[nodiscard]] const AttemptState& Attempt() const { return _attempt; }

protected:
    int _remainingMoves = 0;
    bool _gameEnded = false;
    bool _isBonusTime = false;
    bool _simulateLoopException = false;
    std::shared_ptr<const Grid> _originalGrid;
    AttemptState _attempt;
};

/// One piece that counted for a goal.
struct GoalProgress {
    GoalType Goal = GoalType::None;
    Match3::DamageSource DamageSource = Match3::DamageSource::None;
    Coords From;
    int TileId = 0;
    std::optional<int> Skin{};
    Coords CoordsOffset{};
    /// The tile's place in its match, and how many tiles of its colour were matched at once.
    int MatchIndex = -1;
    int SameTileCount = -1;
};

/// Shows the goals and the score as the playback reaches them; the `GoalsSystem` is ahead of it. The goal panel is
/// registered as this.
class IGoalDisplay {
public:
    virtual ~IGoalDisplay() = default;

    virtual void VisualizeGoalProgressIfNeeded(const GoalProgress& progress) = 0;
    virtual void OnTileCreated(const Tile& tile) = 0;
    virtual void OnTileModCreated(TileState mod) = 0;
    virtual void OnTileModRemoved(Coords coords, TileState mod, DamageSource damageSource) = 0;
    /// For a goal that appears during play.
    virtual void AddGoals(const Grid& grid, const GoalsSystem& goals, GoalType goalType) = 0;
    virtual void SetAllGoalsFinished() = 0;
    virtual void OnScoreChanged(int score) = 0;
    virtual void OnVaduScoreChanged(int score, bool shouldAnimateVadu) = 0;
};

}  // namespace QFN::Match3
