/*
 * Pins how a level config falls back to earlier levels for fields it leaves out, and how its board
 * file names come about. The fixture parses three levels in two cities and hands them to the
 * ordering manager, and the Ext functions then resolve one field at a time.
 */
#include <gmock/gmock.h>

#include "account/level/LevelConfigExtension.h"
#include "account/level/LevelsOrderingManager.h"
#include "support/TestConfig.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
namespace Ext = LevelConfigExtension;

// What rome leaves empty, oslo inherits across the border.
constexpr auto Levels = R"(
LevelConfig:
  rome1: {LocationUid: rome, SortOrder: 1, StartupBoosts: [bomb], GoodReward: regular=1, BetterReward: regular=2,
          CompleteReward: vip=1, TargetWinRate: 40, TargetWinRateT2: -5}
  rome2: {LocationUid: rome, SortOrder: 2, GoodReward: "", TargetWinRate: 70}
  oslo12: {LocationUid: oslo, SortOrder: 3, BetterReward: " ", FileNames: [a.M3L]}
)";

class LevelConfigExtensionTest : public testing::Test {
protected:
    LevelConfigExtensionTest() { _order.SetupConfig(*_config); }
    // The ordering is namespace-wide state, while _order dies with the fixture, so it is set to
    // null here.
    ~LevelConfigExtensionTest() override { Ext::SetOrdering(nullptr); }

    FBConfig::LevelConfig Level(std::string_view uid) { return _config->GetFromDictionary<FBConfig::LevelConfig>(uid); }

    std::shared_ptr<TestConfig> _config = TestConfig::Of(Levels);
    LevelsOrderingManager _order;
};

TEST_F(LevelConfigExtensionTest, ALevelTakesWhatItLeavesEmptyFromTheNearestEarlierLevel) {
    // Neither oslo12 nor rome2 names boosts, so the search goes back two levels to rome1.
    EXPECT_THAT(Ext::TrueStartupBoosts(Level("oslo12")), ElementsAre("bomb"));
    EXPECT_EQ(Ext::TrueGoodReward(Level("rome2")), "");
    EXPECT_EQ(Ext::TrueGoodReward(Level("oslo12")), "");
    // A lone blank counts as empty here, and rome2 has no BetterReward, which leaves rome1's.
    EXPECT_EQ(Ext::TrueBetterReward(Level("oslo12")), "regular=2");
    EXPECT_EQ(Ext::GetTrueReward(Level("oslo12"), Stage::Complete), "vip=1");
    // The nearest value wins: rome2's 70, not rome1's 40.
    EXPECT_EQ(Ext::TrueTargetWinRate(Level("oslo12")), 70);
    EXPECT_EQ(Ext::TrueTargetWinRateT2(Level("rome2")), -5);
    // No level sets a T3 rate, so the default of 100 comes back, as it does for an unknown uid.
    EXPECT_EQ(Ext::TrueTargetWinRateT3(Level("rome2")), 100);
    EXPECT_EQ(Ext::TrueTargetWinRate(Level("none")), 100);
    EXPECT_THAT(Ext::TrueStartupBoosts(Level("none")), IsEmpty());
}

TEST_F(LevelConfigExtensionTest, TheFileNamesAreListedOrMadeFromTheLevelsNumber) {
    EXPECT_EQ(Ext::GetIndex(Level("rome2")), 1);
    // The index is the uid's number less one, 12 - 1 = 11; oslo12's SortOrder of 3 plays no part.
    EXPECT_EQ(Ext::GetIndex(Level("oslo12")), 11);
    EXPECT_THAT(Ext::TrueFileNames(Level("oslo12")), ElementsAre("a.M3L"));
    EXPECT_THAT(Ext::TrueFileNames(Level("rome2")),
                ElementsAre("level_02_01.M3L", "level_02_02.M3L", "level_02_03.M3L"));
    _config->Add("LevelConfig: {paris12: {LocationUid: paris, SortOrder: 4}}");
    EXPECT_THAT(Ext::TrueFileNames(Level("paris12")),
                ElementsAre("level_12_01.M3L", "level_12_02.M3L", "level_12_03.M3L"));
    EXPECT_THAT(Ext::TrueFileNames(Level("none")), IsEmpty());
}

}  // namespace
}  // namespace QFN
