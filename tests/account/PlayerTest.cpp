/*
 * Tests a player's record and the objects that read or change it: level progress, wallet, skill
 * modifiers, login data, the public profile and the update prompt. Most tests build a small record
 * or config in place, run one operation and compare the stored fields, often through a reference
 * into the record, so later changes show up in it. AddCity supplies the records with level stages.
 * The LevelAttempt tests share one LevelState between successive Level objects, so each attempt
 * starts where the one before it ended.
 */
#include "account/level/Level.h"
#include "account/level/LevelLocationInfo.h"
#include "account/level/LevelsOrderingManager.h"
#include "account/login/LoginAnswer.h"
#include "account/player/PlayerManager.h"
#include "account/player/PlayerProfileLocal.h"
#include "account/player/SkillEstimate.h"
#include "account/profile/TamSprigProfile.h"
#include "account/profile/TrophiesValidator.h"
#include "base/Log.h"
#include "codec/Codec.h"
#include "core/context/ScopedContext.h"
#include "engine/runtime/Runtime.h"
#include "expr/LuaManager.h"
#include "match3/model/BoardPicture.h"
#include "support/TestConfig.h"
#include "ui/framework/update/GameUpdateEvaluator.h"

namespace QFN {
namespace {

// Puts a new city in place of any already stored under the uid. The progress test relies on this:
// its second call for "rome" discards the two unplayed levels instead of adding to them.
void AddCity(PBGame::PBPlayer& record, const std::string& uid, const OrderedMap<std::string, int>& stages) {
    // The local pointer and the record share one city, so the states added below are seen through
    // the record.
    const auto city = record.Locations[uid] = std::make_shared<PBGame::PBLocation>();
    for (const auto& [level, stage] : stages) {
        const auto state = city->LevelStates.emplace_back(std::make_shared<PBGame::LevelState>());
        state->SourceUid = uid + level;
        state->Stage = stage;
    }
}

// A numbered level needs stage 3, while the trading card level and the special one need only stage
// 1. The rows test one below the limit, the limit itself and one above it.
TEST(LevelHelper, AStateReachesItsLevelsLastStageAtItsStageCountAndAbove) {
    const struct {
        std::string_view Uid;
        int Stage;
        bool Reached;
    } cases[] = {{"paris3", 2, false},      {"paris3", 3, true},      {"paris3", 4, true},
                 {"paris_tc101", 0, false}, {"paris_tc101", 1, true}, {"special0", 1, true}};
    for (const auto& [uid, stage, reached] : cases) {
        PBGame::LevelState state;
        state.SourceUid = std::string(uid);
        state.Stage = stage;
        EXPECT_EQ(LevelHelper::ReachedFinalStage(state), reached) << uid << " at stage " << stage;
    }
}

// Each numbered level counts in every tier up to its stage: stages 1, 2 and 3 give three levels at
// the first tier, two at the second and one at the third. The "_tc1" level adds nothing, even at
// stage 3.
TEST(Player, UpgradesAnOldRecordOnce) {
    PBGame::PBPlayer record{.Wallet = PBGame::PBWallet{{{"regular", {.Bought = 1, .Earned = 2, .Spent = 1}}}}};
    AddCity(record, "paris", {{"1", 1}, {"2", 2}, {"3", 3}, {"_tc1", 3}});
    // Indexing a map with a missing key stores an empty value. The constructor and the upgrade
    // must cope with such an entry, and for "tower" the upgrade has to leave a usable object
    // behind.
    record.Locations["stored without a value"];
    record.Placeables["tower"];
    record.CurrentVersion = "0.9";

    Player player(record);
    // Called twice on purpose: the first call turns the earned 2 into 20, and the second must find
    // the record already upgraded and leave it alone.
    player.UpdateEconomy();
    player.UpdateEconomy();
    EXPECT_EQ(player.TiersProgression(), (PBGame::PBTiersProgression{3, 2, 1}));
    EXPECT_TRUE(player.Placeables()["tower"]->Inaugurated);
    EXPECT_EQ(player.PreviousVersion(), "0.9");
    EXPECT_EQ(player.Wallet().WalletCurrency["regular"].Earned, 20);
    EXPECT_EQ(player.Wallet().WalletCurrency["regular"].Bought, 1);
    EXPECT_EQ(player.SocialInfo().GetVisualizedSeenRankDif(LeaderboardFilter::PlayersWorld), -1);

    // The accessor gives a reference to live data. A player built again from the record keeps the
    // 9 and does not count it anew from the levels, which would give 3.
    player.TiersProgression().Classic = 9;
    EXPECT_EQ(Player(player.PlayerDO()).TiersProgression().Classic, 9);
}

TEST(Player, ThePassportAndTheStealingCountWhatTheirRecordsHold) {
    Player player(PBGame::PBPlayer{});
    PassportInfo& passport = player.PassportInfo();
    EXPECT_EQ(passport.GetGameEventCompletedCount("fair"), 0);
    EXPECT_TRUE(passport.GetGameEventsWithExistingData().empty()) << "a read makes no record";
    // A record made by looking at a star holds no completion: its empty list is not written and reads back as none.
    passport.SetLastVisitedStarIndex("fair", 2);
    // A reference into the record, not a copy, so the size checked after the increments is the
    // current one.
    const auto& stored = player.PlayerDO().PassportGameEventRecords;
    ASSERT_EQ(stored.size(), 1u);
    // Compares exact bytes, because a changed field number or type would still pass a round trip
    // but could no longer read games that are already saved.
    EXPECT_EQ(ToHex(Codec::Encode(stored.front())), "0a04666169721802");
    EXPECT_EQ(Codec::Decode<PBGame::PBPassportGameEventRecord>(Codec::Encode(stored.front())).TotalPassedTimes(), 0);
    passport.IncrementGameEventCompletedCount("fair", 1'700'000'000);
    passport.IncrementGameEventCompletedCount("", 1);
    EXPECT_EQ(passport.GetGameEventCompletedCount("fair"), 1);
    EXPECT_EQ(stored.size(), 1u) << "an empty uid is never stored";

    // Every item that the stored list lacks counts, a repeated one each time; with no list stored, every item does.
    StealStateProxy& steal = player.StealStateProxy();
    // Nothing is stored yet, so both 7s and the 0 count: 3. Once {0, 7} is stored, the list {0, 7,
    // 9, 9} has two new items, both of them 9.
    EXPECT_EQ(steal.FindNewStealHashesCountToShow({0, 7, 7}), 3);
    steal.ReplaceStealHashesForShowing({0, 7});
    EXPECT_EQ(steal.FindNewStealHashesCountToShow({0, 7, 9, 9}), 2);
    EXPECT_EQ(steal.FindNewStealHashesCountToApply({0, 7}), 2) << "what was shown is not what was paid";
    // The 0 is an element like any other and has to be written, or the list would come back one
    // item short.
    EXPECT_EQ(ToHex(Codec::Encode(*player.PlayerDO().StealState)), "18001807");

    steal.ActivateAndSetCoins(40);
    EXPECT_TRUE(steal.IsActiveAndHasNonZeroScore());
    // Deactivating also drops the 40 coins, so no old amount is left to be reported later.
    steal.Deactivate();
    EXPECT_FALSE(steal.IsActivated());
    EXPECT_EQ(steal.GetLastWonAmount(), 0);
    steal.ActivateAndSetCoins(0);
    EXPECT_FALSE(steal.IsActiveAndHasNonZeroScore()) << "a steal of no coins is not pending";
}

// Config expressions find the method by its name in a string, so a rename in C++ would compile and
// only fail when the expression runs. Each evaluation adds one to the stored count.
TEST(Player, CountsTheNewPlayersStagesThatTheConfigsExpressionsName) {
    const Log::Capture log;
    PBGame::PBPlayer record;
    Player player(record);
    LuaManager expressions;
    expressions.SetPlayer(player);
    (void)expressions.EvaluateExpression("player:IncreaseNuxStages()");
    (void)expressions.EvaluateExpression("player:IncreaseNuxStages()");
    EXPECT_EQ(player.PlayerDO().NuxCompleted, 2);
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

// The amount logged is 5, the whole of what was spent: the offset of 2 does not reduce it to 3.
// Afterwards the balance is zero in each tier.
TEST(Player, ForgivesOverspentStars) {
    const Log::Capture log;
    Player player({.VirtualTiersProgressionOffset = PBGame::PBTiersProgression{.Classic = 2}});
    player.SpentTiersCurrencies.Classic = 5;
    player.ValidateStarsBalance();
    EXPECT_EQ(player.GetTiersCurrenciesBalance(), PBGame::PBTiersProgression());
    EXPECT_EQ(log.Count("Fixed negative Classic balance by: 5"), 1);
}

// Every row applies the same attempt twice to a new player. The thresholds are 2, so the pair
// makes one full run and moves the modifier by a single step. The modifier for the other aim must
// stay at 0.
TEST(Player, EstimatesSkillFromRunsOfResults) {
    const auto config = TestConfig::Of(R"(PlayerSkillConfig: {default: {
        WinSkillStep: 0.25, LoseSkillStep: 0.5, WinValueForNearLoss: 0.8, WinSkillModifierCap: [-1, 0.125],
        LoseSkillModifierCap: [-1, 1], NotNearWinThreshold: 2, NotNearLossThreshold: 2, WinWhenAimToLoseThreshold: 2,
        LoseWhenAimToWinThreshold: 2}})");
    using enum LevelOutcome;
    // In the first row the step of 0.25 is cut to the cap of 0.125; with 3 instead of 4 the win is
    // too near to count. When aiming to lose, a loss at 0.9 is above the 0.8 limit and changes
    // nothing, while an exit at 0.1 costs a step of 0.5 just as a loss would.
    const std::tuple<SkillEstimate::Attempt, float, float> twice[] = {
        {{Win, 4, 0, true}, 0.125f, 0},        {{Win, 3, 0, true}, 0, 0},         {{Win, 4, 1, true}, -0.25f, 0},
        {{ShuffleFailed, 0, 0, true}, 0, 0},   {{Win, 0, 0, false}, 0, 0.5f},     {{Win, 0, 1, false}, 0, 0},
        {{Win, 0, 2, false}, 0, -0.5f},        {{Lose, 0, 0, false, 0.9f}, 0, 0}, {{Lose, 0, 1, false, 0.9f}, 0, -0.5f},
        {{Exit, 9, 0, false, 0.1f}, 0, -0.5f},
    };
    for (int row = 0; const auto& [attempt, win, lose] : twice) {
        // A new player for each row, so that no run of results carries over from the row before.
        Player player;
        PBGame::PBPlayer& record = player.PlayerDO();
        for (int i = 0; i < 2; ++i)
            SkillEstimate::Update(record, config->TryGetDefaultFromDictionary<FBConfig::PlayerSkillConfig>(), attempt);
        // Exact comparison works here because 0.125, 0.25 and 0.5 have exact binary forms. The
        // next test uses 0.3 and -0.2, which do not, and so compares with a tolerance.
        EXPECT_EQ(std::pair(record.OnAimToWinSkillModifier, record.OnAimToLoseSkillModifier), std::pair(win, lose))
            << "row " << row++;
    }
}

// The bounds apply after the step. A loss takes 0.9 down by 0.25 to 0.65, which is then cut to
// 0.3; cutting first would have given 0.05. In the same way -0.9 rises to -0.65 and ends at -0.2.
TEST(Player, BringsASkillModifierSavedUnderOtherBoundsInsideThePresentOnes) {
    // The lose cap of three values makes both of its bounds 0.
    const auto config = TestConfig::Of(R"(PlayerSkillConfig: {default: {
        WinSkillStep: 0.25, LoseSkillStep: 0.5, WinValueForNearLoss: 0.8, WinSkillModifierCap: [-0.2, 0.3],
        LoseSkillModifierCap: [1, 2, 3],
        NotNearWinThreshold: 1, NotNearLossThreshold: 1, WinWhenAimToLoseThreshold: 1, LoseWhenAimToWinThreshold: 1}})");
    using enum LevelOutcome;
    // The attempt, the modifier saved before it, and the modifier after it.
    const std::tuple<SkillEstimate::Attempt, float, float> rows[] = {
        {{Lose, 0, 0, true}, 0.9f, 0.3f},
        {{Win, 4, 0, true}, -0.9f, -0.2f},
        {{Win, 0, 0, false}, -1.0f, 0.0f},
        {{Lose, 0, 0, false}, 2.0f, 0.0f},
    };
    for (int row = 0; const auto& [attempt, before, after] : rows) {
        Player player;
        PBGame::PBPlayer& record = player.PlayerDO();
        // Bound to the field that the attempt's aim selects, so one loop can set and check either
        // modifier.
        float& modifier = attempt.aimedAtWin ? record.OnAimToWinSkillModifier : record.OnAimToLoseSkillModifier;
        modifier = before;
        SkillEstimate::Update(record, config->TryGetDefaultFromDictionary<FBConfig::PlayerSkillConfig>(), attempt);
        EXPECT_FLOAT_EQ(modifier, after) << "row " << row++;
    }
}

