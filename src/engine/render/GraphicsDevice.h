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

    /// What the window's back buffer keeps of what was drawn into it from one frame to the next.
    enum class BackBuffer {
        /// All of it: only the changed parts are drawn, in place, and only they are shown.
        Kept,
        /// All of it, but this picture is shown through the driver's own swap, after which the next is drawn whole:
        /// this
        /// one is drawn whole, in place.
        Swapped,
        /// Nothing sure: the device keeps its own copy of the picture, drawn in part, which it copies there whole.
        Lost,
    };

    /// Puts the list into the window's back buffer and returns the rectangles of it that changed. Only the `changed`
    /// ones are drawn anew, or all when the last picture of the list's size is not kept.
    std::vector<PixelRect> Draw(const DrawList& list, Color background, std::span<const PixelRect> changed,
                                BackBuffer backBuffer);
    /// Draws off screen and reads the result back, at the list's size or scaled to `size`. A small picture costs only
    /// its own pixels.
    [[nodiscard]] Bitmap Capture(const DrawList& list, Color background, PixelSize size = {});

    /// Whether the texture has pixels that the driver has not been given yet.
    [[nodiscard]] static bool HasNewPixels(const Texture* texture);

    /// For `DrawList::wasteLimit`. In software every texture of a batch is sampled for each of its pixels, on the
    /// driver's threads, which costs more processor time than the draw calls that one texture a batch takes.
    [[nodiscard]] float WasteLimit() const { return _isSoftware ? 0 : std::numeric_limits<float>::max(); }
    /// Whether the driver rasterises on the processor, where no refresh of the screen is waited for.
    [[nodiscard]] bool IsSoftware() const { return _isSoftware; }

private:
    /// What the driver is given of a picture: its pixels premultiplied, and its smaller levels when it has mipmaps.
    struct Levels {
        std::vector<Bitmap> levels;
        bool opaque = false;
    };
    [[nodiscard]] static Levels LevelsOf(Bitmap bitmap, bool mipmaps);

    struct Target {
        unsigned framebuffer = 0;
        unsigned texture = 0;
        PixelSize size;

        void Resize(PixelSize wanted);
    };

    /// Draws the parts of the list that lie in `within`, which are in the list's pixels.
    void Render(const DrawList& list, Color background, unsigned framebuffer, PixelSize size,
                std::span<const PixelRect> within);
    void DrawMaskShapes(const DrawList& list);
    /// Of its indices, those of `range`.
    void DrawBatch(const DrawList& list, const DrawList::Batch& batch, DrawList::Range range);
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
    /// What the window shows, which a frame draws only where it changed, to be copied to the back buffer whole.
    Target _shown;
    /// The size of the picture that the back buffer keeps, drawn in place.
    PixelSize _backBuffer;
    std::map<unsigned, unsigned> _programs;
    /// What `DrawList::Within` tells of the part being drawn.
    std::vector<DrawList::Range> _ranges;
    std::vector<std::shared_ptr<DeviceTexture>> _textures;
    /// What `PrepareUploads` made for the textures of the list being drawn.
    std::unordered_map<const Texture*, Levels> _prepared;
};

}  // namespace QFN
