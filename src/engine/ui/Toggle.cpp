/*
 * Switches toggles on and off and holds a group to one choice. A tap and both setters end in
 * Change, which stores the value, switches off the rest of the group, shows the matching nodes and
 * then tells the listeners. The group stores no selection: it works it out from its toggles at
 * each question, so the two cannot disagree.
 */
#include "engine/ui/Toggle.h"

#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN {

void Toggle::Describe(TypeBuilder<Toggle>& type) {
    type.Extends<Control>().Field("isOn", &Toggle::_isOn);
    QFN_MEMBERS(group, shownWhenOn, shownWhenOff, knob, knobTravel, SetOn);
    type.Optional({"group", "shownWhenOn", "shownWhenOff", "knob"});
}

void Toggle::OnEnable() {
    Show();
    if (knob) knob->SetX(_isOn ? knobTravel : -knobTravel);
}

void Toggle::OnFieldsChanged() {
    Control::OnFieldsChanged();
    Show();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    // Without allowNone a tap on the toggle that is on does nothing, so tapping cannot leave the
    // group empty.
    if (!CanInteract() || (_isOn && group && !group->allowNone)) return;
    PlaySound();
    SetOn(!_isOn);
}

void Toggle::Change(bool on, bool notify) {
    if (std::exchange(_isOn, on) == on) return;
    if (on && group) {
        for (Toggle* other : group->Toggles()) {
            if (other != this) other->Change(false, notify);
        }
    }
    Show();
    if (!notify) return;
    onValueChanged(on);
    // Reads _isOn again, because a listener called just above may have switched this toggle off.
    if (const auto selected = _isOn && group ? group->Selected() : std::nullopt) group->onSelected(*selected);
}

void Toggle::Show() {
    for (const auto& node : shownWhenOn) {
        if (node) node->SetActive(_isOn);
    }
    for (const auto& node : shownWhenOff) {
        if (node) node->SetActive(!_isOn);
    }
}

void Toggle::Update() {
    const float goal = _isOn ? knobTravel : -knobTravel;
    if (!knob || knob->Position().x == goal) return;
    // What is left shrinks exponentially with time, whatever the frame rate: at 60 frames a second
    // about 69% remains after each. Below 0.1 it snaps to the goal, which ends the work.
    const float left = (knob->Position().x - goal) * std::exp(-22 * Time::RealDelta());
    knob->SetX(std::abs(left) < 0.1f ? goal : goal + left);
}

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(allowNone, Select);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    auto toggles = GetNode().GetAllInChildren<Toggle>(true);
    std::erase_if(toggles, [this](const Toggle* toggle) { return toggle->group.Get() != this; });
    return toggles;
}

std::optional<int> ToggleGroup::Selected() const {
    const auto toggles = Toggles();
    const auto on = std::ranges::find_if(toggles, &Toggle::IsOn);
    return on == toggles.end() ? std::nullopt : std::optional<int>(on - toggles.begin());
}

void ToggleGroup::Select(int index) { Toggles().at(index)->SetOn(true); }

}  // namespace QFN