// A manager that always has its one player. The member is mutable because the const accessor must
// return a reference that can be changed; tests also read it directly.
struct OnePlayer : PlayerManager {
    bool HasPlayer() const override { return true; }
    IPlayer& Player() const override { return player; }
    mutable IPlayer player;
};

// Holds what outlasts a single attempt: the player, the level's state and the config. Every test
// gets its own instance, so stages and losses do not leak between tests.
class LevelAttempt : public testing::Test {
protected:
    // Builds a new Level around the shared state, as if the player had opened the level again.
    // What a win writes to that state decides the turns and the reward of the next Level made
    // here.
    Level Attempt(std::string_view uid) {
        Level level({.Grid = Match3::ParseBoardPicture("R G\nG R"), .UsedKinds = {Match3::TileKinds::Red}});
        level.SetupRemoteData({config->GetFromDictionary<FBConfig::LevelConfig>(uid), state, false}, nullptr, false);
        return level;
    }

    // Declared first, so it is constructed before the members below and destroyed after them.
    Runtime runtime;
    OnePlayer players;
    std::shared_ptr<PBGame::LevelState> state = std::make_shared<PBGame::LevelState>();
    // The trading card level inherits all values of "paris6". The assist settings matter to the
    // tests on losses: a streak limit of 2 and a memory of the last 3 results.
    std::shared_ptr<TestConfig> config = TestConfig::Of(R"(
AssistConfig: {default: {GlobalAssistConstants: {DefaultAssistLossStreakRange: [2, 2], RecordedResultsTailLength: 3}}}
LevelConfig:
  paris6: {LocationUid: paris, GoodTurns: 20, BetterTurns: 18, BestTurns: 15, GoodTileKindGoalsFb: {red: 30},
           GoodReward: regular=1, BetterReward: regular=2, BestReward: regular=3, CompleteReward: regular=4,
           TargetWinRate: 80, TargetWinRateT2: 70, TargetWinRateT3: 60}
  paris_tc1: {extends: paris6})");
};

