#include <gmock/gmock.h>

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "account/save/LocalGameSave.h"
#include "actions/ModalActions.h"
#include "core/device/MultiDevice.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"
#include "economy/gifts/AdminGiftsManager.h"
#include "economy/ui/topbar/TopBar.h"
#include "economy/ui/topbar/TopBarWidgets.h"
#include "economy/wallet/WalletManager.h"
#include "engine/animation/Animator.h"
#include "engine/input/UiEvents.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Renderer.h"
#include "engine/system/Window.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "hud/GenericHudManager.h"
#include "level/screen/GoalPanel.h"
#include "level/start/StartLevelModal.h"
#include "liveops/events/CollectionGameEvent.h"
#include "liveops/events/GameEventManager.h"
#include "liveops/events/GameEventMatch3Managers.h"
#include "liveops/events/GameEventResourceManager.h"
#include "liveops/events/competition/CompetitionEventLeaderboard.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/events/ui/hud/GameEventsHudController.h"
#include "liveops/events/ui/hud/UnifiedGameEventWidget.h"
#include "match3/goals/GoalsSystem.h"
#include "match3/model/BoardPicture.h"
#include "match3/model/TileRules.h"
#include "net/TimeManager.h"
#include "server/StandInServer.h"
#include "support/DrawnAt.h"
#include "support/LevelFixture.h"
#include "support/RecordedAnalytics.h"
#include "ui/framework/modals/IModalsManager.h"
#include "world/cities/LocationManager.h"
#include "world/map/screen/MapFlow.h"

namespace QFN::GameEventManagerTests {
namespace {

using namespace Match3;
using enum GameEventStatus;

class GameEventManagerTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        PassLevels(5);
        Resolve<IAccountManager>().Profile().SetHighestPassedLevelId("paris5");
    }

    /// Moves the clocks of the game and of its server on to noon of the next such day, and steps the events.
    void GoTo(std::chrono::weekday day) {
        GoToNoonOf(day);
        Events().Process();
    }

    [[nodiscard]] GameEventManager& Events() { return Resolve<GameEventManager>(); }
    /// The collection of the day.
    [[nodiscard]] CollectionGameEvent& Collection() {
        GameEventBase* found = Events().GetHighestPriorityEvent([](GameEventBase& gameEvent) {
            return gameEvent.GameplayType() == GameEventGameplayType::Collection && gameEvent.Status() == Active;
        });
        EXPECT_TRUE(found);
        return dynamic_cast<CollectionGameEvent&>(*found);
    }

    /// On a day of the fair, with its pictures on the device as the way to the map loads them.
    void GoToTheFair(std::chrono::weekday day = std::chrono::Tuesday) {
        GoTo(day);
        auto& resources = Resolve<GameEventResourceManager>();
        resources.TryReload("MapScreen", ScreenType::MapScreen);
        Await("the fair's pictures", [&] { return !resources.IsLoading(); });
    }
    /// The red board of `OpenBoardOf` played for the fair, whose one tulip is among the three reds that the swap lines
    /// up on the second row from the bottom; answers the level's bridge to the fair.
    [[nodiscard]] CompletionGameEventMatch3Manager& OpenFairBoardWithOneTulip(int moves = 10) {
        OpenBoardOf(TileKinds::Red, 99, moves);
        Grid& grid = Attempt().Grid();
        for (Cell& cell : grid.Cells())
            if (cell.Tile) grid.MutableTile(cell).Remove(TileState::GameEventLabel);
        grid.MutableTile({0, 1})->Add(TileState::GameEventLabel);
        return dynamic_cast<CompletionGameEventMatch3Manager&>(InLevel<IGameEventMatch3Manager>());
    }

    /// A board on which swapping (1, 1) and (1, 2) lines up three tiles of that colour, and whose goal they are.
    void OpenBoardOf(TileKinds kind, int goal = 3, int moves = 10) {
        static const std::vector<std::pair<char, TileKinds>> letters = {
            {'G', TileKinds::Green}, {'Y', TileKinds::Yellow}, {'B', TileKinds::Blue},
            {'R', TileKinds::Red},   {'P', TileKinds::Purple}, {'W', TileKinds::White}};
        char target = '?';
        std::string fillers;
        std::vector<TileKinds> used = {kind};
        for (const auto& [letter, each] : letters) {
            if (each == kind) {
                target = letter;
            } else if (fillers.size() < 3) {
                fillers += letter;
                used.push_back(each);
            }
        }
        const std::string picture = fmt::format("{0} {1} {2} {0} / {1} {3} {1} {2} / {3} {2} {3} {0} / {2} {0} {2} {1}",
                                                fillers[0], fillers[1], fillers[2], target);
        OpenBoard({.Picture = picture,
                   .Goals = {{ToGoalType(kind), goal}},
                   .Moves = moves,
                   .LevelUid = "paris6",
                   .UsedKinds = used});
    }
};

TEST_F(GameEventManagerTest, RunsTheFairInTheWeekAndACollectionOnEachDayOfTheWeekend) {
    ASSERT_EQ(Events().Events().size(), 10u) << "the Pastry Cup, the side maps and the mayors wait for later levels";
    const auto running = [&] {
        std::vector<std::string> uids;
        for (const GameEventPtr& gameEvent : Events().Events())
            if (gameEvent->Status() == Active) uids.push_back(gameEvent->Uid());
        return uids;
    };
    GoTo(std::chrono::Monday);
    EXPECT_THAT(running(), testing::ElementsAre("tulipfair", "weeklyleaderboard")) << "the tournament runs all week";
    GoTo(std::chrono::Saturday);
    EXPECT_THAT(running(), testing::ElementsAre("dailycollect2", "weeklyleaderboard"));
    EXPECT_EQ(Events().FindGameEventByUid("tulipfair")->Status(), Failed) << "a failed fair waits for its claim";
    EXPECT_TRUE(Events().ShouldShowEndAnnouncement()) << "its pop-up opens by itself";
}

/// The Pastry Cup of this Monday, qualified and introduced, in that league.
class PastryCupTest : public GameEventManagerTest {
protected:
    void SetUp() override {
        GameEventManagerTest::SetUp();
        PassLevels(8);
        Resolve<IAccountManager>().Profile().SetHighestPassedLevelId("paris8");
        GoTo(std::chrono::Monday);
        ASSERT_EQ(Cup().Status(), Active);
        Cup().AddScore(45);
        EXPECT_EQ(Cup().CurrentScore(), 40) << "the qualification stops at its target";
        Cup().TryQualify();
        Cup().MarkIntroDone();
    }

    [[nodiscard]] CompetitionGameEvent& Cup() {
        return dynamic_cast<CompetitionGameEvent&>(*Events().FindGameEventByUid("pastrycup"));
    }
    [[nodiscard]] GameEventStateProxy& Leagues() { return *Cup().StateProxy(); }

    /// Submits the score on Monday and claims what the season gave once it has ended; answers the coins won.
    int64_t PlaySeason(int score) {
        Cup().State->CurrentScore = score;
        bool submitted = false;
        Cup().EventLeaderboard()->SubmitScore(score, [&](const EventLeaderboardRows&) { submitted = true; });
        Await("the submitted score", [&] { return submitted; });

        GoTo(std::chrono::Wednesday);
        EXPECT_EQ(Cup().Status(), Ended) << "the season ended with Tuesday";
        Cup().UpdateRemoteDataIfNeeded();
        Await("the season's last table", [&] { return !Cup().IsUpdatingDataNow(); });
        const int64_t coins = Resolve<WalletManager>().Balance().GetValueFor("regular");
        Events().ClaimRewardsFor(Cup());
        EXPECT_EQ(Cup().Status(), EndRewardCollected);
        return Resolve<WalletManager>().Balance().GetValueFor("regular") - coins;
    }
};

