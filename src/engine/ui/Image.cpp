#include "engine/ui/Image.h"

#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN {
namespace {

/// Where a picture of that size lies in `box`. One that covers the box reaches beyond it.
Rect Place(Vec2 size, const Rect& box, ImageFit fit) {
    if ((fit != ImageFit::Contain && fit != ImageFit::Cover) || size.x <= 0 || size.y <= 0) return box;
    const Vec2 ratio = box.Size() / size;
    const Vec2 half =
        size * (fit == ImageFit::Contain ? std::min(ratio.x, ratio.y) : std::max(ratio.x, ratio.y)) / 2.0f;
    return Rect::FromMinMax(box.Center() - half, box.Center() + half);
}

/// The fractions of `picture` that lie inside `box` and inside the fractions `shown`.
Rect Crop(const Rect& picture, const Rect& box, const Rect& shown) {
    const Vec2 min = glm::max((box.Min() - picture.Min()) / picture.Size(), shown.Min());
    const Vec2 max = glm::min((box.Max() - picture.Min()) / picture.Size(), shown.Max());
    return Rect::FromMinMax(min, glm::max(min, max));
}

Rect Part(const Rect& whole, const Rect& fractions) {
    return Rect::FromMinMax(whole.Min() + fractions.Min() * whole.Size(), whole.Min() + fractions.Max() * whole.Size());
}

Rect ShownFractions(ImageFill fill, float amount) {
    switch (fill) {
        case ImageFill::Left: return {1 - amount, 0, amount, 1};
        case ImageFill::Up: return {0, 0, 1, amount};
        case ImageFill::Down: return {0, 1 - amount, 1, amount};
        default: return {0, 0, amount, 1};
    }
}

}  // namespace

void Image::Describe(TypeBuilder<Image>& type) {
    type.Extends<Drawable>();
    QFN_MEMBERS(sprite, fit, detailScale, flipX, flipY, fillAmount, fill, fillAngle, hitAlpha);
    type.Optional({"sprite"});
}

Vec2 Image::PreferredSize(float) { return sprite ? sprite->size : Vec2(0); }

Rect Image::PictureRect() const { return Place(sprite->size, GetNode().LocalRect(), fit); }

bool Image::Covers(Vec2 point) const {
    if (!Drawable::Covers(point)) return false;
    if (hitAlpha <= 0 || !sprite) return true;
    const Rect picture = PictureRect();
    const Vec2 at = (point - picture.Min()) / picture.Size();
    return picture.Contains(point) && sprite->AlphaAt({flipX ? 1 - at.x : at.x, flipY ? 1 - at.y : at.y}) >= hitAlpha;
}

void Image::Fill(Mesh& mesh) {
    const Rect& box = GetNode().LocalRect();
    const float amount = Clamp01(fillAmount);
    if (!sprite || !(amount > 0) || box.width <= 0 || box.height <= 0) return;

    const Rect shown = ShownFractions(fill, amount);
    if (amount < 1 && fill >= ImageFill::Clockwise) {
        FillRound(mesh, amount);
    } else if (fit == ImageFit::Tile) {
        mesh.AddTiled(*sprite, Part(box, shown), Color::White(), detailScale);
    } else if (fit == ImageFit::Stretch && sprite->border != Insets{}) {
        FillSliced(mesh, shown);
    } else {
        const Rect picture = PictureRect();
        mesh.AddSprite(*sprite, picture, Color::White(), fit == ImageFit::Cover ? Crop(picture, box, shown) : shown);
    }

    if (!flipX && !flipY) return;
    for (Vertex& vertex : mesh.vertices) {
        if (flipX) vertex.position.x = 2 * box.Center().x - vertex.position.x;
        if (flipY) vertex.position.y = 2 * box.Center().y - vertex.position.y;
    }
}

