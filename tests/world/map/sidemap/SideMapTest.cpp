/*
 * Drives the shipped side-map event through the running game: its map, the round's pop-up and
 * level, its tables, and the way back to the city. The fixture leaves a test standing on the side
 * map on a Monday noon with twelve city levels won. Tests then raise the flow request or tap nodes
 * by path, let time pass for animations and loads, and compare what is on screen with what the
 * event, the wallet or the server holds. Logged errors are collected along the way and have to be
 * taken, since those outside a short known list fail the test.
 */
#include <gmock/gmock.h>

#include "account/level/Level.h"
#include "account/level/LevelPlayEvents.h"
#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "assets/pools/GoPool.h"
#include "board/render/M3BoardSettings.h"
#include "board/render/RendererContainers.h"
#include "board/render/TileView.h"
#include "board/render/TilesResources.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"
#include "economy/lives/LivesManager.h"
#include "economy/ui/topbar/TopBar.h"
#include "economy/ui/topbar/TopBarAnimators.h"
#include "economy/wallet/WalletManager.h"
#include "engine/animation/Rig.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/FileSystem.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"
#include "hud/GenericHudManager.h"
#include "level/SideMapEventLevelController.h"
#include "level/popups/OutOfMovesViewPresenter.h"
#include "level/screen/LevelScreenPresenter.h"
#include "level/start/SideMapLevelStart.h"
#include "liveops/events/GameEventManager.h"
#include "liveops/events/GameEventResourceManager.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/IGameEventMatch3Manager.h"
#include "liveops/events/sidemap/SideMapGameEvent.h"
#include "liveops/events/sidemap/SideMapLeaderboard.h"
#include "liveops/events/ui/popups/EventLeaderboardScrollView.h"
#include "liveops/events/ui/popups/GameEventVictoryModal.h"
#include "server/Backend.h"
#include "support/LevelFixture.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/widgets/behaviours/BackgroundImageController.h"
#include "world/map/screen/MapFlow.h"
#include "world/map/sidemap/MayorLeaderboard.h"

namespace QFN {
namespace {

using testing::HasSubstr;

/// The shipped harbour days, which run from Monday to Thursday once paris10 is won, on their own map.
class SideMapTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The clock is set before any screen opens, so the event is already within its days when
        // the maps first look for it.
        GoToNoonOf(std::chrono::Monday);
        PassLevels(12);
        Resolve<IAccountManager>().Profile().SetHighestPassedLevelId("paris12");
        // The city map comes first, as it does for a player. The test of the transition's picture
        // depends on this change from one map to the other.
        Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
        Settle();
        Resolve<IScreensBuilder>().ShowScreen(ScreenType::SideMapScreen);
        Settle();
        // Taking the errors here leaves the list empty, so that what a test finds later comes from
        // its own steps.
        TakeArrivalErrors();
    }

    /// What the city map says of itself on arrival.
    void TakeArrivalErrors() {
        for (const std::string& error : TakeErrors())
            EXPECT_THAT(error, testing::AnyOf(HasSubstr("AudioSettings duplicate key error"),
                                              HasSubstr("is the first level in LevelConfig")));
    }
    /// The city map's own pop-ups of the day, such as the trivia question; an event's dialog, which takes no back key,
    /// is heard out.
    void CloseArrivalPopups() {
        Settle();
        // Five tries bound the loop: a pop-up that refuses to close lets the test go on to a
        // failing check instead of hanging.
        for (int tries = 0; tries < 5 && Resolve<IModalsManager>().IsShowingAModal(true); ++tries) {
            if (IsOpen(ModalsType::DialogModal))
                HearOutDialog();
            else
                Back();
        }
        // The errors are taken last, as closing one pop-up can bring the next and each may log
        // something.
        Pass(1);
        TakeArrivalErrors();
    }
    // Looks the event up by its uid and not as the current one, so it still answers after the week
    // has ended. The event has to exist, for the result is dereferenced unchecked.
    [[nodiscard]] SideMapGameEvent& Harbour() {
        return dynamic_cast<SideMapGameEvent&>(*Resolve<IGameEventManager>().FindGameEventByUid("harbourdays"));
    }
    [[nodiscard]] ScreenType Screen() { return Resolve<IScreensManager>().GetCurrentScreenType(); }
    // Raises the request for the level flow directly, without a tap. What answers depends on the
    // state: the round's pop-up on the side map, the offer of lives when none is left, the start
    // form on the city's map.
    void AskForTheRound() {
        Resolve<IEventDispatcher>().TriggerEvent(LevelFlowRequestedEvent(false));
        Settle();
    }
    // Climbs from the level controller's node to the presenter that holds it, so a level has to be
    // on screen before this is called.
    [[nodiscard]] LevelScreenCombinedViewPresenter& Presenter() {
        return *Controller().GetNode().GetInParents<LevelScreenCombinedViewPresenter>();
    }
};

