#pragma once

#include <gtest/gtest.h>

#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "engine/runtime/Runtime.h"
#include "liveops/events/GameEventResourceManager.h"
#include "liveops/races/RaceEvent.h"
#include "liveops/races/RaceEventManager.h"
#include "net/TimeManager.h"
#include "support/GameFixture.h"
#include "support/TestConfig.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensBuilder.h"

namespace QFN {

/// The race clock of a test.
class FakeRaceClock : public ISchedulableDataProvider {
public:
    [[nodiscard]] DateTime GetCurrentUtcDateTime() const override { return now; }
    [[nodiscard]] int TotalRelativeDuration() const override { return 0; }
    [[nodiscard]] int GetTotalPrecedingDuration(int) const override { return 0; }
    [[nodiscard]] DateTime GetRelativeTimelineStart() const override { return {}; }
    [[nodiscard]] std::pair<int, int> GetUtcHourAndMinuteToStart() const override { return {0, 0}; }

    DateTime now;
};

/// A Monday, 2026-01-05, at a given hour.
inline DateTime RaceMonday(int day = 0, int hour = 12) {
    using namespace std::chrono;
    return sys_days{year{2026} / January / 5} + days(day) + hours(hour);
}

/// Runs from Monday to Tuesday each week; opens to players past paris3.
inline std::string WeeklyRace(std::string_view type = "Simple", std::string_view extra = "") {
    return fmt::format(
        "SchedulingType: Weekday, DurationInDays: 2, WeekdaysSchedule: 'Monday,Tuesday', RequiredLevelUid: paris3, "
        "ExpirationTimeInSeconds: 3600, CloseOffsetInSeconds: 3600, NameTextId: RACE_NAME, RaceEventType: {}, "
        "JoinReward: regular=20{}{}",
        type, extra.empty() ? "" : ", ", extra);
}

/// Three stages of goals 10, 20 and 30, each with prizes for three places.
inline std::string RaceStages(std::string_view raceUid) {
    std::string stages;
    for (int i = 1; i <= 3; ++i)
        stages += fmt::format(
            "{0}_s{1}: {{RaceEventUid: {0}, SortOrder: {1}, ScoreGoal: {2}, RoundTimeLimit: 600, "
            "FirstPlaceReward: regular={1}00, SecondPlaceReward: regular={1}0, ThirdPlaceReward: regular={1}, "
            "MainModalTextId: MAIN, LossMainModalTextId: LOSS, FirstPlaceVictoryMainModalTextId: WIN1, "
            "SecondPlaceVictoryMainModalTextId: WIN2, ThirdPlaceVictoryMainModalTextId: WIN3}}, ",
            raceUid, i, i * 10);
    return stages;
}

/// A reply of the server with opponents of those scores.
inline RPC::Social::RaceRemoteDataDto Standings(int ownScore, std::vector<int> opponentScores,
                                                ResultRaceStatus status = ResultRaceStatus::Active,
                                                bool joined = true) {
    RPC::Social::RaceRemoteDataDto dto;
    dto.ResultRaceStatus = status;
    dto.Joined = joined;
    dto.OwnScore = ownScore;
    for (size_t i = 0; i < opponentScores.size(); ++i)
        dto.OpponentsStates.push_back({.Uid = fmt::format("opponent{}", i),
                                       .Name = "",
                                       .AvatarUrl = "",
                                       .Country = "",
                                       .Score = opponentScores[i]});
    return dto;
}

class RaceFixture : public GameFixture {
protected:
    void SetUp() override {
        Start();
        clock.now = RaceMonday();
    }

