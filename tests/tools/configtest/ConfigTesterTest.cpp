#include <gmock/gmock.h>

#include "base/Log.h"
#include "config/loading/ConfigResolvers.h"
#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "support/TestConfig.h"
#include "tools/configtest/ConfigChecksTest.h"
#include "tools/configtest/ConfigTester.h"
#include "ui/localization/LocalizationManager.h"

namespace QFN::Testers {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class ConfigTesterTest : public ConfigChecksTest {
protected:
    /// Runs one mode over the registry and answers the result, or nothing if the done callback was not told.
    std::optional<bool> Run(std::shared_ptr<IConfig> config,
                            ConfigTester::TestType type = ConfigTester::TestType::Synchronous) {
        std::optional<bool> result;
        Node& node = Node::Create("ConfigTester");
        tester = &node.Add<ConfigTesterBehaviour>();
        tester->SetupAndStart(
            std::move(config), [&](bool success) { result = success; },
            [this](float progress, const std::string& name) { progress_.emplace_back(name, progress); }, type);
        return result;
    }

    /// The fractions reported with that config name.
    std::vector<float> Progress(std::string_view name) const {
        std::vector<float> fractions;
        for (const auto& [config, fraction] : progress_)
            if (config == name) fractions.push_back(fraction);
        return fractions;
    }

