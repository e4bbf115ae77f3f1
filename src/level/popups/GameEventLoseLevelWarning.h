// The warning that giving up a lost attempt also loses the event points of the level and the daily streak.
#pragma once

#include "engine/animation/Curve.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

class Button;
class DailyEventManager;
class GameEventIcon;
class IDailyEventManager;
class IGameEventManager;
class IGameEventResourceManager;
class Image;
class ProgressBar;
class Text;

/// Its confirmation counts both losses down to zero before it lets the level end.
class GameEventLoseLevelWarningViewPresenter : public ModalsViewPresenter {
public:
    static void Describe(TypeBuilder<GameEventLoseLevelWarningViewPresenter>& type);

    void Setup(int scoreWillBeLost, bool competitionProgressLost, bool isOutOfMoves, bool isDailyEventStreakLevel,
               std::function<void()> onExitClick);
    void OnExitClick();

    Signal<> BackClicked;

protected:
    void OnContextInitialized(IContext& context) override;

private:
    void SetInteractable(bool interactable);
    void SetupGameEventIcon();
    void Layout(bool isGameEventScore, bool isDailyEventLevel);
    [[nodiscard]] std::string DailyCount(int completed) const;
    /// From the start value to the final one, written each frame, rounded half to even.
    Routine CountDown(Ref<Text> text, int from, int to, std::function<std::string(int)> format);

    Ref<Button> _backButton, _exitButton;
    Ref<Image> _gameEventIcon;
    Ref<Text> _countText, _dailyEventCountText;
    Ref<Node> _outOfMovesState, _competitionProgressWarningText;
    std::vector<Ref<GameEventIcon>> _genericIcons;
    Ref<Node> _gameEventScorePanel, _dailyEventScorePanel, _buttonsPanel;
    Ref<Text> _gameEventTopIndexText, _gameEventLayoutIndexText, _dailyEventTopIndexText, _dailyEventLayoutIndexText;
    Ref<Node> _gameEventTopIndexObject, _gameEventLayoutIndexObject, _dailyEventTopIndexObject,
        _dailyEventLayoutIndexObject;
    Ref<Node> _gameEventTopIcon, _dailyEventTopIcon;
    Ref<ProgressBar> _dailyEventProgressBar, _gameEventProgressBar;
    bool _hideIndexNumbersIfOnlyOneEventIsActive = false;
    Curve _progressBarEaseFunction = Ease::Linear;
    float _progressBarDuration = 1;

    std::function<void()> _onExitClickEvent;
    int _gameEventScoreWillBeLost = 0;
    Service<IGameEventManager> _gameEventManager;
    Service<IGameEventResourceManager> _gameEventResourceManager;
    Service<IDailyEventManager> _dailyEventManager;
};

using IGameEventLoseLevelWarningViewPresenter = GameEventLoseLevelWarningViewPresenter;

/// Opened by the level's controller when the player turns down more moves and the level has something at stake.
class GameEventLoseLevelWarningController : public BaseModalsController<IGameEventLoseLevelWarningViewPresenter> {
public:
    using IModalsController::Setup;
    void Setup(int scoreWillBeLost, bool competitionProgressLost, bool isOutOfMoves, bool isDailyEventStreakLevel,
               std::function<void()> onExitClick, std::function<void()> onBackClick);

protected:
    void OnShow() override;
    void OnCloseButton() override;

private:
    void OnExit();

    std::function<void()> _onBack, _onExit;
    int _scoreWillBeLost = 0;
    bool _isOutOfMoves = false, _competitionProgressLost = false, _isDailyEventStreakLevel = false;
};

}  // namespace QFN