TEST_F(PastryCupTest, ASeasonWonAtTheTopOfItsTablePaysItsPrizeAndClimbsALeague) {
    EXPECT_EQ(PlaySeason(500), 150) << "the Stone league's first prize";
    EXPECT_TRUE(Cup().IsWon());
    EXPECT_EQ(Leagues().GetCurrentLeague("pastrycup"), League::Bronze);
    EXPECT_EQ(Leagues().GetBestLeague("pastrycup"), League::Stone) << "the league in which it was won";
    EXPECT_EQ(Cup().EventLeaderboard()->CurrentLeague(), League::Stone)
        << "the table still shows the league just played";
}

TEST_F(PastryCupTest, ASeasonEndedAtTheBottomOfAHigherLeaguePaysItsConsolationAndGoesDownALeague) {
    for (int season = 0; season < 2; ++season) Cup().EventLeaderboard()->PromotePlayer();
    ASSERT_EQ(Cup().EventLeaderboard()->CurrentLeague(), League::Silver);
    EXPECT_EQ(PlaySeason(1), 20) << "the Silver league's consolation";
    EXPECT_FALSE(Cup().IsWon());
    EXPECT_EQ(Leagues().GetCurrentLeague("pastrycup"), League::Bronze);
}

TEST_F(GameEventManagerTest, AWonLevelHandsTheCollectedTilesToTheCollectionOfTheDay) {
    GoTo(std::chrono::Friday);
    CollectionGameEvent& collection = Collection();
    const std::string uid = collection.Uid();
    const TileKinds kind = CollectionGameEventExtensions::ToTileKind(collection.GetCurrentMilestoneTarget());
    ASSERT_NE(kind, TileKinds::None);
    OpenBoardOf(kind);
    auto& bridge = InLevel<IGameEventMatch3Manager>();
    ASSERT_EQ(bridge.GetGameplayType(), GameEventGameplayType::Collection);
    EXPECT_EQ(bridge.ActiveGameEventUid(), uid);
    EXPECT_TRUE(bridge.IsPossibleToCollectGameEventScores());
    EXPECT_TRUE(Sees("eventGoal"));
    Shot("collection-goal");
    Events().Setup();  // the events are made anew, as a refresh of the configs does, while the level is played

    Swap({1, 1}, {1, 2});
    Settle();
    GameEventBase* gameEvent = Events().FindGameEventByUid(uid);
    ASSERT_TRUE(gameEvent);
    EXPECT_GE(gameEvent->CurrentScore(), 3);
    EXPECT_EQ(gameEvent->CurrentScore(), bridge.LastCollectedScores());
    EXPECT_EQ(gameEvent->State->FailedAttempts, 0) << "a win takes back the attempt that its first move counted";
    // The score shown as the win's reward names its event, for whatever shows it flying.
    EXPECT_EQ(Resolve<WalletManager>().TransactionsDeltaPool().GetAllDeltasWithTag("LevelReward").GameEventUid, uid);
    Await("the success pop-up", [&] { return IsOpen(ModalsType::LevelSuccess); });
    Pass(5);
    Shot("collection-success");
}

TEST_F(GameEventManagerTest, TheEventsItemBouncesInAndIsLeftInItsLastPoseWithItsAnimatorOff) {
    GoTo(std::chrono::Friday);
    OpenBoardOf(CollectionGameEventExtensions::ToTileKind(Collection().GetCurrentMilestoneTarget()));
    const std::vector<Node*> item = driver->FindVisible("eventGoal");
    ASSERT_EQ(item.size(), 1u);
    auto* animator = item.front()->Get<Animator>();
    ASSERT_TRUE(animator);
    Pass(6);
    EXPECT_FALSE(animator->IsEnabled()) << "switched off since the level began";
    // Shown again, as it is for the next level.
    item.front()->SetActive(false);
    item.front()->SetActive(true);
    EXPECT_TRUE(animator->IsEnabled());
    Pass(0.4);
    Shot("event-item-entrance");
    Pass(4.1);
    EXPECT_TRUE(animator->IsEnabled()) << "the animator plays on for its while";
    Pass(1);
    EXPECT_FALSE(animator->IsEnabled());
    EXPECT_EQ(animator->CurrentState(), "Intro");
    EXPECT_GE(animator->NormalizedTime(), 1) << "at the end of its entrance";
    const Node* icon = driver->FindVisible("eventGoal/icon").front();
    EXPECT_FLOAT_EQ(icon->Scale().x, 1) << "the picture is left at rest";
    Shot("event-item-at-rest");
}

// Two red tiles short of the red milestones' end, a level's panel counts two and ticks, and its win hands the event
// two: the milestone of rockets after them waits for rockets, and the success names what was collected.
TEST_F(GameEventManagerTest, ALevelCountsNoMoreTilesThanTheirMilestonesTakeAndLeavesTheNextTargetToItsOwn) {
    GoTo(std::chrono::Friday);
    CollectionGameEvent& collection = Collection();
    const std::string uid = collection.Uid();
    ASSERT_EQ(collection.GetCurrentMilestoneTarget(), MilestoneTarget::Red);
    collection.State->CurrentScore = collection.Milestone(2).StartScore - 2;
    ASSERT_NE(collection.Milestone(2).GetMilestoneTarget(), MilestoneTarget::Red);
    OpenBoardOf(TileKinds::Red, 99);
    auto& bridge = InLevel<IGameEventMatch3Manager>();
    EXPECT_EQ(bridge.MostCollectablePieces(), 2);
    Swap({1, 1}, {1, 2});
    Settle();
    EXPECT_EQ(bridge.CollectedScores(), 2);
    EXPECT_TRUE(Sees("eventGoal/tick"));
    EXPECT_EQ(TextOf("eventGoal/amount"), "");
    Controller().ForceWin();
    Await("the success pop-up", [&] { return IsOpen(ModalsType::LevelSuccess); });
    auto* after = dynamic_cast<CollectionGameEvent*>(Events().FindGameEventByUid(uid));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->CurrentScore(), after->Milestone(2).StartScore);
    EXPECT_EQ(after->Status(), Active);
    EXPECT_EQ(bridge.LastCollectedScores(), 2);
    EXPECT_EQ(after->GetScoreIconSpriteNameForLastAddedScore(), "target_red");
    Pass(5);
    Shot("collection-success-capped");
}

// The win hands its points to the event as soon as the move that wins is computed, before the board has played it
// and its bonus time: the red tiles that those take count on the panel against the room that the level began with,
// and the panel ends where the won pop-up does.
TEST_F(GameEventManagerTest, TheRedTilesOfTheWinningMoveAndItsBonusTimeCountOnThePanelAsOnTheWonPopup) {
    GoTo(std::chrono::Friday);
    CollectionGameEvent& collection = Collection();
    collection.State->CurrentScore = collection.Milestone(2).StartScore - 5;
    OpenBoardOf(TileKinds::Green, 3);
    auto& bridge = InLevel<IGameEventMatch3Manager>();
    const std::vector<Node*> goal = driver->FindVisible("eventGoal");
    ASSERT_EQ(goal.size(), 1u);
    const Ref<GoalResourceItem> item(goal[0]->Get<GoalResourceItem>());
    ASSERT_TRUE(item);
    Finger().Touch(PlayerInputSwap{{{1, 1}, {1, 2}}});
    Await("the success pop-up", [&] { return IsOpen(ModalsType::LevelSuccess); });
    ASSERT_GE(bridge.LastCollectedScores(), 3) << "the bonus time took red tiles after the green ones that won";
    EXPECT_EQ(item->Count, bridge.LastCollectedScores());
}

