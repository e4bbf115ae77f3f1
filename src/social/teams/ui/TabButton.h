// A tab header with a selected and a deselected look.
#pragma once

#include <functional>

#include "engine/scene/Component.h"

namespace QFN {

class Button;

class TabButton : public Component {
public:
    static void Describe(TypeBuilder<TabButton>& type);

    /// The button's only click action becomes this one.
    void ReplaceOnClick(std::function<void()> action);
    void Select() { Select(true); }
    void Deselect() { Select(false); }
    void Select(bool selected);

    [[nodiscard]] bool IsSelected() const { return _selected; }

private:
    Ref<Button> _button;
    std::vector<Ref<Node>> _selectedObjects, _deselectedObjects;
    bool _selected = false;
};

}  // namespace QFN
