/*
 * Takes the account manager from the context at construction; GetPlatformToken here returns no
 * token but throws std::logic_error with the type's name.
 */
#include "social/signin/PlatformManager.h"

#include "account/login/IAccountManager.h"
#include "base/TypeName.h"

namespace QFN {

PlatformManager::PlatformManager(IContext& context) { context.Inject(AccountManager); }

std::string PlatformManager::GetPlatformToken() const {
    throw std::logic_error(fmt::format("Not implemented for platform {}", TypeName(typeid(*this))));
}

}  // namespace QFN
