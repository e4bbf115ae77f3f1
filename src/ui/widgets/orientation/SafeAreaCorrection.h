#pragma once

// Keeping a view clear of cut-outs and in proportion to the screen.

#include "base/Enum.h"
#include "base/Math.h"
#include "engine/scene/Component.h"

namespace QFN {

class Canvas;

/// Rectangles are pixels from the screen's bottom left corner.
namespace SafeAreaProvider {

[[nodiscard]] Rect GetSafeRect();
/// Six screens report more margin than they need.
[[nodiscard]] Rect OverrideSafeArea(const Rect& reported, Vec2 screenSize);

}  // namespace SafeAreaProvider

QFN_ENUM(OffsetDirection, int, Top = -1, Bottom = 1);
QFN_ENUM(CorrectionType, int, Translate, Expand, ExpandFromTopOnly);

/// Moves its node into the safe area, or anchors it to that, once.
class SafeAreaCorrection : public Component {
public:
    static void Describe(TypeBuilder<SafeAreaCorrection>& type);

    void ApplyTranslateCorrection();
    void ApplyExpandCorrection();

private:
    void OnStart() override;

    OffsetDirection _offsetDirection = OffsetDirection::Top;
    float _offset = 0;
    CorrectionType _type = CorrectionType::Translate;
    Ref<Canvas> _mainCanvas;
};

/// Scales its node by how much narrower the screen is than the one that it was drawn for.
class ResolutionScaler : public Component {
public:
    static void Describe(TypeBuilder<ResolutionScaler>& type);

    void ScaleToFitCanvas();

private:
    void OnEnable() override { ScaleToFitCanvas(); }

    int _screenOptimalWidth = 1080, _screenOptimalHeight = 1920;
    float _minimumScaleFactor = 1, _maximumScaleFactor = 1;
};

}  // namespace QFN
