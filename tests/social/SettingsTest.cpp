#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "assets/resources/GenericResourceProvider.h"
#include "core/device/MultiDevice.h"
#include "core/device/PlatformUtil.h"
#include "core/localization/ILocalizationManager.h"
#include "currency/Currencies.h"
#include "economy/wallet/Transaction.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "engine/system/Device.h"
#include "engine/system/Settings.h"
#include "engine/system/Window.h"
#include "engine/text/Text.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "platform/device/UserSettings.h"
#include "platform/links/ExternalLinksOpener.h"
#include "social/settings/SettingsModalController.h"
#include "support/EveryLanguage.h"
#include "support/PopupFixture.h"
#include "support/RecordedAnalytics.h"

namespace QFN {
namespace {

using testing::Each;
using testing::HasSubstr;
using testing::SizeIs;

class SettingsTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        analytics = RecordedAnalytics::Add();
    }

    SettingsModalController& Open() {
        auto& settings = Popup<SettingsModalController>(ModalsType::SettingsModal);
        settings.ShowModal();
        Settle();
        return settings;
    }

    /// The taps on the settings logged since the last call, by family.
    std::vector<std::string> Taps() {
        std::vector<std::string> families;
        for (const std::string& event : std::exchange(analytics->events, {}))
            if (event.find("tap_on_settings") != std::string::npos)
                families.push_back((*Data::FromJson(event.substr(event.find(' ') + 1)))["family"].AsString());
        return families;
    }

    std::shared_ptr<RecordedAnalytics> analytics;
};

TEST_F(SettingsTest, SwitchesFlipTheirSettingOnceATapAlsoAfterManyShowsAndSurviveQuitting) {
    for (int show = 0; show < 3; ++show) {
        Open();
        Tap("SettingsModal/close");
    }
    Open();
    Tap("sound/switch");
    Tap("music/switch");
    Tap("hints/switch");
    EXPECT_EQ(Taps(), (std::vector<std::string>{"sfx", "bgm", "hints"}));
    Tap("sound/switch");
    EXPECT_TRUE(Resolve<UserSettings>().SFXOn());
    EXPECT_FALSE(Resolve<UserSettings>().MusicOn());
    EXPECT_TRUE(Sees("music/switch/off"));
    Tap("notifications/switch");
    EXPECT_FALSE(Resolve<UserSettings>().NotificationsON());
    Tap("SettingsModal/close");
    EXPECT_FALSE(IsOpen(ModalsType::SettingsModal));

    Quit();
    Start();
    EXPECT_TRUE(Resolve<UserSettings>().SFXOn());
    EXPECT_FALSE(Resolve<UserSettings>().MusicOn());
    EXPECT_FALSE(Resolve<UserSettings>().HintsOn());
    EXPECT_FALSE(Resolve<UserSettings>().NotificationsON());
}

// The id stands under its name, for the help desk; a tap anywhere on its field copies the id alone.
TEST_F(SettingsTest, ThePlayersIdIsNamedAndATapOnItsFieldCopiesIt) {
    Open();
    EXPECT_EQ(TextOf("SettingsModal/idLabel"), "Your player ID");
    const std::string id = MultiDevice::GetUserId();
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(TextOf("SettingsModal/idField/uid"), id);
    const Rect label = driver->FindVisible("SettingsModal/idLabel").front()->WorldRect();
    const Rect field = driver->FindVisible("SettingsModal/idField").front()->WorldRect();
    EXPECT_GE(label.y, field.Max().y) << "the name stands above the field";
    System<Window>().SetClipboard("");
    Tap("SettingsModal/idField/copy");
    EXPECT_EQ(System<Window>().Clipboard(), id);
    EXPECT_TRUE(Sees("SettingsModal/copied")) << "the game says so";
    // It lights on the field all the while it shows, below the name and clear of the buttons above.
    int shown = 0;
    for (int frame = 0; frame < 200; ++frame, Frames(1)) {
        const std::vector<Node*> copied = driver->FindVisible("SettingsModal/copied/floater");
        if (copied.empty()) continue;
        const Rect pill = copied.front()->WorldRect();
        EXPECT_GE(pill.y, field.y - 1) << "frame " << frame;
        EXPECT_LE(pill.Max().y, field.Max().y + 1) << "frame " << frame;
        EXPECT_TRUE(field.Contains(pill.Center())) << "frame " << frame;
        ++shown;
    }
    EXPECT_GT(shown, 30) << "frames with \"Copied!\" in sight";
}

TEST_F(SettingsTest, HintsAnnounceEachTapOnce) {
    Open();
    int changes = 0;
    Resolve<UserSettings>().HintsSettingsChanged.Add(&App(), [&] { ++changes; });
    Tap("hints/switch");
    EXPECT_EQ(changes, 1);
    Tap("hints/switch");
    EXPECT_EQ(changes, 2);
}

TEST_F(SettingsTest, ABackgroundTapClosesAndTheBarShowsWhatChangedElsewhere) {
    Open();
    driver->Tap(Vec2(20, 20));
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::SettingsModal));
    Resolve<UserSettings>().ToggleVO();
    Open();
    EXPECT_TRUE(Sees("voice/switch/off"));
}

