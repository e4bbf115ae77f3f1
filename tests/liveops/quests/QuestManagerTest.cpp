/*
 * Runs the game's quest manager over a small YAML config and checks how quests start, pay out,
 * expire, migrate, get sorted and feed the badges. The conditions in that config read visited
 * markers, so a test moves a quest on by setting a marker and letting frames run. Listeners on the
 * event dispatcher write the uids of started quests, completed quests and done objectives into
 * three lists, which the tests compare in order. The managers can be initialised again inside a
 * test, which acts out a restart, because the player's saved records outlive the quests built from
 * them.
 */
#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/events/IEventDispatcher.h"
#include "core/routines/CoroutineExecutor.h"
#include "core/screens/IScreensManager.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "expr/LuaManager.h"
#include "liveops/quests/QuestCompletionNotifiers.h"
#include "liveops/quests/QuestManager.h"
#include "liveops/quests/QuestsSorter.h"
#include "net/TimeManager.h"
#include "support/GameFixture.h"
#include "support/TestConfig.h"
#include "world/cities/LocationManager.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Conditions read markers that a test sets with MarkAsVisited, which also refreshes the quests.
constexpr auto ErrandQuests = R"yaml(
QuestConfig:
  a_errand:
    Category: WC
    Location: paris
    Priority: 2
    ObjectivesFb:
      - {Uid: first, QuestId: a_errand, CompleteCondition: "player:IsVisited('first')", Reward: {regular: 10, special_reward: 1}}
      - {Uid: second, QuestId: a_errand, Parent: first, CompleteCondition: "player:IsVisited('second')", Reward: {regular: 20}}
    RewardFb: {regular: 100}
  b_follow_up:
    Category: WC
    Location: paris
    Priority: 1
    Requirements: [a_errand]
    EnableCondition: "player:IsVisited('open_b')"
    ObjectivesFb:
      - {Uid: only, QuestId: b_follow_up, CompleteCondition: "player:IsVisited('b_done')"}
  c_timed:
    Category: WC
    Location: paris
    EnableCondition: "player:IsVisited('open_c')"
    ObjectivesFb:
      - {Uid: hurry, QuestId: c_timed, Duration: 60, CompleteCondition: "player:IsVisited('hurry')"}
  d_wonder:
    Category: WL
    Location: paris
    Priority: 5
    EnableCondition: "player:IsVisited('open_d')"
    ObjectivesFb:
      - {Uid: levels, QuestId: d_wonder, CompleteCondition: "player:IsVisited('levels')", RelatedLevel: paris10}
      - {Uid: build, QuestId: d_wonder, ObjectiveCategory: Building, ObjectiveCategoryParameter: paris_notredame,
         CompleteCondition: "player:IsVisited('build')"}
    RewardFb: {regular: 1000}
  e_blueprint:
    Category: WC
    Location: paris
    EnableCondition: "player:IsVisited('open_e')"
    ObjectivesFb:
      - {Uid: plan, QuestId: e_blueprint, ObjectiveCategory: Blueprint, ObjectiveCategoryParameter: paris_louvre,
         CompleteCondition: "player:IsVisited('plan')"}
  f_counting:
    Category: WC
    Location: paris
    EnableCondition: "player:IsVisited('open_f')"
    ObjectivesFb:
      - {Uid: count, QuestId: f_counting, Message: poi_entity_unlocked, CompleteCondition: "false",
         ProgressCondition: "locs:GetTotalLevelsAtMinStage('paris', 0)", StartProgress: 2, ProgressiveObjective: 5}
  g_newyork:
    Category: WC
    Location: newyork
    ObjectivesFb:
      - {Uid: far, QuestId: g_newyork, CompleteCondition: "true"}
)yaml";

/// The game's own quest manager, started again over the quests above.
class QuestManagerTest : public GameFixture {
protected:
    // The quests' configs hold no texts.
    QuestManagerTest() { remindersEnabled = false; }
    // The listeners go in before InitQuests, so an event raised while the quests are being set up
    // lands in the lists too. Start comes first because Resolve needs the running game.
    void SetUp() override {
        Start();
        Resolve<IEventDispatcher>().AddListener<QuestStartedEvent>(
            &_listener, [this](const QuestStartedEvent& event) { started.push_back(event.Data.QuestConfig.Uid()); });
        Resolve<IEventDispatcher>().AddListener<QuestCompletedEvent>(
            &_listener,
            [this](const QuestCompletedEvent& event) { completed.push_back(event.Data.QuestConfig.Uid()); });
        Resolve<IEventDispatcher>().AddListener<ObjectiveCompletedEvent>(
            &_listener,
            [this](const ObjectiveCompletedEvent& event) { done.push_back(event.Data.ObjectiveConfig.Uid()); });
        InitQuests();
    }

