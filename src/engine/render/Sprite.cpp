/*
 * Describes a picture cut from a texture and answers where its parts lie and how opaque it is at a
 * point. Two vertical directions meet here: `region` and texture coordinates count down from the
 * top, while `pivot`, `trim` and point fractions count up from the bottom. `AlphaAt` goes through
 * `Kept` and `UvAt` to a pixel.
 */
#include "engine/render/Sprite.h"

#include "base/Data.h"

namespace QFN {

Insets Insets::FromData(const Data& data) {
    const auto numbers = data.IsList() ? std::span(data.AsList()) : std::span(&data, 1);
    if (numbers.empty() || numbers.size() == 3 || numbers.size() > 4) data.Fail("expected one, two or four numbers");
    // Wrapping the index lets short lists fill all four sides: [10, 20] gives left and right 10,
    // top and bottom 20. Three numbers would wrap unevenly, so they are refused above.
    const auto at = [&](std::size_t index) { return static_cast<float>(numbers[index % numbers.size()].AsDouble()); };
    return {.left = at(0), .bottom = at(3), .right = at(2), .top = at(1)};
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> texture, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    // The size has to be read before the texture is moved away below.
    sprite->size = Vec2(texture->Width(), texture->Height());
    sprite->region = Rect::FromMinMax({0, 0}, sprite->size);
    sprite->texture = std::move(texture);
    return sprite;
}

Rect Sprite::UvRect() const {
    if (!texture) return {0, 0, 1, 1};
    const Vec2 whole(texture->Width(), texture->Height());
    return Rect::FromMinMax(region.Min() / whole, region.Max() / whole);
}

Rect Sprite::Bounds() const { return Rect::FromMinMax(-pivot * size, (1.0f - pivot) * size); }

Rect Sprite::Kept() const {
    return Rect::FromMinMax(Vec2(trim.left, trim.bottom) / size, 1.0f - Vec2(trim.right, trim.top) / size);
}

Vec2 Sprite::UvAt(Vec2 fraction) const {
    const Rect kept = Kept();
    // Points in the trimmed margins land outside 0 to 1 here, and so outside `region`.
    const Vec2 within = (fraction - kept.Min()) / kept.Size();
    const Rect uv = UvRect();
    return {uv.x + within.x * uv.width, uv.y + (1 - within.y) * uv.height};
}

float Sprite::AlphaAt(Vec2 fraction) const {
    // The margins are not in the texture, and sampling there could hit a neighbouring picture.
    if (!Kept().Contains(fraction)) return 0;
    if (!texture) return 1;
    const Bitmap& pixels = texture->Pixels();
    const glm::ivec2 pixel = UvAt(fraction) * Vec2(pixels.width, pixels.height);
    return pixels.Contains(pixel.x, pixel.y) ? pixels.At(pixel.x, pixel.y)[pixels.channels - 1] / 255.0f : 0;
}

}  // namespace QFN
