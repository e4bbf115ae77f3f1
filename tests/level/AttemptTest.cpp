/*
 * Plays level attempts from their start to their end and checks what they cost, grant and report.
 * AttemptTest adds a recorder for analytics to the level fixture, along with access to the
 * player's items and coins. Tests prepare the inventory, wallet or config first, then open a board
 * or level, make moves and read the attempt's state or the recorded events. The last test needs no
 * level and checks the mapping from outcomes to loss reasons and results.
 */
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "board/render/TilesResources.h"
#include "currency/Currencies.h"
#include "economy/lives/LivesManager.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "economy/wallet/WalletTransactionController.h"
#include "engine/ui/Image.h"
#include "level/reports/LevelAnalyticsReporter.h"
#include "level/screen/InputController.h"
#include "level/views/SelectionIndicator.h"
#include "match3/goals/GoalsSystem.h"
#include "match3/model/Grid.h"
#include "support/LevelFixture.h"
#include "support/RecordedAnalytics.h"

namespace QFN {
namespace {

using namespace Match3;
using testing::HasSubstr;

/// Red matches in row 1 when (1, 1) and (1, 2) swap.
constexpr auto Board = "G Y B G / Y R Y B / R B R G / B G B Y";

class AttemptTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        analytics = RecordedAnalytics::Add();
    }

    [[nodiscard]] Inventory& Items() { return Resolve<IPlayerManager>().PlayerInventory(); }
    // Books the difference to the present balance, not the amount itself: with 500 held and 2000
    // wanted it earns 1500.
    void SetCoins(int64_t coins) {
        auto& wallet = Resolve<WalletManager>();
        const int64_t delta = coins - wallet.Balance().GetValueFor(WalletCurrencies::REGULAR_CURRENCY);
        wallet.TransactionController().MakeTransaction(Transaction()
                                                           .Earn(WalletCurrencies::REGULAR_CURRENCY, delta)
                                                           .AddTag(TransactionTag::Debug)
                                                           .SetIsHidden(true));
    }
    /// The events of that name since the last call, as their texts.
    std::vector<std::string> Reported(std::string_view name) {
        std::vector<std::string> found;
        // The exchange empties the whole record, so events of other names are dropped too and a
        // second call sees just what came after the first. The space and brace after the name keep
        // "level" from matching "level_stuck".
        for (const std::string& event : std::exchange(analytics->events, {}))
            if (event.starts_with(fmt::format("{} {{", name))) found.push_back(event);
        return found;
    }

    std::shared_ptr<RecordedAnalytics> analytics;
};

// Infinite lives let a level begin with no life left. Should they end before its first move, that move spends a life
// only if there is one: the lives before it, and after.
class InfiniteLivesEndTest : public AttemptTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(InfiniteLivesEndTest, BeforeTheFirstMoveTheMoveSpendsOnlyALifeThatIsThere) {
    const auto [before, after] = GetParam();
    auto& lives = Resolve<LivesManager>();
    while (lives.GetNumberOfLives() > before) lives.SpendLife(true);
    // The period must begin before the level opens, because with no life left it is what lets the
    // level start.
    lives.SetInfiniteTimePeriod(1);
    Open("paris3");
    Pass(61);
    // Guards the premise: were the period still running, the move below would say nothing about
    // spending a life.
    ASSERT_FALSE(lives.IsInfiniteLivesActive());
    Move();
    EXPECT_EQ(lives.GetNumberOfLives(), after);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// With 0 lives the count stays at 0 instead of going below, and no error is logged; with 2 the
// first move leaves 1.
INSTANTIATE_TEST_SUITE_P(Lives, InfiniteLivesEndTest, testing::Values(std::pair{0, 0}, std::pair{2, 1}));

TEST_F(AttemptTest, TheScoreRulesComeFromTheRecordNamedDefaultOnly) {
    // The record served here is spelled with a capital D, and its bomb score of 99 must not reach
    // the rules.
    ServeConfig("GoalScoreConfig",
                "Default: {ScoreMultipliers: {GoodScoreMult: 1}, TileSpecDestroyScores: {Bomb: 99}}");
    OpenBoard({.Picture = "G Y B G / Y R Y B / R B R G / B G B Y"});
    EXPECT_NE(InLevel<GoalsSystem>().Rules.GetTileSpecDestroyScore(TileSpeciality::Bomb), 99);
}

TEST_F(AttemptTest, ExtraMovesFromTheInventoryAreAddedToTheAttemptAndUsedUp) {
    Items().AddBooster(InventoryItems::EXTRA_MOVE_BOOSTER, 3);
    OpenBoard({.Picture = Board, .Moves = 20});
    // 20 moves of the board and 3 from the inventory. The stock is used up at the opening, before
    // any move is made.
    EXPECT_EQ(Attempt().RemainingMoves(), 23);
    EXPECT_EQ(Items().GetBoosterAmount(InventoryItems::EXTRA_MOVE_BOOSTER), 0);
    Swap({1, 1}, {1, 2});
    EXPECT_EQ(Attempt().RemainingMoves(), 22);
}

TEST_F(AttemptTest, MovesBoughtAfterATickingBombWentOffWindItUpInsteadOfAddingMoves) {
    SetCoins(2000);
    // The letter t after a G puts the ticking modifier on that tile. With a count of 1, the first
    // move sets it off.
    OpenBoard({.Picture = "Gt Y B G / Y R Y B / R B R G / B G B Y", .Legend = {{'t', "TickingCount=1"}}, .Moves = 20});
    Swap({1, 1}, {1, 2});
    Settle();
    EXPECT_EQ(Attempt().RemainingMoves(), 20) << "the move that let it go off costs nothing";
    EXPECT_TRUE(Attempt().GameEnded());
    ASSERT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));

    Tap("OutOfMovesPanel/buy");
    Settle();
    EXPECT_FALSE(Attempt().GameEnded());
    EXPECT_EQ(Attempt().RemainingMoves(), 20);
    // Counted so that the loop cannot pass on a board where the ticking tile has vanished.
    int ticking = 0;
    for (const Cell& cell : Attempt().Grid().Cells()) {
        // A cell may hold no tile, so the pointer is tested before the state is asked for.
        if (!cell.Tile || !cell.Tile->Is(TileState::TickingMod)) continue;
        ++ticking;
        EXPECT_EQ(cell.Tile->GetParam(TileParamEnum::TickingCount), 5) << fmt::format("{}", cell.Coords);
    }
    EXPECT_EQ(ticking, 1);
    // An offer of no moves is refused, which the return value tells.
    EXPECT_FALSE(Attempt().AddExtraMoves(0));
}

