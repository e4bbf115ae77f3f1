/*
 * Checks the daily trivia from the saved player through its manager to the pop-up and the wallet:
 * how an answer moves the streak and pays, which question a day brings, and who chooses it. The
 * tests write the streak or flags into the saved player first, then open the pop-up or call the
 * manager, which acts on that same state. The last test shuffles plain numbers and needs no
 * fixture.
 */
#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "liveops/trivia/DailyTriviaModal.h"
#include "net/TimeManager.h"
#include "support/PopupFixture.h"
#include "ui/framework/modals/IModalsManager.h"
#include "util/ListExtensions.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

class DailyTrivia : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        Resolve<LocationManager>().InitStateOfLocation("paris");
        WinParis(Resolve<LocationManager>(), Saved(), 1, 12);
        Day(0);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with
        // trivia that is locked or not initialised.
        ASSERT_TRUE(Trivia().IsInitialized());
        ASSERT_FALSE(Trivia().IsLocked());
    }
    DailyTriviaManager& Trivia() { return Resolve<DailyTriviaManager>(); }
    /// Days count by the server's last reply, which here comes now.
    void Day(int day) {
        // The stamp goes in first, so that the day is reckoned against the present and not against
        // an older reply.
        Resolve<TimeManager>().SetLastServerTimeStamp(std::floor(Time::UnixNow()));
        Trivia().SetTriviaDay(day);
    }
    Player& Saved() { return Resolve<IPlayerManager>().Player(); }
    int64_t Coins() { return Resolve<WalletManager>().Balance().GetValueFor("regular"); }
    void Open() {
        Trivia().Show(ShowMode::Immediate);
        Await("the trivia", [this] { return IsOpen(ModalsType::DailyTrivia); });
        Settle();
    }
    /// The slot that shows the answer of that index among the non-empty answers.
    std::string SlotOf(int answer) {
        // Holders are numbered from 1 in the order of the shuffle: with indexes 2, 0, 1 the answer
        // 0 stands at position 1 and so in "holder2". The question must be on screen, so this
        // works after Open() and before an answer is given.
        const auto& slots =
            driver->FindVisible("question").front()->Require<DailyTriviaQuestionScreen>().ShuffledIndexes();
        const auto found = std::ranges::find(slots, answer);
        return fmt::format("holder{}", found - slots.begin() + 1);
    }
};

TEST_F(DailyTrivia, ARightAnswerGrowsTheStreakAndPaysThirtyCoinsAStep) {
    Saved().PlayerDO().DailyTriviaStreak = 2;
    const int64_t before = Coins();
    Open();
    // Answer 0 is the right one, whichever holder the shuffle gave it. The streak goes from 2 to 3
    // and pays 3 times 30, which is 90.
    Tap(SlotOf(0));
    EXPECT_TRUE(Trivia().IsAnsweredCorrectly());
    EXPECT_EQ(Trivia().Streak(), 3);
    EXPECT_EQ(Coins(), before + 90);
    EXPECT_EQ(Trivia().GetCurrentReward().GetOr("regular"), 90);
    // The verdict shows the bonus above the base, and continuing closes the pop-up.
    EXPECT_TRUE(Sees("answer"));
    EXPECT_EQ(TextOf("badge"), "3x");
    // The bar fills up to the pin, which stops under the mark of the streak.
    Pass(2);
    const Node& header = *driver->FindVisible("DailyTriviaModal").front()->Find("header");
    const Node* mark = nullptr;
    for (const Node* rank : header.Find("ranks")->Children())
        if (rank->IsActive() && rank->Find("label")->Require<Text>().GetText() == "3x") mark = rank;
    ASSERT_TRUE(mark);
    EXPECT_NEAR(header.Find("pin")->WorldPosition().x, mark->WorldPosition().x, 20);
    Tap("claim");
    EXPECT_FALSE(IsOpen(ModalsType::DailyTrivia));
    EXPECT_FALSE(Trivia().ShouldShowHud(ScreenType::MapScreen));

    // Opened again, it shows what was answered, once.
    Open();
    EXPECT_FALSE(Sees("question"));
    EXPECT_EQ(TextOf("claim"), "Keep playing");
}