    // The order follows the dependencies: the objectives manager gets the player's saved progress,
    // the quest manager gets the objectives manager, and the sorter gets the quest manager. A
    // second call rebuilds the quests from the config as it then is, while the player's records
    // stay.
    void InitQuests() {
        Objectives().Init(Player().ObjectivesProgress(), Resolve<LuaManager>(), Resolve<TimeManager>());
        Manager().Init(*config, Objectives(), Resolve<LuaManager>(), Resolve<IEventDispatcher>(),
                       Resolve<WalletManager>(), Resolve<IPlayerManager>(), Resolve<MapPlaceableManager>(),
                       Resolve<ICoroutineExecutor>(), Resolve<LocationManager>(), Resolve<IScreensManager>());
        // As at login: the lists of the quest views follow the same quests.
        App().Managers().Get<QuestsSorter>().Init(Manager(), Resolve<IPlayerManager>(), *config);
    }

    QuestManager& Manager() { return App().Managers().Get<QuestManager>(); }
    PlayerObjectivesManager& Objectives() { return App().Managers().Get<PlayerObjectivesManager>(); }
    QFN::Player& Player() { return Resolve<IPlayerManager>().Player(); }
    // The result is dereferenced unchecked, so the uid must be in the config. A config update
    // makes new quests, so calls before and after one return different objects.
    Quest& QuestOf(std::string_view uid) { return *Manager().GetQuest(uid); }
    ObjectiveState StateOf(std::string_view quest, std::string_view objective) {
        return QuestOf(quest).GetObjectiveState(objective);
    }
    // Reads the "regular" currency alone; a reward of another kind does not show up in this
    // number.
    int64_t Coins() { return Resolve<WalletManager>().Balance().GetValueFor("regular"); }
    // The frames after the marker let postponed work finish, such as the event of a done
    // objective, so a test can read the lists straight after the call.
    void Mark(std::string_view marker) {
        Player().MarkAsVisited(marker);
        Frames();
    }

    // Kept as a member so that a test can add YAML to it later and then call InitQuests or trigger
    // a config update.
    std::shared_ptr<TestConfig> config = TestConfig::Of(ErrandQuests);
    // Filled in order of arrival with duplicates kept, so an ElementsAre check also proves that no
    // event came twice.
    std::vector<std::string> started, completed, done;

private:
    // All three subscriptions are registered under this object. Being declared after the lists, it
    // is destroyed before them.
    Object _listener;
};

// a_errand has neither a requirement nor an enable condition, so the first refresh starts it.
// g_newyork has none either and its objective's condition is plainly true, so its city alone holds
// it back.
TEST_F(QuestManagerTest, StartsQuestsWhoseCityRequirementsAndConditionAllow) {
    Manager().QuestsConditionsRefresh();
    EXPECT_THAT(started, ElementsAre("a_errand"));
    EXPECT_EQ(QuestOf("a_errand").GetState(), QuestState::InProgress);
    EXPECT_EQ(StateOf("a_errand", "first"), ObjectiveState::InProgress);
    EXPECT_EQ(StateOf("a_errand", "second"), ObjectiveState::Inactive) << "waits for its parent";
    EXPECT_EQ(QuestOf("g_newyork").GetState(), QuestState::WaitingForCondition) << "New York is locked";

    // This meets the enable condition of b_follow_up, but its Requirements name a_errand as well,
    // and both must hold before it starts.
    Mark("open_b");
    EXPECT_EQ(QuestOf("b_follow_up").GetState(), QuestState::WaitingForCondition) << "a_errand is not over";
    EXPECT_THAT(Manager().GetQuestsInProgress("paris"), ElementsAre(&QuestOf("a_errand")));
}

