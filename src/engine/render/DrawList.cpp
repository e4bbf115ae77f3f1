#include "engine/render/DrawList.h"

#include <cmath>
#include <cstring>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace QFN {
namespace {

struct CoverNames {
    std::string_view shape, place, range, fabric, fabricPlace, blend, darkness;
};

constexpr std::array<CoverNames, 3> CoverProperties{{
    {"_MaskTex0", "_UVInfo0", "_UVRange0", "_FabricTex0", "_FabricUVInfo0", "_BlendValue0", "_BlendValueDarkness0"},
    {"_MaskTex1", "_UVInfo1", "_UVRange1", "_FabricTex1", "_FabricUVInfo1", "_BlendValue1", "_BlendValueDarkness1"},
    {"_MaskTex2", "_UVInfo2", "_UVRange2", "_FabricTex2", "_FabricUVInfo2", "_BlendValue2", "_BlendValueDarkness2"},
}};

std::array<std::uint8_t, 4> Pack(const Color& color, float opacity) {
    const float alpha = Clamp01(color.a) * 255;
    const auto byte = [](float value) { return static_cast<std::uint8_t>(std::lround(value)); };
    return {byte(Clamp01(color.r) * alpha), byte(Clamp01(color.g) * alpha), byte(Clamp01(color.b) * alpha),
            byte(alpha * opacity)};
}

/// Beyond this many opaque rectangles, what is under them is drawn anyway: seldom more are seen at once.
constexpr std::size_t MostCovers = 16;

PixelRect Clipped(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x);
    const int bottom = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int top = std::min(a.y + a.height, b.y + b.height);
    return {left, bottom, std::max(right - left, 0), std::max(top - bottom, 0)};
}

/// Whether the rectangles together hide all of `area`: what each leaves of it, in up to four pieces, goes on to the
/// next.
bool CoveredBy(const PixelRect& area, std::span<const PixelRect> covers) {
    if (area.width <= 0 || area.height <= 0) return true;
    if (covers.empty()) return false;
    constexpr std::size_t MostPieces = 64;
    std::vector<PixelRect> left{area}, next;
    for (const PixelRect& cover : covers) {
        next.clear();
        for (const PixelRect& piece : left) {
            const PixelRect common = Clipped(piece, cover);
            if (common.width == 0 || common.height == 0) {
                next.push_back(piece);
                continue;
            }
            const int right = piece.x + piece.width;
            const int top = piece.y + piece.height;
            const int commonRight = common.x + common.width;
            const int commonTop = common.y + common.height;
            if (common.y > piece.y) next.push_back({piece.x, piece.y, piece.width, common.y - piece.y});
            if (commonTop < top) next.push_back({piece.x, commonTop, piece.width, top - commonTop});
            if (common.x > piece.x) next.push_back({piece.x, common.y, common.x - piece.x, common.height});
            if (commonRight < right) next.push_back({commonRight, common.y, right - commonRight, common.height});
        }
        if (next.empty()) return true;
        if (next.size() > MostPieces) return false;
        std::swap(left, next);
    }
    return false;
}

PixelRect Snap(const Rect& rect) {
    const glm::ivec2 min = rect.Min() + 0.5f;
    const glm::ivec2 max = rect.Max() + 0.5f;
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

/// How many pixels one unit of the mesh covers around a point, averaged over both axes.
float PixelsPerUnit(const Mat4& toClip, const DrawList::Point& point, Vec2 screen) {
    const auto length = [&](const Vec4& axis) {
        return glm::length((Vec2(axis) - Vec2(point.x, point.y) * axis.w / point.w) * screen);
    };
    return (length(toClip[0]) + length(toClip[1])) / (4 * std::abs(point.w));
}

}  // namespace

Effect Effect::From(const Material& material) {
    Effect effect{.glow = material.GetFloat("_Glow"),
                  .flash = material.GetFloat("_Flash"),
                  .grey = material.GetFloat("_Grey"),
                  .dissolve = material.GetFloat("_Dissolve"),
                  .hsva = material.GetVector("_HSVAAdjust"),
                  .covers = {}};
    for (std::size_t n = 0; n < CoverProperties.size(); ++n) {
        const CoverNames& names = CoverProperties[n];
        const Texture* shape = material.GetTexture(names.shape);
        if (!shape) continue;
        constexpr Vec4 Whole{0, 0, 1, 1};
        effect.covers[n] = {shape,
                            material.GetVector(names.place, Whole),
                            material.GetVector(names.range, Whole),
                            material.GetVector(names.fabricPlace, Whole),
                            material.GetFloat(names.blend),
                            material.Has(names.darkness) ? material.GetFloat(names.darkness) : 1};
        if (const Texture* fabric = material.GetTexture(names.fabric)) effect.fabric = fabric;
    }
    effect.brush = material.GetTexture(effect.Covers() ? "_BrushMaskTex" : "_WipeTex");
    return effect;
}

