/*
 * Checks where outgoing links and shares end up. Web pages go to the window's last opened address,
 * while pictures and messages go to the recorded share plugins, and whether an app is installed
 * decides between an app link and a web page. Text messages also wait for the player's permission,
 * and a request repeated after a refusal first explains itself in a pop-up.
 */
#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "app/AppController.h"
#include "core/AppDefinesConverter.h"
#include "core/device/PlatformUtil.h"
#include "engine/system/Window.h"
#include "platform/links/ExternalLinksOpener.h"
#include "platform/links/ShareTargets.h"
#include "platform/permissions/DevicePermissions.h"
#include "support/GameFixture.h"
#include "support/PopupFixture.h"
#include "util/UriBuilderExtensions.h"

namespace QFN {
namespace {

TEST(WebAddress, OnlyHttpAndHttpsCount) {
    // The scheme is compared without regard to case, and a bare "http:" is not enough to count as
    // an address.
    const std::pair<const char*, bool> cases[] = {{"https://www.quillfen.com/terms", true},
                                                  {"HTTP://example.org", true},
                                                  {"file:///etc/passwd", false},
                                                  {"javascript:alert(1)", false},
                                                  {"fb://page/1", false},
                                                  {"http:", false},
                                                  {"", false}};
    for (const auto& [url, web] : cases) EXPECT_EQ(IsWebAddress(url), web) << url;
}

class LinksTest : public GameFixture {
protected:
    void SetUp() override { Start(); }

