/*
 * Decides by text alone whether a picture's address has a form the game accepts. `PathOf` strips
 * scheme and host and returns the path in the form that `IsServedPath` takes; the host itself is
 * dropped, not compared with anything.
 */
#include "util/PictureAddress.h"

#include "base/Strings.h"

namespace QFN::PictureAddress {
namespace {

bool IsPlainPart(std::string_view part) {
    // Refusing "." and ".." keeps a path from climbing out of the folder that its first parts
    // name.
    if (part.empty() || part == "." || part == "..") return false;
    return std::ranges::all_of(part, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

bool IsDigits(std::string_view part) {
    return !part.empty() && std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool IsServedPath(std::string_view path) {
    // Checked before the split, so an overlong text costs no further work.
    if (path.size() > Longest) return false;
    const std::vector<std::string_view> parts = Split(path, '/');
    if (!std::ranges::all_of(parts, IsPlainPart)) return false;
    if (parts.size() >= 2 && parts[0] == "images") return true;
    return parts.size() == 5 && parts[0] == "chat" && parts[1] == "files" && IsDigits(parts[2]);
}

std::optional<std::string_view> PathOf(std::string_view address) {
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (!address.starts_with(scheme)) continue;
        const std::string_view rest = address.substr(scheme.size());
        const size_t slash = rest.find('/');
        if (slash == 0 || slash == rest.npos) return std::nullopt;
        return rest.substr(slash + 1);
    }
    return std::nullopt;
}

bool IsAddress(std::string_view text) { return text.find_first_of(":/\\") != text.npos; }

}  // namespace QFN::PictureAddress