TEST_F(GameEventManagerTest, ACollectionIsClaimedOnlyOnceEachMilestoneItReachedIsPaid) {
    GoTo(std::chrono::Friday);
    CollectionGameEvent& collection = Collection();
    ASSERT_EQ(collection.GetLastMilestoneIndex(), 2);
    // The levels that end the collection reach its last two milestones, of two targets, before either is paid.
    collection.State->CurrentScore = collection.TotalMilestoneScores() - 11;
    collection.AddScore(11);
    ASSERT_EQ(collection.Status(), Active) << "the red tiles stop at the red milestones' end";
    collection.AddScore(11);
    ASSERT_EQ(collection.Status(), Accomplished);
    EXPECT_EQ(collection.ReachedMilestones(), 3);
    EXPECT_EQ(collection.PaidMilestones(), 1);
    collection.MarkMilestonePaid(1);
    EXPECT_EQ(collection.Status(), Accomplished) << "the last milestone is still to be paid";
    EXPECT_EQ(collection.PaidMilestones(), 2);
    collection.MarkMilestonePaid(2);
    EXPECT_EQ(collection.Status(), AccomplishedAndAllMiletonesCollected);
}

TEST_F(GameEventManagerTest, TheMapPaysTheMilestonesThatAStoppedGameReachedAndDidNotPay) {
    // A game stopped between two of the milestones that its last level reached, and a save from before the paid
    // milestones were counted, left at Accomplished: the last milestone (50 coins and a bomb) is still to be paid.
    // A game stopped after it paid the last, before it moved the event on, pays nothing more and moves it on.
    // Each case on a collection of its own, of a day of the weekend.
    using std::chrono::Friday, std::chrono::Saturday, std::chrono::Sunday;
    for (const auto& [day, paid, coins] : {std::tuple{Friday, std::optional<int>(2), 50},
                                           {Saturday, std::optional<int>(), 50},
                                           {Sunday, std::optional<int>(3), 0}}) {
        SCOPED_TRACE(paid ? fmt::format("{} paid", *paid) : "an old save");
        GoTo(day);
        CollectionGameEvent& running = Collection();
        const std::string uid = running.Uid();
        running.State->CurrentScore = running.TotalMilestoneScores();
        running.State->Status = static_cast<int>(Accomplished);
        running.State->PaidMilestones = paid;
        Events().Setup();  // the events are made anew from the saved states, as at the game's start
        auto* collection = dynamic_cast<CollectionGameEvent*>(Events().FindGameEventByUid(uid));
        ASSERT_TRUE(collection);
        ASSERT_EQ(collection->PaidMilestones(), paid.value_or(2));
        const int64_t before = Resolve<WalletManager>().Balance().GetValueFor("regular");
        OpenMap();
        Pass(1);
        EXPECT_EQ(Resolve<WalletManager>().Balance().GetValueFor("regular"), before + coins);
        EXPECT_EQ(collection->PaidMilestones(), 3);
        EXPECT_EQ(collection->Status(), AccomplishedAndAllMiletonesCollected);
        OpenMap();
        Pass(1);
        EXPECT_EQ(Resolve<WalletManager>().Balance().GetValueFor("regular"), before + coins) << "paid once";
    }
}

TEST_F(GameEventManagerTest, TheStartOfALevelReportsTheScoreOfEachRunningEventThatHasOne) {
    GoTo(std::chrono::Friday);
    const auto analytics = RecordedAnalytics::Add();
    const std::vector<std::string> others = {"competition_event_score", "completion_event_score", "sidemap_event_score",
                                             "race_event_score"};
    for (const int score : {13, 0}) {
        Collection().State->CurrentScore = score;
        OpenBoardOf(TileKinds::Red, 99);
        std::vector<std::string> started;
        for (const std::string& event : std::exchange(analytics->events, {}))
            if (event.starts_with("start_level {")) started.push_back(event);
        ASSERT_EQ(started.size(), 1u) << score;
        if (score > 0) EXPECT_THAT(started[0], testing::HasSubstr(R"("collection_event_score":13)"));
        if (score == 0) EXPECT_THAT(started[0], testing::Not(testing::HasSubstr("collection_event_score")));
        for (const std::string& key : others) EXPECT_THAT(started[0], testing::Not(testing::HasSubstr(key)));
    }
}

TEST_F(GameEventManagerTest, LeavingWarnsOfTheCollectedTilesThatAMilestoneWouldHaveTaken) {
    GoTo(std::chrono::Friday);
    CollectionGameEvent& collection = Collection();
    collection.State->CurrentScore = 13;
    OpenBoardOf(TileKinds::Red, 99);
    Swap({1, 1}, {1, 2});
    const int lost = InLevel<IGameEventMatch3Manager>().ScoresThatWouldBeLost();
    EXPECT_GE(lost, 3);
    Tap("LevelCanvas/menu");
    Tap("pauseMenu/endGame");
    ASSERT_TRUE(Sees("pauseMenu/losePanel"));
    EXPECT_TRUE(Sees("pauseMenu/eventScore"));
    EXPECT_EQ(TextOf("pauseMenu/eventScore/number"), std::to_string(lost));
    // One row of losses: the panel grows by that row, and is not the height made for all of them.
    const float height = driver->FindVisible("pauseMenu/losePanel").front()->SizeDelta().y;
    EXPECT_GT(height, 820);
    EXPECT_LT(height, 1100);
    Shot("collection-exit");
    Tap("pauseMenu/loseLife/close");
}

TEST_F(GameEventManagerTest, TheFairLabelsTilesOnceItsPicturesAreOnTheDevice) {
    GoTo(std::chrono::Tuesday);
    auto& resources = Resolve<GameEventResourceManager>();
    EXPECT_EQ(Events().GetHighestPriorityEventByStatus(Active), nullptr) << "before its pictures are loaded";
    resources.TryReload("MapScreen", ScreenType::MapScreen);
    Await("the fair's pictures", [&] { return !resources.IsLoading(); });
    ASSERT_TRUE(resources.AllAssetsAvailable("tulipfair"));
    EXPECT_TRUE(resources.GetSprite("tulipfair", "icon"));
    EXPECT_EQ(Events().GetHighestPriorityEventByStatus(Active), Events().FindGameEventByUid("tulipfair"));

    OpenBoardOf(TileKinds::Red);
    auto& bridge = dynamic_cast<CompletionGameEventMatch3Manager&>(InLevel<IGameEventMatch3Manager>());
    EXPECT_EQ(bridge.ActiveGameEventUid(), "tulipfair");
    EXPECT_GE(bridge.SpawnChance(), 0.1f);
    const int labelled = static_cast<int>(std::ranges::count_if(
        Attempt().Grid().Cells(), [](const Cell& cell) { return cell.HasTileState(TileState::GameEventLabel); }));
    const int left = InLevel<GoalsSystem>().GameEvent.LabelsLeft;
    EXPECT_GT(labelled + left, 0);
    EXPECT_LE(labelled + left, 6) << "at most the level's share, as the stage Good gives it";
    Shot("fair-labels");

    Swap({1, 1}, {1, 2});
    Settle();
    EXPECT_EQ(Events().FindGameEventByUid("tulipfair")->CurrentScore(), bridge.LastCollectedScores());
}