// Beside the round's button, where the city's story stands, the harbour's standings; its week shows no time left there,
// as only a mayor's week does.
TEST_F(SideMapTest, TheRanksButtonBesideTheRoundOpensTheHarboursStandings) {
    // Pop-ups of the arrival would lie over the flow buttons, so they go first.
    CloseArrivalPopups();
    EXPECT_EQ(TextOf("mapFlow/levelHolder/inProgress/levelLabel"), "Round 1");
    EXPECT_FALSE(Sees("mapFlow/countdown"));
    Tap("mapFlow/rankHolder/rank");
    EXPECT_TRUE(IsOpen(ModalsType::SideMapLeaderboard));
}

// The top bar's event score climbs a point a step to what the harbour holds, and counts on to what the harbour gains
// while it climbs.
TEST_F(SideMapTest, TheTopBarsScoreCountsOnToWhatTheHarbourGainsWhileItClimbs) {
    auto& bar = *Resolve<GenericHudManager>().GetNode().GetInChildren<TopBarController>(true);
    ASSERT_TRUE(bar.Widget(3));
    auto& counter = bar.Widget(3)->GetNode().Require<ScoreTopBarWidgetAnimator>();
    // Reads the label anew at each call, since the number changes while time passes.
    const auto shown = [&] { return bar.Widget(3)->GetNode().Find("number")->Require<Text>().GetText(); };
    Harbour().AddScore(3);
    // Later figures are relative to this total, so the test does not depend on what the harbour
    // held before.
    const int first = Harbour().CurrentScore();
    int completions = 0;
    counter.Animate("side_map_event_score", 3, 0, [&] { ++completions; });
    EXPECT_EQ(shown(), std::to_string(first - 3)) << "it starts from what was there before";
    // A tenth of a second leaves the count under way when the next two points arrive. Waiting for
    // its end here would test two separate counts instead of one that is extended.
    Pass(0.1);
    Harbour().AddScore(2);
    Pass(3);
    // With 3 points at first, the count begins at 0, is aimed at 3, and ends at 5 because the
    // harbour gained 2 meanwhile.
    EXPECT_EQ(shown(), std::to_string(first + 2));
    // Moving the target must neither drop the callback nor call it a second time.
    EXPECT_EQ(completions, 1);
    TakeArrivalErrors();
}

TEST_F(SideMapTest, ARoundStartsFreshOnItsOwnScreenAndItsWinOffersTheNextRound) {
    ASSERT_EQ(Screen(), ScreenType::SideMapScreen);
    // Rounds count from 0 inside the event while the titles count from 1: round 0 is "Round 1" and
    // plays paris4.
    ASSERT_EQ(Harbour().CurrentLevel(), "paris4");
    EXPECT_FALSE(IsOpen(ModalsType::RoundStart)) << "a first visit waits for the flow button";

    AskForTheRound();
    ASSERT_TRUE(IsOpen(ModalsType::RoundStart));
    EXPECT_EQ(TextOf("StartLevelModal/ribbon/title"), "Round 1");
    Tap("StartLevelModal/play");
    // Waits for the board to come to rest, after which the level's controller and screen can be
    // read.
    Finger().AwaitRest();
    ASSERT_EQ(Screen(), ScreenType::SideMapLevelScreen);
    // The screen manager and the presenter keep the screen type separately, and both have to have
    // changed.
    EXPECT_EQ(Presenter().CurrentScreen(), ScreenType::SideMapLevelScreen);
    EXPECT_TRUE(dynamic_cast<SideMapEventLevelController*>(Presenter().CurrentLevelController()));
    EXPECT_EQ(Controller().Level().LevelUid(), "paris4");
    EXPECT_EQ(Controller().Level().Stage(), Stage::Good) << "the city has won it once, the side map never";
    EXPECT_TRUE(Controller().GetNode().Find("HarbourLevelBackground")) << "the event's theme is behind the board";

    // Taken before the win, so that the comparison below sees the reward alone and not the
    // starting balance.
    const int coins = Resolve<WalletManager>().Balance().GetValueFor("regular");
    Controller().ForceWin();
    Settle();
    EXPECT_EQ(Harbour().CurrentRound(), 1);
    EXPECT_GT(Harbour().CurrentScore(), 0);
    // The same level is also a city level, which the set-up won once. Progress on the side map is
    // kept apart, so its stage stays 1.
    EXPECT_EQ(StateOf("paris4").Stage, 1) << "a round leaves the city's level as it was";
    EXPECT_GT(Resolve<WalletManager>().Balance().GetValueFor("regular"), coins) << "the level's reward";

    ASSERT_TRUE(IsOpen(ModalsType::LevelSuccess));
    // The success window plays its animation before its button is tapped; the longer wait after
    // the tap covers the way back and the offer of the next round.
    Pass(6);
    Tap("LevelSuccessModal/go");
    Pass(8);
    Settle();
    EXPECT_EQ(Screen(), ScreenType::SideMapScreen);
    EXPECT_TRUE(IsOpen(ModalsType::RoundStart)) << "the round changed, so the next one is offered";
    EXPECT_EQ(TextOf("StartLevelModal/ribbon/title"), "Round 2");
    TakeArrivalErrors();
}

