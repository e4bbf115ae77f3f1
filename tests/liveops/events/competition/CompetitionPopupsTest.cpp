/*
 * Drives the Pastry Cup's pop-ups through a running game and checks what the player sees, how many
 * coins arrive and which state the cup keeps. Tests put score, league and flags straight into the
 * event, open a pop-up through the events' manager, then tap, wait and read node texts. A shared
 * fixture supplies these steps, and two parameterised ones repeat a case for restart or quit and
 * for a won or lost season. State must be set before a pop-up opens, and scores submitted before
 * the clock leaves the season. The last test reads the shipped config without a game.
 */
#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "account/profile/Profile.h"
#include "account/profile/TamSprigProfile.h"
#include "config_records/EventRecords.h"
#include "config_tables/BundleTables.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/screens/IScreensManager.h"
#include "economy/merch/ContactForm.h"
#include "economy/wallet/WalletManager.h"
#include "engine/animation/Rig.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/system/FileSystem.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "level/start/StartLevelCompetitionEventPanel.h"
#include "liveops/events/GameEventManager.h"
#include "liveops/events/GameEventPriorityHandlers.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/events/ui/popups/CompetitionEventGenericModal.h"
#include "liveops/events/ui/popups/CompetitionEventInfoModals.h"
#include "liveops/events/ui/popups/CompetitionEventPromotionDemotionModal.h"
#include "liveops/events/ui/popups/EventLeaderboardModal.h"
#include "liveops/events/ui/popups/EventLeaderboardRows.h"
#include "liveops/events/ui/popups/EventLeaderboardScrollView.h"
#include "net/RpcComm.h"
#include "net/TimeManager.h"
#include "social/ranks/LeagueExtensions.h"
#include "social/rewards/RewardsContactDataManager.h"
#include "support/EventPopupFixture.h"
#include "support/TestConfig.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/ModalPriorityFilters.h"
#include "world/narrative/DialogModal.h"

namespace QFN::CompetitionPopupsTests {
namespace {

using enum GameEventStatus;
using Mode = CompetitionEventOpeningMode;

/// The game on a Monday of the Pastry Cup, for a player far enough to take part.
class CompetitionPopupsTest : public EventPopupFixture {
protected:
    CompetitionPopupsTest() : EventPopupFixture("paris12") {}

    // The base set-up must run first, as the cup is looked up in the game that it starts. A fatal
    // failure here keeps the test's body from running, so no test goes on with a cup that is not
    // active.
    void SetUp() override {
        EventPopupFixture::SetUp();
        ASSERT_EQ(Cup().Status(), Active);
    }

    [[nodiscard]] CompetitionGameEvent& Cup() {
        // Looks the cup up afresh on each call, so it stays right after the events are made anew
        // or the game restarts; a reference kept across either would point at the old event. The
        // cast to a reference throws if the event is of another type.
        return dynamic_cast<CompetitionGameEvent&>(*Events().FindGameEventByUid("pastrycup"));
    }
    // Builds the pop-up's data without opening it, so the numbers for the bars can be checked
    // without waiting for an animation.
    [[nodiscard]] CompetitionEventViewModel Model(Mode mode) {
        return CompetitionEventViewModel::CreateViewModel(mode, Cup(), Resolve<ILocalizationManager>());
    }
    /// The league is read once by each event, so the events are made anew.
    void SetLeague(League league) {
        // The league has to be stored before Setup runs, since the new events read it there.
        // References to the cup taken before this call must not be used after it.
        Events().StateProxy()->SetCurrentLeague("pastrycup", league);
        Events().Setup();
    }
    // Writes the state directly, with no level played and nothing sent to the server. The delta is
    // the part of the score won last: with 30 and 10 the bar starts at 20 and grows to 30. A delta
    // of 0 leaves nothing to animate.
    void Score(int score, int delta) {
        Cup().State->CurrentScore = score;
        Cup().State->LastAddedScoreDelta = delta;
    }
    /// A player who has seen the info, qualified and watched the table's introduction once.
    void Qualify() {
        // Each of the three flags skips one stage: the info pop-up, the qualification bar and the
        // table's introduction for newcomers. A test that wants to see one of these stages sets
        // the others by hand instead of calling this.
        Cup().MarkInfoShown();
        Cup().CState()->QualifiedToJoin = true;
        Cup().MarkIntroDone();
    }
    /// Makes the score the current one and enters it on the server's table.
    void Submit(int score) {
        Score(score, 0);
        // The callback writes to this local flag, so the wait below has to stay in this function:
        // it keeps the flag alive until the server's answer has come.
        bool submitted = false;
        Cup().EventLeaderboard()->SubmitScore(score, [&](const EventLeaderboardRows&) { submitted = true; });
        Await("the submitted score", [&] { return submitted; });
    }
    /// Submits the score, lets the season end with Tuesday and opens its table; answers the coins before the claim.
    int64_t OpenEndedTable(int score) {
        // The order matters: the score is sent while the season still runs, and then the clock
        // moves on to Wednesday. After that the season takes no more scores.
        Qualify();
        Submit(score);
        GoTo(std::chrono::Wednesday);
        EXPECT_EQ(Cup().Status(), Ended);
        // Read once the season is over and before its table opens, so the difference after the
        // claim is the season's prize alone.
        const int64_t coins = Coins();
        Events().ShowLeaderboardModal(Cup(), ShowMode::Immediate);
        Settle();
        EXPECT_TRUE(IsOpen(ModalsType::EventLeaderboard));
        // The claim button shows up when the table's introduction has ended, so its appearance
        // tells that the table has come to rest. The check below then looks for buttons of the
        // running season that should be gone.
        Await("the end of the introduction", [&] { return Sees("claim"); });
        EXPECT_FALSE(Sees("submit") || Sees("submitInactive") || Sees("okay") || Sees("hint"));
        // A submitted season ends without an unsubmitted row, which the table's introduction looks for all the same.
        EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Selected item not found for pastrycup")));
        return coins;
    }

