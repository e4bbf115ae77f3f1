/*
 * Keeps the shared list of outside accounts offered in this run and answers queries on it.
 * Initialize refills the list from the build, the config and the device's country.
 * GetAllActiveTypes and IsActive only read it, in the order in which the types were pushed.
 */
#include "account/signin/AccountType.h"

#include "config_tables/SystemTables.h"
#include "core/AppDefinesConverter.h"
#include "core/device/PlatformUtil.h"
#include "engine/runtime/Runtime.h"
#include "log/BDebug.h"

namespace QFN::AccountTypeExtensions {
namespace {

struct ActiveTypes {
    std::vector<AccountType> ActiveTypesCache;
};

}  // namespace

void Initialize(const FBConfig::SystemConfig& systemConfig) {
    std::vector<AccountType>& active = System<ActiveTypes>().ActiveTypesCache;
    active = {AccountType::Facebook};
    if (AppDefinesConverter::IosBuild) active.push_back(AccountType::Apple);

    // Facebook, and Apple on iOS, are already in the list by now, so they stay on offer without a
    // config.
    if (!systemConfig) return BDebug::LogDebugError("SystemConfig is null");
    const std::string countries(systemConfig.LineEnabledCountries());
    if (Trim(countries).empty())
        return BDebug::LogDebugError("LineEnabledCountries string is null, empty or white space");

    // A debug build on Android offers Google even when the config has it switched off.
    if (AppDefinesConverter::AndroidBuild && (systemConfig.GoogleSignInEnabled() || AppDefinesConverter::QfnDebug))
        active.push_back(AccountType::Google);
    const std::string country = PlatformUtil::GetCurrentCountryCode();
    // With "JP,TH" and the country "TH", Line is added; an unknown country never adds it.
    if (!country.empty() && std::ranges::count(Split(countries, ','), country) > 0) active.push_back(AccountType::Line);
}

const std::vector<AccountType>& GetAllActiveTypes() { return System<ActiveTypes>().ActiveTypesCache; }

bool IsActive(AccountType accountType) { return std::ranges::count(GetAllActiveTypes(), accountType) > 0; }

LoginType ToLoginType(AccountType accountType) {
    switch (accountType) {
        case AccountType::None: return LoginType::Guest;
        case AccountType::Google: return LoginType::Google;
        case AccountType::Facebook: return LoginType::Facebook;
        case AccountType::Line: return LoginType::Line;
        case AccountType::Apple: return LoginType::Apple;
        // GameCenter ends here, as does any value outside the enum.
        default: throw std::out_of_range(fmt::format("accountType is out of range: {}", accountType));
    }
}

}  // namespace QFN::AccountTypeExtensions
