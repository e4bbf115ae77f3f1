#pragma once

// Small rules that fit a node, or its children, to the room that there is.

#include "engine/animation/Curve.h"
#include "engine/ui/Layout.h"

namespace QFN {

class Text;

/// Scales the cells of the grid on its node with the height of another node.
class ProportionalGridCellSize : public Component {
public:
    static void Describe(TypeBuilder<ProportionalGridCellSize>& type);

    Ref<Node> ScreenRect;
    float ReferenceResolutionHeight = 1280;
    Vec2 DefaultCellSize{100}, DefaultSpacing{20};

private:
    void OnStart() override;
    void Update() override;
};

QFN_ENUM(CellAspectMode, int, WidthControlsHeight, HeightControlsWidth);

/// Makes the cells of the grid on its node as wide, or as high, as the node.
class DynamicCellSizeForGridLayout : public Component {
public:
    static void Describe(TypeBuilder<DynamicCellSizeForGridLayout>& type);

private:
    void OnEnable() override { OnRectChanged(); }
    void OnRectChanged() override;

    CellAspectMode _aspectMode = CellAspectMode::WidthControlsHeight;
    /// The other side, as a share of the one that controls.
    float _aspectRatio = 1;
};

/// Spreads the children over an arc. Angles are degrees clockwise from the top.
class CircularLayout : public LayoutRule {
public:
    static void Describe(TypeBuilder<CircularLayout>& type);

    void CalculateRadial();

    /// The most that lies between two neighbours; 0 for no limit.
    float cellAngle = 0;
    float radius = 0;
    float MinAngle = 0, MaxAngle = 0, StartAngle = 0;

private:
    void Apply() override { CalculateRadial(); }
};

/// A rule that holds from the moment that it is enabled, and is applied again in every frame.
class RectAdapter : public Component {
public:
    virtual void Handle() = 0;

private:
    void OnEnable() override { Handle(); }
    void Update() override { Handle(); }
};

/// Undoes a scaling that was made for another resolution, and applies the wanted one. A match of 0 follows the screen's
/// width, and 1 its height.
class InverseCanvasScaler : public RectAdapter {
public:
    static void Describe(TypeBuilder<InverseCanvasScaler>& type);

    InverseCanvasScaler() { InitCurve(); }
    void InitCurve();
    void Handle() override;

private:
    Vec2 _wrongReferenceResolution{640, 1136}, _referenceResolution{640, 1136};
    float _wrongMatchWidthOrHeight = 0.5f, _matchWidthOrHeight = 1;
    bool _useSafeAreaExpanding = false, _useAspectRatioBasedCurve = false;
    Curve _matchWidthOrHeightAspectRatioBased;
};

/// Scales a node of a fixed size to its parent's width or height.
class ScaleToAbsoluteSize : public RectAdapter {
public:
    static void Describe(TypeBuilder<ScaleToAbsoluteSize>& type);

    void Handle() override;

private:
    bool _prioritizeHeightScale = false;
    float _maxWidth = 640, _maxHeight = 100, _expectedWidth = 640, _expectedHeight = 100;
    Vec2 _centerAnchoring{0.5f}, _anchoredPosition{0};
};

/// As wide as the parent, within limits.
class WidthStretchAnchoringWithLimit : public RectAdapter {
public:
    static void Describe(TypeBuilder<WidthStretchAnchoringWithLimit>& type);

    void Handle() override;

private:
    float _minWidth = 0, _maxWidth = 640;
};

/// Asks for the size of a text, but for no more than its limits. A negative limit is none.
class LayoutMaxSize : public LayoutElement {
public:
    static void Describe(TypeBuilder<LayoutMaxSize>& type);

    [[nodiscard]] Vec2 PreferredSize() const;

    float maxWidth = -1, maxHeight = -1;

private:
    void OnWake() override;
    void OnEnable() override { Refresh(); }
    void Refresh();

    Ref<Text> _textMeshPro;
};

}  // namespace QFN
