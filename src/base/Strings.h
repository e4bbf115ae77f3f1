#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace QFN {

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

[[nodiscard]] inline ByteSpan AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
[[nodiscard]] inline std::string_view AsText(ByteSpan bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
[[nodiscard]] inline Bytes ToBytes(std::string_view text) { return {text.begin(), text.end()}; }

[[nodiscard]] std::string_view Trim(std::string_view text);

/// Views into `text`, empty ones included: there is always one more than there are separators.
[[nodiscard]] std::vector<std::string_view> Split(std::string_view text, char separator);

[[nodiscard]] std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
[[nodiscard]] inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

/// These three fold ASCII letters only.
[[nodiscard]] std::string ToLower(std::string_view text);
[[nodiscard]] std::string ToUpper(std::string_view text);
[[nodiscard]] bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// Lower-case, two digits a byte.
[[nodiscard]] std::string ToHex(ByteSpan bytes);
[[nodiscard]] std::string ToBase64(ByteSpan bytes);
/// Skips white space; refuses any other stray character and wrong padding.
[[nodiscard]] std::optional<Bytes> FromBase64(std::string_view text);

/// Decodes base64 that comes in pieces, by the rules of `FromBase64`, handing on the bytes of each piece.
class Base64Decoder {
public:
    /// Appends the bytes that the piece completes to `to`; false once a character was refused.
    bool Add(std::string_view piece, Bytes& to);
    /// Whether all that came is whole base64.
    [[nodiscard]] bool IsWhole() const { return _isSound && _padding <= 2 && (_digits + _padding) % 4 == 0; }

private:
    uint32_t _group = 0;
    size_t _bits = 0, _digits = 0, _padding = 0;
    bool _isSound = true;
};

/// The number that the whole text spells, white space and a plus sign aside, if it fits `T`.
template <class T>
[[nodiscard]] std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// Lets a hashed container with string keys be searched by a view.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace QFN