// Three wins climb from stage 0 to stage 3, and the fourth is a replay. It keeps the 15 turns and
// the third file but pays its own reward of 4, and it counts once more in the highest tier, hence
// {1, 1, 2}.
TEST_F(LevelAttempt, ClimbsTheStagesAndThenGrinds) {
    EXPECT_EQ(Attempt("paris6").Goals.GetGoalValue(Match3::GoalType::Red), 30);
    for (const auto [turns, reward, file] : {std::array{20, 1, 1}, {18, 2, 2}, {15, 3, 3}, {15, 4, 3}}) {
        Level level = Attempt("paris6");
        EXPECT_EQ(level.TurnsLimit, turns);
        EXPECT_EQ(level.RewardsDictionary.at("regular"), reward);
        EXPECT_EQ(level.GetLevelFullName(), fmt::format("paris/level_06_0{}.M3L", file));
        // Counted before the win, under the stage being played: one play each for the first two
        // stages and two for the third.
        level.IncrementNumPlayed();
        level.WinLevel(players);
    }
    EXPECT_EQ(std::tuple(state->Stage, state->GrindReplays, state->FinishAllStages), std::tuple(3, 1, true));
    EXPECT_EQ(state->NumTimesPlayed, (std::vector{1, 1, 2}));
    EXPECT_EQ(players.player.TiersProgression(), (PBGame::PBTiersProgression{1, 1, 2}));
}