TEST_F(QuestManagerTest, ClaimsPayObjectivesAndTheEndPaysTheQuestAndOpensTheNext) {
    // Opened early, so that the unfinished a_errand is the one thing still holding b_follow_up
    // back.
    Mark("open_b");
    Manager().QuestsConditionsRefresh();
    // Read before any claim, so the sums below hold nothing but the rewards of this test.
    const int64_t coins = Coins();

    // Meeting the condition makes the objective Done and pays nothing yet; the coins come with
    // ClaimObjective.
    Mark("first");
    EXPECT_EQ(StateOf("a_errand", "first"), ObjectiveState::Done);
    EXPECT_THAT(done, ElementsAre("first")) << "on the next frame";
    QuestOf("a_errand").ClaimObjective("first");
    EXPECT_EQ(Coins(), coins + 10) << "special_reward is no currency";
    EXPECT_EQ(StateOf("a_errand", "first"), ObjectiveState::Claimed);
    EXPECT_EQ(StateOf("a_errand", "second"), ObjectiveState::InProgress);

    Mark("second");
    QuestOf("a_errand").ClaimObjective("second");
    // The second claim pays twice: 20 for its own objective and, being the last one open, the
    // quest's 100. With the 10 of the first claim that makes 130 above the starting balance.
    EXPECT_EQ(Coins(), coins + 10 + 20 + 100);
    EXPECT_THAT(completed, ElementsAre("a_errand"));
    EXPECT_EQ(QuestOf("a_errand").GetState(), QuestState::AllObjectivesClaimed);
    EXPECT_THAT(Player().CompletedQuests(), ElementsAre("a_errand"));
    EXPECT_FALSE(Objectives().HasObjectiveStarted("a_errand", "first")) << "an ended quest keeps no records";
    // No marker is set after the last claim, so completing a_errand is itself enough to have
    // b_follow_up looked at again and started.
    EXPECT_EQ(QuestOf("b_follow_up").GetState(), QuestState::InProgress);
}

/// Counts the flights of each tag, and lets the test say when a goal's flight has landed.
class FlightsByTag : public IUIWalletManager {
public:
    // Only a reference is kept, so the real wallet manager must outlive this one.
    explicit FlightsByTag(IUIWalletManager& real) : _real(real) {}
    // Starts no flight. It counts the request and stores the callback, so nothing lands until the
    // test runs that callback.
    void VisualizeAllTransactionsWithTag(std::string_view tag, std::function<void()> landed,
                                         std::shared_ptr<const CurrencyFlightSettings>) override {
        ++flights[std::string(tag)];
        // The parameter hides the member of the same name, hence the explicit this. A request
        // without a callback is counted but not stored, so the list can be shorter than the sum of
        // the counts.
        if (landed) this->landed.push_back(std::move(landed));
    }
    void AddFlyingCurrencySourceTransform(std::string_view, Node*) override {}
    void OverrideFlyingCurrencySourceTransform(std::string_view, Node*) override {}
    void SetCurrencyInstance(std::string_view, Node*) override {}
    void HideScrim(float) override {}
    ICurrencyImpactController& ImpactController() override { return _real.ImpactController(); }

    std::map<std::string, int> flights;
    // In order of request: after the two claims the front belongs to the first goal and the back
    // to the second.
    std::vector<std::function<void()>> landed;

private:
    IUIWalletManager& _real;
};

// A goal's reward flies first and the quest's, which the goal's claim completes, once it has landed, or after six
// seconds if its landing is never told: once, and never on the wait of an earlier goal.
class QuestRewardFlightTest : public QuestManagerTest, public testing::WithParamInterface<bool> {};

