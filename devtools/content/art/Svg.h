#pragma once

#include <functional>

#include "base/Data.h"
#include "base/Math.h"

/// Drawings as text: enough of SVG to measure one and to place it inside another.
namespace QFN::Content::Svg {

/// A drawing of that size made of the elements.
[[nodiscard]] std::string Document(Vec2 size, std::string_view elements);

/// The attributes of the root element; none if the text is no drawing.
[[nodiscard]] OrderedMap<std::string, std::string> RootAttributes(std::string_view svg);

/// From the root's `width` and `height`, or its `viewBox`.
[[nodiscard]] std::optional<Vec2> SizeOf(std::string_view svg);

/// The drawing as an element that fits the box, stretched or centred. Its ids get the prefix.
[[nodiscard]] std::string Nested(std::string_view svg, Rect box, bool stretch, std::string_view idPrefix);

/// Replaces each `<image href="…"/>` for which `find` has a drawing with that drawing.
[[nodiscard]] std::string ReplaceImages(std::string_view svg,
                                        const std::function<std::optional<std::string>(const std::string&)>& find);

}  // namespace QFN::Content::Svg