TEST_F(GameEventManagerTest, ALinkToAnEventOpensTheOneItNamesOrWithoutANameTheOneOnTheHudAndAnEmptyNameOpensNone) {
    GoToTheFair();
    OpenMap();
    ASSERT_TRUE(Events().FindGameEventByUid("tulipfair")->ShouldShowHudIcon());
    const struct {
        ActionParams params;
        bool opens;
    } cases[] = {
        {{}, true},
        {{{"uid", "tulipfair"}}, true},
        {{{"uid", ""}}, false},
        {{{"uid", "nosuchevent"}}, false},
    };
    for (const auto& test : cases) {
        const std::string uid = test.params.GetOr("uid", "(none)");
        OpenGameEventModal action;
        EXPECT_EQ(action.CanBeExecuted(App().Context(), test.params), test.opens) << uid;
        action.Execute(App().Context(), test.params);
        Settle();
        EXPECT_EQ(Resolve<IModalsManager>().IsShowingAModal(), test.opens) << uid;
        Resolve<IModalsManager>().HideAllModals();
        Settle();
    }
}

// A player who leaves the game on the map over Sunday night finds the cup's season begun on Monday: its pop-up, opened
// before any way to the map, has its pictures.
TEST_F(GameEventManagerTest, ACupThatStartsWhileTheGameStandsOnTheMapHasItsPicturesAtOnce) {
    PassLevels(8);
    Resolve<IAccountManager>().Profile().SetHighestPassedLevelId("paris8");
    GoTo(std::chrono::Sunday);
    OpenMap();
    auto& resources = Resolve<GameEventResourceManager>();
    Await("the packs of Sunday", [&] { return !resources.IsLoading(); });
    ASSERT_FALSE(resources.AllAssetsAvailable("pastrycup")) << "no season of the cup runs on a Sunday";

    GoTo(std::chrono::Monday);
    ASSERT_EQ(Events().FindGameEventByUid("pastrycup")->Status(), Active);
    Await("the cup's pictures", [&] { return !resources.IsLoading(); });
    EXPECT_TRUE(resources.AllAssetsAvailable("pastrycup"));
    EXPECT_TRUE(resources.GetSprite("pastrycup", "mainbackground"));
}

TEST_F(GameEventManagerTest, TheLevelsPanelCountsEachTulipMatchedWithPlainTilesAndItsFlameTheDoubling) {
    GoToTheFair();
    auto& bridge = OpenFairBoardWithOneTulip();
    ASSERT_EQ(bridge.ActiveGameEventUid(), "tulipfair");
    EXPECT_TRUE(Sees("eventGoal/doubled")) << "a first try, before its first move";
    // The picture, tapped, says what the flame means, and a second tap puts that away.
    EXPECT_FALSE(Sees("doubleInfo/bubble"));
    Tap("eventGoal/icon");
    EXPECT_TRUE(Sees("doubleInfo/bubble"));
    Tap("eventGoal/icon");
    EXPECT_FALSE(Sees("doubleInfo/bubble"));

    Swap({1, 1}, {1, 2});
    Settle();
    const int shown = std::stoi(TextOf("eventGoal/amount"));
    EXPECT_GE(shown, 1) << "the tulip of the match";
    const int factor = Sees("eventGoal/doubled") ? 2 : 1;
    EXPECT_EQ(factor, 2) << "a first try counts twice";
    EXPECT_EQ(shown * factor, bridge.CollectedScores()) << "what a loss would cost, and what a win hands over";
}

TEST_F(GameEventManagerTest, ARetryAfterALossShowsNoDoublingOnTheLevelsPanelAsTheLossEndedTheStreak) {
    GoToTheFair();
    // The lost attempt stays among the failed ones; the retry joins them at its first move.
    Events().FindGameEventByUid("tulipfair")->State->FailedAttempts = 1;
    auto& bridge = OpenFairBoardWithOneTulip();
    ASSERT_EQ(bridge.ActiveGameEventUid(), "tulipfair");
    EXPECT_TRUE(Sees("eventGoal/amount"));
    EXPECT_FALSE(Sees("eventGoal/doubled")) << "before the first move";
    EXPECT_EQ(TextOf("eventGoal/amount"), "0");
    // No flame to explain: a tap, or two, on the item says what it counts and for which event.
    for (const char* part : {"eventGoal/icon", "eventGoal/amount"}) {
        SCOPED_TRACE(part);
        Tap(part);
        Tap(part);
        EXPECT_FALSE(Sees("doubleInfo/bubble"));
        EXPECT_TRUE(Sees("eventGoal/about/bubble"));
        EXPECT_EQ(TextOf("eventGoal/about/bubble/label"),
                  "Tulip Fair: what you gather here goes to the event when you win the level.");
        Pass(6);
        EXPECT_FALSE(Sees("eventGoal/about/bubble")) << "it goes by itself";
    }

    Swap({1, 1}, {1, 2});
    Settle();
    const std::string shown = TextOf("eventGoal/amount");
    ASSERT_TRUE(shown.starts_with("+")) << shown << ": gathered, not left, beside goals that count down";
    EXPECT_GE(std::stoi(shown), 1);
    EXPECT_FALSE(Sees("eventGoal/doubled"));
    EXPECT_EQ(std::stoi(shown), bridge.CollectedScores()) << "each tulip counts once";
}

// A first try lost with its one move: its page tells that the doubling ends, and the retry that follows shows none, on
// the goal panel and in the level's stakes, from before its first move on.
TEST_F(GameEventManagerTest, ARetryAfterALossThatEndedTheStreakShowsNoDoublingBeforeItsFirstMove) {
    GoToTheFair();
    auto& bridge = OpenFairBoardWithOneTulip(1);
    ASSERT_EQ(bridge.ActiveGameEventUid(), "tulipfair");
    EXPECT_TRUE(Controller().IsDoubleScoreActive()) << "a first try";
    Swap({1, 1}, {1, 2});
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));
    const int matched = std::stoi(TextOf("eventGoal/amount"));
    ASSERT_GE(matched, 1);
    // Its pages, one after another: what more moves would give, then what the loss takes.
    bool told = false, counted = false;
    for (int page = 0; page < 5 && IsOpen(ModalsType::LevelOutOfMoves); ++page) {
        told = told || Sees("OutOfMovesPanel/doubleScore");
        if (Sees("OutOfMovesPanel/eventScore")) {
            counted = true;
            EXPECT_EQ(TextOf("OutOfMovesPanel/eventScore/number"), std::to_string(matched * 2))
                << "the tulips of the goal panel, doubled as a first try doubles them";
            EXPECT_EQ(TextOf("OutOfMovesPanel/eventScore/number"), std::to_string(bridge.CollectedScores()))
                << "what a win would have handed the fair";
        }
        Tap("OutOfMovesPanel/close");
        Settle();
    }
    EXPECT_TRUE(told) << "a page tells of the doubling that the loss ends";
    EXPECT_TRUE(counted) << "a page tells of the fair's points that the loss takes";
    if (IsOpen(ModalsType::OutOfMovesBoosterOfferModal)) Tap("OutOfMovesBoosterOfferModal/close");
    Pass(3);
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::LevelStart));
    Tap("StartLevelModal/play");
    Finger().AwaitRest();
    ASSERT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::LevelScreen);
    ASSERT_EQ(Events().FindGameEventByUid("tulipfair")->State->FailedAttempts, 1) << "the lost try";

    EXPECT_FALSE(Controller().IsDoubleScoreActive());
    EXPECT_TRUE(Sees("eventGoal/amount"));
    EXPECT_FALSE(Sees("eventGoal/doubled"));
    Swap({1, 1}, {1, 2});
    Settle();
    EXPECT_FALSE(Controller().IsDoubleScoreActive()) << "after it too";
    EXPECT_FALSE(Sees("eventGoal/doubled"));
}

