/*
 * Components that recompute a node's scale, anchors or size, or those of its children, from the
 * room at hand. The RectAdapter ones do it in Handle, on being enabled and in each frame, so they
 * overwrite what others set on the same properties. The grid helpers push cell sizes into a
 * GridLayout on their node, CircularLayout places the children itself, and LayoutMaxSize passes a
 * capped text size on as its preferred size.
 */
#include "ui/widgets/layout/LayoutAdapters.h"

#include "base/Log.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroups.h"
#include "ui/widgets/orientation/SafeAreaCorrection.h"

namespace QFN {

namespace {

// Blends the two ratios as logarithms, so that doubling and halving cancel out: ratios of 2 and
// 0.5 at a match of 0.5 give 1, where a plain average would give 1.25. A resolution below 1 counts
// as 1, which keeps the division from zero.
float ScaleFactor(Vec2 resolution, float match) {
    const Vec2 logs = glm::log2(Screen::Size() / glm::max(resolution, 1.0f));
    return std::exp2(Lerp(logs.x, logs.y, Clamp01(match)));
}

}  // namespace

void ProportionalGridCellSize::Describe(TypeBuilder<ProportionalGridCellSize>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(ScreenRect, ReferenceResolutionHeight, DefaultCellSize, DefaultSpacing);
}

void ProportionalGridCellSize::OnStart() {
    if (!ScreenRect) Log::Info("Screen rect not assigned");
}

void ProportionalGridCellSize::Update() {
    auto* grid = GetNode().Get<GridLayout>();
    if (!ScreenRect || !grid) return;
    // At a height of 960 against 1280 the scale is 0.75, so a cell of 100 becomes 75 and a spacing
    // of 20 becomes 15.
    const float scale = ScreenRect->Size().y / std::max(ReferenceResolutionHeight, 1.0f);
    const Vec2 cell = DefaultCellSize * scale, spacing = DefaultSpacing * scale;
    // Checked in each frame, but the grid is written to only when a value differs.
    if (cell != grid->CellSize() || spacing != grid->Spacing()) grid->SetCells(cell, spacing);
}

void DynamicCellSizeForGridLayout::Describe(TypeBuilder<DynamicCellSizeForGridLayout>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_aspectMode, _aspectRatio);
}

void DynamicCellSizeForGridLayout::OnRectChanged() {
    auto* grid = GetNode().Get<GridLayout>();
    if (!grid || !IsEnabled()) return;
    const Vec2 size = GetNode().Size();
    // A node of 300 by 200 with a ratio of 0.5 gets cells of 300 by 150 when the width controls,
    // and of 100 by 200 when the height does.
    const Vec2 cell = _aspectMode == CellAspectMode::WidthControlsHeight ? Vec2(1, _aspectRatio) * size.x
                                                                         : Vec2(_aspectRatio, 1) * size.y;
    grid->SetCells(glm::roundEven(cell), grid->Spacing());
}

void CircularLayout::Describe(TypeBuilder<CircularLayout>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(cellAngle, radius, MinAngle, MaxAngle, StartAngle);
}

void CircularLayout::CalculateRadial() {
    const std::vector<Node*> items = Layout::Items(GetNode());
    if (items.empty()) return;
    // MinAngle and MaxAngle count only through their difference; the arc itself begins at
    // StartAngle.
    const float range = MaxAngle - MinAngle, share = range / items.size();
    const float step = cellAngle > 0 && cellAngle < share ? cellAngle : share;
    // Centres the items in the range. Four items over 360 degrees have a step of 90 and start at
    // 45; with a cellAngle of 30 they start at 135 and end at 225.
    float angle = StartAngle + (range - step * (items.size() - 1)) / 2;
    for (Node* item : items) {
        item->SetAnchors(Vec2(0.5f), Vec2(0.5f));
        item->SetPivot(Vec2(0.5f));
        // Sine for x and cosine for y put 0 degrees at the top and 90 at the right.
        item->SetLocalPosition(Vec3(std::sin(glm::radians(angle)), std::cos(glm::radians(angle)), 0) * radius);
        angle += step;
    }
}

void InverseCanvasScaler::Describe(TypeBuilder<InverseCanvasScaler>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_wrongReferenceResolution, _wrongMatchWidthOrHeight, _referenceResolution, _matchWidthOrHeight,
                _useSafeAreaExpanding, _useAspectRatioBasedCurve, _matchWidthOrHeightAspectRatioBased);
}