void Image::FillSliced(Mesh& mesh, const Rect& shown) const {
    const Rect& box = GetNode().LocalRect();
    const Vec2 rim = sprite->border.Size();

    // Corners keep their shape: the border scales alike on both axes. The middle is never squeezed, which would blur
    // it, and an axis without slices is never stretched.
    const Vec2 ratio = box.Size() / sprite->size;
    const float scale = std::min({rim.x > 0 && rim.y > 0 ? detailScale : INFINITY, ratio.x, ratio.y});

    // A part-filled bar is its two ends and a share of the middle.
    const Vec2 ends = rim * scale;
    const Vec2 size = ends + (box.Size() - ends) * shown.Size();
    const Vec2 min = box.Min() + (box.Size() - ends) * shown.Min();
    const Rect bar = Rect::FromMinMax(min, min + size);
    const std::size_t first = mesh.vertices.size();
    mesh.AddSliced(*sprite, bar, Color::White(), scale);

    // A share narrower than the two ends would still draw them whole, a rounded blob that reads as more than it is,
    // beside a count of nothing. Below that width the bar is cut off instead, from where it grows, in proportion down
    // to nothing at none; at that width the cut meets the bar's own end, so that a filling bar never jumps.
    Rect kept = bar;
    for (const int axis : {0, 1}) {
        const float share = shown.Size()[axis], whole = box.Size()[axis];
        if (share >= 1 || ends[axis] <= 0 || share * whole >= ends[axis]) continue;
        const float least = ends[axis] / whole, lengthThere = ends[axis] + (whole - ends[axis]) * least;
        const float length = lengthThere * share / least;
        const bool fromLow = shown.Min()[axis] <= 0;
        const float low = fromLow ? bar.Min()[axis] : bar.Max()[axis] - length;
        (axis == 0 ? kept.x : kept.y) = low;
        (axis == 0 ? kept.width : kept.height) = length;
    }
    if (kept != bar) mesh.ClipQuads(first, kept);
}

void Image::FillRound(Mesh& mesh, float amount) const {
    const Rect picture = PictureRect();
    // The atlas holds only what lies inside the trimmed margins, so the fan stops there.
    const Vec2 low = Vec2(sprite->trim.left, sprite->trim.bottom) / sprite->size;
    const Vec2 high = 1.0f - Vec2(sprite->trim.right, sprite->trim.top) / sprite->size;
    const Vec2 center = glm::clamp(Vec2(0.5f), low, high);
    const auto add = [&](Vec2 at) {
        mesh.vertices.push_back({Vec3(picture.Min() + at * picture.Size(), 0), sprite->UvAt(at)});
    };
    const auto addEdge = [&](float angle) {
        const Vec2 direction{std::cos(angle), std::sin(angle)};
        const Vec2 room = glm::mix(center - low, high - center, glm::greaterThan(direction, Vec2(0)));
        const Vec2 reach = room / glm::max(glm::abs(direction), Vec2(1e-6f));
        add(center + direction * std::min(reach.x, reach.y));
    };

    const float sweep = amount * 2 * Pi;
    const float from = glm::radians(fillAngle) - (fill == ImageFill::Clockwise ? sweep : 0);
    std::array<float, 5> turns{sweep};
    std::ranges::transform(
        std::array{low, high, Vec2(low.x, high.y), Vec2(high.x, low.y)}, turns.begin() + 1,
        [&](Vec2 corner) { return glm::mod(std::atan2(corner.y - center.y, corner.x - center.x) - from, 2 * Pi); });
    std::ranges::sort(turns);

    mesh.SetTexture(sprite->texture.get());
    add(center);
    addEdge(from);
    for (const float turn : turns) {
        if (turn > sweep) break;
        addEdge(from + turn);
        const auto last = static_cast<uint32_t>(mesh.vertices.size() - 1);
        mesh.AddTriangle(0, last - 1, last);
    }
}

void RawImage::Describe(TypeBuilder<RawImage>& type) {
    type.Extends<Drawable>();
    QFN_MEMBERS(texture, uvRect, fit);
    type.Optional({"texture"});
}

void RawImage::Fill(Mesh& mesh) {
    const Rect& box = GetNode().LocalRect();
    if (!texture || box.width <= 0 || box.height <= 0) return;
    const Vec2 size = Vec2(texture->Size().width, texture->Size().height) * glm::abs(uvRect.Size());
    const Rect picture = Place(size, box, fit);
    const Rect shown = Crop(picture, box, {0, 0, 1, 1});
    mesh.SetTexture(texture.Get());
    mesh.AddQuad(Part(picture, shown), Part(uvRect, shown));
}

void HitArea::Describe(TypeBuilder<HitArea>& type) {
    type.Extends<Drawable>();
    QFN_MEMBERS(margin);
}

Drawable& HitArea::Ensure(Node& node) {
    Drawable* drawable = node.Get<Drawable>();
    if (!drawable) drawable = &node.Add<HitArea>();
    drawable->blocksInput = true;
    return *drawable;
}

bool HitArea::Covers(Vec2 point) const {
    const Rect& rect = GetNode().LocalRect();
    return Rect::FromMinMax(rect.Min() - margin, rect.Max() + margin).Contains(point);
}

}  // namespace QFN
