/*
 * Runs side map and mayor events against a faked clock, faked saved states and faked level lists,
 * and checks their rounds, scores, claims, release, screens and score icons. The fixture starts
 * the game, sets the clock inside the default season and registers the fake resources in a context
 * of its own, which the events are built with. Most tests then make an active event and either
 * call it or write its saved state directly to reach a round or status. The mayor tests also need
 * a server: one fills its score table, the other runs offline.
 */
#include "account/login/IAccountManager.h"
#include "core/context/ScopedContext.h"
#include "core/events/IGameEventResourceManager.h"
#include "liveops/events/EventScores.h"
#include "liveops/events/GameEventSettings.h"
#include "liveops/events/GameEventTestSupport.h"
#include "liveops/events/sidemap/SideMapGameEvent.h"
#include "server/StandInServer.h"

namespace QFN::SideMapGameEventTests {
namespace {

using enum GameEventStatus;
using testing::ElementsAre;
using testing::HasSubstr;

/// Answers the settings that the test gives, by uid.
class FakeEventResources : public Object, public IGameEventResourceManager {
public:
    std::shared_ptr<const void> GetGenericAsset(const std::string&, const std::string&,
                                                const std::type_info&) const override {
        return nullptr;
    }
    std::shared_ptr<const Sprite> GetSprite(const std::string&, const std::string&) const override { return nullptr; }
    void SetupGameEvents(const std::vector<GameEventBase*>&) override {}
    void SetupRaceEvents(const std::vector<IGameEventWithResources*>&) override {}
    // An event without an entry gets null, which is how the tests play an event that has no
    // settings.
    std::shared_ptr<const GameEventSettings> GetSettings(const std::string& eventUid) const override {
        const auto found = settings.find(eventUid);
        return found == settings.end() ? nullptr : found->second;
    }
    void Clear() override {}
    // Bundles count as loaded from the start, so nothing has to be fetched before an event can go
    // on.
    bool AreEventBundlesLoadedFor(const std::string&) override { return true; }
    bool AllAssetsAvailable(const std::string&) override { return true; }

    std::map<std::string, std::shared_ptr<EndGameEventSettings>> settings;
};

/// Lists of levels named a1.., b1.. and so on.
std::shared_ptr<EndGameEventSettings> Lists(std::vector<int> counts, std::vector<std::string> names = {}) {
    auto settings = std::make_shared<EndGameEventSettings>();
    for (size_t list = 0; list < counts.size(); ++list) {
        SideMapLevelsConfig& config = settings->LevelsConfigs.emplace_back();
        // A list beyond the end of `names` gets an empty name, so tests that do not choose a list
        // by name can give counts alone.
        config.Name = list < names.size() ? names[list] : "";
        for (int level = 1; level <= counts[list]; ++level)
            config.Levels.push_back({fmt::format("{}{}", char('a' + list), level)});
    }
    return settings;
}

/// A week that starts on that day of January 2026.
std::string Schedule(int startDay = 8, std::string_view extra = "") {
    // `extra` goes straight behind the closing brace of the start time, so it has to bring its own
    // leading comma, as in ", LevelsConfigName: spring".
    return fmt::format(
        "GameplayType: SideMap, SchedulingType: Absolute, DurationInDays: 7, RequiredLevelUid: paris3, "
        "AbsoluteStartTime: {{Day: {}, Month: 1, Year: 2026}}{}",
        startDay, extra);
}

class SideMapGameEventTest : public GameEventFixture {
protected:
    // The base comes first because it starts the game, whose context the scoped one is registered
    // with at the end. The fake resources are added before that registration.
    void SetUp() override {
        GameEventFixture::SetUp();
        // Monday(3) is noon on 8 January, the day on which the default schedule starts, so an
        // event made by Running is in its week.
        events.now = Monday(3);
        events.meta = std::make_shared<PBConfig::GameEventMetaConfig>();
        ServeCompetitions();
        context.AddServiceToRegister<IGameEventResourceManager>(&resources);
        context.RegisterContext(&App().Context());
    }

    void ServeCompetitions() {
        std::string yaml;
        // Both uids that the tests use get a competition record of their own, built from the same
        // text.
        for (const std::string_view uid : {"sidemap", "mayor"})
            yaml += fmt::format(
                "{}: {{SpecialType: SideMap, CompetitionLeaderboardConfig: {{ShowPlayersPerLeague: 20}}, "
                "StoneLeagueRewards: [regular=30, regular=20], QualificationReward: regular=10, "
                "FailureReward: regular=5}}\n",
                uid);
        ServeConfig("CompetitionGameEventConfig", yaml);
    }

