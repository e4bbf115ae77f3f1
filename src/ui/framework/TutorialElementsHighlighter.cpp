/*
 * Moves interface elements into an overlay sorting layer and back, and finds them by type name. An
 * element enters a shared list when it wakes and leaves it when it is destroyed; the searches walk
 * that list. A second shared table keeps the last state asked for per type, so that an element
 * waking later picks it up. Waking records the element's own layer and order before any lift,
 * because dropping it restores them from that record.
 */
#include "ui/framework/TutorialElementsHighlighter.h"

#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "log/BDebug.h"

namespace QFN {

std::vector<TutorialElementsHighlighter*>& TutorialElementsHighlighter::Instances() {
    static std::vector<TutorialElementsHighlighter*> instances;
    return instances;
}

OrderedMap<std::string, bool>& TutorialElementsHighlighter::HighlightStateOfType() {
    static OrderedMap<std::string, bool> states;
    return states;
}

void TutorialElementsHighlighter::Describe(TypeBuilder<TutorialElementsHighlighter>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_elementType, _sortingOrderOffset, _debugElementType, DEBUG_Enable, DEBUG_Disable);
    type.Optional({"_debugElementType"});
}

void TutorialElementsHighlighter::OnWake() {
    _canvas = GetNode().Get<SortingGroup>();
    if (!_canvas) _canvas = &GetNode().Add<SortingGroup>();
    // Read before the first lift: afterwards the group would report the overlay place as its own.
    _isOverridenByDefault = _canvas->layer != SortingLayer::Default;
    _defaultSortingLayer = _canvas->layer;
    _defaultSortingOrder = _canvas->order;
    Instances().push_back(this);
    // A type that has never been asked for has no entry, and its elements stay where they woke.
    if (const auto state = HighlightStateOfType().find(ElementType()); state != HighlightStateOfType().end())
        EnableHighlight(state->second);
}

// While the node is inactive EnableHighlight only stores the state, so the stored state is applied
// here.
void TutorialElementsHighlighter::OnEnable() { EnableHighlight(_highlightingState); }

void TutorialElementsHighlighter::OnDestroy() { std::erase(Instances(), this); }

void TutorialElementsHighlighter::EnableHighlight(bool enable) {
    _highlightingState = enable;
    if (!GetNode().IsActiveInTree() || !_canvas) return;
    if (!enable) {
        // An element that sorted itself keeps its own place; the others go back to the order of their parents.
        _canvas->layer = _isOverridenByDefault ? _defaultSortingLayer : SortingLayer::Default;
        _canvas->order = _defaultSortingOrder;
        return;
    }
    _canvas->layer = OverrideSortingLayer;
    // The offset ranks lifted elements among themselves: an offset of 5 gives 200 + 5 = 205.
    _canvas->order = OverrideSortingOrder + _sortingOrderOffset;
}

void TutorialElementsHighlighter::DEBUG_Enable() { EnableHighlightElementsOfType(_debugElementType, true); }
void TutorialElementsHighlighter::DEBUG_Disable() { EnableHighlightElementsOfType(_debugElementType, false); }

void TutorialElementsHighlighter::EnableHighlightElementsOfType(std::string_view elementType, bool enable) {
    HighlightStateOfType().insert_or_assign(std::string(elementType), enable);
    // Walks a copy, so that an element added to the list meanwhile cannot invalidate the
    // iteration.
    for (TutorialElementsHighlighter* element : std::vector(Instances())) {
        if (element->ElementType() == elementType) element->EnableHighlight(enable);
    }
}

std::vector<TutorialElementsHighlighter*> TutorialElementsHighlighter::GetElementsOfType(std::string_view elementType) {
    std::vector<TutorialElementsHighlighter*> found;
    for (TutorialElementsHighlighter* element : Instances()) {
        if (element->ElementType() == elementType) found.push_back(element);
    }
    return found;
}

// Among several matches the one that woke first is returned, since the list keeps the order of
// waking.
TutorialElementsHighlighter* TutorialElementsHighlighter::GetElementOfType(std::string_view elementType) {
    const auto found = GetElementsOfType(elementType);
    if (found.empty()) {
        BDebug::LogWarning(LogCat::Tutorial, fmt::format("Couldn't find tutorial element of type: {}", elementType));
        return nullptr;
    }
    if (found.size() > 1)
        BDebug::LogWarning(LogCat::Tutorial, fmt::format("Found multiple tutorial elements of type: {0}, {1}",
                                                         elementType, found.size()));
    return found.front();
}

}  // namespace QFN