// One win accepts the card and finishes every stage at once, yet the tiers stay at zero.
TEST_F(LevelAttempt, WinsATradingCardButNoStar) {
    const auto card = std::make_shared<PBGame::TradingCardState>();
    Level level = Attempt("paris_tc1");
    level.SetupTradingCard({.State = card});
    level.WinLevel(players);
    EXPECT_EQ(card->StateType(), TradingCardStateType::Accepted);
    EXPECT_TRUE(state->FinishAllStages);
    EXPECT_EQ(players.player.TiersProgression(), PBGame::PBTiersProgression());
}

// Four losses come in, but only the last three are kept: (3 + 6 + 9) / 3 = 6, with the 99 dropped.
// The assist becomes ready at the second loss, where the streak reaches its limit of 2.
TEST_F(LevelAttempt, RemembersTheLatestLossesForTheAssist) {
    Level level = Attempt("paris6");
    // With no loss recorded there is nothing to average, and the call throws instead of returning
    // an empty result.
    EXPECT_THROW(std::ignore = level.AverageResult(), std::logic_error);
    for (const auto [left, isReady] : {std::pair(99, false), {3, true}, {6, true}, {9, true}}) {
        level.LoseLevel(*config, Match3::GoalState{{Match3::GoalType::Red, left}});
        EXPECT_EQ(level.ReadyForStrategicAssist(), isReady);
    }
    EXPECT_EQ(level.AverageResult().GetGoalValue(Match3::GoalType::Red), 6);
    // Four losses are 2 over the limit of 2. The last assist data still shows 1, the figure that
    // three losses give.
    EXPECT_EQ(std::pair(level.Overloss(), level.LastAssistData().Overloss), std::pair(2, 1));
    EXPECT_FALSE(level.IsStrategicAssistUnlimited());
}

