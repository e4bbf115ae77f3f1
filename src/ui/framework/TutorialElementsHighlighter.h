// Lifts an element of the interface above a lesson's scrim, and finds the elements that a lesson points at.
#pragma once

#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"

namespace QFN {

class SortingGroup;

/// On an element that a lesson may lift or point at, found by its element type. Lifting gives the element's own
/// sorting group a place above the scrim.
class TutorialElementsHighlighter : public Component {
public:
    static constexpr std::string_view OverrideSortingLayerName = "Overlay";
    static constexpr SortingLayer OverrideSortingLayer = SortingLayer::Overlay;
    static constexpr int OverrideSortingOrder = 200;

    static void Describe(TypeBuilder<TutorialElementsHighlighter>& type);

    [[nodiscard]] virtual std::string ElementType() const { return _elementType; }
    virtual void SetElementType(std::string type) { _elementType = std::move(type); }

    /// The state stays asked for, also for elements of that type that appear later.
    static void EnableHighlightElementsOfType(std::string_view elementType, bool enable);
    [[nodiscard]] static std::vector<TutorialElementsHighlighter*> GetElementsOfType(std::string_view elementType);
    /// Logs when there is none, or several.
    [[nodiscard]] static TutorialElementsHighlighter* GetElementOfType(std::string_view elementType);

    void EnableHighlight(bool enable);
    void DEBUG_Enable();
    void DEBUG_Disable();

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDestroy() override;

    std::string _elementType;
    int _sortingOrderOffset = 0;
    std::string _debugElementType;

private:
    static std::vector<TutorialElementsHighlighter*>& Instances();
    static OrderedMap<std::string, bool>& HighlightStateOfType();

    Ref<SortingGroup> _canvas;
    bool _isOverridenByDefault = false;
    SortingLayer _defaultSortingLayer = SortingLayer::Default;
    int _defaultSortingOrder = 0;
    bool _highlightingState = false;
};

}  // namespace QFN
