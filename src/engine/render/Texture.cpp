/*
 * Holds a picture either as pixels, as a loader that can make them, or both. `Pixels` relies on at
 * least one being there, so `DropPixels` frees only what the loader can bring back, and whatever
 * alters the pixels clears the loader to keep them from being dropped.
 */
#include "engine/render/Texture.h"

#include "base/Log.h"
#include "engine/runtime/Tasks.h"

namespace QFN {

Texture::Texture(Bitmap pixels, TextureOptions options) : _options(options) { Replace(std::move(pixels)); }

Texture::Texture(PixelSize size, Loader load, TextureOptions options)
    : _size(size), _options(options), _load(std::move(load)) {}

std::shared_ptr<Texture> Texture::FromEncoded(std::vector<std::uint8_t> bytes, TextureOptions options) {
    // Measured before the bytes move into the loader, which owns them from then on.
    const auto size = Bitmap::Measure(bytes);
    if (!size) return nullptr;
    return std::make_shared<Texture>(*size, [bytes = std::move(bytes)] { return Bitmap::Decode(bytes); }, options);
}

void Texture::DecodeAhead(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->_pixels || texture->_uploaded || !texture->_load) return;
    // Held weakly, so that a waiting decode does not keep an unused texture alive.
    std::weak_ptr<const Texture> later = texture;
    // The pixels travel by pointer, so that the main thread does not copy them.
    RunTask([load = texture->_load] {
        return std::make_shared<std::optional<Bitmap>>(load());
    }).Then(Owner::Forever(), [later](const std::shared_ptr<std::optional<Bitmap>>& pixels) {
        const auto texture = later.lock();
        // What was drawn meanwhile has decoded its pixels itself.
        if (!texture || texture->_pixels || texture->_uploaded || !texture->_load || !*pixels) return;
        texture->_pixels = std::move(*pixels);
    });
}

const Bitmap& Texture::Pixels() const {
    if (!_pixels) _pixels = _load();
    if (!_pixels) {
        Log::Warning("A picture of {}x{} is damaged and is drawn transparent", _size.width, _size.height);
        // The blank picture is stored, so the warning does not repeat on each call while it stays
        // in memory.
        _pixels.emplace(_size.width, _size.height);
    }
    // The flag is cleared before painting, so a `PaintPending` that calls `Pixels` does not
    // recurse.
    if (std::exchange(_wantsPainting, false)) {
        _load = nullptr;
        _changed = true;
        PaintPending(*_pixels);
    }
    return *_pixels;
}

Bitmap& Texture::Edit() {
    // Loads the pixels and does any pending painting first, so that it cannot cover the caller's
    // edits later.
    std::ignore = Pixels();
    _load = nullptr;
    _changed = true;
    return *_pixels;
}

void Texture::Replace(Bitmap pixels) {
    _size = {pixels.width, pixels.height};
    _pixels = std::move(pixels);
    _load = nullptr;
    _changed = true;
}

void Texture::DropPixels() const {
    if (_load) _pixels.reset();
}

}  // namespace QFN
