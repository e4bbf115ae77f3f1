#pragma once

#include "engine/runtime/Signal.h"
#include "engine/ui/Control.h"

namespace QFN {

class ToggleGroup;

/// On or off: a switch, a check box or, in a group, a tab.
class Toggle : public Control, public IClickHandler {
public:
    static void Describe(TypeBuilder<Toggle>& type);

    [[nodiscard]] bool IsOn() const { return _isOn; }
    void SetOn(bool on) { Change(on, true); }
    void SetOnSilently(bool on) { Change(on, false); }

    void OnPointerClick(const PointerEvent& event) override;
    void OnFieldsChanged() override;

    Signal<bool> onValueChanged;

    Ref<ToggleGroup> group;
    std::vector<Ref<Node>> shownWhenOn, shownWhenOff;
    /// Slides to x = `knobTravel` when on, and to the opposite when off.
    Ref<Node> knob;
    float knobTravel = 0;

protected:
    void OnEnable() override;

private:
    void Change(bool on, bool notify);
    void Show();
    void Update() override;

    bool _isOn = false;
};

/// Keeps at most one on of the toggles below its node that name it as their group.
class ToggleGroup : public Component {
public:
    static void Describe(TypeBuilder<ToggleGroup>& type);

    /// In the order of the tree, hidden ones too.
    [[nodiscard]] std::vector<Toggle*> Toggles() const;
    [[nodiscard]] std::optional<int> Selected() const;
    void Select(int index);

    Signal<int> onSelected;
    /// Whether a tap can switch off the one that is on.
    bool allowNone = false;
};

}  // namespace QFN
