/*
 * Builds the triangles of plain, sliced and tiled sprites in shared lists of vertices and indices.
 * Parts split the index list by texture: `SetTexture` opens one at the current end, so it has to
 * come before the triangles that use it. The sprite methods call it themselves, then pass through
 * `AddPatch`, which leaves out trimmed edges and adds a quad.
 */
#include "engine/render/Mesh.h"

#include "engine/render/Sprite.h"

namespace QFN {
namespace {

/// Stretches the part `source` of a sprite (in fractions of it) over `target`, leaving out what was trimmed.
void AddPatch(Mesh& mesh, const Sprite& sprite, const Rect& source, const Rect& target, Color color) {
    const Rect kept = sprite.Kept();
    const Vec2 low = glm::max(source.Min(), kept.Min());
    const Vec2 high = glm::min(source.Max(), kept.Max());
    // Equal edges pass, as a slice may have no width. The negated test also turns away NaN, which
    // fails every comparison.
    if (!(low.x <= high.x && low.y <= high.y) || target.width == 0 || target.height == 0) return;
    // A slice with no width of its own is one line of pixels, stretched.
    const Vec2 span = glm::max(source.Size(), 1e-6f);
    // With `source` from 0 to 1, `kept` starting at 0.25 and a target 200 wide at x = 100, the
    // quad starts at 150. The far edge is measured back from the target's far edge, so a slice of
    // no width still fills its target instead of shrinking to nothing.
    const Vec2 min = target.Min() + (low - source.Min()) / span * target.Size();
    const Vec2 max = target.Max() - (source.Max() - high) / span * target.Size();
    mesh.AddQuad(Rect::FromMinMax(min, max),
                 Rect::FromMinMax(sprite.UvAt({low.x, high.y}), sprite.UvAt({high.x, low.y})), color);
}

}  // namespace

void Mesh::Clear() {
    vertices.clear();
    indices.clear();
    parts.clear();
}

// Starts from the first vertex, not from zero, so that a mesh far from the origin is not stretched
// to reach it. Depth is ignored, and no vertices give an empty rectangle.
Rect Mesh::Bounds() const {
    if (vertices.empty()) return {};
    Vec2 min = vertices.front().position;
    Vec2 max = min;
    for (const Vertex& vertex : vertices) {
        min = glm::min(min, Vec2(vertex.position));
        max = glm::max(max, Vec2(vertex.position));
    }
    return Rect::FromMinMax(min, max);
}

void Mesh::SetTexture(const Texture* texture, DistanceField field) {
    if (!parts.empty() && parts.back().texture == texture && parts.back().field == field) return;
    // Triangles added before any texture was set get a default part, or they would belong to none.
    if (parts.empty() && !indices.empty()) parts.emplace_back();
    // A part stores only where it starts: after two quads that is index 12. Two changes of texture
    // with nothing between them leave a part without triangles.
    parts.push_back({texture, static_cast<std::uint32_t>(indices.size()), field});
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

void Mesh::AddQuad(const Vertex& bottomLeft, const Vertex& topLeft, const Vertex& topRight, const Vertex& bottomRight) {
    // Read before the vertices go in, since indices count from the start of the whole mesh: after
    // two quads the next uses 8, 9, 10 and 8, 10, 11.
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {bottomLeft, topLeft, topRight, bottomRight});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Mesh::AddQuad(const Rect& rect, const Rect& uv, Color color) {
    const auto [bottomLeft, topLeft, topRight, bottomRight] = QuadOf(rect, uv, color);
    AddQuad(bottomLeft, topLeft, topRight, bottomRight);
}

// The top edge takes `uv.y` and the bottom edge `uv.y + uv.height`, so a uv rectangle begins at
// the picture's top left while positions grow upwards.
std::array<Vertex, 4> QuadOf(const Rect& rect, const Rect& uv, Color color) {
    const float right = rect.x + rect.width;
    const float top = rect.y + rect.height;
    return {{{{rect.x, rect.y, 0}, {uv.x, uv.y + uv.height}, color},
             {{rect.x, top, 0}, {uv.x, uv.y}, color},
             {{right, top, 0}, {uv.x + uv.width, uv.y}, color},
             {{right, rect.y, 0}, {uv.x + uv.width, uv.y + uv.height}, color}}};
}

void Mesh::AddSprite(const Sprite& sprite, const Rect& rect, Color color, const Rect& shown) {
    SetTexture(sprite.texture.get());
    // The same fractions cut the target and the sprite, so the picture is cropped, not squeezed:
    // half of a 100 wide rectangle shows half the sprite, 50 wide.
    const Rect target =
        Rect::FromMinMax(rect.Min() + shown.Min() * rect.Size(), rect.Min() + shown.Max() * rect.Size());
    AddPatch(*this, sprite, shown, target, color);
}

void Mesh::AddSliced(const Sprite& sprite, const Rect& rect, Color color, float borderScale, bool fillCenter) {
    SetTexture(sprite.texture.get());
    const Vec2 low(sprite.border.left, sprite.border.bottom);
    const Vec2 high(sprite.border.right, sprite.border.top);
    // One scale for both axes keeps round corners round.
    const Vec2 room = glm::max(rect.Size(), 0.0f) / glm::max(low + high, 1e-6f);
    // Borders shrink when they do not fit: 20 and 20 in a width of 30 give 0.75, so each takes 15
    // and they meet.
    const float scale = std::min({borderScale, room.x, room.y});
    const Vec2 middle = low / sprite.size;
    // The maximum keeps the cuts in order when borders overlap: at 0.6 from both sides the third
    // cut is 0.6, not 0.4, and the centre is a line instead of running backwards.
    const std::array<Vec2, 4> source{Vec2(0), middle, glm::max(middle, 1.0f - high / sprite.size), Vec2(1)};
    const std::array<Vec2, 4> target{rect.Min(), rect.Min() + low * scale, rect.Max() - high * scale, rect.Max()};
    const auto cell = [](const std::array<Vec2, 4>& cuts, int column, int row) {
        return Rect::FromMinMax({cuts[column].x, cuts[row].y}, {cuts[column + 1].x, cuts[row + 1].y});
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (!fillCenter && row == 1 && column == 1) continue;
            AddPatch(*this, sprite, cell(source, column, row), cell(target, column, row), color);
        }
    }
}

void Mesh::ClipQuads(std::size_t first, const Rect& rect) {
    // AddQuad lays each quad out as its bottom left, top left, top right and bottom right corners.
    for (std::size_t quad = first; quad + 3 < vertices.size(); quad += 4) {
        const Vec2 low(vertices[quad].position), high(vertices[quad + 2].position);
        const Vec2 lowUv = vertices[quad].uv, highUv = vertices[quad + 2].uv;
        const Vec2 span = glm::max(high - low, 1e-6f);
        // A quad wholly outside collapses onto the edge of `rect`. Its vertices stay, so the
        // indices remain valid.
        const Vec2 from = glm::clamp(low, rect.Min(), rect.Max()), to = glm::clamp(high, rect.Min(), rect.Max());
        const Vec2 fromUv = glm::mix(lowUv, highUv, (from - low) / span),
                   toUv = glm::mix(lowUv, highUv, (to - low) / span);
        const std::array<std::pair<Vec2, Vec2>, 4> corners{
            {{from, fromUv}, {{from.x, to.y}, {fromUv.x, toUv.y}}, {to, toUv}, {{to.x, from.y}, {toUv.x, fromUv.y}}}};
        for (std::size_t corner = 0; corner < corners.size(); ++corner) {
            Vertex& vertex = vertices[quad + corner];
            vertex.position = Vec3(corners[corner].first, vertex.position.z);
            vertex.uv = corners[corner].second;
        }
    }
}

void Mesh::AddTiled(const Sprite& sprite, const Rect& rect, Color color, float tileScale) {
    constexpr float MostTilesAcross = 128;
    if (rect.width <= 0 || rect.height <= 0) return;
    // Caps the tiles on each axis, and keeps the size above zero for the division below: a width
    // of 1280 with tiles of 5 would need 256, so they grow to 10.
    const Vec2 tile = glm::max(sprite.size * tileScale, rect.Size() / MostTilesAcross);
    const Vec2 count = rect.Size() / tile;
    for (float row = 0; row < count.y; ++row) {
        for (float column = 0; column < count.x; ++column) {
            const Vec2 corner = rect.Min() + Vec2(column, row) * tile;
            // The last tile is cut at the edge: a count of 2.5 gives columns 0, 1 and 2, the last
            // showing 0.5 of the sprite.
            const Rect shown = Rect::FromMinMax({0, 0}, glm::min(count - Vec2(column, row), 1.0f));
            AddSprite(sprite, Rect::FromMinMax(corner, corner + tile), color, shown);
        }
    }
}

}  // namespace QFN