    void Shoot(std::string_view name) {
        // Pictures are written only when the environment variable names a folder; otherwise this
        // does nothing, so no check may depend on it. With the name "cup-info" the file is
        // "cup-info.png" in that folder.
        if (const char* folder = std::getenv("TAMSPRIG_FILM_DIR"))
            System<FileSystem>().Write(Path(folder) / fmt::format("{}.png", name),
                                       System<Renderer>().Screenshot().EncodePng());
    }
};

// The view model gives a start and a way to go, not an end value. For qualification with score 30,
// delta 10 and target 40, the start is (30 - 10) / 40 = 0.5 and the way is 10 / 40 = 0.25, so the
// bar ends at 0.75.
TEST_F(CompetitionPopupsTest, EachModeStartsItsBarsWhereTheLeagueAndTheLastScoreLeftThem) {
    Score(30, 10);
    const CompetitionEventViewModel qualification = Model(Mode::Qualification);
    EXPECT_EQ(qualification.ViewMode, CompetitionEventViewMode::Qualification);
    EXPECT_FLOAT_EQ(qualification.ProgressToSet, 0.5f) << "20 of 40 before the last win";
    EXPECT_FLOAT_EQ(qualification.ProgressDeltaToAnimate, 0.25f);
    EXPECT_EQ(qualification.CurScoreToSet, 20);
    EXPECT_EQ(qualification.TargetScoreToAnimate, 30);
    EXPECT_EQ(qualification.QualificationTarget, 40);
    EXPECT_GT(TotalSeconds(qualification.TimeLeftGetter("")), 0);

    SetLeague(League::Silver);
    // One expected line per mode, all for the same league and score, so that a difference between
    // rows comes from the mode alone.
    struct Row {
        Mode mode;
        float progress, delta, forecast, forecastDelta;
        int shownScore;
    };
    // One league is a fifth of the bar, 0.2. The introduction lets the forecast grow from 0.4 to
    // 0.6, while the information view shows it at 0.6 from the start. Promotion moves the real bar
    // from 0.4 to 0.6 and demotion from 0.4 to 0.2, both without a forecast.
    for (const Row& row : {Row{Mode::Intro, 0.4f, 0, 0.4f, 0.2f, 0}, Row{Mode::Information, 0.4f, 0, 0.6f, 0, 30},
                           Row{Mode::Promotion, 0.4f, 0.2f, 0, 0, 30}, Row{Mode::Demotion, 0.4f, -0.2f, 0, 0, 30}}) {
        const CompetitionEventViewModel model = Model(row.mode);
        // Names the mode in each failure of this round, as the checks share their lines between
        // all four rows.
        SCOPED_TRACE(ToString(row.mode));
        EXPECT_EQ(model.ViewMode, CompetitionEventViewMode::League);
        EXPECT_EQ(model.League, League::Silver);
        EXPECT_FLOAT_EQ(model.ProgressToSet, row.progress);
        EXPECT_FLOAT_EQ(model.ProgressDeltaToAnimate, row.delta);
        EXPECT_FLOAT_EQ(model.ForecastProgressToSet, row.forecast);
        EXPECT_FLOAT_EQ(model.ForecastProgressDeltaToAnimate, row.forecastDelta);
        EXPECT_EQ(model.CurScoreToSet, row.shownScore);
    }
    EXPECT_EQ(Model(Mode::Intro).BottomDescriptionText, "Finish in the promotion zone to reach Gold!");
    EXPECT_EQ(Model(Mode::Promotion).NameText, "Promoted!");
    EXPECT_TRUE(Model(Mode::Promotion).BottomDescriptionText.empty());

    // Fire is the top league, so the text cannot promise a higher one and asks the player to stay
    // instead.
    SetLeague(League::Fire);
    EXPECT_EQ(Model(Mode::Information).BottomDescriptionText, "Stay in the top places of the Fire league!");
    // The value 7 belongs to no mode. The factory must throw for it and not fall back on some
    // other mode's numbers.
    EXPECT_THROW(std::ignore = Model(static_cast<Mode>(7)), std::out_of_range);
}

// Follows a first visit from the info to the qualification bar and on to a level, then a second
// visit. The counter nextLevels tells a button that leads to play from a mere close.
TEST_F(CompetitionPopupsTest, TheInfoComesFirstThenTheBarFillsAndGoLeadsToALevel) {
    Score(30, 10);
    Events().ShowEvent("pastrycup", ShowMode::Immediate);
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::CompetitionEventInfo)) << "the first visit explains the competition";
    EXPECT_EQ(Popup<CompetitionEventInfoModalController>(ModalsType::CompetitionEventInfo).AvatarUrls().size(), 5u)
        << "the player and four generated rivals";
    Shoot("cup-info");
    // Closing the info is what brings up the bar, so the test needs no second call to open it.
    Back();
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::CompetitionEventGeneric));
    EXPECT_TRUE(Cup().InfoAlreadyShown());
    // The button appears when the bar has finished filling. Reading the count earlier could catch
    // a number between 20 and 30.
    Await("the bar", [&] { return Sees("go"); });
    EXPECT_EQ(TextOf("qualifying/bar/count"), "30");
    EXPECT_EQ(TextOf("qualifying/target"), "40");
    EXPECT_FALSE(Sees("collect"));
    Shoot("cup-qualification");
    Tap("go");
    EXPECT_FALSE(IsOpen(ModalsType::CompetitionEventGeneric));
    EXPECT_EQ(nextLevels, 1);
    // Clears whatever the way to the next level has opened, so that the second visit starts with
    // no pop-up in front of it.
    Resolve<IModalsManager>().HideAllModals();
    Settle();

    Events().ShowEvent("pastrycup", ShowMode::Immediate);
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::CompetitionEventGeneric)) << "the info is not shown twice";
    Back();
    EXPECT_EQ(nextLevels, 1) << "closing leads nowhere";
}

TEST_F(CompetitionPopupsTest, AFullBarTurnsGoIntoCollectWhichQualifiesAndPays) {
    Cup().MarkInfoShown();
    // The target is 40, so the bar starts at 45 - 20 = 25 and passes the target while it fills.
    // That crossing puts collect where go would stand.
    Score(45, 20);
    Events().ShowEvent("pastrycup", ShowMode::Immediate);
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::CompetitionEventGeneric));
    Await("the bar", [&] { return Sees("collect"); });
    EXPECT_FALSE(Sees("go"));
    EXPECT_EQ(TextOf("ribbon/title"), "Well done!");
    // Taken right before the tap, so that the 30 coins can come from nothing but the collect
    // button.
    const int64_t before = Coins();
    Tap("collect");
    // A full bar alone does not qualify the player; the tap on collect does, and it pays in the
    // same step.
    EXPECT_TRUE(Cup().IsQualifiedToJoin());
    EXPECT_EQ(Coins(), before + 30) << "the qualification reward";
    EXPECT_EQ(nextLevels, 0) << "collect closes without Go";
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

TEST_F(CompetitionPopupsTest, TheLeagueViewFadesTheLeaguesAboveAndTheRewardButtonsComeBackToIt) {
    SetLeague(League::Bronze);
    Score(30, 0);
    Cup().MarkInfoShown();
    // With this flag set, the same generic pop-up shows the leagues and not the qualification bar.
    Cup().CState()->QualifiedToJoin = true;
    Events().ShowInformationModal(Cup(), nullptr);
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::CompetitionEventGeneric));
    EXPECT_TRUE(Sees("leagues"));
    EXPECT_FALSE(Sees("qualifying"));
    EXPECT_EQ(TextOf("leagueName/label"), "Bronze league");
    EXPECT_TRUE(Sees("arrow1"));
    EXPECT_FALSE(Sees("arrow2"));
    // Reads the opacity of a league's icon from the visible nodes. It needs the league view to be
    // on screen, since front() has no meaning for an empty result.
    const auto alpha = [&](int league) {
        return driver->FindVisible(fmt::format("league{}/icon", league)).front()->Get<Image>()->color.a;
    };
    EXPECT_FLOAT_EQ(alpha(2), 1.0f);
    EXPECT_FLOAT_EQ(alpha(3), 0.4f);
    Shoot("cup-league");

    // Opens the prizes over the generic view. Closing them, and later the info, must bring that
    // view back each time; the last Back then closes it for good.
    Tap("leaguePrizes");
    ASSERT_TRUE(IsOpen(ModalsType::LeagueRewards));
    EXPECT_TRUE(Sees("top/place1")) << "the Fire league's first place wins a hat";
    EXPECT_FALSE(Sees("top/place2"));
    Shoot("cup-league-prizes");
    Back();
    Settle();
    EXPECT_TRUE(Sees("leagues")) << "the generic view is shown again";
    Tap("info");
    ASSERT_TRUE(IsOpen(ModalsType::CompetitionEventInfo));
    Back();
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::CompetitionEventGeneric));
    Back();
    EXPECT_EQ(nextLevels, 0);
}

