/*
 * Checks the rules of the events themselves, without windows: launch, score, milestones, failure,
 * claim and release. Most tests build an event from config text, set the clock through events.now
 * and call TryProcessState, which carries the event forward one step at a time. Saved state lives
 * in events.states under the event's uid, so it outlives the event object, and a second event with
 * the same uid picks it up. The later tests cover leagues, priority between events, the info
 * bubble, the flying tile, resource packs and the random score generator.
 */
#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "assets/bundles/IBundleManager.h"
#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "liveops/events/CollectionGameEvent.h"
#include "liveops/events/CompletionGameEvent.h"
#include "liveops/events/GameEventResourceManager.h"
#include "liveops/events/GameEventTestSupport.h"
#include "liveops/events/ui/GameEventFlyingTile.h"
#include "liveops/events/ui/InfoBubbles.h"
#include "support/HeldAssets.h"
#include "support/HeldBundles.h"

namespace QFN {
namespace {

/// Runs from Monday to Tuesday each week.
std::string Completion(int goal = 100) {
    // Doubled braces are literal ones in fmt, and the single pair takes the goal. There are ten
    // milestones, so a goal of 100 gives 10 points to each, and only the second, from 10 points
    // on, has a jigsaw piece.
    return fmt::format(
        "GameplayType: Completion, SchedulingType: Weekday, DurationInDays: 2, WeekdaysSchedule: 'Monday,Tuesday', "
        "RequiredLevelUid: paris3, EventScoreGoal: {}, VictoryReward: regular=300, FailureReward: regular=50, "
        "MilestoneConfigs: [{{Reward: regular=10}}, {{Reward: regular=10, JigsawPiecesCoords: [{{X: 1, Y: 2}}]}}, "
        "{{}}, {{}}, {{}}, {{}}, {{}}, {{}}, {{}}, {{}}]",
        goal);
}
const std::string WeeklyCompletion = Completion();

// The inherited events object plays the manager for the events built here: it holds the clock, the
// saved states, the profile and the list of claims, and tests change these to set a scene.
class GameEventTest : public GameEventFixture {
protected:
    template <class Event = CompletionGameEvent>
    std::shared_ptr<Event> Make(std::string_view fields = WeeklyCompletion, std::string_view uid = "fair") {
        // The event is built but not launched. With no state saved under the uid it stays Missing
        // until TryProcessState runs; with one, it takes up that state at once.
        return std::make_shared<Event>(EventConfig(uid, fields), App().Context(), events, events);
    }

