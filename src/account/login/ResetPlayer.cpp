#include "account/login/ResetPlayer.h"

#include "account/login/AccountManager.h"
#include "account/save/LocalGameSave.h"
#include "core/GameSettings.h"
#include "core/device/MultiDevice.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"
#include "engine/system/Window.h"
#include "log/BDebug.h"
#include "util/UriBuilderExtensions.h"

namespace QFN {

void ResetPlayer::Invoke() {
    const std::string userId = MultiDevice::GetUserId();
    // The stored settings first, then the saved game and the offline profile; the first deletion that fails stops
    // the rest, and the server's reset and the quit follow in any case.
    try {
        System<Settings>().DeleteAll();
        System<Settings>().Save();
        LocalGameSave::Delete();
        System<FileSystem>().Remove(AccountManager::OfflineProfilePath());
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::General, "Reset save exception: {}", error.what());
    }
    const std::string page =
        fmt::format("{}admin/reset_player?uid={}", GameSettings::RPCServerURL(), EscapeURL(userId));
    System<Window>().OpenUrl(page);
    Runtime::Current().quitRequested = true;
}

}  // namespace QFN