// The first goal lands at once but its six seconds are still running when the second claim
// completes the quest. The test therefore tells apart a wait tied to the latest claim and one left
// over from the earlier claim.
TEST_P(QuestRewardFlightTest, FliesOnceAfterTheGoalThatCompletedTheQuest) {
    const bool landingTold = GetParam();
    FlightsByTag wallet(Resolve<IUIWalletManager>());
    // The manager gets the address of a local, which is why the real wallet manager is put back at
    // the end of the test.
    Manager().SetUIWalletManager(&wallet);
    const auto questFlights = [&wallet] { return wallet.flights[TransactionTag::Quest]; };
    Manager().QuestsConditionsRefresh();
    Mark("first");
    QuestOf("a_errand").ClaimObjective("first");
    ASSERT_EQ(wallet.landed.size(), 1u);
    wallet.landed.front()();  // the first goal's coins land at once
    Pass(1);
    Mark("second");
    QuestOf("a_errand").ClaimObjective("second");
    ASSERT_THAT(completed, ElementsAre("a_errand"));
    ASSERT_EQ(wallet.landed.size(), 2u);
    EXPECT_EQ(questFlights(), 0) << "the quest waits for the second goal's flight";
    // With the second that passed before, about 6.5 seconds have gone since the first claim but
    // only 5.5 since the second. A wait counted from the first claim would have flown the quest's
    // reward by now.
    Pass(5.5);
    EXPECT_EQ(questFlights(), 0) << "six seconds after the first claim, still within the second's wait";
    if (landingTold) {
        wallet.landed.back()();
        EXPECT_EQ(questFlights(), 1) << "the second goal's coins have landed";
    }
    // About 7.5 seconds after the second claim the wait has run out. If the landing was told, the
    // flight has already happened and the timeout must not add another; if not, the timeout is
    // what starts it.
    Pass(2);
    EXPECT_EQ(questFlights(), 1) << "seven seconds after the second claim";
    // In the run without a told landing, the last callback comes only now, after the wait has
    // ended by itself. The count must stay at 1.
    if (!landingTold) wallet.landed.back()();
    Pass(7);
    EXPECT_EQ(questFlights(), 1) << "the quest's reward flies once";
    EXPECT_EQ(wallet.flights[TransactionTag::GoalObjective], 2);
    Manager().SetUIWalletManager(&Resolve<IUIWalletManager>());
}

// With true the landing ends the wait, with false the six seconds do; the same body checks both.
INSTANTIATE_TEST_SUITE_P(Landings, QuestRewardFlightTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Told" : "NeverTold"; });

TEST_F(QuestManagerTest, AClaimOfAnObjectiveThatIsNotDoneChangesNothing) {
    Manager().QuestsConditionsRefresh();
    const int64_t coins = Coins();
    QuestOf("a_errand").ClaimObjective("first");
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(StateOf("a_errand", "first"), ObjectiveState::InProgress);
    // One refused claim logs one error, which names both the state that stopped it and the quest.
    const auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("with state: InProgress"));
    EXPECT_THAT(errors[0], testing::HasSubstr("a_errand:"));
}

// The objectives of d_wonder carry no reward but its RewardFb holds 1000, so an unchanged balance
// shows that this sum is not paid for a quest of category WL.
TEST_F(QuestManagerTest, AWonderQuestPaysNoQuestReward) {
    Mark("open_d");
    const int64_t coins = Coins();
    Mark("levels");
    QuestOf("d_wonder").ClaimObjective("levels");
    Mark("build");
    QuestOf("d_wonder").ClaimObjective("build");
    EXPECT_THAT(completed, ElementsAre("d_wonder"));
    EXPECT_EQ(Coins(), coins);
    // The placeable is the ObjectiveCategoryParameter of the quest's Building objective; the first
    // objective, "levels", names none.
    EXPECT_EQ(QuestOf("d_wonder").GetPlaceable(), "paris_notredame");
    EXPECT_EQ(Manager().GetPlaceableQuestByPOI("paris_notredame"), "d_wonder");
    EXPECT_EQ(Manager().GetQuestForPOIEntity("paris_notredame"), &QuestOf("d_wonder"));
    // e_blueprint has not been started here, as its marker is not set, so the lookup goes by what
    // the config names and not by the quest's state.
    EXPECT_EQ(Manager().GetQuestForPOIEntity("paris_louvre"), &QuestOf("e_blueprint")) << "a blueprint names it too";
}

