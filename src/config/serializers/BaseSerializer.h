#pragma once

#include <functional>

#include "engine/runtime/Promise.h"
#include "engine/system/FileSystem.h"

namespace QFN {

/// What the two serializers share. They keep no state; those operations that take no path are safe on any thread.
class BaseSerializer {
public:
    /// Nothing, silently, if the file is missing or unreadable.
    [[nodiscard]] static std::optional<Bytes> ReadBytesFromFile(const Path& filePath);
    [[nodiscard]] static Promise<std::optional<Bytes>> ReadBytesFromFileAsync(Path filePath);

    /// Runs `decode`, and logs what it throws as a failure to read a `typeName`. False then.
    static bool TryDecode(std::string_view typeName, const std::function<void()>& decode);

protected:
    BaseSerializer() = default;

    /// The type's name with its namespaces, joined by dots.
    [[nodiscard]] static std::string FullName(const std::type_info& type);
    static bool Try(std::string_view failure, std::string_view typeName, const std::function<void()>& work);
};

}  // namespace QFN
