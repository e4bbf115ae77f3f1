/*
 * Turns meshes into projected points, indices and batches, and finds which pixels differ from
 * another such list. Begin empties the list; Add and AddMask then project each mesh, record its
 * look and reach, and append its parts to the open batch or a new one. A mask has to be added
 * before the meshes that name its index. DropHidden compacts the gathered list, while
 * HoldSlightMoves, ChangesFrom and Within use the records of meshes and pieces to still small
 * moves, find changed rectangles and pick the indices for one of them. Meshes added later lie in
 * front.
 */
#include "engine/render/DrawList.h"

#include <bit>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace QFN {
namespace {

// The property names of one cover. A row's place in the table below is also the cover's place in
// Effect::covers.
struct CoverNames {
    std::string_view shape, place, range, fabric, fabricPlace, blend, darkness;
};

constexpr std::array<CoverNames, 3> CoverProperties{{
    {"_MaskTex0", "_UVInfo0", "_UVRange0", "_FabricTex0", "_FabricUVInfo0", "_BlendValue0", "_BlendValueDarkness0"},
    {"_MaskTex1", "_UVInfo1", "_UVRange1", "_FabricTex1", "_FabricUVInfo1", "_BlendValue1", "_BlendValueDarkness1"},
    {"_MaskTex2", "_UVInfo2", "_UVRange2", "_FabricTex2", "_FabricUVInfo2", "_BlendValue2", "_BlendValueDarkness2"},
}};

// Premultiplies the colour by its alpha, but scales only the alpha byte by the opacity. Colour (1,
// 0.5, 0) at alpha 0.5 and opacity 1 gives the bytes 128, 64, 0, 128; at opacity 0 the last byte
// becomes 0 while the colours stay, so they are added as light.
std::array<std::uint8_t, 4> Pack(const Color& color, float opacity) {
    const float alpha = Clamp01(color.a) * 255;
    const auto byte = [](float value) { return static_cast<std::uint8_t>(std::lround(value)); };
    return {byte(Clamp01(color.r) * alpha), byte(Clamp01(color.g) * alpha), byte(Clamp01(color.b) * alpha),
            byte(alpha * opacity)};
}

/// Beyond this many opaque rectangles, what is under them is drawn anyway: seldom more are seen at once.
constexpr std::size_t MostCovers = 16;

/// Whether the rectangles together hide all of `area`: what each leaves of it, in up to four pieces, goes on to the
/// next.
bool CoveredBy(const PixelRect& area, std::span<const PixelRect> covers) {
    // Nothing to hide counts as hidden, even with no covers at all.
    if (area.width <= 0 || area.height <= 0) return true;
    if (covers.empty()) return false;
    constexpr std::size_t MostPieces = 64;
    std::vector<PixelRect> left{area}, next;
    for (const PixelRect& cover : covers) {
        next.clear();
        for (const PixelRect& piece : left) {
            const PixelRect common = Clipped(piece, cover);
            // Clipped never returns a negative extent, so comparing with 0 is enough to tell that
            // the cover misses this piece.
            if (common.width == 0 || common.height == 0) {
                next.push_back(piece);
                continue;
            }
            const int right = piece.x + piece.width;
            const int top = piece.y + piece.height;
            const int commonRight = common.x + common.width;
            const int commonTop = common.y + common.height;
            // The strips below and above take the piece's full width, those at the sides only the
            // common height, so no two overlap. A cover of 6 by 6 in the middle of 10 by 10 leaves
            // 20 + 20 + 12 + 12 = 64 pixels, which is 100 - 36.
            if (common.y > piece.y) next.push_back({piece.x, piece.y, piece.width, common.y - piece.y});
            if (commonTop < top) next.push_back({piece.x, commonTop, piece.width, top - commonTop});
            if (common.x > piece.x) next.push_back({piece.x, common.y, common.x - piece.x, common.height});
            if (commonRight < right) next.push_back({commonRight, common.y, right - commonRight, common.height});
        }
        if (next.empty()) return true;
        // Giving up says "not covered", which costs at most some needless drawing. The opposite
        // answer could drop a mesh that shows.
        if (next.size() > MostPieces) return false;
        std::swap(left, next);
    }
    return false;
}

bool Empty(const PixelRect& rect) { return rect.width <= 0 || rect.height <= 0; }

/// The smallest rectangle that holds both.
PixelRect Joined(const PixelRect& a, const PixelRect& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    const int left = std::min(a.x, b.x);
    const int bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.x + a.width, b.x + b.width) - left,
            std::max(a.y + a.height, b.y + b.height) - bottom};
}

// Widened before the multiplication, so that the product of two large extents does not overflow an
// int.
std::int64_t Area(const PixelRect& rect) { return Empty(rect) ? 0 : std::int64_t{rect.width} * rect.height; }

