// The device's share sheet, as the game hands it a picture or a clip with a message.
#pragma once

#include <functional>
#include <string>

#include "base/Enum.h"
#include "base/Strings.h"
#include "engine/runtime/Object.h"

namespace QFN {

QFN_ENUM(ShareSheetResult, int, Unknown = 0, Shared = 1, NotShared = 2);

/// This desktop has no share sheet: a share puts the file, and the message beside it as a text file of the same name,
/// into the folder "Shared" of the player's data folder, where another program can pick them up. The answer comes on
/// the next frame; a player who cancels is `answer = NotShared`, and then nothing is written.
class NativeShare {
public:
    static constexpr auto FolderName = "Shared";

    /// `fileName` is a bare name such as "ShareImage.png"; one that would leave the folder is refused as NotShared.
    /// An earlier file of that name is kept, and the new one gets a number.
    static void ShareFile(Owner owner, ByteSpan bytes, const std::string& fileName, const std::string& message,
                          std::function<void(ShareSheetResult)> done);

    /// Where the files go.
    [[nodiscard]] static std::string Folder();
    /// The path written by the last share that was shared; empty before.
    [[nodiscard]] static const std::string& LastSharedFile() { return _lastShared; }

    /// What the next shares answer, as a player would: a test sets NotShared to see a cancelled one.
    static inline ShareSheetResult answer = ShareSheetResult::Shared;

private:
    static inline std::string _lastShared;
};

}  // namespace QFN
