/*
 * Lays out the CustomLayoutElement children of a node in a row or a column. Update compares the
 * children that can be placed with the list from the last refresh and calls RefreshEverything when
 * they differ, while SetDirty leaves that call to LateUpdate. A refresh anchors the children, lets
 * a CustomContentSizeFitter on the same node resize it, and then has the subclass place them
 * through Arrange. That order matters, since Arrange reads the node's size. The alignment helpers
 * supply the fractions and pivots that Arrange works with.
 */
#include "ui/widgets/layout/CustomLayoutGroup.h"

#include "core/scene/NodeExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN {

namespace {

/// From the top left corner: 0, a half or 1 on each axis.
Vec2 FractionsOf(ChildAlignment alignment) {
    // MiddleRight, for instance, splits into 2 and 1, which gives (1, 0.5).
    const auto [horizontal, vertical] = GetAlignments(alignment);
    return Vec2(ToUnderlying(horizontal), ToUnderlying(vertical)) / 2.0f;
}

Vec2 SumOfSizes(const CustomLayoutElements& elements) {
    Vec2 sum{0};
    for (const auto& element : elements) sum += element->GetNode().Size();
    return sum;
}

void SetLength(Node& node, int axis, float length) { axis == 0 ? node.SetWidth(length) : node.SetHeight(length); }

bool IsPlaced(const CustomLayoutElement* element) {
    return element && element->IsEnabled() && element->GetNode().IsActive();
}

}  // namespace

// Relies on the enum running row by row, three to a row: LowerCenter is 7, so 7 % 3 = 1 is Center
// and 7 / 3 = 2 is Lower. Reordering its members would break this.
ChildAlignments ChildAlignmentExtensions::GetAlignments(ChildAlignment childAlignment) {
    if (childAlignment > ChildAlignment::LowerRight) throw std::out_of_range("childAlignment");
    const int value = ToUnderlying(childAlignment);
    return {static_cast<ChildHorAlignment>(value % 3), static_cast<ChildVerAlignment>(value / 3)};
}

// Along the row, floor takes a half to 0, so the pivot is on the left edge for left and centre and
// on the right edge for right. Arrange uses the same floor when it places an element, so the two
// must change together. The y is flipped because pivots count upwards.
Vec2 ChildAlignmentExtensions::GetHorizontalLayoutPivot(ChildAlignment alignment) {
    const Vec2 fractions = FractionsOf(alignment);
    return {std::floor(fractions.x), 1 - fractions.y};
}

// The same rule turned to a column: the pivot is on the top edge for upper and middle, and on the
// bottom edge for lower.
Vec2 ChildAlignmentExtensions::GetVerticalLayoutPivot(ChildAlignment alignment) {
    const Vec2 fractions = FractionsOf(alignment);
    return {fractions.x, 1 - std::floor(fractions.y)};
}

Vec2 ChildAlignmentExtensions::GetHorizontalOrigin(ChildAlignment alignment, Vec2 size) {
    return size * FractionsOf(alignment);
}

Vec2 ChildAlignmentExtensions::GetVerticalOrigin(ChildAlignment alignment, Vec2 size) {
    return GetHorizontalOrigin(alignment, size) * Vec2(1, -1);
}

void CustomLayoutElement::Setup() {
    // Read before the anchors move and written back after, because the size of a stretched element
    // depends on its anchors.
    const Vec2 size = GetNode().Size();
    GetNode().SetAnchors({0, 1}, {0, 1});
    GetNode().SetSize(size);
}

void CustomContentSizeFitter::Describe(TypeBuilder<CustomContentSizeFitter>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_horizontalFitOption, _verticalFitOption);
}

void CustomContentSizeFitter::Fit(const CustomLayoutElements& elements, const FitParams& params) {
    // Besides having nothing to add up, an empty list would make the unsigned size() - 1 below
    // wrap around.
    if (elements.empty()) return;
    // Spacing counts on both axes. Three elements of 100 by 40 with a spacing of 10 and 5 on the
    // left and right need 300 + 10 + 20 = 330 by 120 + 0 + 20 = 140.
    const Vec2 needed = SumOfSizes(elements) + Vec2(params.Left + params.Right, params.Top + params.Bottom) +
                        params.Spacing * (elements.size() - 1);
    Vec2 size = GetNode().SizeDelta();
    if (_horizontalFitOption == FitOption::SizeDelta) size.x = needed.x;
    if (_verticalFitOption == FitOption::SizeDelta) size.y = needed.y;
    GetNode().SetSizeDelta(size);
}

void CustomLayoutGroup::Describe(TypeBuilder<CustomLayoutGroup>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(Spacing, ChildAlignment, ChildExpandWidth, ChildExpandHeight, ForceSpaceExpand, _manualRefreshOnly,
                RefreshEverything);
}

CustomLayoutElements CustomLayoutGroup::FindActiveElements() const {
    CustomLayoutElements elements;
    for (auto* element : GetComponentsInFirstGenerationChildren<CustomLayoutElement>(GetNode()))
        if (IsPlaced(element)) elements.emplace_back(element);
    return elements;
}

