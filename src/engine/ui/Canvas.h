#pragma once

#include "engine/render/Sprite.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

namespace QFN {

/// The surface that the game is shown on. A system of the runtime.
class Screen : public Object {
public:
    Screen();

    /// In pixels, from the bottom left corner.
    [[nodiscard]] static Vec2 Size();
    /// The part that is free of cut-outs and system bars.
    [[nodiscard]] static Rect SafeRect();
    /// The pixels around a node's rectangle, through whichever camera shows it.
    [[nodiscard]] static Rect BoundsOf(const Node& node);
    /// Where a point of the world, seen as that node is, falls on the screen, and where a pixel falls in its space.
    [[nodiscard]] static Vec2 FromWorld(const Node& node, Vec3 world);
    [[nodiscard]] static std::optional<Vec2> ToLocal(const Node& node, Vec2 screen);

    /// In pixels. A window has none.
    Insets unsafeMargins;
    /// The size or the margins changed. Raised before the frame's updates.
    Signal<> changed;

private:
    void Watch();

    Vec2 _size;
    Insets _margins;
};

/// Makes its node as large as the screen: the root of a screen or a pop-up, to whose edges the rest is anchored.
class Canvas : public Component {
public:
    static void Describe(TypeBuilder<Canvas>& type);

    /// The least that the node measures inside; it is longer along one axis when the screen has another shape.
    [[nodiscard]] Vec2 ReferenceSize() const { return _referenceSize; }
    void SetReferenceSize(Vec2 size);
    /// Pixels for each unit inside.
    [[nodiscard]] float ScaleFactor() const;

private:
    void OnWake() override;
    void Fit();

    Vec2 _referenceSize{1080, 1920};
    float _scale = 1;
};

/// Anchors its node to the safe part of the screen. The parent must cover the screen.
class SafeArea : public Component {
    void OnWake() override;
    void Fit();
};

}  // namespace QFN
