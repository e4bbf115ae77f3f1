/*
 * Turns hexadecimal colour text into channels from 0 to 1, with alpha 1 when it is left out.
 */
#include "base/Math.h"

namespace QFN {

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;

    const size_t width = text.size() > 4 ? 2 : 1;
    std::array channels{1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i * width < text.size(); ++i) {
        const char* first = text.data() + i * width;
        unsigned value = 0;
        if (std::from_chars(first, first + width, value, 16).ptr != first + width) return std::nullopt;
        // Dividing by the largest value of the width maps both "f" and "ff" to 1; "#f80" gives 1,
        // 0.533, 0.
        channels[i] = value / (width == 2 ? 255.0f : 15.0f);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace QFN
