/*
 * Turns file operations into FileError or a finished result. FileSystem's methods first call the
 * `beforeOperation` hook where there is one, then make missing folders, then go through OpenFile,
 * which opens a descriptor, checks what kind of file it is and closes it at the end of the scope.
 * IsGuarded decides from the four folders whether links are refused. Replace builds on Write and
 * Rename, and MoveOver falls back on Replace, so the order of flush, rename and removal in them is
 * what keeps data whole through a crash. FolderLock and TemporaryFolder tie a claim and a folder
 * to an object's life.
 */
#include "engine/system/FileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/Log.h"

namespace QFN {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(std::string_view verb, const Path& path, std::error_code error) {
    throw FileError(fmt::format("Cannot {} {}: {}", verb, path.string(), error.message()));
}

// Reads `errno`, so it must come straight after the call that failed, before another call can
// change it.
[[noreturn]] void Fail(std::string_view verb, const Path& path) { Fail(verb, path, {errno, std::generic_category()}); }

void MakeFolder(const Path& folder) {
    std::error_code error;
    // The parent of a bare name such as "a.txt" is empty, and then there is nothing to make. A
    // folder that exists already is no error.
    if (!folder.empty()) fs::create_directories(folder, error);
    if (error) Fail("make the folder", folder, error);
}

// Owns a descriptor until Release or the end of the scope.
class OpenFile {
public:
    /// Only a regular file, or a folder when the flags ask for one: a pipe or a device where a file belongs would make
    /// the first read or write wait for ever. A `guarded` file is never reached through a link, which would have the
    /// game read or write whatever it points at.
    OpenFile(const Path& path, int flags, bool guarded = false)
        : _path(path),
          _descriptor(open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | (guarded ? O_NOFOLLOW : 0), 0644)) {
        const bool isFolder = (flags & O_DIRECTORY) != 0;
        // Told where it is read, which happens once: a write fails as quietly as any other.
        const bool tell = (flags & O_ACCMODE) == O_RDONLY && !isFolder;
        if (_descriptor < 0) {
            // With O_NOFOLLOW a link at the end of the path gives ELOOP. Without it, ELOOP is an
            // ordinary failure, such as links that lead round in a circle.
            if (!guarded || errno != ELOOP) Fail("open", path);
            Refuse("it is a link", tell);
        }
        struct stat status{};
        // Asks the descriptor and not the path, so the answer is about the very file that was
        // opened, even if the name has changed hands since.
        if (fstat(_descriptor, &status) != 0 || !(isFolder ? S_ISDIR(status.st_mode) : S_ISREG(status.st_mode))) {
            // The destructor does not run when a constructor throws, so the descriptor is closed
            // by hand.
            close(_descriptor);
            Refuse("it is no regular file", tell);
        }
        // O_NONBLOCK was only there so that opening a pipe returns at once; reads and writes are
        // meant to block.
        fcntl(_descriptor, F_SETFL, fcntl(_descriptor, F_GETFL) & ~O_NONBLOCK);
    }
    ~OpenFile() {
        // After Release the descriptor is -1, and its new owner closes it.
        if (_descriptor >= 0) close(_descriptor);
    }

    /// Hands the descriptor over, open.
    int Release() { return std::exchange(_descriptor, -1); }

    Bytes ReadAll() {
        std::error_code unknown;
        const uintmax_t expected = fs::file_size(_path, unknown);
        // One byte more than expected leaves room for the read that finds the end. A file of 10
        // bytes gets 11: the first read brings 10, the second 0, and the buffer never grows. The
        // size is only a hint, as the file may change meanwhile.
        Bytes bytes(unknown ? 4096 : expected + 1);
        for (size_t size = 0;;) {
            const ssize_t count = read(_descriptor, bytes.data() + size, bytes.size() - size);
            if (count < 0 && errno != EINTR) Fail("read", _path);
            if (count == 0) {
                bytes.resize(size);
                return bytes;
            }
            // An interrupted read gives -1, which counts as no bytes and is tried again.
            size += std::max<ssize_t>(count, 0);
            // A full buffer must grow before the next read: a read into no room returns 0, which
            // would pass for the end of the file.
            if (size == bytes.size()) bytes.resize(size * 2);
        }
    }

    // One write may take only part of the bytes, so the rest is offered again until none is left.
    void Write(ByteSpan bytes) {
        while (!bytes.empty()) {
            const ssize_t count = write(_descriptor, bytes.data(), bytes.size());
            if (count < 0 && errno != EINTR) Fail("write", _path);
            bytes = bytes.subspan(std::max<ssize_t>(count, 0));
        }
    }

    void Sync() {
        // EINVAL: this kind of file system has nothing to flush.
        if (fsync(_descriptor) != 0 && errno != EINVAL) Fail("flush", _path);
    }

private:
    [[noreturn]] void Refuse(std::string_view why, bool tell) const {
        const std::string line = fmt::format("Cannot open {}: {}", _path.string(), why);
        if (tell) Log::Warning("{}, and it is left alone", line);
        throw FileError(line);
    }

