/*
 * Turns a font file into shaped runs and glyph pictures: HarfBuzz picks and spaces the glyphs,
 * FreeType supplies their outlines. Shape gets its glyphs from GlyphAt, which measures an outline
 * and reserves a cell on the last GlyphPage; the distances are computed later, when the page
 * paints what is pending. Face holds the file bytes that both libraries read, along with one
 * buffer and one glyph slot. Const calls still change that shared state and the glyph cache, so
 * two of them must not run at once.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ot.h>
#include <hb.h>

#include "engine/render/Texture.h"
#include "engine/render/pixels/PixelLoops.h"

namespace QFN {
namespace {

constexpr int EmPixels = 64;
constexpr int ReachPixels = static_cast<int>(Glyph::Reach * EmPixels);
constexpr int PageSide = 1024;
/// Outlines are loaded at twice the size of the field, in 64ths of a pixel.
constexpr int OutlineUnitsPerPixel = 2 * 64;
constexpr float ShapingUnitsPerEm = 4096;

/// A glyph's place in whole pixels of the field, around the pen.
struct Cell {
    int left, bottom, width, height;
};

}  // namespace

struct Font::Face {
    // The file bytes are a member and so outlive this body, in which the libraries that read them
    // are let go. FT_Done_FreeType also frees the FT_Face. After a failed FromBytes some handles
    // are still null, which these calls accept.
    ~Face() {
        hb_buffer_destroy(buffer);
        hb_font_destroy(shaper);
        FT_Done_FreeType(library);
    }

    /// Valid until the next call. Null for a blank.
    [[nodiscard]] FT_Outline* Outline(unsigned index) const {
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return nullptr;
        return face->glyph->outline.n_points > 0 ? &face->glyph->outline : nullptr;
    }

    Bytes file;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    hb_buffer_t* buffer = hb_buffer_create();
};

/// A sheet that glyphs are given places on at once, and painted on when a frame first needs the sheet.
class GlyphPage : public Texture {
public:
    explicit GlyphPage(Font::Face& face)
        : Texture({PageSide, PageSide}, [] { return Bitmap(PageSide, PageSide, 1); }, {.mipmaps = false}),
          _face(face) {}

    /// The glyph's texture rectangle, or nothing when the page is full.
    [[nodiscard]] std::optional<Rect> Place(unsigned index, const Cell& cell) {
        // Cells fill rows from left to right, and a row is as high as its tallest cell. With _x at
        // 1000, a cell 40 wide would end at 1040, so it starts a new row at _bottom.
        if (_x + cell.width > PageSide) {
            _x = 0;
            _y = _bottom;
        }
        if (_y + cell.height > PageSide || cell.width > PageSide) return std::nullopt;
        _unpainted.push_back({index, cell, _x, _y});
        RequestPainting();
        const Vec2 corner(_x, _y);
        _x += cell.width;
        _bottom = std::max(_bottom, _y + cell.height);
        return Rect::FromMinMax(corner / float(PageSide), (corner + Vec2(cell.width, cell.height)) / float(PageSide));
    }

private:
    struct Unpainted {
        unsigned index;
        Cell cell;
        int x, y;
    };

    void PaintPending(Bitmap& pixels) const override {
        for (const Unpainted& glyph : _unpainted) pixels.Paste(Rasterise(glyph.index, glyph.cell), glyph.x, glyph.y);
        _unpainted.clear();
    }

    [[nodiscard]] Bitmap Rasterise(unsigned index, const Cell& cell) const {
        Bitmap coverage(2 * cell.width, 2 * cell.height, 1);
        FT_Bitmap target{};
        target.width = target.pitch = coverage.width;
        target.rows = coverage.height;
        target.buffer = coverage.pixels.data();
        target.num_grays = 256;
        target.pixel_mode = FT_PIXEL_MODE_GRAY;
        FT_Outline* outline = _face.Outline(index);
        // Moves the cell's lower left corner to the bitmap's origin. A left of -14 shifts the
        // outline by 1792 units, or 28 coverage pixels. The shift alters the glyph slot, which the
        // next Outline call loads anew.
        FT_Outline_Translate(outline, -cell.left * OutlineUnitsPerPixel, -cell.bottom * OutlineUnitsPerPixel);
        FT_Outline_Get_Bitmap(_face.library, outline, &target);

        Bitmap field(cell.width, cell.height, 1);
        field.pixels = PixelLoops::HalfSizeDistances(coverage.pixels, coverage.width, coverage.height, 2 * ReachPixels);
        return field;
    }

    // Font declares its pages after its Face, so they are destroyed first and this reference holds
    // for as long as the page does.
    Font::Face& _face;
    mutable std::vector<Unpainted> _unpainted;
    int _x = 0;
    int _y = 0;
    int _bottom = 0;
};

Font::Font() : _face(std::make_unique<Face>()) {}

Font::~Font() = default;

bool Font::IsFontFile(std::span<const uint8_t> bytes) {
    if (bytes.size() < 4) return false;
    const std::string_view tag(reinterpret_cast<const char*>(bytes.data()), 4);
    // The length is spelled out because the first tag holds zero bytes, at which a plain literal
    // would end.
    return tag == std::string_view("\0\1\0\0", 4) || tag == "OTTO" || tag == "ttcf" || tag == "true";
}

std::shared_ptr<Font> Font::FromBytes(Bytes file, std::string name, int faceIndex) {
    std::shared_ptr<Font> font(new Font);
    font->name = std::move(name);
    Face& face = *font->_face;
    // Neither library copies the bytes, so they are stored in the Face before any pointer to them
    // is handed out.
    face.file = std::move(file);
    if (FT_Init_FreeType(&face.library) != 0 ||
        FT_New_Memory_Face(face.library, face.file.data(), std::ssize(face.file), faceIndex, &face.face) != 0 ||
        FT_Set_Pixel_Sizes(face.face, 0, 2 * EmPixels) != 0) {
        return nullptr;
    }
    hb_blob_t* blob =
        hb_blob_create(AsText(face.file).data(), face.file.size(), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* tables = hb_face_create(blob, faceIndex);
    face.shaper = hb_font_create(tables);
    hb_font_set_scale(face.shaper, ShapingUnitsPerEm, ShapingUnitsPerEm);
    hb_face_destroy(tables);
    hb_blob_destroy(blob);
    return font;
}

bool Font::Has(char32_t character) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(_face->shaper, character, &glyph);
}

float Font::CapHeight() const {
    hb_position_t height = 0;
    hb_ot_metrics_get_position(_face->shaper, HB_OT_METRICS_TAG_CAP_HEIGHT, &height);
    return height > 0 ? height / ShapingUnitsPerEm : 0.7f;
}

void Font::Shape(std::span<const char32_t> text, std::span<Shaped> result, bool rightToLeft) const {
    hb_buffer_t* buffer = _face->buffer;
    hb_buffer_clear_contents(buffer);
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_CHARACTERS);
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), std::ssize(text), 0, -1);
    // Set before the guess, which fills in just what is unset: here the script and the language.
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    // Without ligatures each letter keeps a quad of its own, to be revealed or moved alone.
    constexpr hb_feature_t NoLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(_face->shaper, buffer, &NoLigatures, 1);

    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    std::ranges::fill(result, Shaped{});
    for (unsigned i = 0; i < count; ++i) {
        // The cluster is the character's index in the text, so right-to-left glyphs, which come
        // out in visual order, still land on their own characters. When one character yields
        // several glyphs, their advances add up and the first glyph is kept.
        Shaped& shaped = result[glyphs[i].cluster];
        shaped.advance += positions[i].x_advance / ShapingUnitsPerEm;
        if (shaped.glyph) continue;
        shaped.glyph = &GlyphAt(glyphs[i].codepoint);
        shaped.offset = Vec2(positions[i].x_offset, positions[i].y_offset) / ShapingUnitsPerEm;
    }
}

const Glyph& Font::GlyphAt(unsigned index) const {
    // Blanks are cached too, so an outline is looked up here once per index. Shaped keeps pointers
    // to these entries, which stay valid as the map grows.
    const auto [entry, isNew] = _glyphs.try_emplace(index);
    Glyph& glyph = entry->second;
    const FT_Outline* outline = isNew ? _face->Outline(index) : nullptr;
    if (!outline) return glyph;

    FT_BBox ink;
    FT_Outline_Get_CBox(outline, &ink);
    // Rounded out to whole field pixels, then widened by the reach. Ink from 0 to 4096 units spans
    // 0 to 32 pixels, so the cell runs from -14 to 46 and is 60 wide.
    const glm::ivec2 min = glm::floor(Vec2(ink.xMin, ink.yMin) / float(OutlineUnitsPerPixel)) - float(ReachPixels);
    const glm::ivec2 max = glm::ceil(Vec2(ink.xMax, ink.yMax) / float(OutlineUnitsPerPixel)) + float(ReachPixels);
    const Cell cell{min.x, min.y, max.x - min.x, max.y - min.y};
    std::optional<Rect> uv = _pages.empty() ? std::nullopt : _pages.back()->Place(index, cell);
    // Just the newest page is tried; room left on older ones stays unused. A cell too big even for
    // a fresh page leaves the glyph without a page, like a blank.
    if (!uv) uv = _pages.emplace_back(std::make_unique<GlyphPage>(*_face))->Place(index, cell);
    if (uv)
        glyph = {_pages.back().get(), Rect::FromMinMax(Vec2(min) / float(EmPixels), Vec2(max) / float(EmPixels)), *uv};
    return glyph;
}

}  // namespace QFN
