#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

#include <sys/stat.h>

#include "base/Strings.h"

namespace QFN {

/// What can befall a file that the game reads: garbled bytes, a cut, no bytes at all, no file, or a folder or a pipe in
/// its place. In the data folder, where the player's machine writes, a link too: to the file's own bytes moved aside,
/// to a device, to a pipe or to a folder.
enum class FileDamage { Garbled, Cut, Emptied, Removed, Folder, Pipe, Link, LinkToDevice, LinkToPipe, LinkToFolder };

inline constexpr FileDamage AllFileDamage[] = {FileDamage::Garbled, FileDamage::Cut,    FileDamage::Emptied,
                                               FileDamage::Removed, FileDamage::Folder, FileDamage::Pipe};

/// Where a file is no regular file.
inline constexpr FileDamage OddFiles[] = {FileDamage::Folder,       FileDamage::Pipe,       FileDamage::Link,
                                          FileDamage::LinkToDevice, FileDamage::LinkToPipe, FileDamage::LinkToFolder};

inline std::string_view NameOf(FileDamage damage) {
    constexpr std::string_view names[] = {"garbled",
                                          "cut in half",
                                          "emptied",
                                          "removed",
                                          "a folder",
                                          "a pipe",
                                          "a link to its bytes",
                                          "a link to a device",
                                          "a link to a pipe",
                                          "a link to a folder"};
    return names[static_cast<int>(damage)];
}

/// Where a link of `Inflict` points, beside the file.
inline std::filesystem::path LinkTargetOf(const std::filesystem::path& file) {
    return file.parent_path() / ("." + file.filename().string() + ".target");
}

/// Damages a file, or the file that a link points to, in place of the link, so that the original stays as it was.
inline void Inflict(FileDamage damage, const std::filesystem::path& file) {
    std::string bytes;
    if (std::ifstream in(file, std::ios::binary); in) bytes.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove_all(file);
    switch (damage) {
        case FileDamage::Garbled:
            for (size_t index = 0; index < bytes.size(); index += 7)
                bytes[index] = static_cast<char>(bytes[index] ^ 0x5a);
            break;
        case FileDamage::Cut: bytes.resize(bytes.size() / 2); break;
        case FileDamage::Emptied: bytes.clear(); break;
        case FileDamage::Removed: return;
        case FileDamage::Folder: std::filesystem::create_directories(file / "inside"); return;
        // Which nothing ever writes into: a read of it would wait for ever.
        case FileDamage::Pipe: ::mkfifo(file.c_str(), 0644); return;
        case FileDamage::Link:
            std::ofstream(LinkTargetOf(file), std::ios::binary) << bytes;
            std::filesystem::create_symlink(LinkTargetOf(file), file);
            return;
        case FileDamage::LinkToDevice: std::filesystem::create_symlink("/dev/zero", file); return;
        case FileDamage::LinkToPipe:
            std::filesystem::remove_all(LinkTargetOf(file));
            ::mkfifo(LinkTargetOf(file).c_str(), 0644);
            std::filesystem::create_symlink(LinkTargetOf(file), file);
            return;
        case FileDamage::LinkToFolder:
            std::filesystem::create_directories(LinkTargetOf(file) / "inside");
            std::filesystem::create_symlink(LinkTargetOf(file), file);
            return;
    }
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace QFN