// Without a server the submit sends nothing: the score still waits to be submitted, and says so.
TEST_F(CompetitionPopupsTest, ASubmitThatFindsNoServerLeavesTheScoreToSubmit) {
    Qualify();
    Score(120, 0);
    Events().ShowLeaderboardModal(Cup(), ShowMode::Immediate);
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::EventLeaderboard));
    auto& list = *driver->FindVisible("table").front()->Get<EventLeaderboardScrollView>();
    Await("the rows", [&] { return list.Rows() && !list.IsIntroducing(); });
    Await("the buttons", [&] { return Sees("submit"); });

    // The server's address is static and outlives this test, so it is kept here and put back
    // before the checks. Otherwise later tests would run without their server.
    const std::string server = RpcComm::ServerUrl();
    RpcComm::SetServerUrl("");
    Tap("submit");
    Tap("accept");
    // Gives the submit three seconds to run into the missing server, so the checks below see the
    // outcome and not a request still on its way.
    Pass(3);
    RpcComm::SetServerUrl(server);
    EXPECT_EQ(Cup().EventLeaderboard()->GetSubmittedScore(), 0);
    EXPECT_EQ(Cup().CurrentScore(), 120);
    EXPECT_EQ(TextOf("toSubmit/amount"), "120");
    // The failed submit may report errors. They are taken out here without being checked, as this
    // test is about the score that stays.
    std::ignore = TakeErrors();
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

/// The table of a qualified player comes from the built-in server; a submit enters the score and empties the new one.
TEST_F(CompetitionPopupsTest, TheTableComesFromTheServerAndASubmitEntersTheScore) {
    Qualify();
    Score(120, 0);
    Events().ShowLeaderboardModal(Cup(), ShowMode::Immediate);
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::EventLeaderboard));
    // The list is taken once and used again after the submit: the same view swaps its rows, so the
    // reference stays good.
    auto& list = *driver->FindVisible("table").front()->Get<EventLeaderboardScrollView>();
    // Rows() is empty until the server's table has arrived, so it is tested first. The buttons
    // come later still, which is why they get a wait of their own.
    Await("the rows", [&] { return list.Rows() && !list.IsIntroducing(); });
    Await("the buttons", [&] { return Sees("submit"); });
    ASSERT_NE(list.UnsubmittedRowView(), nullptr) << "the player's own row is on the table";
    EXPECT_EQ(list.UnsubmittedRowView()->Score(), 120);
    EXPECT_TRUE(list.ReadyToSubmitState()) << "nothing was submitted yet";
    EXPECT_FALSE(Sees("submitInactive"));
    EXPECT_EQ(TextOf("toSubmit/amount"), "120");
    Shoot("cup-table");

    Tap("submit");
    ASSERT_TRUE(IsOpen(ModalsType::InteractableDialog));
    Tap("accept");
    // The old table already has rows and no introduction running, so these two conditions would
    // hold at once. The submitted row is what marks the new table.
    Await("the new table", [&] { return list.Rows() && !list.IsIntroducing() && list.SubmittedRowView(); });
    EXPECT_EQ(Cup().EventLeaderboard()->GetSubmittedScore(), 120);
    // The submit moves the 120 points to the submitted score and starts the current one from 0.
    // With nothing left to send, the inactive button takes the place of the active one.
    EXPECT_EQ(Cup().CurrentScore(), 0) << "the new score starts again";
    EXPECT_EQ(TextOf("toSubmit/amount"), "0");
    Await("the buttons", [&] { return Sees("submitInactive"); });
    EXPECT_FALSE(Sees("submit"));
    Shoot("cup-submitted");
    Tap("okay");
    EXPECT_FALSE(IsOpen(ModalsType::EventLeaderboard));
    EXPECT_EQ(nextLevels, 1) << "okay leads to the next level";
    // After the submit, closing the table leaves -1 and not a score to climb from. A table closed
    // without a submit remembers its score instead, 120 in the climb test further down.
    EXPECT_EQ(Events().GetLastScoreShown("pastrycup"), -1) << "the next opening starts afresh";
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

// The Submit's info opens a bubble over the table with a close of its own, each time it opens, as the info button
// toggles it: the buttons' hiding as the table comes in must not keep the close away.
TEST_F(CompetitionPopupsTest, TheSubmitsInfoBubbleClosesByItsOwnButton) {
    Qualify();
    Score(120, 0);
    Events().ShowLeaderboardModal(Cup(), ShowMode::Immediate);
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::EventLeaderboard));
    Await("the buttons", [&] { return Sees("submit"); });
    // The second round checks the bubble after it has been closed once, when a state left over
    // from the first opening could hide its close button.
    for (int opening = 0; opening < 2; ++opening) {
        Tap("buttons/submitInfo");
        ASSERT_TRUE(Sees("infoPanel")) << opening;
        ASSERT_TRUE(Sees("infoPanel/closeInfo")) << opening;
        const Rect bubble = driver->FindVisible("infoPanel").front()->WorldRect();
        const Rect close = driver->FindVisible("infoPanel/closeInfo").front()->WorldRect();
        // The first check wants the button's centre on the bubble. The second wants its far corner
        // within the window, so the button may hang over the bubble's edge but not over the
        // window's.
        EXPECT_TRUE(bubble.Contains(close.Center())) << "the close sits on its bubble's corner";
        EXPECT_TRUE(driver->FindVisible("EventLeaderboardModal/window").front()->WorldRect().Contains(close.Max()));
        Tap("infoPanel/closeInfo");
        EXPECT_FALSE(Sees("infoPanel")) << opening;
    }
    // Two taps on the same button with no close between them: the first opens the bubble and the
    // second has to shut it.
    Tap("buttons/submitInfo");
    Tap("buttons/submitInfo");
    EXPECT_FALSE(Sees("infoPanel")) << "the info button closes what it opened";
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

// The info's go closes every pop-up at once; the bar's goodbye must not bring back the table under it, closed already.
TEST_F(CompetitionPopupsTest, GoingOnFromTheInfoOverTheTablesBarLeavesNoTableBehind) {
    Qualify();
    Score(120, 0);
    Events().ShowLeaderboardModal(Cup(), ShowMode::Immediate);
    Settle();
    // This reference is used again after everything has been closed and the table reopened, which
    // works because the list's view outlives the closing of its pop-up.
    auto& list = *driver->FindVisible("table").front()->Get<EventLeaderboardScrollView>();
    Await("the rows", [&] { return list.Rows() && !list.IsIntroducing(); });
    // Builds a stack of three: the table, the bar opened from its header, and the info opened from
    // the bar's prize. Closing the upper two one by one would bring the table back, which must not
    // happen when go closes them together.
    Tap("EventLeaderboardModal/header");
    ASSERT_TRUE(IsOpen(ModalsType::CompetitionEventGeneric));
    EXPECT_FALSE(Sees("EventLeaderboardModal")) << "the bar stands in for the table";
    Tap("CompetitionEventGenericModal/prize");
    ASSERT_TRUE(IsOpen(ModalsType::CompetitionEventInfo));
    Tap("CompetitionEventInfoModal/go");
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::EventLeaderboard));
    // Checked apart from IsOpen, because a pop-up can count as closed while its node is still
    // drawn.
    EXPECT_FALSE(Sees("EventLeaderboardModal")) << "no empty table is left on screen";
    EXPECT_FALSE(Resolve<IModalsManager>().IsShowingAModal(true));

    // The next opening, as the event's flow asks for it, shows the table whole, and its close closes it.
    Events().ShowLeaderboardModal(Cup(), ShowMode::Delayed);
    // This opening joins the queue, so it also shows that no leftover of the closed pop-ups blocks
    // it. On failure the message prints what the queue holds.
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::EventLeaderboard)) << Resolve<IModalsManager>().DescribeQueue();
    Await("the rows", [&] { return list.Rows() && !list.IsIntroducing(); });
    Await("the buttons", [&] { return Sees("submit"); });
    Tap("EventLeaderboardModal/close");
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::EventLeaderboard));
    EXPECT_FALSE(Sees("EventLeaderboardModal"));
}

