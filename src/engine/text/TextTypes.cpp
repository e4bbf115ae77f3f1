/*
 * Describes the text component to the type system and adds it to a registry. The string goes
 * through its getter and setter, while the other members are simply listed by name.
 */
#include "engine/text/TextTypes.h"

#include "engine/runtime/TypeRegistry.h"
#include "engine/text/Text.h"

namespace QFN {

void Text::Describe(TypeBuilder<Text>& type) {
    type.Extends<Drawable>();
    type.Property("text", &Text::GetText, &Text::SetText);
    QFN_MEMBERS(font, fontSize, autoSize, minFontSize, align, verticalAlign, wrap, wrapToFit, ellipsis, lineSpacing);
    QFN_MEMBERS(letterSpacing, richText, sprites, visibleCharacters);
    QFN_MEMBERS(outline, outlineColor, shadow, shadowColor, shadowSoftness, gradientTop, gradientBottom);
    type.Optional({"font", "sprites"});
}

void RegisterTextTypes(TypeRegistry& registry) { registry.Add<Text>(); }

}  // namespace QFN