// On the two days of the pastry cup the fair runs too, and a level plays for the cup, which ends sooner: leaving it
// ends no doubling of the fair, whose tries it does not count, and the level says none is at stake.
TEST_F(GameEventManagerTest, ALevelOfTheCupsDaysPutsNoDoublingOfTheFairAtStake) {
    PassLevels(8);
    Resolve<IAccountManager>().Profile().SetHighestPassedLevelId("paris8");
    GoToTheFair();
    GameEventBase& fair = *Events().FindGameEventByUid("tulipfair");
    ASSERT_EQ(fair.Status(), Active);
    ASSERT_TRUE(fair.IsDoubleScoreStreakActive(true)) << "the fair's first try";
    OpenBoardOf(TileKinds::Red, 99);
    ASSERT_EQ(InLevel<IGameEventMatch3Manager>().ActiveGameEventUid(), "pastrycup");
    EXPECT_FALSE(Controller().IsDoubleScoreActive());
    Swap({1, 1}, {1, 2});
    Settle();
    EXPECT_FALSE(Controller().IsDoubleScoreActive());
    EXPECT_EQ(fair.State->FailedAttempts, 0) << "the move counts a try of the cup alone";
}

/// A level lost at the fair, in a phone's window and in a laptop's.
class LossPagesInAWindowTest : public GameEventManagerTest, public testing::WithParamInterface<std::array<int, 2>> {
protected:
    void SetUp() override {
        options.engine.window.size = {GetParam()[0], GetParam()[1]};
        GameEventManagerTest::SetUp();
    }
};

// The coins rise over every page of a loss: the moves on offer, the board looked at and left, the fair's points that
// giving up loses and the doubling that it ends. Each page has its own height, so its close button its own place,
// and the coins keep clear of the one shown, which takes its tap, and of the ribbon, the lines and buttons of the page.
TEST_P(LossPagesInAWindowTest, TheRisenCoinsLeaveTheCloseButtonOfEachPageInSight) {
    GoToTheFair();
    Events().FindGameEventByUid("tulipfair")->State->FailedAttempts = 0;
    ASSERT_EQ(OpenFairBoardWithOneTulip(1).ActiveGameEventUid(), "tulipfair");
    TopBarWidget& coins = *Resolve<GenericHudManager>().GetNode().GetInChildren<TopBarController>(true)->Widget(2);
    Swap({1, 1}, {1, 2});
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));

    // What the page shows that the coins must leave in sight: its ribbon, and each text and button seen on it.
    const auto inSight = [&] {
        std::vector<std::pair<std::string, const Node*>> nodes;
        for (const Node* ribbon : driver->FindVisible("OutOfMovesPanel/ribbon"))
            nodes.emplace_back("the ribbon", ribbon);
        const auto walk = [&](const auto& self, const Node& node) -> void {
            for (const Node* child : node.Children()) {
                if (!child || !Driver::IsSeen(*child)) continue;
                if (const Text* text = child->Get<Text>())
                    nodes.emplace_back(fmt::format("the text \"{}\"", text->GetText()), child);
                else if (child->Get<Button>())
                    nodes.emplace_back(fmt::format("the button {}", child->name), child);
                self(self, *child);
            }
        };
        for (const Node* panel : driver->FindVisible("OutOfMovesPanel")) walk(walk, *panel);
        return nodes;
    };
    std::vector<std::string> covered;
    const auto watch = [&](std::string_view page, std::string_view shown) {
        Pass(1.5);
        EXPECT_TRUE(Sees(shown)) << page;
        EXPECT_TRUE(coins.IsOnTop() && Driver::IsSeen(coins.GetNode())) << page << ": the coins are up";
        for (int frame = 0; frame < 30; ++frame) {
            Frames(1);
            if (!Driver::IsSeen(coins.GetNode())) continue;
            const Rect pill = coins.GetNode().WorldRect();
            for (const auto& [name, node] : inSight()) {
                const Rect rect = node->WorldRect();
                if (!pill.Overlaps(rect)) continue;
                return covered.push_back(fmt::format("{}: the coins at y {}..{} over {} at y {}..{}", page, pill.y,
                                                     pill.Max().y, name, rect.y, rect.Max().y));
            }
        }
    };
    watch("the moves on offer", "OutOfMovesPanel/gains");
    Tap("OutOfMovesPanel/peek");
    Pass(1);
    Tap("OutOfMovesPanel/boardBack");
    watch("back from the board", "OutOfMovesPanel/gains");
    Tap("OutOfMovesPanel/close");
    watch("the fair's points", "OutOfMovesPanel/eventScore");
    Shot(fmt::format("loss-page-points-{}x{}", GetParam()[0], GetParam()[1]));
    Tap("OutOfMovesPanel/close");
    watch("the doubling", "OutOfMovesPanel/doubleScore");
    Tap("OutOfMovesPanel/close");
    EXPECT_FALSE(IsOpen(ModalsType::LevelOutOfMoves)) << "the last page's close button took the tap";
    EXPECT_THAT(covered, testing::IsEmpty());
    for (int i = 0; i < 3 && !IsOpen(ModalsType::LevelStart); ++i) {
        if (IsOpen(ModalsType::OutOfMovesBoosterOfferModal)) Tap("OutOfMovesBoosterOfferModal/close");
        Pass(2);
        Settle();
    }
}

