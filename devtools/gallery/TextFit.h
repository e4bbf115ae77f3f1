#pragma once

#include "gallery/Inspector.h"

namespace QFN {

class Node;

/// What the gallery checks of the texts of a template in each language.
namespace TextFit {

/// A text may shrink to fit, but not below this, in canvas units.
inline constexpr float ReadableSize = 20;

/// Templates that wake from now on show the texts of this language, as the compiled content has them, laid out by its
/// rules.
void Use(std::string_view languageCode);

/// The texts under the root that are cut off, break a word, stand out of their rectangles, shrink below a readable size
/// or lack a glyph.
[[nodiscard]] Inspector::Faults Check(Node& root);

}  // namespace TextFit
}  // namespace QFN