TEST_F(AttemptTest, ALevelAtItsLastStageIsReportedAsTheHardestAndAnAdBonusIsCountedOnce) {
    // As a rewarded video at the level's start gives it.
    Items().AddBooster("bomb", 1);
    // The bonus mark names a booster that is also in stock; the attempt uses up the stock and
    // clears the mark.
    Items().BonusBooster = "bomb";
    Open("paris1", Stage::Complete);
    // Reading here also empties the record, so the later reading covers what follows the start.
    const std::vector<std::string> start = Reported("start_level");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_THAT(start[0], HasSubstr(R"("difficulty":4)"));
    EXPECT_THAT(start[0], HasSubstr(R"("event_list":"")"));

    // A move comes first so that this counts as leaving a level in play, which is a different
    // outcome from ExitWithoutPlaying.
    Move();
    Controller().Leave();
    Settle();
    const std::vector<std::string> end = Reported("level");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_THAT(end[0], HasSubstr(R"("ad_bonus":3)"));
    EXPECT_THAT(end[0], HasSubstr(R"("loss_reason":"None")")) << "an exit is no lack of moves";
    EXPECT_EQ(Items().BonusBooster, "");
    EXPECT_EQ(Items().GetBoosterAmount("bomb"), 0) << "placed at the start";
}

TEST_F(AttemptTest, OnlyTheFirstStuckActionOfAnAttemptIsReported) {
    OpenBoard({.Picture = Board});
    // One reporter serves both boards of this test, so opening the second must renew its right to
    // report.
    auto& reporter = InLevel<LevelAnalyticsReporter>();
    reporter.ReportStuckEvent(Attempt().Level(), "first");
    reporter.ReportStuckEvent(Attempt().Level(), "second");
    const std::vector<std::string> stuck = Reported("level_stuck");
    ASSERT_EQ(stuck.size(), 1u);
    EXPECT_THAT(stuck[0], HasSubstr(R"("stuck_details":"first")"));
    // The pattern stops at the opening quote: the field has to be there as a text, whatever it
    // holds.
    EXPECT_THAT(stuck[0], HasSubstr(R"("player_moves":")"));

    OpenBoard({.Picture = Board});
    reporter.ReportStuckEvent(Attempt().Level(), "next attempt");
    EXPECT_EQ(Reported("level_stuck").size(), 1u);
}

TEST_F(AttemptTest, TheSelectionMarkerIsACellWideAndHiddenOnceAChoiceIsLetGo) {
    OpenBoard({.Picture = Board});
    // The cast to a reference throws if the level uses another kind of indicator, so no null check
    // is needed.
    auto& marker = dynamic_cast<SelectionIndicator&>(InLevel<ISelectionIndicator>());
    EXPECT_EQ(marker.GetNode().Size(), InLevel<TilesResources>().SelectionIndicatorSize());
    // Without this, two sizes of zero would satisfy the comparison above.
    EXPECT_GT(marker.GetNode().Size().x, 0);
    auto& touches = InLevel<IInputController>();
    touches.SelectTile({1, 1});
    touches.UnselectTileAndClearState();
    EXPECT_FALSE(marker.GetNode().Require<Image>().IsEnabled());
}

TEST(LevelOutcomeExtensionsTest, TheLossReasonIsTheLeastReachedGoalOfALackOfMoves) {
    using enum LevelOutcome;
    // Score and Ivy tie at 0.2, below Red's 0.5, and the one listed first gives the reason.
    const OrderedMap<GoalType, float> progress{{GoalType::Red, 0.5f}, {GoalType::Score, 0.2f}, {GoalType::Ivy, 0.2f}};
    // Lose and OutOfMoves look at the progress; a bomb or a failed shuffle is its own reason, and
    // the other outcomes have none. Every loss has the result 0.
    const struct {
        LevelOutcome Outcome;
        std::string Reason;
        int Result;
    } cases[] = {{Lose, "Score", 0},
                 {OutOfMoves, "Score", 0},
                 {TickingBombExpired, "TickingBomb", 0},
                 {ShuffleFailed, "ShuffleFailed", 0},
                 {Win, "None", 1},
                 {Exit, "None", 2},
                 {ExitWithoutPlaying, "None", 3}};
    for (const auto& [outcome, reason, result] : cases) {
        EXPECT_EQ(LevelOutcomeExtensions::GetLossReason(outcome, progress), reason) << ToString(outcome);
        EXPECT_EQ(LevelOutcomeExtensions::GetResult(outcome), result) << ToString(outcome);
    }
    // With no goals to compare, even a lack of moves has no reason to name.
    EXPECT_EQ(LevelOutcomeExtensions::GetLossReason(OutOfMoves, {}), "None");
}

}  // namespace
}  // namespace QFN
