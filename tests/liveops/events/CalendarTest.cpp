/*
 * Plays the event calendar day by day on a shifted clock and checks which events, races, tours,
 * questions and promotions run on which weekdays, and what their winners are paid. The fixture
 * moves the clocks to noon of a weekday and then steps the game events, while races, tours and
 * promotions are stepped by the tests that need them. The long walks gather the days on which each
 * thing ran and compare them with the expected weekdays at the end. The reward tests win a round
 * or force a score, let the server's tables catch up, move the clock where needed and then claim.
 */
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "account/level/LevelPlayEvents.h"
#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/profile/TamSprigProfile.h"
#include "core/device/MultiDevice.h"
#include "core/events/IEventDispatcher.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/screens/IScreensManager.h"
#include "economy/promotions/PromotionManager.h"
#include "economy/wallet/WalletManager.h"
#include "economy/wheel/GachaManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "level/SideMapEventLevelController.h"
#include "liveops/daily/DailyEventManager.h"
#include "liveops/events/GameEventManager.h"
#include "liveops/events/GameEventSettings.h"
#include "liveops/events/sidemap/SideMapGameEvent.h"
#include "liveops/races/RaceEventManager.h"
#include "liveops/trivia/DailyTriviaManager.h"
#include "net/TimeManager.h"
#include "server/StandInServer.h"
#include "support/LevelFixture.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"
#include "world/map/screen/MapFlow.h"

namespace QFN {
namespace {

using testing::HasSubstr;

/// The shipped calendar, played a day at a time by a player who is past the levels that every event asks for.
class CalendarTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        PassLevels(12);
        // The player's progress is complete before the first GoTo, because GoTo steps the events
        // at once and they look at the player as he stands then.
        Resolve<IAccountManager>().Profile().SetHighestPassedLevelId("paris12");
        GoTo(std::chrono::Monday);
    }

