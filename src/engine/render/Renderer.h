#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/DrawOrder.h"

namespace QFN {

class GraphicsDevice;

/// Turns the scene into pictures: gathers what is shown, batches it and has the `Window` draw it. Without a display it
/// does nothing until asked. A system of the runtime.
class Renderer : public Object {
public:
    Renderer();

    /// The flat view of the design canvas, through which everything outside a camera's content is seen.
    [[nodiscard]] static View CanvasView();
    /// The view through which a node is seen on the screen.
    [[nodiscard]] View ViewOf(const Node& node) const;

    /// The whole scene as it is now.
    [[nodiscard]] const DrawOrder& Gather();
    /// Does all the work of a frame short of rasterising it.
    const DrawList& Prepare();
    /// The screen as it is now, at its own size or scaled to `size`; a small one is drawn small, not shrunk.
    [[nodiscard]] Bitmap Screenshot(PixelSize size = {});
    /// Draws an active branch through any view, on a transparent background.
    [[nodiscard]] Bitmap Capture(Node& root, const View& view, std::uint32_t cullingMask = ~0u);

    /// Of the frame last prepared.
    [[nodiscard]] int DrawCalls() const { return static_cast<int>(_list.batches.size()); }
    /// How many frames the window has been shown. One that would show the same as the last is not drawn again.
    [[nodiscard]] std::int64_t FramesDrawn() const { return _framesDrawn; }

    Color background = Color::FromRgb(0x141a3c);

private:
    friend class Camera;

    void Draw();
    void BuildList();
    [[nodiscard]] DrawList::Placement FillMesh(const DrawItem& item);
    [[nodiscard]] GraphicsDevice& Graphics();

    std::vector<Ref<Camera>> _cameras;
    DrawOrder _order;
    DrawList _list;
    /// What the window shows, until the desktop loses it.
    std::optional<DrawList> _shown;
    Color _shownBackground;
    std::int64_t _framesDrawn = 0;
    Mesh _mesh;
};

}  // namespace QFN
