#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace QFN {

/// Rasterises draw lists with OpenGL ES 3. Owned by the window, whose context is current for all of its life.
class GraphicsDevice {
public:
    GraphicsDevice();
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    /// Draws into the window's back buffer.
    void Draw(const DrawList& list, Color background);
    /// Draws off screen and reads the result back, at the list's size or scaled to `size`. A small picture costs only
    /// its own pixels.
    [[nodiscard]] Bitmap Capture(const DrawList& list, Color background, PixelSize size = {});

    /// Whether a texture that the list shows has pixels that the driver has not been given yet.
    [[nodiscard]] bool HasNewPixels(const DrawList& list) const;

    /// For `DrawList::wasteLimit`. In software every texture of a batch is sampled for each of its pixels, on the
    /// driver's threads, which costs more processor time than the draw calls that one texture a batch takes.
    [[nodiscard]] float WasteLimit() const { return _isSoftware ? 0 : std::numeric_limits<float>::max(); }

private:
    /// What the driver is given of a picture: its pixels premultiplied, and its smaller levels when it has mipmaps.
    struct Levels {
        std::vector<Bitmap> levels;
        bool opaque = false;
    };
    [[nodiscard]] static Levels LevelsOf(const Bitmap& bitmap, bool mipmaps);

    struct Target {
        unsigned framebuffer = 0;
        unsigned texture = 0;
        PixelSize size;

        void Resize(PixelSize wanted);
    };

    void Render(const DrawList& list, Color background, unsigned framebuffer, PixelSize size);
    void DrawMaskShapes(const DrawList& list);
    void DrawBatch(const DrawList& list, const DrawList::Batch& batch);
    void SetMasks(unsigned program, const DrawList& list, int innermost) const;
    void SetEffect(unsigned program, const Effect& effect);
    void Bind(int unit, const Texture* texture);
    void Upload(const Texture& texture);
    /// Decodes, premultiplies and shrinks side by side, on threads of their own, the pictures that the list is the
    /// first to show, and hands each to the driver as soon as it is ready, so that a screen of new art costs the main
    /// thread little more than those copies.
    void PrepareUploads(const DrawList& list);

    bool _isSoftware = false;
    /// Pixels of the list to one of the target being drawn: masks are drawn at the list's size.
    Vec2 _targetScale{1, 1};
    Texture _white;
    Target _maskSheet;
    Target _capture;
    std::map<unsigned, unsigned> _programs;
    std::vector<std::shared_ptr<DeviceTexture>> _textures;
    /// What `PrepareUploads` made for the textures of the list being drawn.
    std::unordered_map<const Texture*, Levels> _prepared;
};

}  // namespace QFN
