#pragma once

#include "base/Enum.h"
#include "base/Log.h"
#include "base/OrderedMap.h"

// Reading enum names out of configs.
namespace QFN::inline EnumExtensions {

/// The member of value 0 when the text names none; an empty text is also logged.
template <NamedEnum E>
E TryParseToEnum(std::string_view value, bool ignoreCase = false) {
    if (value.empty()) Log::Error("Trying to parse null string to Enum");
    return ParseEnum<E>(value, ignoreCase).value_or(E{});
}

/// Ignores case, and throws when the text names no member.
template <NamedEnum E>
E ToEnum(std::string_view value) {
    if (const auto member = ParseEnum<E>(value, true)) return *member;
    throw std::invalid_argument(fmt::format("'{}' is not a {}", value, EnumInfoOf<E>().name));
}

/// Rekeys a map of counts by enum member. Of several keys that give the same member, the first wins.
template <NamedEnum E>
OrderedMap<E, int> ParseEnumDictionary(const auto& source) {
    OrderedMap<E, int> parsed;
    for (const auto& [name, count] : source) parsed.try_emplace(TryParseToEnum<E>(name), count);
    return parsed;
}

}  // namespace QFN::inline EnumExtensions
