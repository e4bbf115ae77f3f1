/*
 * Runs the store, score, wheel, point-of-interest and trading card checks over YAML configs and
 * compares the logged errors. Several checks usually share one config and run one after another,
 * so the expected list is grouped by table in the order of the calls. Where unrelated lines would
 * get in the way, Errors narrows the log to those with a given piece of text. The last test takes
 * the shipped config instead, where nothing may be logged.
 */
#include "ConfigChecksTest.h"
#include "config/IConfig.h"
#include "config_tables/GachaTables.h"

namespace QFN::Testers {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using StoreAndPOIChecksTest = ConfigChecksTest;

TEST_F(StoreAndPOIChecksTest, StoreItemsNeedTheirIdsPricesRewardsAndKnownKinds) {
    // Records are built so that neighbours explain each other. Both box and odd lack a Reward, but
    // only box is reported, because the category asking for one is others in lower case. An
    // IconPrefab stands in for the Icon of box. The booster None is accepted, while the lower-case
    // shovel is not a known name, and special0 passes where helper is looked for among the trading
    // cards.
    auto& checks = Tester(R"(IAPStoreMarketItemConfig:
  gem: {AmazonId: a, AppleId: a, GoogleId: a, WindowsId: a, Icon: x, ProductType: 3, Type: 3, Order: -1,
        Category: others, RewardOrdered: {Expression: 'nothing('}}
  box: {AmazonId: a, AppleId: a, GoogleId: a, WindowsId: a, IconPrefab: x, Category: others}
  odd: {AmazonId: a, AppleId: a, GoogleId: a, WindowsId: a, Icon: x, Category: Others}
IAPStoreVirtualItemPackConfig:
  pack: {Type: 2, Icon: x, Packs: [{Amount: 1}, {Price: {}}]}
IAPStoreCategoryConfig:
  tab: {Icon: x, PromotionUid: p, NumColumns: -2, Items: [{ItemUid: pack}, {ItemUid: gone}]}
  bare: {Icon: x, PromotionUid: p, Items: []}
IAPStoreVirtualItemConfig:
  coin: {Icon: x, Price: {}, Reward: {}}
OfferConfig:
  offer: {Category: c, Thumbnail: x, Amount: -1, Price: {}}
BoosterConfig:
  none: {Thumbnail: x, EnumName: None}
  shovel: {Thumbnail: x, EnumName: shovel}
HelpingHandsConfig:
  special0: {}
  helper: {DropItemOverrideSpriteName: x}
GoalScoreConfig:
  scores: {BaseScores: {CometBaseScore: -1}, TileStateDestroyScores: [{Score: -1}], SpecialScores: {}}
  full: {ScoreMultipliers: {}, BaseScores: {}, TileStateHpDecreaseScores: [{State: s}],
         TileStateDestroyScores: [{State: s}], TileSpecDestroyScores: {a: 1}, TileSpecAdjacentDamage: {a: 1},
         SpecialScores: {a: 1}, DamageSourceBonusScores: {a: 1}})");
    using T = ConfigTesterBehaviour;
    // The checks are called through member pointers, and Run finishes one before the next is
    // started, so their lines cannot mix. Moving an entry in this list moves its block in the
    // expected errors.
    for (const auto check : {&T::TestIAPStoreMarketItemConfig, &T::TestIAPStoreVirtualItemPackConfig,
                             &T::TestIAPStoreCategoryConfig, &T::TestIAPStoreVirtualItemConfig, &T::TestOffersConfig,
                             &T::TestBoosterConfig, &T::TestHelpingHandsConfig, &T::TestGoalScoreConfig})
        Run((checks.*check)());
    // The tab's item pack is accepted because it is found in the pack table; any of the three item
    // tables will do, and gone is in none. In the score tables, full passes with empty
    // ScoreMultipliers and BaseScores, so an empty record counts as set, while the empty
    // SpecialScores of scores does not. One entry can fail twice: the Score of -1 also has no
    // State.
    EXPECT_THAT(
        log.errors,
        ElementsAre(
            // An empty reward with an expression has the expression tried; without either it is missing.
            "Reward is null for IAPStoreMarketItemConfig box",
            "Order for gem is below 0. Order can't be negative in IAPStoreMarketItemConfig",
            "ProductType is not defined for int 3 on gem. The enum is int defined for IAPStoreMarketItemConfig",
            "Type is not defined for int 3 on gem. The enum is int defined for IAPStoreMarketItemConfig",
            HasSubstr("nothing("),
            "StorePackType is not defined for int 2 on pack. The enum is int defined for "
            "IAPStoreVirtualItemPackConfig",
            "ItemUid is not set for IAPStoreVirtualItemPackConfig pack",
            "Price is not set for Packs in IAPStoreVirtualItemPackConfig pack",
            "Currencies are not set for Packs Price in IAPStoreVirtualItemPackConfig pack",
            "Item gone can't be found in IAPStoreMarketItemConfig, IAPStoreVirtualItemPackConfig or "
            "IAPStoreVirtualItemConfig for IAPStoreCategoryConfig",
            "NumColumns for tab is below 0. NumColumns can't be negative in IAPStoreCategoryConfig",
            // An empty list is none on the wire, for the tab's items as for the score tables below.
            "Items are not set for IAPStoreCategoryConfig bare",
            "Price Currencies are not set for IAPStoreVirtualItemConfig Price coin",
            "Reward Expression not set for IAPStoreVirtualItemConfig Reward coin",
            "Reward Currencies are not set for IAPStoreVirtualItemConfig Reward coin",
            "Price Currencies are not set for OfferConfig Price offer",
            "Amount for offer is below 0. Amount can't be negative in OfferConfig",
            "BoosterItem is not defined for string shovel on shovel. The enum is string defined for BoosterConfig",
            "Uid helper from HelpingHandsConfig helper was not found in TradingCardConfig",
            "ScoreMultipliers is not set for GoalScoreConfig scores",
            "CometBaseScore for scores is below 0. CometBaseScore can't be negative in GoalScoreConfig",
            "TileStateHpDecreaseScores is not set for GoalScoreConfig scores",
            "State is not set for GoalScoreConfig TileStateDestroyScores scores",
            "Score for scores in TileStateDestroyScores is below 0. Score can't be negative in GoalScoreConfig",
            "TileSpecDestroyScores is not set for GoalScoreConfig scores",
            "TileSpecAdjacentDamage is not set for GoalScoreConfig scores",
            "SpecialScores are not set for GoalScoreConfig scores",
            "DamageSourceBonusScores is not set for GoalScoreConfig scores"));
}

TEST_F(StoreAndPOIChecksTest, CategoriesRatesWheelsAndPromotionsKeepTheirNumbersAndExpressions) {
    // The wheel has three prize entries and only the first has Slots, so the same line is expected
    // twice. An empty slot inside Slots is enough for that entry to pass. Of the two negative
    // rates only ByPremium is reported; ByPremiumFloat draws no line.
    auto& checks = Tester(R"(IAPCategoryConfig: {tab: {Order: -1}}
ResourceExchangeConfig: {rate: {ByPremium: -3, ByPremiumFloat: -1}}
GachaConfig:
  empty: {}
  wheel: {FreeRollTimer: -1, PrizesConfigFb: [{Slots: [{}]}, {}, {}]}
IAPPromotionConfig: {bare: {}, odd: {Expression: 'player:HasPurchased(1)'}})");
    using T = ConfigTesterBehaviour;
    for (const auto check :
         {&T::TestIAPCategoryConfig, &T::TestResourceExchangeConfig, &T::TestGachaConfig, &T::TestIAPPromotionConfig})
        Run((checks.*check)());
    // The log is compared whole, so a record that has one problem must not set off others: the
    // wheel with a negative timer, for instance, is not also said to lack its prizes.
    EXPECT_THAT(
        log.errors,
        ElementsAre("Order for tab is below 0. Order can't be negative in IAPCategoryConfig",
                    "Thumbnail is not set for IAPCategoryConfig tab",
                    "ByPremium for rate is below 0. ByPremium can't be negative in ResourceExchangeConfig",
                    "PrizesConfig is not set for GachaConfig empty", "Slots are not set for GachaConfig Prizes wheel",
                    "Slots are not set for GachaConfig Prizes wheel",
                    "FreeRollTimer for wheel is below 0. FreeRollTimer can't be negative in GachaConfig",
                    "Expression is not set for IAPPromotionConfig bare",
                    // The expression is tried, and the expression service writes why it fails.
                    HasSubstr("expr=player:HasPurchased(1)")));
}

TEST_F(StoreAndPOIChecksTest, PointsOfInterestNeedTheirTextsCategoriesAndIcons) {
    // What a point of interest needs depends on its Type. The wonder, of type 1, passes without
    // SubName or icon, while the person, of type 2, is asked for both. The two food records differ
    // only in their uid, and the ending _GameEvent spares the second one its icon. DailyEvent
    // passes as a category although POICategoryConfig holds just Sights.
    auto& checks = Tester(R"(POILocationConfig: {place: {Name: '', TextUid: gone}}
POICategoryConfig: {Sights: {}}
POIEntityConfig:
  wonder: {Name: n, Category: Sights, Type: 1}
  person: {Name: n, Category: Folk, Type: 2}
  food: {Name: n, Category: DailyEvent, Type: 5}
  food_GameEvent: {Name: n, Category: DailyEvent, Type: 5}
  blank: {Type: 0}
POIContentConfig:
  clip: {Category: Video, TextUrl: NO_TEXT}
  note: {Category: Text, TextUrl: NO_TEXT}
  bare: {}
POITextConfig: {quote: {Citation: c}})");
    using T = ConfigTesterBehaviour;
    for (const auto check :
         {&T::TestPOILocationConfig, &T::TestPOIEntityConfig, &T::TestPOIContentConfig, &T::TestPOITextConfig})
        Run((checks.*check)());
    // Lines come by table, then by uid. A Video needs an image url and a video url besides its
    // text, so clip gets three lines where note, with the same text but category Text, gets one.
    // The record blank stops at its zero type and is not asked for an icon.
    EXPECT_THAT(
        Errors("For "),
        ElementsAre(
            "For POILocationConfig place country is null",
            "For POILocationConfig place text id gone not found POITextConfig",
            "For POIEntityConfig blank name is null or empty", "For POIEntityConfig blank category is null or empty",
            "For POIEntityConfig blank type is zero", "For POIEntityConfig food icon is null or empty",
            "For POIEntityConfig person category Folk is not found in category configs",
            "For POIEntityConfig person SubName is null or empty", "For POIEntityConfig person icon is null or empty",
            "For POIContentConfig bare category is null", "For POICOntentConfig bare TextUrl is null or empty",
            "For POICOntentConfig clip text NO_TEXT is not found in LocalizationConfig",
            "For POIContentConfig clip image url is null or empty",
            "For POIContentConfig clip video url is null or empty",
            "For POICOntentConfig note text NO_TEXT is not found in LocalizationConfig",
            "For POITextConfig quote author is null or empty"));
    // The line that quotes the citation c lacks the words filtered on above, so it is looked for
    // separately.
    EXPECT_THAT(Errors("TextId"), testing::Contains(HasSubstr("\"c\"")));
}

// Problems in content records are logged as errors but do not fail the run, unlike a quest's.
// Anyone reading only Succeeded would miss them.
TEST_F(StoreAndPOIChecksTest, ContentLinesAloneLeaveTheRunPassed) {
    auto& checks = Tester("POIContentConfig: {clip: {Category: Video, TextUrl: NO_TEXT}}");
    Run(checks.TestPOIContentConfig());
    Run(checks.TestPOIContentConfigVideos());
    // The full content check and the video check both look at the video url of clip, so running
    // one after the other gives the same line twice.
    EXPECT_EQ(std::ranges::count(log.errors, "For POIContentConfig clip video url is null or empty"), 2);
    EXPECT_TRUE(tester->Succeeded());
}

TEST_F(StoreAndPOIChecksTest, TradingCardsNeedTheirPageCityHelperAndTwoLevelsThatAgree) {
    // The records break in different places. For card the faults lie in its levels: c1 points back
    // to another card, and the names and sort orders disagree. The record half has no city, and
    // lost has nearly everything missing or unknown. An empty Position or PriceFb counts as set,
    // so card and half are not reported for those.
    auto& checks = Tester(R"(LocationConfig: {c: {}}
HelpingHandsConfig: {h: {}}
POIEntityConfig: {card: {}, half: {}}
LevelConfig:
  c1: {Name: '1', SortOrder: 1, RelatedTradingCardUid: other}
  c_tc101: {Name: '2', SortOrder: 1.6}
TradingCardConfig:
  card: {LocationUid: moon, HelpingHandsUid: h, LevelUid: c_tc101, RelatedLevel: c1, Position: {}, PriceFb: {},
         Reward: [{}], CloseAnimation: {}, OpenAnimation: {}, AcceptedAnimation: {}, Prefab: '', AnimationPrefab: ''}
  half: {Position: {}, PriceFb: {}, Reward: [{}], CloseAnimation: {}, OpenAnimation: {}, AcceptedAnimation: {},
         Prefab: '', AnimationPrefab: ''}
  lost: {LocationUid: nowhere, HelpingHandsUid: gone, LevelUid: c1, RelatedLevel: gone})");
    // The levels are compared for the cards first, so their lines lead the list, ahead of those
    // about the cards' own fields. The gap from 1 to 1.6 is 0.6, a tenth too wide. The city moon
    // passes although LocationConfig above holds only c, while nowhere is reported. Being absent
    // from POIEntityConfig does not end the checks of lost, as a missing city does for half.
    Run(checks.TestTradingCardConfig());
    EXPECT_THAT(
        log.errors,
        ElementsAre("Level c1 has incorrect related trading card other, expected to have card based on Trading "
                    "Card Config",
                    "Level c1 and c_tc101 connected to the same Trading Card card, they should have the same Name "
                    "but they have 1 and 2",
                    "Level c1 and c_tc101 connected to the same Trading Card card, they should have sort order "
                    "within 0.5 but they have 1 and 1.6",
                    // Without a city, nothing after it is checked.
                    "For TradingCardConfig half LocationUid is null or empty",
                    "For TradingCardConfig lost uid not found in POIEntityConfig",
                    "For TradingCardConfig lost Position is null", "For TradingCardConfig lost Price is null",
                    "For TradingCardConfig lost Reward is null or empty",
                    "For TradingCardConfig lost CloseAnimation is null or empty",
                    "For TradingCardConfig lost OpenAnimation is null or empty",
                    "For TradingCardConfig lost AcceptedAnimation is null or empty",
                    "For TradingCardConfig lost Prefab is null or empty",
                    "For TradingCardConfig lost AnimationPrefab is null or empty",
                    "For TradingCardConfig lost LocationUid not found in LocationConfig",
                    "For TradingCardConfig lost HelpingHandsUid gone not found in HelpingHandsConfig",
                    "For TradingCardConfig lost RelatedLevel gone not found in LevelConfig"));
}

TEST_F(StoreAndPOIChecksTest, ACardsLevelSortsHalfAStepAfterTheLevelItFollowsToATenth) {
    // Columns are the card's uid, the sort order of the level it follows, that of its own level,
    // and whether the pair passes. The own level must lie half a step later: 12.54 is 0.04 off and
    // passes, 12.6 is a tenth off and fails. Equal orders fail too, so the message's "within 0.5"
    // is not to be read as an upper limit only.
    const std::tuple<std::string_view, float, float, bool> cases[] = {
        {"even", 12.f, 12.5f, true},
        {"near", 12.f, 12.54f, true},
        {"far", 12.f, 12.6f, false},
        {"same", 4.f, 4.f, false},
    };
    std::string levels = "LevelConfig:\n", cards = "TradingCardConfig:\n";
    for (const auto& [uid, related, own, passes] : cases) {
        // For far this gives far_from with SortOrder 12 and far_card with 12.6. Both levels are
        // named n and the first points back to its card, which leaves the sort order as the only
        // thing that can be wrong between them.
        levels += fmt::format("  {0}_from: {{Name: n, SortOrder: {1}, RelatedTradingCardUid: {0}}}\n", uid, related);
        levels += fmt::format("  {0}_card: {{Name: n, SortOrder: {1}}}\n", uid, own);
        cards += fmt::format(
            "  {0}: {{LocationUid: moon, HelpingHandsUid: h, LevelUid: {0}_card, RelatedLevel: {0}_from}}\n", uid);
    }
    // The cards have no Position, price or animations, which the check also reports, so the
    // expectations below filter the log instead of comparing it whole.
    auto& checks = Tester("HelpingHandsConfig: {h: {}}\n" + levels + cards);
    Run(checks.TestTradingCardConfig());
    EXPECT_THAT(Errors("sort order"),
                ElementsAre("Level far_from and far_card connected to the same Trading Card far, they should have sort "
                            "order within 0.5 but they have 12 and 12.6",
                            "Level same_from and same_card connected to the same Trading Card same, they should have "
                            "sort order within 0.5 but they have 4 and 4"));
    // Lines about a card's back reference or about differing names start with the same word, so a
    // count of two shows that the sort order lines are the only ones about levels.
    EXPECT_THAT(Errors("Level "), testing::SizeIs(2));
}

// No run of the tester takes in these two, so they are run over the shipped content here.
TEST_F(StoreAndPOIChecksTest, TheShippedWheelsAndPromotionsPassTheirChecks) {
    const std::shared_ptr<IConfig> shipped = TestConfig::Shipped();
    // With no wheels in the shipped config the wheel check would have nothing to complain about
    // and the test would pass without testing anything, so it stops here.
    ASSERT_FALSE(shipped->Get<FBConfig::GachaConfig>().empty());
    // The shipped config is handed over as it is, with no YAML set on it, so an error below points
    // to the content itself.
    auto& checks = Tester(shipped);
    Run(checks.TestGachaConfig());
    Run(checks.TestIAPPromotionConfig());
    EXPECT_THAT(log.errors, IsEmpty());
}

}  // namespace
}  // namespace QFN::Testers
