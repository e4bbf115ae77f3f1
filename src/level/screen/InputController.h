// The player's touches on the board: swipes, taps, double taps and long holds, and the touches of an active booster.
#pragma once

#include <memory>

#include "board/render/LevelLinks.h"
#include "core/context/IContext.h"
#include "core/events/Events.h"
#include "engine/runtime/Promise.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"
#include "level/screen/Boosts.h"
#include "match3/actions/PlayerInput.h"

namespace QFN {

class GameController;
class IEventDispatcher;
class ISwapMachine;
struct Gesture;

namespace Match3 {
class FxRenderer;
class IGridController;
class Match3SimulationPlayer;
}  // namespace Match3

/// A booster's touch began off the board, which puts the booster down.
QFN_EVENT(BoosterInputCancelled);
QFN_EVENT(BoostEnabledEvent);
QFN_EVENT(BoostDisabledEvent);

/// The touch being made, and what the touches before it leave for the next. Replaced whole to be reset.
struct InputState {
    Match3::Coords FirstCoords{0, 0};
    Match3::Coords SecondCoords{0, 0};
    bool IsSwipe = false;
    bool SwipeBlocked = false;
    bool IsTap = false;
    std::optional<BoostWrapper> Boost;
    float StartTime = 0;
    float LastUpTime = 0;
    int TapCount = 1;
};

/// Turns touches on the board into moves. A component of the level controller's node, registered in the level's
/// context as IInputController.
class EasyTouchInputController : public Component,
                                 public IInputController,
                                 public IContextInitializable,
                                 public IContextReleasable {
public:
    using CoordsPair = Match3::CoordsPair;

    static constexpr float TapMaxDuration = 0.5f;
    static constexpr float LongHoldTapDuration = 1.0f;
    /// Real seconds between two refusals that the player is shown.
    static constexpr float UnswappableEventMinDelay = 2.0f;

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    void SelectTile(Match3::Coords cell) override { OnTileSelected(cell); }
    void UnselectTileAndClearState() override;
    void AutoDoubleTap(Match3::Coords cell) override;
    void AutoSwap(Match3::Coords first, Match3::Coords second) override;

    [[nodiscard]] const InputState& State() const { return *_state; }

    // The three raw events of a touch. Positions are pixels of the screen.
    void OnTouchStart(const Gesture& gesture);
    void OnTouchDown(const Gesture& gesture);
    void OnTouchUp(const Gesture& gesture);

    void OnBoostEnabled(const BoostWrapper& wrapper);
    void OnBoostDisabled(const BoostWrapper& wrapper);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Subscribe();
    void Unsubscribe();
    void ClearState();

    void OnStartNormal(Vec2 position);
    void OnDownNormal(Vec2 position);
    void OnUpNormal(Vec2 position);
    void ProcessSwipe(Vec2 position);
    [[nodiscard]] std::optional<Match3::Coords> IsSwipePossible(Vec2 position) const;
    [[nodiscard]] bool IsSwapAllowed(Match3::Coords candidate) const;
    void OnSwapUnswappable(Match3::Coords candidate);
    void SwapTile(Match3::Coords first, Match3::Coords second);
    void TapTile(Match3::Coords cell, int tapCount);
    [[nodiscard]] bool IsTapAllowed(Match3::Coords cell) const;
    void Highlight(Match3::Coords cell, bool value);

    enum class Phase { Start, Down, Up };
    void OnStartBoosted(Vec2 position) { OnBoosted(Phase::Start, position); }
    void OnDownBoosted(Vec2 position) { OnBoosted(Phase::Down, position); }
    void OnUpBoosted(Vec2 position) { OnBoosted(Phase::Up, position); }
    void OnBoosted(Phase phase, Vec2 position);
    Routine RunBoosted(Phase phase, Match3::Coords cell, BoostWrapper boost, std::shared_ptr<InputState> state);
    void FinishBoost(const BoostWrapper& boost);

    [[nodiscard]] bool IsLocked() const;
    [[nodiscard]] bool GameEnded() const;
    [[nodiscard]] static float Now();

    std::shared_ptr<InputState> _state = std::make_shared<InputState>();
    Match3::Coords _lastTapCoords{0, 0};
    double _lastUnswappableSwapAttempt = 0;
    bool _initialized = false;
    /// The touch began on the interface, which has it.
    bool _touchOnInterface = false;

    Service<Match3::IGridController> _gridController;
    Service<GameController> _gameController;
    Service<IEventDispatcher> _eventDispatcher;
    Service<ISwapMachine> _swapMachine;
    Service<IBoostButtonsController> _boostButtonsController;
    Service<Match3::FxRenderer> _fxRenderer;
    Service<Match3::Match3SimulationPlayer> _match3SimulationPlayer;
};

}  // namespace QFN
