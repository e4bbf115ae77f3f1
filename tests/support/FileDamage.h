#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

#include <sys/stat.h>

#include "base/Strings.h"

namespace QFN {

/// What can befall a file that the game reads: garbled bytes, a cut, no bytes at all, no file, or a folder or a pipe in
/// its place.
enum class FileDamage { Garbled, Cut, Emptied, Removed, Folder, Pipe };

inline constexpr FileDamage AllFileDamage[] = {FileDamage::Garbled, FileDamage::Cut,    FileDamage::Emptied,
                                               FileDamage::Removed, FileDamage::Folder, FileDamage::Pipe};

inline std::string_view NameOf(FileDamage damage) {
    constexpr std::string_view names[] = {"garbled", "cut in half", "emptied", "removed", "a folder", "a pipe"};
    return names[static_cast<int>(damage)];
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
    }
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace QFN