    /// Moves the clocks of the game and of its server on to noon of the next such day, and steps the events.
    void GoTo(std::chrono::weekday day) {
        GoToNoonOf(day);
        // The step follows the move of the clocks, so that events start and end by the new date.
        // Races, tours and promotions are not stepped here and need their own update after a GoTo.
        Events().Process();
    }
    /// Noon of the next week's Monday.
    void NextWeek() {
        // The stop on Sunday lets the events be stepped on the week's last day before Monday turns
        // the week. From a Monday that is six days and then one more.
        GoTo(std::chrono::Sunday);
        GoTo(std::chrono::Monday);
    }
    [[nodiscard]] GameEventManager& Events() { return Resolve<GameEventManager>(); }
    [[nodiscard]] RaceEventManager& Races() { return Resolve<RaceEventManager>(); }
    [[nodiscard]] DailyEventManager& Tours() { return Resolve<DailyEventManager>(); }
    [[nodiscard]] DailyTriviaManager& Trivia() { return Resolve<DailyTriviaManager>(); }
    [[nodiscard]] PromotionManager& Promotions() { return Resolve<PromotionManager>(); }
    [[nodiscard]] int64_t Coins() { return Resolve<WalletManager>().Balance().GetValueFor("regular"); }
    /// Paris won up to its fortieth level, where the weekend's tour opens.
    void WinParisTo40() {
        // Starts at level 13, since SetUp has already passed the first twelve. The profile's
        // highest level is kept apart from the city's won levels, so both are set.
        WinParis(Resolve<LocationManager>(), Resolve<IPlayerManager>().Player(), 13, 40);
        Resolve<IAccountManager>().Profile().SetHighestPassedLevelId("paris40");
    }
    /// All of Paris won, and New York entered with its first level won: the traveller that New York's events ask for.
    /// The test's server holds no New York map, so the traveller looks on from Paris's.
    void BecomeANewYorker() {
        auto& cities = Resolve<LocationManager>();
        WinParis(cities, Resolve<IPlayerManager>().Player(), 13, 100);
        WinNewYorkFirst(cities);
        Resolve<IAccountManager>().Profile().SetHighestPassedLevelId("newyork1");
        // The day does not change here, so the events need this step to notice the new city; a
        // weekend event can then open on the very same day.
        Events().Process();
    }
    [[nodiscard]] SideMapGameEvent& SideMapOf(std::string_view uid) {
        // The uid must belong to an event that the manager holds. If that event is of another
        // kind, the cast to a reference throws std::bad_cast and the test fails there.
        return dynamic_cast<SideMapGameEvent&>(*Events().FindGameEventByUid(std::string(uid)));
    }
    [[nodiscard]] MayorGameEvent& MayorOf(std::string_view uid) {
        return dynamic_cast<MayorGameEvent&>(*Events().FindGameEventByUid(std::string(uid)));
    }
    /// The mayor's week that runs now, with its pictures and levels downloaded; the calendar always has one.
    [[nodiscard]] MayorGameEvent& RunningMayor() {
        // Takes the first of the two whose week is active. On return the game is on the city map
        // with its pop-ups closed, so a caller can tap the map's buttons right away.
        for (const char* uid : {"parismayor", "newyorkmayor"}) {
            if (MayorOf(uid).Status() != GameEventStatus::Active) continue;
            // The city map is where the events' downloads start.
            if (Screen() != ScreenType::MapScreen) Show(ScreenType::MapScreen);
            CloseArrivalPopups();
            Await("the mayor's pictures", [&] { return Resolve<IGameEventResourceManager>().AllAssetsAvailable(uid); });
            return MayorOf(uid);
        }
        // A reference has no null to return, so a calendar without a running mayor ends the test
        // with an exception.
        throw std::runtime_error("no mayor's week runs");
    }
    void Show(ScreenType screen) {
        Resolve<IScreensBuilder>().ShowScreen(screen);
        Settle();
    }
    [[nodiscard]] ScreenType Screen() { return Resolve<IScreensManager>().GetCurrentScreenType(); }
    /// The city map's own pop-ups of the day, such as the trivia question.
    void CloseArrivalPopups() {
        Settle();
        // Ends after three passes in a row without a pop-up, because a greeting may come a while
        // after the last one closed. Two calm passes, a pop-up and three calm passes make six
        // tries. The limit of 30 keeps a pop-up that will not close from holding the loop for
        // ever.
        for (int calm = 0, tries = 0; calm < 3 && tries < 30; ++tries) {
            Pass(1);
            if (!Resolve<IModalsManager>().IsShowingAModal(true)) {
                ++calm;
                continue;
            }
            calm = 0;
            if (IsOpen(ModalsType::DialogModal))
                HearOutDialog();
            else
                Back();
        }
    }
    /// What the city map says of itself on arrival, and a table that was asked for before the week turned and
    /// answers after its event was let go.
    void TakeArrivalErrors() {
        // Each logged error must contain one of these three texts, and an error of any other kind
        // fails the test. With nothing logged the loop has nothing to check and passes.
        for (const std::string& error : TakeErrors())
            EXPECT_THAT(error, testing::AnyOf(HasSubstr("AudioSettings duplicate key error"),
                                              HasSubstr("is the first level in LevelConfig"),
                                              HasSubstr("is not launched yet to access its state")));
    }
};

/// The weekdays of days counted from a Monday, Sunday being 0.
std::set<unsigned> WeekdaysOf(const std::vector<int>& days) {
    std::set<unsigned> weekdays;
    // Day 0 gives 1, a Monday, and day 6 gives 7 % 7 = 0, a Sunday. The set drops repeats and
    // sorts, so expectations list Sunday first.
    for (const int day : days) weekdays.insert(static_cast<unsigned>(day + 1) % 7);
    return weekdays;
}

TEST_F(CalendarTest, AMonthStartsAndEndsEveryEventOfTheCalendarAndEveryKind) {
    using std::chrono::weekday;
    // Without New York the events that ask for it would never run, and the check for events that
    // never ran would fail.
    BecomeANewYorker();
    std::map<std::string, std::vector<int>> activeDays;
    std::set<GameEventGameplayType> kinds;
    for (int day = 0; day < 28; ++day) {
        GoTo(weekday(static_cast<unsigned>(day + 1) % 7));
        for (const GameEventPtr& gameEvent : Events().Events()) {
            // Makes an empty entry even for an event that is not active, so that one which never
            // runs in the four weeks is still found below.
            activeDays[gameEvent->Uid()];
            if (gameEvent->Status() != GameEventStatus::Active) continue;
            activeDays[gameEvent->Uid()].push_back(day);
            kinds.insert(gameEvent->GameplayType());
        }
    }
    for (const auto& [uid, days] : activeDays) {
        ASSERT_FALSE(days.empty()) << uid << " never ran";
        // An event active on all 28 days would have shown no end, so fewer days are asked for.
        EXPECT_LT(days.size(), 28u) << uid << " never ended";
    }
    using enum GameEventGameplayType;
    EXPECT_THAT(kinds, testing::IsSupersetOf({Completion, Collection, Competition, SideMap, Mayor}));
    EXPECT_EQ(activeDays.at("parismayor").size(), 14u) << "two weeks of Paris";
    EXPECT_EQ(activeDays.at("newyorkmayor").size(), 14u) << "and two of New York";
    // One side map at a time: the harbour's from Monday to Thursday, New York's boardwalk at the weekend.
    EXPECT_THAT(WeekdaysOf(activeDays.at("harbourdays")), testing::ElementsAre(1, 2, 3, 4));
    // Four days in each of four weeks make 16, and the boardwalk's three days make 12. The counts
    // show that no week was left out, which the sets of weekdays alone would not.
    EXPECT_EQ(activeDays.at("harbourdays").size(), 16u);
    EXPECT_THAT(WeekdaysOf(activeDays.at("coneyisland")), testing::ElementsAre(0, 5, 6));
    EXPECT_EQ(activeDays.at("coneyisland").size(), 12u);
}