bool DrawList::SamePicture(const DrawList& other) const {
    // A point is eight floats and four bytes, with nothing between them.
    static_assert(sizeof(Point) == 9 * sizeof(float));
    const auto sameBytes = [](const auto& mine, const auto& theirs) {
        return mine.size() == theirs.size() &&
               (mine.empty() || std::memcmp(mine.data(), theirs.data(), std::span(mine).size_bytes()) == 0);
    };
    return size == other.size && maskSheet == other.maskSheet && batches == other.batches && masks == other.masks &&
           effects == other.effects && sameBytes(indices, other.indices) && sameBytes(points, other.points);
}

void DrawList::Begin(PixelSize newSize) {
    size = newSize;
    maskSheet = {};
    _shelfX = _shelfY = 0;
    points.clear();
    indices.clear();
    batches.clear();
    masks.clear();
    effects.clear();
    _pieces.clear();
    _seen.clear();
}

void DrawList::Add(const Mesh& mesh, const Placement& placement) {
    const std::size_t first = points.size();
    const std::optional<Rect> bounds = Project(mesh, placement);
    if (!bounds) return;
    const PixelRect scissor = Snap(placement.clip);
    const int effect = placement.material ? EffectOf(mesh, *placement.material) : None;
    const bool opaque = placement.mask == None && PaintsOpaque(mesh, first, effect);
    Seen& seen = _seen.emplace_back();
    seen.reach = Clipped(Snap(Rect::FromMinMax(glm::floor(bounds->Min()), glm::ceil(bounds->Max()))), scissor);
    if (opaque) {
        if (const std::optional<PixelRect> cover = Covers(mesh, first)) seen.cover = Clipped(*cover, scissor);
    }
    AddParts(mesh, placement,
             {.area = bounds->width * bounds->height,
              .scissor = scissor,
              .mask = placement.mask,
              .effect = effect,
              .opaque = opaque});
}

bool DrawList::PaintsOpaque(const Mesh& mesh, std::size_t first, int effect) const {
    if (effect != None) {
        // A cover or a tone keeps the picture's alpha; a wipe or a fade does not.
        const Effect& made = effects[effect];
        if ((made.Wipes() && !made.Covers()) || made.hsva.w < 0) return false;
    }
    const bool texturesOpaque = std::ranges::all_of(mesh.parts, [](const Mesh::Part& part) {
        return part.field.range == 0 && (!part.texture || part.texture->IsOpaque());
    });
    return texturesOpaque && std::all_of(points.begin() + static_cast<std::ptrdiff_t>(first), points.end(),
                                         [](const Point& point) { return point.color[3] == 255; });
}

std::optional<PixelRect> DrawList::Covers(const Mesh& mesh, std::size_t first) const {
    // Quads of a sliced picture at most: particles may overlap, which the sum of areas below would not see.
    constexpr std::size_t MostIndices = 54;
    if (mesh.indices.size() > MostIndices || mesh.indices.size() % 6 != 0) return std::nullopt;
    const Vec2 half = Vec2(size.width, size.height) / 2.0f;
    const auto at = [&](std::uint32_t index) {
        const Point& point = points[first + index];
        return (Vec2(point.x, point.y) / point.w + 1.0f) * half;
    };
    Vec2 min(std::numeric_limits<float>::max());
    Vec2 max = -min;
    float area = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec2 a = at(mesh.indices[i]);
        const Vec2 b = at(mesh.indices[i + 1]);
        const Vec2 c = at(mesh.indices[i + 2]);
        // Each triangle is half of an upright rectangle, so that together they can tile one.
        const auto upright = [](Vec2 p, Vec2 q) { return p.x == q.x || p.y == q.y; };
        const int sides = upright(a, b) + upright(b, c) + upright(c, a);
        if (sides < 2) return std::nullopt;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        min = glm::min(glm::min(min, a), glm::min(b, c));
        max = glm::max(glm::max(max, a), glm::max(b, c));
    }
    for (const Vertex& vertex : mesh.vertices) {
        if (points[first + (&vertex - mesh.vertices.data())].w <= 0) return std::nullopt;
    }
    const Vec2 span = max - min;
    if (span.x <= 0 || span.y <= 0 || std::abs(area - span.x * span.y) > 0.001f * span.x * span.y) return std::nullopt;
    // The pixels whose middles lie inside, but for those on an edge, which the rasteriser may leave to a neighbour.
    const glm::ivec2 low = glm::ivec2(glm::floor(min - 0.5f)) + 1;
    const glm::ivec2 high = glm::ivec2(glm::ceil(max - 0.5f));
    if (high.x <= low.x || high.y <= low.y) return std::nullopt;
    return PixelRect{low.x, low.y, high.x - low.x, high.y - low.y};
}

