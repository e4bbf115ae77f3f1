/*
 * Wires a panel of buttons to the operations that force a level's outcome or state, and a toggle
 * that fixes the random seed. Init does all the wiring and leaves the panel closed; Open and Close
 * then only switch it.
 */
#include "level/views/LevelControllerDebugMenu.h"

#include "core/AppDefinesConverter.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Toggle.h"
#include "level/GameController.h"
#include "level/IForceWinLosable.h"

namespace QFN {

void LevelControllerDebugMenu::Describe(TypeBuilder<LevelControllerDebugMenu>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_panel, _openButton, _winButton, _loseButton, _collectGoalsButton, _replayDataButton, _oneMoveButton,
                _outOfMovesButton, _seedText, _seedLockToggle, Open, Close);
}

void LevelControllerDebugMenu::Init(IForceWinLosable& controller, GameController& gameController) {
    _gameController = &gameController;
    _openButton->SetActive(AppDefinesConverter::QfnDebug);
    Close();

    // Pairs each button with a member function of the controller, so one loop wires them all. The
    // handlers hold the controller by reference, so it must outlive them.
    for (const auto& [button, operation] : {std::pair(_winButton, &IForceWinLosable::ForceWin),
                                            {_loseButton, &IForceWinLosable::ForceLose},
                                            {_collectGoalsButton, &IForceWinLosable::CollectGoals},
                                            {_replayDataButton, &IForceWinLosable::GetReplayData},
                                            {_oneMoveButton, &IForceWinLosable::SetOneMove},
                                            {_outOfMovesButton, &IForceWinLosable::ShowOutOfMoves}}) {
        ReplaceOnClick(button, &controller, [this, &controller, operation] {
            // The panel closes before the operation runs, so it does not cover what the operation
            // brings up.
            Close();
            (controller.*operation)();
        });
    }
    // Drops the listener of an earlier Init, so that a repeated Init leaves one.
    _seedLockToggle->onValueChanged.RemoveAll(this);
    _seedLockToggle->onValueChanged.Add(this, [this](bool isLocked) {
        // Switching on copies the current attempt's seed to the static NextSeed; switching off
        // writes 0 there.
        GameController::NextSeed = isLocked ? _gameController->Attempt().Random.Seed : 0;
    });
}

void LevelControllerDebugMenu::Open() {
    // Read at each opening, because a later attempt can have another seed. Before Init there is no
    // controller and the text stays as it is.
    if (_gameController) _seedText->SetText(std::to_string(_gameController->Attempt().Random.Seed));
    _panel->SetActive(true);
}

void LevelControllerDebugMenu::Close() { _panel->SetActive(false); }

}  // namespace QFN