// A round's pop-up is titled by its round and shows none of the city's stages: a round is played at the first.
TEST_F(SideMapTest, ARoundsPopUpNamesItsRoundAndNoStageOfTheCity) {
    AskForTheRound();
    ASSERT_TRUE(IsOpen(ModalsType::RoundStart));
    EXPECT_EQ(TextOf("StartLevelModal/ribbon/title"), "Round 1");
    EXPECT_FALSE(Sees("StartLevelModal/difficulty"));
    EXPECT_FALSE(Sees("StartLevelModal/good/stars"));
    EXPECT_TRUE(Sees("StartLevelModal/good/reward"));
    TakeArrivalErrors();
}

// A round that its own event outlived, though the next side map has begun meanwhile, leads back to the city's map.
TEST_F(SideMapTest, ARoundWonAfterItsOwnEventEndedLeadsToTheCitysMap) {
    Resolve<IAccountManager>().Profile().SetHighestPassedLevelId("newyork1");
    AskForTheRound();
    Tap("StartLevelModal/play");
    Finger().AwaitRest();
    ASSERT_EQ(Screen(), ScreenType::SideMapLevelScreen);

    // The harbour runs until Thursday, so noon on Friday ends it while its round is still being
    // played.
    GoToNoonOf(std::chrono::Friday);
    Resolve<GameEventManager>().Process();
    // The boardwalk's pack loads as the next map would load it.
    Resolve<GameEventResourceManager>().TryReload("MapScreen", ScreenType::MapScreen);
    // The next event becomes current only once its pack is there, so the test waits for the event
    // itself and not for a fixed time.
    Await("the boardwalk's pack", [&] { return Resolve<IGameEventManager>().GetCurrentSideMapEvent() != nullptr; });
    ASSERT_NE(Harbour().Status(), GameEventStatus::Active);
    const GameEventBase* current = Resolve<IGameEventManager>().GetCurrentSideMapEvent();
    // Both halves matter: the harbour is over and another side map is running. A return that
    // merely asked whether some side map is active would go to the wrong map.
    ASSERT_TRUE(current && current->Uid() == "coneyisland" && current->Status() == GameEventStatus::Active);

    Controller().ForceWin();
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::LevelSuccess));
    Pass(6);
    Tap("LevelSuccessModal/go");
    Pass(8);
    Settle();
    EXPECT_EQ(Screen(), ScreenType::MapScreen);
    // Besides the usual arrival messages, two more are accepted here, both about the harbour no
    // longer running when the win is reported.
    for (const std::string& error : TakeErrors())
        EXPECT_THAT(error, testing::AnyOf(HasSubstr("AudioSettings duplicate key error"),
                                          HasSubstr("is the first level in LevelConfig"),
                                          HasSubstr("not active event harbourdays"),
                                          HasSubstr("Event harbourdays is not launched yet")))
            << "the won round has no running event to give its score to";
}

TEST_F(SideMapTest, TheTableAboveTheRoundCallsThePlayerYou) {
    AskForTheRound();
    ASSERT_TRUE(IsOpen(ModalsType::RoundStart));
    std::vector<std::string> texts;
    // The rows arrive some time after the pop-up opens. The names of other players tell that they
    // are there, as the player's own row could not prove it without assuming the result.
    Await("the table above the round", [&] {
        // The condition runs again and again until it holds, so the list is emptied each time and
        // ends with the texts of the last look alone.
        texts.clear();
        for (Node* panel : driver->FindVisible("StartLevelModal/competitionPanel"))
            for (const Text* text : panel->GetAllInChildren<Text>()) texts.push_back(text->GetText());
        return std::ranges::count(texts, "Elie") + std::ranges::count(texts, "Pepper") > 0;
    });
    EXPECT_THAT(texts, testing::Contains("You"));
    // The text's key must not show in place of its translation.
    EXPECT_THAT(texts, testing::Not(testing::Contains("YOU_STANDART")));
    TakeArrivalErrors();
}

