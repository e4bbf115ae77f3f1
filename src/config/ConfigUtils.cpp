#include "config/ConfigUtils.h"

#include "engine/runtime/Tasks.h"
#include "log/BDebug.h"

namespace QFN::ConfigUtils {

Path PersistentDataPath(const FileSystem& files) { return files.CacheFolder() / FolderName; }
Path BundleDataPath(const FileSystem& files) { return files.ShippedFolder() / FolderName; }

bool VerifyFile(const FileSystem& files, std::string_view key, std::string_view hash) {
    const std::string name = FileName(key, hash);
    return IsSafeFileName(key, hash) &&
           (files.Exists(PersistentDataPath(files) / name) || files.Exists(BundleDataPath(files) / name));
}

void SaveConfigBytes(FileSystem& files, std::string_view filename, ByteSpan bytes) {
    if (!bytes.empty()) files.Replace(PersistentDataPath(files) / Path(filename).filename(), bytes);
}

void SaveConfigBase64(FileSystem& files, std::string_view filename, std::string_view configBase64) {
    files.Replace(PersistentDataPath(files) / Path(filename).filename(), AsBytes(configBase64));
}

void SaveConfigBytesAsync(std::string filename, Bytes bytes) {
    if (bytes.empty()) return;
    FileSystem* files = &System<FileSystem>();
    RunTask([files, filename, bytes = std::move(bytes)] { SaveConfigBytes(*files, filename, bytes); }, Lane::Files)
        .Catch(Owner::Forever(), [](const std::exception& error) { BDebug::LogWarning(LogCat::Config, error.what()); });
}

}  // namespace QFN::ConfigUtils
