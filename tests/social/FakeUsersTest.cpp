// The cast of generated players, as the leaderboards and races show them.
#include "config/IConfig.h"
#include "engine/runtime/Runtime.h"
#include "social/generated/FakeUsersManager.h"
#include "support/TestConfig.h"

namespace QFN {
namespace {

TEST(FakeUsers, TakeOnlyMembersWithAFaceAndANameAndDropOnlyTheLeadingMarkOfANameWrittenOut) {
    Runtime runtime;
    const auto config = TestConfig::Of(R"(
FakeUsersConfig:
  faceless: {NameLoc: NL_Nobody}
  nameless: {AvatarUrl: fennec}
  written: {NameLoc: NL_ANL_B, AvatarUrl: fennec, LastUnlockedLocationId: paris}
  plain: {NameLoc: NL_Pepper, AvatarUrl: owl}
)");
    FakeUsersManager cast;
    cast.Init(*config, UpdatedConfigs::All());

    std::vector<std::pair<std::string, std::string>> shown;
    for (const UserPublicProfile& member : cast.GetFakeUsersPublicProfiles())
        shown.emplace_back(member.Uid(), member.Name());
    EXPECT_THAT(shown, testing::ElementsAre(testing::Pair("written", "ANL_B"), testing::Pair("plain", "Pepper")));
    EXPECT_TRUE(cast.IsFakeUser("plain"));
    EXPECT_FALSE(cast.IsFakeUser("faceless"));
}

// The mascot steals from the generated players when nobody else is there to rob, so it is none of them.
TEST(FakeUsers, TheShippedCastHoldsNobodyInTheMascotsName) {
    Runtime runtime;
    const auto config = TestConfig::Shipped();
    FakeUsersManager cast;
    cast.Init(*config, UpdatedConfigs::All());
    const std::vector<UserPublicProfile> members = cast.GetFakeUsersPublicProfiles();
    EXPECT_GE(members.size(), 10u) << "too few to fill a level's leaderboard";
    for (const UserPublicProfile& member : members) EXPECT_NE(member.Name(), "Vadu") << member.Uid();
}

}  // namespace
}  // namespace QFN
