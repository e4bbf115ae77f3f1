/*
 * Reads config files through the file system and turns exceptions into logged failures. Both reads
 * end in the same TryRead, and TryDecode passes its work to Try with a fixed message.
 */
#include "config/serializers/BaseSerializer.h"

#include <cxxabi.h>

#include "engine/runtime/Tasks.h"
#include "log/BDebug.h"

namespace QFN {

std::optional<Bytes> BaseSerializer::ReadBytesFromFile(const Path& filePath) {
    return System<FileSystem>().TryRead(filePath);
}

Promise<std::optional<Bytes>> BaseSerializer::ReadBytesFromFileAsync(Path filePath) {
    // The path is captured by copy because the task can outlive this call.
    return RunTask([files = &System<FileSystem>(), filePath] { return files->TryRead(filePath); }, Lane::Files);
}

bool BaseSerializer::TryDecode(std::string_view typeName, const std::function<void()>& decode) {
    return Try("Error when deserializing", typeName, decode);
}

std::string BaseSerializer::FullName(const std::type_info& type) {
    // __cxa_demangle allocates with malloc, so std::free has to release the name. It returns null
    // on failure, and the mangled name then stands in.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    return ReplaceAll(name ? name.get() : type.name(), "::", ".");
}

bool BaseSerializer::Try(std::string_view failure, std::string_view typeName, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::Config, "{} {} {}", failure, typeName, error.what());
        return false;
    }
}

}  // namespace QFN
