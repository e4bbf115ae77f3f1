#pragma once

#include "engine/runtime/Signal.h"
#include "engine/scene/Template.h"
#include "engine/ui/Control.h"

namespace QFN {

class ScrollView;
class Text;

/// One choice among texts, from a list that opens above everything else.
class Dropdown : public Control, public IClickHandler, public IKeyHandler {
public:
    static void Describe(TypeBuilder<Dropdown>& type);

    [[nodiscard]] const std::vector<std::string>& Options() const { return _options; }
    /// Keeps the index where it can, and tells nobody.
    void SetOptions(std::vector<std::string> options);

    /// An index into the options; 0 when there are none.
    [[nodiscard]] int Value() const { return _value; }
    void SetValue(int index);
    void SetValueSilently(int index);

    [[nodiscard]] bool IsOpen() const { return _overlay != nullptr; }
    void Open();
    void Close();

    void OnPointerClick(const PointerEvent& event) override;
    void OnKey(Key key) override;
    void OnFocusLost() override { Close(); }

    Signal<int> onValueChanged;

    Ref<Text> caption;
    /// A panel with a scroll view whose content is a fitted column, and a toggle with a text for each option in it.
    Asset<Template> menu, item;

protected:
    void OnWake() override;
    void OnDisable() override;

private:
    void AddItem(ScrollView& list, int index);
    void Place(Node& panel, ScrollView& list) const;

    std::vector<std::string> _options;
    int _value = 0;
    Ref<Node> _overlay;
};

}  // namespace QFN
