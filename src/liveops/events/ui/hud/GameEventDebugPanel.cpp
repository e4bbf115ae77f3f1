/*
 * Drives a cheat panel that changes the score of one event, whose uid Refresh stores. Init links
 * the event manager and wires the buttons, so it has to run before a tap. Adding and setting read
 * the same input field, while the reset needs no number. Each action goes to the manager first and
 * then, if a progress widget was given, makes that widget catch up.
 */
#include "liveops/events/ui/hud/GameEventDebugPanel.h"

#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/ui/hud/UnifiedGameEventWidget.h"

namespace QFN {

void GameEventDebugPanel::Describe(TypeBuilder<GameEventDebugPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_addScoreButton, _setScoreButton, _resetEventButton, _scoreInputField, OnAddScoreButton,
                OnSetScoreButton, OnResetEventButton);
}

void GameEventDebugPanel::Init(IContext& context, UnifiedGameEventWidget* unifiedProgressBar) {
    _gameEventManager = context.Link<IGameEventManager>();
    _unifiedProgressBar = unifiedProgressBar;
    ReplaceOnClick(_addScoreButton, this, &GameEventDebugPanel::OnAddScoreButton);
    ReplaceOnClick(_setScoreButton, this, &GameEventDebugPanel::OnSetScoreButton);
    ReplaceOnClick(_resetEventButton, this, &GameEventDebugPanel::OnResetEventButton);
}

int GameEventDebugPanel::ParseScoreInputField() const {
    const std::string& text = _scoreInputField->GetText();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "25" gives 25, while "25x" stops early and gives -1, as do
    // an empty field and a number too large for int.
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : -1;
}

void GameEventDebugPanel::OnAddScoreButton() {
    const int score = ParseScoreInputField();
    // Drops a failed parse together with 0 and typed negatives, so at least one point is added.
    if (score < 1) return;
    _gameEventManager->IncrementScores(_eventUid, score);
    if (_unifiedProgressBar) _unifiedProgressBar->DebugAnimate(_eventUid, score);
}

void GameEventDebugPanel::OnSetScoreButton() {
    _gameEventManager->DebugSetScore(_eventUid, ParseScoreInputField());
    if (_unifiedProgressBar) _unifiedProgressBar->Refresh();
}

void GameEventDebugPanel::OnResetEventButton() {
    _gameEventManager->DebugReleaseEvent(_eventUid);
    if (_unifiedProgressBar) _unifiedProgressBar->Refresh();
}

}  // namespace QFN