/// Beyond this many rectangles a changed picture is redrawn in fewer, larger ones: each costs a pass over the batches
/// that reach into it.
constexpr std::size_t MostChanges = 8;
/// Changes that differ in more meshes than this are drawn whole, as telling which would cost more than it saves.
constexpr std::size_t MostChangedMeshes = 256;

/// Rectangles that hold all of `changes` within `whole`, each overlapping none of the others, and few: two that
/// a single one would hold at no more pixels become that one.
std::vector<PixelRect> Merged(std::span<const PixelRect> changes, const PixelRect& whole) {
    std::vector<PixelRect> merged;
    for (PixelRect change : changes) {
        // A pixel around it, for the filtering of its edges.
        change = Clipped({change.x - 1, change.y - 1, change.width + 2, change.height + 2}, whole);
        if (Empty(change)) continue;
        // A rectangle that has grown may now touch one it passed before, so the search starts over
        // after each join. It ends because every join takes one rectangle out of the list. The
        // break is needed too, as erase invalidates the iterator.
        for (bool grew = true; grew;) {
            grew = false;
            for (auto other = merged.begin(); other != merged.end(); ++other) {
                const PixelRect both = Joined(change, *other);
                // Overlapping rectangles always join. Those apart join only when no pixels are
                // added: two of 10 by 10 side by side make 200 = 100 + 100 and join, while a gap
                // of 2 between them makes 220 and they stay apart.
                if (Empty(Clipped(change, *other)) && Area(both) > Area(change) + Area(*other)) continue;
                change = both;
                merged.erase(other);
                grew = true;
                break;
            }
        }
        merged.push_back(change);
    }
    while (merged.size() > MostChanges) {
        // The two whose joining adds the fewest pixels.
        std::size_t first = 0, second = 1;
        std::int64_t least = std::numeric_limits<std::int64_t>::max();
        for (std::size_t i = 0; i < merged.size(); ++i) {
            for (std::size_t j = i + 1; j < merged.size(); ++j) {
                const std::int64_t added = Area(Joined(merged[i], merged[j])) - Area(merged[i]) - Area(merged[j]);
                if (added < least) least = added, first = i, second = j;
            }
        }
        const PixelRect both = Joined(merged[first], merged[second]);
        // The later index goes first, since erasing the earlier one would shift it.
        merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(second));
        merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(first));
        // What it now overlaps joins it, as above.
        std::vector<PixelRect> rest = std::move(merged);
        rest.push_back(both);
        // Ends because each call gets one rectangle fewer than the list that was too long.
        merged = Merged(rest, whole);
    }
    return merged;
}

/// Marks what neither sequence shares with the other in order, by the shortest way of editing one into the other
/// (after Myers). False when that takes more than `most` edits.
bool MarkUnshared(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b, std::vector<bool>& aLost,
                  std::vector<bool>& bLost, int most) {
    // reached[middle + k] holds the furthest x on diagonal k = x - y, where x counts the entries
    // used of a and y those of b. Both mark vectors must already be as long as their sequences.
    // Marks are set only once a way is found, so a false return leaves them as they were.
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(b.size());
    const int limit = std::min(n + m, most);
    const int middle = limit + 1;
    // Step d reads the diagonals from -d - 1 to d + 1, hence one spare place at each end and
    // middle at limit + 1.
    std::vector<int> reached(2 * static_cast<std::size_t>(limit) + 3, 0);
    std::vector<std::vector<int>> trace;
    const auto from = [&](const std::vector<int>& before, int d, int k) {
        // Down (one more of b) or right (one more of a), whichever reaches further.
        return k == -d || (k != d && before[middle + k - 1] < before[middle + k + 1]) ? k + 1 : k - 1;
    };
    for (int d = 0; d <= limit; ++d) {
        // trace[d] is the state before step d, which the way back needs to repeat the same choice.
        trace.push_back(reached);
        for (int k = -d; k <= d; k += 2) {
            // Updating in place works because a step writes diagonals of one parity and reads
            // those of the other. At d = 0 it reads the spare place of diagonal 1, whose 0 starts
            // the way at x = 0, y = 0.
            const int previous = from(reached, d, k);
            int x = previous == k + 1 ? reached[middle + k + 1] : reached[middle + k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && a[x] == b[y]) ++x, ++y;
            reached[middle + k] = x;
            if (x < n || y < m) continue;
            // Back along the way, marking every step off the diagonal.
            for (int step = d; step > 0; --step) {
                const std::vector<int>& before = trace[step];
                const int kNow = x - y;
                const int kBefore = from(before, step, kNow);
                const int xBefore = before[middle + kBefore];
                const int yBefore = xBefore - kBefore;
                // Coming from the higher diagonal used up one entry of b, coming from the lower
                // one an entry of a. For a = 1 2 3 and b = 1 3, the only step goes from diagonal 0
                // to 1 at x = 1 and marks a[1], the 2.
                if (kBefore == kNow + 1) {
                    bLost[yBefore] = true;
                } else {
                    aLost[xBefore] = true;
                }
                x = xBefore;
                y = yBefore;
            }
            return true;
        }
    }
    return false;
}

