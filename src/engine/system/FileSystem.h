#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Strings.h"

namespace QFN {

using Path = std::filesystem::path;

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A file open for reading a piece at a time, which a film or a download larger than memory should be read as. Owns its
/// descriptor; one thread at a time.
class ReadableFile {
public:
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;
    ~ReadableFile();

    /// Bytes, as it was opened.
    [[nodiscard]] uint64_t Size() const { return _size; }
    /// Up to `into.size()` bytes from where the last read ended; 0 at the end.
    size_t Read(std::span<uint8_t> into);
    /// Where the next read starts; kept within the file.
    void Seek(uint64_t offset);
    [[nodiscard]] uint64_t Position() const { return _position; }

private:
    friend class FileSystem;
    ReadableFile(Path path, int descriptor, uint64_t size)
        : _path(std::move(path)), _descriptor(descriptor), _size(size) {}

    Path _path;
    int _descriptor;
    uint64_t _size, _position = 0;
};

/// The game's one way to files: a system of the runtime. Safe on worker threads. Whatever fails throws FileError.
class FileSystem {
public:
    /// A step that touches the disk.
    enum class Operation { Read, Open, Write, Sync, Rename, Remove };

    /// An empty `config` or `cache` is the data folder.
    FileSystem(Path shipped, Path persistent, Path config = {}, Path cache = {});

    /// The content that came with the game, read-only.
    [[nodiscard]] const Path& ShippedFolder() const { return _shipped; }
    /// The player's data folder, with what cannot be had again: the saved game, the profile, the records.
    [[nodiscard]] const Path& PersistentFolder() const { return _persistent; }
    /// Where the settings are kept.
    [[nodiscard]] const Path& ConfigFolder() const { return _config; }
    /// What was downloaded and can be downloaded again.
    [[nodiscard]] const Path& CacheFolder() const { return _cache; }

    /// Moves a file, or every file below a folder, from where an older version kept it. A file that is already at
    /// its new place stays, and so does the old one then; an old file goes only once its bytes are whole at the new
    /// place. Folders left empty go too.
    void MoveOver(const Path& from, const Path& to);

    /// Below the data, config and cache folders a file is only a regular file, never reached through a link: Read,
    /// SizeOf, Write and Append refuse anything else, Read with a warning that names it, and List leaves it out. The
    /// shipped folder is read as it lies.
    [[nodiscard]] bool Exists(const Path& path) const;
    [[nodiscard]] uintmax_t SizeOf(const Path& file) const;
    /// Every file below the folder, sorted; none if there is no such folder.
    [[nodiscard]] std::vector<Path> List(const Path& folder, bool recursive = false) const;

    [[nodiscard]] Bytes Read(const Path& file) const;
    /// The same file, to be read a piece at a time.
    [[nodiscard]] std::unique_ptr<ReadableFile> OpenForReading(const Path& file) const;
    /// Nothing if the file is missing or unreadable.
    [[nodiscard]] std::optional<Bytes> TryRead(const Path& file) const;

    /// These make the folders that they need. Write returns once the bytes are on the disk; a crash may tear the file.
    void Write(const Path& file, ByteSpan bytes);
    void Append(const Path& file, ByteSpan bytes);
    /// At every instant the file holds either what it held or all the new bytes.
    void Replace(const Path& file, ByteSpan bytes);
    /// Atomic, over any file at `to`.
    void Rename(const Path& from, const Path& to);
    /// Removes a file or a whole folder, if it is there.
    void Remove(const Path& path);

    /// Whether a name from outside stays below the folder that it is appended to.
    [[nodiscard]] static bool IsSafeRelative(std::string_view name);

    /// Called before each step; a test makes the step fail by throwing FileError. `Write` is asked when half of the
    /// bytes are written, as on a disk that fills up.
    std::function<void(Operation, const Path&)> beforeOperation;

private:
    [[nodiscard]] bool IsGuarded(const Path& path) const;
    void Before(Operation operation, const Path& path) const;
    void Store(const Path& file, ByteSpan bytes, bool append);

    Path _shipped, _persistent, _config, _cache;
};

/// What FolderLock throws when another process has the folder.
class FolderInUse : public FileError {
public:
    using FileError::FileError;
};

/// Claims a folder for this process for as long as it lives. The claim ends with the process, however that ends.
class FolderLock {
public:
    /// Makes the folder. Throws FileError, with a line fit for the player, if it cannot, or FolderInUse if another
    /// process has it.
    explicit FolderLock(const Path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int _descriptor;
};

/// A fresh folder under the system's temporary one, removed with this object.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const Path path;
};

}  // namespace QFN
