/*
 * Edits a line of UTF-8 text through a caret that counts characters, not bytes. Keys and typed
 * text arrive from UiEvents while the field has the focus; edits go through Replace, and Show then
 * brings the caret index into range and refreshes the label. Focus sets the focused state and
 * OnFocusLost clears it, so Unfocus merely gives the focus back. LateUpdate follows with the
 * caret's place and blinking, and slides the label to keep the caret in view.
 */
#include "engine/ui/InputField.h"

#include "engine/input/UiEvents.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"

namespace QFN {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; every other byte begins a character.
bool StartsCharacter(char byte) { return (byte & 0xc0) != 0x80; }

int Length(std::string_view text) { return static_cast<int>(std::ranges::count_if(text, StartsCharacter)); }

/// The byte at which a character begins, or the end.
size_t OffsetOf(std::string_view text, int index) {
    for (size_t offset = 0; offset < text.size(); ++offset) {
        // The index counts down at first bytes alone. In "aéb", index 2 passes a at byte 0 and é
        // at byte 1, skips byte 2 and returns 3. A negative index gives the first character.
        if (StartsCharacter(text[offset]) && index-- <= 0) return offset;
    }
    return text.size();
}

}  // namespace

void InputField::Describe(TypeBuilder<InputField>& type) {
    type.Extends<Control>().Field("text", &InputField::_text);
    QFN_MEMBERS(label, placeholder, caret, content, characterLimit, masked, Focus);
    type.Optional({"placeholder", "caret"});
}

void InputField::OnWake() {
    Control::OnWake();
    Show();
}

void InputField::OnDisable() {
    Control::OnDisable();
    Unfocus();
}

void InputField::OnFieldsChanged() {
    Control::OnFieldsChanged();
    Show();
}

void InputField::SetText(std::string_view text) {
    const std::string before = _text;
    SetTextSilently(text);
    if (_text != before) onValueChanged(_text);
}

void InputField::SetTextSilently(std::string_view text) {
    // The cut falls between characters, so a limit of 3 may keep more than 3 bytes.
    _text = std::string(characterLimit > 0 ? text.substr(0, OffsetOf(text, characterLimit)) : text);
    _caretIndex = Length(_text);
    Show();
}

void InputField::Focus() {
    if (_isFocused || !CanInteract()) return;
    System<UiEvents>().SetFocus(this, &GetNode());
    _isFocused = true;
    _caretIndex = Length(_text);
    Show();
    onSelect(_text);
}

void InputField::Unfocus() {
    if (_isFocused) System<UiEvents>().SetFocus(nullptr);
}

void InputField::OnFocusLost() {
    _isFocused = false;
    Show();
    onEndEdit(_text);
    onDeselect(_text);
}

void InputField::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    Focus();
    const auto point = _isFocused && label ? event.PositionIn(label->GetNode()) : std::nullopt;
    if (!point) return;
    // One more position than there are characters, for the caret after the last. Pairs compare
    // height first, so the nearest line wins before the nearest place along it.
    _caretIndex = std::ranges::min(std::views::iota(0, Length(_text) + 1), {}, [&](int index) {
        const Vec2 gap = glm::abs(PointBefore(index) - *point);
        return std::pair(gap.y, gap.x);
    });
    Show();
}

void InputField::OnKey(Key key) {
    if (!CanInteract()) return Unfocus();
    switch (key) {
        // At the start of the text both ends are 0, and Replace does nothing.
        case Key::Backspace: return Replace(std::max(0, _caretIndex - 1), _caretIndex, "");
        case Key::Delete: return Replace(_caretIndex, _caretIndex + 1, "");
        // Submitting comes before the focus goes, so listeners hear onSubmit ahead of onEndEdit.
        case Key::Enter: onSubmit(_text); return Unfocus();
        case Key::Back: return Unfocus();
        // May step outside the text; Show clamps it.
        case Key::Left: --_caretIndex; break;
        case Key::Right: ++_caretIndex; break;
        case Key::Home: _caretIndex = 0; break;
        case Key::End: _caretIndex = Length(_text); break;
        case Key::M: return;  // Typed, and so it comes as text too.
    }
    Show();
}