TEST_F(DailyTrivia, AWrongAnswerEndsTheStreakAndPaysNothing) {
    Saved().PlayerDO().DailyTriviaStreak = 5;
    const int64_t before = Coins();
    Open();
    Tap(SlotOf(1));
    EXPECT_TRUE(Trivia().IsAnswered());
    EXPECT_FALSE(Trivia().IsAnsweredCorrectly());
    EXPECT_EQ(Trivia().Streak(), 0);
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(TextOf("badge"), "0x");
    // Only the first tap counts.
    Trivia().AnsweredCallback(0);
    EXPECT_EQ(Saved().PlayerDO().UsedDailyTriviaUids.size(), 1u);
}

TEST_F(DailyTrivia, AFullStreakStartsAgainWhenTheQuestionIsOpened) {
    Saved().PlayerDO().DailyTriviaStreak = 7;
    Open();
    // Opening alone clears the full streak of 7, as no answer has been given yet.
    EXPECT_EQ(Trivia().Streak(), 0);
}

TEST_F(DailyTrivia, TheDaysFollowTheOrderAndAFreshCycleShufflesIt) {
    const auto& order = Trivia().OrderedTrivias();
    ASSERT_GE(order.size(), 3u);
    EXPECT_TRUE(std::ranges::is_sorted(order, {}, [](const TriviaConfig& trivia) { return trivia->Day; }));
    Day(2);
    EXPECT_EQ(Trivia().CurrentTrivia, order[2]);
    EXPECT_EQ(Trivia().GetTotalDaysSinceTriviaStart(), 2);
    EXPECT_EQ(Trivia().GetRemainingTrivias(25).size(), 1u);

    // Past the last day a new cycle starts with a seed, forgets the answers and keeps the streak.
    Saved().PlayerDO().UsedDailyTriviaUids["trivia_eiffel"] = 0;
    Saved().PlayerDO().DailyTriviaStreak = 3;
    // Days count from 0, so with n questions the last day is n - 1 and day n is the first of the
    // new cycle. The order is asked for again below, because the new seed rearranges it.
    Day(static_cast<int>(order.size()));
    EXPECT_GT(Trivia().CycleSeed(), 0);
    EXPECT_TRUE(Saved().PlayerDO().UsedDailyTriviaUids.empty());
    EXPECT_EQ(Trivia().Streak(), 3);
    EXPECT_EQ(Trivia().CurrentTrivia, Trivia().OrderedTrivias()[0]);
}

TEST_F(DailyTrivia, TheServerNamesTheTriviaUntilItHandsTheChoiceOver) {
    auto& saved = Saved().PlayerDO();
    saved.IsLocalDailyTrivia = false;
    saved.DailyTriviaSeed = 0;
    Trivia().SetCurrentTriviaUidFromServer("trivia_louvre", false);
    EXPECT_EQ(Trivia().CurrentTrivia->Uid, "trivia_louvre");
    Trivia().SetCurrentTriviaUidFromServer("no_such_trivia", false);
    EXPECT_EQ(Trivia().CurrentTrivia->Uid, "trivia_louvre");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("no_such_trivia")));

    // The true flag hands the choice over: the game draws a seed of its own, and from then on a
    // uid named by the server, such as the one below, changes nothing.
    Trivia().SetCurrentTriviaUidFromServer("", true);
    EXPECT_TRUE(saved.IsLocalDailyTrivia);
    EXPECT_GT(saved.DailyTriviaSeed, 0);
    const auto local = Trivia().CurrentTrivia;
    Trivia().SetCurrentTriviaUidFromServer("trivia_arc", false);
    EXPECT_EQ(Trivia().CurrentTrivia, local);
}

TEST(DailyTriviaOrder, OneSeedGivesOneOrderInWhichEveryQuestionMoves) {
    std::vector<int> first{1, 2, 3, 4, 5, 6, 7}, second = first;
    Shuffle(first, 4242);
    Shuffle(second, 4242);
    EXPECT_EQ(first, second);
    // Place i held i + 1 before the shuffle, so an equal value would be a question that stayed
    // where it was.
    for (int i = 0; i < 7; ++i) EXPECT_NE(first[i], i + 1);
}

}  // namespace
}  // namespace QFN