    // Makes a new event on each call, but all of them share the saved states held by `events`; a
    // test that moves to another season clears those first. The status is checked with EXPECT
    // because ASSERT cannot be used in a function that returns a value, so a wrong status is
    // reported and the test goes on.
    template <class Event = SideMapGameEvent>
    std::shared_ptr<Event> Running(std::string_view uid = "sidemap", int startDay = 8, std::string_view extra = "") {
        auto gameEvent = std::make_shared<Event>(EventConfig(uid, Schedule(startDay, extra)), context, events, events);
        gameEvent->TryProcessState();
        EXPECT_EQ(gameEvent->Status(), Active);
        return gameEvent;
    }

    /// The levels of rounds `from` to `to`, without their list's letter.
    static std::vector<int> Rounds(SideMapGameEvent& gameEvent, int from, int to) {
        // Each round is set in the saved state without completing the ones before it, and the
        // event is left at round `to`. A level "a3" becomes 3; an empty level name would make
        // substr throw, so the event needs settings with levels.
        std::vector<int> levels;
        for (int round = from; round <= to; ++round) {
            gameEvent.State->CurrentRound = round;
            levels.push_back(std::stoi(gameEvent.CurrentLevel().substr(1)));
        }
        return levels;
    }

    FakeEventsProvider events;
    FakeEventResources resources;
    // Declared after the resources, so it is destroyed before them and never outlives the object
    // it points to.
    ScopedContext context;
};

TEST_F(SideMapGameEventTest, RoundsPlayTheListThenAnOrderThatNeverRepeatsALevelAndIsTheSameForEveryPlayer) {
    resources.settings["sidemap"] = Lists({4});
    const auto gameEvent = Running();
    EXPECT_THAT(Rounds(*gameEvent, 0, 3), ElementsAre(1, 2, 3, 4));
    // With four levels, five turns are 20 rounds. This takes rounds 4 to 27, so `after` holds 24
    // levels, and its first four (rounds 4 to 7) are compared with its last four (rounds 24 to
    // 27).
    const std::vector<int> after = Rounds(*gameEvent, 4, 4 + 5 * 4 + 3);
    // Neighbours are compared across the seams between turns as well, such as rounds 7 and 8.
    for (size_t i = 1; i < after.size(); ++i) EXPECT_NE(after[i], after[i - 1]) << "round " << i + 4;
    EXPECT_EQ(std::vector(after.begin(), after.begin() + 4), std::vector(after.begin() + 20, after.begin() + 24))
        << "the order repeats after five turns of the list";

    // A second event built from the same record must come to the same order, which would fail if
    // the order were drawn afresh for each event.
    const auto another = Running();
    EXPECT_EQ(Rounds(*another, 4, 4 + 5 * 4 + 3), after);
}

TEST_F(SideMapGameEventTest, ASingleLevelIsPlayedInEveryRound) {
    resources.settings["sidemap"] = Lists({1});
    const auto gameEvent = Running();
    // With one level a repeat cannot be avoided, so the rule against repeats must give way here.
    EXPECT_THAT(Rounds(*gameEvent, 0, 7), ElementsAre(1, 1, 1, 1, 1, 1, 1, 1));
}

TEST_F(SideMapGameEventTest, TheListTurnsOverWithTheSeasonsUnlessTheConfigNamesOne) {
    resources.settings["sidemap"] = Lists({2, 2, 2}, {"spring", "summer", "autumn"});
    EXPECT_EQ(Running()->CurrentLevel(), "b1") << "the season of the 8th";
    // Ten days after the Monday is the 15th, one week on, and the choice moves one list further,
    // from b to c. Clearing the states keeps what was saved for the season of the 8th out of the
    // new one.
    events.now = Monday(10);
    events.states.clear();
    EXPECT_EQ(Running("sidemap", 15)->CurrentLevel(), "c1") << "the season of the 15th";
    // The season is the same as above, so only the name in the config can turn c1 into a1.
    EXPECT_EQ(Running("sidemap", 15, ", LevelsConfigName: spring")->CurrentLevel(), "a1");

    resources.settings.clear();
    EXPECT_EQ(Running("sidemap", 15)->CurrentLevel(), "") << "without settings there is no level";
}

TEST_F(SideMapGameEventTest, AWonRoundMovesOnAndAddsItsScore) {
    resources.settings["sidemap"] = Lists({3});
    const auto gameEvent = Running();
    const LevelStatePtr first = gameEvent->CurrentLevelState();
    EXPECT_EQ(first->SourceUid, "a1");
    EXPECT_EQ(gameEvent->CurrentLevelState(), first) << "kept until the round completes";
    // A count other than zero, so that the reset by CompleteRound can be seen.
    gameEvent->State->CurrentRoundAttempt = 2;

    gameEvent->AddScore(3);
    gameEvent->CompleteRound();
    EXPECT_EQ(gameEvent->CurrentRound(), 1);
    EXPECT_EQ(gameEvent->State->CurrentRoundAttempt, 0);
    EXPECT_EQ(gameEvent->CurrentLevelState()->SourceUid, "a2");
    EXPECT_EQ(gameEvent->CurrentScore(), 3);
    EXPECT_EQ(gameEvent->PreviousTotalScore(), 0);
    EXPECT_EQ(gameEvent->LastAddedScoreToShow, 3);

    // A negative score is not subtracted: the total stays 3, and the last delta becomes 0 instead
    // of keeping the earlier 3.
    gameEvent->AddScore(-2);
    EXPECT_EQ(gameEvent->CurrentScore(), 3);
    EXPECT_EQ(gameEvent->LastAddedScoreDelta(), 0);
    EXPECT_EQ(gameEvent->GenerateScore(Stage::Good), 1);
}

TEST_F(SideMapGameEventTest, OutsideItsRunScoreAndRoundsAreLoggedAndStillCount) {
    resources.settings["sidemap"] = Lists({3});
    const auto gameEvent = Running();
    // The status is written into the saved state directly, so the event counts as ended while the
    // clock still stands inside its week.
    gameEvent->State->Status = static_cast<int>(Ended);
    gameEvent->AddScore(2);
    gameEvent->CompleteRound();
    EXPECT_EQ(gameEvent->CurrentScore(), 2);
    EXPECT_EQ(gameEvent->CurrentRound(), 1);
    // One error for each call, in the order of the calls; neither call is refused.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Trying to add score to not active event sidemap"),
                                          HasSubstr("Trying to add round to not active event sidemap")));
}

