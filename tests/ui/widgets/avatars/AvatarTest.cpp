#include "account/profile/DefaultAvatars.h"
#include "account/profile/Profile.h"
#include "account/profile/ProfileManager.h"
#include "config/IConfig.h"
#include "config_records/SocialRecords.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "support/GameFixture.h"
#include "ui/widgets/avatars/AsyncAvatar.h"

namespace QFN {
namespace {

class AvatarTest : public GameFixture {
protected:
    void SetUp() override { Start(); }
};

// The rows of a list show one player after another: each gets the flag of his own country, and one without a country
// gets none, not the flag of the player the row showed before.
TEST_F(AvatarTest, TheFlagFollowsEachPlayerAndAPlayerWithoutACountryHasNone) {
    auto& avatar = Asset<Template>("Avatar")->Instantiate<AsyncAvatar>(&Node::Create("row"));
    const Image& flag = avatar.GetNode().Find("flag")->Require<Image>();
    avatar.Setup({"", "FR"});
    ASSERT_TRUE(flag.sprite);
    const Asset<Sprite> french = flag.sprite;
    avatar.Setup({"", "US"});
    ASSERT_TRUE(flag.sprite);
    EXPECT_FALSE(flag.sprite == french);
    avatar.Setup({"", ""});
    EXPECT_FALSE(flag.sprite);
    avatar.SetupCountry("FR");
    EXPECT_TRUE(flag.sprite == french);
    avatar.SetupCountry("");
    EXPECT_FALSE(flag.sprite);
}

// A new player takes one of the built-in faces, and not one that a traveller of the races and boards wears already.
TEST_F(AvatarTest, ANewPlayersFaceIsNoTravellersFace) {
    std::set<std::string> worn;
    for (const auto& [uid, traveller] : Resolve<IConfig>().Get<PBConfig::FakeUsersConfig>())
        worn.insert(traveller->AvatarUrl);
    ASSERT_GT(worn.size(), 5u);
    for (int player = 0; player < 30; ++player) {
        Profile profile;
        Resolve<IProfileManager>().DeserializeProfile(profile, Data::Map());
        EXPECT_EQ(std::ranges::count(DefaultAvatars::Names, profile.Avatar()), 1) << profile.Avatar();
        EXPECT_FALSE(worn.contains(profile.Avatar())) << profile.Avatar();
    }
}

}  // namespace
}  // namespace QFN
