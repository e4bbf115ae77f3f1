// The outside accounts that progress can be linked to, and which of them this run offers.
#pragma once

#include "base/Enum.h"

namespace FBConfig {
class SystemConfig;
}

namespace QFN {

QFN_ENUM(AccountType, int, None, GameCenter, Google, Facebook, Line, Apple);
/// How a login is reported to analytics.
QFN_ENUM(LoginType, int, Facebook, Guest, Apple, Line, Google);

namespace AccountTypeExtensions {

/// Works the active types out afresh from the build, the device's country and the config, which may be empty.
void Initialize(const FBConfig::SystemConfig& systemConfig);
/// In the order in which they are tried and shown. Empty until the configs are loaded.
[[nodiscard]] const std::vector<AccountType>& GetAllActiveTypes();
[[nodiscard]] bool IsActive(AccountType accountType);
/// Throws for a type that has no provider.
[[nodiscard]] LoginType ToLoginType(AccountType accountType);

}  // namespace AccountTypeExtensions
}  // namespace QFN