// A change of screen closes all pop-ups, the bar before the info over it: the info's goodbye must not bring it back.
TEST_F(CompetitionPopupsTest, ClosingAllPopupsOverTheBarsInfoLeavesNoBarBehind) {
    // The player has seen the info but has not qualified, so the event opens its bar directly.
    Cup().MarkInfoShown();
    Events().ShowEvent("pastrycup", ShowMode::Immediate);
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::CompetitionEventGeneric));
    Tap("CompetitionEventGenericModal/prize");
    ASSERT_TRUE(IsOpen(ModalsType::CompetitionEventInfo));
    // Closes everything at once and not from the top down, so the info ends when the bar beneath
    // it is already gone.
    Resolve<IModalsManager>().HideAllModals();
    Settle();
    EXPECT_FALSE(Sees("CompetitionEventGenericModal"));
    // The bar must still be able to open through the queue afterwards: staying away after the
    // closing is not enough if it can no longer come back.
    Events().ShowEvent("pastrycup", ShowMode::Delayed);
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::CompetitionEventGeneric)) << Resolve<IModalsManager>().DescribeQueue();
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

/// The table of a score that grew since it was last seen, caught while the player's own row is still climbing.
class CompetitionTableTeardownTest : public CompetitionPopupsTest, public testing::WithParamInterface<bool> {
protected:
    void OpenWhileTheOwnRowClimbs() {
        Qualify();
        Score(120, 0);
        // The last score shown is 1 and the current one is 120, so the list has a climb to play.
        // With equal scores the row would stay where it is, and there would be nothing to
        // interrupt.
        Events().SetLastScoreShown("pastrycup", 1);
        Events().ShowLeaderboardModal(Cup(), ShowMode::Immediate);
        Settle();
        ASSERT_TRUE(IsOpen(ModalsType::EventLeaderboard));
        auto& list = *driver->FindVisible("table").front()->Get<EventLeaderboardScrollView>();
        Await("the climb", [&] { return list.Rows() && !list.IsIntroducing(); });
        // A fifth of a second takes the test into the climb but not to its end. The check below
        // proves it: had the row arrived, one of the submit buttons would be visible.
        Pass(0.2);
        ASSERT_FALSE(Sees("submit") || Sees("submitInactive")) << "the buttons wait for the climb's end";
    }
};

// A restart or a quit frees the events while the dying list still moves; its end must not reach them.
TEST_P(CompetitionTableTeardownTest, ARestartOrQuitDuringTheOwnRowsClimbLeavesCleanly) {
    OpenWhileTheOwnRowClimbs();
    // The parameter is true for quit and false for restart. After a quit there is no game left to
    // ask, so that case ends here and passes if the shutdown itself goes well.
    if (GetParam()) {
        Quit();
        return;
    }
    Restart();
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::EventLeaderboard));
    // Cup() finds the event of the restarted game. The old climb must not have written to it, so
    // its submitted score is still 0.
    EXPECT_EQ(Cup().EventLeaderboard()->GetSubmittedScore(), 0) << "the new game's cup, untouched";
}

// A new saved game or a changed config makes the events anew under open pop-ups, whose countdowns ask on each second.
TEST_F(CompetitionPopupsTest, PopupsOutliveTheEventsTheyWereOpenedWith) {
    Cup().MarkInfoShown();
    // 120 is well past the target of 40, yet the cup goes on opening its bar until the flag for
    // qualifying is set, so this one score serves both rounds.
    Score(120, 0);
    // Before qualifying the cup opens its bar; after, its table.
    for (const ModalsType type : {ModalsType::CompetitionEventGeneric, ModalsType::EventLeaderboard}) {
        SCOPED_TRACE(ToString(type));
        if (type == ModalsType::EventLeaderboard) {
            Cup().CState()->QualifiedToJoin = true;
            Cup().MarkIntroDone();
        }
        Events().ShowEvent("pastrycup", ShowMode::Immediate);
        Settle();
        ASSERT_TRUE(IsOpen(type));
        // Half a second puts the renewal of the events between two ticks of the countdown. The 2.5
        // seconds after it then hold at least two ticks, each asking after an event that has been
        // replaced.
        Pass(0.5);
        Events().Setup();
        Pass(2.5);
        EXPECT_TRUE(IsOpen(type));
        Resolve<IModalsManager>().HideAllModals();
        Settle();
    }
}

