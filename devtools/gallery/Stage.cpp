/*
 * Wakes a template under a canvas node of its own, moves it on in fixed steps of the runtime and
 * captures the canvas or a part of it. The steps go to the whole current runtime, not just to this
 * tree.
 */
#include "gallery/Stage.h"

#include "base/Random.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "gallery/ContactSheet.h"

namespace QFN {
namespace {

constexpr float Margin = 24;
constexpr float GreatestZoom = 2;

}  // namespace

Stage::Stage(const Template& tree) : _canvas(&Node::Create("stage")) {
    // Reseeded for each stage, so that what an earlier template drew from the generator does not
    // change this one.
    Random::Seed(1);
    _canvas->SetSize(Renderer::CanvasView().WorldRect().Size());
    _root = &tree.InstantiateInactive(_canvas.Get());
    _root->SetActive(true);
}

Stage::~Stage() {
    if (_canvas) _canvas->Destroy();
    Runtime::Current().Step();
}

void Stage::Advance(float seconds) {
    // Rounds to whole frames; less than half a step advances nothing.
    for (long frames = std::lround(seconds / Runtime::FixedStep); frames > 0; --frames) Runtime::Current().Step();
}

std::optional<Rect> Stage::InkBounds() const {
    // A small picture tells where the ink is, whatever cameras, clips and masks had a say in it.
    const Rect canvas = Renderer::CanvasView().WorldRect();
    constexpr float Step = 8;
    const Bitmap sketch = System<Renderer>().Capture(
        *_canvas, View::OfRect(canvas, {int(canvas.width / Step), int(canvas.height / Step)}));
    // Starts inside out, so that the first inked pixel sets both corners. If `max.x` is still 0
    // afterwards, nothing was drawn.
    glm::ivec2 min(sketch.width, sketch.height), max(0);
    for (int y = 0; y < sketch.height; ++y) {
        for (int x = 0; x < sketch.width; ++x) {
            if (sketch.At(x, y)[3] == 0) continue;
            // Flips the rows, as the canvas counts upwards: in a sketch 120 high, row 0 covers
            // heights 119 to 120.
            min = glm::min(min, {x, sketch.height - y - 1});
            max = glm::max(max, {x + 1, sketch.height - y});
        }
    }
    if (max.x == 0) return std::nullopt;
    const Vec2 unit = canvas.Size() / Vec2(sketch.width, sketch.height);
    const Rect ink =
        Rect::FromMinMax(canvas.Min() + Vec2(min) * unit - Margin, canvas.Min() + Vec2(max) * unit + Margin);
    // Ink that covers more than 60% of the canvas, margins included, gives the whole canvas.
    return ink.width * ink.height > canvas.width * canvas.height * 0.6f ? canvas : ink;
}

Bitmap Stage::Photograph(const Rect& part) const {
    const View window = Renderer::CanvasView();
    const Vec2 canvas = window.WorldRect().Size();
    // On a 1080x1920 canvas, a 400x400 part could grow 2.7 times and is held to 2. In a 540x960
    // window it becomes 400x400 pixels.
    const float zoom = std::clamp(std::min(canvas.x / part.width, canvas.y / part.height), 1.0f, GreatestZoom);
    const glm::ivec2 size = glm::round(part.Size() * zoom * window.Size() / canvas);
    return CaptureOnBackdrop(*_canvas, part, {size.x, size.y});
}

}  // namespace QFN
