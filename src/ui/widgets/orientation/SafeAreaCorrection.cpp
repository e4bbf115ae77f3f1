/*
 * Keeps nodes clear of the screen's margins and scales others by its proportions.
 * SafeAreaCorrection takes the usable rectangle from SafeAreaProvider at start, then either moves
 * its node or sets its anchors. ResolutionScaler works apart from these, whenever it is enabled.
 */
#include "ui/widgets/orientation/SafeAreaCorrection.h"

#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "log/BDebug.h"
#include "log/LogCat.h"

namespace QFN {

Rect SafeAreaProvider::GetSafeRect() { return OverrideSafeArea(Screen::SafeRect(), Screen::Size()); }

Rect SafeAreaProvider::OverrideSafeArea(const Rect& reported, Vec2 screenSize) {
    struct Known {
        float width, height, safeBottom, safeHeight;
    };
    static constexpr Known Screens[] = {
        {1170, 2532, 102, 2333}, {1284, 2778, 102, 2579}, {1080, 2338, 97.92f, 2144.08f},
        {1125, 2436, 102, 2240}, {1242, 2688, 102, 2492}, {828, 1792, 72, 1654},
    };
    // Sizes must match exactly, so a listed screen on its side keeps the reported rectangle. For
    // 1170 by 2532 the top edge is 102 + 2333 = 2435, which leaves 97 pixels above.
    for (const Known& known : Screens)
        if (screenSize == Vec2(known.width, known.height)) return {0, known.safeBottom, known.width, known.safeHeight};
    return reported;
}

void SafeAreaCorrection::Describe(TypeBuilder<SafeAreaCorrection>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_offsetDirection, _offset, _type);
}

void SafeAreaCorrection::OnStart() {
    // The search starts at the parent, so a canvas on this node itself is passed over.
    if (const Node* parent = GetNode().Parent()) _mainCanvas = parent->GetInParents<Canvas>();
    if (!_mainCanvas) return BDebug::LogError(LogCat::General, "SafeAreCorrection Canvas missing");
    _type == CorrectionType::Translate ? ApplyTranslateCorrection() : ApplyExpandCorrection();
}

void SafeAreaCorrection::ApplyTranslateCorrection() {
    const Rect safe = SafeAreaProvider::GetSafeRect();
    const float height = Screen::Size().y;
    // The bottom margin lifts the node, and the top one, being negative, lowers it. On a canvas
    // 1920 units high, 102 of 2532 pixels become about 77 units. They are added to the present
    // position, so a second call would move the node again.
    const float pixels = _offsetDirection == OffsetDirection::Bottom ? safe.y : safe.Max().y - height;
    GetNode().SetY(GetNode().Position().y + _offset + _mainCanvas->GetNode().Size().y * pixels / height);
}

void SafeAreaCorrection::ApplyExpandCorrection() {
    const Rect safe = SafeAreaProvider::GetSafeRect();
    const Vec2 min(safe.x, _type == CorrectionType::ExpandFromTopOnly ? 0 : safe.y);
    // Anchors are fractions of the screen: 102 and 2435 of 2532 pixels give about 0.04 and 0.96.
    GetNode().SetAnchors(min / Screen::Size(), safe.Max() / Screen::Size());
}

void ResolutionScaler::Describe(TypeBuilder<ResolutionScaler>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_screenOptimalWidth, _screenOptimalHeight, _minimumScaleFactor, _maximumScaleFactor);
}

void ResolutionScaler::ScaleToFitCanvas() {
    const Vec2 ratios = Vec2(_screenOptimalWidth, _screenOptimalHeight) / Screen::Size();
    // A 1170 by 2532 screen gives about 1.22 and 1536 by 2048 gives 0.75. With both limits at
    // their default of 1, the scale stays 1.
    const float ratio = ratios.x / ratios.y;
    const float scale = ratio > 1 ? std::min(ratio, _maximumScaleFactor) : std::max(ratio, _minimumScaleFactor);
    GetNode().SetScale(Vec3(scale, scale, 1));
}

}  // namespace QFN