// The goal panel tells what the loss pages count: its tulips, twice over while its flame is in sight, which is exactly
// while the win would double them, on a first try and not on a retry after a loss. The tulip stands in the goal row as
// one more goal, at their size, and nothing of the screen is drawn over its flame.
TEST_P(LossPagesInAWindowTest, TheGoalPanelsTulipsAndFlameTellWhatTheLossPagesCount) {
    GoToTheFair();
    for (const auto& [failed, doubled] : {std::pair{0, true}, {1, false}}) {
        SCOPED_TRACE(failed > 0 ? "a retry after a loss" : "a first try");
        Events().FindGameEventByUid("tulipfair")->State->FailedAttempts = failed;
        auto& bridge = OpenFairBoardWithOneTulip(1);
        ASSERT_EQ(bridge.ActiveGameEventUid(), "tulipfair");
        Pass(2);

        const Node& tulip = *driver->FindVisible("eventGoal").front();
        const std::vector<Node*> goals = driver->FindVisible("row1/LevelGoalItem");
        ASSERT_FALSE(goals.empty());
        EXPECT_EQ(tulip.Parent(), goals.front()->Parent()) << "in the goal row";
        EXPECT_EQ(tulip.SiblingIndex(), tulip.Parent()->ChildCount() - 1) << "after the level's own goals";
        EXPECT_NEAR(tulip.WorldRect().width, goals.front()->WorldRect().width, 1) << "at the size of the other goals";
        EXPECT_NEAR(tulip.WorldRect().y, goals.front()->WorldRect().y, 1) << "on their line";

        // In sight: shown, and no drawable of the level's screen outside the goal is drawn over the flame. A pop-up's
        // veil may dim it.
        const Node& screen = *driver->FindVisible("LevelCanvas/LevelScreen").front();
        const auto flameInSight = [&] {
            const std::vector<Node*> badges = driver->FindVisible("eventGoal/doubled");
            if (badges.empty()) return false;
            const std::vector<DrawItem>& items = System<Renderer>().Gather().items;
            const std::vector<int> own = DrawnAt(items, *badges.front());
            if (own.empty()) return false;
            const Rect badge = badges.front()->WorldRect();
            std::vector<std::string> over;
            for (int index = std::ranges::max(own) + 1; index < std::ssize(items); ++index) {
                const Node& node = items[index].drawable->GetNode();
                if (!node.IsInside(tulip) && node.IsInside(screen) && Driver::IsSeen(node) &&
                    node.WorldRect().Overlaps(badge))
                    over.push_back(node.Parent() ? node.Parent()->name + "/" + node.name : node.name);
            }
            EXPECT_THAT(over, testing::IsEmpty()) << "drawn over the flame";
            return over.empty();
        };
        EXPECT_EQ(flameInSight(), doubled) << "before the first move";
        Shot(fmt::format("fair-goal-{}-{}x{}", failed > 0 ? "retry" : "first", GetParam()[0], GetParam()[1]));

        Swap({1, 1}, {1, 2});
        Settle();
        ASSERT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));
        const int shown = std::stoi(TextOf("eventGoal/amount"));
        ASSERT_GE(shown, 1) << "the tulip of the match";
        EXPECT_EQ(flameInSight(), doubled) << "after it";
        const int points = shown * (doubled ? 2 : 1);
        EXPECT_EQ(bridge.CollectedScores(), points) << "what a win would hand the fair";
        bool counted = false, told = false;
        for (int page = 0; page < 5 && IsOpen(ModalsType::LevelOutOfMoves); ++page) {
            told = told || Sees("OutOfMovesPanel/doubleScore");
            if (Sees("OutOfMovesPanel/eventScore")) {
                counted = true;
                EXPECT_EQ(TextOf("OutOfMovesPanel/eventScore/number"), std::to_string(points));
            }
            Tap("OutOfMovesPanel/close");
            Settle();
        }
        EXPECT_TRUE(counted) << "a page tells of the fair's points that the loss takes";
        EXPECT_EQ(told, doubled) << "a page tells of the doubling that the loss ends, while there is one";
        for (int i = 0; i < 3 && !IsOpen(ModalsType::LevelStart); ++i) {
            if (IsOpen(ModalsType::OutOfMovesBoosterOfferModal)) Tap("OutOfMovesBoosterOfferModal/close");
            Pass(2);
            Settle();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, LossPagesInAWindowTest, testing::Values(std::array{540, 960}, std::array{960, 540}));

// Leaving a started level ends the fair's doubling only where the attempt in play still has it: a first try, not a
// retry after a loss, which the loss left without it. The exit menu's loss panel reads the attempt as the goal panel
// does.
TEST_F(GameEventManagerTest, TheExitMenuWarnsOfTheDoublingThatLeavingEndsOnlyOnAFirstTry) {
    GoToTheFair();
    for (const auto& [failed, doubled] : {std::pair{0, true}, {1, false}}) {
        SCOPED_TRACE(failed > 0 ? "a retry after a loss" : "a first try");
        Events().FindGameEventByUid("tulipfair")->State->FailedAttempts = failed;
        ASSERT_EQ(OpenFairBoardWithOneTulip().ActiveGameEventUid(), "tulipfair");
        Swap({1, 1}, {1, 2});
        Settle();
        EXPECT_EQ(Sees("eventGoal/doubled"), doubled);
        Tap("LevelCanvas/menu");
        Tap("pauseMenu/endGame");
        ASSERT_TRUE(Sees("pauseMenu/losePanel"));
        EXPECT_EQ(Sees("pauseMenu/doubleScore"), doubled) << "what leaving now would end";
        Tap("pauseMenu/loseLife/close");
    }
}

TEST_F(GameEventManagerTest, TheEventPointsOfALevelWonByTouchFlyOnTheMap) {
    GoTo(std::chrono::Saturday);
    const Data answer = driver->Execute("play-level");
    ASSERT_TRUE(answer["ok"].AsBool()) << answer.ToJson();
    Settle();
    Pass(3);
    EXPECT_EQ(driver->State()["screen"].AsString(), "MapScreen");
    ASSERT_TRUE(answer["won"].AsBool()) << answer.ToJson();
    EXPECT_GT(Events().FindGameEventByUid("dailycollect2")->CurrentScore(), 0);
}

TEST_F(GameEventManagerTest, TheStartOfALevelThatCarriesThePointsOfTheFairShowsItsIcon) {
    GoToTheFair(std::chrono::Wednesday);
    const auto open = [&](const std::string& levelUid) {
        auto& popup = Popup<StartLevelController>(ModalsType::LevelStart);
        popup.SetupAsStartLevel(levelUid, false);
        popup.ShowModal();
        Settle();
        return Ref(&popup);
    };
    auto popup = open("paris6");
    EXPECT_TRUE(Sees("StartLevelModal/eventIcon"));
    Shot("fair-start-level");
    popup->Hide();
    Settle();
    StateOf("paris4").Stage = 3;
    open("paris4");
    EXPECT_FALSE(Sees("StartLevelModal/eventIcon")) << "a level at its final stage carries no points";
}

TEST_F(GameEventManagerTest, AnOperatorsGiftOfEventPointsGoesToTheRunningEventOnly) {
    GoTo(std::chrono::Friday);
    auto& gifts = Resolve<AdminGiftsManager>();
    const auto give = [&](int amount) {
        game->BuiltInServer()->GetBackend().GrantGift(MultiDevice::GetUserId(), "game_event_score", amount);
        gifts.FetchGifts();
        Frames(30);
        gifts.ApplyPendingGifts();
    };
    give(4);
    EXPECT_EQ(Collection().CurrentScore(), 4);
    GoToTheFair();
    give(5);
    EXPECT_EQ(Events().FindGameEventByUid("tulipfair")->CurrentScore(), 5) << "the fair runs now";
}

class OfflineEventsTest : public GameFixture {};

TEST_F(OfflineEventsTest, WithoutTheNetworkNoEventStepsOrIsOfferedButEachCanBeFound) {
    options.offline = true;
    Start();
    Resolve<IAccountManager>().Profile().SetHighestPassedLevelId("paris5");
    auto& events = Resolve<GameEventManager>();
    events.Process();
    EXPECT_TRUE(std::ranges::none_of(events.Events(), [](const GameEventPtr& e) { return e->Status() == Active; }));
    EXPECT_EQ(events.GetHighestPriorityEvent([](GameEventBase&) { return true; }), nullptr);
    EXPECT_EQ(events.GetMatch3DataFor("paris6"), nullptr);
    EXPECT_NE(events.FindGameEventByUid("tulipfair"), nullptr);
}

TEST_F(GameEventManagerTest, ALevelPlaysForNoEventOnceItsFinalStageIsReached) {
    GoTo(std::chrono::Sunday);
    const auto counters = Events().GetMatch3DataFor("paris2");
    ASSERT_TRUE(counters);
    EXPECT_TRUE(counters->HasAny());
    StateOf("paris2").Stage = 3;
    EXPECT_FALSE(Events().CanLabelsBeGatheredAtLevel("paris2"));
    EXPECT_EQ(Events().GetMatch3DataFor("nowhere"), nullptr);
}