TEST_F(CalendarTest, NewYorksBoardwalkOpensOnlyToNewYorkersAtTheWeekendAndPaysTheWeekendsWinner) {
    GoTo(std::chrono::Friday);
    EXPECT_NE(SideMapOf("coneyisland").Status(), GameEventStatus::Active)
        << "a traveller still in Paris has not come to New York";
    BecomeANewYorker();
    SideMapGameEvent& boardwalk = SideMapOf("coneyisland");
    ASSERT_EQ(boardwalk.Status(), GameEventStatus::Active);
    EXPECT_NE(SideMapOf("harbourdays").Status(), GameEventStatus::Active)
        << "the harbour's map has closed for the weekend";
    // The city map is where the events' downloads start.
    Show(ScreenType::WorldCityScreen);
    // Coming from the world's screen makes this a fresh arrival on the map, now that the boardwalk
    // is active.
    Show(ScreenType::MapScreen);
    CloseArrivalPopups();
    Await("the boardwalk's pictures",
          [&] { return Resolve<IGameEventResourceManager>().AllAssetsAvailable("coneyisland"); });
    Shot("coneyisland-map");
    ASSERT_TRUE(Sees("SideMapEventHud/button")) << "the city map's way to the boardwalk";
    // Compares the sprites by address: the button has to show the very sprite that the event's
    // resources hold.
    EXPECT_EQ(driver->FindVisible("SideMapEventHud/button/icon").front()->Require<Image>().sprite.Get(),
              Resolve<IGameEventResourceManager>().GetSprite("coneyisland", "hud_icon").get())
        << "the big wheel";
    EXPECT_NE(TextOf("SideMapEventHud/timer/label"), "00:00") << "the weekend's time left";
    Tap("SideMapEventHud/button");
    ASSERT_TRUE(IsOpen(ModalsType::CompetitionEventInfo)) << "the first tap explains the boardwalk";
    Shot("coneyisland-info");
    Tap("CompetitionEventInfoModal/go");
    Settle();
    ASSERT_EQ(Screen(), ScreenType::SideMapScreen);
    CloseArrivalPopups();
    Shot("coneyisland-sidemap");
    EXPECT_EQ(boardwalk.GetLevels().size(), 8u);
    // Kept as a string of its own, because CurrentLevel() names another level once the round is
    // won, and the two are compared at the end.
    const std::string level = boardwalk.CurrentLevel();
    EXPECT_THAT(level, testing::StartsWith("newyork")) << "the boardwalk plays New York's levels";

    // The round is asked for by an event and not by a tap on the map, so the test does not depend
    // on where the level's button lies.
    Resolve<IEventDispatcher>().TriggerEvent(LevelFlowRequestedEvent(false));
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::RoundStart));
    Tap("StartLevelModal/play");
    Finger().AwaitRest();
    ASSERT_EQ(Screen(), ScreenType::SideMapLevelScreen);
    EXPECT_EQ(Controller().Level().LevelUid(), level);
    EXPECT_TRUE(Controller().GetNode().Find("ConeyIslandLevelBackground")) << "the boardwalk is behind the board";
    Shot("coneyisland-level");
    // Wins without playing the board, which moves the event from round 0 to round 1 and scores.
    Controller().ForceWin();
    Settle();
    EXPECT_EQ(boardwalk.CurrentRound(), 1);
    EXPECT_GT(boardwalk.CurrentScore(), 0);
    EXPECT_NE(boardwalk.CurrentLevel(), level) << "the next round plays the next level";

    // The best score of the weekend: on Monday the board closes with the player first.
    boardwalk.DebugSetScore(1000);
    // The score has to be through to the server before the clock moves, as the table that closes
    // on Monday decides the winner.
    Await("the weekend's scores", [&] { return !boardwalk.IsUpdatingDataNow(); });
    Frames(20);
    // Counted after the round's own win, so that the difference below is the prize of the weekend
    // alone.
    const int64_t coins = Coins();
    GoTo(std::chrono::Sunday);
    EXPECT_EQ(boardwalk.Status(), GameEventStatus::Active) << "the weekend runs to its Sunday";
    GoTo(std::chrono::Monday);
    ASSERT_EQ(boardwalk.Status(), GameEventStatus::Ended);
    // The place is judged by the final table, so it is fetched after the event has ended and
    // before IsWon() is asked.
    boardwalk.UpdateRemoteDataIfNeeded();
    Await("the weekend's last table", [&] { return !boardwalk.IsUpdatingDataNow(); });
    ASSERT_TRUE(boardwalk.IsWon());
    // Claiming takes the event from Ended to EndRewardCollected and pays in the same call.
    Events().ClaimRewardsFor(boardwalk);
    EXPECT_EQ(boardwalk.Status(), GameEventStatus::EndRewardCollected);
    EXPECT_EQ(Coins() - coins, 400) << "the first place's prize";
    EXPECT_EQ(SideMapOf("harbourdays").Status(), GameEventStatus::Active)
        << "and the harbour's map is back for the week";
    TakeArrivalErrors();
}