// Rounds the edges and not the size, so rectangles that share an edge still share it in pixels.
// From 1.4 to 3.6 gives x = 1 and width 3.
PixelRect Snap(const Rect& rect) {
    const glm::ivec2 min = rect.Min() + 0.5f;
    const glm::ivec2 max = rect.Max() + 0.5f;
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

/// How many pixels one unit of the mesh covers around a point, averaged over both axes.
float PixelsPerUnit(const Mat4& toClip, const DrawList::Point& point, Vec2 screen) {
    // How fast x / w and y / w change along one axis of the mesh, by the quotient rule. The last
    // division by w is left to the return.
    const auto length = [&](const Vec4& axis) {
        return glm::length((Vec2(axis) - Vec2(point.x, point.y) * axis.w / point.w) * screen);
    };
    // The 4 is 2 for the clip range, which runs from -1 to 1 across the screen, times 2 for the
    // average of the two axes.
    return (length(toClip[0]) + length(toClip[1])) / (4 * std::abs(point.w));
}

}  // namespace

// Rectangles that do not meet give a width or height of 0, never a negative one.
PixelRect Clipped(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x);
    const int bottom = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int top = std::min(a.y + a.height, b.y + b.height);
    return {left, bottom, std::max(right - left, 0), std::max(top - bottom, 0)};
}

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
        // A cover without a shape keeps its default values, and its fabric is not looked at
        // either.
        if (!shape) continue;
        constexpr Vec4 Whole{0, 0, 1, 1};
        effect.covers[n] = {shape,
                            material.GetVector(names.place, Whole),
                            material.GetVector(names.range, Whole),
                            material.GetVector(names.fabricPlace, Whole),
                            material.GetFloat(names.blend),
                            material.Has(names.darkness) ? material.GetFloat(names.darkness) : 1};
        // There is one fabric for all covers, so the last cover that names one decides.
        if (const Texture* fabric = material.GetTexture(names.fabric)) effect.fabric = fabric;
    }
    // Chosen last, as Covers() has to see the covers that the loop filled in.
    effect.brush = material.GetTexture(effect.Covers() ? "_BrushMaskTex" : "_WipeTex");
    return effect;
}

// Compares this list with the one that is on the screen. Looks hold textures by address only, so
// pixels painted anew into the same texture have to be reported through repainted.
std::vector<PixelRect> DrawList::ChangesFrom(const DrawList& shown,
                                             const std::function<bool(const Texture*)>& repainted) const {
    const PixelRect whole{0, 0, size.width, size.height};
    if (size != shown.size) return {whole};
    std::vector<PixelRect> changes;
    // Meshes that show new pixels. A mask's shape that does changes all that the mask cuts.
    const auto effectRepainted = [&](int index) {
        if (index == None) return false;
        const Effect& effect = effects[index];
        return (effect.brush && repainted(effect.brush)) || (effect.fabric && repainted(effect.fabric)) ||
               std::ranges::any_of(effect.covers,
                                   [&](const Effect::Cover& cover) { return cover.shape && repainted(cover.shape); });
    };
    for (const Piece& piece : _pieces) {
        // Has to come before the batch is looked up: DropHidden renumbers only the pieces it
        // keeps, so a hidden one may point past the end of batches.
        if (piece.seen != None && _seen[piece.seen].hidden) continue;
        const Batch& batch = batches[piece.batch];
        if (!(piece.texture && repainted(piece.texture)) && !effectRepainted(batch.effect)) continue;
        // Pieces without a seen mesh draw a mask, and what that mask cuts is not recorded here.
        if (piece.seen == None) return {whole};
        const PixelRect& reach = _seen[piece.seen].reach;
        // Pieces of one mesh follow each other, so comparing with the last entry keeps a mesh of
        // several parts from being listed once for each.
        if (changes.empty() || changes.back() != reach) changes.push_back(reach);
    }

    // Of the meshes that are seen, those that either picture lacks in the same order with the same look.
    const auto seen = [](const DrawList& list, std::vector<std::uint64_t>& looks, std::vector<PixelRect>& reaches) {
        for (const Seen& one : list._seen) {
            if (one.hidden) continue;
            looks.push_back(one.look);
            reaches.push_back(one.reach);
        }
    };
    std::vector<std::uint64_t> before, after;
    std::vector<PixelRect> beforeReach, afterReach;
    seen(shown, before, beforeReach);
    seen(*this, after, afterReach);
    // Equal meshes at the start and the end are set aside, so that the costlier comparison sees
    // only the middle. From A B C to A X B C, first is 1 and the ends are 1 and 2, which leaves X
    // alone.
    std::size_t first = 0;
    while (first < before.size() && first < after.size() && before[first] == after[first]) ++first;
    std::size_t beforeEnd = before.size(), afterEnd = after.size();
    while (beforeEnd > first && afterEnd > first && before[beforeEnd - 1] == after[afterEnd - 1])
        --beforeEnd, --afterEnd;
    std::vector<bool> beforeLost(beforeEnd - first), afterLost(afterEnd - first);
    if (beforeLost.size() == afterLost.size()) {
        // In place: a pixel that neither place of a changed mesh reaches is painted by the same meshes in turn.
        for (std::size_t i = 0; i < beforeLost.size(); ++i) {
            beforeLost[i] = afterLost[i] = before[first + i] != after[first + i];
        }
    } else if (!MarkUnshared(std::span(before).subspan(first, beforeEnd - first),
                             std::span(after).subspan(first, afterEnd - first), beforeLost, afterLost,
                             static_cast<int>(MostChangedMeshes))) {
        return {whole};
    }
    // Where a mesh was needs painting as much as where it is now, or its old picture would stay
    // behind.
    for (std::size_t i = 0; i < beforeLost.size(); ++i) {
        if (beforeLost[i]) changes.push_back(beforeReach[first + i]);
    }
    for (std::size_t i = 0; i < afterLost.size(); ++i) {
        if (afterLost[i]) changes.push_back(afterReach[first + i]);
    }
    if (changes.size() > MostChangedMeshes) return {whole};
    return Merged(changes, whole);
}