// Runs the teardown test twice and names the runs by what they do, so a failure reads as Restart
// or Quit and not as an index.
INSTANTIATE_TEST_SUITE_P(Teardown, CompetitionTableTeardownTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Quit" : "Restart"; });

// 500 points win first place in the Stone league, where the player starts. The claim both pays the
// 150 coins and moves the cup to its collected state, so the prize cannot be due again.
TEST_F(CompetitionPopupsTest, AWonSeasonsTableSaysSoAndItsClaimPaysThePrize) {
    const int64_t coins = OpenEndedTable(500);
    EXPECT_EQ(TextOf("final"), "The Pastry Cup is over: you won a prize!");
    EXPECT_EQ(TextOf("claim/label"), "Claim");
    Frames(120);
    Shoot("cup-won");
    Tap("claim");
    EXPECT_FALSE(IsOpen(ModalsType::EventLeaderboard));
    EXPECT_EQ(Coins(), coins + 150) << "the Stone league's first prize";
    EXPECT_EQ(Cup().Status(), EndRewardCollected);
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

// After the prize, its league's news and the chef's word, the cup's own victory: the bakery under the trophy, and the
// chef with the badge of the league that the prize was won in, though the claim has moved the player on to the next.
TEST_F(CompetitionPopupsTest, AWonSeasonEndsOnTheCupsOwnVictory) {
    OpenEndedTable(500);
    Tap("claim");
    Settle();
    // Taps through whatever pop-up is open, one per round, until the victory comes. The order of
    // the pop-ups is not fixed here, and the limit of 8 ends the loop if the victory stays away,
    // so the check below fails instead of the test hanging.
    for (int step = 0; step < 8 && !IsOpen(ModalsType::GameEventVictory); ++step) {
        if (IsOpen(ModalsType::DialogModal))
            HearOutDialog();
        else if (IsOpen(ModalsType::CompetitionPromotionDemotion))
            Tap("PromotionDemotionScreen/window/content/ok");
        else if (IsOpen(ModalsType::CurrenciesRewardModal))
            Tap("CurrenciesRewardModal/window/content/collect");
        Settle();
    }
    ASSERT_TRUE(IsOpen(ModalsType::GameEventVictory));
    Await("the cup's victory", [&] { return Sees("holder/picture") && Sees("holder/chef"); });
    // The claim has already moved the player from Stone to Bronze, while the chef still wears
    // Stone. The badge must therefore come from the league kept with the prize and not from the
    // current one.
    EXPECT_EQ(Events().StateProxy()->GetCurrentLeague("pastrycup"), League::Bronze);
    EXPECT_EQ(driver->FindVisible("holder/chef").front()->Require<Rig>().Skin(), "Stone");
    Frames(60);
    Shoot("cup-victory");
    Tap("GameEventVictoryModal/window/content/ok");
    EXPECT_FALSE(IsOpen(ModalsType::GameEventVictory));
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

// The game stays open on the map while the season ends with Tuesday: nothing builds the map again, yet the HUD comes
// to the ended cup, its table offers the claim and no submit, and the claim pays as it would after a new start.
TEST_F(CompetitionPopupsTest, ASeasonThatEndsWhileTheMapIsOpenIsClaimedThere) {
    Qualify();
    Submit(500);
    // Leaves 600 points unsubmitted on top of the 500 already sent. This is the state in which a
    // running season offers submit, so its absence after the end means something.
    Score(600, 100);
    Pass(2);

    GoToNoonOf(std::chrono::Wednesday);
    // The season ends by the game's own clock while the map stays up, so the test waits for the
    // status and then for the HUD's entry, which may follow later.
    Await("the season's end", [&] { return Cup().Status() == Ended; }, 240);
    Await("the cup's entry", [&] { return Sees("events/competition"); });
    const int64_t coins = Coins();
    Tap("events/competition");
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::EventLeaderboard));
    Await("the end of the introduction", [&] { return Sees("claim"); });
    EXPECT_FALSE(Sees("submit") || Sees("submitInactive")) << "the ended season's score cannot be sent any more";
    EXPECT_EQ(TextOf("final"), "The Pastry Cup is over: you won a prize!");
    // Exactly one such error is expected, from the one table that was opened after the season's
    // end.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Selected item not found for pastrycup")));
    Tap("claim");
    EXPECT_EQ(Coins(), coins + 150) << "the Stone league's first prize";
    EXPECT_EQ(Cup().Status(), EndRewardCollected);
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

// The season ends while its table is up: the table turns into the ended one, whose claim pays.
TEST_F(CompetitionPopupsTest, ATableOpenAsItsSeasonEndsTurnsToItsClaim) {
    Qualify();
    Submit(500);
    Score(600, 100);
    Events().ShowLeaderboardModal(Cup(), ShowMode::Immediate);
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::EventLeaderboard));
    // The table must have settled in its running form, with submit on show, before the clock
    // moves. Otherwise it could open as an ended one and the change would go untested. The wait is
    // long because the player's row climbs first.
    Await("the buttons", [&] { return Sees("submit"); }, 900);

    GoToNoonOf(std::chrono::Wednesday);
    Await("the ended table", [&] { return Sees("claim"); }, 900);
    EXPECT_FALSE(Sees("submit") || Sees("submitInactive"));
    EXPECT_EQ(TextOf("final"), "The Pastry Cup is over: you won a prize!");
    // Accepts any number of these errors, even none, but no other kind: how often the open table
    // looks for the missing row as it changes is left open.
    EXPECT_THAT(TakeErrors(), testing::Each(testing::HasSubstr("Selected item not found for pastrycup")));
    const int64_t coins = Coins();
    Tap("claim");
    EXPECT_EQ(Coins(), coins + 150) << "the Stone league's first prize";
    EXPECT_EQ(Cup().Status(), EndRewardCollected);
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

TEST_F(CompetitionPopupsTest, ALostSeasonsTableLeadsBackToTheMap) {
    // One point in the Silver league wins no prize place. The same claim button then carries
    // another label and serves as the way out.
    SetLeague(League::Silver);
    OpenEndedTable(1);
    EXPECT_EQ(TextOf("final"), "The Pastry Cup is over. Better luck next week!");
    EXPECT_EQ(TextOf("claim/label"), "Back to the map");
    Tap("claim");
    EXPECT_FALSE(IsOpen(ModalsType::EventLeaderboard));
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

// An ended season's table left open until the next season is due, won (500) or lost (1): closing it settles the ended
// season, and the next one starts as new, its opening still to be shown.
class CompetitionSeasonTurnTest : public CompetitionPopupsTest, public testing::WithParamInterface<int> {};

TEST_P(CompetitionSeasonTurnTest, ATableClosedAfterTheNextSeasonIsDueLeavesThatSeasonToBeAnnounced) {
    SetLeague(League::Silver);
    const int64_t coins = OpenEndedTable(GetParam());
    // Kept as a plain number, because the state it comes from will belong to the next season by
    // the time it is compared.
    const double ended = Cup().State->EventLaunchUnixUtcTime;
    GoToNoonOf(std::chrono::Monday);  // The next one.
    // The next season is due, but the open table has to stay up. It still holds the ended season's
    // claim, which would be lost if the new season took its place.
    Pass(3);
    ASSERT_TRUE(IsOpen(ModalsType::EventLeaderboard));
    Tap("claim");
    // Asks for more coins and not for a sum, since the same line serves the won and the lost
    // score, whose prizes differ. The lost one must pay something too.
    EXPECT_GT(Coins(), coins) << "the ended season's prize";
    Await(
        "the next season",
        [&] {
            // Drives the events by hand on each try, so that the next season starts as soon as it
            // can. The later launch time below then shows that this is a new season and not the
            // old one.
            Events().Process();
            return Cup().Status() == Active;
        },
        600);
    EXPECT_GT(Cup().State->EventLaunchUnixUtcTime, ended);
    EXPECT_TRUE(Cup().State->JustStarted);
    EXPECT_TRUE(Cup().ShouldBeAutoShown()) << "its opening is still to come";
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

// The values are the scores handed to OpenEndedTable: 500 for the won season and 1 for the lost
// one.
INSTANTIATE_TEST_SUITE_P(, CompetitionSeasonTurnTest, testing::Values(500, 1));

TEST_F(CompetitionPopupsTest, TheOwnRowClimbsFromWhereTheLastOpeningLeftItToItsPlace) {
    Qualify();
    // Caught as the rows arrive, before the introduction moves them.
    const auto open = [&](int score) {
        Score(score, 0);
        Events().ShowLeaderboardModal(Cup(), ShowMode::Immediate);
        EventLeaderboardScrollView* list = nullptr;
        // Polls for the table and stops as soon as it has rows. Settling here instead would let
        // the introduction run, and the row's starting place would be missed.
        Await("the table", [&] {
            if (const auto tables = driver->FindVisible("table"); !list && !tables.empty())
                list = tables.front()->Get<EventLeaderboardScrollView>();
            return list && list->Rows();
        });
        return list;
    };
    // Gives the index of the player's unsubmitted row in the data, counted from 0, so the last of
    // n rows has the index n - 1. The row's view shows its rank apart from this.
    const auto ownIndex = [](const EventLeaderboardScrollView& list) { return GetIndicies(*list.Rows()).unsubmitted; };

    // The first opening: the row starts at the end of the table, its rank from there, and climbs.
    EventLeaderboardScrollView* list = open(120);
    const int rows = static_cast<int>(list->Rows()->size());
    EXPECT_EQ(ownIndex(*list), rows - 1);
    Await("the climb to start", [&] { return list->UnsubmittedRowView() && list->UnsubmittedRowView()->Rank() > 1; });
    // The rank shown must start near the end of the table. One place less than the number of rows
    // is allowed: with 50 rows, 49 passes as well as 50.
    EXPECT_GE(list->UnsubmittedRowView()->Rank(), rows - 1);
    // The buttons come once the row has arrived.
    Await("the climb", [&] { return Sees("submit"); }, 900);
    // Taken after the climb, as the row's index changes on the way. The second opening is measured
    // against it.
    const int place = ownIndex(*list);
    EXPECT_LT(place, rows - 1);
    // Two more frames let the counter on the row reach its last value before it is read.
    Frames(2);
    EXPECT_EQ(list->UnsubmittedRowView()->Score(), 120) << "counted up on the way";
    Back();
    Settle();
    EXPECT_EQ(Events().GetLastScoreShown("pastrycup"), 120);

    // Nothing new since: the row stays where it belongs.
    list = open(120);
    // Read as the rows arrive: with the last shown score equal to the current one, the row must be
    // in its final place at once and not at the end again.
    EXPECT_EQ(ownIndex(*list), place);
    Await("the throb", [&] { return Sees("submit"); }, 900);
    Back();
    Settle();
}

/// A row of the table is pooled: each set-up draws it wholly anew, whatever it showed before.
TEST_F(CompetitionPopupsTest, APooledTableRowDrawsEachPlayerAnew) {
    using enum PlayerItemType;
    Node& node = Asset<Template>("EventLeaderboardRow")->Instantiate(&Node::Create("rows"));
    auto& row = node.Require<EventLeaderboardItemView>();
    EventLeaderboardCommonViewData common(App().Context());
    common.Refresh(EventLeaderboardViewModel::CreateViewModel(Cup()), 0.5f);
    // Set after Refresh, so that the model's own number cannot replace it. Places 1 to 50 then win
    // a prize, and the row at place 51 further down is the first without one.
    common.PrizeCount = 50;
    // Makes a row's data with the score fixed at 90, so the rows differ only in kind, place and
    // league.
    const auto player = [](PlayerItemType type, int place, League league = League::Stone) {
        PlayerEventLeaderboardItem item;
        item.Uid = "someone";
        // The player's own rows carry the text id of "you", as the table builds them.
        item.FullName = type == OwnSubmitted || type == OwnUnsubmitted ? "YOU_STANDART" : "Pepper Pot";
        item.Type = type;
        item.Place = place;
        item.Score = 90;
        item.League = league;
        return item;
    };
    const Node& name = *node.Find("name");
    const Node& box = *node.Find("prize/box");
    const auto ribbon = [&] { return node.Find("prize/ribbon")->Require<Image>().sprite->name; };

    row.Setup(player(Stranger, 4), common);
    // The name's height on a plain row is the base for all later checks, which compare against it
    // or against 15 above it.
    const float nameY = name.LocalPosition().y;
    EXPECT_EQ(ribbon(), "pastrycup_ribbon_normal");
    // Two set-ups without a release between them. If the row added 15 to its present height and
    // not to its base, the second one would put the name 30 too high.
    for (int setups = 0; setups < 2; ++setups) row.Setup(player(Friend, 1), common);
    EXPECT_FLOAT_EQ(name.LocalPosition().y, nameY + 15) << "a friend's name makes room for the mark, once";
    EXPECT_TRUE(node.Find("friend")->IsActive());
    EXPECT_EQ(ribbon(), "pastrycup_ribbon_1st");
    // Returns the row as the pool would and draws a stranger on it. The friend's mark, the raised
    // name and the first place's ribbon must all be gone.
    row.OnRelease();
    row.Setup(player(Stranger, 40, League::Bronze), common);
    EXPECT_FLOAT_EQ(name.LocalPosition().y, nameY);
    EXPECT_FALSE(node.Find("friend")->IsActive());
    EXPECT_EQ(ribbon(), "pastrycup_ribbon_normal");
    // A copy and not a reference, so it keeps the bronze colour whatever the row draws next.
    const Color bronze = name.Require<Text>().color;
    EXPECT_NE(bronze, row.GetNode().Require<EventLeaderboardItemSettings>().GetColors(League::Stone, true).NameColor);
    EXPECT_EQ(node.Find("place/number")->Require<Text>().color, bronze) << "the place wears the league's name colour";

    row.Setup(player(Stranger, 51), common);
    EXPECT_FALSE(box.IsActive()) << "beyond the prizes";
    EXPECT_FALSE(node.Find("prize")->Require<Button>().IsInteractable());

    PlayerEventLeaderboardItem own = player(OwnUnsubmitted, 2);
    own.ScoreOverride = "?";
    row.Setup(own, common);
    EXPECT_TRUE(node.Find("additional")->IsActive());
    // Changes a row that is already set up. The override "?" must still stand in for the 90
    // points, and the name must keep its 15 without gaining another 15.
    row.ChangeToReadyToSubmitState(common);
    EXPECT_EQ(node.Find("score/amount")->Require<Text>().GetText(), "?");
    EXPECT_FLOAT_EQ(box.Require<Image>().color.a, 0.5f);
    EXPECT_FLOAT_EQ(name.LocalPosition().y, nameY + 15);

    // The same shared data now describes an ended season. The prize box, left at half opacity by
    // the step before, must return to 1 with the next set-up.
    common.IsEventEnded = true;
    row.Setup(player(OwnSubmitted, 2), common);
    EXPECT_FALSE(node.Find("additional")->IsActive()) << "an ended season's submitted row says nothing more";
    EXPECT_FLOAT_EQ(box.Require<Image>().color.a, 1);
    row.Setup(player(OwnUnsubmitted, 2), common);
    EXPECT_TRUE(node.Find("additional")->IsActive());
}

/// Above the start-level pop-up: the cup's table of the player and the four nearest, which opens the whole table.
TEST_F(CompetitionPopupsTest, TheStartLevelPanelShowsTheTableOfARunningCupButNotOnARetry) {
    Qualify();
    Score(120, 0);
    Node& root = FindAsset<Template>("StartLevelCompetitionEventPanel")->Instantiate(&System<Scene>().Top());
    auto& panel = root.Require<StartLevelCompetitionEventPanel>();
    // Asks whether the node is active together with its parents, since a part may be switched on
    // itself while a holder above it is off.
    const auto shown = [&](const char* holder) { return root.Find(holder)->IsActiveInTree(); };
    // TryToShow answers whether the panel is shown and switches its root off when it is not. The
    // argument true stands for a retry.
    EXPECT_FALSE(panel.TryToShow(true)) << "a retry keeps to its goals";
    EXPECT_FALSE(root.IsActive());

    ASSERT_TRUE(panel.TryToShow(false));
    EXPECT_EQ(TextOf("StartLevelCompetitionEventPanel/title"), Cup().NameText());
    // The board replaces the loading sign when the table has come, so the rows are counted after
    // this wait.
    Await("the table", [&] { return shown("board"); });
    EXPECT_FALSE(shown("loading"));
    int rows = 0, own = 0;
    for (const Node* row : root.Find("players")->Children()) {
        // The holder also keeps rows that are not in use; counting these would give more than the
        // five on show.
        if (!row->IsActive()) continue;
        ++rows;
        own += row->Find("own")->IsActive();
    }
    EXPECT_EQ(rows, 5) << "the player and four others";
    EXPECT_EQ(own, 1);

    Tap("StartLevelCompetitionEventPanel/board");
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::EventLeaderboard));
    Resolve<IModalsManager>().HideAllModals();
    Settle();
    // The panel was made by this test and does not close with the pop-ups, so it is hidden and
    // destroyed by hand.
    panel.Hide();
    EXPECT_FALSE(root.IsActive());
    root.Destroy();
}

/// An event's dialog says whose it is: the cup by its name over its golden league, the fair by its icon and stories.
TEST_F(CompetitionPopupsTest, AnEventsDialogWearsTheHeaderOfItsKind) {
    Cup().MarkInfoShown();
    Cup().MarkIntroDone();
    // Opens the same dialog for either event, so the header can differ only through the special
    // parameters that the event hands over.
    const auto header = [&](std::string_view kind) {
        // As the events' manager opens the dialog before or after an event's pop-up.
        Data::Map special;
        for (const auto& [key, value] : Events().FindGameEventByUid(std::string(kind))->GetDialogueSpecialParams())
            special[key] = value;
        Popup<DialogModalController>(ModalsType::DialogModal)
            .ShowModal(ShowMode::Immediate, ModalsTags::GameEvent,
                       std::make_shared<DialogModalSetupParams>(
                           "paris_level1_start", [] {}, DialogType::GameEvent, Data(std::move(special))));
        Settle();
        EXPECT_TRUE(IsOpen(ModalsType::DialogModal));
        EXPECT_TRUE(Sees("DialogModal/header"));
    };
    header("pastrycup");
    EXPECT_TRUE(Sees("header/competition"));
    EXPECT_FALSE(Sees("header/completion"));
    EXPECT_EQ(TextOf("competition/ribbon/title"), Cup().NameText());
    EXPECT_EQ(TextOf("competition/subtitle"), "Amazing awards");
    EXPECT_TRUE(driver->FindVisible("competition/league").front()->Require<Image>().sprite);
    // The dialog has to close before the next event opens it, or the checks could still meet the
    // cup's header.
    Resolve<IModalsManager>().HideAllModals();
    Settle();

    header("tulipfair");
    EXPECT_TRUE(Sees("header/completion"));
    EXPECT_FALSE(Sees("header/competition"));
    EXPECT_EQ(TextOf("completion/ribbon/title"), "Stories");
    EXPECT_FALSE(TextOf("completion/subtitle").empty());
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

TEST_F(CompetitionPopupsTest, ASeasonLeadsToTheNextLeagueUpToFireAndDownToStone) {
    using View = CompetitionEventPromotionDemotionViewPresenter;
    using enum LeagueChangeMessageType;
    // Promotion and demotion go one league up or down and stop at the ends: Fire stays Fire and
    // Stone stays Stone. A restart is no single step, as it leads from Bronze straight to Fire.
    for (const auto& [type, from, to] : {std::tuple{Promotion, League::Silver, League::Golden},
                                         {Promotion, League::Fire, League::Fire},
                                         {Demotion, League::Stone, League::Stone},
                                         {Demotion, League::Golden, League::Silver},
                                         {Restart, League::Bronze, League::Fire}})
        EXPECT_EQ(View::TargetLeague(type, from), to) << ToString(type) << " from " << ToString(from);

    SetLeague(League::Silver);
    auto& outcome = Popup<CompetitionEventPromotionDemotionModalController>(ModalsType::CompetitionPromotionDemotion);
    // Setup has to come before ShowModal, as it gives the pop-up its message and its event. From
    // Silver a demotion leads to Bronze, which the label below must show.
    outcome.Setup(Demotion, Cup(), nullptr);
    outcome.ShowModal(ShowMode::Immediate);
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::CompetitionPromotionDemotion));
    EXPECT_EQ(TextOf("league/label"), "Bronze league");
    EXPECT_TRUE(Sees("down/shield"));
    EXPECT_FALSE(Sees("up"));
    EXPECT_EQ(TextOf("bubble/name"), "Chef Brioche") << "the event's settings name its character";
    auto& view = *driver->FindVisible("PromotionDemotionScreen").front()->Get<View>();
    // The character arrives after the pop-up has opened, so the picture waits for it.
    Await("the character", [&] { return view.Character() != nullptr; });
    Shoot("cup-demoted");
    Tap("ok");
    EXPECT_FALSE(IsOpen(ModalsType::CompetitionPromotionDemotion));

    // Uses the same pop-up a second time. The cup itself is still in Silver, as showing the
    // outcome does not change the league.
    outcome.Setup(Restart, Cup(), nullptr);
    outcome.ShowModal(ShowMode::Immediate);
    Settle();
    EXPECT_EQ(TextOf("league/label"), "Fire league");
    EXPECT_EQ(TextOf("subtitle"), "Next season is a new chance.") << "a restart says what a demotion says";
    EXPECT_EQ(driver->FindVisible("character").front()->ChildCount(), 1) << "the character is made once";
    Back();
}