TEST_F(CalendarTest, TheMayorsOfParisAndNewYorkTakeTurnsAWeekEach) {
    MayorGameEvent& first = RunningMayor();
    // The test does not presume which city's week it starts in: it takes the mayor that runs now
    // as the first and derives the other from it.
    const std::string other = first.Uid() == "parismayor" ? "newyorkmayor" : "parismayor";
    EXPECT_NE(MayorOf(other).Status(), GameEventStatus::Active);
    EXPECT_EQ(first.GetLevels().size(), 8u) << "the town hall's levels of its own city";
    EXPECT_THAT(first.CurrentLevel(), testing::StartsWith(first.Uid() == "parismayor" ? "paris" : "newyork"));

    GoTo(std::chrono::Sunday);
    EXPECT_EQ(first.Status(), GameEventStatus::Active) << "the week runs to its Sunday";
    // The clock already stands on a Sunday, and this must lead to the Monday right after it. Two
    // turns of the week would bring the first mayor back and fail the next check.
    NextWeek();
    EXPECT_EQ(MayorOf(other).Status(), GameEventStatus::Active);
    EXPECT_NE(first.Status(), GameEventStatus::Active);
    NextWeek();
    EXPECT_EQ(first.Status(), GameEventStatus::Active) << "a fortnight brings the first one back";
    EXPECT_EQ(first.CurrentRound(), 0) << "a new week starts a new election";
}