// Puts meshes that moved by less than `most` pixels on both axes back where `shown` has them, so
// that ChangesFrom finds them unchanged. When `shown` was itself held, moves add up against the
// held place: with a limit of 0.5 and 0.2 pixels a frame, the mesh stays at 0.2 and 0.4 and moves
// at 0.6.
void DrawList::HoldSlightMoves(const DrawList& shown, float most) {
    if (size != shown.size || _seen.size() != shown._seen.size()) return;
    const Vec2 half = Vec2(size.width, size.height) / 2.0f;
    const auto slight = [&](const Point& now, const Point& was) {
        // Nearer or further, a picture would sample its texture otherwise.
        if (now.w <= 0 || was.w <= 0 || std::abs(now.w - was.w) > 1e-5f * was.w) return false;
        const Vec2 moved = glm::abs((Vec2(now.x, now.y) / now.w - Vec2(was.x, was.y) / was.w) * half);
        return moved.x < most && moved.y < most;
    };
    bool any = false;
    for (std::size_t n = 0; n < _seen.size(); ++n) {
        Seen& now = _seen[n];
        const Seen& was = shown._seen[n];
        // An equal frame means that all but the positions agree, so only the points' places are
        // left to compare.
        if (now.look == was.look || now.frame != was.frame || now.hidden || was.hidden ||
            now.pointCount != was.pointCount || now.cover != was.cover) {
            continue;
        }
        const std::span held = std::span(points).subspan(now.firstPoint, now.pointCount);
        const std::span where = std::span(shown.points).subspan(was.firstPoint, was.pointCount);
        if (!std::ranges::equal(held, where, slight)) continue;
        for (std::size_t i = 0; i < held.size(); ++i) {
            // Colour and texture coordinates agree already. The slot stays this list's own, as it
            // depends on how the batches fell here.
            held[i].x = where[i].x;
            held[i].y = where[i].y;
            held[i].w = where[i].w;
        }
        // The look has to follow the points, or the mesh would still count as changed.
        now.look = was.look;
        now.reach = was.reach;
        any = true;
    }
    if (!any) return;
    // Each batch reaches as far as its meshes do where they are drawn now.
    for (Batch& batch : batches) {
        // Joining can only enlarge a reach, so it starts again from nothing. Batches that draw
        // masks have no seen meshes to rebuild it from.
        if (batch.drawsMask == None) batch.reach = {};
    }
    for (const Piece& piece : _pieces) {
        if (piece.seen != None && !_seen[piece.seen].hidden) {
            Batch& batch = batches[piece.batch];
            batch.reach = Joined(batch.reach, _seen[piece.seen].reach);
        }
    }
}

