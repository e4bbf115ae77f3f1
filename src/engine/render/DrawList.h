#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/render/Mesh.h"
#include "engine/render/View.h"

namespace QFN {

class Material;

/// Whole pixels, from the bottom left corner of the target.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

/// The pixels that both hold.
[[nodiscard]] PixelRect Clipped(const PixelRect& a, const PixelRect& b);

/// The part of a material that needs more than the plain shader.
struct Effect {
    struct Cover {
        const Texture* shape = nullptr;
        Vec4 place{0, 0, 1, 1};
        Vec4 range{0, 0, 1, 1};
        Vec4 fabric{0, 0, 1, 1};
        float blend = 0;
        float darkness = 1;

        bool operator==(const Cover&) const = default;
    };

    [[nodiscard]] static Effect From(const Material& material);

    [[nodiscard]] bool Tones() const { return glow != 1 || flash != 0 || grey != 0 || hsva != Vec4{0, 0, 0, 0}; }
    [[nodiscard]] bool Covers() const { return covers[0].shape || covers[1].shape || covers[2].shape; }
    [[nodiscard]] bool Wipes() const { return dissolve > 0 || brush; }
    bool operator==(const Effect&) const = default;

    float glow = 1;
    float flash = 0;
    float grey = 0;
    float dissolve = 0;
    Vec4 hsva{0, 0, 0, 0};
    Vec4 picture{0, 0, 1, 1};  ///< The texture coordinates that the whole picture spans.
    const Texture* brush = nullptr;
    const Texture* fabric = nullptr;
    std::array<Cover, 3> covers;
};

/// One picture, ready to rasterise: projected triangles in as few batches as their order allows. Building it needs no
/// graphics device. Owned by the renderer, which refills it every frame.
class DrawList {
public:
    static constexpr int MaxTextures = 4;
    static constexpr int None = -1;

    struct Point {
        float x, y, w;  ///< In clip space.
        float u, v;
        float gain, bias;  ///< Applied to the texel, which is how a distance field gets its edge.
        float slot;
        std::array<std::uint8_t, 4> color;  ///< Premultiplied.
    };

    struct Batch {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        std::array<const Texture*, MaxTextures> textures{};
        int textureCount = 0;
        float area = 0;  ///< Roughly the pixels it paints.
        PixelRect scissor;
        int mask = None;       ///< The innermost mask that cuts it.
        int drawsMask = None;  ///< The mask whose shape it is, instead of being seen.
        int effect = None;
        bool opaque = false;  ///< All it paints is opaque, so it is drawn without blending.
        PixelRect reach;      ///< The pixels that its meshes may paint.

        bool operator==(const Batch&) const = default;
    };

    /// The shapes of all masks are drawn side by side on one sheet before the picture is.
    struct Mask {
        PixelRect bounds;
        int sheetX = 0;
        int sheetY = 0;
        int parent = None;
        bool inverted = false;
        std::uint64_t look = 0;  ///< Of its shape and of the masks that cut it, alike when they are.

        bool operator==(const Mask&) const = default;
    };

    /// Where and how a mesh is drawn.
    struct Placement {
        const View* view = nullptr;
        const Mat4* world = nullptr;
        Color tint{1, 1, 1, 1};
        const Material* material = nullptr;
        Rect clip;  ///< In pixels.
        int mask = None;
    };

    void Begin(PixelSize size);
    /// A mesh that falls outside its clip is dropped.
    void Add(const Mesh& mesh, const Placement& placement);
    /// Masks are numbered from 0 as they are added.
    void AddMask(const Mesh& shape, const Placement& placement, bool inverted);

    /// Leaves out every mesh that opaque ones added after it hide whole, such as what lies under a backdrop that fills
    /// the screen. After the last mesh is added.
    void DropHidden();

    /// Of one batch, the indices that paint a part of the picture.
    struct Range {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    /// What paints `part`: of each batch in turn, the indices from the first to the last of its meshes that reach
    /// into the part and are not hidden there by opaque ones drawn after them, or none. Returns whether the background
    /// shows anywhere in the part, which opaque meshes may hide whole. `ranges` is reused.
    bool Within(const PixelRect& part, std::vector<Range>& ranges) const;

    /// The pixels in which this picture differs from `shown`, as a few rectangles that together hold the old and the
    /// new place of every mesh that differs, or of one that shows a texture for which `repainted` holds. None when
    /// the two look alike; the whole picture when they differ in too much to tell.
    [[nodiscard]] std::vector<PixelRect> ChangesFrom(const DrawList& shown,
                                                     const std::function<bool(const Texture*)>& repainted) const;

    /// Keeps, of each mesh that differs from its counterpart in `shown` (the mesh in the same place in the order of
    /// both) only in having moved by less than `most` pixels, the points where it was shown, so that a motion too
    /// slight to see draws nothing: the mesh is drawn again once it has moved that much. Its colour, its texture and
    /// all else must be the same. After `DropHidden`, and before `ChangesFrom` compares the two.
    void HoldSlightMoves(const DrawList& shown, float most);

    PixelSize size;
    PixelSize maskSheet;
    /// Every texture of a batch is sampled for each of its pixels. A batch ends before this many samples are in vain.
    float wasteLimit = std::numeric_limits<float>::max();
    std::vector<Point> points;
    std::vector<std::uint32_t> indices;
    std::vector<Batch> batches;
    std::vector<Mask> masks;
    std::vector<Effect> effects;

private:
    /// The indices that one mesh added to one batch.
    struct Piece {
        std::uint32_t batch, firstIndex, indexCount;
        int seen;  ///< Its mesh, or None for the shape of a mask.
        const Texture* texture;
    };
    /// A mesh added to be seen: the pixels it may paint, and those it surely paints with opaque colour.
    struct Seen {
        PixelRect reach;
        std::optional<PixelRect> cover;
        std::uint64_t look = 0;   ///< Of all that it draws and how, alike when two draw alike where they reach.
        std::uint64_t frame = 0;  ///< The same but for where its points lie.
        std::uint32_t firstPoint = 0;
        std::uint32_t pointCount = 0;
        bool hidden = false;
    };

    /// Appends the points, and returns the pixels they span. Appends nothing when none would be seen.
    [[nodiscard]] std::optional<Rect> Project(const Mesh& mesh, const Placement& placement);
    /// Whether the points from `first` on, with every texture of the mesh, paint only opaque colour.
    [[nodiscard]] bool PaintsOpaque(const Mesh& mesh, std::size_t first, int effect) const;
    /// The pixels that the mesh's points from `first` on surely cover, when they are quads that tile a rectangle.
    [[nodiscard]] std::optional<PixelRect> Covers(const Mesh& mesh, std::size_t first) const;
    /// `state` holds what the batches must have in common, and the area of the whole mesh.
    void AddParts(const Mesh& mesh, const Placement& placement, const Batch& state);
    [[nodiscard]] int EffectOf(const Mesh& mesh, const Material& material);
    [[nodiscard]] int SlotFor(const Texture* texture, float area, const Batch& state);
    /// Of the points from `first` on but for where they lie, the mesh's triangles and textures, and the state of the
    /// batches they join.
    [[nodiscard]] std::uint64_t FrameOf(const Mesh& mesh, std::size_t first, const Batch& state) const;
    /// Of that frame and where the points from `first` on lie.
    [[nodiscard]] std::uint64_t LookOf(std::uint64_t frame, std::size_t first) const;

    std::vector<Piece> _pieces;
    std::vector<Seen> _seen;
    Mat4 _toClip{1};  ///< Of the mesh last projected.
    int _shelfX = 0;
    int _shelfY = 0;
};

}  // namespace QFN