TEST_F(LevelAttempt, KeepsTheScoreOfALossOutOfTheLossesAverage) {
    Level level = Attempt("paris6");
    level.LoseLevel(*config, Match3::GoalState{{Match3::GoalType::Score, 4200}, {Match3::GoalType::Red, 7}});
    // The capture starts after the loss, so it holds only what averaging itself logs.
    const Log::Capture log;
    const Match3::GoalState average = level.AverageResult();
    EXPECT_EQ(average, (Match3::GoalState{{Match3::GoalType::Red, 7}}));
    EXPECT_THAT(log.lines, testing::IsEmpty());
}

// The two animations are used up separately: playing the filling one clears its level, while the
// currency drop still names "paris1".
TEST_F(LevelAttempt, LeavesARecordWhoseAnimationsPlayOnce) {
    // The static profile functions work on the player of this manager, so it has to be set before
    // anything is saved or read.
    PlayerProfileLocal::SetupPlayerManager(players);
    LastLevelPlayedData won;
    won.AnimationsBaseLevelUid = won.LastPlayedMarkerUid = "paris1";
    won.LevelOutcome = LevelOutcome::Win;
    won.ProgressUpdate = true;
    won.LevelStage = 1;
    won.Save();
    PlayerProfileLocal::GetLastLevelPlayedData().FillingAnimationPlayed();

    // Refers to the stored text itself, so the assignment further down replaces what the next read
    // will see.
    PBString& text = players.player.PlayerDO().LastLevelPlayedData;
    LastLevelPlayedData saved = LastLevelPlayedData::FromText(text);
    EXPECT_EQ(saved.LevelForFillingAnimation(), "");
    EXPECT_EQ(saved.LevelUidForCurrencyDropAnimation(), "paris1");
    EXPECT_TRUE(saved.WasDataUsed());
    // Only the stored record was marked as used; the object it was saved from stays as it was.
    EXPECT_FALSE(won.WasDataUsed());

    // A field of the wrong type falls back to its default without losing the rest: the stage reads
    // as 0, and the level uid still arrives.
    text = ToBase64(AsBytes(R"({"LevelStage": "x", "LevelUid": "rome2", "$type": "Anything"})"));
    EXPECT_EQ(PlayerProfileLocal::GetLastLevelPlayedData().LevelUid, "rome2");
    EXPECT_EQ(PlayerProfileLocal::GetLastLevelPlayedData().LevelStage, 0);
}

