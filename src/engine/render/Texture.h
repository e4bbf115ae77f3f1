#pragma once

#include <functional>
#include <memory>

#include "engine/render/Bitmap.h"

namespace QFN {

struct TextureOptions {
    bool mipmaps = true;  ///< Keeps shrunken art smooth. Leave it off for pixels that change often.
    bool repeat = false;
};

/// A picture that can be drawn. Nothing is decoded or uploaded until it first is. Shared by the sprites and materials
/// that use it; its graphics memory goes with the last of them.
class Texture {
public:
    using Loader = std::function<std::optional<Bitmap>()>;

    explicit Texture(Bitmap pixels, TextureOptions options = {});
    /// `load` runs whenever the pixels are needed and not in memory. When it fails the picture is transparent.
    Texture(PixelSize size, Loader load, TextureOptions options = {});
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture() = default;

    /// From PNG or JPEG bytes, of which only the header is read now. Null when they are neither.
    [[nodiscard]] static std::shared_ptr<Texture> FromEncoded(std::vector<std::uint8_t> bytes,
                                                              TextureOptions options = {});

    [[nodiscard]] int Width() const { return _size.width; }
    [[nodiscard]] int Height() const { return _size.height; }
    [[nodiscard]] PixelSize Size() const { return _size; }

    /// Decodes the pixels on a worker, so that a large picture costs the main thread nothing when it is first drawn.
    /// Does nothing for pixels that are in memory, drawn already, or not loaded from encoded bytes.
    static void DecodeAhead(const std::shared_ptr<const Texture>& texture);

    /// Whether every pixel is opaque, so that what it covers need not be drawn. Known once it has been drawn, and until
    /// its pixels change.
    [[nodiscard]] bool IsOpaque() const { return _opaque && !_changed && !_wantsPainting; }

    /// The pixels, loaded if need be. Valid until the next frame is drawn.
    [[nodiscard]] const Bitmap& Pixels() const;
    /// The pixels to paint on, without changing their size. The next frame drawn shows the result.
    [[nodiscard]] Bitmap& Edit();
    void Replace(Bitmap pixels);

protected:
    /// For a texture that puts off painting until a frame that uses it is rasterised. Its pixels stay in memory.
    virtual void PaintPending(Bitmap& pixels) const {}
    void RequestPainting() { _wantsPainting = true; }

private:
    friend class GraphicsDevice;

    /// Frees pixels that can be loaded again.
    void DropPixels() const;

    PixelSize _size;
    TextureOptions _options;
    mutable Loader _load;
    // Loading and uploading change nothing that the texture shows.
    mutable std::optional<Bitmap> _pixels;
    mutable bool _changed = true;
    mutable bool _wantsPainting = false;
    mutable bool _opaque = false;
    mutable std::shared_ptr<struct DeviceTexture> _uploaded;
};

}  // namespace QFN
