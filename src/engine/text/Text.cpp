/*
 * Lays out a marked-up text in its node's rectangle and writes its quads to a mesh. The work runs
 * in lazy stages: Shape parses and shapes when the text, font or tag reading changed, Arrange fits
 * and places when a value in Inputs changed, and Fill emits the passes. ShownFontSize, Bounds,
 * Lines and Characters call Arrange first, so they need no separate update. The characters, the
 * layout's letters and the markup's characters share one index, which LinkAt, QuadFor and AddPass
 * depend on.
 */
#include "engine/text/Text.h"

#include "engine/scene/Node.h"

namespace QFN {
namespace {

/// In ems. The fallback font is thin, and is thickened to stand beside the heavy ones.
constexpr float FallbackWeight = 0.014f;
/// In ems: room for a smooth edge beyond the ink and its outline.
constexpr float EdgeMargin = 0.06f;
// 0.21875 - 0.03 = 0.18875 em, which keeps the edge of the widest outline inside the field.
constexpr float WidestOutline = Glyph::Reach - 0.03f;
/// How much larger a text kept on one line must read in lines before it is broken: a label that loses a little to
/// stay whole on its line reads better than one cut in two.
constexpr float WrapGain = 1.15f;

}  // namespace

void Text::SetText(std::string_view text) {
    if (text == _text) return;
    _text = text;
    // The next call to Shape sees this and parses anew, even though the font is the same.
    _shapedFont = nullptr;
    if (IsAwake()) GetNode().NotifyContentChanged();
    changed();
}

float Text::ShownFontSize() {
    Arrange();
    return _shownSize;
}

void Text::FitOnce() {
    if (autoSize) return;
    Shape();
    // Arrange takes this as an upper bound, and fontSize still wins when it is smaller.
    if (_shapedFont) _keptSize = _layout.Fit(minFontSize, fontSize, GetNode().Size());
}

Vec2 Text::PreferredSize(float widthLimit) {
    Shape();
    return _shapedFont ? _layout.Measure(fontSize, widthLimit) : Vec2(0);
}

Rect Text::Bounds() {
    Arrange();
    return _bounds;
}

std::span<TextCharacter> Text::Characters() {
    Arrange();
    return _characters;
}

std::span<const TextLayout::Line> Text::Lines() {
    Arrange();
    return _layout.Lines();
}

void Text::ForceLayout() {
    _arranged.reset();
    Arrange();
}

std::optional<Markup::Link> Text::LinkAt(Vec2 point) {
    Arrange();
    for (std::size_t i = 0; i < _characters.size(); ++i) {
        const TextCharacter& character = _characters[i];
        const float height = TextLayout::LineHeight * _shownSize;
        // The pen is on the baseline, so the hit box is centred half a capital above it: 14 units
        // at size 40 with a cap height of 0.7.
        const float middle = character.pen.y + _layout.CapHeight() * _shownSize / 2;
        const int link = _markup.characters[i].link;
        if (link != Markup::None &&
            Rect{character.pen.x, middle - height / 2, character.width, height}.Contains(point)) {
            return _markup.links[link];
        }
    }
    return std::nullopt;
}

namespace {

std::string& LanguageFallback() {
    static std::string name(Text::FallbackFont);
    return name;
}

}  // namespace

void Text::SetFallbackFont(std::string_view name) { LanguageFallback() = name; }

void Text::Shape() {
    // Copied on each call, ahead of the early return: a new alignment or spacing needs no shaping,
    // but Arrange must find it among its inputs.
    _layout.options = {align, verticalAlign, wrap, ellipsis, lineSpacing, letterSpacing};
    const std::shared_ptr<const Font>& wanted = font ? font.Shared() : _defaultFont.Shared();
    if (!wanted || (wanted == _shapedFont && richText == _shapedRich)) return;
    _shapedFont = wanted;
    _shapedRich = richText;
    _arranged.reset();

    if (_fallbackFont.Name() != LanguageFallback()) _fallbackFont = Asset<Font>(LanguageFallback());
    if (!_scriptsFont) _scriptsFont = FindAsset<Font>(ScriptsFallbackFont);
    _markup.Parse(_text, richText);
    _inlineSprites.clear();
    for (const std::string& name : _markup.sprites) {
        const auto index = ParseNumber<std::size_t>(name);
        // A number within the list picks from it; any other value is looked up by name, so 7 with
        // two sprites listed is taken as a name.
        _inlineSprites.push_back(index && *index < sprites.size() ? sprites[*index] : FindAsset<Sprite>(name));
    }
    _layout.Shape(
        _markup, *wanted,
        [this](char32_t code) -> const Font* {
            if (const Font* fallback = _fallbackFont.Get(); fallback && fallback->Has(code)) return fallback;
            return _scriptsFont && _scriptsFont->Has(code) ? _scriptsFont.get() : nullptr;
        },
        _inlineSprites);
}

Text::Fit Text::CheckFit() {
    Arrange();
    Fit fit;
    if (!_arranged) return fit;
    for (const TextLayout::Letter& letter : _layout.Letters()) {
        fit.isCut |= letter.isCut;
        if (letter.isMissing && fit.missing.find(letter.code) == fit.missing.npos) fit.missing += letter.code;
    }
    fit.splitsWord = _layout.SplitsWord();
    // As in the layout: the leading above and below the lines may stick out, and a little rounding.
    const Rect& box = _arranged->box;
    const float slack = 0.02f * _shownSize;
    const float leading = (TextLayout::LineHeight - 1) * _shownSize;
    // A side of zero or less is unlimited.
    fit.overflows = (box.width > 0 && _bounds.width > box.width + slack) ||
                    (box.height > 0 && _bounds.height - leading > box.height + slack);
    return fit;
}

void Text::Arrange() {
    Shape();
    if (!_shapedFont || fontSize <= 0) return;
    // Without autoSize both limits given to Fit are this one size, which leaves it no range to
    // shrink in.
    const float largest = autoSize ? fontSize : std::min(fontSize, _keptSize.value_or(fontSize));
    const Inputs inputs{GetNode().LocalRect(),
                        largest,
                        autoSize ? minFontSize : largest,
                        std::min(EdgeMargin + (outline + shadowSoftness / 2) / fontSize, Glyph::Reach),
                        _layout.options,
                        gradientTop,
                        gradientBottom};
    if (_arranged == inputs) return;
    _arranged = inputs;
    _shownSize = _layout.Fit(inputs.minFontSize, largest, inputs.box.Size());
    // The options in Inputs were copied before this trial, so the switch is not seen as a change.
    // A line that fits at 20 is broken if that allows 24, but stays whole at 22, below 1.15 * 20 =
    // 23.
    if (wrapToFit && !wrap && autoSize && _shownSize < largest) {
        _layout.options.wrap = true;
        const float broken = _layout.Fit(inputs.minFontSize, largest, inputs.box.Size());
        if (broken >= WrapGain * _shownSize)
            _shownSize = broken;
        else
            _layout.options.wrap = false;
    }
    _bounds = _layout.Place(_shownSize, inputs.box);
    // What it measures for a layout is still its one line.
    _layout.options.wrap = wrap;

    _characters.clear();
    for (const TextLayout::Letter& letter : _layout.Letters()) {
        // A blank glyph has no page, and a letter with neither glyph nor sprite is hidden too.
        // Each still takes an entry, which keeps the indices aligned.
        const bool visible = letter.glyph ? letter.glyph->page != nullptr : letter.sprite && !letter.isCut;
        _characters.push_back({letter.code, visible, letter.line, letter.pen, letter.width});
        if (visible) _characters.back().quad = QuadFor(_characters.size() - 1);
    }
}

std::array<Vertex, 4> Text::QuadFor(std::size_t index) const {
    const TextLayout::Letter& letter = _layout.Letters()[index];
    const float capHeight = _layout.CapHeight() * _shownSize;
    if (!letter.glyph) {
        const Sprite& sprite = *letter.sprite;
        // Keeps the proportions: a 64 by 32 sprite is twice as wide as high. It is then centred on
        // the letter's width and the height of a capital.
        const Vec2 size = sprite.size / sprite.size.y * TextLayout::SpriteHeight * _shownSize;
        const Vec2 corner = letter.pen + (Vec2(letter.width, capHeight) - size) / 2.0f;
        const Rect kept = sprite.Kept();
        return QuadOf(Rect::FromMinMax(corner + kept.Min() * size, corner + kept.Max() * size), sprite.UvRect(), {});
    }

    // Every pixel of a quad costs time, so it takes only as much of the field as the outline and shadow need.
    const Glyph& glyph = *letter.glyph;
    // With a margin of 0.15625 em, 0.0625 em is trimmed from each side: 4 field pixels, or 4/1024
    // of the page in uv.
    const float spare = Glyph::Reach - _arranged->margin;
    const Vec2 spareUv = spare * glyph.uv.Size() / glyph.box.Size();
    const Vec2 origin = letter.pen + letter.shaped.offset * _shownSize;
    const Rect rect = Rect::FromMinMax(origin + (glyph.box.Min() + spare) * _shownSize,
                                       origin + (glyph.box.Max() - spare) * _shownSize);
    auto quad = QuadOf(rect, Rect::FromMinMax(glyph.uv.Min() + spareUv, glyph.uv.Max() - spareUv), {});
    const std::optional<Color>& tagged = _markup.characters[index].color;
    for (Vertex& vertex : quad) {
        const float height = InverseLerp(0, capHeight, vertex.position.y - letter.pen.y);
        vertex.color = tagged.value_or(Lerp(gradientBottom, gradientTop, height));
    }
    return quad;
}

void Text::Fill(Mesh& mesh) {
    Arrange();
    if (!_shapedFont || fontSize <= 0) return;
    // Added back to front in whole passes, so that no letter's outline or shadow covers its
    // neighbour's face.
    if (shadowColor.a > 0 && (shadow != Vec2(0) || shadowSoftness > 0)) AddPass(mesh, Pass::Shadow);
    if (outline > 0) AddPass(mesh, Pass::Outline);
    AddPass(mesh, Pass::Face);
}

void Text::AddPass(Mesh& mesh, Pass pass) const {
    const float shrink = _shownSize / fontSize;
    const bool isShadow = pass == Pass::Shadow;
    const Color flat = isShadow ? shadowColor : material.GetColor("_OutlineColor", outlineColor);
    const Vec3 offset(isShadow ? shadow * shrink : Vec2(0), 0);
    // A negative count turns into a huge unsigned one, so the minimum is the whole text.
    const std::size_t count = std::min<std::size_t>(_characters.size(), visibleCharacters);
    for (std::size_t i = 0; i < count; ++i) {
        const TextLayout::Letter& letter = _layout.Letters()[i];
        if (!_characters[i].visible || (!letter.glyph && (pass != Pass::Face || !letter.sprite))) continue;

        auto quad = _characters[i].quad;
        if (letter.glyph) {
            // The shadow includes the outline, so it has the shape of the outlined letter. An
            // outline of 4.8 at fontSize 48 is 0.1 em, 0.114 with the fallback's weight, and 2.736
            // units at a shown size of 24.
            const float ems = (pass == Pass::Face ? 0 : outline / fontSize) + (letter.isFallback ? FallbackWeight : 0);
            mesh.SetTexture(letter.glyph->page,
                            {2 * Glyph::Reach * _shownSize, std::min(ems, WidestOutline) * _shownSize,
                             isShadow ? shadowSoftness * shrink : 0});
            // The alpha is left to Tint; applied here as well, it would fade the letters twice. A
            // tagged colour stands in place of color rather than being multiplied by it.
            const Color face = _markup.characters[i].color ? Color::White() : color.WithAlpha(1);
            for (Vertex& vertex : quad) {
                vertex.position += offset;
                // Shadow and outline follow a letter's own alpha, so fading its quad through
                // Characters fades them with it.
                vertex.color = pass == Pass::Face ? vertex.color * face : flat.WithAlpha(flat.a * vertex.color.a);
            }
        } else {
            mesh.SetTexture(letter.sprite->texture.get());
        }
        mesh.AddQuad(quad[0], quad[1], quad[2], quad[3]);
    }
}

}  // namespace QFN