class GameEventHudTest : public GameEventManagerTest {
protected:
    /// On the map on a weekday, with the fair's pictures loaded and the HUD up.
    void SetUp() override {
        GameEventManagerTest::SetUp();
        GoToTheFair(std::chrono::Monday);
        OpenMap();
    }

    [[nodiscard]] UnifiedGameEventWidget& Widget() {
        const auto nodes = driver->FindVisible("events/unified");
        if (nodes.empty()) throw std::runtime_error("The event widget is not on screen");
        return nodes.front()->Require<UnifiedGameEventWidget>();
    }
    [[nodiscard]] int64_t Coins() { return Resolve<WalletManager>().Balance().GetValueFor("regular"); }
    /// The coins that the game on the disk has earned.
    [[nodiscard]] static int64_t StoredCoins() {
        const auto wallet = LocalGameSave::Load().player.Wallet;
        const PBGame::PBWalletCurrency* coins = wallet ? wallet->WalletCurrency.Find("regular") : nullptr;
        return coins ? coins->Earned : 0;
    }
};

TEST_F(GameEventHudTest, TheOpenWalletLiesOverTheEventsButtonAndTakesTheTapsOnIt) {
    ASSERT_TRUE(Sees("events/unified"));
    Tap("plus");
    Pass(0.5);
    const auto panels = driver->FindVisible("wallet/panel");
    ASSERT_EQ(panels.size(), 1u);
    for (const std::string_view name :
         {"regular/buy", "regular/number", "premium/buy", "premium/number", "vip/buy", "vip/number", "stars/medium"}) {
        const auto bounds = driver->Bounds(fmt::format("wallet/panel/{}", name));
        ASSERT_TRUE(bounds) << name << " is not shown";
        const Node* hit = UiEvents::HitTest(bounds->Center());
        EXPECT_TRUE(hit && hit->IsInside(*panels.front()))
            << name << " is covered by " << (hit ? hit->Path() : "nothing");
    }
    driver->Tap(driver->Bounds("wallet/panel/premium/number")->Center());
    Pass(0.5);
    EXPECT_FALSE(IsOpen(ModalsType::GameEvent)) << "a tap on the wallet reached the event's button";
    EXPECT_TRUE(Sees("wallet/panel/premium")) << "a tap on the wallet closed it";
}

// The map's button counts the tulips towards the next piece, the picture's bar the pieces: the picture counts the
// tulips as the button does, under the tulip, at every step, and that count ends with the fair.
TEST_F(GameEventHudTest, ThePictureCountsTheTulipsTowardsTheNextPieceAsTheMapsButtonDoes) {
    auto& fair = *Events().FindGameEventByUid("tulipfair");
    for (const int score : {0, 7, 10, 64, 99}) {
        fair.State->CurrentScore = score;
        fair.State->LastAddedScoreDelta = 0;
        fair.State->WaittingToBeNotified = false;
        Widget().Refresh();
        const std::string onTheMap = TextOf("events/unified/bar/count");
        EXPECT_EQ(onTheMap, fmt::format("{} / 10", score % 10)) << score;
        Tap("events/unified");
        ASSERT_TRUE(IsOpen(ModalsType::GameEvent)) << score;
        EXPECT_EQ(TextOf("GameEventModal/rules/scoreCount"), onTheMap) << score;
        EXPECT_EQ(TextOf("GameEventModal/bar/count"), fmt::format("{}/10", score / 10)) << "the pieces, " << score;
        Tap("GameEventModal/close");
        EXPECT_FALSE(IsOpen(ModalsType::GameEvent));
    }
    fair.State->CurrentScore = fair.ScoreGoal();
    fair.State->Status = static_cast<int>(GameEventStatus::Accomplished);
    Events().ShowEvent("tulipfair", ShowMode::Immediate);
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::GameEvent));
    EXPECT_FALSE(Sees("GameEventModal/rules/scoreCount")) << "nothing more to count towards";
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

TEST_F(GameEventHudTest, TheFairsWidgetShowsOnTheMapAndItsTapOpensThePicture) {
    ASSERT_TRUE(Sees("events/unified"));
    EXPECT_FALSE(Sees("events/competition")) << "the tournament keeps to its own board";
    EXPECT_EQ(Widget().CurrentGameEvent()->Uid(), "tulipfair");
    Shot("fair-hud");
    Tap("events/unified");
    EXPECT_TRUE(IsOpen(ModalsType::GameEvent));
}

TEST_F(GameEventHudTest, TheFairsPointsFillItsBarAndPayEachMilestoneTheyReach) {
    const int64_t before = Coins();
    const int64_t stored = StoredCoins();
    Events().IncrementScores("tulipfair", 23);
    Widget().DebugAnimate("tulipfair", 23);
    Await("the flow", [&] { return Widget().RewardController().IsAnimationActive(); });
    Await("the first prize", [&] { return Widget().RewardController().IsWaitingForTap(); });
    Shot("fair-milestone");
    EXPECT_TRUE(Resolve<GenericHudManager>().IsBlockedByUPB) << "what follows a level waits for the prizes";
    driver->Tap("events/unified/reward/scrim");
    Await("the end of the flow", [&] { return !Widget().RewardController().IsAnimationActive(); }, 60 * 60);
    EXPECT_FALSE(Resolve<GenericHudManager>().IsBlockedByUPB);
    EXPECT_EQ(Coins(), before + 20 + 20) << "the first two milestones pay once each";
    EXPECT_EQ(Events().FindGameEventByUid("tulipfair")->LastAddedScoreToShow, 0);
    EXPECT_EQ(TextOf("events/unified/bar/count"), "3 / 10");
    Await("the prizes on the disk", [&] { return StoredCoins() == stored + 40; }, 120);
}
// Points that fill a milestone exactly reach the next one's start and nothing of it: the gain rises once, "+10",
// and no "+0" follows it over the next milestone's empty bar.
TEST_F(GameEventHudTest, PointsThatFillAMilestoneExactlyRiseOnceOverItsBar) {
    Events().IncrementScores("tulipfair", 10);
    Widget().DebugAnimate("tulipfair", 10);
    Await("the first prize", [&] { return Widget().RewardController().IsWaitingForTap(); });
    EXPECT_EQ(TextOf("events/unified/gain"), "+10");
    driver->Tap("events/unified/reward/scrim");
    Await("the end of the flow", [&] { return !Widget().RewardController().IsAnimationActive(); }, 60 * 60);
    EXPECT_EQ(TextOf("events/unified/gain"), "+10") << "the next milestone's bar gained nothing";
    EXPECT_EQ(TextOf("events/unified/bar/count"), "0 / 10");
}

TEST_F(GameEventHudTest, LeavingTheMapDuringTheFlowLetsTheHudGo) {
    const int64_t before = Coins();
    Events().IncrementScores("tulipfair", 23);
    Widget().DebugAnimate("tulipfair", 23);
    Await("the first prize", [&] { return Widget().RewardController().IsWaitingForTap(); });
    ASSERT_TRUE(Resolve<GenericHudManager>().IsBlockedByUPB);
    // A hidden widget runs no routine and skips its refreshes while the HUD is blocked.
    UnifiedGameEventWidget& widget = Widget();
    widget.OnScreenChanged(ScreenType::LevelScreen, nullptr, nullptr);
    EXPECT_FALSE(Resolve<GenericHudManager>().IsBlockedByUPB);
    EXPECT_FALSE(widget.RewardController().IsAnimationActive());
    EXPECT_EQ(Coins(), before + 20 + 20) << "the prizes that the flow reached are paid, once";
}