TEST_F(CalendarTest, ARoundWonAtTheTownHallVotesForThePlayerAndTheElectedMayorIsPaidAndStamped) {
    MayorGameEvent& mayor = RunningMayor();
    // Noted before the round, to be compared with the level that is loaded and, after the win,
    // with the one that follows.
    const std::string level = mayor.CurrentLevel();
    ASSERT_TRUE(Sees("MayorEventHud/button")) << "the city map's way to the town hall";
    EXPECT_NE(TextOf("MayorEventHud/timer/label"), "00:00") << "the week's time left";
    Tap("MayorEventHud/button");
    ASSERT_TRUE(IsOpen(ModalsType::CompetitionEventInfo)) << "the first tap explains the week";
    Tap("CompetitionEventInfoModal/go");
    Settle();
    ASSERT_EQ(Screen(), ScreenType::MayorScreen);
    CloseArrivalPopups();
    EXPECT_TRUE(Sees("SideMapScreen/mayor/intro")) << "the fox introduces the first round";

    Resolve<IEventDispatcher>().TriggerEvent(LevelFlowRequestedEvent(false));
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::RoundStart));
    Tap("StartLevelModal/play");
    Finger().AwaitRest();
    ASSERT_EQ(Screen(), ScreenType::MayorLevelScreen);
    // The pointer form of the cast gives null for a controller of another type, which fails the
    // check without an exception.
    EXPECT_TRUE(dynamic_cast<MayorEventLevelController*>(&Controller()));
    EXPECT_EQ(Controller().Level().LevelUid(), level);

    // Read before the win, because winning the round may itself change the streak and so the
    // number of votes that was due.
    const int votes = mayor.IsDoubleScoreStreakActive(false) ? 2 : 1;
    Controller().ForceWin();
    Settle();
    EXPECT_EQ(mayor.CurrentRound(), 1);
    EXPECT_EQ(mayor.CurrentScore(), votes) << "a vote a round, two on a streak";
    EXPECT_NE(mayor.CurrentLevel(), level);

    // A landslide over the rest of the week: the player ends first, and is elected.
    mayor.DebugSetScore(1000);
    Await("the votes' count", [&] { return !mayor.IsUpdatingDataNow(); });
    Frames(20);
    const int64_t coins = Coins();
    const PassportInfo& passport = Resolve<IPlayerManager>().Player().PassportInfo();
    // The passport is held by reference and shows later changes, while the count is copied here,
    // so the last check can compare the two.
    const int stamps = passport.GetGameEventCompletedCount(mayor.Uid());
    NextWeek();
    // NextWeek has passed the week's Sunday, so the mayor's event has ended but its reward is not
    // yet claimed.
    ASSERT_EQ(mayor.Status(), GameEventStatus::Ended);
    mayor.UpdateRemoteDataIfNeeded();
    Await("the week's last table", [&] { return !mayor.IsUpdatingDataNow(); });
    ASSERT_TRUE(mayor.IsWon());
    Events().ClaimRewardsFor(mayor);
    EXPECT_EQ(mayor.Status(), GameEventStatus::EndRewardCollected);
    EXPECT_EQ(Coins() - coins, 500) << "the first place's prize";
    EXPECT_EQ(passport.GetGameEventCompletedCount(mayor.Uid()), stamps + 1) << "the mayor's stamp in the passport";
    TakeArrivalErrors();
}

TEST_F(CalendarTest, AMonthRunsTheRacesTheWeekendToursADailyQuestionAndThePromotionsOnTheirDays) {
    using testing::ElementsAre;
    // The city is won to level 40 before the walk begins, so that the first weekend can already
    // bring its tour.
    WinParisTo40();
    std::map<std::string, std::vector<int>> races, tours, promotions;
    std::vector<std::string> questions;
    for (int day = 0; day < 28; ++day) {
        GoTo(std::chrono::weekday(static_cast<unsigned>(day + 1) % 7));
        Races().ProcessEventStates();
        for (const RaceEventPtr& race : Races().GetAllEvents()) {
            // The entry is made even on days when the race is not launched, so a race that never
            // runs is left with an empty list.
            auto& days = races[race->Uid()];
            if (race->IsLaunched()) days.push_back(day);
        }
        Tours().UpdateCurrentDailyEvent();
        // There may be no tour at all, and one that exists may still be waiting for its weekend.
        // Only a tour that is going on counts for the day.
        if (IDailyEvent* tour = Tours().CurrentDailyEvent(); tour && tour->IsGoingOn())
            tours[tour->Record().EventConfigUid()].push_back(day);
        // The question of the day is chosen as a screen opens.
        Show(day % 2 ? ScreenType::MapScreen : ScreenType::WorldCityScreen);
        // The two screens take turns, world on even days and map on odd ones, so each day's Show
        // is a change of screen that chooses the question anew.
        questions.push_back(Trivia().IsInitialized() ? std::string(Trivia().CurrentTrivia->Uid) : "");
        Promotions().Refresh();
        for (const auto& [uid, promotion] : Promotions().ActivePromotions()) promotions[uid].push_back(day);
        // Pop-ups of one day are put away so that they do not stand in the way of the next day's
        // screen.
        Resolve<IModalsManager>().HideAllModals();
    }

    EXPECT_THAT(WeekdaysOf(races["worldrace"]), ElementsAre(1, 2, 3)) << "from Monday to Wednesday";
    EXPECT_THAT(WeekdaysOf(races["foodcarnival"]), ElementsAre(4, 5)) << "on Thursday and Friday";
    EXPECT_THAT(WeekdaysOf(races["discorush"]), ElementsAre(0, 6)) << "at the weekend";
    // Three, two and two days over four weeks give 12 + 8 + 8 = 28. As the three sets of weekdays
    // share no day, the sum leaves no day without a race and none with two.
    EXPECT_EQ(races["worldrace"].size() + races["foodcarnival"].size() + races["discorush"].size(), 28u)
        << "a race every day, and one at a time";

    ASSERT_GE(tours.size(), 2u) << "a weekend brings a new tour";
    size_t tourDays = 0;
    for (const auto& [uid, days] : tours) {
        EXPECT_THAT(WeekdaysOf(days), testing::IsSubsetOf({0u, 5u, 6u})) << uid << " runs from Friday to Sunday";
        tourDays += days.size();
    }
    // Three days on each of four weekends; a day adds at most one tour, so the sum over all tours
    // is exact.
    EXPECT_EQ(tourDays, 12u);

    for (int week = 0; week < 4; ++week) {
        // Week 2, for example, takes the questions 14 to 20. A question may come back in a later
        // week, but not twice within one.
        const std::set<std::string> distinct(questions.begin() + week * 7, questions.begin() + week * 7 + 7);
        EXPECT_EQ(distinct.size(), 7u) << "a new question every day of week " << week;
        EXPECT_FALSE(distinct.contains("")) << "week " << week;
    }

    EXPECT_THAT(WeekdaysOf(promotions["next_city"]), ElementsAre(0, 6)) << "the weekend's question";
    EXPECT_EQ(promotions["next_city"].size(), 8u) << "every weekend while it is unanswered";
    // Sampled at noon, a promotion that started at noon is still there at the noon on which it ends.
    EXPECT_LE(promotions["starter_pack"].size(), 4u) << "three days from its start";
    // Both ends count: a promotion of seven days that starts at noon is seen at eight noons, and
    // one of three days at four.
    EXPECT_LE(promotions["whats_new_tour"].size(), 8u) << "a week from its start";
    for (const char* uid : {"whats_new_tour", "survey_travel_style", "postcards_email", "vip_intro", "starter_pack",
                            "rate_us", "next_city"})
        EXPECT_FALSE(promotions[uid].empty()) << uid << " never started";
    TakeArrivalErrors();
}