    /// Launched, with that score.
    template <class Event = CompletionGameEvent>
    std::shared_ptr<Event> Running(int score = 0, std::string_view fields = WeeklyCompletion,
                                   std::string_view uid = "fair") {
        auto gameEvent = Make<Event>(fields, uid);
        // One step is enough to go from no state to Active, provided that the clock is inside the
        // window and the required level is passed.
        gameEvent->TryProcessState();
        EXPECT_EQ(gameEvent->Status(), GameEventStatus::Active);
        // EXPECT_EQ does not stop the function, so a failed launch gets this far without a state
        // to write to. The score is set directly and triggers neither news nor a change of status.
        if (gameEvent->State) gameEvent->State->CurrentScore = score;
        return gameEvent;
    }
};

TEST_F(GameEventTest, AnEventWithoutStateIsMissingAndNeitherShownNorAutoShown) {
    const auto gameEvent = Make();
    EXPECT_EQ(gameEvent->Status(), GameEventStatus::Missing);
    EXPECT_EQ(gameEvent->StatusInt(), -1);
    EXPECT_EQ(gameEvent->CurrentScore(), 0);
    EXPECT_FALSE(gameEvent->ShouldShowHudIcon());
    EXPECT_FALSE(gameEvent->ShouldBeAutoShown());
    EXPECT_EQ(gameEvent->EventResourceId(), "fair");
}

TEST_F(GameEventTest, LaunchesInItsWindowOnceTheRequiredLevelIsPassed) {
    struct Case {
        std::string highestLevel;
        DateTime now;
        GameEventStatus expected;
    };
    // The window covers Monday and Tuesday. Tuesday at 23:00 still launches, while Wednesday and
    // the Sunday before do not. Having passed paris3, the required level itself, is enough; paris2
    // is not.
    for (const auto& [highest, now, expected] : std::vector<Case>{{"paris5", Monday(), GameEventStatus::Active},
                                                                  {"paris3", Monday(1, 23), GameEventStatus::Active},
                                                                  {"paris2", Monday(), GameEventStatus::Missing},
                                                                  {"paris5", Monday(2), GameEventStatus::Missing},
                                                                  {"paris5", Monday(-1), GameEventStatus::Missing}}) {
        // The cases share one uid, so without clearing, the state launched by one case would be
        // found by the next and its expected Missing would never be seen.
        events.states.clear();
        events.profile->SetHighestPassedLevelId(highest);
        events.now = now;
        const auto gameEvent = Make();
        gameEvent->TryProcessState();
        EXPECT_EQ(gameEvent->Status(), expected) << highest << " " << FormatDateTime(now);
    }
    events.now = Monday();
    Running(0, WeeklyCompletion, "fair2");
    const auto& state = *events.states.at("fair2");
    EXPECT_TRUE(state.WaitingForShowcase && state.JustStarted);
    // What is stored is the start of the window, Monday at 0:00. A run is later matched to its
    // window by this value.
    EXPECT_EQ(state.EventLaunchUnixUtcTime, static_cast<double>(ToUnixTimeSeconds(Monday(0, 0))));
}

TEST_F(GameEventTest, FailsAtTheEndOfItsWindowAndLaunchesAfreshInTheNext) {
    const auto gameEvent = Running(40);
    // Set so that the check at the end can prove that the next run begins with a fresh state and
    // does not inherit the old attempts.
    gameEvent->State->FailedAttempts = 3;
    // Clears the news of the launch, so that the automatic showing checked below can only come
    // from the failure.
    gameEvent->MarkClean();
    events.now = Monday(2, 1);
    gameEvent->TryProcessState();
    ASSERT_EQ(gameEvent->Status(), GameEventStatus::Failed) << "kept for its failure reward";
    EXPECT_TRUE(gameEvent->ShouldBeAutoShown());
    EXPECT_FALSE(gameEvent->ShouldShowHudIcon());
    gameEvent->TryProcessState();
    EXPECT_EQ(gameEvent->Status(), GameEventStatus::Failed) << "until the next window";

    // The following Monday takes two steps: the first drops the old run and the second launches
    // the new one. A caller that processes the state once sees Missing in between.
    events.now = Monday(7, 1);
    gameEvent->TryProcessState();
    EXPECT_EQ(gameEvent->Status(), GameEventStatus::Missing) << "an unclaimed failure gives way to the next run";
    gameEvent->TryProcessState();
    ASSERT_EQ(gameEvent->Status(), GameEventStatus::Active);
    EXPECT_EQ(gameEvent->CurrentScore(), 0);
    EXPECT_EQ(gameEvent->State->FailedAttempts, 0);
}

TEST_F(GameEventTest, AFailedRunGoesOnceItsFailureRewardIsTakenOrAtOnceWithoutOne) {
    struct Case {
        std::string failureReward;
        bool keptForClaim;
    };
    for (const auto& [failureReward, keptForClaim] :
         std::vector<Case>{{"FailureReward: regular=50", true}, {"", false}, {"FailureReward: regular=0", false}}) {
        // The case before has moved the clock to Wednesday and may have left a state, so both are
        // put back before launching again under the same uid.
        events.states.clear();
        events.now = Monday();
        const std::string fields =
            "GameplayType: Completion, SchedulingType: Weekday, DurationInDays: 2, WeekdaysSchedule: 'Monday,Tuesday', "
            "RequiredLevelUid: paris3, EventScoreGoal: 100" +
            (failureReward.empty() ? "" : ", " + failureReward);
        // The run stands at 40 of 100 when its window closes. A reward of zero counts like no
        // reward at all: the state goes in the same step, since there is nothing to claim.
        const auto gameEvent = Running(40, fields, "lost");
        events.now = Monday(2, 1);
        gameEvent->TryProcessState();
        EXPECT_EQ(gameEvent->Status(), keptForClaim ? GameEventStatus::Failed : GameEventStatus::Missing)
            << failureReward;
        if (!keptForClaim) continue;
        EXPECT_EQ(gameEvent->ClaimReward()->at("regular"), 50);
        // Claiming only marks the reward as collected; the state is released by the next
        // TryProcessState.
        gameEvent->TryProcessState();
        EXPECT_EQ(gameEvent->Status(), GameEventStatus::Missing) << "released at the step after its claim";
    }
}

TEST_F(GameEventTest, ARunFromAnEarlierWindowOfTheScheduleExpires) {
    const auto gameEvent = Running(40);
    // Moves the launch back by 7 × 86400 = 604800 seconds, one week. The clock is inside a window,
    // but not the one in which the run began, so the run is dropped and not counted as failed.
    gameEvent->State->EventLaunchUnixUtcTime -= 7 * 86400;
    gameEvent->TryProcessState();
    EXPECT_EQ(gameEvent->Status(), GameEventStatus::Missing);
}

TEST_F(GameEventTest, CompletionScoreStopsAtTheGoalAndNotifiesOnlyForMilestonesWithJigsawPieces) {
    const auto gameEvent = Running(5);
    // 5 + 4 = 9 stays below 10, where the second milestone starts; the 3 that follow make 12 and
    // cross it. Crossing into a milestone without pieces raises no news.
    gameEvent->AddScore(4);
    EXPECT_FALSE(gameEvent->WaitingToBeNotified()) << "still in the first milestone";
    gameEvent->AddScore(3);
    EXPECT_TRUE(gameEvent->WaitingToBeNotified()) << "the second milestone has a piece";
    EXPECT_EQ(gameEvent->LastAddedScoreDelta(), 3);

    // Adding nothing is not ignored: it wipes the last delta, so an old win is not shown again
    // after a level that brought no points.
    gameEvent->AddScore(0);
    EXPECT_EQ(gameEvent->LastAddedScoreDelta(), 0);
    EXPECT_EQ(gameEvent->LastAddedScoreToShow, 0);

    gameEvent->State->CurrentScore = 95;
    // 95 + 20 would be 115. The score stops at 100, and the amount to show is the 5 that counted,
    // not the 20 that came in.
    gameEvent->AddScore(20);
    EXPECT_EQ(gameEvent->CurrentScore(), 100);
    EXPECT_EQ(gameEvent->Status(), GameEventStatus::Accomplished);
    EXPECT_EQ(gameEvent->LastAddedScoreToShow, 5);
    // At the goal the index is 10, one past the last of the ten milestones, which are numbered 0
    // to 9. Code that uses it to look up a milestone has to allow for that.
    EXPECT_EQ(gameEvent->GetCurrentMilestoneIndex(), 10);

    // The event is no longer Active, so these points are refused with an error and the score stays
    // as it was.
    gameEvent->AddScore(5);
    EXPECT_EQ(gameEvent->CurrentScore(), 100);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Trying to add score to not active event fair")));
}

TEST_F(GameEventTest, TheJigsawRevealsAMilestonesPiecesOnReachingItAndStaysWholeAfterTheGoal) {
    // 15 points are inside the second milestone, so its piece is listed as Current, the ones to
    // reveal now, and Previous has none because the first milestone has no piece.
    const auto gameEvent = Running(15);
    auto coords = gameEvent->GetJigsawCoordState();
    EXPECT_TRUE(coords.Previous.empty());
    ASSERT_EQ(coords.Current.size(), 1u);
    EXPECT_EQ(coords.Current[0].X, 1);

    gameEvent->AddScore(85);
    ASSERT_EQ(gameEvent->Status(), GameEventStatus::Accomplished);
    // Asked twice on purpose: reading the pieces must not use them up, so the second answer has to
    // equal the first.
    for (int win = 0; win < 2; ++win) {
        coords = gameEvent->GetJigsawCoordState();
        EXPECT_EQ(coords.Previous.size(), 1u) << "every piece shows at once";
        EXPECT_TRUE(coords.Current.empty());
    }
    gameEvent->MarkWanderfeedViewed();
    EXPECT_EQ(gameEvent->GetJigsawCoordState().Previous.size(), 1u);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(GameEventTest, ACompletionEventIsClaimedOnlyOnceItsFeedWasViewed) {
    const auto gameEvent = Running(99);
    gameEvent->AddScore(1);
    // Reaching the goal is not enough to be paid. The claim returns nothing, logs an error and
    // leaves the status alone, so it can be made again once the feed is viewed.
    EXPECT_FALSE(gameEvent->ClaimReward());
    EXPECT_EQ(gameEvent->Status(), GameEventStatus::Accomplished);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Can not claim game event fair")));

    gameEvent->MarkWanderfeedViewed();
    const auto reward = gameEvent->ClaimReward();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->at("regular"), 300);
    EXPECT_EQ(gameEvent->Status(), GameEventStatus::AccomplishmentRewardCollected);
    EXPECT_THAT(events.claimed, testing::ElementsAre("fair"));
    EXPECT_TRUE(gameEvent->ShouldShowHudIcon()) << "until its window ends";
    EXPECT_FALSE(gameEvent->IsReadyToRelease());

    // A different uid is needed, because the state under "fair" is now a collected one and a
    // second event of that name would take it up instead of launching.
    const auto failed = Running(10, WeeklyCompletion, "lost");
    events.now = Monday(2, 1);
    failed->State->Status = static_cast<int>(GameEventStatus::Failed);
    EXPECT_EQ(failed->ClaimReward()->at("regular"), 50);
    EXPECT_EQ(failed->Status(), GameEventStatus::FailureRewardCollected);
}

TEST_F(GameEventTest, ACollectedRunFoundInALaterWindowGivesWayToThatWindowsRun) {
    const auto gameEvent = Running(99);
    gameEvent->AddScore(1);
    gameEvent->MarkWanderfeedViewed();
    ASSERT_TRUE(gameEvent->ClaimReward());
    // Tuesday noon is still in the window of the run, so the collected state stays. The Tuesday
    // after belongs to the next window, and there the run is first removed and then launched anew
    // on a second step.
    events.now = Monday(1, 12);
    gameEvent->TryProcessState();
    EXPECT_EQ(gameEvent->Status(), GameEventStatus::AccomplishmentRewardCollected) << "shown until its window ends";

    events.now = Monday(8, 12);
    gameEvent->TryProcessState();
    EXPECT_EQ(gameEvent->Status(), GameEventStatus::Missing) << "no map was built between the two windows";
    gameEvent->TryProcessState();
    ASSERT_EQ(gameEvent->Status(), GameEventStatus::Active);
    EXPECT_EQ(gameEvent->CurrentScore(), 0);
}

TEST_F(GameEventTest, ALoweredGoalCutsASavedScoreAndAccomplishesTheEvent) {
    // The returned event is dropped at once, and only its saved state with 80 points is wanted.
    // The event made next under the same uid reads it and, against a goal of 50, is cut and
    // accomplished on construction, before any TryProcessState.
    Running(80);
    const auto lowered = Make(Completion(50));
    EXPECT_EQ(lowered->CurrentScore(), 50);
    EXPECT_EQ(lowered->Status(), GameEventStatus::Accomplished);
}

TEST_F(GameEventTest, AGoalThatIsNoMultipleOfTenIsLoggedAndCutIntoNinePointMilestones) {
    const auto gameEvent = Make(Completion(95));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Event score goal not even to 10")));
    // 95 / 10 is cut to 9 points a milestone. A score of 95 then gives 95 / 9 = 10, past the last
    // milestone, and 17 gives 17 / 9 = 1.
    EXPECT_EQ(gameEvent->GetMilestoneIndexForScore(95), 10);
    EXPECT_EQ(gameEvent->GetMilestoneIndexForScore(17), 1);
}

TEST_F(GameEventTest, TheDoubleScoreStreakEndsWithAFailedAttempt) {
    const auto gameEvent = Running(0, std::string(WeeklyCompletion) + ", IsDoubleScoreStreakEnabled: true");
    EXPECT_TRUE(gameEvent->IsDoubleScoreStreakActive(false));
    gameEvent->IncrementFailedAttempt();
    EXPECT_FALSE(gameEvent->IsDoubleScoreStreakActive(false));
    // The argument says that the count includes the attempt now being played, so one failed
    // attempt is discounted and the streak holds.
    EXPECT_TRUE(gameEvent->IsDoubleScoreStreakActive(true)) << "the attempt in progress is already counted";
    gameEvent->DecrementFailedAttempt();
    // The second decrement starts from 0 and must leave it there; a negative count would let a
    // later failure pass unnoticed.
    gameEvent->DecrementFailedAttempt();
    EXPECT_EQ(gameEvent->State->FailedAttempts, 0);
    // This event shares the uid and so the state, with its 0 failed attempts. The config is all
    // that differs, which ties the result to the switch.
    EXPECT_FALSE(Running()->IsDoubleScoreStreakActive(false)) << "without the config's switch";
}

TEST_F(GameEventTest, MarkCleanForgetsTheNewsOfAnEvent) {
    const auto gameEvent = Running(5);
    // 5 + 10 = 15 crosses into the milestone with the piece, which gives MarkClean something to
    // forget: the notifier, the automatic showing and the delta.
    gameEvent->AddScore(10);
    gameEvent->TryProcessState();
    EXPECT_EQ(gameEvent->GetNotifier().GetStatus(), 1);
    EXPECT_TRUE(gameEvent->ShouldBeAutoShown());
    gameEvent->MarkClean();
    EXPECT_EQ(gameEvent->GetNotifier().GetStatus(), 0);
    EXPECT_FALSE(gameEvent->ShouldBeAutoShown());
    EXPECT_EQ(gameEvent->LastAddedScoreDelta(), 0);
}

// Three steps of 10, 15 and 5 that start at 0, 10 and 25 and total 30. The second names no target
// and takes over red from the first.
constexpr std::string_view DailyCollection =
    "GameplayType: Collection, SchedulingType: Weekday, DurationInDays: 1, WeekdaysSchedule: Monday, "
    "RequiredLevelUid: paris2, DailyMilestoneConfigs: [{Goal: 'red=10', Reward: regular=20}, "
    "{Goal: '15', Reward: life_inf=15}, {Goal: 'Bomb=5', Reward: 'regular=50,bomb=1'}]";

TEST_F(GameEventTest, CollectionMilestonesInheritTheirTargetAndAddUpToTheGoal) {
    const auto gameEvent = Running<CollectionGameEvent>(0, DailyCollection);
    ASSERT_EQ(gameEvent->GetLastMilestoneIndex(), 2);
    EXPECT_EQ(gameEvent->TotalMilestoneScores(), 30);
    const auto& second = gameEvent->Milestone(1);
    EXPECT_EQ(second.StartScore, 10);
    EXPECT_EQ(second.GoalName, "red");
    EXPECT_EQ(second.RewardSpriteName(), "heap_life_inf");
    const auto& third = gameEvent->Milestone(2);
    EXPECT_EQ(third.GetMilestoneTarget(), MilestoneTarget::Bomb);
    // The third step pays two things at once, so it is shown as a gift box and its rewards are
    // read from GiftBoxContent.
    EXPECT_TRUE(third.IsGiftBoxReward());
    EXPECT_EQ(third.GiftBoxContent->at("bomb"), 1);
    EXPECT_EQ(gameEvent->GetGoalToNextMilestone(), 9);
    EXPECT_EQ(gameEvent->GetScoreIconSpriteNameForCurrentMilestone(), "target_red");

    // 25 is the first score of the third step, which makes bombs the current target. From there 50
    // more points find room for 5, and the event ends at 30.
    gameEvent->State->CurrentScore = 25;
    EXPECT_EQ(gameEvent->GetCurrentMilestoneTarget(), MilestoneTarget::Bomb);
    gameEvent->AddScore(50);
    EXPECT_EQ(gameEvent->CurrentScore(), 30);
    EXPECT_EQ(gameEvent->LastAddedScoreDelta(), 5);
    EXPECT_EQ(gameEvent->LastAddedScoreToShow, 5);
    EXPECT_EQ(gameEvent->Status(), GameEventStatus::Accomplished);
    // An empty result is not a failed claim here: there is nothing left to pay, and the status
    // still moves on.
    EXPECT_FALSE(gameEvent->ClaimReward()) << "the milestones paid along the way";
    EXPECT_EQ(gameEvent->Status(), GameEventStatus::AccomplishedAndAllMiletonesCollected);
}

// A level's red tiles fill the red milestones and stop there: they never complete the bombs' milestone after them.
TEST_F(GameEventTest, CollectedPiecesOfOneTargetNeverCompleteAMilestoneOfAnother) {
    const auto gameEvent = Running<CollectionGameEvent>(0, DailyCollection);
    EXPECT_EQ(gameEvent->RoomForCurrentTarget(), 25) << "both red milestones";
    // The room for red is 10 + 15 = 25, so 32 of the 57 are dropped. The event stays Active and
    // waits for bombs with 5 still to fill.
    gameEvent->AddScore(57);
    EXPECT_EQ(std::tuple(gameEvent->CurrentScore(), gameEvent->LastAddedScoreDelta(), gameEvent->LastAddedScoreToShow),
              std::tuple(25, 25, 25));
    EXPECT_EQ(gameEvent->Status(), GameEventStatus::Active);
    EXPECT_EQ(gameEvent->GetCurrentMilestoneTarget(), MilestoneTarget::Bomb);
    EXPECT_EQ(gameEvent->RoomForCurrentTarget(), 5);
    // After this win the current step already collects bombs, so the icon for the last score has
    // to look back to the step that the points went to.
    EXPECT_EQ(gameEvent->GetScoreIconSpriteNameForLastAddedScore(), "target_red") << "what the level collected";
    EXPECT_EQ(gameEvent->GetScoreIconSpriteNameForCurrentMilestone(), "target_bomb");
    // 25 + 3 = 28 lies within the bombs' step, so both icons agree again and 2 are left up to 30.
    gameEvent->AddScore(3);
    EXPECT_EQ(gameEvent->GetScoreIconSpriteNameForLastAddedScore(), "target_bomb");
    EXPECT_EQ(gameEvent->RoomForCurrentTarget(), 2);
}

TEST_F(GameEventTest, CollectionTargetsAndPowerUps) {
    using Match3::TileSpeciality;
    // The first goal has no name and no earlier step to take one from, so its target is None and
    // the sprite name ends after the underscore.
    const auto unnamed = Running<CollectionGameEvent>(
        0,
        "GameplayType: Collection, SchedulingType: Weekday, DurationInDays: 1, WeekdaysSchedule: Monday, "
        "RequiredLevelUid: paris2, DailyMilestoneConfigs: [{Goal: '10', Reward: regular=1}, {Goal: 'propeller=3', "
        "Reward: regular=1}]");
    EXPECT_EQ(unnamed->GetCurrentMilestoneTarget(), MilestoneTarget::None);
    EXPECT_EQ(unnamed->GetScoreIconSpriteNameForCurrentMilestone(), "target_");
    EXPECT_EQ(unnamed->Milestone(1).GetMilestoneTarget(), MilestoneTarget::None) << "no goal is called propeller";
    EXPECT_EQ(CollectionGameEvent::FromTileSpeciality(TileSpeciality::Propeller), MilestoneTarget::Propeller);
    // A tile that clears a column counts towards the general line breaker target.
    EXPECT_EQ(CollectionGameEvent::FromTileSpeciality(TileSpeciality::ColumnBreaker), MilestoneTarget::LineBreaker);
    EXPECT_EQ(CollectionGameEventExtensions::ToTileKind(MilestoneTarget::Purple), Match3::TileKinds::Purple);
    EXPECT_EQ(CollectionGameEventExtensions::ToFamilyName(MilestoneTarget::Bomb), "bombastic");

    // Another uid keeps this event from picking up the state of the one above.
    const auto empty = Running<CollectionGameEvent>(
        0,
        "GameplayType: Collection, SchedulingType: Weekday, DurationInDays: 1, WeekdaysSchedule: Monday, "
        "RequiredLevelUid: paris2",
        "bare");
    EXPECT_EQ(empty->Milestone(0).Goal, 100);
    empty->AddScore(1);
    EXPECT_EQ(empty->Status(), GameEventStatus::Accomplished) << "a total of 0 is reached at once";
}

TEST_F(GameEventTest, LeaguesRiseToFireAndNeverLoseTheBest) {
    GameEventStateProxy& proxy = events.proxy;
    // Demoting or resetting an event that has no league yet must not create an entry for it.
    // Promoting does, and begins at Bronze.
    proxy.DemoteCurrentLeauge("cup");
    proxy.GoToStartLeague("cup");
    EXPECT_TRUE(events.persistent.ValuesTable.empty()) << "nothing is stored for an event without a league";
    proxy.PromoteCurrentLeague("cup");
    EXPECT_EQ(proxy.GetCurrentLeague("cup"), League::Bronze);
    proxy.SetCurrentLeague("cup", League::Fire);
    // Fire is the top league, so promoting from it changes nothing.
    proxy.PromoteCurrentLeague("cup");
    EXPECT_EQ(proxy.GetCurrentLeague("cup"), League::Fire);
    proxy.SetBestLeague("cup", League::Golden);
    // The best league only moves up; offering Bronze after Golden is ignored.
    proxy.SetBestLeague("cup", League::Bronze);
    EXPECT_EQ(proxy.GetBestLeague("cup"), League::Golden);
    EXPECT_EQ(events.persistent.ValuesTable.at("Current_League_cup"), 4);
    // The first call creates the state. The second, for the same uid, returns null and logs an
    // error, and does not hand out or replace the existing state.
    EXPECT_FALSE(proxy.CreateGameEventState("fair") == nullptr);
    EXPECT_EQ(proxy.CreateGameEventState("fair"), nullptr);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Game event state fair already exist")));
}

TEST_F(GameEventTest, PriorityPrefersTheHigherStatusThenAnyKindBeforeMayorsThenTheSoonerEnd) {
    // Carries just the three answers that the comparison asks for, so each rule can be tried with
    // plain numbers and no configured event.
    struct Stub : IComparableEvent {
        Stub(int status, GameEventGameplayType type, int hoursLeft)
            : status(status), type(type), left(std::chrono::hours(hoursLeft)) {}
        [[nodiscard]] int StatusInt() const override { return status; }
        [[nodiscard]] TimeSpan GetTimeLeft(const std::string&) const override { return left; }
        [[nodiscard]] GameEventGameplayType GameplayType() const override { return type; }
        int status;
        GameEventGameplayType type;
        TimeSpan left;
    };
    using enum GameEventGameplayType;
    Stub mayor(1, Mayor, 1), soon(1, Completion, 2), late(1, Collection, 9), won(2, Collection, 50), none(-1, None, 0);
    const auto pick = [](std::vector<IComparableEvent*> events) {
        // The predicate drops events without a state, whose status is -1, before any comparison
        // takes place.
        return GameEventUtils::GetHighestPriorityEvent([](IComparableEvent& e) { return e.StatusInt() >= 0; }, events);
    };
    // All three have status 1. The mayor's event ends soonest, in 1 hour, yet loses for its kind;
    // between the other two, 2 hours left beats 9.
    EXPECT_EQ(pick({&late, &mayor, &soon}), &soon);
    // A higher status outweighs everything else, even with 50 hours left. An event of the mayor's
    // kind still wins when it stands alone, and with no candidate left the result is null.
    EXPECT_EQ(pick({&late, &mayor, &won}), &won);
    EXPECT_EQ(pick({&mayor}), &mayor);
    EXPECT_EQ(pick({&none}), nullptr);
}

TEST_F(GameEventTest, ABubbleOpensAndClosesByTurnsAndTellsOnlyWhenItHasClosed) {
    Node& host = Node::Create("host");
    auto& bubble = FindAsset<Template>("EventStageInfo")->Instantiate<StageInfoController>(&host);
    int closed = 0;
    // The callback given to a hidden bubble is dropped and not kept for later: both calls raise
    // the same counter, and it reads 1 after the real closing.
    bubble.HideRewardInfo([&] { ++closed; });
    Pass(1);
    EXPECT_EQ(closed, 0) << "a hidden bubble has nothing to close";

    bubble.ShowHideRewardButtonPressed("GE_DOUBLE_SCORE_INFO");
    EXPECT_TRUE(bubble.IsShown());
    Pass(1);
    EXPECT_TRUE(bubble.GetNode().Find("bubble")->IsActive());
    // IsShown turns false at once, while the bubble's node is switched off and the callback runs
    // only after time has passed. Code that waits for the closing needs the callback.
    bubble.HideRewardInfo([&] { ++closed; });
    EXPECT_FALSE(bubble.IsShown());
    Pass(1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(bubble.GetNode().Find("bubble")->IsActive());

    bubble.ShowHideRewardButtonPressed("GE_DOUBLE_SCORE_INFO");
    bubble.ShowHideRewardButtonPressed("GE_DOUBLE_SCORE_INFO");
    EXPECT_FALSE(bubble.IsShown()) << "a second tap closes it";
    host.Destroy();
}

TEST_F(GameEventTest, AFlyingTileArrivesAtItsTargetOnceAndOnlyTheMasterPlaysItsAnimation) {
    Node& host = Node::Create("host");
    const auto tile = [&host] { return &FindAsset<Template>("GameEventFlyingTile")->Instantiate(&host); };
    Node* master = tile();
    Node* follower = tile();
    const auto sprite = FindAsset<Sprite>("star");
    const Vec3 target(120, -300, 0);
    // Both tiles get the same sprite and target and differ only in the last argument, so the
    // animator's state can be traced to that alone.
    master->Get<GameEventFlyingTile>()->Init(sprite, target, true);
    follower->Get<GameEventFlyingTile>()->Init(sprite, target, false);
    EXPECT_TRUE(master->Get<Animator>()->IsEnabled());
    EXPECT_FALSE(follower->Get<Animator>()->IsEnabled());
    EXPECT_EQ(master->Get<Image>()->sprite.Get(), sprite.get());

    int arrived = 0;
    // The flight lasts 0.4 seconds. After 0.2 the tile is on its way, and after 0.2 + 0.3 = 0.5 it
    // has arrived; the further half second shows that the callback is not repeated.
    master->Get<GameEventFlyingTile>()->StartFlying(0.4f, [&] { ++arrived; });
    Pass(0.2);
    EXPECT_EQ(arrived, 0) << "still on its way";
    EXPECT_GT(glm::distance(master->WorldPosition(), target), 1.f);
    Pass(0.3);
    EXPECT_EQ(arrived, 1);
    EXPECT_LT(glm::distance(master->WorldPosition(), target), 0.01f);
    Pass(0.5);
    EXPECT_EQ(arrived, 1) << "told once";
    // The host was created by hand and the tiles hang under it, so the test removes it itself and
    // leaves nothing in the scene.
    host.Destroy();
}

TEST_F(GameEventTest, EventsWhoseUidsDifferOnlyInDigitsShareOnePackAndOthersHaveNone) {
    auto& resources = Resolve<GameEventResourceManager>();
    const auto first = Running(0, WeeklyCompletion, "fest1");
    const auto second = Make(WeeklyCompletion, "fest2");
    // Starts from an empty set of packs, so that what is found below comes from the two events
    // registered on the next line.
    resources.Clear();
    resources.SetupGameEvents({first.get(), second.get()});
    Await("the packs", [&] { return !resources.IsLoading(); });
    // The asset is missing, but the pack is not, and only a missing pack logs an error. This is
    // how the test sees that both uids lead to the same one.
    EXPECT_EQ(resources.GetGenericAsset<Template>("fest2", "victory_prefab"), nullptr);
    EXPECT_TRUE(TakeErrors().empty()) << "fest2 finds the pack of fest1";
    EXPECT_FALSE(resources.AreEventBundlesLoadedFor("fest1")) << "no bundle is named for it";
    EXPECT_FALSE(resources.AllAssetsAvailable("fest1"));
    EXPECT_EQ(resources.GetSettings(""), nullptr);

    EXPECT_EQ(resources.GetGenericAsset<Template>("other", "victory_prefab"), nullptr);
    EXPECT_EQ(resources.GetSprite("other", "icon"), nullptr);
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(testing::HasSubstr("Resource pack for event other not found while asking for"),
                                     testing::HasSubstr("Couldn't find sprite icon for event other")));
    resources.Clear();
    // With no packs there is nothing to wait for, so the progress is complete and not zero. A
    // loading screen that waits for 1 would otherwise hang.
    EXPECT_FLOAT_EQ(resources.Progress(), 1);
}

// The least that a pack needs from its event: an id, from which the names of its assets are
// formed, and a wish to stay loaded.
struct Fest : IGameEventWithResources {
    std::string EventResourceId() const override { return "fest"; }
    bool ShouldKeepResourceLoaded() const override { return true; }
};

TEST(GameEventResourcePackTest, ItsProgressIsTheMeanOfItsLoadsLatestReports) {
    Runtime runtime;
    HeldAssets assets;
    // The held managers keep each load open until the test reports on it, so the pack can be
    // watched halfway. The pack is declared after them and is therefore destroyed before them.
    HeldBundles bundles({"fest_game_event_settings", "fest_spriteatlas"});
    Fest fest;
    GameEventResourcePack pack(fest, Service<IAssetsManager>(&assets), Service<IBundleManager>(&bundles));
    static_cast<void>(pack.TryReload());
    ASSERT_EQ(assets.loads.size(), 2) << "the settings and the atlas";
    EXPECT_TRUE(pack.IsLoading());
    EXPECT_FLOAT_EQ(pack.Progress(), 0);
    // A load may report more than once, so the mean has to use the newest value of each load and
    // not a sum of all reports.
    assets.ExpectTheMeanOfTheLatestReports([&] { return pack.Progress(); });
}

TEST(GameEventScoreRandomGenTest, TheAssistLeansTheMeanOfTheDrawsByTheOffset) {
    const PBConfig::GameEventRandomGenConfig config{.AvgResultOffset = 0.1f};
    // Draws between 0 and 100 average 50 when nothing leans them. An offset of 0.1 of that range
    // is 10, which gives 60 with the assist and 40 without.
    for (const auto& [assist, expected] : {std::pair{true, 60.0}, {false, 40.0}}) {
        double sum = 0;
        constexpr int Draws = 20000;
        for (int draw = 0; draw < Draws; ++draw)
            sum += GameEventScoreRandomGen::SpecialRandomGen(config, {0, 100}, assist);
        // The tolerance leaves room for chance: draws in this range deviate by 50 at most, so the
        // mean of 20000 independent ones has a standard error of no more than about 0.35, well
        // within 1.5.
        EXPECT_NEAR(sum / Draws, expected, 1.5) << assist;
    }
}

}  // namespace
}  // namespace QFN
