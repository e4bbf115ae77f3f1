// The developers' short cuts through one race, on its HUD button in debug builds.
#pragma once

#include <optional>

#include "core/context/Service.h"
#include "engine/scene/Component.h"

namespace QFN {

class Button;
class IContext;
class IRaceEventManager;
class InputField;
class Toggle;

/// Adds to or sets the player's score in the race, or leaves and releases the race; its switch turns the race
/// pop-up's made-up opponents on and off.
class RaceEventDebugPanel : public Component {
public:
    static void Describe(TypeBuilder<RaceEventDebugPanel>& type);

    void Init(IContext& context);
    /// The race that the panel works on.
    void Refresh(const std::string& eventUid) { _eventUid = eventUid; }

    [[nodiscard]] const std::string& EventUid() const { return _eventUid; }
    /// The typed score as a 32-bit integer; -1 when it is not one.
    [[nodiscard]] static int ParseScore(std::string_view text);

private:
    void OnAddScore();
    void OnSetScore();
    void OnResetEvent();
    [[nodiscard]] int TypedScore() const;

    Ref<Button> _addScoreButton;
    Ref<Button> _setScoreButton;
    Ref<Button> _resetEventButton;
    Ref<InputField> _scoreInputField;
    Ref<Toggle> _opponentsDebugToggle;

    Service<IRaceEventManager> _raceEventManager;
    std::string _eventUid;
};

}  // namespace QFN
