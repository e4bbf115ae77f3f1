#include "engine/render/Texture.h"

#include "base/Log.h"

namespace QFN {

Texture::Texture(Bitmap pixels, TextureOptions options) : _options(options) { Replace(std::move(pixels)); }

Texture::Texture(PixelSize size, Loader load, TextureOptions options)
    : _size(size), _options(options), _load(std::move(load)) {}

std::shared_ptr<Texture> Texture::FromEncoded(std::vector<std::uint8_t> bytes, TextureOptions options) {
    const auto size = Bitmap::Measure(bytes);
    if (!size) return nullptr;
    return std::make_shared<Texture>(*size, [bytes = std::move(bytes)] { return Bitmap::Decode(bytes); }, options);
}

const Bitmap& Texture::Pixels() const {
    if (!_pixels) _pixels = _load();
    if (!_pixels) {
        Log::Warning("A picture of {}x{} is damaged and is drawn transparent", _size.width, _size.height);
        _pixels.emplace(_size.width, _size.height);
    }
    if (std::exchange(_wantsPainting, false)) {
        _load = nullptr;
        _changed = true;
        PaintPending(*_pixels);
    }
    return *_pixels;
}

Bitmap& Texture::Edit() {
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
