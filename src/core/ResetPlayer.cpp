#include "core/ResetPlayer.h"

#include "core/GameSettings.h"
#include "core/log/BDebug.h"
#include "core/util/UriBuilderExtensions.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"

namespace QFN {

void ResetPlayer::Invoke() {
    std::string userId;
    // TODO(MultiDevice): userId = GetUserId(), while it is still stored
    System<Settings>().DeleteAll();
    try {
        System<Settings>().Save();
        // TODO(LocalGameSave): Delete()
        // TODO(AccountManager): remove the file at OfflineProfilePath
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::General, "Reset save exception: {}", error.what());
    }
    const std::string page =
        fmt::format("{}admin/reset_player?uid={}", GameSettings::RPCServerURL(), EscapeURL(userId));
    // TODO(IUrlOpener): open the page in the browser
    Runtime::Current().quitRequested = true;
}

}  // namespace QFN
