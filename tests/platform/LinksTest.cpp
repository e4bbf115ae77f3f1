#include "account/login/IAccountManager.h"
#include "app/AppController.h"
#include "core/util/UriBuilderExtensions.h"
#include "engine/system/Window.h"
#include "platform/device/PlatformUtil.h"
#include "platform/links/ExternalLinksOpener.h"
#include "platform/links/ShareTargets.h"
#include "social/profile/TamSprigProfile.h"
#include "support/GameFixture.h"

namespace QFN {
namespace {

TEST(WebAddress, OnlyHttpAndHttpsCount) {
    const std::pair<const char*, bool> cases[] = {{"https://www.quillfen.com/terms", true},
                                                  {"HTTP://example.org", true},
                                                  {"file:///etc/passwd", false},
                                                  {"javascript:alert(1)", false},
                                                  {"fb://page/1", false},
                                                  {"http:", false},
                                                  {"", false}};
    for (const auto& [url, web] : cases) EXPECT_EQ(IsWebAddress(url), web) << url;
}

TEST(ShareTargets, TheDesktopFormsAreMadeOnceAndOnlyTheSimpleOnesAreAvailable) {
    EXPECT_EQ(&Messaging::SMS::instance(), &Messaging::SMS::instance());
    EXPECT_TRUE(Messaging::SMS::instance().isAvailable());
    EXPECT_TRUE(Messaging::Whatsapp::instance().isAvailable());
    EXPECT_FALSE(Messaging::WeChat::instance().isAvailable());
    EXPECT_FALSE(Messaging::Instagram::instance().isAvailable());
}

class LinksTest : public GameFixture {
protected:
    void SetUp() override { Start(); }

    std::string Opened(void (IExternalLinksOpener::*open)()) {
        System<Window>().lastOpenedUrl.clear();
        (Resolve<IExternalLinksOpener>().*open)();
        return System<Window>().lastOpenedUrl;
    }
};

TEST_F(LinksTest, EachPageOpensItsWebAddressAndTheSupportPageCarriesThePlayer) {
    EXPECT_EQ(Opened(&IExternalLinksOpener::OpenFacebook), SocialLinks::FacebookPageWeb);
    EXPECT_EQ(Opened(&IExternalLinksOpener::OpenFacebookGroup), SocialLinks::FacebookGroupWeb);
    EXPECT_EQ(Opened(&IExternalLinksOpener::OpenCommunityPage), SocialLinks::CommunityPage);
    EXPECT_EQ(Opened(&IExternalLinksOpener::OpenTermsOfService), SocialLinks::TermsOfService);
    EXPECT_EQ(Opened(&IExternalLinksOpener::OpenInstagram), SocialLinks::InstagramWeb);

    const std::string uid = Resolve<IAccountManager>().Profile().Uid();
    ASSERT_FALSE(uid.empty());
    EXPECT_EQ(Opened(&IExternalLinksOpener::OpenSupport),
              fmt::format("https://support.quillfen.com/?game=Tamsprig%20Travels&playerid={}&version={}&os=Android"
                          "&P=False&F=False",
                          uid, EscapeURL(PlatformUtil::GetFullAppVersion())));

    System<PlatformPlugin>().installedPackages.push_back(Messaging::FacebookApp::PackageName);
    // The app link is no web address, so the desktop is not handed it.
    EXPECT_EQ(Opened(&IExternalLinksOpener::OpenFacebook), "");
}

}  // namespace
}  // namespace QFN