// The expected numbers are fixed, which rules out a hash that varies by platform, such as
// std::hash. The second text has characters outside ASCII, one of them beyond 16 bits, so a change
// in the units being hashed would show.
TEST(LevelLocationInfo, HashesAlikeOnEveryDevice) {
    EXPECT_EQ(LevelLocationInfo("paris1", "any name", "paris").GetHashCode(), -74003371);
    EXPECT_EQ(GetStableHashCode("é😀"), 923813316);
}

// Paris gives 3 + 2 + 0 = 5 stars with two levels passed, and Rome does not count as reached while
// all its levels are at 0. After Rome's first wins the stars are 5 + 1 + 1 = 7, and the level
// count is that of Rome alone.
TEST(Progress, IsMeasuredByStarsThenCityThenLevels) {
    const auto cities = TestConfig::Of("LocationConfig: {paris: {CityOrder: 1}, rome: {CityOrder: 2}}")
                            ->Get<FBConfig::LocationConfig>();
    PBGame::PBPlayer record;
    // A record without cities has no progress at all, which differs from a progress of zeros.
    EXPECT_EQ(LoginAnswer::TryGetPlayerProgress(record, cities), std::nullopt);
    AddCity(record, "paris", {{"1", 3}, {"2", 2}, {"3", 0}});
    AddCity(record, "rome", {{"1", 0}, {"2", 0}});
    EXPECT_EQ(LoginAnswer::TryGetPlayerProgress(record, cities), (PlayerProgress{5, 1, 2}));
    AddCity(record, "rome", {{"1", 1}, {"_tc", 1}, {"2", 0}});
    EXPECT_EQ(LoginAnswer::TryGetPlayerProgress(record, cities), (PlayerProgress{7, 2, 2}));

    TamSprigProfile profile;
    TrophiesValidator(record, profile, false);
    // The 6 is 3 + 2 + 1, the stages of the numbered levels. The update below arrives at 7, with
    // the "_tc" level included.
    EXPECT_EQ(profile.Trophies, 6);
    profile.UpdateProfileFromGameState(record, cities);
    EXPECT_EQ(std::pair(profile.LastUnlockedLocationId(), profile.Trophies), std::pair(std::string("rome"), 7));

    // A trading card's level, won after the road's, comes last in the city's list and is no level of the road.
    PBGame::PBPlayer card;
    AddCity(card, "paris", {{"1", 3}, {"2", 1}, {"_tc101", 1}});
    TamSprigProfile carded;
    carded.UpdateProfileFromGameState(card, cities);
    EXPECT_EQ(carded.HighestPassedLevelId(), "paris2");
}

// The result tells whether the answer changed something that matters. An equal premium amount
// gives false, although regular coins differ and the VIP coins are taken over.
TEST(LoginAnswer, CorrectsWhatOnlyTheServerKnows) {
    Player player({.Wallet = PBGame::PBWallet{{{"premium", {.Bought = 5}}}}, .LastVisitTimeStamp = 1000});
    RPC::Core::Login answer;
    // One second short of three days, so the whole days since the last visit are 2.
    answer.ResponseStatus.ServerTime = 1000 + 3 * 86400 - 1;
    answer.Wallet = {{"premium", "5"}, {"regular", "7"}};
    answer.VIPCoinsValidation = {.VIPCoins = 9};
    EXPECT_FALSE(LoginAnswer::UpdateLocalPlayerWithServerData(player, answer));
    EXPECT_EQ(player.DaysSinceLastVisit, 2);
    EXPECT_EQ(player.Wallet().WalletCurrency.at("vip").Earned, 9);

    answer.Wallet["premium"] = "6";
    EXPECT_TRUE(LoginAnswer::UpdateLocalPlayerWithServerData(player, answer));
    // The premium 6 was adopted by the call before, so only the mug makes this call return true.
    // Repeating the same answer then returns false.
    answer.VIPCoinsValidation->PhysicalInventoryItems = {{"mug", "1"}};
    EXPECT_TRUE(LoginAnswer::UpdateLocalPlayerWithServerData(player, answer));
    EXPECT_FALSE(LoginAnswer::UpdateLocalPlayerWithServerData(player, answer));
}

