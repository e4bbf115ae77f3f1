#include <gmock/gmock.h>

#include "core/util/UriBuilderExtensions.h"
#include "platform/cloud/CloudPlatform.h"
#include "platform/device/MultiDevice.h"
#include "platform/links/FirebaseManager.h"
#include "platform/share/NativeShare.h"
#include "support/GameFixture.h"
#include "support/RecordedAnalytics.h"
#include "ui/framework/modals/IModalsManager.h"

namespace QFN {
namespace {

std::vector<std::string> KeysOf(std::string_view url) {
    std::vector<std::string> keys;
    for (const auto& [key, _] : GetDictionaryFromQueryString(url)) keys.push_back(key);
    return keys;
}

class DynamicLinks : public GameFixture {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { NativeShare::answer = ShareSheetResult::Shared; }

    FirebaseManager& Links() { return Resolve<FirebaseManager>(); }
    /// The short link of a shared place, and whether the share sheet shared it.
    std::pair<std::string, bool> SharePlace(const std::string& title) {
        std::optional<bool> shared;
        Links().SharePOILink("paris_eiffel_1", title, "", "", "", [&](bool ok) { shared = ok; });
        Await("the share", [&] { return shared.has_value(); });
        const Bytes link = System<FileSystem>().Read(NativeShare::LastSharedFile());
        return {std::string(AsText(link)), *shared};
    }
    int Received(const RecordedAnalytics& analytics) {
        return static_cast<int>(std::ranges::count_if(
            analytics.events, [](const std::string& event) { return event.starts_with("deep_link_received "); }));
    }
};

TEST_F(DynamicLinks, EachKindOfLinkCarriesItsOwnQuery) {
    using testing::ElementsAre;
    EXPECT_THAT(KeysOf(FirebaseManager::DynamicLinkUrlBuilder("buddygift", "", "Ann", "a1", "FR", "pack", "77")),
                ElementsAre("feature", "from_uid", "from_avatar", "from_country", "from_name", "iap_uid", "sent_time"));
    EXPECT_THAT(KeysOf(FirebaseManager::DynamicLinkUrlBuilder("poishare", "p1", "", "", "", "", "77")),
                ElementsAre("feature", "poi_uid", "from_uid"));
    EXPECT_THAT(KeysOf(FirebaseManager::DynamicLinkUrlBuilder("invite", "", "", "", "", "", "77")),
                ElementsAre("feature", "from_uid", "sent_time"));
    const auto gift = GetDictionaryFromQueryString(
        FirebaseManager::DynamicLinkUrlBuilder("BuddyGift", "", "Ann & Bob", "a1", "FR", "pack", "77"));
    EXPECT_EQ(gift.at("feature"), "BuddyGift");
    EXPECT_EQ(gift.at("from_name"), "Ann & Bob");
    EXPECT_EQ(gift.at("from_uid"), MultiDevice::GetUserId());

    const DynamicLinkComponents defaults =
        Links().CreateDynamicLinkComponents("poishare", "p1", "", "", "", "", "", "", "", "");
    EXPECT_EQ(defaults.title, "Travel the world with me in Tamsprig!");
    EXPECT_THAT(defaults.imageUrl, testing::EndsWith("notifications/Captain_1038x1038.png"));
}

TEST_F(DynamicLinks, ASharedPlaceOpensItsLinkOnceAndAPopUpLinkEachTime) {
    const auto analytics = RecordedAnalytics::Add();
    const auto [link, shared] = SharePlace("");
    EXPECT_TRUE(shared);
    ASSERT_THAT(link, testing::StartsWith("https://tamsprig.page.link/"));

    auto& cloud = System<CloudPlatform>();
    cloud.Open(link);
    cloud.Open(link);
    EXPECT_EQ(Received(*analytics), 1);
    EXPECT_THAT(analytics->events.back(), testing::HasSubstr(R"("feature":"poishare")"));

    // A pop-up's link is carried out each time it opens.
    DynamicLinkComponents modal{.link = "https://www.quillfen.com/?feature=modal&action=OpenSettingsModal#games",
                                .domainUriPrefix = FirebaseManager::DomainUriPrefix};
    std::string shortModal;
    cloud.GetShortLink(modal.LongLink(), [&](const ShortLinkResult& result) { shortModal = result.link.value_or(""); });
    Await("the short link", [&] { return !shortModal.empty(); });
    cloud.Open(shortModal);
    cloud.Open(shortModal);
    EXPECT_EQ(Received(*analytics), 3);
    EXPECT_EQ(Links().ReceivedDeepLinks().size(), 3);
    Await("the settings", [&] { return Resolve<IModalsManager>().IsShowingModal(ModalsType::SettingsModal); });

    // An address that no link of the domain stands for starts nothing.
    cloud.Open("https://tamsprig.page.link/unknown");
    EXPECT_EQ(Received(*analytics), 3);
}

TEST_F(DynamicLinks, ADismissedShareAnswersNo) {
    NativeShare::answer = ShareSheetResult::NotShared;
    std::optional<bool> shared;
    Links().ShareBuddyGiftLink("77", "tipjar_big", "Gift", "For you", "Ann", "a1", "FR", [&](bool ok) { shared = ok; });
    Await("the share", [&] { return shared.has_value(); });
    EXPECT_FALSE(*shared);
}

}  // namespace
}  // namespace QFN
