#include <gmock/gmock.h>

#include <map>
#include <set>

#include "account/login/IAccountManager.h"
#include "core/events/IEventDispatcher.h"
#include "economy/wallet/WalletManager.h"
#include "level/SideMapEventLevelController.h"
#include "liveops/events/GameEventManager.h"
#include "liveops/events/GameEventSettings.h"
#include "liveops/events/IGameEventResourceManager.h"
#include "liveops/events/sidemap/SideMapGameEvent.h"
#include "support/LevelFixture.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/framework/screens/IScreensManager.h"
#include "world/map/screen/MapFlow.h"

namespace QFN {
namespace {

using testing::HasSubstr;
using enum GameEventStatus;

/// The shipped calendar, played a day at a time by a player who is past the levels that every event asks for.
class CalendarTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        PassLevels(12);
        Resolve<IAccountManager>().Profile().SetHighestPassedLevelId("paris12");
        GoTo(std::chrono::Monday);
    }

    /// Moves the clocks of the game and of its server on to noon of the next such day, and steps the events.
    void GoTo(std::chrono::weekday day) {
        GoToNoonOf(day);
        Events().Process();
    }
    /// Noon of the next week's Monday.
    void NextWeek() {
        GoTo(std::chrono::Sunday);
        GoTo(std::chrono::Monday);
    }
    [[nodiscard]] GameEventManager& Events() { return Resolve<GameEventManager>(); }
    [[nodiscard]] MayorGameEvent& MayorOf(std::string_view uid) {
        return dynamic_cast<MayorGameEvent&>(*Events().FindGameEventByUid(std::string(uid)));
    }
    /// The mayor's week that runs now, with its pictures and levels downloaded; the calendar always has one.
    [[nodiscard]] MayorGameEvent& RunningMayor() {
        for (const char* uid : {"parismayor", "newyorkmayor"}) {
            if (MayorOf(uid).Status() != Active) continue;
            // The city map is where the events' downloads start.
            if (Screen() != ScreenType::MapScreen) Show(ScreenType::MapScreen);
            CloseArrivalPopups();
            Await("the mayor's pictures", [&] { return Resolve<IGameEventResourceManager>().AllAssetsAvailable(uid); });
            return MayorOf(uid);
        }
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
        for (int calm = 0, tries = 0; calm < 3 && tries < 30; ++tries) {
            Pass(1);
            if (!Resolve<IModalsManager>().IsShowingAModal(true)) {
                ++calm;
                continue;
            }
            calm = 0;
            Back();
        }
    }
    /// What the city map says of itself on arrival, and a table that was asked for before the week turned and
    /// answers after its event was let go.
    void TakeArrivalErrors() {
        for (const std::string& error : TakeErrors())
            EXPECT_THAT(error, testing::AnyOf(HasSubstr("AudioSettings duplicate key error"),
                                              HasSubstr("is the first level in LevelConfig"),
                                              HasSubstr("is not launched yet to access its state")));
    }
};

TEST_F(CalendarTest, AMonthStartsAndEndsEveryEventOfTheCalendarAndEveryKind) {
    using std::chrono::weekday;
    std::map<std::string, std::vector<int>> activeDays;
    std::set<GameEventGameplayType> kinds;
    for (int day = 0; day < 28; ++day) {
        GoTo(weekday(static_cast<unsigned>(day + 1) % 7));
        for (const GameEventPtr& gameEvent : Events().Events()) {
            activeDays[gameEvent->Uid()];
            if (gameEvent->Status() != Active) continue;
            activeDays[gameEvent->Uid()].push_back(day);
            kinds.insert(gameEvent->GameplayType());
        }
    }
    for (const auto& [uid, days] : activeDays) {
        ASSERT_FALSE(days.empty()) << uid << " never ran";
        EXPECT_LT(days.size(), 28u) << uid << " never ended";
    }
    using enum GameEventGameplayType;
    EXPECT_THAT(kinds, testing::IsSupersetOf({Completion, Collection, Competition, SideMap, Mayor}));
    EXPECT_EQ(activeDays.at("parismayor").size(), 14u) << "two weeks of Paris";
    EXPECT_EQ(activeDays.at("newyorkmayor").size(), 14u) << "and two of New York";
}

TEST_F(CalendarTest, TheMayorsOfParisAndNewYorkTakeTurnsAWeekEach) {
    MayorGameEvent& first = RunningMayor();
    const std::string other = first.Uid() == "parismayor" ? "newyorkmayor" : "parismayor";
    EXPECT_NE(MayorOf(other).Status(), Active);
    EXPECT_EQ(first.GetLevels().size(), 8u) << "the town hall's levels of its own city";
    EXPECT_THAT(first.CurrentLevel(), testing::StartsWith(first.Uid() == "parismayor" ? "paris" : "newyork"));

    GoTo(std::chrono::Sunday);
    EXPECT_EQ(first.Status(), Active) << "the week runs to its Sunday";
    NextWeek();
    EXPECT_EQ(MayorOf(other).Status(), Active);
    EXPECT_NE(first.Status(), Active);
    NextWeek();
    EXPECT_EQ(first.Status(), Active) << "a fortnight brings the first one back";
    EXPECT_EQ(first.CurrentRound(), 0) << "a new week starts a new election";
}

TEST_F(CalendarTest, ARoundWonAtTheTownHallVotesForThePlayerAndTheWeeksEndPaysTheBoard) {
    MayorGameEvent& mayor = RunningMayor();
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
    EXPECT_TRUE(dynamic_cast<MayorEventLevelController*>(&Controller()));
    EXPECT_EQ(Controller().Level().LevelUid(), level);

    const int votes = mayor.IsDoubleScoreStreakActive(false) ? 2 : 1;
    Controller().ForceWin();
    Settle();
    EXPECT_EQ(mayor.CurrentRound(), 1);
    EXPECT_EQ(mayor.CurrentScore(), votes) << "a vote a round, two on a streak";
    EXPECT_NE(mayor.CurrentLevel(), level);

    const int64_t coins = Resolve<WalletManager>().Balance().GetValueFor("regular");
    NextWeek();
    ASSERT_EQ(mayor.Status(), Ended);
    mayor.UpdateRemoteDataIfNeeded();
    Await("the week's last table", [&] { return !mayor.IsUpdatingDataNow(); });
    Events().ClaimRewardsFor(mayor);
    EXPECT_EQ(mayor.Status(), EndRewardCollected);
    EXPECT_GE(Resolve<WalletManager>().Balance().GetValueFor("regular") - coins, 10) << "at least the failure reward";
    TakeArrivalErrors();
}

}  // namespace
}  // namespace QFN