TEST_F(SettingsTest, ALanguageIsStoredAndRestartsTheGameInItEvenWhenItIsTheCurrentOne) {
    Ref<SettingsModalController> settings = &Open();
    driver->Tap("languages/French");
    Frames();
    Start();
    EXPECT_FALSE(settings);
    Settle();
    EXPECT_EQ(Resolve<ILocalizationManager>().getCurrentLanguage(), SystemLanguage::French);
    EXPECT_EQ(Resolve<ILocalizationManager>().getLocalizedText("SETTINGS_TITLE"), "Réglages");
    // The driver's state names it, as a script checks that its tap took.
    EXPECT_EQ(driver->State()["language"].ToText(), "French");

    settings = &Open();
    EXPECT_EQ(TextOf("SettingsModal/current"), "Français");
    driver->Tap("languages/French");
    Frames();
    Start();
    EXPECT_FALSE(settings);

    Quit();
    Start();
    EXPECT_EQ(Resolve<ILocalizationManager>().getCurrentLanguage(), SystemLanguage::French);
}

TEST_F(SettingsTest, AnotherLanguageKeepsTheProgressAndLaysTextsOutByItsRules) {
    const auto coins = [&] {
        return Resolve<IWalletManager>().Balance().GetValueFor(WalletCurrencies::REGULAR_CURRENCY);
    };
    Resolve<IWalletManager>().TransactionController().MakeTransaction(
        Transaction().Earn(WalletCurrencies::REGULAR_CURRENCY, 123).AddTag(TransactionTag::IAP));
    const int64_t before = coins();
    Open();
    driver->Tap("languages/Japanese");
    Frames();
    Start();
    Settle();
    EXPECT_EQ(Resolve<ILocalizationManager>().getLocalizedText("SETTINGS_TITLE"), "設定");
    EXPECT_EQ(TextLayout::Language(), "ja");
    EXPECT_EQ(coins(), before);
    Open();
    EXPECT_EQ(TextOf("SettingsModal/current"), "日本語");
    EXPECT_EQ(TextOf("SettingsModal/window/title"), "設定");
}

TEST_F(SettingsTest, UntilOneIsPickedTheRowNamesTheDevicesLanguageOrEnglishWhereItHasNoTexts) {
    const struct {
        int stored;
        const char *device, *named, *title, *state;
    } cases[] = {
        {ToUnderlying(SystemLanguage::Unknown), "ja", "日本語", "設定", "Japanese"},
        {0, "ja", "日本語", "設定", "Japanese"},
        {ToUnderlying(SystemLanguage::Unknown), "nl", "English", "Settings", "English"},
        {9, "nl", "English", "Settings", "English"},
        {ToUnderlying(SystemLanguage::ChineseTraditional), "en", "简体中文", "设置", "ChineseSimplified"},
    };
    for (const auto& [stored, device, named, title, state] : cases) {
        Quit();
        Launch();
        System<Device>().language = device;
        System<Settings>().SetInt("CurrentLanguage", stored);
        Start();
        driver.emplace(*game);
        Open();
        EXPECT_EQ(TextOf("SettingsModal/window/title"), title) << stored << device;
        EXPECT_EQ(TextOf("SettingsModal/current"), named) << stored << device;
        EXPECT_EQ(driver->State()["language"].ToText(), state) << "the driver names the language of the texts shown";
    }
}

TEST_F(SettingsTest, TheLinksIgnoreASecondTapWithinASecondButLogIt) {
    Open();
    std::string& opened = System<Window>().lastOpenedUrl;
    opened.clear();
    driver->Tap("privacy");
    EXPECT_EQ(opened, SettingsModalController::PrivacyPolicyUrl);
    opened.clear();
    Frames(3);
    driver->Tap("privacy");
    driver->Tap("photos");
    EXPECT_EQ(opened, "");
    EXPECT_EQ(Taps(), (std::vector<std::string>{"privacy", "privacy", "insta"}));

    Pass(1.1);
    driver->Tap("photos");
    EXPECT_EQ(opened, SettingsModalController::InstagramUrl);
}

TEST_F(SettingsTest, TheCommunitysBannerTheSocialPagesAndTheTermsEachOpenTheirPage) {
    Open();
    std::string& opened = System<Window>().lastOpenedUrl;
    const struct {
        const char* button;
        std::string_view page;
        const char* family;
    } links[] = {
        {"community/join", SocialLinks::CommunityPage, "community"},
        {"community/picture", SocialLinks::CommunityPage, "community"},
        {"facebook", SocialLinks::FacebookPageWeb, "fb"},
        {"group", SocialLinks::FacebookGroupWeb, "fb_group"},
        {"terms", SocialLinks::TermsOfService, "terms"},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.button);
        opened.clear();
        // The social pages wait a second after each other's taps.
        Pass(1.1);
        driver->Tap(link.button);
        EXPECT_EQ(opened, link.page);
        EXPECT_EQ(Taps(), std::vector<std::string>{link.family});
    }
    EXPECT_TRUE(Sees("SettingsModal"));
}