TEST_F(CompetitionPopupsTest, TheContactFormPrefillsWhatItKnowsAndChecksOnlyTheAddress) {
    // An empty number passes, as the phone is optional. Signs and spaces do not count against it:
    // 11 and 16 digits are fine, while 7 are too few and 22 too many.
    for (const auto& [phone, valid] : {std::pair{"", true},
                                       {"+33 6 12 34 56 78", true},
                                       {"0612345", false},
                                       {"(0044) 20 7946 0958 12", true},
                                       {"1234567890123456789012", false}})
        EXPECT_EQ(CompetitionEventLotteryInfo::IsPhoneNumberValid(phone), valid) << phone;

    Node& root = FindAsset<Template>("ContactForm")->Instantiate();
    auto& form = root.Require<CompetitionEventLotteryInfo>();
    Profile profile;
    profile.SetFacebookEmail("chef@example.com");
    // Collects every call of the form's callback, so the test can tell a submit that was held back
    // from one that went through, and one call from two.
    std::vector<std::pair<std::string, std::string>> submitted;
    form.Setup(false, {}, profile, ContactInfoType::Rewards,
               [&](const std::string& email, const std::string& phone) { submitted.emplace_back(email, phone); }, {});
    auto& email = root.Find("email")->Require<InputField>();
    auto& phone = root.Find("phone")->Require<InputField>();
    EXPECT_EQ(email.GetText(), "chef@example.com") << "the linked account's address when none was given";
    EXPECT_EQ(form.CurrentState(), CompetitionEventLotteryInfo::State::NonSubmit);

    // A malformed address must show the warning and keep the callback from running. The form stays
    // open to be corrected, so the same button is clicked again below.
    email.SetText("not an address");
    root.Find("submit")->Require<Button>().Click();
    EXPECT_TRUE(root.Find("warning")->IsActive());
    EXPECT_TRUE(submitted.empty());

    email.SetText("chef@example.com");
    // "12" is too short for the validity check above, yet the form hands it on, because only the
    // address decides whether the submit goes through.
    phone.SetText("12");
    root.Find("submit")->Require<Button>().Click();
    EXPECT_EQ(form.CurrentState(), CompetitionEventLotteryInfo::State::Submitted);
    EXPECT_THAT(submitted, testing::ElementsAre(std::pair<std::string, std::string>("chef@example.com", "12")))
        << "the phone is passed on as typed";
    root.Destroy();
}