void DrawList::DropHidden() {
    std::vector<PixelRect> covers;
    std::vector<bool> hidden(_seen.size());
    bool any = false;
    for (std::size_t n = _seen.size(); n-- > 0;) {
        const Seen& seen = _seen[n];
        if (CoveredBy(seen.reach, covers)) {
            hidden[n] = any = true;
        } else if (seen.cover && seen.cover->width > 0 && seen.cover->height > 0 && covers.size() < MostCovers) {
            covers.push_back(*seen.cover);
        }
    }
    if (!any) return;

    std::vector<std::uint32_t> kept;
    kept.reserve(indices.size());
    auto piece = _pieces.begin();
    for (std::uint32_t b = 0; b < batches.size(); ++b) {
        Batch& batch = batches[b];
        batch.firstIndex = static_cast<std::uint32_t>(kept.size());
        for (; piece != _pieces.end() && piece->batch == b; ++piece) {
            if (piece->seen != None && hidden[piece->seen]) continue;
            kept.insert(kept.end(), indices.begin() + piece->firstIndex,
                        indices.begin() + piece->firstIndex + piece->indexCount);
        }
        batch.indexCount = static_cast<std::uint32_t>(kept.size()) - batch.firstIndex;
    }
    indices = std::move(kept);
    std::erase_if(batches, [](const Batch& batch) { return batch.indexCount == 0; });
}

void DrawList::AddMask(const Mesh& shape, const Placement& placement, bool inverted) {
    const int index = static_cast<int>(masks.size());
    Mask& mask = masks.emplace_back(Mask{.bounds = {}, .parent = placement.mask, .inverted = inverted});
    const std::optional<Rect> bounds = Project(shape, placement);
    if (!bounds) return;

    mask.bounds = Snap(Rect::FromMinMax(glm::floor(bounds->Min()), glm::ceil(bounds->Max())));
    maskSheet.width = 2 * size.width;
    if (_shelfX + mask.bounds.width > maskSheet.width) {
        _shelfX = 0;
        _shelfY = maskSheet.height;
    }
    mask.sheetX = std::exchange(_shelfX, _shelfX + mask.bounds.width);
    mask.sheetY = _shelfY;
    maskSheet.height = std::max(maskSheet.height, _shelfY + mask.bounds.height);
    AddParts(shape, placement, {.area = bounds->width * bounds->height, .scissor = {}, .drawsMask = index});
}

std::optional<Rect> DrawList::Project(const Mesh& mesh, const Placement& placement) {
    if (mesh.Empty()) return std::nullopt;
    Color tint = placement.tint;
    float opacity = 1;
    if (const Material* material = placement.material) {
        tint = tint * material->GetColor("_Color");
        tint.a *= material->GetFloat("_Alpha");
        // With premultiplied colours, adding light is covering nothing.
        opacity = 1 - Clamp01(material->GetFloat("_Additive"));
    }
    if (tint.a <= 0) return std::nullopt;

    _toClip = placement.view->worldToClip * *placement.world;
    const Mat4& m = _toClip;
    const std::size_t first = points.size();
    Vec2 min(std::numeric_limits<float>::max());
    Vec2 max = -min;
    bool reachesBehindEye = false;
    for (const Vertex& vertex : mesh.vertices) {
        const Vec4 clip = m[0] * vertex.position.x + m[1] * vertex.position.y + m[2] * vertex.position.z + m[3];
        points.push_back(
            {clip.x, clip.y, clip.w, vertex.uv.x, vertex.uv.y, 1, 0, 0, Pack(vertex.color * tint, opacity)});
        reachesBehindEye |= clip.w <= 0;
        const Vec2 flat = Vec2(clip) / clip.w;
        min = glm::min(min, flat);
        max = glm::max(max, flat);
    }
    if (reachesBehindEye) return placement.clip;

    const Vec2 half = Vec2(size.width, size.height) / 2.0f;
    const Rect seen = Intersection(Rect::FromMinMax((min + 1.0f) * half, (max + 1.0f) * half), placement.clip);
    if (seen.width > 0 && seen.height > 0) return seen;
    points.resize(first);
    return std::nullopt;
}