TEST_F(SideMapTest, LeavingARoundReturnsToTheSideMapWithoutOfferingItAgain) {
    AskForTheRound();
    Tap("StartLevelModal/play");
    Finger().AwaitRest();
    const auto& board = InLevel<Match3::M3BoardSettings>();
    // Neighbouring cells alternate between two sprites, so one cell of each colour is looked at.
    EXPECT_EQ(board.GetCheckmateNormalSprite({0, 0}).Name(), "harbourdays_cell_bg1") << "the harbour's planks";
    EXPECT_EQ(board.GetCheckmateNormalSprite({1, 0}).Name(), "harbourdays_cell_bg2");
    // The event dresses one kind of tile, and the other kinds keep their usual gems, as the red
    // one shows below.
    EXPECT_EQ(InLevel<IGameEventMatch3Manager>().NormalTileSelectedForReskinOnThisLevel(), Match3::TileKinds::Blue);
    EXPECT_EQ(InLevel<Match3::TilesResources>().Get(Match3::TileKinds::Blue).Sprite->name, "harbourdays_tile_fish")
        << "the blue gems are the harbour's fish";
    EXPECT_EQ(InLevel<Match3::TilesResources>().Get(Match3::TileKinds::Red).Sprite.Name(), "gem_Red");

    // Once a move is made, leaving costs the life, and the menu says so in the harbour's colours.
    Move();
    // The menu is opened through the controller, and its button then tapped as a player would.
    Controller().OnControlMenuClicked();
    Pass(1);
    Tap("pauseMenu/endGame");
    Pass(1);
    ASSERT_TRUE(Sees("pauseMenu/losePanel"));
    EXPECT_EQ(driver->FindVisible("pauseMenu/losePanel/ribbon").front()->Require<Image>().sprite.Name(), "ribbon_teal");
    // Leaves through the controller while the lose panel is open, without tapping the panel's own
    // button.
    Controller().Leave();
    Settle();
    EXPECT_EQ(Screen(), ScreenType::SideMapScreen);
    // The same wait as after a win, so an offer of the round would have had time to appear before
    // its absence is checked.
    Pass(8);
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::RoundStart)) << "the round did not change";
    EXPECT_EQ(Harbour().CurrentRound(), 0);

    AskForTheRound();
    EXPECT_TRUE(IsOpen(ModalsType::RoundStart)) << "the flow button still opens it";
    TakeArrivalErrors();
}

TEST_F(SideMapTest, WithoutALifeTheRoundOffersLivesAndOpensOnceOneIsBack) {
    // Every life is spent first, so the request below meets a player who cannot start a level.
    auto& lives = Resolve<LivesManager>();
    while (lives.GetNumberOfLives() > 0) lives.SpendLife(true);
    AskForTheRound();
    EXPECT_TRUE(IsOpen(ModalsType::MapNoMoreLives));
    EXPECT_FALSE(IsOpen(ModalsType::RoundStart));

    // One life is enough. The request is not raised again: the waiting offer closes by itself and
    // goes on to what was asked for, which has to be the round.
    lives.AddLife({.Hidden = true});
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::MapNoMoreLives));
    EXPECT_TRUE(IsOpen(ModalsType::RoundStart)) << "the side map's own round, not a city level";
    TakeArrivalErrors();
}

// On the side map the bar's score of its event opens the event's leaderboard.
TEST_F(SideMapTest, TheBarsScoreOpensTheEventsLeaderboard) {
    CloseArrivalPopups();
    ASSERT_TRUE(Sees("bar/score"));
    Tap("bar/score");
    Await("the event's leaderboard", [&] { return IsOpen(ModalsType::SideMapLeaderboard); });
    TakeArrivalErrors();
}

TEST_F(SideMapTest, TheLeaderboardWearsTheEventsDressAndItsOkayOpensTheRound) {
    Resolve<IGameEventManager>().ShowLeaderboardModal(Harbour(), ShowMode::Immediate);
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::SideMapLeaderboard));
    EXPECT_EQ(TextOf("SideMapLeaderboardModal/eventName"), "Harbour Days");
    EXPECT_TRUE(Sees("SideMapLeaderboardModal/chest/harbourdays_leaderboard_reward_prefab"));
    // The table brings its rows in first; its button is tapped after that.
    Pass(3);
    Tap("SideMapLeaderboardModal/centralOkay");
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::SideMapLeaderboard));
    EXPECT_TRUE(IsOpen(ModalsType::RoundStart));

    // Shown again, it keeps its one chest.
    Resolve<IGameEventManager>().ShowLeaderboardModal(Harbour(), ShowMode::Immediate);
    Settle();
    // The pop-up's view can be used again, and a second opening that added its chest without
    // clearing the first would leave two children here.
    EXPECT_EQ(driver->FindVisible("SideMapLeaderboardModal/chest").front()->Children().size(), 1u);
    TakeArrivalErrors();
}

// The players of a side-map or mayor event never leave the league that they start in: the prizes button of either
// table names that league's first prize alone, without empty rows for the others.
TEST_F(SideMapTest, EachTablesPrizesNameTheOneLeagueThatTheEventIsPlayedIn) {
    // Both tables are opened over the same harbour event, so a difference between them could come
    // only from the tables themselves.
    for (const ModalsType table : {ModalsType::SideMapLeaderboard, ModalsType::MayorLeaderboardModal}) {
        SCOPED_TRACE(ToString(table));
        auto popup = Resolve<IModalsBuilder>().CreateModalView<SideMapLeaderboardModalController>(table);
        popup->Setup(&Harbour(), {});
        popup->ShowModal(ShowMode::Immediate);
        Settle();
        Pass(3);
        Tap("tools/prizes");
        ASSERT_TRUE(IsOpen(ModalsType::LeagueRewards));
        Pass(1);
        EXPECT_TRUE(Sees("CompetitionEventLeagueRewardsModal/league1"));
        // The prizes pop-up has rows for further leagues. Those that the event does not use have
        // to be hidden, not left empty.
        for (int row = 2; row <= 5; ++row)
            EXPECT_FALSE(Sees(fmt::format("CompetitionEventLeagueRewardsModal/league{}", row)));
        std::vector<std::string> amounts;
        for (Node* amount : driver->FindVisible("CompetitionEventLeagueRewardsModal/league1/rewards/number"))
            amounts.push_back(amount->Require<Text>().GetText());
        // The order counts as well: the coins stand before the bomb, and no third prize follows.
        EXPECT_THAT(amounts, testing::ElementsAre("400", "x1")) << "the first place's coins and bomb";
        if (const char* folder = std::getenv("TAMSPRIG_FILM_DIR"))
            System<FileSystem>().Write(Path(folder) / fmt::format("sidemap-prizes-{}.png", ToString(table)),
                                       System<Renderer>().Screenshot().EncodePng());
        // The first step back closes the prizes alone and uncovers the table, the second closes
        // the table. The next turn of the loop needs both gone.
        Back();
        Settle();
        EXPECT_TRUE(IsOpen(table));
        Back();
        Settle();
        EXPECT_FALSE(IsOpen(table));
    }
    TakeArrivalErrors();
}

