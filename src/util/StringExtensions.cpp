/*
 * Walks UTF-8 text one code point at a time and builds filters, case changes, counts and a hash on
 * that. Characters pairs each decoded code with the bytes it came from, so decisions rest on the
 * code while kept text reuses its original bytes; Encode serves the case changes, where a code has
 * to become bytes again. Functions that look only for ASCII signs, such as GetIntNumber and
 * RemoveVersion, work on the plain bytes.
 */
#include "util/StringExtensions.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "base/Strings.h"

namespace QFN::inline StringExtensions {
namespace {

struct Character {
    UChar32 code;
    std::string_view bytes;
};

// The byte views point into `text`, which must outlive the result. An ill-formed sequence yields
// the code U+FFFD but keeps its own bytes.
std::vector<Character> Characters(std::string_view text) {
    std::vector<Character> characters;
    const ByteSpan bytes = AsBytes(text);
    for (int32_t at = 0; at < std::ssize(text);) {
        const int32_t start = at;
        UChar32 code = 0;
        U8_NEXT_OR_FFFD(bytes.data(), at, static_cast<int32_t>(bytes.size()), code);
        characters.push_back({code, text.substr(start, at - start)});
    }
    return characters;
}

std::string Encode(UChar32 code) {
    std::array<uint8_t, U8_MAX_LENGTH> bytes{};
    int length = 0;
    U8_APPEND_UNSAFE(bytes, length, code);
    return {bytes.begin(), bytes.begin() + length};
}

std::string Without(std::string_view text, UBool (*isUnwanted)(UChar32)) {
    std::string kept;
    for (const auto& [code, bytes] : Characters(text))
        if (!isUnwanted(code)) kept += bytes;
    return kept;
}

}  // namespace

// The arithmetic is unsigned, so a number too large for 32 bits wraps: "4294967297" gives 1. Text
// without digits gives 0.
int GetIntNumber(std::string_view text) {
    uint32_t number = 0;
    for (const char c : text)
        if (c >= '0' && c <= '9') number = number * 10 + (c - '0');
    return static_cast<int>(number);
}

std::string RemoveDigits(std::string_view text) { return Without(text, u_isdigit); }
std::string RemoveSpaces(std::string_view text) { return Without(text, u_isUWhiteSpace); }
std::string RemoveVersion(std::string_view text) { return std::string(text.substr(0, text.find('_'))); }

std::string ToLuaString(std::string_view value) { return fmt::format("'{}'", value); }

std::string GetFirstName(std::string_view fullname) { return std::string(Split(fullname, ' ').front()); }

std::string GetLastName(std::string_view fullname) {
    const auto words = Split(fullname, ' ');
    return std::string(words.size() > 1 ? words[1] : "");
}

std::vector<std::string> GetUniqueCharacters(std::string_view value) {
    std::vector<std::string> unique;
    for (const Character& character : Characters(value))
        if (auto lower = Encode(u_tolower(character.code)); std::ranges::count(unique, lower) == 0)
            unique.push_back(std::move(lower));
    return unique;
}

int GetLettersCount(std::string_view text) {
    int count = 0;
    bool inTag = false;
    for (const Character& character : Characters(text)) {
        // The brackets themselves are not counted: "<b>Hi</b>" gives 2, and after an unclosed '<'
        // nothing more counts.
        if (character.code == '<' || character.code == '>')
            inTag = character.code == '<';
        else if (!inTag)
            ++count;
    }
    return count;
}

std::string FirstCharToUpper(std::string_view input) {
    if (input.empty()) throw std::invalid_argument("input cannot be empty");
    const Character first = Characters(input.substr(0, U8_MAX_LENGTH)).front();
    return Encode(u_toupper(first.code)).append(input.substr(first.bytes.size()));
}

std::string FirstCharToLower(std::string_view input) {
    if (input.empty()) return {};
    const Character first = Characters(input.substr(0, U8_MAX_LENGTH)).front();
    // Broken bytes stay as they are instead of turning into an encoded U+FFFD.
    if (first.code == 0xFFFD || u_islower(first.code)) return std::string(input);
    return Encode(u_tolower(first.code)).append(input.substr(first.bytes.size()));
}

std::string Truncate(std::string_view value, int maxLength) {
    std::string kept;
    for (const auto& [code, bytes] : Characters(value)) {
        // A code above 0xFFFF is a surrogate pair in UTF-16. With a limit of 2, "a" leaves 1, and
        // such a character takes it to -1, so only "a" is kept.
        maxLength -= code > 0xFFFF ? 2 : 1;
        if (maxLength < 0) break;
        kept += bytes;
    }
    return kept;
}

int GetStableHashCode(std::string_view text) {
    std::array<uint32_t, 2> lanes{5381, 5381};
    size_t count = 0;
    // Units go to the two lanes in turn: a first 'a' (97) makes lane 0 (5381 * 33) ^ 97 = 177604.
    // The lanes are unsigned so that overflow wraps, which the result depends on.
    const auto mix = [&](uint32_t unit) {
        uint32_t& lane = lanes[count++ % 2];
        lane = (lane * 33) ^ unit;
    };
    for (const auto& [code, bytes] : Characters(text.substr(0, text.find('\0')))) {
        if (code > 0xFFFF) mix(U16_LEAD(code));
        mix(code > 0xFFFF ? U16_TRAIL(code) : code);
    }
    return static_cast<int>(lanes[0] + lanes[1] * 1566083941);
}

}  // namespace QFN::inline StringExtensions