// The same profile is read in two forms: with typed values, as in its file, and with every value
// as text, as the server sends it. Both must give equal results. The chosen name wins over the
// Facebook one because it is marked as overriding.
TEST(Profile, ReadsBackFromItsFileAndFromTheServersTexts) {
    TamSprigProfile profile;
    profile.SetFacebookName("Linked");
    profile.SetIsDisplayNameOverriden(true);
    profile.SetDisplayName("Chosen");
    profile.SetCurrentLevelStage(2);
    profile.SetTrophies(12);
    profile.CurrentTeam = std::make_shared<RPC::Teams::TeamData>(RPC::Teams::TeamData{.Name = "Otters"});
    profile.UidToFriendsVisitData.emplace().GetVisitData("friend").AddVisitedBuildingUid("inn");

    const Data::Map file = Data::FromJson(Data(profile.Serialize()).ToJson())->AsMap();
    // "None" stands for a missing country and reads as the default, and "12.9" loses its fraction
    // to become 12. The file has no last action time, so there the result is 0.
    Data::Map texts{{"country", "None"}, {"last_action_time", "12.9"}};
    for (const auto& [key, value] : file) texts[key] = value.ToText();
    for (const Data::Map& record : {file, texts}) {
        TamSprigProfile read;
        read.Deserialize(record);
        EXPECT_EQ(read.Name(), "Chosen");
        EXPECT_EQ(std::pair(read.Trophies, read.CurrentLevelStage()), std::pair(12, 2));
        EXPECT_EQ(read.CurrentTeam->Name, "Otters");
        EXPECT_TRUE(read.UidToFriendsVisitData->GetVisitData("friend").VisitedBuildingUids().contains("inn"));
        EXPECT_EQ(read.Country() + read.HighestPassedLevelId(), "USAparis1");
        EXPECT_EQ(read.LastActiveTimeStamp(), record.contains("last_action_time") ? 12 : 0);
    }
}

TEST(GameUpdate, IsOfferedOrForcedByTheNumbersOfTheVersions) {
    using enum GameUpdateEvaluator::Method;
    const std::pair<const char*, GameUpdateEvaluator::Method> cases[] = {
        {"live-ANDROID: {LastVersion: build 1.0.10 beta, MinRequiredVersion: 1.0.0}", Optional},
        {"android: {LastVersion: v2 is 1.2.0, MinRequiredVersion: '1.1'}", Force},
        {"android: {LastVersion: 1.0.9.0, MinRequiredVersion: 1.0.9}", Optional},
        {"android: {LastVersion: 1.0.9, MinRequiredVersion: 1.0.9}", None},
        {"ios: {LastVersion: 9.0.0, MinRequiredVersion: 9.0.0}", None},
    };
    Runtime runtime;
    for (const auto& [entry, method] : cases) {
        // A new context for each row, so that the config registered for one row is not served to
        // the next.
        IncrementalContext context;
        context.AddServiceToRegister<IConfig>(TestConfig::Of(fmt::format("GameUpdateConfig: {{{}}}", entry)));
        context.RegisterContext();
        GameUpdateEvaluator evaluator(context);
        // Evaluate works out the method that GetMethod then returns, so the order of these two
        // checks matters.
        EXPECT_EQ(evaluator.Evaluate(), method != None) << entry;
        EXPECT_EQ(evaluator.GetMethod(), method) << entry;
    }
}

}  // namespace
}  // namespace QFN
