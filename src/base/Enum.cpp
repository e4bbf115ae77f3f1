/*
 * Recovers an enum's names and values at run time from the text of its declaration, which the
 * macros in the header capture as a string. The constructor walks the members in order and
 * evaluates each initialiser against those already read. NameOf and Parse then search that list in
 * opposite directions, and what NameOf prints for flags, Parse accepts.
 */
#include "base/Enum.h"

#include "base/Strings.h"

namespace QFN {
namespace {

/// Reads a C++ integer literal: a sign, decimal, hexadecimal or binary digits, separators and a suffix.
std::optional<int64_t> ParseLiteral(std::string_view literal) {
    std::string text = ToLower(ReplaceAll(ReplaceAll(literal, "'", ""), " ", ""));
    while (text.ends_with('u') || text.ends_with('l')) text.pop_back();
    const bool negative = text.starts_with('-');
    std::string_view digits = std::string_view(text).substr(negative);
    const int base = digits.starts_with("0x") ? 16 : digits.starts_with("0b") ? 2 : 10;
    if (base != 10) digits.remove_prefix(2);
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // The whole text must be used up, so "12x" and a bare "0x" are refused.
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    // Negating as unsigned is defined for every value, including the magnitude of the smallest
    // int64_t.
    return static_cast<int64_t>(negative ? 0 - value : value);
}

}  // namespace

EnumInfo::EnumInfo(const EnumSource& source) : name(source.name), isFlags(source.isFlags) {
    // Starting at -1 gives a first member without a value 0. "Good, Better = 4, Best" yields 0, 4,
    // 5.
    int64_t value = -1;
    for (const std::string_view declaration : Split(source.members, ',')) {
        // Skips the blank piece that a trailing comma leaves.
        if (Trim(declaration).empty()) continue;
        const size_t equals = declaration.find('=');
        value = equals == std::string_view::npos ? value + 1 : Evaluate(declaration.substr(equals + 1));
        members.push_back({Trim(declaration.substr(0, equals)), value});
    }
}

// Splits at | first and looks for << within each term, as C++ precedence has it: "1 << 2 | 1" is 4
// | 1 = 5. Names resolve only to members already in the list, so an initialiser can refer to
// earlier ones.
int64_t EnumInfo::Evaluate(std::string_view expression) const {
    const std::string plain = ReplaceAll(ReplaceAll(expression, "(", ""), ")", "");
    const auto operand = [&](std::string_view text) {
        for (const Member& member : members) {
            if (member.name == Trim(text)) return member.value;
        }
        if (const auto literal = ParseLiteral(text)) return *literal;
        throw std::logic_error(
            fmt::format("{}: write '{}' with numbers, earlier members, << and | only", name, Trim(expression)));
    };
    int64_t value = 0;
    for (const std::string_view term : Split(plain, '|')) {
        const size_t shift = term.find("<<");
        value |= shift == term.npos ? operand(term) : operand(term.substr(0, shift)) << operand(term.substr(shift + 2));
    }
    return value;
}

std::string EnumInfo::NameOf(int64_t value) const {
    // An exact match wins, so a named combination is printed by its own name, and of several
    // members with one value the first declared is used.
    for (const Member& member : members) {
        if (member.value == value) return std::string(member.name);
    }
    if (!isFlags || value == 0) return std::to_string(value);

    std::vector<std::string_view> names;
    int64_t rest = value;
    for (const Member& member : members) {
        // Only single-bit members take part, and a bit already named is gone from `rest`, so an
        // alias is not listed twice. With A = 1, B = 2, AB = 3 and C = 4, 5 gives "A, C".
        if (!std::has_single_bit(static_cast<uint64_t>(member.value)) || (rest & member.value) == 0) continue;
        names.push_back(member.name);
        rest &= ~member.value;
    }
    // One bit without a name makes the whole value print as a number, rather than as an incomplete
    // list.
    return rest == 0 ? fmt::format("{}", fmt::join(names, ", ")) : std::to_string(value);
}

std::optional<int64_t> EnumInfo::Parse(std::string_view text, bool ignoreCase) const {
    if (!isFlags) return ParseTerm(Trim(text), ignoreCase);
    const std::string list = ReplaceAll(text, "|", ",");
    int64_t value = 0;
    for (const std::string_view term : Split(list, ',')) {
        const auto flag = ParseTerm(Trim(term), ignoreCase);
        // A single unknown term fails the whole text.
        if (!flag) return std::nullopt;
        value |= *flag;
    }
    return value;
}

std::optional<int64_t> EnumInfo::ParseTerm(std::string_view term, bool ignoreCase) const {
    for (const Member& member : members) {
        if (ignoreCase ? EqualsIgnoreCase(member.name, term) : member.name == term) return member.value;
    }
    // Also lets in numbers that no member has, the form NameOf gives to unnamed values.
    return ParseNumber<int64_t>(term);
}

}  // namespace QFN
