/*
 * Turns a prefixed name into SVG text from one of two sources. A flag is shaped and rendered from
 * a colour font into a PNG embedded in a document, and keeps nothing between calls. An emoji is
 * cut from one big JSON file, which is scanned once into a map of views that later lookups share.
 * An emoji entry can also point at a parent, whose drawing is then nested and possibly mirrored.
 */
#include "content/art/StockArt.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>

#include "content/Build.h"
#include "content/Values.h"
#include "content/art/Picture.h"
#include "content/art/Svg.h"

namespace QFN::Content {
namespace {

constexpr const char* FlagFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
// Side of an emoji whose entry gives no size, and of the box for a parent's drawing. The mirroring
// matrix in Emoji spells the same 32 as text, so the two must change together.
constexpr float EmojiSide = 32;

/// The glyph that the two letters make together, if they make one.
std::optional<unsigned> FlagGlyph(FT_Face face, std::string_view code) {
    constexpr char32_t RegionalIndicatorA = 0x1F1E6;
    std::vector<uint32_t> letters;
    // With "fr", 'f' is 5 past 'a' and gives 0x1F1EB, and 'r' is 17 past and gives 0x1F1F7.
    // Shaping then joins such a pair through the font's ligatures.
    for (const char letter : ToLower(code)) letters.push_back(RegionalIndicatorA + letter - 'a');
    const std::unique_ptr<hb_font_t, decltype(&hb_font_destroy)> font(hb_ft_font_create(face, nullptr),
                                                                      hb_font_destroy);
    const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_add_utf32(buffer.get(), letters.data(), static_cast<int>(letters.size()), 0, -1);
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(font.get(), buffer.get(), nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
    // A single letter also shapes to one glyph, so the length of the code is tested as well as the
    // count.
    return count == 1 && code.size() == 2 ? std::optional(glyphs->codepoint) : std::nullopt;
}

// The SVG renderer draws colour glyphs black, so a flag goes in as a bitmap.
std::string Flag(std::string_view code) {
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    // Destroying the library also destroys the faces opened from it, so the face needs no owner of
    // its own and stays valid until the function returns.
    const std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> owner(library, FT_Done_FreeType);
    FT_Face face = nullptr;
    // Selecting the first fixed size is needed before loading a glyph, since the font holds
    // bitmaps and not scalable outlines.
    if (FT_New_Face(library, FlagFont, 0, &face) != 0 || FT_Select_Size(face, 0) != 0) {
        throw std::runtime_error(fmt::format("{} is not installed; run scripts/setup", FlagFont));
    }
    const auto glyph = FlagGlyph(face, code);
    // The font draws every pair that is no country as the same grey flag.
    if (!glyph || glyph == FlagGlyph(face, "zz") || FT_Load_Glyph(face, *glyph, FT_LOAD_COLOR) != 0) {
        throw std::runtime_error(fmt::format("there is no flag '{}'; give a country's two letters", code));
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    Picture whole(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    // Rows are copied one at a time because the pitch, the distance between rows in bytes, may
    // exceed four bytes for each pixel of the width.
    for (int y = 0; y < whole.height; ++y)
        std::memcpy(&whole.At(0, y), bitmap.buffer + y * bitmap.pitch, whole.width * 4);
    const PixelBox ink = whole.Ink();
    Picture flag(ink.width, ink.height);
    flag.Paste(whole, ink, 0, 0, 0);
    return Svg::Document(Vec2(ink.width, ink.height),
                         fmt::format(R"(<image width="{}" height="{}" href="data:image/png;base64,{}"/>)", ink.width,
                                     ink.height, ToBase64(flag.ToPng())));
}

}  // namespace

StockArt::StockArt(const std::filesystem::path& cache)
    : _emojiFile(cache / "npm/node_modules/@iconify-json/fluent-emoji/icons.json") {}

// Expects a name that Names accepts: whatever lacks the flag prefix is taken for an emoji and
// loses its first six characters, so "emoji/fox" looks up "fox".
std::string StockArt::Drawing(std::string_view name) {
    return name.starts_with(FlagPrefix) ? Flag(name.substr(FlagPrefix.size())) : Emoji(name.substr(EmojiPrefix.size()));
}

std::vector<std::string> StockArt::EmojiNames() { return KeysOf(EmojiIndex()); }

// Only file sizes are asked for, so neither package is read. The error code keeps a missing file
// from throwing; its size then comes out as the largest value, which changes once the file is
// there.
std::string StockArt::Version() const {
    std::error_code missing;
    return fmt::format("{} {}", std::filesystem::file_size(_emojiFile, missing),
                       std::filesystem::file_size(FlagFont, missing));
}

std::string StockArt::Emoji(std::string_view name) {
    const auto found = EmojiIndex().find(name);
    if (found == EmojiIndex().end()) {
        throw std::runtime_error(fmt::format("there is no emoji '{}' (try tamsprig-content --find-emoji){}", name,
                                             Suggestion(name, EmojiNames())));
    }
    const Data entry = Data::FromJson(found->second).value();
    if (const Data* parent = entry.Find("parent")) {
        // The parent is resolved by the same method, so it may itself have a parent. The matrix
        // maps x to 32 - x: a point at 10 lands on 22, still inside the box.
        const std::string original = Svg::Nested(Emoji(parent->AsString()), {0, 0, EmojiSide, EmojiSide}, false, "");
        const std::string_view flip = IsTrue(entry["hFlip"]) ? " transform='matrix(-1 0 0 1 32 0)'" : "";
        return Svg::Document(Vec2(EmojiSide), fmt::format("<g{}>{}</g>", flip, original));
    }
    const auto side = [&](std::string_view key) { return entry.Find(key) ? entry[key].AsFloat() : EmojiSide; };
    return Svg::Document({side("width"), side("height")}, entry["body"].AsString());
}

const std::map<std::string_view, std::string_view>& StockArt::EmojiIndex() {
    // The file is 100 MB of JSON, too slow to parse whole. Its entries are the members at the second indentation.
    std::call_once(_indexed, [this] {
        // The map's keys and values are views into this text, so it must stay unchanged for as
        // long as the map is used. A file that can't be read leaves the map empty, which is
        // reported below on every call.
        _emojiText = ReadBytes(_emojiFile).value_or(Bytes{});
        const std::string_view text = AsText(_emojiText);
        constexpr std::string_view Opening = "\n\t\t\"", Closing = "\n\t\t}";
        // A member nested deeper has a third tab before its quote and doesn't match. Each body
        // runs from its opening brace through its closing one, so it can be parsed as JSON by
        // itself, and the search resumes behind it.
        for (size_t at = text.find(Opening); at != text.npos; at = text.find(Opening, at)) {
            const size_t name = at + Opening.size(), body = text.find('{', name), end = text.find(Closing, body);
            if (end == text.npos) break;
            at = end + Closing.size();
            _emoji.emplace(text.substr(name, text.find('"', name) - name), text.substr(body, at - body));
        }
    });
    if (_emoji.empty())
        throw std::runtime_error(fmt::format("{} is not installed; run scripts/setup", _emojiFile.string()));
    return _emoji;
}

}  // namespace QFN::Content
