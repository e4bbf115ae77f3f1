#pragma once

#include "base/Enum.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Asset.h"
#include "engine/text/Font.h"
#include "engine/text/Markup.h"

namespace QFN {

QFN_ENUM(TextAlign, int, Left, Center, Right);
QFN_ENUM(VerticalAlign, int, Top, Middle, Bottom);

/// Shapes a text once, then breaks it into lines and places them, as often as sizes change. Owned by a `Text`.
class TextLayout {
public:
    struct Options {
        TextAlign align = TextAlign::Center;
        VerticalAlign verticalAlign = VerticalAlign::Middle;
        bool wrap = true;
        bool ellipsis = false;
        float lineSpacing = 1;
        float letterSpacing = 0;  ///< In ems.

        bool operator==(const Options&) const = default;
    };

    struct Letter {
        char32_t code = 0;
        Font::Shaped shaped;
        const Sprite* sprite = nullptr;
        bool isFallback = false;
        bool isMissing = false;  ///< No font has it.
        std::uint8_t level = 0;  ///< Its embedding level: odd where it reads right to left.

        // Set by `Place`.
        const Glyph* glyph = nullptr;  ///< The ellipsis for the first that was cut off, none for those after it.
        bool isCut = false;
        Vec2 pen{0, 0};
        float width = 0;
        int line = 0;
    };

    struct Line {
        int first = 0;
        int end = 0;      ///< One past its last character, trailing spaces and the line break included.
        float width = 0;  ///< In ems, without those.
        float baseline = 0;
    };

    static constexpr float LineHeight = 1.2f;
    static constexpr float SpriteHeight = 1.1f;

    /// The fonts and `sprites` (one for each of the markup's; null for none) must outlive the result. `fallback`
    /// answers the font of a character that `font` lacks, or null. Runs of right-to-left scripts are shaped as such
    /// and each line is placed in the order in which it reads.
    void Shape(const Markup& markup, const Font& font, const std::function<const Font*(char32_t)>& fallback,
               std::span<const Asset<Sprite>> sprites);

    /// These take a side of zero or less as unlimited.
    [[nodiscard]] Vec2 Measure(float fontSize, float widthLimit);
    /// The largest size within the two at which the text fits without splitting a word, else the smallest.
    [[nodiscard]] float Fit(float smallest, float largest, Vec2 box);
    /// Returns the rectangle that the lines cover.
    Rect Place(float fontSize, const Rect& box);

    /// The language whose rules break lines, as an ICU locale such as "ja"; English until set. Texts shaped later
    /// follow it.
    static void SetLanguage(std::string_view locale);
    [[nodiscard]] static const std::string& Language();

    [[nodiscard]] std::span<const Letter> Letters() const { return _letters; }
    [[nodiscard]] std::span<const Line> Lines() const { return _lines; }
    [[nodiscard]] float CapHeight() const { return _capHeight; }
    /// Whether `Place` had to split a word, as a box too narrow for it does.
    [[nodiscard]] bool SplitsWord() const { return _splitsWord; }

    Options options;

    /// How well a line starts at a character, worst first: not at all, with a word's last kana torn from it, inside a
    /// word, or with a phrase.
    enum class Start : std::uint8_t { None, Tail, Inside, Phrase };

private:
    /// Returns whether a word had to be split.
    bool Break(float ems, std::vector<Line>& lines) const;
    /// Breaks where a reader of the language breaks well when `byPhrases`, else wherever the language allows.
    bool Break(float ems, std::vector<Line>& lines, bool byPhrases) const;
    /// Gives a paragraph's last line that holds a single character, with or without its punctuation, the character
    /// before it, where the line before may break earlier: "币。" alone reads as a fault.
    void KeepCompany(float ems, std::vector<Line>& lines) const;
    [[nodiscard]] float Advance(int index) const;
    [[nodiscard]] float WidthOf(int first, int end) const;
    [[nodiscard]] Vec2 SizeOf(std::span<const Line> lines) const;
    [[nodiscard]] bool CanBreakBefore(int index) const;
    /// The letters of a line, its trailing spaces apart, in the order in which they are seen from the left.
    void VisualOrder(const Line& line, std::vector<int>& order) const;
    void CutOff(Vec2 ems);

    std::vector<Letter> _letters;
    std::vector<Line> _lines;
    std::vector<Line> _trial;
    mutable std::vector<Line> _plain;
    std::vector<Start> _lineStarts;
    Font::Shaped _ellipsis;
    float _capHeight = 0.7f;
    bool _splitsWord = false;
    bool _hasRightToLeft = false;
    std::vector<int> _visual;
    /// Whether some places break less well than others, as inside a Japanese word.
    bool _breaksByPhrases = false;
};

}  // namespace QFN
