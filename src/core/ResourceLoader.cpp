/*
 * Reads texts from the shipped folder, and supplies the HTTP reads with which a remote picture is
 * measured.
 */
#include "core/ResourceLoader.h"

#include "core/GameSettings.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/FileSystem.h"
#include "engine/system/Http.h"
#include "util/ImageUtilities.h"

namespace QFN {

std::optional<std::string> ResourceLoader::LoadText(std::string_view path) {
    const FileSystem& files = System<FileSystem>();
    // The path is checked before it is joined to the folder; one that fails gives nullopt without
    // a read.
    const auto bytes = FileSystem::IsSafeRelative(path) ? files.TryRead(files.ShippedFolder() / path) : std::nullopt;
    return bytes ? std::optional(std::string(AsText(*bytes))) : std::nullopt;
}

Vec2 ImageUtilities::GetWebDimensions(const std::string& uri) {
    return GetWebDimensions(GetSomeBytes([&](int startRange, int endRange) {
        Http& http = System<Http>();
        // Both ends of an HTTP range count: 0 to 9 asks for ten bytes. An unsuccessful response is
        // passed on as empty bytes.
        const HttpTransfer transfer =
            http.Send({.url = uri,
                       .headers = {{"Range", fmt::format("bytes={}-{}", startRange, endRange)}},
                       .timeoutSeconds = GameSettings::LongRequestTimeout});
        while (transfer.response.IsPending()) http.Advance(0.05);
        const HttpResponse& response = transfer.response.Value();
        return response.IsSuccess() ? response.body : Bytes();
    }));
}

}  // namespace QFN