    Path _path;
    int _descriptor;
};

/// Strictly below: the folder itself may well be a link that the player made.
bool IsBelow(const Path& folder, const Path& path) {
    if (folder.empty()) return false;
    // Compares text alone, without the disk. Below "/data", "/data/../etc" becomes "../etc" and is
    // refused, and "/data" itself becomes ".". Paths with no common root give an empty result.
    const Path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

Path MakeTemporaryFolder() {
    // mkdtemp writes the name it chose over the X's, so the string must be modifiable.
    std::string pattern = fs::temp_directory_path() / "tamsprig-XXXXXX";
    if (!mkdtemp(pattern.data())) Fail("make the folder", pattern);
    return pattern;
}

}  // namespace

// `persistent` has been moved from by the time the last two are set, so they fall back on the
// member `_persistent`, which is declared, and so initialized, before them.
FileSystem::FileSystem(Path shipped, Path persistent, Path config, Path cache)
    : _shipped(std::move(shipped)),
      _persistent(std::move(persistent)),
      _config(config.empty() ? _persistent : std::move(config)),
      _cache(cache.empty() ? _persistent : std::move(cache)) {}

void FileSystem::MoveOver(const Path& from, const Path& to) {
    std::error_code error;
    if (fs::equivalent(from, to, error) || !fs::exists(from, error)) return;
    if (fs::is_directory(from, error)) {
        // Each file keeps its place below the folder: "/old/a/b" moved from "/old" to "/new" lands
        // at "/new/a/b".
        for (const Path& file : List(from, true)) MoveOver(file, to / file.lexically_relative(from));
        // Deepest first; a folder that still holds a file stays.
        std::vector<Path> folders;
        // The iterator names a folder before what is in it, so the reversed list has the inner
        // folders first.
        for (const auto& entry : fs::recursive_directory_iterator(from, error))
            if (entry.is_directory()) folders.push_back(entry.path());
        for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) fs::remove(*folder, error);
        fs::remove(from, error);
        return;
    }
    // rename would silently replace a file that is already there.
    if (Exists(to)) return;
    MakeFolder(to.parent_path());
    if (rename(from.c_str(), to.c_str()) == 0) {
        // Flushing the folder makes the new name itself last through a crash. The path is made
        // absolute because a bare name has no parent to open.
        OpenFile(fs::absolute(to).parent_path(), O_RDONLY | O_DIRECTORY).Sync();
        return;
    }
    if (errno != EXDEV) Fail("move", from);
    // Another disk: a copy first, then the original.
    Replace(to, Read(from));
    // Comes only after Replace has flushed the copy. If the game ends between the two, both files
    // remain, and the next call leaves them so.
    Remove(from);
}

bool FileSystem::IsGuarded(const Path& path) const {
    // The shipped folder is asked first, so it stays unguarded even when it lies inside one of the
    // others.
    if (IsBelow(_shipped, path)) return false;
    return IsBelow(_persistent, path) || IsBelow(_config, path) || IsBelow(_cache, path);
}

void FileSystem::Before(Operation operation, const Path& path) const {
    if (beforeOperation) beforeOperation(operation, path);
}

bool FileSystem::Exists(const Path& path) const {
    std::error_code error;
    return fs::exists(path, error);
}

uintmax_t FileSystem::SizeOf(const Path& file) const {
    std::error_code error;
    if (IsGuarded(file)) {
        const fs::file_type kind = fs::symlink_status(file, error).type();
        // A missing file passes, so that file_size below reports it with the system's own reason.
        if (kind != fs::file_type::regular && kind != fs::file_type::not_found && !error) {
            throw FileError(fmt::format("Cannot measure {}: it is {}", file.string(),
                                        kind == fs::file_type::symlink ? "a link" : "no regular file"));
        }
    }
    const uintmax_t size = fs::file_size(file, error);
    if (error) Fail("measure", file, error);
    return size;
}

std::vector<Path> FileSystem::List(const Path& folder, bool recursive) const {
    std::vector<Path> files;
    std::error_code error, ignored;
    // IsBelow is false for a folder itself, so the question is put for a made-up file inside it.
    const bool guarded = IsGuarded(folder / "file");
    // A folder that cannot be opened sets `error`, and the list stays empty. `ignored` is kept
    // apart so that one entry whose status fails does not end the walk.
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        // Has to be repeated for each entry, since moving on turns recursion back on.
        if (!recursive) entry.disable_recursion_pending();
        const fs::file_status status = guarded ? entry->symlink_status(ignored) : entry->status(ignored);
        if (fs::is_regular_file(status)) files.push_back(entry->path());
    }
    std::ranges::sort(files);
    return files;
}

Bytes FileSystem::Read(const Path& file) const {
    Before(Operation::Read, file);
    return OpenFile(file, O_RDONLY, IsGuarded(file)).ReadAll();
}