// The harbour's score adds up over the week: the table that a submit answers shows it, and leaves it as it was.
TEST_F(SideMapTest, TheTableThatASubmitAnswersKeepsTheHarboursScore) {
    Harbour().MarkIntroDone();
    Harbour().AddScore(7);
    Resolve<IGameEventManager>().ShowLeaderboardModal(Harbour(), ShowMode::Immediate);
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::SideMapLeaderboard));
    auto& list = *driver->FindVisible("SideMapLeaderboardModal/table").front()->Get<EventLeaderboardScrollView>();
    // Rows that are still coming in would be replaced halfway by the answer of the submit, so the
    // test waits for the list to be quiet.
    Await("the rows", [&] { return list.Rows() && !list.IsIntroducing(); });

    // The callback writes to this local when the answer comes, so the test must not leave the
    // scope before the wait below has seen it.
    bool answered = false;
    // The list is told of the change before the submit goes out and gets the new rows when it is
    // answered; the two calls belong together in this order.
    list.HandleContentChangeStarted();
    Harbour().EventLeaderboard()->SubmitCurrentScore([&](const EventLeaderboardRows& rows) {
        list.HandleContentChangeEnded(rows);
        answered = true;
    });
    Await("the submit's table", [&] { return answered && !list.IsIntroducing() && list.SubmittedRowView(); });
    // The score is held in three places: the event's total, what the table last submitted, and the
    // row on screen. A submit that reset or doubled any of them would break the 7.
    EXPECT_EQ(Harbour().CurrentScore(), 7);
    EXPECT_EQ(Harbour().EventLeaderboard()->GetSubmittedScore(), 7);
    EXPECT_EQ(list.SubmittedRowView()->Score(), 7);
    EXPECT_FALSE(Harbour().WaitingToBeNotified()) << "nothing was lost to tell of";
    Back();
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::SideMapLeaderboard));
    TakeArrivalErrors();
}

// A lost round sends the harbour's score to its table, though the round brought nothing: the table keeps a row for
// the player from their first round on.
TEST_F(SideMapTest, ALostRoundSendsTheHarboursScoreThoughItCollectedNothing) {
    AskForTheRound();
    Tap("StartLevelModal/play");
    Finger().AwaitRest();
    ASSERT_EQ(Screen(), ScreenType::SideMapLevelScreen);
    const std::string uid = Resolve<IAccountManager>().Profile().Uid();
    // Asks the server's own table on each call, so the wait below sees a row as soon as it is
    // written.
    const auto rows = [&] {
        return Backend().Query("SELECT score FROM competition_scores WHERE event = 'harbourdays' AND uid = ?1",
                               {std::string_view(uid)});
    };
    // Without this check, a row left from earlier would let the test pass though the loss had sent
    // nothing.
    ASSERT_TRUE(rows().empty());
    auto& bridge = InLevel<IGameEventMatch3Manager>();
    ASSERT_EQ(bridge.ActiveGameEventUid(), "harbourdays");
    // The first move and the loss are reported straight to the bridge, in the order of a real
    // round, without playing the board. No score is collected in between.
    bridge.ProcessOnFirstMove();
    bridge.ProcessOnLevelLose();
    // Only the row's existence is asked for, whatever its score, as a round without points still
    // has to enter the player.
    AwaitServer("the lost round's row", [&] { return !rows().empty(); });
    TakeArrivalErrors();
}

// A won week of the harbour ends on its own victory window, the harbour's picture and the fox in its sailor's cap.
TEST_F(SideMapTest, AWonHarbourWeekEndsOnItsOwnVictory) {
    const auto victory =
        Resolve<IModalsBuilder>().CreateModalView<GameEventVictoryModalController>(ModalsType::GameEventVictory);
    ASSERT_TRUE(victory);
    victory->Setup(Harbour(), nullptr);
    victory->ShowModal(ShowMode::Immediate);
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::GameEventVictory));
    // The pictures are loaded after the window opens, so they are waited for before the sprite's
    // name is read.
    Await("the harbour's victory", [&] { return Sees("holder/picture") && Sees("holder/fox/body/cap"); });
    EXPECT_EQ(driver->FindVisible("holder/picture/image").front()->Require<Image>().sprite.Name(),
              "harbourdays_modal_background");
    Back();
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::GameEventVictory));
    TakeArrivalErrors();
}

