#pragma once

#include <optional>

#include "base/Log.h"
#include "engine/runtime/TypeBuilder.h"

/// Texts and JSON among the shipped files. Sounds and mixers are found with FindAsset.
namespace QFN::ResourceLoader {

[[nodiscard]] std::optional<std::string> LoadText(std::string_view path);

/// Into anything that a template's field can be. The default value for an empty text and, with a log line, a wrong one.
template <class T>
[[nodiscard]] T JsonFromText(std::string_view content) {
    T value{};
    if (content.empty()) return value;
    try {
        const auto data = Data::FromJson(content);
        if (!data) throw DataError("the text is not well-formed");
        Detail::ReadValue(value, *data, nullptr);
        return value;
    } catch (const DataError& error) {
        Log::Error("Error LoadJson [{}]", error.what());
        return T{};
    }
}

template <class T>
[[nodiscard]] T LoadJson(std::string_view path) {
    return JsonFromText<T>(LoadText(path).value_or(""));
}

}  // namespace QFN::ResourceLoader

namespace QFN::ImageUtilities {

/// The size of a remote picture, or zero. It blocks for up to twelve range requests.
[[nodiscard]] Vec2 GetWebDimensions(const std::string& uri);

}  // namespace QFN::ImageUtilities
