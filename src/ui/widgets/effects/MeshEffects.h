#pragma once

// Looks that are added to the drawable on the same node.

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Drawable.h"

namespace QFN {

class Image;
struct Sprite;

/// A copy in one colour, behind it and a little aside.
class ShadowEffect : public MeshModifier {
public:
    static void Describe(TypeBuilder<ShadowEffect>& type);

    void Modify(Mesh& mesh) override;

    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{0, -6};
};

/// Colours spread evenly from 0 to 1.
using Gradient = std::vector<Color>;

/// Tints each vertex by its height, from the top down.
class GradientEffect : public MeshModifier {
public:
    static void Describe(TypeBuilder<GradientEffect>& type);

    void Modify(Mesh& mesh) override;

    Gradient gradient;
};

/// Shifts the hue, saturation, value and alpha of the image on its node while it is enabled. A theme may set them.
class HSVImage : public Component {
public:
    static void Describe(TypeBuilder<HSVImage>& type);

    Vec4 HSVAAdjust{0};

private:
    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override;
    void OnDisable() override;

    std::optional<Vec4> _applied;
};

/// Hands the alpha of the image on its node to the image's material.
class AnimateMaterialAlpha : public Component {
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

    /// Null if it had no material.
    Ref<Image> image;
    Material originalMaterial;
};

/// Drives one number of an image's material, from 0 to 1.
class SetMaterialPropertySlider : public Component {
public:
    static void Describe(TypeBuilder<SetMaterialPropertySlider>& type);

    void ApplyMatProperty();

    float SliderValue = 0;

private:
    void OnEnable() override;
    void Update() override { ApplyMatProperty(); }

    Ref<Drawable> _target;
    std::string _propertyName;
    float _lastAppliedValue = -1;
};

/// Frames its node with up to eight pieces of shadow: the children named N, NE, E and so on.
class UIShadowsController : public Component {
public:
    static void Describe(TypeBuilder<UIShadowsController>& type);

    void RecalculateSizes();

private:
    void OnEnable() override { RecalculateSizes(); }
    void PlacePiece(std::string_view name, Vec2 outwards, const Asset<Sprite>& sprite);

    Asset<Sprite> _top, _right, _bot, _left, _topRight, _botRight, _botLeft, _topLeft;
    /// How far the shadow reaches under the panel.
    int _innerOffset = 0;
    float _scale = 1;
};

QFN_ENUM(CanvasLayerOrder, int, Background = -100, Foreground = 0, DropdownList = 30000, Curtain = 31000);

/// Puts its node at one of four fixed places in the drawing order.
class CanvasLayer : public Component {
public:
    static void Describe(TypeBuilder<CanvasLayer>& type);

    CanvasLayerOrder layer = CanvasLayerOrder::Background;

private:
    void OnEnable() override;
};

}  // namespace QFN
