/*
 * Holds what the sign-in providers share: the injected account manager, a platform token that
 * throws unless overridden, and a settings save that logs its failure.
 */
#include "account/signin/PlatformManager.h"

#include "account/login/IAccountManager.h"
#include "base/TypeName.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"
#include "log/BDebug.h"

namespace QFN {

PlatformManager::PlatformManager(IContext& context) { context.Inject(AccountManager); }

std::string PlatformManager::GetPlatformToken() const {
    // `typeid(*this)` gives the dynamic type, so the message names the concrete provider.
    throw std::logic_error(fmt::format("Not implemented for platform {}", TypeName(typeid(*this))));
}

void PlatformManager::WriteSettings() try { System<Settings>().Save(); } catch (const std::exception& error) {
    // The settings keep the change and write it with the next.
    BDebug::LogWarning(LogCat::Social, "The stored settings could not be written: {}", error.what());
}

}  // namespace QFN
