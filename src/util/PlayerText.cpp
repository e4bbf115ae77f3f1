/*
 * Filters a player's text in one pass: decode a character, decide whether it is kept, replaced or
 * dropped, and append it while the unit budget lasts. The first character or line break that does
 * not fit ends the pass.
 */
#include "util/PlayerText.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "base/Strings.h"

namespace QFN::PlayerText {
namespace {

bool IsLineBreak(UChar32 code) {
    return code == '\n' || code == '\r' || code == 0x0B || code == 0x0C || code == 0x85 || code == 0x2028 ||
           code == 0x2029;
}

}  // namespace

Cleaned Clean(std::string_view text, Bound bound) {
    Cleaned cleaned;
    const ByteSpan bytes = AsBytes(text);
    const auto length = static_cast<int32_t>(bytes.size());
    int units = 0, lines = 1;
    const auto append = [&](UChar32 code) {
        // Characters above U+FFFF take two UTF-16 units, so with 29 of 30 units used an emoji is
        // refused whole rather than split.
        const int width = code > 0xFFFF ? 2 : 1;
        if (units + width > bound.units) return false;
        units += width;
        std::array<uint8_t, U8_MAX_LENGTH> encoded{};
        int32_t size = 0;
        U8_APPEND_UNSAFE(encoded.data(), size, code);
        cleaned.text.append(reinterpret_cast<const char*>(encoded.data()), size);
        return true;
    };
    for (int32_t at = 0; at < length;) {
        UChar32 code = 0;
        U8_NEXT_OR_FFFD(bytes.data(), at, length, code);
        if (code == '\r' && at < length && bytes[at] == '\n') ++at;
        bool kept = true;
        // Tested before the control characters, because most of these breaks are control
        // characters themselves and would otherwise vanish.
        if (IsLineBreak(code)) {
            if (bound.lines <= 1) {
                kept = append(' ');
            } else if (lines < bound.lines) {
                // A bound of 4 lines keeps three breaks; the fourth ends the text.
                ++lines;
                kept = append('\n');
            } else {
                kept = false;
            }
        } else if (code == '\t') {
            kept = append(' ');
        } else if (u_charType(code) != U_CONTROL_CHAR) {
            // A dropped control character leaves `kept` true, so it does not count as a cut.
            kept = append(code);
        }
        if (!kept) {
            cleaned.isCut = true;
            break;
        }
    }
    return cleaned;
}

std::string Bounded(std::string_view text, Bound bound) { return Clean(text, bound).text; }

}  // namespace QFN::PlayerText
