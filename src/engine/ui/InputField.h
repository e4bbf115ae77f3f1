#pragma once

#include "engine/runtime/Signal.h"
#include "engine/ui/Control.h"

namespace QFN {

class Text;

QFN_ENUM(InputContent, int, Any, Integer, Decimal);

/// A text that the player types. A long one slides inside the label's parent, which should clip.
class InputField : public Control, public IKeyHandler {
public:
    static void Describe(TypeBuilder<InputField>& type);

    InputField() { pressedScale = 1; }

    [[nodiscard]] const std::string& GetText() const { return _text; }
    /// Cut to the limit, but not held to `content`.
    void SetText(std::string_view text);
    void SetTextSilently(std::string_view text);

    [[nodiscard]] bool IsFocused() const { return _isFocused; }
    void Focus();
    void Unfocus();

    void OnPointerDown(const PointerEvent& event) override;
    void OnKey(Key key) override;
    void OnText(std::string_view text) override;
    void OnFocusLost() override;
    void OnFieldsChanged() override;

    /// Enter raises `onSubmit`; it and any other loss of the focus then raise `onEndEdit` and `onDeselect`.
    Signal<std::string> onValueChanged, onSubmit, onEndEdit, onSelect, onDeselect;

    Ref<Text> label;
    Ref<Node> placeholder;
    /// A child of the label.
    Ref<Node> caret;
    InputContent content = InputContent::Any;
    int characterLimit = 0;  ///< 0 for none.
    /// Shows a dot for each character, as for a password.
    bool masked = false;

protected:
    void OnWake() override;
    void OnDisable() override;

private:
    [[nodiscard]] bool Accepts(char first) const;
    void Replace(int from, int to, std::string_view text);
    [[nodiscard]] Vec2 PointBefore(int index) const;
    void Show();
    void LateUpdate() override;

    std::string _text;
    int _caretIndex = 0;  // In characters.
    bool _isFocused = false;
    double _editedAt = 0;
    Vec2 _slide{0, 0};
};

}  // namespace QFN
