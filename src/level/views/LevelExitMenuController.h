#pragma once

#include <functional>
#include <vector>

#include "base/Math.h"
#include "core/context/Service.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "match3/model/Stage.h"

namespace QFN {

class IGameEventMatch3Manager;

class Animator;
class IContext;
class Button;
class GameController;
class IEventDispatcher;
class Level;
class LivesManager;
class LocalizedTextPro;
class ModalsSlideDownAnimation;
class PaletteApplier;
class PopupStagePaletteApplier;
class IGameEventResourceManager;
class SettingsBar;
class Text;
struct InfiniteLivesPeriodEndEvent;

namespace Match3 {
class Match3SimulationPlayer;
}

/// The pause menu of the level screen: the settings and the end of the game. After the first move, ending the game
/// first shows what it costs: the life that was spent and what live events would lose. Owned by a node of the level
/// screen; the level controller initialises it each time that it shows it.
class LevelExitMenuController : public Component {
public:
    static void Describe(TypeBuilder<LevelExitMenuController>& type);

    void Init(IContext& context, bool shouldShowLifeLose, bool isInfiniteLives, bool isDailyEventStreakBroken,
              bool isRaceEventStreakBroken, bool isDoubleScoreStreakBroken, int discoRushLostScore, Stage stage,
              std::function<void()> onLeave);
    void ShowExitMenu();
    void ResetOnRetry(const Level& level);

    /// From the moment that the menu shows until 3 seconds after it has gone.
    bool isExitPanelVisible = false;

private:
    void OnDisable() override;
    void Update() override;

    void Subscribe();
    void Unsubscribe();
    void HideExitMenu();
    /// The exit menu's clip has ended.
    void OnExitMenuHidden();
    void ExitWithoutLoss();
    void ShowLoseLifePanel();
    void ApplyPalette();
    void SetupLifeLoss();
    [[nodiscard]] bool CheckEventLoss();
    [[nodiscard]] float LosePanelHeightWithEventRows() const;
    void LeaveGame();
    Routine LifeLostRoutine();
    void HideLoseLifePanel(std::function<void()> then = {});
    void OnInfiniteLivesEnded(const InfiniteLivesPeriodEndEvent& event);
    void HideBoth();

    Ref<Node> _exitMenuHolder;
    Ref<Animator> _exitMenuAnimator;
    Ref<Button> _endGameButton;
    Ref<SettingsBar> _settingsBar;
    std::vector<Ref<Button>> _exitMenuCloseButtons;
    Ref<Node> _loseLifeMenuHolder;
    Ref<Node> _loseLifePanelRectTransform;
    /// Slides the lose-life panel into view and out of it.
    Ref<ModalsSlideDownAnimation> _livesLosingAnimator;
    Ref<Animator> _livesLosingMainAnimator;
    Ref<LocalizedTextPro> _levelHeaderText;
    Ref<Button> _okayButton;
    std::vector<Ref<Button>> _loseLifeCloseButtons;
    Ref<PopupStagePaletteApplier> _popupStagePaletteApplier;
    /// For the palette of a side-map event.
    Ref<PaletteApplier> _popupPaletteApplier;
    Ref<Text> _livesCount;
    Ref<Node> _losePanelDefaultState;
    Ref<Text> _infLivesTimer;
    Ref<Node> _losePanelInfiniteState;
    std::vector<Ref<Text>> _loseGameEventScoreTexts;
    Ref<Node> _eventItem;
    Ref<Node> _weekendTourStreakIcon;
    Ref<Node> _raceEventStreakIcon;
    Ref<Node> _discoRushLostIcon;
    Ref<Text> _discoRushLostText;
    Ref<Node> _eventLossPanel;
    Ref<Node> _doubleScoreStreakItem;
    bool _showLifeCount = true;
    float _delayBeforeLifesTextUpdate = 0.5f;
    float _delayBeforeModalBeingHiddenOnHeartLose = 1.5f;
    Vec2 _losePanelNoEventScale{0, 643};
    Vec2 _losePanelEventScale{0, 840};

    bool _shouldShowLifeLose = false;
    bool _isInfLives = false;
    bool _isDailyEventStreakBroken = false;
    bool _isRaceEventStreakBroken = false;
    bool _isDoubleScoreStreakBroken = false;
    int _discoRushLostScore = 0;
    Stage _currentStage = Stage::Good;
    std::function<void()> _onLeave;
    Tween _visibleFor;
    RoutineHandle _lifeLost;

    Service<IGameEventMatch3Manager> _gameEventMatch3Manager;
    Service<IGameEventResourceManager> _gameEventResourceManager;
    Service<LivesManager> _livesManager;
    Service<GameController> _gameController;
    Service<Match3::Match3SimulationPlayer> _match3SimulationPlayer;
    Service<IEventDispatcher> _eventDispatcher;
};

}  // namespace QFN
