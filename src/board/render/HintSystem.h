#pragma once

#include <map>
#include <set>

#include "core/context/IContext.h"
#include "engine/animation/Tween.h"
#include "match3/engine/PossibleMove.h"

namespace PBConfig {
struct HintSystemConfig;
}

namespace QFN {
class IEventDispatcher;
class IInputController;
class IScreensManager;
class Level;
class UserSettings;
struct LevelHolder;
}  // namespace QFN

namespace QFN::Match3 {

class CommonSettings;
class GoalsSystem;
class HighlightSystem;
class IBoosterHints;
class PlayedAttempt;
class TileController;
class TilesResources;

namespace HintSystemConstants {
inline constexpr float PowerUpHintCycleTime = 1;
inline constexpr int PowerUpHintCyclesCount = 6;
inline constexpr float PowerUpHintTileScaleMult = 1.1f;
inline constexpr float DimTimeOverride = 0.25f;
}  // namespace HintSystemConstants

/// When a booster is worth a hint, and where.
class HintConditionBase {
public:
    virtual ~HintConditionBase() = default;
    [[nodiscard]] virtual bool IsSatisfiedBy(const Grid& grid, const GoalsSystem& goalSystem) const = 0;
    [[nodiscard]] virtual std::vector<Coords> FindTargetCoords(const Grid& grid) const = 0;
};

/// Little is left of every goal that lies on the board.
class ShovelGoalTargetCondition final : public HintConditionBase {
public:
    explicit ShovelGoalTargetCondition(int goalLeftNumberThreshold)
        : _goalLeftNumberThreshold(goalLeftNumberThreshold) {}

    bool IsSatisfiedBy(const Grid& grid, const GoalsSystem& goalSystem) const override;
    std::vector<Coords> FindTargetCoords(const Grid& grid) const override;

private:
    int _goalLeftNumberThreshold;
};

/// Shows a player who hesitates a good move and, once a level, a booster that would help. A service of the level.
class HintSystem : public ContextService {
public:
    static constexpr float AdditionalHintDelay = 2.5f;

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;
    void SetupForLevel(const Level& level);

    /// For the tutorials.
    void SetHintsActiveAndEnabled(bool value);
    /// The two tiles nudge towards each other, by that share of a cell, and those that they would match wobble.
    void ShowPossibleMove(const PossibleMove& move, bool shouldHighlight = true, float hintMoveDistance = 0.2f,
                          int loops = 4);

    /// Takes away what is shown, when the player does something.
    void ResetAllHints();
    /// Starts the wait for the next hint anew, if there is a move to be made.
    void RefreshHintsActiveState();

private:
    [[nodiscard]] const Grid& CurrentGrid() const;
    void Subscribe(IContext& context);
    void SetHintsActive(bool active);
    void StopHints();
    void ShowHint();
    void ResetPowerUpHint();
    void TryLaunchSpecialHint();
    void ShowSpecialHint(const std::string& booster, const HintConditionBase& condition);

    std::shared_ptr<const PBConfig::HintSystemConfig> _config;
    bool _enabled = true;
    std::vector<std::string> _eligibleBoosts;
    std::set<std::string> _boostersUnlocked, _specialHintsDoneThisMatch;
    std::multimap<std::string, std::shared_ptr<const HintConditionBase>> _powerUpHintConditions{
        {"shovel", std::make_shared<ShovelGoalTargetCondition>(2)}};

    RoutineHandle _hintTimerDisposable;
    Tween _specialHintTweener, _highlightDelayTweener;
    /// Of the next hint among the best moves.
    std::size_t index = 0;
    std::optional<PossibleMove> _currentMove;

    Ref<IContext> _context;
    Service<LevelHolder> _levelHolder;
    Service<PlayedAttempt> _gameController;
    Service<GoalsSystem> _goalsSystem;
    Service<CommonSettings> _settings;
    Service<HighlightSystem> _highlightSystem;
    Service<TileController> _tileController;
    Service<TilesResources> _tilesResources;
    Service<IEventDispatcher> _eventDispatcher;
    Service<UserSettings> _userSettings;
    Service<IScreensManager> _screensManager;
    /// These two are null for a board without a level's screen around it.
    Service<IInputController> _input;
    Service<IBoosterHints> _boostButtons;
};

}  // namespace QFN::Match3
