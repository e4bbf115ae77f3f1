#pragma once

#include <string>
#include <vector>

#include "base/Math.h"

namespace QFN {

/// A text with its tags read: `<color=#ffcc00>` or `<color=red>` and `</color>`, `<link=id>` and `</link>`, and
/// `<sprite=2>` or `<sprite=name>`. Anything else in angle brackets is ordinary text.
struct Markup {
    /// Stands in the text where a sprite is shown.
    static constexpr char32_t SpriteCode = 0xFFFC;
    static constexpr int None = -1;

    struct Character {
        char32_t code = 0;
        std::size_t offset = 0;  ///< Of its first byte in the source.
        std::optional<Color> color;
        int link = None;
        int sprite = None;
    };

    struct Link {
        std::string id;
        std::string text;
    };

    /// Malformed UTF-8 becomes replacement characters.
    void Parse(std::string_view source, bool readTags = true);

    std::vector<Character> characters;
    std::vector<Link> links;
    std::vector<std::string> sprites;
};

}  // namespace QFN