TEST_F(QuestManagerTest, AnObjectiveExpiresAtTheFirstCheckAfterItsTimeAndEndsItsQuest) {
    Mark("open_c");
    // Holding the reference through the whole test is fine because no config update happens in
    // between.
    Quest& quest = QuestOf("c_timed");
    EXPECT_TRUE(quest.IsObjectiveExpirable("hurry"));
    EXPECT_EQ(quest.GetObjectiveRemainingTime("hurry"), 60);
    // Moving the creation time back stands in for waiting. 59.4 of the 60 seconds are used up, so
    // about 0.6 are left; that is reported as 1 and the quest goes on.
    quest.ForceSetObjectiveCreationTime("hurry", quest.GetObjectiveCreationTime("hurry") - 59.4);
    Manager().QuestsConditionsRefresh();
    EXPECT_EQ(quest.GetState(), QuestState::InProgress);
    EXPECT_EQ(quest.GetObjectiveRemainingTime("hurry"), 1);

    // Now 59.6 seconds have been taken off in all, which leaves at most 0.4. That is little enough
    // for the next check to end the quest.
    quest.ForceSetObjectiveCreationTime("hurry", quest.GetObjectiveCreationTime("hurry") - 0.2);
    Mark("hurry");  // The time ran out first: the condition no longer counts.
    // An expired quest goes into a list of its own and raises no completed event, so code that
    // waits for completion does not hear of it.
    EXPECT_THAT(Player().ExpiredQuests(), ElementsAre("c_timed"));
    EXPECT_THAT(completed, IsEmpty());
    // The objective ends up Claimed although nobody claimed it; this state alone does not tell
    // that a reward was paid.
    EXPECT_EQ(quest.GetObjectiveState("hurry"), ObjectiveState::Claimed);
    EXPECT_TRUE(quest.IsFinished(true));
    EXPECT_FALSE(quest.IsFinished(false) && Manager().IsQuestCompleted("c_timed"));

    // Its enable condition still holds, but an expired quest is over: it neither runs again nor expires again.
    quest.ForceUpdate();
    EXPECT_EQ(quest.GetState(), QuestState::WaitingForCondition);
    // c_timed appears once, so the forced update did not start it again. a_errand is there because
    // the refresh that comes with a marker starts it as well.
    EXPECT_THAT(started, ElementsAre("a_errand", "c_timed"));
    EXPECT_FALSE(Objectives().HasObjectiveStarted("c_timed", "hurry"));
}

// The marker "plan" is not set and ClaimObjective is not called: an objective of category
// Blueprint goes to Claimed as soon as its quest runs and is checked. It still raises the done
// event, so listeners need no special case.
TEST_F(QuestManagerTest, ABlueprintIsClaimedAtItsFirstCheck) {
    Mark("open_e");
    EXPECT_EQ(StateOf("e_blueprint", "plan"), ObjectiveState::Claimed);
    Frames();
    EXPECT_THAT(done, ElementsAre("plan"));
    // The completion condition becomes true only now, and makes no difference to an objective that
    // is already claimed.
    Mark("plan");
    EXPECT_EQ(StateOf("e_blueprint", "plan"), ObjectiveState::Claimed) << "only objectives in progress are checked";
}

// Two figures are kept apart. The accumulator sums the messages, while the progress number comes
// from ProgressCondition, held between StartProgress 2 and ProgressiveObjective 5: 0 levels give
// 2, 3 give 3 and 9 give 5. The completion condition is "false", so the objective stays in
// progress and keeps listening.
TEST_F(QuestManagerTest, MessagesCountIntoTheObjectivesInProgressThatListen) {
    Mark("open_f");
    auto& events = Resolve<IEventDispatcher>();
    events.TriggerEvent(TrackObjectiveProgressEvent({.EventName = "poi_entity_unlocked", .Progress = 1}));
    events.TriggerEvent(TrackObjectiveProgressEvent({.EventName = "poi_entity_unlocked", .Progress = 2.5f}));
    events.TriggerEvent(TrackObjectiveProgressEvent({.EventName = "other", .Progress = 7}));
    // 1 + 2.5 make 3.5. The message named "other" is not the one in the objective's Message field,
    // so its 7 is left out.
    EXPECT_FLOAT_EQ(Objectives().GetObjectiveProgress("f_counting", "count")->Accumulator, 3.5f);
    // Fewer than two levels have a state: the figure starts at StartProgress.
    EXPECT_EQ(
        Manager().GetObjectiveProgressNumber("f_counting", "count"),
        std::max(2, std::min(5, [&] { return Resolve<LocationManager>().GetTotalLevelsAtMinStage("paris", 0); }())));
}

TEST_F(QuestManagerTest, AfterARestartARunningQuestEntersAgainAtTheFirstRefresh) {
    // Marked before the explicit refresh, so the condition already holds and the objective is Done
    // before the restart.
    Mark("first");
    Manager().QuestsConditionsRefresh();
    ASSERT_EQ(StateOf("a_errand", "first"), ObjectiveState::Done);
    // Emptied so that the check below sees only what is raised after the restart.
    started.clear();

    // The state of a quest is not restored by this: it begins at WaitingForCondition again. What
    // survives are the objective records in the player's progress, and entering the quest picks up
    // from them.
    InitQuests();
    EXPECT_EQ(QuestOf("a_errand").GetState(), QuestState::WaitingForCondition);
    Manager().QuestsConditionsRefresh();
    EXPECT_THAT(started, ElementsAre("a_errand"));
    EXPECT_EQ(StateOf("a_errand", "first"), ObjectiveState::Done) << "the saved record stays";
    // The first objective is Done but not claimed, and the second is under way all the same.
    EXPECT_EQ(StateOf("a_errand", "second"), ObjectiveState::InProgress) << "the first objective without a record";
}