// The mayor's short table, over the harbour's board: its rows measure each score against the leader's, and what the
// player saw is remembered when it closes.
TEST_F(SideMapTest, TheMayorsTableFillsItsRowsWithBarsAndRemembersTheScoresSeen) {
    // Opens the mayor's table over the harbour event, which shows that the short table needs only
    // a side-map event and not a mayor's.
    const auto openTable = [this] {
        auto popup = Resolve<IModalsBuilder>().CreateModalView<SideMapLeaderboardModalController>(
            ModalsType::MayorLeaderboardModal);
        popup->Setup(&Harbour(), {});
        popup->ShowModal(ShowMode::Immediate);
        Settle();
        Pass(6);  // Each row counts up from what was seen before, one after another.
    };
    Harbour().AddScore(7);
    openTable();
    ASSERT_TRUE(IsOpen(ModalsType::MayorLeaderboardModal));
    std::vector<Node*> rows;
    // The table's places are numbered from 1 to 4. A place that is not in use finds nothing
    // visible and adds no row.
    for (int row = 1; row <= 4; ++row)
        for (Node* shown : driver->FindVisible(fmt::format("MayorLeaderboardModal/row{}", row))) rows.push_back(shown);
    ASSERT_FALSE(rows.empty());
    EXPECT_FALSE(Sees("MayorLeaderboardModal/members/loading"));
    std::vector<int> scores;
    for (const Node* row : rows) {
        const auto& view = row->Require<MayorEventLeaderboardItemView>();
        scores.push_back(view.Score());
        // The bar on screen has to agree with the formula for the row's own score and reference.
        // The tolerance leaves room for rounding in the slider.
        EXPECT_NEAR(row->Find("bar")->Require<Slider>().Value(),
                    MayorEventLeaderboardItemView::BarValue(0.3f, view.Score(), view.MaxScore), 1e-4f);
    }
    EXPECT_TRUE(std::ranges::is_sorted(scores, std::greater<>()))
        << "the leaders in order: " << fmt::format("{}", scores);
    // The leader is measured against their own score, which fills the bar; with no score at all
    // the bar rests at the floor of 0.3.
    EXPECT_FLOAT_EQ(rows.front()->Find("bar")->Require<Slider>().Value(), scores.front() > 0 ? 1 : 0.3f);

    Back();
    Settle();
    ASSERT_FALSE(IsOpen(ModalsType::MayorLeaderboardModal));
    // The rows are read after the table has closed, so their nodes and the items that they hold
    // have to outlive the closing.
    const auto* leader = rows.front()->Require<MayorEventLeaderboardItemView>().CachedItem();
    ASSERT_TRUE(leader);
    EXPECT_EQ(Resolve<IGameEventManager>().GetLastScoreSeenFor("harbourdays", leader->Uid), leader->Score)
        << "the next opening counts up from here";
    EXPECT_EQ(Resolve<IGameEventManager>().GetLastScoreShown("harbourdays"), 7) << "and the player's own row too";
    TakeArrivalErrors();
}

// A table left open while its event is let go (its prize claimed at the season's end) closes without asking the event
// for a state that is no longer there.
TEST_F(SideMapTest, TheMayorsTableOfAnEventLetGoClosesQuietly) {
    Harbour().AddScore(7);
    auto popup =
        Resolve<IModalsBuilder>().CreateModalView<SideMapLeaderboardModalController>(ModalsType::MayorLeaderboardModal);
    popup->Setup(&Harbour(), {});
    popup->ShowModal(ShowMode::Immediate);
    Settle();
    Pass(6);
    ASSERT_TRUE(IsOpen(ModalsType::MayorLeaderboardModal));
    ASSERT_FALSE(driver->FindVisible("MayorLeaderboardModal/row1").empty());

    // The event goes while the table is still open, so the closing that follows finds a table
    // whose event has no running state behind it.
    Harbour().DebugForceRelease();
    Back();
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::MayorLeaderboardModal));
    // Here -1 means that nothing was remembered, while the same 7 points are remembered when the
    // event is still running.
    EXPECT_EQ(Resolve<IGameEventManager>().GetLastScoreShown("harbourdays"), -1);
    for (const std::string& error : TakeErrors()) EXPECT_THAT(error, testing::Not(HasSubstr("is not launched yet")));
}