void InverseCanvasScaler::InitCurve() {
    // Each key pairs the screen's width divided by its height with a match. Calling this again
    // discards any other curve that was set.
    _matchWidthOrHeightAspectRatioBased = {{0, 0.4615f}, {0.4f, 0.4615f}, {0.5625f, 1}, {2, 1}};
}

void InverseCanvasScaler::Handle() {
    const Vec2 screen = Screen::Size();
    const float match = _useAspectRatioBasedCurve ? _matchWidthOrHeightAspectRatioBased.Evaluate(screen.x / screen.y)
                                                  : _matchWidthOrHeight;
    const float right = ScaleFactor(_referenceResolution, match);
    const float height = _useSafeAreaExpanding ? SafeAreaProvider::GetSafeRect().Max().y : screen.y;
    const float share = height / screen.y;
    Node& node = GetNode();
    // Dividing by the wrong factor cancels the scaling already in force. On a screen of 1280 by
    // 1136 with the default members, the wanted factor is 1 and the wrong one about 1.41, so the
    // scale is about 0.71.
    node.SetScale(right / ScaleFactor(_wrongReferenceResolution, _wrongMatchWidthOrHeight) * share);
    // Halfway up the part of the screen below height, which is the middle when safe area expanding
    // is off.
    node.SetAnchors({0.5f, share / 2}, {0.5f, share / 2});
    // Divides by what the scale multiplies with, so the node still covers the screen's width and
    // that height.
    node.SetSizeDelta(Vec2(screen.x, height) / right / share);
}

void ScaleToAbsoluteSize::Describe(TypeBuilder<ScaleToAbsoluteSize>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_prioritizeHeightScale, _maxWidth, _maxHeight, _expectedWidth, _expectedHeight, _centerAnchoring,
                _anchoredPosition);
}

void ScaleToAbsoluteSize::Handle() {
    Node& node = GetNode();
    if (!node.Parent()) return;
    const Vec2 expected(_expectedWidth, _expectedHeight);
    // The limits cap the parent's size: with the defaults, a parent 320 wide gives a scale of 0.5,
    // and one 960 wide stops at 1.
    const Vec2 scales = glm::min(Vec2(_maxWidth, _maxHeight), node.Parent()->Size()) / expected;
    node.SetScale(Vec3(Vec2(_prioritizeHeightScale ? scales.y : scales.x), 1));
    node.SetAnchors(_centerAnchoring, _centerAnchoring);
    node.SetSizeDelta(expected);
    node.SetPosition(_anchoredPosition);
}

void WidthStretchAnchoringWithLimit::Describe(TypeBuilder<WidthStretchAnchoringWithLimit>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_minWidth, _maxWidth);
}

void WidthStretchAnchoringWithLimit::Handle() {
    Node& node = GetNode();
    if (!node.Parent()) return;
    const float room = node.Parent()->Size().x;
    const float width = room > _maxWidth ? _maxWidth : std::max(room, _minWidth);
    // Stretches from edge to edge if no limit applied, and otherwise gathers the anchors at the
    // centre. With limits of 0 and 640, a parent of 500 is filled, while one of 1000 gets a
    // centred 640. The exact comparison holds because width is then a copy of room.
    const float reach = width == room ? 0.5f : 0;
    node.SetAnchors({0.5f - reach, node.AnchorMin().y}, {0.5f + reach, node.AnchorMax().y});
    // Comes after the anchors, as the width that results from a size delta depends on them.
    node.SetWidth(width);
}

void LayoutMaxSize::Describe(TypeBuilder<LayoutMaxSize>& type) {
    type.Extends<LayoutElement>();
    QFN_MEMBERS(_textMeshPro, maxWidth, maxHeight);
    type.Optional({"_textMeshPro"});
}

Vec2 LayoutMaxSize::PreferredSize() const {
    // Without a text the limits themselves are the size, negative ones included.
    if (!_textMeshPro) return {maxWidth, maxHeight};
    const Vec2 wanted = _textMeshPro->PreferredSize(std::max(maxWidth, 0.0f));
    return {maxWidth < 0 ? wanted.x : std::min(wanted.x, maxWidth),
            maxHeight < 0 ? wanted.y : std::min(wanted.y, maxHeight)};
}

void LayoutMaxSize::OnWake() {
    // Besides this event only enabling refreshes, so a limit changed from code shows at the next
    // of the two.
    if (_textMeshPro) _textMeshPro->changed.Add(this, &LayoutMaxSize::Refresh);
}

void LayoutMaxSize::Refresh() {
    const Vec2 size = PreferredSize();
    SetPreferredWidth(size.x);
    SetPreferredHeight(size.y);
}

}  // namespace QFN