    /// A race of that uid and kind, from fresh records.
    template <class Race = RaceEvent>
    std::shared_ptr<Race> Make(std::string_view uid = "worldrace", std::string_view type = "Simple",
                               std::string_view extra = "") {
        const auto config = TestConfig::Of(fmt::format("RaceGameEventConfig: {{{}: {{{}}}}}\nRaceStageConfig: {{{}}}",
                                                       uid, WeeklyRace(type, extra), RaceStages(uid)));
        RaceEvent::StageConfigs stages;
        for (const auto& [stageUid, stage] : config->Get<PBConfig::RaceStageConfig>()) stages.push_back(stage);
        return std::make_shared<Race>(config->Get<PBConfig::RaceGameEventConfig>().at(std::string(uid)), stages,
                                      App().Context(), clock);
    }

    /// Launched past paris5, at stage `stage`.
    template <class Race = RaceEvent>
    std::shared_ptr<Race> Launched(std::string_view uid = "worldrace", std::string_view type = "Simple",
                                   std::string_view extra = "") {
        auto race = Make<Race>(uid, type, extra);
        race->ProcessState(5, {});
        EXPECT_TRUE(race->IsLaunched());
        return race;
    }

    [[nodiscard]] RaceEventStateProxy& States() { return Resolve<IPlayerManager>().Player().RaceEventStateProxy(); }

    /// Moves the game, its server and the race clock on to the next time that is so many days, hours and minutes
    /// after a Monday's midnight: the server's races follow their schedules.
    void RaceAt(int day, int hour = 12, int minute = 0) {
        using namespace std::chrono;
        const DateTime now = Resolve<TimeManager>().GetCurrentDateTime();
        const sys_days today = floor<days>(now);
        DateTime target = today - (weekday(today) - Monday) + days(day) + hours(hour) + minutes(minute);
        if (target < now) target += weeks(1);
        MoveClocks(TotalSeconds(target - now));
    }

    /// Moves the game, its server and the race clock on by so many seconds.
    void MoveClocks(double seconds) {
        auto& time = Resolve<TimeManager>();
        Runtime::Current().ShiftDate(seconds);
        time.SetLastServerTimeStamp(time.LastServerTimeStamp() + seconds);
        clock.now = std::chrono::floor<std::chrono::seconds>(time.GetCurrentDateTime());
    }

    FakeRaceClock clock;
};

/// A game of the shipped races that can step to a day of the week.
template <class Fixture>
class RaceDays : public Fixture {
protected:
    [[nodiscard]] RaceEventManager& Races() { return this->template Resolve<RaceEventManager>(); }

    /// For a pop-up fixture: a player far enough for every race, on the city map, from which races lead to levels.
    void ShowMapToARacer() {
        this->template Resolve<IAccountManager>().Profile().SetHighestPassedLevelId("paris20");
        this->template Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
        this->Settle();
    }

    /// Moves the clocks of the game and of its server on to noon of the next such day, and steps the races as two
    /// openings of the map do.
    void GoToRaceDay(std::chrono::weekday day) {
        this->GoToNoonOf(day);
        for (int opening = 0; opening < 2; ++opening) {
            Races().ProcessEventStates();
            Races().FetchRemoteData();
            this->Await("the standings",
                        [&] { return std::ranges::none_of(Races().GetAllEvents(), &RaceEvent::FetchingDataNow); });
        }
        // The pictures of a launched race come when a map opens.
        auto& resources = this->template Resolve<GameEventResourceManager>();
        resources.TryReload("MapScreen", ScreenType::MapScreen);
        this->Await("the race's pictures", [&] { return !resources.IsLoading(); });
    }

    /// The World Race on a Tuesday, joined, with every pop-up of the day put away.
    RaceEvent& JoinedRace() {
        GoToRaceDay(std::chrono::Tuesday);
        this->template Resolve<IModalsManager>().HideAllModals();
        this->Settle();
        RaceEvent* race = Races().GetRaceEvent("worldrace");
        EXPECT_TRUE(race);
        bool answered = false;
        race->TryJoinRace([&answered](bool, ResultRaceStatus) { answered = true; });
        this->Await("the join", [&] { return answered && !race->FetchingDataNow(); });
        this->Settle();
        return *race;
    }
};

}  // namespace QFN