TEST_F(SettingsTest, ASignOutIsConfirmedFirstAndOnlyKnownProvidersCanSignOut) {
    auto& settings = Open();
    settings.HandleLogoutClicked(AccountType::Line);
    Settle();
    EXPECT_EQ(TextOf("GenericModal/heading"), Resolve<ILocalizationManager>().getLocalizedText("FB_LOGOUT_TITLE"));
    EXPECT_THAT(TextOf("GenericModal/message"), HasSubstr("LINE"));
    Tap("GenericModal/close");
    EXPECT_FALSE(IsOpen(ModalsType::GenericModal));

    EXPECT_THROW(settings.HandleLogoutClicked(AccountType::GameCenter), std::logic_error);
}

/// In a laptop's window.
/// A new player on a device of a region other than the United States.
class SettingsOfARegionTest : public SettingsTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        Launch();
        System<PlatformPlugin>().countryCode = GetParam();
        SettingsTest::SetUp();
    }
    [[nodiscard]] const Sprite* ShownFlag() {
        Open();
        const Sprite* flag = driver->FindVisible("SettingsModal/avatar/flag").at(0)->Require<Image>().sprite.Get();
        Tap("SettingsModal/close");
        return flag;
    }
};

// The player's card carries the flag of the device's region, as the ranks do, which take it from the server that
// notes it at each request; it read the United States' for a Korean and a Spanish player, the default of a profile
// that names no country, and stays the region's after a restart.
TEST_P(SettingsOfARegionTest, ThePlayersFlagIsTheDevicesRegionAlsoAfterARestart) {
    for (int start = 0; start < 2; ++start) {
        const auto expected = Resolve<FlagsLoader>().GetSmallCountryFlag(GetParam());
        ASSERT_TRUE(expected);
        EXPECT_EQ(Resolve<IAccountManager>().Profile().Country(), GetParam()) << "start " << start;
        EXPECT_EQ(ShownFlag(), expected.get()) << "start " << start;
        Restart();
        driver.emplace(*game);
        Settle();
    }
}

INSTANTIATE_TEST_SUITE_P(Regions, SettingsOfARegionTest, testing::Values("KR", "ES"));

class SettingsInAWideWindowTest : public SettingsTest {
protected:
    void SetUp() override {
        options.engine.window.size = {960, 540};
        SettingsTest::SetUp();
    }
};

// A wide window lays the player's half beside the languages and the links, where it drew the one column for the
// window's height and the community's line some 8 pixels high, and the player's id under the switches, where it made
// the second half the taller and the whole pop-up smaller, its line in Russian under 12 pixels and the version's 10;
// in every language the lines and the buttons' names read and stay on their faces, and the pop-up is whole on the
// screen.
TEST_F(SettingsInAWideWindowTest, TheTwoHalvesStandSideBySideAndReadInEveryLanguage) {
    Open();
    const auto window = driver->Bounds("SettingsModal/window");
    const auto player = driver->Bounds("SettingsModal/player");
    const auto world = driver->Bounds("SettingsModal/world");
    ASSERT_TRUE(window && player && world);
    EXPECT_TRUE(IsWholeOnScreen(*window)) << "the pop-up is whole on the screen";
    EXPECT_LE(player->Max().x, world->x) << "the halves side by side";
    const auto id = driver->Bounds("SettingsModal/idField");
    ASSERT_TRUE(id);
    EXPECT_LT(id->Max().x, world->x) << "the id under the player's half";
    EXPECT_GE(FontPixels("SettingsModal/idLabel"), 11.5) << "the id's caption";
    // As far under the switches' last names as they stand under the save button's face, where it stood 7 pixels under.
    const auto names = driver->Bounds("SettingsModal/switches/hints/label");
    const auto caption = driver->Bounds("SettingsModal/idLabel");
    ASSERT_TRUE(names && caption);
    EXPECT_GE(std::max(names->y - caption->Max().y, caption->y - names->Max().y), 10) << "the id under the switches";
    EXPECT_GE(FontPixels("SettingsModal/version"), 11.5) << "the version";
    const struct {
        std::string_view node, key;
        float pixels;
    } texts[] = {{"SettingsModal/community/story", "SETTINGS_COMMUNITY", 13},
                 {"SettingsModal/join/face/content/label", "SETTINGS_JOIN_NOW", 11},
                 {"SettingsModal/group/face/content/label", "SETTINGS_GROUP", 11},
                 {"SettingsModal/deleteAccount/face/content/label", "SETTINGS_DELETE_ACCOUNT", 10},
                 {"SettingsModal/switches/notifications/label", "SETTINGS_NOTIFICATIONS", 10}};
    InEveryLanguage([&](LocalizationManager& localized, std::string_view code) {
        for (const auto& [node, key, pixels] : texts) {
            Node& shown = *driver->FindVisible(node).at(0);
            shown.Require<Text>().SetText(localized.getLocalizedText(std::string(key)));
            Layout::Flush();
            EXPECT_GE(FontPixels(node), pixels) << code << ' ' << key;
            EXPECT_FALSE(shown.Require<Text>().CheckFit().overflows) << code << ' ' << key;
        }
    });
}

}  // namespace
}  // namespace QFN