void DrawList::AddParts(const Mesh& mesh, const Placement& placement, const Batch& state) {
    const int seen = state.drawsMask == None ? static_cast<int>(_seen.size()) - 1 : None;
    static constexpr Mesh::Part Untextured;
    const auto parts = mesh.parts.empty() ? std::span(&Untextured, 1) : std::span(mesh.parts);
    const auto base = static_cast<std::uint32_t>(points.size() - mesh.vertices.size());
    for (std::size_t n = 0; n < parts.size(); ++n) {
        const Mesh::Part& part = parts[n];
        const std::size_t end = n + 1 < parts.size() ? parts[n + 1].firstIndex : mesh.indices.size();
        if (part.firstIndex >= end) continue;

        float gain = 1;
        float bias = 0;
        if (const DistanceField& field = part.field; field.range > 0) {
            const Point& sample = points[base + mesh.indices[part.firstIndex]];
            const float pixel = 1 / PixelsPerUnit(_toClip, sample, placement.view->Size());
            // The fade must end within the field, or the whole quad of a tiny glyph would show.
            const float fade = std::min(std::max(pixel, field.softness), field.range - 2 * field.grow);
            gain = field.range / fade;
            bias = 0.5f - 0.5f * gain + field.grow / fade;
        }
        const float area = state.area * (end - part.firstIndex) / mesh.indices.size();
        const auto slot = static_cast<float>(SlotFor(part.texture, area, state));
        _pieces.push_back({static_cast<std::uint32_t>(batches.size() - 1), static_cast<std::uint32_t>(indices.size()),
                           static_cast<std::uint32_t>(end - part.firstIndex), seen});
        for (std::size_t i = part.firstIndex; i < end; ++i) {
            Point& point = points[indices.emplace_back(base + mesh.indices[i])];
            point.gain = gain;
            point.bias = bias;
            point.slot = slot;
        }
        batches.back().indexCount += end - part.firstIndex;
    }
}

int DrawList::EffectOf(const Mesh& mesh, const Material& material) {
    Effect effect = Effect::From(material);
    if (effect == Effect{}) return None;
    if (effect.Wipes() || effect.Covers()) {
        Vec2 min = mesh.vertices.front().uv;
        Vec2 max = min;
        for (const Vertex& vertex : mesh.vertices) {
            min = glm::min(min, vertex.uv);
            max = glm::max(max, vertex.uv);
        }
        effect.picture = Vec4(min, max - min);
    }
    if (effects.empty() || effects.back() != effect) effects.push_back(effect);
    return static_cast<int>(effects.size()) - 1;
}

int DrawList::SlotFor(const Texture* texture, float area, const Batch& state) {
    if (!batches.empty()) {
        Batch& open = batches.back();
        int slot = 0;
        while (slot < open.textureCount && open.textures[slot] != texture) ++slot;
        const int count = std::max(open.textureCount, slot + 1);
        if (open.scissor == state.scissor && open.mask == state.mask && open.drawsMask == state.drawsMask &&
            open.effect == state.effect && open.opaque == state.opaque && count <= MaxTextures &&
            (open.area + area) * (count - 1) <= wasteLimit) {
            open.textures[slot] = texture;
            open.textureCount = count;
            open.area += area;
            return slot;
        }
    }
    Batch& batch = batches.emplace_back(state);
    batch.firstIndex = static_cast<std::uint32_t>(indices.size());
    batch.textures[0] = texture;
    batch.textureCount = 1;
    batch.area = area;
    return 0;
}

}  // namespace QFN