/// One week of the four in a game of its own, so that the weeks of the walk below run side by side.
class CalendarWeekTest : public CalendarTest, public testing::WithParamInterface<int> {};

TEST_P(CalendarWeekTest, EachDayTheMapShowsTheButtonsOfWhatRunsAndItsGreetingsOneAtATime) {
    // Only Paris is won here, so New York's boardwalk stays closed and the side map's button is
    // expected for the harbour days alone.
    WinParisTo40();
    // The fortieth win makes the first tour, which waits for its weekend; the map's first visit of the run greets with
    // nothing and follows the camera to the newly opened level.
    Tours().UpdateCurrentDailyEvent();
    Show(ScreenType::MapScreen);
    CloseArrivalPopups();
    // Indexed by weekday with Sunday as 0, so index 1 is Monday's world race and index 4 is
    // Thursday's food carnival.
    const char* races[] = {"RaceEventHudDiscoRush", "RaceEventHudWorldRace",    "RaceEventHudWorldRace",
                           "RaceEventHudWorldRace", "RaceEventHudFoodCarnival", "RaceEventHudFoodCarnival",
                           "RaceEventHudDiscoRush"};
    // The parameter runs from 0 to 3, which makes the first day 0, 7, 14 or 21, each of them a
    // Monday.
    const int firstDay = GetParam() * 7;
    // The weeks before this one go by with the events stepped each day, the map left as it is.
    for (int day = 0; day < firstDay; ++day) {
        // The skipped days are stepped one by one, so that events start and end in turn as they
        // would for a player who lived through them.
        GoTo(std::chrono::weekday(static_cast<unsigned>(day + 1) % 7));
        Races().ProcessEventStates();
        Tours().UpdateCurrentDailyEvent();
    }
    for (int day = firstDay; day < firstDay + 7; ++day) {
        const unsigned weekday = static_cast<unsigned>(day + 1) % 7;
        GoTo(std::chrono::weekday(weekday));
        Races().ProcessEventStates();
        // Leaving the map and coming back makes the day's greetings appear, which they do on
        // arrival.
        Show(ScreenType::WorldCityScreen);
        Show(ScreenType::MapScreen);
        Pass(1);
        // Each announcement of the day waits for the one before it to close.
        for (int popup = 0; popup < 10 && Resolve<IModalsManager>().IsShowingAModal(true); ++popup) {
            Settle();
            Pass(1.5);
            Shot(fmt::format("day{:02}-popup{}", day, popup));
            // A dialog takes no back key: it is heard out, as a player taps through it.
            if (IsOpen(ModalsType::DialogModal))
                HearOutDialog();
            else
                Back();
            Settle();
        }
        Pass(1);
        Shot(fmt::format("day{:02}-map", day));
        // Adds the day and weekday to each failure message until the end of this turn of the loop,
        // since the checks below are the same on all seven days.
        SCOPED_TRACE(fmt::format("day {}, weekday {}", day, weekday));
        EXPECT_TRUE(Sees("MayorEventHud/button")) << "a mayor's week runs every week";
        // Compared with a truth value, so the check fails both when the button is missing from
        // Monday to Thursday and when it lingers from Friday to Sunday.
        EXPECT_EQ(Sees("SideMapEventHud"), weekday >= 1 && weekday <= 4) << "and the harbour days until Thursday";
        EXPECT_TRUE(Sees(races[weekday])) << "the race of the day";
        for (const char* race : {"RaceEventHudWorldRace", "RaceEventHudFoodCarnival", "RaceEventHudDiscoRush"})
            if (std::string_view(race) != races[weekday]) EXPECT_FALSE(Sees(race)) << "one race at a time";
        EXPECT_TRUE(Sees("DailyTriviaHud")) << "the day's question";
        if (weekday == 0 || weekday >= 5) {
            EXPECT_TRUE(Sees("DailyEventWidget"));
            EXPECT_NE(TextOf("DailyEventWidget/time/label"), "00:00") << "the weekend's tour counts down";
        }
    }
    TakeArrivalErrors();
}