    // Clears the last address first, so an opener that hands over nothing returns an empty string
    // and not the page opened before it.
    std::string Opened(void (IExternalLinksOpener::*open)()) {
        System<Window>().lastOpenedUrl.clear();
        (Resolve<IExternalLinksOpener>().*open)();
        return System<Window>().lastOpenedUrl;
    }
};

TEST_F(LinksTest, EachPageOpensItsWebAddressAndTheSupportPageCarriesThePlayer) {
    // Facebook's app is not installed yet, so its page opens on the web.
    EXPECT_EQ(Opened(&IExternalLinksOpener::OpenFacebook), SocialLinks::FacebookPageWeb);
    EXPECT_EQ(Opened(&IExternalLinksOpener::OpenFacebookGroup), SocialLinks::FacebookGroupWeb);
    EXPECT_EQ(Opened(&IExternalLinksOpener::OpenCommunityPage), SocialLinks::CommunityPage);
    EXPECT_EQ(Opened(&IExternalLinksOpener::OpenTermsOfService), SocialLinks::TermsOfService);
    EXPECT_EQ(Opened(&IExternalLinksOpener::OpenInstagram), SocialLinks::InstagramWeb);

    const std::string uid = Resolve<IAccountManager>().Profile().Uid();
    // With an empty id the expected address below would match a page that names no player.
    ASSERT_FALSE(uid.empty());
    // The version is escaped because it is a value inside the query, like the space in the game's
    // name.
    EXPECT_EQ(Opened(&IExternalLinksOpener::OpenSupport),
              fmt::format("https://support.quillfen.com/?game=Tamsprig%20Travels&playerid={}&version={}&os=Android"
                          "&P=False&F=False",
                          uid, EscapeURL(PlatformUtil::GetFullAppVersion())));

    // From here the app counts as installed, and the same opener picks the app link.
    System<PlatformPlugin>().installedPackages.push_back(Messaging::FacebookApp::PackageName);
    // The app link is no web address, so the desktop is not handed it.
    EXPECT_EQ(Opened(&IExternalLinksOpener::OpenFacebook), "");
}

TEST_F(LinksTest, TheAndroidTargetsAreMadeOnceAndAskWhetherTheirAppIsInstalled) {
    // The expectations below hold for an Android build alone, so the test stops here on another.
    ASSERT_TRUE(AppDefinesConverter::AndroidBuild);
    EXPECT_EQ(&Messaging::SMS::instance(), &Messaging::SMS::instance());
    EXPECT_NE(dynamic_cast<Messaging::SMSAndroid*>(&Messaging::SMS::instance()), nullptr);
    // Text messages need no installed app, unlike the targets that follow.
    EXPECT_TRUE(Messaging::SMS::instance().isAvailable());
    EXPECT_FALSE(Messaging::Whatsapp::instance().isAvailable());
    EXPECT_FALSE(Messaging::Instagram::instance().isAvailable());
    // This is the live list. The targets look at it on each call, so packages added now change the
    // answers of instances that already exist.
    auto& packages = System<PlatformPlugin>().installedPackages;
    packages.insert(packages.end(), {"com.whatsapp", "com.tencent.mm", "com.instagram.android"});
    EXPECT_TRUE(Messaging::Whatsapp::instance().isAvailable());
    EXPECT_TRUE(Messaging::Instagram::instance().isAvailable());
    EXPECT_FALSE(Messaging::WeChat::instance().isAvailable()) << "never on Android";
    // The app link is no web address, so the desktop is not handed it.
    EXPECT_EQ(Opened(&IExternalLinksOpener::OpenInstagram), "");

    Messaging::Whatsapp::instance().sharePicture("shot.png");
    const auto& handedOver = System<Messaging::SharePlugins>().handedOver;
    ASSERT_EQ(handedOver.size(), 1);
    // A target hands over the plugin class, the operation and the content; here the picture's path
    // goes through as it was given.
    EXPECT_EQ(handedOver[0].pluginClass, "com.quillfen.social.Whatsapp");
    EXPECT_EQ(handedOver[0].operation, "SharePicture");
    EXPECT_EQ(handedOver[0].content, "shot.png");
}

TEST_F(LinksTest, AMessageGoesOnlyOnceThePlayerAllowsTheGameToSendIt) {
    const auto& handedOver = System<Messaging::SharePlugins>().handedOver;
    for (const auto [choice, sent] : {std::pair(PermissionChoice::Deny, 0), {PermissionChoice::Allow, 1}}) {
        // Forgets the last answer, so each pass asks anew: the first is denied and sends nothing,
        // the second is allowed and sends one.
        DevicePermissions::Reset(Messaging::SMSAndroid::androidPermission);
        DevicePermissions::choice = choice;
        Messaging::SMS::instance().sendMessage("Come and travel with me");
        // This holds in the second pass too, because the denied message was dropped and not kept
        // for later.
        EXPECT_TRUE(handedOver.empty()) << "not before the answer";
        // The player's answer comes some frames after the request.
        Frames(3);
        EXPECT_EQ(handedOver.size(), sent);
    }
    EXPECT_EQ(handedOver.back().content, "Come and travel with me");
    Messaging::SMS::instance().sendMessage("Again");
    // The permission now stands, so the second message goes out without waiting for a frame.
    EXPECT_EQ(handedOver.size(), 2) << "granted: at once";
    // The choice is static and outlasts this test, so it is left at Allow.
    DevicePermissions::choice = PermissionChoice::Allow;
}

// Uses the pop-up fixture because the explanation has to be found and tapped.
class SmsPermissionTest : public PopupFixture {};

TEST_F(SmsPermissionTest, AMessageAskedForAgainIsExplainedAndSentOnceThePlayerHasReadWhyAndAllowed) {
    const auto& handedOver = System<Messaging::SharePlugins>().handedOver;
    // Reset once only. The second request must meet the earlier refusal, since that is what brings
    // up the explanation.
    DevicePermissions::Reset(Messaging::SMSAndroid::androidPermission);
    DevicePermissions::choice = PermissionChoice::Deny;
    Messaging::SMS::instance().sendMessage("Come and travel with me");
    Frames(3);
    EXPECT_TRUE(handedOver.empty());

    // The player would now agree, so what still holds the message back is the unread explanation.
    DevicePermissions::choice = PermissionChoice::Allow;
    Messaging::SMS::instance().sendMessage("Come along");
    Await("the reason", [&] { return IsOpen(ModalsType::GenericModal); });
    EXPECT_TRUE(handedOver.empty()) << "not before the player has read why";
    Tap("GenericModal/ok");
    Await("the message", [&] { return !handedOver.empty(); });
    // Only the second message is sent; the refused one does not follow it.
    EXPECT_EQ(handedOver.back().content, "Come along");
}

}  // namespace
}  // namespace QFN