// Fills one range for each batch, with a count of 0 where nothing of it shows in the part; that
// includes the batches that draw masks. Returns true when the opaque meshes found do not hide the
// whole part, so that what lies beneath them all may show.
bool DrawList::Within(const PixelRect& part, std::vector<Range>& ranges) const {
    ranges.assign(batches.size(), {});
    // From the front back, as in DropHidden, but only within the part: a backdrop under the map, say, is hidden in
    // each of the few rectangles that a frame redraws while it shows at the map's edge.
    std::vector<PixelRect> covers;
    std::vector<bool> shows(_seen.size());
    for (std::size_t n = _seen.size(); n-- > 0;) {
        const Seen& seen = _seen[n];
        if (seen.hidden) continue;
        const PixelRect reach = Clipped(seen.reach, part);
        if (Empty(reach) || CoveredBy(reach, covers)) continue;
        shows[n] = true;
        // With the list of covers full, meshes further back are still tested against those found
        // so far.
        if (!seen.cover || covers.size() >= MostCovers) continue;
        if (const PixelRect cover = Clipped(*seen.cover, part); !Empty(cover)) covers.push_back(cover);
    }
    for (const Piece& piece : _pieces) {
        if (piece.seen == None || !shows[piece.seen]) continue;
        Range& range = ranges[piece.batch];
        if (range.indexCount == 0) range.firstIndex = piece.firstIndex;
        // The range runs from the first piece that shows to the last, with any hidden ones
        // between. Pieces at 0, 6 and 12 of 6 indices each, the middle one hidden, give first 0
        // and count 18.
        range.indexCount = piece.firstIndex + piece.indexCount - range.firstIndex;
    }
    return !CoveredBy(part, covers);
}

// Indices into masks and effects from before are void after this. Clearing keeps the vectors'
// memory, so a list that is used again seldom has to allocate.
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
    // Project has left no points behind in this case, so nothing has to be undone.
    if (!bounds) return;
    const PixelRect scissor = Snap(placement.clip);
    const int effect = placement.material ? EffectOf(mesh, *placement.material) : None;
    // A mask may cut holes into the mesh, so under one it never counts as opaque.
    const bool opaque = placement.mask == None && PaintsOpaque(mesh, first, effect);
    Seen& seen = _seen.emplace_back();
    // Rounded outwards, so that pixels touched only in part are included. Bounds from 3.2 to 7.1
    // reach from 3 to 8, where Snap alone would stop at 7.
    seen.reach = Clipped(Snap(Rect::FromMinMax(glm::floor(bounds->Min()), glm::ceil(bounds->Max()))), scissor);
    if (opaque) {
        if (const std::optional<PixelRect> cover = Covers(mesh, first)) seen.cover = Clipped(*cover, scissor);
    }
    const Batch state{.area = bounds->width * bounds->height,
                      .scissor = scissor,
                      .mask = placement.mask,
                      .effect = effect,
                      .opaque = opaque};
    // Before the parts set the points' slots, which say where a texture lies in its batch and not what is seen.
    seen.frame = FrameOf(mesh, first, state);
    seen.look = LookOf(seen.frame, first);
    seen.firstPoint = static_cast<std::uint32_t>(first);
    seen.pointCount = static_cast<std::uint32_t>(points.size() - first);
    AddParts(mesh, placement, state);
}

namespace {

// The result depends on the order of the values. A product carries bits only upwards, so the
// shifted term brings the high ones back down.
void Mix(std::uint64_t& look, std::uint64_t value) { look = (look ^ value) * 0x100000001b3u + (look >> 29); }

// Takes the bit pattern and not the value, so 0 and -0 differ. That can only cause a needless
// redraw.
std::uint64_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

}  // namespace

// Adds the positions to the frame as the last step. This keeps the frame apart, so that
// HoldSlightMoves can tell a mesh that only moved from one that changed otherwise.
std::uint64_t DrawList::LookOf(std::uint64_t frame, std::size_t first) const {
    std::uint64_t look = frame;
    for (std::size_t i = first; i < points.size(); ++i) {
        const Point& point = points[i];
        Mix(look, Bits(point.x) << 32 | Bits(point.y));
        Mix(look, Bits(point.w));
    }
    return look;
}