// Range leaves out its upper end, so the parameters are 0 to 3 and the tests are named Week1 to
// Week4.
INSTANTIATE_TEST_SUITE_P(FourWeeks, CalendarWeekTest, testing::Range(0, 4),
                         [](const testing::TestParamInfo<int>& week) { return fmt::format("Week{}", week.param + 1); });

TEST_F(CalendarTest, EachRaceOfTheWeekPaysItsWinnerAndTheWeekendsTourPaysItsLastLetter) {
    WinParisTo40();
    using namespace std::chrono;
    // The days rise within one week, and the last must be Saturday: the tour checked after the
    // loop has to be running when the loop ends.
    for (const auto& [day, uid] :
         {std::pair{Monday, "worldrace"}, {Thursday, "foodcarnival"}, {Saturday, "discorush"}}) {
        GoTo(day);
        Races().ProcessEventStates();
        RaceEvent* race = nullptr;
        for (const RaceEventPtr& each : Races().GetAllEvents())
            if (each->Uid() == uid) race = each.get();
        ASSERT_TRUE(race && race->IsLaunched()) << uid;
        bool answered = false;
        // The callback writes to a local by reference, so the wait below must finish before the
        // flag goes out of scope.
        race->TryJoinRace([&answered](bool, ResultRaceStatus) { answered = true; });
        Await("the join", [&] { return answered; });
        // The disco rush has no goal: the most balls when its half hour is over win it.
        const bool rush = race->RaceEventType() == RaceEventType::Collect;
        // A race with a goal is given exactly that goal, and the rush, having none, gets a score
        // meant to beat the others.
        race->DebugSetScore(rush ? 1000 : race->GetCurrentRaceScoreGoal());
        // Cleared before each new request; left true from the join, it would end the next wait at
        // once.
        answered = false;
        race->SubmitScore([&answered](bool, ResultRaceStatus) { answered = true; });
        Await("the submission", [&] { return answered; });
        if (rush) {
            const double halfHour = race->GetCurrentRaceStage()->RoundTimeLimit() + 60.0;
            // Goes sixty seconds past the round's limit. The game's date and the server's last
            // stamp move by the same amount, so the two clocks stay in step.
            Runtime::Current().ShiftDate(halfHour);
            auto& clock = Resolve<TimeManager>();
            clock.SetLastServerTimeStamp(clock.LastServerTimeStamp() + halfHour);
            answered = false;
            // The round is now over, and the prize place has to be judged by standings fetched
            // after its end.
            race->TryFetchRaceRemoteData([&answered](bool, const RaceRemoteData*) { answered = true; });
            Await("the last standings", [&] { return answered; });
        }
        ASSERT_TRUE(race->IsInPrizePlace(true)) << uid << " is won alone at its goal";
        const int prize = race->ClaimReward()->at("regular");
        // Prize and balance are both noted before the claim, so the check compares the payment
        // with what the race promised.
        const int64_t coins = Coins();
        Races().ClaimRewardFor(*race);
        EXPECT_EQ(Coins(), coins + prize) << uid;
        Resolve<IModalsManager>().HideAllModals();
        Settle();
    }

    // On Saturday the tour of the weekend runs: each won level of it uncovers a letter, and the last one pays.
    Tours().UpdateCurrentDailyEvent();
    IDailyEvent* tour = Tours().CurrentDailyEvent();
    ASSERT_TRUE(tour && tour->IsGoingOn());
    std::vector<std::string> levels;
    Tours().GetCurrentLevelUids(levels);
    // An empty list would skip the loop, and the tour could then never be completed.
    ASSERT_FALSE(levels.empty());
    auto& record = tour->Record();
    for (const std::string& level : levels) {
        // The win is only announced, not played. The pop-up has to be shown after each one, since
        // it is what takes the uncovered letter into the record.
        Resolve<IEventDispatcher>().TriggerEvent(LevelFinishedEvent(level, LevelOutcome::Win));
        // The tour's pop-up, back on the map, takes the letter that the win uncovered.
        Tours().ShowDailyEventModal(false, "Test", false, ShowMode::Immediate);
        Settle();
        Resolve<IModalsManager>().HideAllModals();
        Settle();
    }
    EXPECT_EQ(record.State(), DailyEventRecordState::Completed);
    const int64_t coins = Coins();
    // The record is complete but not yet paid: the coins come from this call, so the balance is
    // noted just before it.
    Tours().DoRewardTransaction();
    EXPECT_EQ(Coins(), coins + record.EventConfig().Reward.GetOr("regular"));
    Resolve<IModalsManager>().HideAllModals();
    Settle();
    GoTo(Monday);
    Tours().UpdateCurrentDailyEvent();
    // Either outcome is right, no tour at all or one that is still waiting for its own weekend.
    EXPECT_FALSE(Tours().CurrentDailyEvent() && Tours().CurrentDailyEvent()->IsGoingOn()) << "over with the weekend";
    TakeArrivalErrors();
}