    std::vector<std::pair<std::string, float>> progress_;
};

// What the shipped content does on purpose, though a check reports it. `fails` marks those that fail the run.
struct IntendedFinding {
    const char* line;
    bool fails = false;
};
const IntendedFinding IntendedFindings[] = {
    // The baker's page is open from the start, so no level unlocks it.
    {"Couldn't find poi_match3level_paris_baker in LockItemConfig"},
    // The first level of all opens its place as it is won; it keeps no saved stage that a lock could read.
    {"Couldn't find poi_match3level_special0 in LockItemConfig"},
    // A wonder's page opens through its lock on the level that raises it; that level is an ordinary one, not played
    // under the place's picture.
    {" expected to have POIEntityUid paris_"},
    {" expected to have POIEntityUid newyork_"},
    // The first quest counts won levels in two steps, the second waiting for the first.
    {"Objectives paris_win_3 and paris_win_8 have incorrect ObjectiveCategory", true},
    // A wonder's quest pays once the wonder is built, through the wonder's own reward and the quest's building step;
    // the quest itself and the step that hands the plans over pay nothing.
    {"Reward is not set for QuestConfig paris_notredame_restore", true},
    {"Reward is not set for QuestConfig paris_louvre_restore", true},
    {"Reward is not set for QuestConfig paris_arcdetriomphe_restore", true},
    {"Reward is not set for QuestConfig paris_sacrecoeur_restore", true},
    {"Reward is not set for QuestConfig paris_moulin_restore", true},
    {"Reward is not set for QuestConfig paris_eiffel_restore", true},
    {"Objective paris_plan_", true},
    {"Reward is not set for QuestConfig newyork_brooklynbridge_restore", true},
    {"Reward is not set for QuestConfig newyork_flatiron_restore", true},
    {"Reward is not set for QuestConfig newyork_centralpark_restore", true},
    {"Reward is not set for QuestConfig newyork_timessquare_restore", true},
    {"Reward is not set for QuestConfig newyork_empirestate_restore", true},
    {"Reward is not set for QuestConfig newyork_liberty_restore", true},
    {"Objective newyork_plan_", true},
    // The tip jar, the baskets and the question of the day are tiles of their own, not store items.
    {"Item tip_jar can't be found", true},
    {"Item baskets can't be found", true},
    {"Item daily_trivia can't be found", true},
    // So is the VIP corner's way to the passport, and the coins' "More offers".
    {"Item vip_passport can't be found", true},
    {"Item show_more can't be found", true},
    // The Louvre's level is played under the place's picture, which its helping-hands record names by the place,
    // not by a card.
    {"Uid paris_louvre from HelpingHandsConfig paris_louvre was not found in TradingCardConfig", true},
    // The VIP merchandise are offers of their own, bought with VIP coins.
    {"Item tshirt can't be found", true},
    {"Item hat can't be found", true},
    {"Item mug can't be found", true},
    // The shop's tabs are always there; none belongs to a promotion.
    {"PromotionUid is not set for IAPStoreCategoryConfig", true},
    // The game is sold on one store only.
    {"AmazonId is not set for IAPStoreMarketItemConfig", true},
    {"AppleId is not set for IAPStoreMarketItemConfig", true},
    {"WindowsId is not set for IAPStoreMarketItemConfig", true},
};

TEST_F(ConfigTesterTest, TheShippedConfigsPassEveryCheck) {
    std::vector<std::string> unseen;
    for (const auto& intended : IntendedFindings) unseen.emplace_back(intended.line);
    for (const auto type : {ConfigTester::TestType::Synchronous, ConfigTester::TestType::Videos}) {
        log.errors.clear();
        const std::optional<bool> result = Run(TestConfig::Shipped(), type);
        bool intendedFailure = false;
        std::erase_if(log.errors, [&](const std::string& line) {
            return std::ranges::any_of(IntendedFindings, [&](const IntendedFinding& intended) {
                if (line.find(intended.line) == std::string::npos) return false;
                std::erase(unseen, intended.line);
                intendedFailure |= intended.fails;
                return true;
            });
        });
        EXPECT_THAT(log.errors, IsEmpty()) << ToString(type);
        EXPECT_EQ(result, !intendedFailure) << ToString(type);
    }
    // A finding that no longer fires has no place in the list.
    EXPECT_THAT(unseen, IsEmpty());
}

TEST_F(ConfigTesterTest, EveryAssetThatTheShippedConfigsNameIsThere) {
    std::optional<bool> result;
    Node& node = Node::Create("ConfigTester");
    tester = &node.Add<ConfigTesterBehaviour>();
    tester->SetupAndStart(
        TestConfig::Shipped(), [&](bool success) { result = success; }, nullptr, ConfigTester::TestType::Asynchronous);
    for (int frame = 0; frame < 100000 && !result; ++frame) engine.Step();
    EXPECT_EQ(result, true);
    // New York's bundle is only served, and this run has no server to fetch it from.
    EXPECT_THAT(log.errors, ElementsAre("Asset Transition_newyork is not found for config LocationConfig entry newyork "
                                        "and field TransitionPrefab"));
}

TEST_F(ConfigTesterTest, ARunTellsItsResultOnceAndRemovesItsObject) {
    EXPECT_EQ(Run(TestConfig::Of("LeadLevelConfig: {a: {}}")), true);
    EXPECT_FALSE(tester);

    bool told = false;
    Node& node = Node::Create("ConfigTester");
    node.Add<ConfigTesterBehaviour>().SetupAndStart(
        TestConfig::Of(), [&](bool) { told = true; }, nullptr, static_cast<ConfigTester::TestType>(7));
    EXPECT_FALSE(told);
    node.Destroy();

    // Without callbacks a run still ends.
    Node& quiet = Node::Create("ConfigTester");
    tester = &quiet.Add<ConfigTesterBehaviour>();
    tester->SetupAndStart(TestConfig::Of("LocationConfig: {a: {CityOrder: -1}}"), nullptr, nullptr,
                          ConfigTester::TestType::Synchronous);
    EXPECT_FALSE(tester);
}

TEST_F(ConfigTesterTest, OnlyLoggedErrorsFailTheRunAndProgressCountsRecords) {
    EXPECT_EQ(Run(TestConfig::Of(R"(ResourceExchangeConfig: {a: {}, b: {}, c: {}, d: {}}
BoosterConfig: {b: {Name: NO_SUCH_TEXT, Thumbnail: x, EnumName: Shovel}})")),
              true);
    EXPECT_THAT(Progress("ResourceExchangeConfig"), ElementsAre(0.f, 0.25f, 0.5f, 0.75f));
    EXPECT_THAT(Errors("NO_SUCH_TEXT"), testing::SizeIs(1));

    EXPECT_EQ(Run(TestConfig::Of(R"(LocationConfig: {e: {CityOrder: -2, IconName: x}}
QuestConfig: {e_map_all_better: {}, e_map_all_best: {}})")),
              false);
    EXPECT_THAT(Errors("LocationConfig e"), ElementsAre("CityListImageName is not set for LocationConfig e",
                                                        "CityListLockedImage is not set for LocationConfig e",
                                                        "FlagImage is not set for LocationConfig e",
                                                        "MarkerPoint is not set for LocationConfig e"));
    EXPECT_THAT(Errors("CityOrder for e"), ElementsAre(HasSubstr("CityOrder can't be negative")));
}

TEST_F(ConfigTesterTest, LevelsFollowTheirCitysNumberingSortOrderAndMarkerSpacing) {
    EXPECT_EQ(Run(TestConfig::Of(R"(LocationConfig:
  c: {CityOrder: 1}
  soon: {CityOrder: 2, IsComingSoon: true}
LevelConfig:
  c1: {Name: '1', LocationUid: c, SortOrder: 1, Position: [0, 0]}
  c2: {Name: '2', LocationUid: c, SortOrder: 2, Position: [0, 220]}
  c4: {Name: '07', LocationUid: c, SortOrder: 3, Position: [0, 1450]}
  c_tc101: {Name: '2', LocationUid: c, SortOrder: 2.6, Position: [0, 1420]}
  x9: {Name: '9', LocationUid: c, SortOrder: 3}
  soon1: {Name: '1', LocationUid: soon, SortOrder: 9}
  soon5: {Name: '5', LocationUid: soon, SortOrder: 10}
  moon1: {Name: '1', LocationUid: moon, SortOrder: 11}
  far1: {Name: '1', LocationUid: far, SortOrder: 12, StartupBoosts: [nothing]})")),
              false);
    EXPECT_THAT(Errors("Typo in"), ElementsAre("Typo in level x9, expected c9"));
    EXPECT_THAT(Errors("Mismatch"), ElementsAre("Mismatch of level uid c4 and its name 07"));
    EXPECT_THAT(Errors("multiple levels"),
                ElementsAre("There are multiple levels (2) with the same sort order: 3. Update LevelConfig! "
                            "Levels:c4, x9"));
    EXPECT_THAT(Errors("VIP level uid c_tc101"), ElementsAre(HasSubstr("expected to have sort order 2.5")));
    EXPECT_THAT(Errors("expected to find level"),
                ElementsAre("Did not expected to find level c_tc101 of c in LevelConfig",
                            "Did not expected to find level x9 of c in LevelConfig"));
    EXPECT_THAT(Errors("Expected to find level"), ElementsAre("Expected to find level c3 of c in LevelConfig",
                                                              "Expected to find level c5 of c in LevelConfig"));
    // 220 and 1200 apart pass; 30 apart is an overlap; x9, which has no position, lies far from the rest.
    EXPECT_THAT(Errors("level markers"),
                ElementsAre("Possible overlap of level markers: c_tc101 and c4 distance: 30",
                            "Too big distance between level markers: c4 and x9 distance: 1450"));
    EXPECT_THAT(Errors("not found in LocationConfig"),
                ElementsAre("Location far for level far1 not found in LocationConfig"));
    EXPECT_THAT(Errors("Booster"), ElementsAre("Booster nothing not found in booster config"));
}

TEST_F(ConfigTesterTest, LocksAreFoundForCardsAndPagesAndNameWhatTheyWaitFor) {
    // Lock findings are written, and leave the result as it is.
    EXPECT_EQ(Run(TestConfig::Of("LockItemConfig: {odd: {ItemType: VIP, ConditionType: Other}}")), true);
    EXPECT_THAT(log.errors, ElementsAre("odd expected to have in the beginning vip_other"));
    log.errors.clear();
    progress_.clear();

    Run(TestConfig::Of(R"(LocationConfig:
  c: {CityOrder: 1}
  soon: {CityOrder: 2, IsComingSoon: true}
LevelConfig:
  c1: {LocationUid: c, RelatedTradingCardUid: other}
TradingCardConfig:
  card: {LocationUid: c}
  later: {LocationUid: soon}
  lost: {LocationUid: nowhere}
POIEntityConfig:
  page: {PoiLocationUid: c}
  story: {PoiLocationUid: c, Category: WeeklyStory}
LockItemConfig:
  vip_match3level_card: {ItemType: VIP, ConditionType: Match3Level, Args: [c1]}
  vip_placeable_x: {ItemType: VIP, ConditionType: Match3Level}
  poi_placeable_y: {ItemType: POI, ConditionType: Placeable, Args: [gone]})"));
    ASSERT_GE(log.errors.size(), 6);
    EXPECT_THAT(std::vector(log.errors.end() - 6, log.errors.end()),
                ElementsAre("LevelConfig c1 expected to have RelatedTradingCardUid card",
                            "Couldn't find poi_match3level_page in LockItemConfig",
                            "poi_placeable_y has incorrect placeable uid as arg gone",
                            "vip_placeable_x expected to have in the beginning vip_match3level",
                            "vip_placeable_x has empty Args", "vip_placeable_x has incorrect level uid as arg "));
    // Three cards, two pages and three locks, of which two cards and a page are skipped without a report.
    EXPECT_THAT(Progress("LockItemConfig"), ElementsAre(0.25f, 0.5f, 0.75f, 0.875f, 1.f));
}

TEST_F(ConfigTesterTest, ConditionsSeeAPlayerWithoutProgressAndNoOpenCity) {
    Node& node = Node::Create("ConfigTester");
    tester = &node.Add<ConfigTesterBehaviour>();
    tester->SetupAndStart(TestConfig::Of(), nullptr, nullptr, static_cast<ConfigTester::TestType>(7));
    tester->ValidateLua("player:IsVisited('Any') && !player.IsPayer && builder:HasBuilding('x')", "test");
    tester->ValidateLua("locs:HasLevelsByPredicate('c', 'p') && !locs:IsLocationUnlocked('c')", "test");
    EXPECT_THAT(log.errors, IsEmpty());
    tester->ValidateLua("player:HasPurchased('pack')", "quest {0}", "q");
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("not implemented")));
    EXPECT_TRUE(tester->Succeeded());
}

TEST_F(ConfigTesterTest, TheAssetRunTriesEachNameOnceOverFramesAndReportsWhereItIsNamed) {
    std::optional<bool> result;
    Node& node = Node::Create("ConfigTester");
    tester = &node.Add<ConfigTesterBehaviour>();
    auto config = TestConfig::Shipped();
    config->Set(R"(NarrativeDialogConfig: {}
QuestConfig: {}
HelpingHandsConfig: {}
POIEntityConfig: {}
IAPStoreMarketItemConfig: {}
IAPCategoryConfig: {}
IAPPromotionConfig: {}
IAPStoreVirtualItemConfig: {}
IAPStoreVirtualItemPackConfig: {}
OfferConfig: {}
LocationConfig:
  a: {CityListImageName: star, CityListLockedImage: no_such_sprite, IconName: star, FlagImage: '', TransitionPrefab: star}
  b: {CityListImageName: no_such_sprite, CityListLockedImage: star, IconName: star, TransitionPrefab: Popup}
TradingCardConfig:
  card: {Prefab: Popup, AnimationPrefab: Popup, OpenAnimation: {Skin: s, StartAnimation: go}, CloseAnimation: {}}
LevelConfig: {c2: {LocationUid: c}})");
    tester->SetupAndStart(
        config, [&](bool success) { result = success; }, nullptr, ConfigTester::TestType::Asynchronous);
    for (int frame = 0; frame < 200 && !result; ++frame) engine.Step();
    // Missing assets are written and leave the result as it is. A name is tried once, whoever names it and as whatever
    // kind: b's missing sprite and a's template "star" are not tried again.
    EXPECT_EQ(result, true);
    EXPECT_FALSE(tester);
    EXPECT_THAT(
        log.errors,
        ElementsAre("Asset no_such_sprite is not found for config LocationConfig entry a and field "
                    "CityListLockedImage",
                    "Asset name is null for config LocationConfig entry a field FlagImage",
                    "Asset name is null for config LocationConfig entry b field FlagImage",
                    "AcceptedAnimation is null for TradingCardConfig item card",
                    "CloseAnimation Skin is empty for TradingCardConfig item card",
                    "CloseAnimation StartAnimation is empty for TradingCardConfig item card",
                    "Asset Levels/c/level_02_01.M3L is not found for config LevelConfig entry c2 and field FileName",
                    "Asset Levels/c/level_02_02.M3L is not found for config LevelConfig entry c2 and field FileName",
                    "Asset Levels/c/level_02_03.M3L is not found for config LevelConfig entry c2 and field "
                    "FileName"));
}

TEST_F(ConfigTesterTest, TextsAreLookedUpInTheRunsConfigsAndTheGameKeepsItsOwn) {
    const auto gameConfig = TestConfig::Of("TextConfig: {GAME_ONLY: {Text: Game}}");
    LocalizationManager game;
    game.SetConfig(*gameConfig);

    EXPECT_EQ(Run(TestConfig::Of(R"(TextConfig: {RUN_ONLY: {Text: Run}}
BoosterConfig:
  known: {Name: RUN_ONLY, Thumbnail: x, EnumName: Shovel}
  unknown: {Name: GAME_ONLY, Thumbnail: x, EnumName: Shovel})")),
              true);
    // The missing text is the localization service's own line, and only the one that the run's configs lack.
    EXPECT_THAT(log.errors, ElementsAre("LocalizationManager: TextId \"GAME_ONLY\" not found. Configuration missing."));
    EXPECT_EQ(LocalizationManager::Instance(), &game);
    EXPECT_EQ(LocalizationManager::GetLocalizedText("GAME_ONLY"), "Game");
}

TEST_F(ConfigTesterTest, ACheckThatThrowsFailsTheRunAndEndsIt) {
    // A config whose records never loaded refuses to be read.
    auto config = TestConfig::Of("LocationConfig: {c: {CityOrder: 1}}");
    config->AddConfig("FBPOIEntityConfig", std::make_shared<FlatBufferGreedyConfigResolver>("POIEntityConfig"), false);
    for (const auto type : {ConfigTester::TestType::Synchronous, ConfigTester::TestType::Asynchronous}) {
        log.errors.clear();
        std::optional<bool> result;
        Node& node = Node::Create("ConfigTester");
        tester = &node.Add<ConfigTesterBehaviour>();
        tester->SetupAndStart(config, [&](bool success) { result = success; }, nullptr, type);
        for (int frame = 0; frame < 1000 && !result; ++frame) engine.Step();
        EXPECT_EQ(result, false) << ToString(type);
        EXPECT_FALSE(tester) << ToString(type);
        EXPECT_THAT(Errors("stopped"), ElementsAre("The config check stopped at an error: Config is null"))
            << ToString(type);
    }
}

TEST_F(ConfigTesterTest, ComposedMessagesFillTheirPlaceholders) {
    EXPECT_EQ(ConfigTesterBehaviour::Compose("{1} of {0}", "paris", 7), "7 of paris");
    EXPECT_EQ(ConfigTesterBehaviour::Compose("no {0} here"), "no {0} here");
}

}  // namespace
}  // namespace QFN::Testers