// Mixes all that decides the look but the positions. Masks and effects enter by their content and
// not by their index, so that one more of them elsewhere in the list does not make this mesh look
// changed.
std::uint64_t DrawList::FrameOf(const Mesh& mesh, std::size_t first, const Batch& state) const {
    std::uint64_t look = 0;
    const auto mix = [&](std::uint64_t value) { Mix(look, value); };
    const auto bytes = [&](std::span<const std::byte> span) {
        mix(std::hash<std::string_view>{}({reinterpret_cast<const char*>(span.data()), span.size()}));
    };
    const auto bits = [&](float value) { mix(Bits(value)); };
    const auto address = [&](const void* pointer) { mix(reinterpret_cast<std::uintptr_t>(pointer)); };
    for (std::size_t i = first; i < points.size(); ++i) {
        // The gain, the bias and the slot are not yet set.
        const Point& point = points[i];
        mix(Bits(point.u) << 32 | Bits(point.v));
        mix(std::bit_cast<std::uint32_t>(point.color));
    }
    bytes(std::as_bytes(std::span(mesh.indices)));
    for (const Mesh::Part& part : mesh.parts) {
        mix(part.firstIndex);
        address(part.texture);
        for (const float value : {part.field.range, part.field.softness, part.field.grow}) bits(value);
    }
    for (const int value : {state.scissor.x, state.scissor.y, state.scissor.width, state.scissor.height})
        mix(static_cast<std::uint32_t>(value));
    mix(state.opaque);
    mix(state.mask == None ? 0 : masks[state.mask].look);
    mix(static_cast<std::uint32_t>(state.drawsMask));
    if (state.effect != None) {
        const Effect& effect = effects[state.effect];
        for (const float value : {effect.glow, effect.flash, effect.grey, effect.dissolve}) bits(value);
        for (const Vec4& vector : {effect.hsva, effect.picture}) {
            for (int i = 0; i < 4; ++i) bits(vector[i]);
        }
        address(effect.brush);
        address(effect.fabric);
        for (const Effect::Cover& cover : effect.covers) {
            address(cover.shape);
            for (const Vec4& vector : {cover.place, cover.range, cover.fabric}) {
                for (int i = 0; i < 4; ++i) bits(vector[i]);
            }
            bits(cover.blend);
            bits(cover.darkness);
        }
    }
    return look;
}

// True only if every pixel that the mesh covers hides what is under it. Distance fields fade at
// their edges and so never qualify.
bool DrawList::PaintsOpaque(const Mesh& mesh, std::size_t first, int effect) const {
    if (effect != None) {
        // A cover or a tone keeps the picture's alpha; a wipe or a fade does not.
        const Effect& made = effects[effect];
        if ((made.Wipes() && !made.Covers()) || made.hsva.w < 0) return false;
    }
    const bool texturesOpaque = std::ranges::all_of(mesh.parts, [](const Mesh::Part& part) {
        return part.field.range == 0 && (!part.texture || part.texture->IsOpaque());
    });
    // The packed byte already holds the tint and the additive share, so both are tested here.
    return texturesOpaque && std::all_of(points.begin() + static_cast<std::ptrdiff_t>(first), points.end(),
                                         [](const Point& point) { return point.color[3] == 255; });
}

// Finds the pixels that an opaque mesh surely fills, if its triangles tile one upright rectangle.
// Nothing is returned for any other shape, and the mesh then hides nothing.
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
        // Two upright sides out of three make a right angle along the axes. A turned picture fails
        // here.
        if (sides < 2) return std::nullopt;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        min = glm::min(glm::min(min, a), glm::min(b, c));
        max = glm::max(glm::max(max, a), glm::max(b, c));
    }
    for (const Vertex& vertex : mesh.vertices) {
        // Also throws away what the divisions by w above made of points at or behind the eye.
        if (points[first + (&vertex - mesh.vertices.data())].w <= 0) return std::nullopt;
    }
    const Vec2 span = max - min;
    // If the areas add up to that of the bounds, there is no gap: two halves of a 10 by 4 quad
    // give 20 + 20 = 40.
    if (span.x <= 0 || span.y <= 0 || std::abs(area - span.x * span.y) > 0.001f * span.x * span.y) return std::nullopt;
    // The pixels whose middles lie inside, but for those on an edge, which the rasteriser may leave to a neighbour.
    const glm::ivec2 low = glm::ivec2(glm::floor(min - 0.5f)) + 1;
    const glm::ivec2 high = glm::ivec2(glm::ceil(max - 0.5f));
    if (high.x <= low.x || high.y <= low.y) return std::nullopt;
    return PixelRect{low.x, low.y, high.x - low.x, high.y - low.y};
}