/// The map's tree offers a competition that waits to be shown from the second arrival on; a first arrival only asks
/// after what there is to collect.
TEST_F(CompetitionPopupsTest, TheMapsTreeAnnouncesTheCupFromTheSecondArrivalOn) {
    Cup().State->WaitingForShowcase = true;
    ASSERT_TRUE(Events().ShouldShowStartAnnouncement());
    // The handlers are made here and asked directly, so each answer can be checked without the
    // map's own tree showing anything.
    GameEventStartModalPriorityHandler start(App().Context());
    GameEventEndModalPriorityHandler end(App().Context());
    MayorEventModalPriorityHandler mayor(App().Context());
    auto& screens = Resolve<IScreensManager>();
    // Fixes the starting point: the start handler's refusal below is due to this first visit,
    // since the cup already waits to be announced.
    ASSERT_EQ(screens.GetVisitsCountPerSession(ScreenType::MapScreen), 1);
    EXPECT_FALSE(start.ShouldShow(ScreenType::MapScreen)) << "not on the first visit";
    EXPECT_FALSE(end.ShouldShow(ScreenType::MapScreen)) << "nothing to collect";
    EXPECT_FALSE(mayor.ShouldShow(ScreenType::MapScreen)) << "no mayor event runs";

    // The fair, which starts on the same Monday, has been announced already: its dialog would come first.
    Events().FindGameEventByUid("tulipfair")->State->WaitingForShowcase = false;
    // Leaves the map for the main screen and comes back, which makes the next arrival the second.
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::MainScreen);
    Settle();
    OpenMap();
    // Set once more, so the check does not depend on what the arrival on the map did with the
    // flag.
    Cup().State->WaitingForShowcase = true;
    ASSERT_GE(screens.GetVisitsCountPerSession(ScreenType::MapScreen), 2);
    EXPECT_TRUE(start.ShouldShow(ScreenType::MapScreen));
    EXPECT_FALSE(start.ShouldShow(ScreenType::MainScreen)) << "only the map and the mayor screen announce";

    // From here the whole filter runs as a routine and not a single handler, so the order of the
    // pop-ups is tested too: first the dialog, then the info.
    MapModalPriorityFilter filter;
    filter.InitializeByContext(App().Context());
    StartRoutine(flowOwner, filter.ShowRequiredModals());
    Settle();
    // The chef opens a season that the player has still to qualify for, under the cup's own header, in the rosette
    // of the player's league.
    ASSERT_TRUE(IsOpen(ModalsType::DialogModal)) << "the cup's start dialog comes first";
    Await("the chef", [&] { return Sees("DialogModal/speakers/DialogChef/rosette"); });
    EXPECT_EQ(TextOf("DialogModal/competition/ribbon/title"), "The Pastry Cup");
    EXPECT_EQ(TextOf("DialogModal/competition/subtitle"), "Amazing awards");
    EXPECT_FALSE(Sees("DialogModal/completion"));
    EXPECT_EQ(HearOutDialog(), 3);
    EXPECT_TRUE(IsOpen(ModalsType::CompetitionEventInfo)) << "the cup's first pop-up is its info";
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

