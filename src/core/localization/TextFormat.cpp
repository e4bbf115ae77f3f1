/*
 * Fills a text's placeholders in one pass from left to right. FormatText copies plain characters
 * and hands the inside of each pair of braces to Fill, which separates index, width and style;
 * Styled then writes the value, following ReadStyle for numbers.
 */
#include "core/localization/TextFormat.h"

#include "base/Strings.h"

namespace QFN {
namespace {

struct NumberStyle {
    int wholeDigits = 1;
    int decimals = 0;
    bool isGrouped = false;
};

// Needs a non-empty style. In a picture only zeros count as digits: "#,0.0" gives one whole digit,
// one decimal and grouping. An unknown letter gives nullopt, and the number is then written
// unstyled.
std::optional<NumberStyle> ReadStyle(std::string_view style) {
    if (style.find_first_not_of("0#,.") == style.npos) {
        const auto halves = Split(style, '.');
        const auto zeros = [](std::string_view half) { return static_cast<int>(std::ranges::count(half, '0')); };
        return NumberStyle{zeros(halves[0]), halves.size() > 1 ? zeros(halves[1]) : 0, Contains(style, ",")};
    }
    const std::optional<int> digits = ParseNumber<uint8_t>(style.substr(1));
    switch (std::toupper(static_cast<unsigned char>(style[0]))) {
        case 'D': return NumberStyle{.wholeDigits = digits.value_or(1)};
        case 'F': return NumberStyle{.decimals = digits.value_or(2)};
        case 'N': return NumberStyle{.decimals = digits.value_or(2), .isGrouped = true};
        default: return std::nullopt;
    }
}

std::string Styled(const Data& value, std::string_view styleText) {
    const auto style = value.IsNumber() && !styleText.empty() ? ReadStyle(styleText) : std::nullopt;
    if (!style) return value.ToText();
    // Works on the absolute value, so that padding and grouping count digits only, and puts the
    // sign on last. For -1234567 as N0, commas go in at 4 and then at 1, which gives "-1,234,567".
    // Going from right to left keeps the remaining positions valid.
    std::string text = fmt::format("{:.{}f}", std::abs(value.AsDouble()), style->decimals);
    int whole = static_cast<int>(std::min(text.find('.'), text.size()));
    for (; whole < style->wholeDigits; ++whole) text.insert(0, "0");
    for (int at = whole - 3; style->isGrouped && at > 0; at -= 3) text.insert(at, ",");
    return value.AsDouble() < 0 ? "-" + text : text;
}

std::string Fill(std::string_view placeholder, const TextArgs& args) {
    // Cut at the colon first, or the comma of a style such as "#,0.0" would be read as the start
    // of a width.
    const size_t colon = std::min(placeholder.find(':'), placeholder.size());
    const auto head = Split(placeholder.substr(0, colon), ',');
    const auto index = ParseNumber<size_t>(head[0]);
    const auto width = head.size() == 1 ? std::optional<int16_t>(0) : ParseNumber<int16_t>(head[1]);
    if (!index || !width || head.size() > 2) throw std::invalid_argument("a placeholder is malformed");
    if (*index >= args.size()) throw std::invalid_argument(fmt::format("there is no argument {}", *index));
    const std::string text = Styled(args[*index], placeholder.substr(std::min(colon + 1, placeholder.size())));
    if (*width == 0) return text;
    // A negative width aligns left, a positive one right; longer text is not cut.
    return *width < 0 ? fmt::format("{:<{}}", text, -*width) : fmt::format("{:>{}}", text, *width);
}

}  // namespace

std::string FormatText(std::string_view format, const TextArgs& args) {
    std::string text;
    for (size_t at = 0; at < format.size(); ++at) {
        const char character = format[at];
        if (character != '{' && character != '}') {
            text += character;
        } else if (at + 1 < format.size() && format[at + 1] == character) {
            text += format[++at];
        } else {
            // A closing brace that gets here is single and has no opening one, so it takes the
            // same error path as an unclosed one.
            const size_t end = character == '{' ? format.find('}', at) : format.npos;
            if (end == format.npos) throw std::invalid_argument("a brace has no partner");
            text += Fill(format.substr(at + 1, end - at - 1), args);
            at = end;
        }
    }
    return text;
}

}  // namespace QFN
