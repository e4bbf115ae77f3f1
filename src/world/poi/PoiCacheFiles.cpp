/*
 * Compares two lists of file names, one beside the shipped pictures and one in the player's
 * folder, and copies over what only the first one names. Initialize starts Run as a coroutine,
 * which copies one file per frame. The player's list is replaced last, and so acts as the record
 * that everything before it arrived.
 */
#include "world/poi/PoiCacheFiles.h"

#include "base/Strings.h"
#include "core/routines/CoroutineExecutor.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/FileSystem.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

constexpr std::string_view ManifestName = "cache_manifest.txt";

void ReadLines(const Path& file, OrderedSet<std::string>& into) {
    const auto bytes = System<FileSystem>().TryRead(file);
    if (!bytes) return;
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // With the last line break removed, "a\r\nb\n" yields a and b, with no empty name at the end.
    if (text.ends_with('\n')) text.remove_suffix(1);
    if (text.empty()) return;
    for (std::string_view line : Split(text, '\n')) {
        if (line.ends_with('\r')) line.remove_suffix(1);
        into.insert(std::string(line));
    }
}

/// A name that would leave its folder copies nothing.
void Copy(const Path& folder, const Path& toFolder, std::string_view name) {
    if (!FileSystem::IsSafeRelative(name)) throw FileError(fmt::format("{} is not a safe file name", name));
    auto& files = System<FileSystem>();
    files.Replace(toFolder / name, files.Read(folder / name));
}

}  // namespace

Path PoiCacheFiles::BuildCachePath() { return System<FileSystem>().ShippedFolder() / "Cached"; }

Path PoiCacheFiles::CacheManifest() { return System<FileSystem>().PersistentFolder() / ManifestName; }

Path PoiCacheFiles::StreamingManifest() { return BuildCachePath() / ManifestName; }

// The object must already belong to a shared_ptr, or shared_from_this throws. The pointer passed
// on keeps both sets alive while Run waits between frames.
void PoiCacheFiles::Initialize(ICoroutineExecutor& executor) { executor.StartCoroutine(this, Run(shared_from_this())); }

Routine PoiCacheFiles::Run(std::shared_ptr<PoiCacheFiles> self) {
    ReadLines(CacheManifest(), self->_cacheManifest);
    co_await NextFrame();
    ReadLines(StreamingManifest(), self->_streamingManifest);
    // With a, b and c shipped and a and b already on the device, only c is left to copy.
    for (const auto& name : self->_cacheManifest) self->_streamingManifest.erase(name);
    if (self->_streamingManifest.empty()) co_return;
    try {
        const Path persistent = System<FileSystem>().PersistentFolder();
        for (const auto& name : self->_streamingManifest) {
            Copy(BuildCachePath(), persistent, name);
            co_await NextFrame();
        }
        Copy(BuildCachePath(), persistent, ManifestName);
    } catch (const FileError& error) {
        // The manifest stays as it was, so that the next start tries again.
        BDebug::LogWarning(LogCat::Poi, "Shipped pictures not copied: {}", error.what());
    }
}

}  // namespace QFN
