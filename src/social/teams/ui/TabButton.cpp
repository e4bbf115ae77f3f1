/*
 * Switches a tab header between its two looks and sets its click action. A click does not select
 * the tab by itself; that takes a call to Select.
 */
#include "social/teams/ui/TabButton.h"

#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace QFN {

void TabButton::Describe(TypeBuilder<TabButton>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_button, _selectedObjects, _deselectedObjects);
}

void TabButton::ReplaceOnClick(std::function<void()> action) {
    // Qualified because a plain ReplaceOnClick would find this member function instead.
    QFN::ReplaceOnClick(_button.Get(), this, std::move(action));
}

void TabButton::Select(bool selected) {
    _selected = selected;
    for (Node* node : _selectedObjects) node->SetActive(selected);
    for (Node* node : _deselectedObjects) node->SetActive(!selected);
}

}  // namespace QFN