// The picture of the change between maps comes from the event's pack and is looked for by its
// node's name among the pictures already used.
TEST_F(SideMapTest, TheWayToTheSideMapWearsTheEventsOwnPicture) {
    // The set-up went from the city map to the side map; the pictures stay, hidden, for the next change.
    const Node* pictures = System<Scene>().Top().Find("Main/transitions/pictures");
    ASSERT_TRUE(pictures);
    const auto named = [&](std::string_view name) {
        return std::ranges::any_of(pictures->Children(), [&](const Node* child) { return child->name == name; });
    };
    // Gathered for the message alone, so that a failure tells which pictures were there instead.
    std::string names;
    for (const Node* child : pictures->Children()) names += child->name + " ";
    EXPECT_TRUE(named("Transition_Harbour")) << "the harbour's own picture; the holder has " << names;

    Tap("SideMapScreen/close");
    Settle();
    ASSERT_EQ(Screen(), ScreenType::MapScreen);
    TakeArrivalErrors();
}

TEST_F(SideMapTest, TheHudsLeftColumnBeginsUnderTheWayBack) {
    Pass(1);
    Node& left = *Resolve<GenericHudManager>().GetNode().Find("safe/left");
    Node& first = *left.Find("WeeklyLeaderBoardHud");
    // The button is switched on by hand, since it may be hidden at this point in the game and a
    // hidden one would prove nothing about the place it takes.
    first.SetActive(true);
    // The layout is worked out before and after the two frames, so that what the frames change in
    // it is counted before the rectangles are read.
    Layout::Flush();
    Frames(2);
    Layout::Flush();
    const auto backs = driver->FindVisible("SideMapScreen/close");
    ASSERT_EQ(backs.size(), 1u);
    const Rect back = backs.front()->WorldRect();
    EXPECT_FALSE(first.WorldRect().Overlaps(back)) << "the HUD's first button covers the way back";
    // Heights grow upwards, so the button's top edge may at most touch the lower edge of the way
    // back. This also catches a button that stands beside it at the same height, which the overlap
    // alone would let pass.
    EXPECT_LE(first.WorldRect().Max().y, back.Min().y);
    if (const char* folder = std::getenv("TAMSPRIG_FILM_DIR"))
        System<FileSystem>().Write(Path(folder) / "sidemap-left.png", System<Renderer>().Screenshot().EncodePng());
    // Put back as the HUD outlives this check.
    first.SetActive(false);
}

TEST_F(SideMapTest, TheCloseButtonLeadsBackToTheCitysMap) {
    EXPECT_EQ(Resolve<GenericHudManager>().GetCurrentEvent(), &Harbour()) << "the HUD wears the event's look";
    Tap("SideMapScreen/close");
    Settle();
    EXPECT_EQ(Screen(), ScreenType::MapScreen);
    EXPECT_EQ(Resolve<GenericHudManager>().GetCurrentEvent(), nullptr);
    TakeArrivalErrors();

    // Away from the side map no event is current, and its starter refuses.
    Resolve<SideMapLevelStarter>().StartLevel("paris4", false);
    Settle();
    EXPECT_EQ(Screen(), ScreenType::MapScreen);
    // Exactly one error is allowed, which works because the arrival's messages were taken just
    // before.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("Game event for side map level paris4 not found")));
}

// A round that was offered and not played must leave nothing behind in the view that the city's
// start form shares with it.
TEST_F(SideMapTest, TheCityMapsStartFormPlaysItsOwnLevelAfterARoundWasOfferedAndLeft) {
    AskForTheRound();
    ASSERT_TRUE(IsOpen(ModalsType::RoundStart));
    Back();
    Tap("SideMapScreen/close");
    Settle();
    ASSERT_EQ(Screen(), ScreenType::MapScreen);
    CloseArrivalPopups();

    // The round's pop-up and the city's start form are drawn by the same view.
    Resolve<IEventDispatcher>().TriggerEvent(LevelFlowRequestedEvent(false));
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::LevelStart));
    Tap("StartLevelModal/play");
    Finger().AwaitRest();
    EXPECT_EQ(Screen(), ScreenType::LevelScreen);
    // The set-up won twelve levels, so the city goes on with the thirteenth and not with the
    // harbour's paris4.
    EXPECT_EQ(Controller().Level().LevelUid(), "paris13");
    EXPECT_EQ(Presenter().CurrentLevelController(), &Controller());
    TakeArrivalErrors();
}

TEST_F(SideMapTest, TheCityMapsButtonIntroducesTheEventOnceAndThenOpensItsMap) {
    Tap("SideMapScreen/close");
    Settle();
    ASSERT_EQ(Screen(), ScreenType::MapScreen);
    CloseArrivalPopups();
    ASSERT_TRUE(Sees("SideMapEventHud/button"));
    EXPECT_NE(TextOf("SideMapEventHud/timer/label"), "00:00") << "the week's time left";

    Tap("SideMapEventHud/button");
    // The first tap introduces the event instead of opening its map; the pop-up's own button leads
    // there.
    ASSERT_TRUE(IsOpen(ModalsType::CompetitionEventInfo));
    Tap("CompetitionEventInfoModal/go");
    Settle();
    EXPECT_EQ(Screen(), ScreenType::SideMapScreen);

    Tap("SideMapScreen/close");
    // Coming back to the city can bring its pop-ups again, and they would lie over the event's
    // button.
    CloseArrivalPopups();
    Tap("SideMapEventHud/button");
    Settle();
    EXPECT_EQ(Screen(), ScreenType::SideMapScreen) << "the event was introduced already";
    EXPECT_FALSE(IsOpen(ModalsType::CompetitionEventInfo));
    TakeArrivalErrors();
}

