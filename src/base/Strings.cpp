/*
 * Trims, splits, replaces and folds text, and turns bytes into hex or base64 and base64 back into
 * bytes. Trim and Split return views, so the caller's text must outlive them. FromBase64 feeds its
 * text to a Base64Decoder as one piece, so whole and piecewise input meet the same rules.
 */
#include "base/Strings.h"

namespace QFN {
namespace {

constexpr std::string_view WhiteSpace = " \t\r\n\f\v";
constexpr std::string_view Base64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Mapped(std::string_view text, char (*map)(char)) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), map);
    return result;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(WhiteSpace);
    return first == text.npos ? text.substr(0, 0) : text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
        parts.push_back(text.substr(0, end));
    }
    parts.push_back(text);
    return parts;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would match at 0 for ever, so it leaves the text as it is. The search goes
    // on behind each match, so what `to` puts in is not replaced again.
    for (size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size())) {
        result.append(text.substr(0, at)).append(to);
    }
    return result.append(text);
}

std::string ToLower(std::string_view text) { return Mapped(text, Lower); }
std::string ToUpper(std::string_view text) { return Mapped(text, Upper); }
bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return std::ranges::equal(a, b, {}, Lower, Lower); }

std::string ToHex(ByteSpan bytes) { return fmt::format("{:02x}", fmt::join(bytes, "")); }

std::string ToBase64(ByteSpan bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t at = 0; at < bytes.size(); at += 3) {
        const size_t count = std::min<size_t>(3, bytes.size() - at);
        uint32_t group = 0;
        for (size_t i = 0; i < count; ++i) group |= uint32_t{bytes[at + i]} << (16 - 8 * i);
        // `count` bytes fill count + 1 digits, and padding the rest: the single byte 0x4D makes
        // the group 0x4D0000, whose first digits are 19 and 16, hence "TQ==".
        for (size_t i = 0; i < 4; ++i) text += i <= count ? Base64Digits[group >> (18 - 6 * i) & 63] : '=';
    }
    return text;
}

std::optional<Bytes> FromBase64(std::string_view text) {
    Bytes bytes;
    Base64Decoder decoder;
    // Add alone accepts a text that stops early, such as "TQ"; IsWhole refuses it, as 2 is no
    // multiple of 4.
    if (!decoder.Add(text, bytes) || !decoder.IsWhole()) return std::nullopt;
    return bytes;
}

bool Base64Decoder::Add(std::string_view piece, Bytes& to) {
    for (const char c : piece) {
        if (!_isSound) break;
        if (WhiteSpace.find(c) != WhiteSpace.npos) continue;
        if (c == '=') {
            ++_padding;
            continue;
        }
        const size_t digit = Base64Digits.find(c);
        if (digit == Base64Digits.npos || _padding > 0) {
            _isSound = false;
            break;
        }
        ++_digits;
        _group = (_group << 6 | static_cast<uint32_t>(digit)) & 0xffff;
        // `_bits` counts the bits still to hand on, across pieces too. "TQ" brings 6, then 12: the
        // upper 8 leave as 0x4D and 4 stay. The cast drops older bits above them.
        if ((_bits += 6) >= 8) to.push_back(static_cast<uint8_t>(_group >> (_bits -= 8)));
    }
    return _isSound;
}

}  // namespace QFN
