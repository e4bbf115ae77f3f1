#pragma once

#include "core/context/Service.h"
#include "engine/scene/Component.h"

namespace QFN {

class Button;
class IContext;
class IGameEventManager;
class InputField;
class UnifiedGameEventWidget;

/// Adds or sets the score of the widget's event; its button shows only where cheats are built in.
class GameEventDebugPanel : public Component {
public:
    static void Describe(TypeBuilder<GameEventDebugPanel>& type);

    void Init(IContext& context, UnifiedGameEventWidget* unifiedProgressBar = nullptr);
    void Refresh(const std::string& eventUid) { _eventUid = eventUid; }
    void OnAddScoreButton();
    void OnSetScoreButton();
    void OnResetEventButton();
    /// -1 for what is not a whole number.
    [[nodiscard]] int ParseScoreInputField() const;

private:
    Ref<Button> _addScoreButton, _setScoreButton, _resetEventButton;
    Ref<InputField> _scoreInputField;
    Ref<UnifiedGameEventWidget> _unifiedProgressBar;
    Service<IGameEventManager> _gameEventManager;
    std::string _eventUid;
};

}  // namespace QFN
