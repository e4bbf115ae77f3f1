#pragma once

#include "engine/render/Drawable.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/Signal.h"
#include "engine/text/TextLayout.h"

namespace QFN {

/// One character as laid out, in the node's space. A tag is none; a space or a line break is an invisible one.
struct TextCharacter {
    char32_t code = 0;
    bool visible = false;
    int line = 0;
    Vec2 pen{0, 0};  ///< Where it starts on the baseline.
    float width = 0;
    std::array<Vertex, 4> quad;  ///< Bottom left, top left, top right, bottom right.
};

/// Shows a text in its node's rectangle; `Markup` has the tags. It is laid out when first needed after a change.
class Text : public Drawable {
public:
    static void Describe(TypeBuilder<Text>& type);

    /// The fonts, by asset name, of a text that names none and of the characters that a text's font lacks.
    static constexpr std::string_view DefaultFont = "Heavy";
    static constexpr std::string_view FallbackFont = "Fallback";
    /// The font of the characters that neither a text's font nor the fallback has, such as Hebrew and Arabic.
    static constexpr std::string_view ScriptsFallbackFont = "Fallback_Scripts";

    /// The font of the characters that a text's font lacks, in texts shaped from now on: a language's own where its
    /// script reads better in another typeface, else `FallbackFont`. It must exist.
    static void SetFallbackFont(std::string_view name);

    [[nodiscard]] const std::string& GetText() const { return _text; }
    void SetText(std::string_view text);

    /// The size in use, which is below `fontSize` when the text was shrunk to fit.
    [[nodiscard]] float ShownFontSize();
    /// Without `autoSize`: shrinks the present text to fit, and keeps that size for later ones.
    void FitOnce();
    [[nodiscard]] Vec2 PreferredSize(float widthLimit) override;
    /// The rectangle that the lines cover.
    [[nodiscard]] Rect Bounds();

    /// How the present text sits in its rectangle, which a translation may outgrow.
    struct Fit {
        bool isCut = false;       ///< An ellipsis ends it.
        bool splitsWord = false;  ///< A word was broken across lines, as no break of the language's allowed.
        bool overflows = false;   ///< Its lines stand out of the rectangle.
        std::u32string missing;   ///< The characters that no font has.
    };
    [[nodiscard]] Fit CheckFit();

    /// Edits to the quads are drawn until the text is laid out again.
    [[nodiscard]] std::span<TextCharacter> Characters();
    [[nodiscard]] std::span<const TextLayout::Line> Lines();
    /// Lays the text out afresh, which undoes such edits.
    void ForceLayout();

    /// The link under a point of the node's space.
    [[nodiscard]] std::optional<Markup::Link> LinkAt(Vec2 point);

    void Fill(Mesh& mesh) override;
    [[nodiscard]] Color Tint() const override { return Color::White().WithAlpha(color.a); }

    /// Raised by `SetText`, when the text is another.
    Signal<> changed;

    Asset<Font> font;
    float fontSize = 48;
    bool autoSize = true;  ///< Shrinks a text that does not fit, down to `minFontSize`.
    float minFontSize = 16;
    TextAlign align = TextAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = true;
    /// With `wrap` off: a text that would shrink to stay on one line is broken into lines instead where that lets it
    /// read clearly larger, as a button's two words are.
    bool wrapToFit = false;
    bool ellipsis = false;  ///< Cuts off what still does not fit.
    float lineSpacing = 1;
    float letterSpacing = 0;  ///< In ems.
    bool richText = true;     ///< Turn it off for what a player wrote.
    /// What `<sprite=0>`, `<sprite=1>`... show. Any other value of the tag is a sprite's name.
    std::vector<Asset<Sprite>> sprites;

    /// Lengths in units at `fontSize`; they shrink with the text. An outline reaches a fifth of the size at most.
    float outline = 0;
    Color outlineColor = Color::Black();
    Vec2 shadow{0, 0};
    Color shadowColor{0, 0, 0, 0.35f};
    float shadowSoftness = 0;
    /// `color` is that of the letters alone, though its alpha fades all. These two multiply it, line by line.
    Color gradientTop;
    Color gradientBottom;
    /// How many characters are drawn, from the first. Negative for all.
    int visibleCharacters = -1;

private:
    /// All that the layout depends on besides the text, to notice a change by.
    struct Inputs {
        Rect box;
        float fontSize = 0;
        float minFontSize = 0;
        float margin = 0;
        TextLayout::Options options;
        Color gradientTop;
        Color gradientBottom;

        bool operator==(const Inputs&) const = default;
    };

    enum class Pass { Shadow, Outline, Face };

    void Shape();
    void Arrange();
    [[nodiscard]] std::array<Vertex, 4> QuadFor(std::size_t index) const;
    void AddPass(Mesh& mesh, Pass pass) const;

    std::string _text;
    Markup _markup;
    TextLayout _layout;
    std::vector<TextCharacter> _characters;
    std::vector<Asset<Sprite>> _inlineSprites;
    Asset<Font> _defaultFont{DefaultFont};
    Asset<Font> _fallbackFont;
    std::shared_ptr<const Font> _scriptsFont;
    std::shared_ptr<const Font> _shapedFont;  ///< None while the text needs shaping.
    bool _shapedRich = true;
    std::optional<Inputs> _arranged;
    std::optional<float> _keptSize;
    float _shownSize = 0;
    Rect _bounds;
};

}  // namespace QFN