TEST_F(QuestManagerTest, CompletedQuestsThatAreGoneFinishTheCitysWonderQuestsInTheirPlace) {
    config->Add(R"yaml(
QuestConfig:
  d_second_wonder: {Category: WL, Location: paris, Priority: 1, ObjectivesFb: [{Uid: x, QuestId: d_second_wonder}]}
  d_third_wonder: {Category: WL, Location: paris, Priority: 3, ObjectivesFb: [{Uid: y, QuestId: d_third_wonder}]}
)yaml");
    // Two of the three uids have no quest in the config. The known one, a_errand, stands between
    // them to show that it is kept.
    Player().CompletedQuests() = {"paris_old1", "a_errand", "paris_old2"};
    InitQuests();
    // Each uid that is gone gives way to one WL quest of Paris, lowest priority first. The
    // candidates have priorities 1, 3 and 5, so two lost uids finish d_second_wonder and
    // d_third_wonder and leave d_wonder open.
    EXPECT_THAT(Player().CompletedQuests(), ElementsAre("a_errand", "d_second_wonder", "d_third_wonder"));
    EXPECT_EQ(QuestOf("d_wonder").GetState(), QuestState::WaitingForCondition) << "its priority 5 came last";
    EXPECT_THAT(started, IsEmpty());
    EXPECT_THAT(completed, IsEmpty()) << "a migration raises no event";
}

TEST_F(QuestManagerTest, AQuestHandedOutBeforeAConfigUpdateStaysGoodAfterIt) {
    Manager().QuestsConditionsRefresh();
    Quest* before = &QuestOf("a_errand");
    config->Add("QuestConfig: {a_errand: {Priority: 7}}");
    // The manager rebuilds its quests on this event, as the changed address and the new priority
    // below show.
    config->TriggerOnConfigUpdated();
    EXPECT_NE(&QuestOf("a_errand"), before) << "the quests are made anew";
    EXPECT_EQ(QuestOf("a_errand").QuestConfig().Priority(), 7);
    // The old pointer is still used after the rebuild, so replaced quests have to stay alive.
    // Destroying them on an update would leave dangling pointers with whoever was handed one
    // earlier.
    EXPECT_EQ(before->GetState(), QuestState::InProgress) << "progress survives the update";
    EXPECT_EQ(before->GetObjectiveState("first"), ObjectiveState::InProgress);
}

TEST_F(QuestManagerTest, RecordsOfQuestsThatAreGoneAreDroppedAtStart) {
    // Written straight into the saved progress, since a quest without a config could not be
    // started through the manager.
    Player().ObjectivesProgress().StartObjective("gone", "old", ObjectiveState::InProgress, 0, 0, 1);
    InitQuests();
    EXPECT_FALSE(Objectives().HasObjectiveStarted("gone", "old"));
    // The order counts: first the missing config is reported, then the removal of the record.
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Missing config for gone:old"),
                                          testing::HasSubstr("Removed objectives old")));
}