TEST_F(SideMapGameEventTest, AClaimPaysOnlyAnEndedSeasonWithAScoreAndAlwaysMarksItCollected) {
    const auto gameEvent = Running();
    // A claim during the season pays nothing and logs an error that names the status.
    EXPECT_EQ(gameEvent->ClaimReward(), std::nullopt);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Can not claim game event sidemap reward in status Active")));

    gameEvent->MarkInfoShown();
    gameEvent->State->Status = static_cast<int>(Ended);
    // The score is still 0, so there is no reward and the notifier hears of no claim, yet the
    // status moves on and the event can be released.
    EXPECT_EQ(gameEvent->ClaimReward(), std::nullopt);
    EXPECT_EQ(gameEvent->Status(), EndRewardCollected);
    EXPECT_TRUE(events.claimed.empty());
    EXPECT_TRUE(gameEvent->IsReadyToRelease());
}

TEST_F(SideMapGameEventTest, AnEndedSeasonWhoseIntroductionWasNeverShownIsReleasedAtOnce) {
    const auto gameEvent = Running();
    // Even a score does not hold the event back while its introduction has not been shown. Once
    // that is marked as done, the same state has to wait for the leaderboard rows.
    gameEvent->State->CurrentScore = 4;
    gameEvent->State->Status = static_cast<int>(Ended);
    EXPECT_TRUE(gameEvent->IsReadyToRelease());
    gameEvent->MarkIntroDone();
    EXPECT_FALSE(gameEvent->IsReadyToRelease()) << "its rows are not loaded yet";
}

TEST_F(SideMapGameEventTest, EachKindShowsOnlyOnItsOwnScreens) {
    const auto sideMap = Running();
    const auto mayor = Running<MayorGameEvent>("mayor");
    EXPECT_TRUE(sideMap->CanShowInScreen(ScreenType::SideMapScreen));
    EXPECT_TRUE(sideMap->CanShowInScreen(ScreenType::SideMapLevelScreen));
    EXPECT_FALSE(sideMap->CanShowInScreen(ScreenType::MapScreen));
    EXPECT_FALSE(sideMap->CanShowInScreen(ScreenType::MayorScreen));
    EXPECT_TRUE(mayor->CanShowInScreen(ScreenType::MayorScreen));
    EXPECT_TRUE(mayor->CanShowInScreen(ScreenType::MayorLevelScreen));
    EXPECT_FALSE(mayor->CanShowInScreen(ScreenType::SideMapScreen));
    EXPECT_EQ(sideMap->HomeScreen(), ScreenType::SideMapScreen);
    EXPECT_EQ(mayor->HomeScreen(), ScreenType::MayorScreen);
    // The record made by Running says SideMap for both events, so this answer comes from the class
    // and not from the config.
    EXPECT_EQ(mayor->GameplayType(), GameEventGameplayType::Mayor);

    EXPECT_TRUE(mayor->ShouldShowInfo);
    mayor->MarkClean();
    EXPECT_FALSE(mayor->ShouldShowInfo);
}

