/*
 * Shows one choice out of a list and opens that list in an overlay tree of its own. Open builds
 * the overlay from the two templates, fits it beside the control and takes the focus; a picked
 * option, a tap outside, Back, Enter, a lost focus or disabling ends in Close. The overlay's
 * toggles hold indexes into the options, so the list closes before the options are replaced.
 */
#include "engine/ui/Dropdown.h"

#include "engine/input/UiEvents.h"
#include "engine/render/Groups.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"

namespace QFN {

void Dropdown::Describe(TypeBuilder<Dropdown>& type) {
    type.Extends<Control>().Field("options", &Dropdown::_options).Field("value", &Dropdown::_value);
    QFN_MEMBERS(caption, menu, item);
}

void Dropdown::OnWake() {
    Control::OnWake();
    SetValueSilently(_value);
}

void Dropdown::OnDisable() {
    Control::OnDisable();
    Close();
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    Close();
    _options = std::move(options);
    SetValueSilently(_value);
}

void Dropdown::SetValue(int index) {
    const int before = _value;
    SetValueSilently(index);
    // Compared after clamping: with three options and the last one chosen, SetValue(9) ends at 2
    // again and raises nothing.
    if (_value != before) onValueChanged(_value);
}

void Dropdown::SetValueSilently(int index) {
    // Without options the upper bound would be -1, below the lower one, which std::clamp does not
    // allow; the inner max makes it 0.
    _value = std::clamp(index, 0, std::max(0, static_cast<int>(_options.size()) - 1));
    if (caption) caption->SetText(_options.empty() ? "" : _options[_value]);
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!CanInteract()) return;
    PlaySound();
    Open();
}

void Dropdown::OnKey(Key key) {
    if (key == Key::Back || key == Key::Enter) Close();
}

void Dropdown::Open() {
    if (IsOpen() || _options.empty()) return;
    // A root of its own, so that no list or pop-up around the control clips it.
    Node& overlay = Node::Create("DropdownOverlay");
    _overlay = &overlay;
    overlay.Add<Canvas>();
    overlay.Add<SortingGroup>().layer = SortingLayer::Top;
    Node& outside = Node::Create("outside", &overlay);
    outside.Stretch();
    outside.Add<Button>().onClick.Add(this, &Dropdown::Close);
    outside.Require<Button>().pressedScale = 1;

    Node& panel = menu->Instantiate(&overlay);
    auto* list = panel.GetInChildren<ScrollView>();
    if (!list) throw std::logic_error("A drop-down's menu needs a ScrollView");
    for (int index = 0; index < std::ssize(_options); ++index) AddItem(*list, index);
    Place(panel, *list);
    list->Reveal(list->content->Child(_value));
    System<UiEvents>().SetFocus(this, &overlay);
}

void Dropdown::AddItem(ScrollView& list, int index) {
    auto& toggle = item->Instantiate<Toggle>(list.content);
    toggle.GetNode().name = fmt::format("option{}", index + 1);
    if (auto* text = toggle.GetNode().GetInChildren<Text>()) text->SetText(_options[index]);
    toggle.SetOnSilently(index == _value);
    toggle.onValueChanged.Add(this, [this, index] {
        // Closing first lets listeners of onValueChanged find the list closed.
        Close();
        SetValue(index);
    });
}

/// Below the control if there is more room there, else above it; no taller than its template or its options.
void Dropdown::Place(Node& panel, ScrollView& list) const {
    const Rect pixels = Screen::BoundsOf(GetNode());
    const auto toOverlay = [this](Vec2 pixel) { return Screen::ToLocal(*_overlay, pixel).value_or(Vec2(0)); };
    const Rect control = Rect::FromMinMax(toOverlay(pixels.Min()), toOverlay(pixels.Max()));
    const float below = control.y - _overlay->LocalRect().y, above = _overlay->LocalRect().Max().y - control.Max().y;

    panel.SetWidth(control.width);
    // The new width and the added options must be laid out before the sizes below are read.
    Layout::Flush();
    // Height that the options leave empty: a viewport of 400 around content of 240 takes 160 off
    // the panel.
    const float spare = std::max(0.0f, list.Viewport().Size().y - list.content->Size().y);
    panel.SetHeight(std::min(panel.Size().y - spare, std::max(below, above)));
    // A list that fits below opens down even if there is more room above. With 200 below and 740
    // above, a panel of 150 opens down and one of 700 opens up.
    const bool opensDown = below >= panel.Size().y;
    panel.SetPivot({0.5f, opensDown ? 1 : 0});
    panel.SetLocalPosition(Vec2(control.Center().x, opensDown ? control.y : control.Max().y));
}

void Dropdown::Close() {
    if (!IsOpen()) return;
    _overlay->Destroy();
    // When the focus has already moved to something else, this leaves it there.
    if (auto& events = System<UiEvents>(); events.Focus() == this) events.SetFocus(nullptr);
}

}  // namespace QFN