TEST_F(QuestManagerTest, TheSorterShowsTheCitysMainQuestAndItsOtherObjectivesDoneFirst) {
    auto& sorter = App().Managers().Get<QuestsSorter>();
    sorter.Init(Manager(), Resolve<IPlayerManager>(), *config);
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    EXPECT_THAT(sorter.GetListOfObjectivesByCategory(QuestCategory::WL), IsEmpty()) << "not started";

    // These markers set up one quest under way in WL and two in WC, one of them timed and the
    // other with a finished objective.
    Mark("open_d");
    Mark("open_c");
    Mark("first");
    const auto uids = [](const std::vector<FBConfig::QuestObjectiveConfig>& objectives) {
        std::vector<std::string> list;
        for (const auto& objective : objectives) list.push_back(objective.Uid());
        return list;
    };
    // d_wonder has two objectives, and "build" is not listed while "levels" is still open.
    EXPECT_THAT(uids(sorter.GetListOfObjectivesByCategory(QuestCategory::WL)), ElementsAre("levels"));
    EXPECT_EQ(sorter.WlRelatedQuest().Uid(), "d_wonder");
    // "first" leads because it is done. The others are still in progress and follow it, although
    // "second" belongs to the same quest as "first" and "hurry" to another.
    EXPECT_THAT(uids(sorter.GetListOfObjectivesByCategory(QuestCategory::WC)), ElementsAre("first", "hurry", "second"))
        << "the first is reached, and its child under way";
    // The related quest goes with the category listed last: d_wonder after the WL list, nothing
    // after the WC list. Read it right after the list it belongs to.
    EXPECT_FALSE(sorter.WlRelatedQuest());
    // Only c_timed gives an objective a Duration, so there is one entry and not one for each quest
    // shown.
    EXPECT_THAT(sorter.GetExpirationTimingsOfActualQuestsByCategory(QuestCategory::WC), ElementsAre(60));
    EXPECT_THAT(sorter.GetListOfObjectivesByCategory(QuestCategory::LP), IsEmpty());
    EXPECT_EQ(sorter.GetCategoryByQuestUid("d_wonder"), QuestCategory::WL);
    EXPECT_EQ(sorter.GetCategoryByQuestUid("c_timed"), QuestCategory::WC);
    // The finished "first" of a_errand waits for its claim at this point but is in WC, so it does
    // not count. Once "levels" of the WL quest is done, the answer turns true.
    EXPECT_FALSE(sorter.IsThereAnyWaitingForClaimSpecialQuests());
    Mark("levels");
    EXPECT_TRUE(sorter.IsThereAnyWaitingForClaimSpecialQuests());
}

TEST_F(QuestManagerTest, EachBadgeCountsTheEventsOfItsCategory) {
    config->Add(R"yaml(
QuestConfig:
  travel_badge:
    Category: WC
    Location: paris
    EnableCondition: "player:IsVisited('open_badges')"
    ObjectivesFb:
      - {Uid: one, QuestId: travel_badge, CompleteCondition: "player:IsVisited('badge')"}
      - {Uid: two, QuestId: travel_badge, CompleteCondition: "player:IsVisited('badge')"}
)yaml");
    // The added quest exists only after the managers are built again; the notifiers are set up
    // after that.
    InitQuests();
    OthersQuestCompletionNotifier others;
    BadgeQuestCompletionNotifier badges;
    SpecialQuestCompletionNotifier special;
    for (BaseNotifier* notifier : std::initializer_list<BaseNotifier*>{&others, &badges, &special}) {
        notifier->Init(App().Context());
        notifier->Init(App().Context());  // still one listener of each event
    }

    Mark("open_d");
    Mark("levels");
    Mark("first");
    Frames();
    EXPECT_EQ(others.GetStatus(), 1) << "a_errand's start does not count, its objective does";
    EXPECT_EQ(badges.GetStatus(), 0);
    EXPECT_EQ(special.GetStatus(), 1) << "d_wonder's start and objective, at most 1 while shown";
    special.Hide(true);
    Mark("open_b");  // not yet: a_errand goes on
    special.Hide(false);

    // Set before the quest opens, so the condition of "one" holds from the moment it starts. "two"
    // has the same condition but has not started, so the badge counts 1 and not 2.
    Mark("badge");
    Mark("open_badges");
    Frames();
    EXPECT_EQ(badges.GetStatus(), 1) << "the first objective started and is done";
    EXPECT_EQ(others.GetStatus(), 1);

    // Entering again after a restart, the quest counts its objectives that are done, the second one too, once each.
    InitQuests();
    // Entering again starts "two", whose condition already holds, so the badge goes from 1 to 2.
    // "one" was counted before and must not be added a second time.
    Manager().QuestsConditionsRefresh();
    Frames();
    EXPECT_EQ(badges.GetStatus(), 2);
    EXPECT_EQ(others.GetStatus(), 1) << "a_errand's goal still waits to be claimed";
    // A claim takes its objective off the count at once, with no frame in between: others go from
    // 1 to 0 and badges from 2 to 1.
    QuestOf("a_errand").ClaimObjective("first");
    QuestOf("travel_badge").ClaimObjective("one");
    EXPECT_EQ(others.GetStatus(), 0);
    EXPECT_EQ(badges.GetStatus(), 1) << "the other rank still waits";
}

}  // namespace
}  // namespace QFN