// A score flying without an icon of its own borrows the icon of the running event of its kind, or of an accomplished
// one.
TEST_F(SideMapGameEventTest, AScoreWithoutAnIconBorrowsThatOfARunningEventOfItsOwnKind) {
    const auto sideMap = Running();
    const auto mayor = Running<MayorGameEvent>("mayor");
    const struct {
        const char* uid;
        bool sideMapLends, mayorLends;
    } cases[] = {
        {"side_map_event_score", true, false},
        {"mayor_event_score", false, true},
        {"game_event_score", false, false},
        {"competition_game_event_score", false, false},
    };
    // Each kind lends its icon to its own score uid alone, and the two general uids borrow from
    // neither, although both events are running.
    for (const auto& [uid, sideMapLends, mayorLends] : cases) {
        EXPECT_EQ(EventScores::IsScoreIconEventFor(uid, *sideMap), sideMapLends) << uid;
        EXPECT_EQ(EventScores::IsScoreIconEventFor(uid, *mayor), mayorLends) << uid;
    }
    // Of the statuses tried here only Accomplished still lends the icon.
    for (const GameEventStatus status : {Accomplished, Failed, None}) {
        mayor->State->Status = static_cast<decltype(mayor->State->Status)>(status);
        EXPECT_EQ(EventScores::IsScoreIconEventFor("mayor_event_score", *mayor), status == Accomplished)
            << ToString(status);
    }
}

TEST_F(SideMapGameEventTest, TheMayorIsTheWinnerOfTheLastFinishedSeasonAskedForOnce) {
    auto& backend = game->BuiltInServer()->GetBackend();
    backend.Query("INSERT INTO competition_scores VALUES ('mayor', '2000-01-08', 'Stone', 'champion', 5000)");
    // This row has the higher score but belongs to a season far in the future, so picking by score
    // alone would give the wrong mayor.
    backend.Query("INSERT INTO competition_scores VALUES ('mayor', '2999-01-08', 'Stone', 'too-early', 9000)");

    const auto mayor = Running<MayorGameEvent>("mayor");
    // The test has not asked for the mayor itself; making the event run is enough to send the
    // question.
    Await("the mayor", [&] { return mayor->CachedMayor != nullptr; });
    EXPECT_EQ(mayor->CachedMayor->Uid, "champion");

    // With the table empty, the name can only come from the cache. The callback must also run
    // before GetCurrentMayor returns, as the next check does not wait.
    backend.Query("DELETE FROM competition_scores");
    MayorGameEvent::MayorPtr answer;
    mayor->GetCurrentMayor([&](const MayorGameEvent::MayorPtr& found) { answer = found; });
    ASSERT_NE(answer, nullptr) << "answered from the cache at once";
    EXPECT_EQ(answer->Uid, "champion");

    mayor->HandleLaunch();
    EXPECT_EQ(mayor->CachedMayor, nullptr) << "a new season asks again";
    // The frames leave time for an answer to arrive; since the rows are gone, it must not bring
    // the old champion back.
    Frames(60);
    EXPECT_EQ(mayor->CachedMayor, nullptr) << "no season has ended yet";
}

class OfflineMayorTest : public SideMapGameEventTest {
protected:
    void SetUp() override {
        // Has to be set before the base SetUp, which starts the game.
        options.offline = true;
        SideMapGameEventTest::SetUp();
    }
};

TEST_F(OfflineMayorTest, AnUnansweredQuestionIsAskedAgainAtTheNextCall) {
    // Built without Running, so the event is not processed and the only questions are the two
    // asked below.
    auto mayor = std::make_shared<MayorGameEvent>(EventConfig("mayor", Schedule()), context, events, events);
    int answers = 0;
    // Only null answers are counted, so the waits end only if each question is answered with no
    // mayor.
    mayor->GetCurrentMayor([&](const MayorGameEvent::MayorPtr& found) { answers += found == nullptr; });
    Await("the answer", [&] { return answers == 1; });
    mayor->GetCurrentMayor([&](const MayorGameEvent::MayorPtr& found) { answers += found == nullptr; });
    Await("the second answer", [&] { return answers == 2; });
    // Two failures show that the second call went out again and was not answered from a remembered
    // null.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Failure with message"), HasSubstr("Failure with message")));
}

}  // namespace
}  // namespace QFN::SideMapGameEventTests
