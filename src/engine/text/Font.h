#pragma once

#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include "base/Math.h"
#include "base/Strings.h"

namespace QFN {

class Texture;
class GlyphPage;

/// One character's picture: a field of distances that serves every size, outline and shadow. Lengths are in ems.
struct Glyph {
    /// How far the field reaches beyond the ink, which bounds the width of outlines.
    static constexpr float Reach = 14 / 64.0f;

    const Texture* page = nullptr;  ///< None for a blank.
    Rect box;                       ///< Around the pen on the baseline, `Reach` included.
    Rect uv;
};

/// A typeface with the glyphs that were asked of it so far, which are rasterised only when first drawn. Shared by the
/// texts that use it.
class Font {
public:
    struct Shaped {
        const Glyph* glyph = nullptr;  ///< None for a character that was merged into the one before.
        float advance = 0;
        Vec2 offset{0, 0};
    };

    /// From a TrueType or OpenType file, or one face of a collection. Null when it is none.
    [[nodiscard]] static std::shared_ptr<Font> FromBytes(Bytes file, std::string name = {}, int faceIndex = 0);
    /// Whether the bytes begin as a font file or collection does.
    [[nodiscard]] static bool IsFontFile(std::span<const uint8_t> bytes);
    ~Font();

    [[nodiscard]] bool Has(char32_t character) const;
    /// Gives each character its glyph and kerned advance. `result` is as long as `text`. A right-to-left run, such as
    /// Hebrew or Arabic, is shaped as it reads, its letters joined; each still gets its own glyph.
    void Shape(std::span<const char32_t> text, std::span<Shaped> result, bool rightToLeft = false) const;
    /// The height of a capital, in ems.
    [[nodiscard]] float CapHeight() const;

    std::string name;

private:
    friend class GlyphPage;
    struct Face;

    Font();
    [[nodiscard]] const Glyph& GlyphAt(unsigned index) const;

    std::unique_ptr<Face> _face;
    mutable std::unordered_map<unsigned, Glyph> _glyphs;
    mutable std::vector<std::unique_ptr<GlyphPage>> _pages;
};

}  // namespace QFN
