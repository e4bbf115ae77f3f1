#pragma once

#include "base/Log.h"
#include "base/StackTrace.h"
#include "base/TypeName.h"
#include "engine/runtime/TypeBuilder.h"

/// The values of a local config's fields as the text of an editor's cell, and back.
namespace QFN::LocalConfigs::ConfigViewUtil {

/// Texts, numbers and enums as they are, and anything else as JSON. No value is "null".
template <class T>
[[nodiscard]] std::string ToViewString(const T& value) {
    if constexpr (std::is_floating_point_v<T>) return fmt::to_string(value);
    const Data data = Detail::ValueToData(value);
    return data.IsString() ? data.AsString() : data.ToJson();
}

/// Nothing for "null" and for a blank text. What does not parse is logged and sets `error`.
template <class T>
[[nodiscard]] std::optional<T> FromViewString(std::string_view text, bool& error) {
    error = false;
    if (text == "null" || Trim(text).empty()) return std::nullopt;
    if (text.starts_with('[') || text.starts_with('{')) {
        try {
            const std::optional<Data> json = Data::FromJson(text);
            if (!json) throw DataError("malformed JSON");
            T value{};
            Detail::ReadValue(value, *json, nullptr);
            return value;
        } catch (const DataError& failure) {
            error = true;
            Log::Error("Exception on serialization: {} {}", failure.what(), CurrentStackTrace());
        }
    }

    if constexpr (std::same_as<T, std::string>) {
        return std::string(text);
    } else if constexpr (std::same_as<T, int> || std::is_floating_point_v<T>) {
        if (const auto number = ParseNumber<T>(text)) return number;
        Log::Error("Failed to parse {} to {}", text, std::same_as<T, int> ? "int" : "float");
    } else if constexpr (NamedEnum<T>) {
        if (const auto member = ParseEnum<T>(text)) return member;
        Log::Error("Exception while trying to parse {} to enum {} It has no such member", text, TypeName<T>());
    } else {
        Log::Error("Unknown convertion for {} of type {}", text, TypeName<T>());
    }
    error = true;
    return std::nullopt;
}

}  // namespace QFN::LocalConfigs::ConfigViewUtil