TEST_F(GameEventHudTest, AFlowWhoseWidgetIsHiddenAtItsStartPaysWhatItReached) {
    const int64_t before = Coins();
    UnifiedGameEventWidget& widget = Widget();
    Node& area = widget.GetNode().GetInParents<GameEventsHudController>()->GetNode();
    area.SetActive(false);
    Events().IncrementScores("tulipfair", 23);
    widget.DebugAnimate("tulipfair", 23);
    Pass(3);
    EXPECT_FALSE(Resolve<GenericHudManager>().IsBlockedByUPB);
    EXPECT_EQ(Coins(), before + 20 + 20);
    EXPECT_EQ(Events().FindGameEventByUid("tulipfair")->LastAddedScoreToShow, 0);
    area.SetActive(true);
}

TEST_F(GameEventHudTest, AWidgetSwitchedOffDuringTheFlowLetsTheHudGoAndRunsWhatWaitsForIt) {
    // The HUD switches off the widget, or the whole event area, when it refreshes for another event or for none.
    // 23 points reach the fair's first two milestones (20 coins each), 23 more its bomb and 30 coins.
    for (const auto& [wholeArea, coins] : {std::pair{false, 20 + 20}, {true, 30}}) {
        SCOPED_TRACE(wholeArea ? "the event area" : "the widget");
        const int64_t before = Coins();
        Events().IncrementScores("tulipfair", 23);
        UnifiedGameEventWidget& widget = Widget();
        widget.DebugAnimate("tulipfair", 23);
        Await("the flow", [&] { return widget.RewardController().IsAnimationActive(); });
        Await("the first prize", [&] { return widget.RewardController().IsWaitingForTap(); });
        ASSERT_TRUE(Resolve<GenericHudManager>().IsBlockedByUPB);
        // A tap on the level button waits for the flow: the map starts the level once the HUD is free.
        const auto started = std::make_shared<int>(0);
        const auto start = [started, &hud = Resolve<GenericHudManager>()] { *started += hud.IsBlockedByUPB ? 0 : 1; };
        Resolve<IEventDispatcher>().TriggerEvent(LevelRewardInterruptionEvent{.InterruptAction = start});
        Node& switched =
            wholeArea ? widget.GetNode().GetInParents<GameEventsHudController>()->GetNode() : widget.GetNode();
        switched.SetActive(false);
        EXPECT_FALSE(Resolve<GenericHudManager>().IsBlockedByUPB) << "the map's queue would wait for good";
        EXPECT_FALSE(widget.RewardController().IsAnimationActive());
        EXPECT_GT(*started, 0) << "the tap that waited for the flow was dropped";
        EXPECT_EQ(Coins(), before + coins) << "the prizes that the flow reached are paid, once";
        EXPECT_EQ(Events().FindGameEventByUid("tulipfair")->LastAddedScoreToShow, 0);
        switched.SetActive(true);
        Pass(0.5);
    }
}

// The fair's window closes while the map shows what a level won for it: the widget leaves the fair for Friday's
// collection, and the milestones that the points reached are paid as it goes, once.
TEST_F(GameEventHudTest, AnEventThatExpiresDuringItsShowPaysTheMilestonesItReachedOnce) {
    const int64_t before = Coins();
    Events().IncrementScores("tulipfair", 23);
    UnifiedGameEventWidget& widget = Widget();
    widget.DebugAnimate("tulipfair", 23);
    Await("the first prize", [&] { return widget.RewardController().IsWaitingForTap(); });
    GoToNoonOf(std::chrono::Friday);
    Await(
        "the day's collection in the fair's place",
        [&] {
            const GameEventBase* shown = widget.CurrentGameEvent();
            return shown && shown->Uid() == "dailycollect1";
        },
        120);
    EXPECT_FALSE(widget.RewardController().IsAnimationActive());
    EXPECT_FALSE(Resolve<GenericHudManager>().IsBlockedByUPB) << "the map's queue would wait for good";
    EXPECT_EQ(Coins(), before + 20 + 20) << "what the points reached before the end was lost, or paid twice";
    Events().Process();
    Pass(2);
    EXPECT_EQ(Coins(), before + 20 + 20) << "paid again, or taken back, once the fair was over";
}

/// The fair's widget on the map of a window of a size, tall or wide.
class GameEventHudWindowTest : public GameEventHudTest, public testing::WithParamInterface<std::array<int, 2>> {
protected:
    void SetUp() override {
        options.engine.window.size = {GetParam()[0], GetParam()[1]};
        GameEventHudTest::SetUp();
    }
};

// The prize that waits for its tap dims the whole window, where a wide one kept its left part bright: the scrim hangs
// from the widget at the right edge, and was as wide as a tall window about it.
TEST_P(GameEventHudWindowTest, AReachedPrizeDimsTheWholeWindow) {
    Events().IncrementScores("tulipfair", 10);
    Widget().DebugAnimate("tulipfair", 10);
    Await("the first prize", [&] { return Widget().RewardController().IsWaitingForTap(); });
    Shot(fmt::format("fair-prize-{}x{}", GetParam()[0], GetParam()[1]));
    const std::optional<Rect> scrim = driver->Bounds("events/unified/reward/scrim");
    ASSERT_TRUE(scrim);
    const PixelSize window = System<Window>().Size();
    EXPECT_LE(scrim->Min().x, 0.f);
    EXPECT_LE(scrim->Min().y, 0.f);
    EXPECT_GE(scrim->Max().x, static_cast<float>(window.width));
    EXPECT_GE(scrim->Max().y, static_cast<float>(window.height));
    driver->Tap("events/unified/reward/scrim");
    Await("the end of the flow", [&] { return !Widget().RewardController().IsAnimationActive(); }, 60 * 60);
}

INSTANTIATE_TEST_SUITE_P(TallAndWide, GameEventHudWindowTest,
                         testing::Values(std::array{540, 960}, std::array{1280, 720}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param[0], info.param[1]); });

TEST_F(GameEventHudTest, AFlowCutShortAtTheGoalPaysEachMilestoneOnce) {
    GameEventBase& event = *Events().FindGameEventByUid("tulipfair");
    auto& fair = dynamic_cast<IGameEventWithMilestones&>(event);
    int64_t prizes = 0;
    for (int i = 0; i <= fair.GetLastMilestoneIndex(); ++i)
        if (const IGameEventMilestone& milestone = fair.GetMilestoneByIndex(i); milestone.RewardUid == "regular")
            prizes += milestone.RewardNumber;
    const int64_t before = Coins();
    Events().IncrementScores("tulipfair", event.ScoreGoal());
    UnifiedGameEventWidget& widget = Widget();
    widget.DebugAnimate("tulipfair", event.ScoreGoal());
    Await("the first prize", [&] { return widget.RewardController().IsWaitingForTap(); });
    widget.GetNode().SetActive(false);
    EXPECT_EQ(Coins(), before + prizes) << "the last milestone was paid twice, or one not at all";
    widget.GetNode().SetActive(true);
    Pass(1);
    EXPECT_EQ(Coins(), before + prizes) << "paid again as the widget came back";
}
}  // namespace
}  // namespace QFN::GameEventManagerTests