// Goes from the front back, so each mesh meets the covers of those drawn after it. A hidden mesh
// adds no cover, as its own lies within what is covered already. Indices are compacted, while
// points, masks and effects stay where they are.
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

    for (std::size_t n = 0; n < _seen.size(); ++n) _seen[n].hidden = hidden[n];
    std::vector<std::uint32_t> kept;
    kept.reserve(indices.size());
    std::vector<Batch> keptBatches;
    auto piece = _pieces.begin();
    for (std::uint32_t b = 0; b < batches.size(); ++b) {
        Batch batch = batches[b];
        batch.firstIndex = static_cast<std::uint32_t>(kept.size());
        if (batch.drawsMask == None) batch.reach = {};
        // The batch's new number, if it keeps any indices. Otherwise it is not added and the next
        // batch gets the same number.
        const auto at = static_cast<std::uint32_t>(keptBatches.size());
        for (; piece != _pieces.end() && piece->batch == b; ++piece) {
            // The pieces of masks have no seen mesh and are always kept.
            if (piece->seen != None && hidden[piece->seen]) continue;
            // Read before the next line overwrites firstIndex with the place in the new list.
            const auto from = indices.begin() + piece->firstIndex;
            piece->firstIndex = static_cast<std::uint32_t>(kept.size());
            kept.insert(kept.end(), from, from + piece->indexCount);
            if (piece->seen != None) batch.reach = Joined(batch.reach, _seen[piece->seen].reach);
            piece->batch = at;
        }
        batch.indexCount = static_cast<std::uint32_t>(kept.size()) - batch.firstIndex;
        if (batch.indexCount > 0) keptBatches.push_back(batch);
    }
    indices = std::move(kept);
    batches = std::move(keptBatches);
}

void DrawList::AddMask(const Mesh& shape, const Placement& placement, bool inverted) {
    const int index = static_cast<int>(masks.size());
    // Added even if the shape turns out to show nothing, so that its index exists for the meshes
    // and masks that name it. Its bounds are then empty.
    Mask& mask = masks.emplace_back(Mask{.bounds = {}, .parent = placement.mask, .inverted = inverted});
    const std::uint64_t parentLook = placement.mask == None ? 0 : masks[placement.mask].look;
    // The parent's look is part of it, so a change in an outer mask also reaches what the inner
    // ones cut.
    mask.look = parentLook * 31 + (inverted ? 2 : 1);
    const std::size_t first = points.size();
    const std::optional<Rect> bounds = Project(shape, placement);
    if (!bounds) return;

    mask.bounds = Snap(Rect::FromMinMax(glm::floor(bounds->Min()), glm::ceil(bounds->Max())));
    maskSheet.width = 2 * size.width;
    // Masks stand side by side on shelves twice as wide as the canvas. On a sheet of 1600, widths
    // of 700, 700 and 300 put the third on a new shelf, as 1400 + 300 is too wide. That shelf
    // starts above the tallest mask so far.
    if (_shelfX + mask.bounds.width > maskSheet.width) {
        _shelfX = 0;
        _shelfY = maskSheet.height;
    }
    mask.sheetX = std::exchange(_shelfX, _shelfX + mask.bounds.width);
    mask.sheetY = _shelfY;
    maskSheet.height = std::max(maskSheet.height, _shelfY + mask.bounds.height);
    // Where on the sheet it lies changes nothing that is seen.
    mask.look = LookOf(FrameOf(shape, first, {.scissor = mask.bounds}), first) ^ mask.look;
    // Its own index in drawsMask keeps each mask in batches apart from all others.
    AddParts(shape, placement, {.area = bounds->width * bounds->height, .scissor = {}, .drawsMask = index});
}

// Appends one point for each vertex and returns the part of the clip that they may touch, in
// pixels. When nothing would show, it returns nothing and the points are as before.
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

    // Kept for AddParts, which measures the scale of distance fields with it and so has to run for
    // the same mesh before the next one is projected.
    _toClip = placement.view->worldToClip * *placement.world;
    const Mat4& m = _toClip;
    const std::size_t first = points.size();
    Vec2 min(std::numeric_limits<float>::max());
    Vec2 max = -min;
    bool reachesBehindEye = false;
    for (const Vertex& vertex : mesh.vertices) {
        const Vec4 clip = m[0] * vertex.position.x + m[1] * vertex.position.y + m[2] * vertex.position.z + m[3];
        // The gain of 1, the bias of 0 and the slot of 0 only hold the place until AddParts sets
        // them.
        points.push_back(
            {clip.x, clip.y, clip.w, vertex.uv.x, vertex.uv.y, 1, 0, 0, Pack(vertex.color * tint, opacity)});
        reachesBehindEye |= clip.w <= 0;
        const Vec2 flat = Vec2(clip) / clip.w;
        min = glm::min(min, flat);
        max = glm::max(max, flat);
    }
    // Dividing by a w of 0 or less gives no usable bounds, so the mesh may reach anywhere within
    // the clip.
    if (reachesBehindEye) return placement.clip;

    const Vec2 half = Vec2(size.width, size.height) / 2.0f;
    const Rect seen = Intersection(Rect::FromMinMax((min + 1.0f) * half, (max + 1.0f) * half), placement.clip);
    if (seen.width > 0 && seen.height > 0) return seen;
    points.resize(first);
    return std::nullopt;
}