TEST_F(SideMapTest, TheDebugStarterPlaysAnyLevelAfreshOnThePlainScreen) {
    Resolve<DebugLevelStarter>().StartLevel("paris4", false);
    Settle();
    Finger().AwaitRest();
    EXPECT_EQ(Screen(), ScreenType::LevelScreen);
    // The city has already won paris4 once, yet the starter begins it at the first stage again.
    EXPECT_EQ(Controller().Level().Stage(), Stage::Good);
    EXPECT_EQ(Presenter().CurrentLevelController(), &Controller());
    TakeArrivalErrors();
}

TEST_F(SideMapTest, APlainLevelAfterARoundLetsTheRoundsBoardGo) {
    AskForTheRound();
    Tap("StartLevelModal/play");
    Finger().AwaitRest();
    ASSERT_EQ(Screen(), ScreenType::SideMapLevelScreen);
    // Kept to be asked again after the next level has started. The round's controller stays in the
    // scene, and only its level is let go.
    LevelControllerBase* round = Presenter().CurrentLevelController();
    ASSERT_TRUE(round && round->IsLevelInitialized());

    Resolve<DebugLevelStarter>().StartLevel("paris4", false);
    Settle();
    Finger().AwaitRest();
    ASSERT_EQ(Screen(), ScreenType::LevelScreen);
    // The two screens have their own controllers. Were they the same one, the check below would
    // look at the new level and not at the old.
    ASSERT_NE(Presenter().CurrentLevelController(), round);
    EXPECT_FALSE(round->IsLevelInitialized()) << "the round's board, pools and services would stay for good";
    EXPECT_TRUE(Controller().IsLevelInitialized());
    int tileViews = 0;
    // Walks the whole tree and counts each tile view, whichever level made it.
    System<Scene>().Top().ForEachInTree([&](Node& node) { tileViews += node.Get<Match3::TileView>() != nullptr; });
    const GoPool& pool = Controller().Context().Resolve<Match3::RendererContainers>().TilesViewPool();
    // A view belongs to the current pool either as free or as spawned. If 100 were counted and the
    // pool knew of 80, the other 20 would be left from the round.
    EXPECT_EQ(tileViews, pool.FreeCount() + pool.SpawnedCount()) << "the round's tile views went with its pools";
    TakeArrivalErrors();
}

}  // namespace
// A lost round of the harbour days shows, on the page of what the loss costs, the event's own fennec, which goes on
// with its loop of the page, where the cup's characters give it their place.
TEST_F(SideMapTest, ALostRoundsPageShowsTheEventsOwnFennecAtItsLoop) {
    AskForTheRound();
    Tap("StartLevelModal/play");
    Finger().AwaitRest();
    ASSERT_EQ(Screen(), ScreenType::SideMapLevelScreen);
    // Reports the round as out of moves without playing it to its end, which brings up the same
    // pop-up.
    Resolve<IEventDispatcher>().TriggerEvent(
        LevelEndedEvent{.LevelOutcome = LevelOutcome::OutOfMoves, .AllowShowOutOfMovesModal = true});
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));
    Node* panel = System<Scene>().Top().Find("OutOfMovesPanel");
    ASSERT_NE(panel, nullptr);
    // Turns the panel straight to the page of the lost event score, with the values that a lost
    // round would hand it.
    panel->Require<OutOfMovesViewPresenter>().UpdateContent(OutOfMovesViewContentMode::CompetitiveEventLost,
                                                            {.LostGameEventScore = 5, .EventUid = "harbourdays"}, true);
    Settle();
    const std::vector<Node*> holders = driver->FindVisible("OutOfMovesPanel/cup/eventCharacter");
    // One holder is expected, and the cup's two characters must be hidden, or they would stand in
    // the same place as the event's own.
    ASSERT_EQ(holders.size(), 1);
    EXPECT_FALSE(Sees("OutOfMovesPanel/cup/fennec"));
    EXPECT_FALSE(Sees("OutOfMovesPanel/cup/pepper"));
    const Rig* rig = holders.front()->GetInChildren<Rig>();
    ASSERT_NE(rig, nullptr);
    ASSERT_TRUE(rig->HasAnimation("fennec"));
    ASSERT_NE(rig->Current(), nullptr);
    EXPECT_EQ(rig->Current()->name, "fennec");
    EXPECT_TRUE(rig->Current()->loop);
    // Three seconds later the same animation still has to be current.
    Pass(3);
    EXPECT_EQ(rig->Current()->name, "fennec") << "a loop";
    for (const std::string& error : TakeErrors()) EXPECT_THAT(error, Not(HasSubstr("fennec")));
}

}  // namespace QFN
