/*
 * Checks that notification counters report only changes of what they show, and that an aggregator
 * adds them into the sums read by type, such as the menu's and the store's. A Recorder subscribes
 * to a counter or a sum and keeps the status it reads at each update, so a test compares the whole
 * sequence and a repeated or missing update fails it. Init also builds the counters registered for
 * a slot, and does so again at each call.
 */
#include <gmock/gmock.h>

#include "core/context/ScopedContext.h"
#include "hud/Notifiers.h"

namespace QFN {
namespace {

using testing::ElementsAre;

struct Recorder : Object {
    explicit Recorder(INotifierStatus& source) : source(source) {
        // The parameter hides the member of the same name, so the lambda, which captures only
        // this, has to reach the member through it.
        source.StatusUpdated.Add(this, [this] { seen.push_back(this->source.GetStatus()); });
    }
    INotifierStatus& source;
    std::vector<int> seen;
};

// The first 3 is told and the second changes nothing; hiding shows 0; the reset and the 5 set
// while hidden stay silent; unhiding shows 5; then come 4 and 0. The last decrement finds 0 and
// stays there, with no update and no negative count.
TEST(Notifiers, ACounterTellsOnlyWhenWhatItShowsChanges) {
    BaseNotifier counter;
    Recorder heard(counter);
    counter.SetNotifier(3);
    counter.SetNotifier(3);
    counter.Hide(true);
    counter.ResetNotifier();
    counter.SetNotifier(5);
    counter.Hide(false);
    counter.DecrementNotifier();
    counter.ResetNotifier();
    counter.DecrementNotifier();
    EXPECT_THAT(heard.seen, ElementsAre(3, 0, 5, 4, 0));
    EXPECT_EQ(counter.GetStatus(), 0);
}

class NotifierAggregatorTest : public testing::Test {
protected:
    // Runs once both members below are built, in their order: the context exists before the
    // aggregator and outlives it.
    NotifierAggregatorTest() { notifiers.Init(context); }
    ScopedContext context;
    NotifierAggregator notifiers;
};

TEST_F(NotifierAggregatorTest, TheMenuSumsEverythingInsideAndStopsWhereASumStays) {
    Recorder menu(notifiers.GetNotifierByType(NotifierType::HudMenu));
    Recorder store(notifiers.GetNotifierByType(NotifierType::HudStore));
    notifiers.GetPassportNotifier().IncrementNotifier();
    notifiers.GetOtherQuestNotifier().IncrementNotifier();
    notifiers.GetSelfieNotifier().SetNotifier(2);
    notifiers.GetVaduNotifier().SetNotifier(1);
    notifiers.GetTipJarNotifierNotifier().SetNotifier(1);
    notifiers.GetDailyTriviaNotifier().SetNotifier(1);
    notifiers.GetBasketNotifier().SetNotifier(3);
    notifiers.GetFurryPalsNotifier().SetNotifier(4);  // in no sum
    notifiers.GetChatNotifier().SetNotifier(4);       // nor this
    notifiers.GetBasketNotifier().SetNotifier(3);
    // Each call that moves the sum adds one entry: 1, +1, +2, +1, +1, +1, +3 make 10. The tip jar,
    // the trivia and the baskets also reach the store, as 1, 2 and 5. The second basket call
    // repeats 3, so neither sum speaks again.
    EXPECT_THAT(menu.seen, ElementsAre(1, 2, 4, 5, 6, 7, 10));
    EXPECT_THAT(store.seen, ElementsAre(1, 2, 5));
    EXPECT_EQ(notifiers.GetNotifierByType(NotifierType::PassportNotifier).GetStatus(), 2);
}

TEST_F(NotifierAggregatorTest, LeaderboardsAddUpAndStrangersGetCountersOfTheirOwn) {
    notifiers.GetLeaderboardNotifier(LeaderboardNotifierType::TeamsWorld).IncrementNotifier();
    notifiers.GetLeaderboardNotifier(LeaderboardNotifierType::PlayersWeekly).IncrementNotifier();
    EXPECT_EQ(notifiers.GetNotifierByType(NotifierType::AllLeaderboardsNotifier).GetStatus(), 2);
    EXPECT_EQ(notifiers.GetNotifierByType(NotifierType::WeeklyLeaderboardsNotifier).GetStatus(), 1);
    EXPECT_THROW((void)notifiers.GetLeaderboardNotifier(static_cast<LeaderboardNotifierType>(7)), std::out_of_range);

    INotifier& race = notifiers.GetRaceEventNotifier("race");
    race.SetNotifier(1);
    EXPECT_EQ(&notifiers.GetRaceEventNotifier("race"), &race);
    EXPECT_EQ(notifiers.GetRaceEventNotifier("other").GetStatus(), 0);

    NotifierAggregator uninitialised;
    EXPECT_EQ(uninitialised.GetNotifierByType(NotifierType::HudMenu).GetStatus(), 0);
}

/// A feature's counter of its own kind, which counts its Inits.
struct FeatureCounter : BaseNotifier {
    void Init(IContext&) override { ++inits; }
    int inits = 0;
};

TEST(NotifierAggregatorSlots, EachInitMakesARegisteredCounterAnewAndCountsItWhereItsSlotStands) {
    ScopedContext context;
    NotifierAggregator notifiers;
    std::vector<std::shared_ptr<FeatureCounter>> made;
    // The lambda returns a copy of the shared pointer that it stores, so the test and the
    // aggregator hold the same counter, and made[0] stays valid after the second Init has replaced
    // it.
    notifiers.Register(NotifierSlot::PoiUnlocked,
                       [&made] { return made.emplace_back(std::make_shared<FeatureCounter>()); });
    notifiers.Init(context);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->inits, 1);
    made[0]->SetNotifier(2);
    EXPECT_EQ(notifiers.GetNotifierByType(NotifierType::POINotifier).GetStatus(), 2);
    EXPECT_EQ(notifiers.GetNotifierByType(NotifierType::HudMenu).GetStatus(), 2);

    notifiers.Init(context);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1]->inits, 1);
    EXPECT_EQ(notifiers.GetNotifierByType(NotifierType::POINotifier).GetStatus(), 0) << "the last login's counter";
    made[1]->SetNotifier(1);
    EXPECT_EQ(notifiers.GetNotifierByType(NotifierType::HudMenu).GetStatus(), 1);
    notifiers.ResetPoiUnlockerNotifier();
    EXPECT_EQ(made[1]->GetStatus(), 0);
}

}  // namespace
}  // namespace QFN
