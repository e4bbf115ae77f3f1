#pragma once

#include "engine/render/Bitmap.h"
#include "engine/scene/Template.h"

namespace QFN {

/// One template, awake and alone on a node as large as the window, for as long as this lives.
class Stage {
public:
    explicit Stage(const Template& tree);
    ~Stage();
    Stage(const Stage&) = delete;

    [[nodiscard]] Node& Root() const { return *_root; }

    void Advance(float seconds);

    /// The part of the canvas on which anything is drawn now, with a margin; all of it, if that is most of it.
    [[nodiscard]] std::optional<Rect> InkBounds() const;
    /// A part of the canvas, as large as in the window or, if it is small, up to twice that.
    [[nodiscard]] Bitmap Photograph(const Rect& part) const;

private:
    Ref<Node> _canvas;
    Ref<Node> _root;
};

}  // namespace QFN
