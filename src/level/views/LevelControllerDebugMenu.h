#pragma once

#include "engine/scene/Component.h"

namespace QFN {

class Button;
class GameController;
class IForceWinLosable;
class Text;
class Toggle;

/// The developers' short cuts through a level. Only a debug build shows the button that opens it. Owned by a node of
/// the level's screen.
class LevelControllerDebugMenu : public Component {
public:
    static void Describe(TypeBuilder<LevelControllerDebugMenu>& type);

    void Init(IForceWinLosable& controller, GameController& gameController);
    void Open();
    void Close();

private:
    Ref<Node> _panel;
    Ref<Button> _openButton;
    Ref<Button> _winButton, _loseButton, _collectGoalsButton, _replayDataButton, _oneMoveButton, _outOfMovesButton;
    Ref<Text> _seedText;
    /// While it is on, each attempt starts from the seed that is shown.
    Ref<Toggle> _seedLockToggle;
    Ref<GameController> _gameController;
};

}  // namespace QFN
