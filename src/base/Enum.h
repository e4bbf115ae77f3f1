#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// Declares, at namespace scope, an `enum class` that knows its names: `QFN_ENUM(Stage, int, Good, Better = 4);`.
/// A value may be a number, `1 << n`, an earlier member, or several of those joined by `|`.
#define QFN_ENUM(Name, Underlying, ...) QFN_DETAIL_ENUM(Name, Underlying, false, __VA_ARGS__)

/// Like QFN_ENUM, with bit operators. A combination is named "A, B".
#define QFN_FLAGS(Name, Underlying, ...)                                                                      \
    enum class Name : Underlying;                                                                             \
    [[maybe_unused]] constexpr Name operator|(Name a, Name b) { return Name(Underlying(a) | Underlying(b)); } \
    [[maybe_unused]] constexpr Name operator&(Name a, Name b) { return Name(Underlying(a) & Underlying(b)); } \
    [[maybe_unused]] constexpr Name operator^(Name a, Name b) { return Name(Underlying(a) ^ Underlying(b)); } \
    [[maybe_unused]] constexpr Name operator~(Name a) { return Name(~Underlying(a)); }                        \
    [[maybe_unused]] constexpr Name& operator|=(Name& a, Name b) { return a = a | b; }                        \
    [[maybe_unused]] constexpr Name& operator&=(Name& a, Name b) { return a = a & b; }                        \
    QFN_DETAIL_ENUM(Name, Underlying, true, __VA_ARGS__)

#define QFN_DETAIL_ENUM(Name, Underlying, isFlags, ...)                                                        \
    enum class Name : Underlying;                                                                              \
    [[maybe_unused]] constexpr ::QFN::EnumSource DescribeEnum(Name) { return {#Name, #__VA_ARGS__, isFlags}; } \
    enum class Name : Underlying { __VA_ARGS__ }

namespace QFN {

/// The text of an enum's declaration.
struct EnumSource {
    std::string_view name;
    std::string_view members;
    bool isFlags;
};

/// The names and values of one enum, in the order of declaration.
class EnumInfo {
public:
    struct Member {
        std::string_view name;
        int64_t value;
    };

    explicit EnumInfo(const EnumSource& source);

    /// The first member of that value; else the names of the flags that make it up; else the number.
    [[nodiscard]] std::string NameOf(int64_t value) const;

    /// Reads a name, a number, or flag names joined by commas or bars.
    [[nodiscard]] std::optional<int64_t> Parse(std::string_view text, bool ignoreCase = false) const;

    std::string_view name;
    bool isFlags;
    std::vector<Member> members;

private:
    [[nodiscard]] std::optional<int64_t> ParseTerm(std::string_view term, bool ignoreCase) const;
    [[nodiscard]] int64_t Evaluate(std::string_view expression) const;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { DescribeEnum(value); };

template <NamedEnum E>
const EnumInfo& EnumInfoOf() {
    static const EnumInfo info(DescribeEnum(E{}));
    return info;
}

template <NamedEnum E>
[[nodiscard]] std::string ToString(E value) {
    return EnumInfoOf<E>().NameOf(static_cast<int64_t>(value));
}

template <NamedEnum E>
[[nodiscard]] std::optional<E> ParseEnum(std::string_view text, bool ignoreCase = false) {
    const auto value = EnumInfoOf<E>().Parse(text, ignoreCase);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

/// Every member, in the order of declaration.
template <NamedEnum E>
[[nodiscard]] const std::vector<E>& EnumValues() {
    static const std::vector<E> values = [] {
        std::vector<E> all;
        for (const auto& member : EnumInfoOf<E>().members) all.push_back(static_cast<E>(member.value));
        return all;
    }();
    return values;
}

template <class E>
    requires std::is_enum_v<E>
[[nodiscard]] constexpr auto ToUnderlying(E value) {
    return static_cast<std::underlying_type_t<E>>(value);
}

template <class E>
[[nodiscard]] constexpr bool HasAny(E value, E flags) {
    return (ToUnderlying(value) & ToUnderlying(flags)) != 0;
}

template <class E>
[[nodiscard]] constexpr bool HasAll(E value, E flags) {
    return (ToUnderlying(value) & ToUnderlying(flags)) == ToUnderlying(flags);
}

}  // namespace QFN

template <QFN::NamedEnum E>
struct fmt::formatter<E> : fmt::formatter<std::string_view> {
    auto format(E value, fmt::format_context& context) const {
        return fmt::formatter<std::string_view>::format(QFN::ToString(value), context);
    }
};
