#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/scene/Scene.h"
#include "engine/system/Window.h"

namespace QFN {
namespace {

/// A mesh that moved less than this many pixels from where the window shows it is left there: the motion of a
/// picture that bobs or breathes by a fraction of a pixel a frame shows in steps of this, a few times a second,
/// rather than costing a redraw in every frame.
constexpr float SlightestMove = 0.25f;

}  // namespace

Renderer::Renderer() { Runtime::Current().On(Phase::Draw).Add(this, &Renderer::Draw); }

View Renderer::CanvasView() { return View::OfCanvas(System<Window>().Size()); }

View Renderer::ViewOf(const Node& node) const {
    for (const Node* above = &node; above; above = above->Parent()) {
        for (const Ref<Camera>& camera : _cameras) {
            if (camera && camera->IsActiveAndEnabled() && camera->content == above) return camera->GetView();
        }
    }
    return CanvasView();
}

const DrawOrder& Renderer::Gather() {
    _order.Gather(System<Scene>().Top(), CanvasView(), ~0u, _cameras);
    return _order;
}

const DrawList& Renderer::Prepare() {
    std::ignore = Gather();
    BuildList();
    return _list;
}

Bitmap Renderer::Screenshot(PixelSize size) {
    GraphicsDevice& graphics = Graphics();
    return graphics.Capture(Prepare(), background, size);
}

Bitmap Renderer::Capture(Node& root, const View& view, std::uint32_t cullingMask) {
    if (view.size.width <= 0 || view.size.height <= 0) return {};
    GraphicsDevice& graphics = Graphics();
    _order.Gather(root, view, cullingMask, {});
    BuildList();
    return graphics.Capture(_list, Color::Clear());
}

void Renderer::Draw() {
    std::erase_if(_cameras, [](const Ref<Camera>& camera) { return !camera; });
    // By index, since a listener may wake another camera.
    for (std::size_t i = 0; i < _cameras.size(); ++i) {
        if (_cameras[i] && _cameras[i]->IsActiveAndEnabled())
            _cameras[i]->beforeDraw.EmitGuarded("A camera's listener");
    }
    Window& window = System<Window>();
    if (!window.IsShown()) return;
    GraphicsDevice& graphics = Graphics();
    const DrawList& list = Prepare();
    if (window.TakeExposure()) _shown.reset();
    if (_shown && background == _shownBackground) _list.HoldSlightMoves(*_shown, SlightestMove);
    const PixelRect whole{0, 0, list.size.width, list.size.height};
    const std::vector<PixelRect> changed = _shown && background == _shownBackground
                                               ? list.ChangesFrom(*_shown, &GraphicsDevice::HasNewPixels)
                                               : std::vector{whole};
    // Nothing new is presented: the window keeps the last picture, and the driver's threads rest until the next frame.
    if (changed.empty()) return;
    // A window whose size changed shows its first frame whole through the driver's own swap, which is where the
    // software driver takes the window's new size for its picture: a part copied before then would name pixels past
    // the edge of the picture it still holds, and the display refuses that.
    const bool inPlace = window.ShowsParts() && _shown && _shown->size == list.size;
    using BackBuffer = GraphicsDevice::BackBuffer;
    const BackBuffer backBuffer = inPlace               ? BackBuffer::Kept
                                  : window.ShowsParts() ? BackBuffer::Swapped
                                                        : BackBuffer::Lost;
    const std::vector<PixelRect> drawn = graphics.Draw(list, background, changed, backBuffer);
    if (inPlace) {
        window.Present(drawn);
    } else {
        window.Present();
    }
    ++_framesDrawn;
    _shown = list;
    _shownBackground = background;
}

void Renderer::BuildList() {
    _list.Begin(_order.views.front().size);
    for (const DrawOrder::Mask& mask : _order.masks) {
        DrawList::Placement placement = FillMesh(mask.shape);
        placement.tint = Color::White();
        placement.material = nullptr;
        _list.AddMask(_mesh, placement, mask.inverted);
    }
    for (const DrawItem& item : _order.items) {
        if (item.isHidden || item.state.alpha * item.drawable->color.a <= 0) continue;
        const DrawList::Placement placement = FillMesh(item);
        _list.Add(_mesh, placement);
    }
    _list.DropHidden();
}

DrawList::Placement Renderer::FillMesh(const DrawItem& item) {
    const DrawState& state = item.state;
    const Node& node = item.drawable->GetNode();
    _mesh.Clear();
    item.drawable->Fill(_mesh);
    for (std::size_t i = 0; item.hasModifiers && i < node.Components().size(); ++i) {
        auto* modifier = dynamic_cast<MeshModifier*>(node.Components()[i].get());
        if (modifier && modifier->IsActiveAndEnabled()) modifier->Modify(_mesh);
    }
    Color tint = item.drawable->Tint();
    tint.a *= state.alpha;
    return {&_order.views[state.view], &node.WorldMatrix(), tint, state.material, state.clip, state.mask};
}

GraphicsDevice& Renderer::Graphics() {
    GraphicsDevice& graphics = System<Window>().Graphics();
    _list.wasteLimit = graphics.WasteLimit();
    return graphics;
}

}  // namespace QFN