void CustomLayoutGroup::Update() {
    // Returns before the flag is taken, so a change of children is still known when manual mode
    // ends.
    if (_manualRefreshOnly) return;
    if (std::exchange(_hasChildrenChanged, false)) {
        const auto all = GetComponentsInFirstGenerationChildren<CustomLayoutElement>(GetNode());
        _allLayoutElements.assign(all.begin(), all.end());
    }
    // Walks both lists in step. With A, B and C recorded, hiding B makes C meet B and refreshes at
    // once; hiding C leaves 2 matches against 3, which the check after the loop finds. A child
    // that merely changes its size goes unnoticed.
    size_t matched = 0;
    for (const auto& element : _allLayoutElements) {
        if (!IsPlaced(element)) continue;
        if (matched == _activeLayoutElements.size() || _activeLayoutElements[matched++] != element.Get())
            return RefreshEverything();
    }
    // A group that starts without children matches its empty list, so _wasRefreshed is what brings
    // about its first refresh.
    if (!_wasRefreshed || matched != _activeLayoutElements.size()) RefreshEverything();
}

void CustomLayoutGroup::LateUpdate() {
    // Several SetDirty calls in a frame end in one refresh, and manual mode does not hold it back.
    if (std::exchange(_isDirty, false)) RefreshEverything();
}

void CustomLayoutGroup::RefreshEverything() {
    if (!IsEnabled()) return;
    _wasRefreshed = true;
    _activeLayoutElements = FindActiveElements();
    // From here on the list has at least one element, which the division in Arrange and the
    // front() and back() of the row's wrapping need.
    if (_activeLayoutElements.empty()) return;
    for (const auto& element : _activeLayoutElements) element->Setup();
    if (auto* fitter = GetNode().Get<CustomContentSizeFitter>()) fitter->Fit(_activeLayoutElements, GetFitParams());
    RefreshLayout();
}

void CustomLayoutGroup::ExpandOrRestore(int axis, bool expand, float size) {
    // The cache is emptied in either case. With expand off, the elements that are still placed get
    // their recorded length back.
    for (const auto& [element, original] : std::exchange(_cachedOriginalSizes[axis], {}))
        if (!expand && IsPlaced(element)) SetLength(element->GetNode(), axis, original);
    if (!expand) return;
    for (const auto& element : _activeLayoutElements) {
        _cachedOriginalSizes[axis].emplace_back(element, element->GetNode().Size()[axis]);
        SetLength(element->GetNode(), axis, size);
    }
}

// Distances are measured rightwards and downwards from the top left corner, so that one rule serves both axes.
void CustomLayoutGroup::Arrange(int axis, float paddingBefore, float paddingAfter) {
    // Both directions go by the group's own rectangle: a row stretched by its anchors has a size delta that says
    // nothing of the room it has.
    const Vec2 size = GetNode().Size();
    const float count = _activeLayoutElements.size();
    const float room = size[axis] - paddingBefore - paddingAfter - Spacing * (count - 1);
    const bool expands[] = {ChildExpandWidth, ChildExpandHeight};
    // Along the axis the elements share the room equally; across it each takes the group's full
    // length, without paddings.
    for (const int each : {1, 0}) ExpandOrRestore(each, expands[each], each == axis ? room / count : size[each]);

    // Must follow the expansion, which changes the sizes that are summed here.
    const float spare = room - SumOfSizes(_activeLayoutElements)[axis];
    // With 410 of width, three elements of 100 and a spacing of 10, room is 390 and spare 90, so
    // each gap grows by 30. The 30 left over go by the alignment: the first edge is at 0, 15 or
    // 30. Elements too large for the room make spare and gap negative, which draws them together.
    const float gap = ForceSpaceExpand && !expands[axis] ? spare / count : 0;
    const Vec2 fractions = FractionsOf(ChildAlignment);
    const Vec2 pivot = axis == 0 ? GetHorizontalLayoutPivot(ChildAlignment) : GetVerticalLayoutPivot(ChildAlignment);
    float edge = paddingBefore + (spare - gap * (count - 1)) * fractions[axis];
    for (const auto& element : _activeLayoutElements) {
        Node& node = element->GetNode();
        const float length = node.Size()[axis];
        Vec2 place = size * fractions;
        // The position is that of the pivot, so an element whose pivot is on its far edge is moved
        // on by its own length.
        place[axis] = edge + length * std::floor(fractions[axis]);
        node.SetPivot(pivot);
        node.SetPosition({place.x, -place.y});
        edge += length + Spacing + gap;
    }
}

void CustomHorizontalLayoutGroup::Describe(TypeBuilder<CustomHorizontalLayoutGroup>& type) {
    type.Extends<CustomLayoutGroup>();
    QFN_MEMBERS(PaddingLeft, PaddingRight, _wrapTransform, _wrapTransformPivot);
    type.Optional({"_wrapTransform"});
}

void CustomHorizontalLayoutGroup::RefreshLayout() {
    Arrange(0, PaddingLeft, PaddingRight);
    if (!_wrapTransform) return;
    const CustomLayoutElements& elements = ActiveLayoutElements();
    // Setup gave both ends the same anchors, so their offsets can be subtracted.
    const float width = elements.back()->GetNode().OffsetMax().x - elements.front()->GetNode().OffsetMin().x;
    float height = 0;
    for (const auto& element : elements) height = std::max(height, element->GetNode().Size().y);
    _wrapTransform->SetPivot(_wrapTransformPivot);
    _wrapTransform->SetPosition({0, 0});
    _wrapTransform->SetSize({width + PaddingLeft + PaddingRight, height});
}

void CustomVerticalLayoutGroup::Describe(TypeBuilder<CustomVerticalLayoutGroup>& type) {
    type.Extends<CustomLayoutGroup>();
    QFN_MEMBERS(PaddingTop, PaddingBottom);
}

}  // namespace QFN
