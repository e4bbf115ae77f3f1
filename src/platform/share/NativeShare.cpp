/*
 * Decides the result of a share at once, writes the picture or clip and its message if that result
 * is Shared, and reports through the callback on the next frame.
 */
#include "platform/share/NativeShare.h"

#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/FileSystem.h"
#include "log/BDebug.h"

namespace QFN {

std::string NativeShare::Folder() { return (System<FileSystem>().PersistentFolder() / FolderName).string(); }

void NativeShare::ShareFile(Owner owner, ByteSpan bytes, const std::string& fileName, const std::string& message,
                            std::function<void(ShareSheetResult)> done) {
    // A name that leaves the folder, or one without a file part such as "clips/", is NotShared
    // whatever `answer` says.
    ShareSheetResult result =
        FileSystem::IsSafeRelative(fileName) && Path(fileName).has_filename() ? answer : ShareSheetResult::NotShared;
    if (result == ShareSheetResult::Shared) {
        FileSystem& files = System<FileSystem>();
        const Path folder = Folder();
        const Path name(fileName);
        Path file = folder / name;
        // Numbers start at 2: with "ShareImage.png" taken, the next is "ShareImage-2.png", then
        // "ShareImage-3.png".
        for (int n = 2; files.Exists(file); ++n)
            file = folder / fmt::format("{}-{}{}", name.stem().string(), n, name.extension().string());
        try {
            files.Write(file, bytes);
            Path text = file;
            // Built from the numbered path, so the message of "ShareImage-2.png" goes to
            // "ShareImage-2.txt".
            files.Write(text.replace_extension(".txt"), AsBytes(message));
            // Set after both writes, so a failed share leaves the earlier path in place.
            _lastShared = file.string();
        } catch (const FileError& error) {
            BDebug::LogError(LogCat::General, "Can't share {}: {}", fileName, error.what());
            result = ShareSheetResult::Unknown;
        }
    }
    CallNextFrame(std::move(owner), [done = std::move(done), result] {
        if (done) done(result);
    });
}

}  // namespace QFN