TEST_F(CalendarTest, TheDailyQuestionPaysARightAnswerTheWheelTurnsFreeAgainAndTheCupTakesOneEntryToItsDraw) {
    Show(ScreenType::MapScreen);
    CloseArrivalPopups();
    ASSERT_TRUE(Trivia().IsInitialized());
    const std::string question = std::string(Trivia().CurrentTrivia->Uid);
    int64_t coins = Coins();
    // Answers without opening the pop-up. The streak grows from 0 to 1, and one step pays 30.
    Trivia().AnsweredCallback(0);
    EXPECT_EQ(Coins(), coins + 30) << "the first step of the streak";

    auto& wheel = Resolve<GachaManager>();
    wheel.Roll(GachaType::OutOfMoves);
    EXPECT_GT(wheel.GetFreeRollTimeLeft(GachaType::OutOfMoves), 0) << "the free turn is spent";
    // One day on serves two checks: the free turn has to be back, and the cup still has to be
    // running.
    GoTo(std::chrono::Tuesday);
    EXPECT_EQ(wheel.GetFreeRollTimeLeft(GachaType::OutOfMoves), 0) << "and back the next day";
    Show(ScreenType::WorldCityScreen);
    // The question is chosen as a screen opens, so the new one can be read only after the Show
    // above.
    EXPECT_NE(std::string(Trivia().CurrentTrivia->Uid), question) << "a new day, a new question";

    // The Pastry Cup of Monday and Tuesday has a draw among those who entered.
    CompetitionGameEvent* cup = dynamic_cast<CompetitionGameEvent*>(Events().FindGameEventByUid("pastrycup"));
    ASSERT_TRUE(cup && cup->Status() == GameEventStatus::Active);
    Events().TryParticipateInLottery("pastrycup");
    // Asks the server's table anew at each call, so the same lambda serves for waiting and for the
    // final count.
    const auto entries = [this] {
        return game->BuiltInServer()->GetBackend().Query("SELECT event FROM lottery_entries WHERE uid = ?1",
                                                         {MultiDevice::GetUserId()});
    };
    // The first entry must be stored before the second request, so that the second one meets an
    // existing entry.
    Await("the entry", [&] { return !entries().empty(); });
    Events().TryParticipateInLottery("pastrycup");
    // A refused entry leaves nothing to wait for, so forty frames give a second row the time to
    // appear if one were made.
    Frames(40);
    EXPECT_EQ(entries().size(), 1u) << "one entry, however often the player asks";
    TakeArrivalErrors();
}

}  // namespace
}  // namespace QFN