TEST_F(CompetitionPopupsTest, TheMapsAnnouncementsWaitForTheTablesThatAreStillComing) {
    Events().FindGameEventByUid("tulipfair")->State->WaitingForShowcase = false;
    GameEventStartModalPriorityHandler start(App().Context());
    GameEventEndModalPriorityHandler end(App().Context());
    // Both handlers go through the same steps, as each of them has to hold back while a table is
    // on its way.
    for (ModalPriorityHandlerBase* handler : std::initializer_list<ModalPriorityHandlerBase*>{&start, &end}) {
        Pass(31);  // the table fetched last is stale by now
        Cup().State->WaitingForShowcase = true;
        Cup().UpdateRemoteDataIfNeeded();
        // Makes sure that a fetch has really begun. With nothing to wait for, the handler would be
        // free to announce at once.
        ASSERT_TRUE(Events().AnyFetchingData());
        StartRoutine(flowOwner, handler->Show());
        // A fixed few frames and not Settle, which could run until the table has arrived. The
        // check after it proves that the fetch is still going on, without which the missing dialog
        // would show nothing.
        Frames(4);
        ASSERT_TRUE(Cup().IsUpdatingDataNow()) << "the table takes more than a few frames";
        EXPECT_FALSE(IsOpen(ModalsType::DialogModal)) << "nothing is announced while the table is on its way";
        Await("the cup's table", [&] { return !Cup().IsUpdatingDataNow(); });
        Settle();
        EXPECT_TRUE(IsOpen(ModalsType::DialogModal)) << "the cup's start dialog once its table is in";
        // Closes the dialog before the next handler's round, which begins by checking that none is
        // open.
        Resolve<IModalsManager>().HideAllModals();
        Settle();
    }
}

TEST_F(CompetitionPopupsTest, TheContactRequestAsksAboutThePortraitOnlyWhileNoContactIsKnown) {
    auto& contact = Resolve<RewardsContactDataManager>();
    auto& inventory = Resolve<IPlayerManager>().PlayerInventory();
    auto& profile = Resolve<IAccountManager>().Profile();
    EXPECT_FALSE(contact.HasNotClaimedSpecialReward());
    inventory.AddItem("portrait", 1);
    // With no contact known the portrait comes first. Once an address is stored the portrait is no
    // longer asked about, and the t-shirt is next.
    inventory.AddItem("tshirt", 1);
    EXPECT_TRUE(contact.HasMissingContactData());
    EXPECT_EQ(contact.RewardToAskFor(), "portrait");
    profile.SetProvidedEmail("chef@example.com");
    EXPECT_FALSE(contact.HasMissingContactData()) << "an e-mail address alone is enough";
    EXPECT_EQ(contact.RewardToAskFor(), "tshirt");
    // Added last and still asked about first, so the choice follows the kind of reward and not the
    // order in which the items came.
    inventory.AddItem("hat", 1);
    EXPECT_EQ(contact.RewardToAskFor(), "hat") << "a hat before a t-shirt";
    // Counts the calls, so the test sees both that the next step waits while the pop-up is open
    // and that closing it starts that step exactly once.
    int done = 0;
    contact.ShowSpecialRewardInformation([&] { ++done; });
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::PhysicalRewards));
    EXPECT_TRUE(Sees("PhysicalRewardModal/cap")) << "it asks about the hat";
    EXPECT_EQ(done, 0) << "the step that follows waits for the pop-up";
    Tap("PhysicalRewardModal/close");
    EXPECT_EQ(done, 1);
}

/// The table's header, the league view and the rewards ask a competition's own pictures for all five league icons.
TEST(ShippedCompetitions, EachWithPicturesOfItsOwnHasTheIconOfEveryLeague) {
    const auto config = TestConfig::Shipped();
    const auto atlases = config->Get<FBConfig::SpriteAtlasIndexConfigT>();
    // Competitions without an atlas of their own are passed over, so the loop could succeed
    // without checking anything. The count at the end demands at least five that were looked at.
    int checked = 0;
    for (const std::string& uid : config->Get<PBConfig::CompetitionGameEventConfig>().Keys()) {
        // The atlas is found by name alone: for the uid "pastrycup" it is "pastrycup_spriteatlas".
        const auto atlas = atlases.Find(uid + "_spriteatlas");
        if (!atlas) continue;
        ++checked;
        // Runs from Stone to Fire with both included, which needs the leagues' values to follow
        // one another without a gap. Each sprite's name is the uid, an underscore and the league's
        // own sprite name.
        for (int league = ToUnderlying(League::Stone); league <= ToUnderlying(League::Fire); ++league) {
            const std::string name = fmt::format("{}_{}", uid, LeagueExtensions::ToSpriteName(League(league)));
            EXPECT_THAT(atlas->Sprites, testing::Contains(name));
        }
    }
    EXPECT_GE(checked, 5);
}

}  // namespace
}  // namespace QFN::CompetitionPopupsTests
