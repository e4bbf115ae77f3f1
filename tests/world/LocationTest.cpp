/*
 * Exercises a city's progress counts, its index of saved states and the rules that select a level
 * in it. City() builds a location from a short list of level states, in the order in which they
 * would be saved, and ties it to the Rome config and its ordering. The tests then compare answers
 * that follow the saved order with answers that follow SortOrder, which differ on purpose. The
 * trading card's level is part of some counts and left out of others.
 */
#include <gmock/gmock.h>

#include "account/level/ILocation.h"
#include "account/level/LevelsOrderingManager.h"
#include "support/TestConfig.h"
#include "world/cities/LevelSelection.h"

namespace QFN {
namespace {

using testing::ElementsAre;

// rome5_tc is the trading card's level, and so a VIP level; rome4 sorts before rome3.
constexpr auto Rome = R"(
LocationConfig:
  rome: {CityOrder: 2}
LevelConfig:
  rome1: {LocationUid: rome, SortOrder: 1}
  rome2: {LocationUid: rome, SortOrder: 2}
  rome3: {LocationUid: rome, SortOrder: 4}
  rome4: {LocationUid: rome, SortOrder: 3}
  rome5_tc: {LocationUid: rome, SortOrder: 5}
TradingCardConfig:
  colosseum: {LocationUid: rome, LevelUid: rome5_tc}
)";

class LocationTest : public testing::Test {
protected:
    LocationTest() { _order.SetupConfig(*_config); }

    /// A city with one state a level, each given as its stages won and its type.
    ILocation City(std::vector<std::tuple<std::string, int, LevelStateType>> levels) {
        // The location shares ownership of this source, so a test may change it later through
        // GetSource().
        auto source = std::make_shared<PBGame::PBLocation>();
        source->UId = "rome";
        for (const auto& [uid, stage, type] : levels) {
            auto state = std::make_shared<PBGame::LevelState>();
            state->SourceUid = uid;
            state->Stage = stage;
            state->SetStateType(type);
            // The flag is derived from the stage, so a state with three stages won also counts as
            // finished.
            state->FinishAllStages = stage == 3;
            source->LevelStates.push_back(state);
        }
        return ILocation(nullptr, source, _config->GetFromDictionary<FBConfig::LocationConfig>("rome"), &_order);
    }