void InputField::OnText(std::string_view text) {
    // Checked again for each character, because a listener of onValueChanged may take the focus
    // away or switch the field off.
    while (!text.empty() && _isFocused && CanInteract()) {
        const std::string_view character = text.substr(0, OffsetOf(text, 1));
        text.remove_prefix(character.size());
        if (Accepts(character.front())) Replace(_caretIndex, _caretIndex, character);
    }
}

bool InputField::Accepts(char first) const {
    if (characterLimit > 0 && Length(_text) >= characterLimit) return false;
    // The cast matters where char is signed: the first byte of é, 0xC3, would be negative and
    // count as a control character.
    if (content == InputContent::Any) return static_cast<unsigned char>(first) >= ' ' && StartsCharacter(first);
    // Nothing may go in front of a minus sign, a second one included. Unfinished numbers such as
    // "-" or an empty text can still be held.
    if (_caretIndex == 0 && _text.starts_with('-')) return false;
    if (first == '-') return _caretIndex == 0;
    if (first == '.') return content == InputContent::Decimal && _text.find('.') == _text.npos;
    return first >= '0' && first <= '9';
}

void InputField::Replace(int from, int to, std::string_view text) {
    const size_t begin = OffsetOf(_text, from), end = OffsetOf(_text, to);
    if (begin == end && text.empty()) return;
    _text.replace(begin, end - begin, text);
    // Backspace in "abc" with the caret at 2 replaces characters 1 to 2, which leaves "ac" and the
    // caret at 1.
    _caretIndex = from + Length(text);
    Show();
    onValueChanged(_text);
}

void InputField::Show() {
    _caretIndex = std::clamp(_caretIndex, 0, Length(_text));
    // Restarts the blink, so the caret stays visible right after an edit or a move.
    _editedAt = Time::Real();
    if (placeholder) placeholder->SetActive(_text.empty());
    if (caret) caret->SetActive(_isFocused);
    if (!label) return;
    // Markup would be swallowed by the label, and its characters would no longer match the caret
    // index.
    label->richText = false;
    if (!masked) return label->SetText(_text);
    std::string dots;
    for (int i = Length(_text); i > 0; --i) dots += "\u2022";
    label->SetText(dots);
}

/// At the height of the middle of a capital, in the label's space.
Vec2 InputField::PointBefore(int index) const {
    const auto characters = label->Characters();
    const float size = label->ShownFontSize();
    if (characters.empty()) {
        const Rect& rect = label->GetNode().LocalRect();
        const bool isAtTop = label->verticalAlign == VerticalAlign::Top;
        // Alignment values 0, 1 and 2 give the left edge, the middle and the right edge.
        return {rect.x + rect.width * ToUnderlying(label->align) / 2,
                isAtTop ? rect.Max().y - size * 0.6f : rect.Center().y};
    }
    const bool isPastEnd = index >= std::ssize(characters);
    const TextCharacter& character = isPastEnd ? characters.back() : characters[index];
    return character.pen + Vec2(isPastEnd ? character.width : 0, size * 0.35f);
}

void InputField::LateUpdate() {
    // Without the focus it still runs while a slide is left to undo.
    if (!label || (!_isFocused && _slide == Vec2(0))) return;
    Node& node = label->GetNode();
    Vec2 slide{0, 0};
    if (_isFocused) {
        const Vec2 point = PointBefore(_caretIndex);
        const Rect& rect = node.LocalRect();
        const Vec2 room = glm::min(Vec2(4, label->ShownFontSize() / 2), rect.Size() / 2.0f);
        // Starting from the old slide moves the label no further than needed. In a rect from 0 to
        // 100 with room 4, a caret at 130 gives -34 and shows at 96; going back to 110 keeps -34.
        slide = glm::clamp(_slide, rect.Min() + room - point, rect.Max() - room - point);
        if (rect.Contains(point)) slide = {0, 0};
        if (caret) {
            caret->SetLocalPosition(point);
            caret->SetActive(std::fmod(Time::Real() - _editedAt, 1.0) < 0.6);
        }
    }
    // Adds just the change in slide, so a position given by something else is kept.
    node.SetPosition(node.Position() + slide - std::exchange(_slide, slide));
}

}  // namespace QFN
