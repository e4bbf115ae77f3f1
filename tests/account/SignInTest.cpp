// Which outside sign-in services a build offers, and how their logins are reported.
#include "account/signin/AccountType.h"
#include "base/Log.h"
#include "config_tables/SystemTables.h"
#include "core/AppDefinesConverter.h"
#include "core/device/PlatformUtil.h"
#include "engine/runtime/Runtime.h"
#include "support/TestConfig.h"

namespace QFN {
namespace {

// The defaults describe an Android build, so {} in a case means Android and {.android = false}
// means neither platform.
struct Build {
    bool android = true, ios = false;
};

// Keeps the static build flags from leaking into other tests: the const fields copy them before
// the test body runs, and the destructor writes them back.
class ActiveAccountTypes : public testing::Test {
protected:
    ~ActiveAccountTypes() override {
        AppDefinesConverter::AndroidBuild = build.android;
        AppDefinesConverter::IosBuild = build.ios;
        AppDefinesConverter::QfnDebug = debug;
    }

    // Sets the flags and the country before Initialize, and holds config until the active types
    // have been read. QfnDebug is left to the caller.
    std::vector<AccountType> ActiveWith(std::string_view yaml, std::string_view country, Build on = {}) {
        AppDefinesConverter::AndroidBuild = on.android;
        AppDefinesConverter::IosBuild = on.ios;
        System<PlatformPlugin>().countryCode = country;
        const auto config = TestConfig::Of(yaml);
        AccountTypeExtensions::Initialize(config->TryGetDefaultFromDictionary<FBConfig::SystemConfig>());
        return AccountTypeExtensions::GetAllActiveTypes();
    }

    const Build build{AppDefinesConverter::AndroidBuild, AppDefinesConverter::IosBuild};
    const bool debug = AppDefinesConverter::QfnDebug;
    Runtime runtime;
    Log::Capture log;
};

TEST_F(ActiveAccountTypes, FollowTheBuildTheCountryAndTheConfig) {
    AppDefinesConverter::QfnDebug = false;
    // The list has an empty entry between two commas, yet an empty country gets no Line from it.
    constexpr auto Google = "SystemConfig: {default: {GoogleSignInEnabled: true, LineEnabledCountries: 'JP,TW,,TH'}}";
    // The space after the comma counts as part of the entry: " TW" is not "TW", so Line stays out
    // in TW. Google stays out too, as its key is absent and debug is off.
    constexpr auto NoGoogle = "SystemConfig: {default: {LineEnabledCountries: 'JP, TW'}}";
    // A blank list logs an error and also costs the build Google, though GoogleSignInEnabled is
    // true.
    constexpr auto Blank = "SystemConfig: {default: {GoogleSignInEnabled: true, LineEnabledCountries: '  '}}";
    const struct {
        std::string_view yaml, country;
        Build build;
        std::vector<AccountType> active;
        std::string_view error;
    } cases[] = {
        {Google, "TW", {}, {AccountType::Facebook, AccountType::Google, AccountType::Line}, ""},
        {Google, "tw", {}, {AccountType::Facebook, AccountType::Google}, ""},
        {Google, "", {}, {AccountType::Facebook, AccountType::Google}, ""},
        {Google, "TW", {.android = false}, {AccountType::Facebook, AccountType::Line}, ""},
        {NoGoogle, "TW", {}, {AccountType::Facebook}, ""},
        {Blank, "TW", {}, {AccountType::Facebook}, "LineEnabledCountries string is null, empty or white space"},
        {"",
         "JP",
         {.android = false, .ios = true},
         {AccountType::Facebook, AccountType::Apple},
         "SystemConfig is null"},
        {Google,
         "JP",
         {.android = false, .ios = true},
         {AccountType::Facebook, AccountType::Apple, AccountType::Line},
         ""},
    };
    for (const auto& [yaml, country, on, active, error] : cases) {
        SCOPED_TRACE(fmt::format("{} in {}", yaml, country));
        log.errors.clear();
        EXPECT_EQ(ActiveWith(yaml, country, on), active);
        // The second call must give the same list, so Initialize may not add to what an earlier
        // call left. It logs its error again, hence 2 errors in a failing case.
        EXPECT_EQ(ActiveWith(yaml, country, on), active);
        EXPECT_EQ(log.errors.size(), error.empty() ? 0u : 2u);
        EXPECT_THAT(log.errors, testing::Each(testing::HasSubstr(error)));
    }
    // A debug build offers Google even where the config does not enable it, while Line still
    // follows the country list.
    AppDefinesConverter::QfnDebug = true;
    EXPECT_EQ(ActiveWith(NoGoogle, "TW", {}), (std::vector{AccountType::Facebook, AccountType::Google}));
}

TEST(LoginType, IsGuestWithoutAnAccountAndUnknownForGameCenter) {
    EXPECT_EQ(AccountTypeExtensions::ToLoginType(AccountType::None), LoginType::Guest);
    EXPECT_EQ(AccountTypeExtensions::ToLoginType(AccountType::Facebook), LoginType::Facebook);
    EXPECT_EQ(AccountTypeExtensions::ToLoginType(AccountType::Line), LoginType::Line);
    // The lookup throws for an unmapped type and does not fall back to Guest.
    EXPECT_THROW(std::ignore = AccountTypeExtensions::ToLoginType(AccountType::GameCenter), std::out_of_range);
}

}  // namespace
}  // namespace QFN