    std::shared_ptr<TestConfig> _config = TestConfig::Of(Rome);
    LevelsOrderingManager _order;
};

constexpr auto Open = LevelStateType::AvailableToPlay;
constexpr auto Locked = LevelStateType::Lock;

TEST_F(LocationTest, TheStageCountsLeaveTheCardLevelOutAndTheLevelCountsDoNot) {
    // Without the card's level three levels count: all three have won the first stage, and two of
    // them the second and third. This gives 3, 2, 2. The lowest stage is Better, since rome4 has
    // won one stage and plays its second next.
    const ILocation city = City({{"rome1", 3, Open}, {"rome2", 3, Open}, {"rome4", 1, Open}, {"rome5_tc", 0, Open}});

    const auto [good, better, best] = city.GetStagesProgress();
    EXPECT_EQ(std::tie(good, better, best), std::make_tuple(3, 2, 2));
    EXPECT_EQ(city.GetLowestStage(), Stage::Better);
    EXPECT_EQ(city.GetStageProgress(Stage::Good).Fraction(), 1.0F);
    EXPECT_EQ(city.GetStageProgress(Stage::Best).progress, 2);
    EXPECT_EQ(city.GetStageProgress(Stage::Best).total, 3);
    EXPECT_EQ(city.GetFirstStagesCompletedCount(), 3);
    // The one level at stage 0 is the card's, which this count includes.
    EXPECT_EQ(city.GetTotalLevelsAtStage(0), 1);
    EXPECT_EQ(city.GetTotalLevelsAtMinStage(1), 3);
    EXPECT_FALSE(city.IsCompleted());
    EXPECT_TRUE(City({{"rome1", 3, Open}, {"rome5_tc", 0, Open}}).IsCompleted());
    // With the card's level left out nothing remains to hold the city back, so the lowest stage is
    // the one past the last.
    EXPECT_EQ(City({{"rome5_tc", 0, Open}}).GetLowestStage(), Stage::Complete);
    // rome3 is in the config but has no state here: its stage is -1, distinct from 0 for a level
    // with nothing won, and it is no first try.
    EXPECT_EQ(city.GetLevelStage("rome3"), -1);
    EXPECT_FALSE(city.IsFirstTry("rome3"));
    EXPECT_TRUE(city.IsFirstTry("rome1"));
}

TEST_F(LocationTest, ACityNeverEnteredIsNotCompleteIsAtTheFirstStageAndPaysTheFallbackReward) {
    const ILocation city = City({});

    EXPECT_FALSE(city.IsCompleted());
    EXPECT_EQ(city.GetLowestStage(), Stage::Good);
    EXPECT_EQ(city.GetStageProgress(Stage::Good).total, 0);
    // A total of zero must give a fraction of zero, not a division by it.
    EXPECT_EQ(city.GetStageProgress(Stage::Good).Fraction(), 0.0F);
    // With no saved state at all, the answer falls back to the first level by sort order.
    EXPECT_EQ(city.GetLastUnlockedLevel(1), "rome1");
    EXPECT_THAT(city.CompletionReward(),
                ElementsAre(std::pair("vip", 10), std::pair("regular", 3000), std::pair("lightningstrike", 2),
                            std::pair("bomb", 3), std::pair("linecrush", 5)));
}

TEST_F(LocationTest, TheLastUnlockedLevelIsTheFirstOpenOneShortOfTheStageElseTheLastThatReachedIt) {
    // By sort order rome4 comes before rome3, although it was saved after it.
    EXPECT_EQ(City({{"rome1", 1, Open}, {"rome3", 0, Open}, {"rome4", 0, Open}}).GetLastUnlockedLevel(1), "rome4");
    // The three open levels have all reached stage 1, so the last by sort order is taken: rome3 at
    // 4, after rome4 at 3. The locked rome2 is passed over, although it is short of the stage.
    EXPECT_EQ(City({{"rome1", 1, Open}, {"rome3", 1, Open}, {"rome4", 1, Open}, {"rome2", 0, Locked}})
                  .GetLastUnlockedLevel(1),
              "rome3");
}

TEST_F(LocationTest, AStateIsIndexedOnceACardMovesToTheEndAndAWinSortsTheLevelsAgain) {
    ILocation city = City({{"rome2", 1, Open}});
    city.GetSource().TotalWins = 4;
    EXPECT_THAT(city.OrderedLevelUids(), ElementsAre("rome2"));

    auto rome1 = std::make_shared<PBGame::LevelState>();
    rome1->SourceUid = "rome1";
    city.AddState(rome1);
    EXPECT_EQ(city.GetLevelState("rome1"), rome1);
    // A copy is another object with the same SourceUid, and a second state for one uid is refused.
    EXPECT_THROW(city.AddState(std::make_shared<PBGame::LevelState>(*rome1)), std::invalid_argument);
    // Adding a state indexes it at once but leaves the ordered list as it was until a win is
    // counted.
    EXPECT_THAT(city.OrderedLevelUids(), ElementsAre("rome2"));
    // IncWins returns the count from before the win, 4, and the total then reads 5.
    EXPECT_EQ(city.IncWins(), 4);
    EXPECT_EQ(city.GetTotalWins(), 5);
    EXPECT_THAT(city.OrderedLevelUids(), ElementsAre("rome1", "rome2"));

    auto first = std::make_shared<PBGame::TradingCardState>(), second = std::make_shared<PBGame::TradingCardState>();
    city.AddState(first);
    city.AddState(second);
    // Unlike a level's state, a card that is already present may be added again; it moves behind
    // the others and is not doubled.
    city.AddState(first);
    EXPECT_THAT(city.GetStates<PBGame::TradingCardState>(), ElementsAre(second, first));
    city.RemoveState(second);
    EXPECT_THROW(city.RemoveState(second), std::invalid_argument);
}

TEST_F(LocationTest, TheSelectionRulesFindTheOpenLevelAndTheHighestWonOnTheCitysOwnRoad) {
    using namespace LevelSelectionHelper;
    const ILocation city =
        City({{"rome2", 2, Open}, {"rome101", 3, Open}, {"rome3", 1, Open}, {"rome4", 0, Open}, {"rome1", 0, Open}});

    // rome4 and rome1 both have nothing won; rome4 was saved earlier.
    EXPECT_EQ(GetHighestNonPassedLevel(city), "rome4") << "the first of two, in saved order";
    EXPECT_EQ(GetHighestPassedLevelUid(city), "rome3") << "a level past 100 is no part of the road";
    // No level of the road has three stages won, so the answer is rome2, which has two. Asked for
    // one stage, the rule picks rome3, which has exactly one.
    EXPECT_EQ(GetHighestAvailableToPlayLevelWithStage(3, city), "rome2");
    EXPECT_EQ(GetHighestAvailableToPlayLevelWithStage(1, city), "rome3");
    EXPECT_EQ(GetHighestAvailableToPlayLevelWithStage(0, city), "rome1");

    const ILocation won = City({{"rome1", 1, Locked}, {"rome2", 2, Open}});
    EXPECT_EQ(GetHighestNonPassedLevel(won), "");
    EXPECT_EQ(GetHighestAvailableToPlayLevel(won), "rome2");
    EXPECT_EQ(GetHighestAvailableToPlayLevelWithStage(1, won), "rome1") << "none is open below, so the first level";
}

}  // namespace
}  // namespace QFN