// Relies on this mesh being the last one projected and, unless it is a mask, the last one in
// _seen.
void DrawList::AddParts(const Mesh& mesh, const Placement& placement, const Batch& state) {
    const int seen = state.drawsMask == None ? static_cast<int>(_seen.size()) - 1 : None;
    static constexpr Mesh::Part Untextured;
    const auto parts = mesh.parts.empty() ? std::span(&Untextured, 1) : std::span(mesh.parts);
    const auto base = static_cast<std::uint32_t>(points.size() - mesh.vertices.size());
    for (std::size_t n = 0; n < parts.size(); ++n) {
        const Mesh::Part& part = parts[n];
        // A part ends where the next begins, the last one with the indices.
        const std::size_t end = n + 1 < parts.size() ? parts[n + 1].firstIndex : mesh.indices.size();
        if (part.firstIndex >= end) continue;

        float gain = 1;
        float bias = 0;
        if (const DistanceField& field = part.field; field.range > 0) {
            // The scale is measured at the part's first point and used for all of it.
            const Point& sample = points[base + mesh.indices[part.firstIndex]];
            const float pixel = 1 / PixelsPerUnit(_toClip, sample, placement.view->Size());
            // The fade must end within the field, or the whole quad of a tiny glyph would show.
            const float fade = std::min(std::max(pixel, field.softness), field.range - 2 * field.grow);
            gain = field.range / fade;
            // With value * gain + bias, the field's middle of 0.5 gives 0.5 and grow lifts it. For
            // range 8, fade 1 and no grow, gain 8 and bias -3.5 take 0.4375 to 0 and 0.5625 to 1.
            // At the fade's upper limit the bias is exactly 0: range 4, grow 0.5 and fade 3 give
            // 0.5 - 0.667 + 0.167.
            bias = 0.5f - 0.5f * gain + field.grow / fade;
        }
        // An estimate that shares the mesh's area out by indices: 6 of 18 count as a third.
        const float area = state.area * (end - part.firstIndex) / mesh.indices.size();
        // Must come before the piece and its indices are added, as it may open the batch that they
        // belong to and takes its firstIndex from the present end.
        const auto slot = static_cast<float>(SlotFor(part.texture, area, state));
        _pieces.push_back({static_cast<std::uint32_t>(batches.size() - 1), static_cast<std::uint32_t>(indices.size()),
                           static_cast<std::uint32_t>(end - part.firstIndex), seen, part.texture});
        for (std::size_t i = part.firstIndex; i < end; ++i) {
            // These values lie on the point, so a vertex shared by two parts would keep those of
            // the later one.
            Point& point = points[indices.emplace_back(base + mesh.indices[i])];
            point.gain = gain;
            point.bias = bias;
            point.slot = slot;
        }
        Batch& batch = batches.back();
        batch.indexCount += end - part.firstIndex;
        if (seen != None) batch.reach = Joined(batch.reach, _seen[seen].reach);
    }
}

// Returns None when the material asks for nothing special, so that such meshes can share a batch.
int DrawList::EffectOf(const Mesh& mesh, const Material& material) {
    Effect effect = Effect::From(material);
    if (effect == Effect{}) return None;
    if (effect.Wipes() || effect.Covers()) {
        // The rectangle of texture coordinates that the mesh uses, as corner and size. Other
        // effects leave it at its default, as it would make meshes with different coordinates
        // differ and split their batches. Project has already turned empty meshes away, so there
        // is a first vertex.
        Vec2 min = mesh.vertices.front().uv;
        Vec2 max = min;
        for (const Vertex& vertex : mesh.vertices) {
            min = glm::min(min, vertex.uv);
            max = glm::max(max, vertex.uv);
        }
        effect.picture = Vec4(min, max - min);
    }
    // Only the last effect is compared, since only the last batch can still be joined.
    if (effects.empty() || effects.back() != effect) effects.push_back(effect);
    return static_cast<int>(effects.size()) - 1;
}

// Finds the texture's place in the last batch, or opens a new one. Earlier batches are not tried,
// as joining one would change the drawing order. A null texture takes a slot like any other.
int DrawList::SlotFor(const Texture* texture, float area, const Batch& state) {
    if (!batches.empty()) {
        Batch& open = batches.back();
        int slot = 0;
        while (slot < open.textureCount && open.textures[slot] != texture) ++slot;
        // An unknown texture ends the search at textureCount and would add a slot. The count is
        // checked against MaxTextures below before anything is written there.
        const int count = std::max(open.textureCount, slot + 1);
        // The area is weighed by the textures beyond the first: 1000 and 500 pixels count as 1500
        // with two textures and as 3000 with three, but as 0 with one.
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
    // The state came with the area of the whole mesh, while only this part is in the batch so far.
    batch.area = area;
    return 0;
}

}  // namespace QFN
