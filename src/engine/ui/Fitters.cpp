/*
 * Sizes a node from its content or from a ratio, as layout rules that run when the layout settles.
 * Both rules work out a whole size first and hand it to Resize, which drops differences too small
 * to matter. Setting a size can make other rules run again, so an Apply has to reach the same
 * result when repeated.
 */
#include "engine/ui/Fitters.h"

#include "engine/render/Drawable.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutGroups.h"

namespace QFN {
namespace {

void Resize(Node& node, Vec2 size) {
    if (glm::distance(size, node.Size()) > 0.01f) node.SetSize(size);
}

}  // namespace

void SizeFitter::Describe(TypeBuilder<SizeFitter>& type) {
    type.Extends<Component>().Field("width", &SizeFitter::_width).Field("height", &SizeFitter::_height);
}

void SizeFitter::Apply() {
    Node& node = GetNode();
    const auto* group = node.Get<LayoutGroup>();
    auto* drawable = node.Get<Drawable>();
    const auto wanted = [&](float widthLimit) {
        const Vec2 content = group ? group->ContentSize() : drawable ? drawable->PreferredSize(widthLimit) : Vec2(0);
        // Rounded up before the limits apply, so content 41.2 wide gets 42, while a limit of 41.5
        // stays exact.
        return LayoutElement::Constrain(node, glm::ceil(content));
    };
    Vec2 size = node.Size();
    if (_width) size.x = wanted(0).x;
    // The height is measured at the width just found, since text wraps to more lines when
    // narrower.
    if (_height) size.y = wanted(size.x).y;
    Resize(node, size);
}

void AspectFitter::Describe(TypeBuilder<AspectFitter>& type) {
    type.Extends<Component>().Field("mode", &AspectFitter::_mode).Field("ratio", &AspectFitter::_ratio);
}

void AspectFitter::SetRatio(float ratio) {
    _ratio = ratio;
    MarkDirty();
}

void AspectFitter::Apply() {
    Node& node = GetNode();
    // Written as a negation so that NaN is refused along with zero and negative ratios.
    if (!(_ratio > 0) || std::isinf(_ratio)) return;
    Vec2 size = node.Size();
    bool keepsWidth = _mode == AspectMode::HeightFromWidth;
    if (_mode >= AspectMode::InsideParent && node.Parent()) {
        // Anchored to the parent's corners, the node hears when the parent is resized.
        node.SetAnchors({0, 0}, {1, 1});
        size = node.Parent()->Size();
        // In a parent of 300 by 200 with ratio 2, 300 is less than 400: InsideParent keeps the
        // width and gives 300 by 150, CoverParent keeps the height and gives 400 by 200.
        keepsWidth = (size.x < size.y * _ratio) == (_mode == AspectMode::InsideParent);
    }
    Resize(node, keepsWidth ? Vec2(size.x, size.x / _ratio) : Vec2(size.y * _ratio, size.y));
}

}  // namespace QFN