std::unique_ptr<ReadableFile> FileSystem::OpenForReading(const Path& file) const {
    Before(Operation::Read, file);
    OpenFile opened(file, O_RDONLY, IsGuarded(file));
    struct stat status{};
    const int descriptor = opened.Release();
    fstat(descriptor, &status);
    // The constructor is private to this friend, which std::make_unique is not. From here the
    // ReadableFile closes the descriptor.
    return std::unique_ptr<ReadableFile>(new ReadableFile(file, descriptor, static_cast<uint64_t>(status.st_size)));
}

ReadableFile::~ReadableFile() { close(_descriptor); }

size_t ReadableFile::Read(std::span<uint8_t> into) {
    while (true) {
        // pread takes the offset from `_position` and leaves the descriptor's own alone, so Seek
        // needs no system call.
        const ssize_t count = pread(_descriptor, into.data(), into.size(), static_cast<off_t>(_position));
        if (count >= 0) {
            _position += static_cast<uint64_t>(count);
            return static_cast<size_t>(count);
        }
        if (errno != EINTR) Fail("read", _path);
    }
}

// In a file of 100 bytes, Seek(500) stops at 100, and the next Read returns 0.
void ReadableFile::Seek(uint64_t offset) { _position = std::min(offset, _size); }

std::optional<Bytes> FileSystem::TryRead(const Path& file) const {
    try {
        // Asking first spares an exception for a file that is simply missing. A refusal by
        // OpenFile is a FileError too, and also ends as nothing.
        return Exists(file) ? std::optional(Read(file)) : std::nullopt;
    } catch (const FileError&) {
        return std::nullopt;
    }
}

void FileSystem::Store(const Path& file, ByteSpan bytes, bool append) {
    Before(Operation::Open, file);
    MakeFolder(file.parent_path());
    OpenFile out(file, O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC), IsGuarded(file));
    // Only with a hook are the bytes split, so that it can fail between the halves: 5 bytes go as
    // 2 and 3. Otherwise the first part is empty and all go in the second.
    const size_t early = beforeOperation ? bytes.size() / 2 : 0;
    out.Write(bytes.first(early));
    Before(Operation::Write, file);
    out.Write(bytes.subspan(early));
    // An append returns without waiting for a flush.
    if (append) return;
    Before(Operation::Sync, file);
    out.Sync();
}

void FileSystem::Write(const Path& file, ByteSpan bytes) { Store(file, bytes, false); }
void FileSystem::Append(const Path& file, ByteSpan bytes) { Store(file, bytes, true); }

void FileSystem::Replace(const Path& file, ByteSpan bytes) {
    // In the same folder, hence on the same disk, where a rename is atomic.
    const Path temporary = file.string() + ".new";
    // What a torn replace left, or a link that would take the bytes elsewhere.
    unlink(temporary.c_str());
    try {
        // Write flushes before the rename, so the name never leads to bytes that are not yet on
        // the disk.
        Write(temporary, bytes);
        Rename(temporary, file);
    } catch (const FileError&) {
        // If it was the folder's flush that failed, the rename is already done and there is
        // nothing left to unlink.
        unlink(temporary.c_str());
        throw;
    }
}

void FileSystem::Rename(const Path& from, const Path& to) {
    Before(Operation::Rename, to);
    MakeFolder(to.parent_path());
    if (rename(from.c_str(), to.c_str()) != 0) Fail("rename", from);
    OpenFile(fs::absolute(to).parent_path(), O_RDONLY | O_DIRECTORY).Sync();
}

void FileSystem::Remove(const Path& path) {
    Before(Operation::Remove, path);
    std::error_code error;
    fs::remove_all(path, error);
    if (error) Fail("remove", path, error);
}

bool FileSystem::IsSafeRelative(std::string_view name) {
    // The length is given because the set holds a zero byte, at which a plain literal would end. A
    // zero in a name would cut it short once it is passed on as a C string.
    if (name.find_first_of(std::string_view("\\\0", 2)) != name.npos) return false;
    return std::ranges::none_of(Split(name, '/'),
                                [](auto part) { return part.empty() || part == "." || part == ".."; });
}

FolderLock::FolderLock(const Path& folder) {
    MakeFolder(folder);
    // The file is only something to lock. The kernel drops the lock when the descriptor closes,
    // even in a crash, so a "lock" file left behind claims nothing. O_CLOEXEC keeps a program
    // started from here from holding on to it.
    _descriptor = open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_descriptor < 0) Fail("write to", folder);
    if (flock(_descriptor, LOCK_EX | LOCK_NB) == 0) return;
    close(_descriptor);
    throw FolderInUse(fmt::format(
        "Another game is already using {}: close it, or choose another folder with --data-dir", folder.string()));
}

FolderLock::~FolderLock() { close(_descriptor); }

TemporaryFolder::TemporaryFolder() : path(MakeTemporaryFolder()) {}

TemporaryFolder::~TemporaryFolder() {
    // A destructor must not throw, so a folder that cannot be removed is left.
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

}  // namespace QFN
