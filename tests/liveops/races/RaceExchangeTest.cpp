#include <gmock/gmock.h>

#include "config/IConfig.h"
#include "engine/runtime/Runtime.h"
#include "liveops/races/RaceTestSupport.h"

namespace QFN {
namespace {

/// Races of the shipped content, against the stand-in server and its generated players.
class RaceExchangeTest : public RaceFixture {
protected:
    // Day 0 is Monday, when the world race is open. Tests of other races call RaceAt again before
    // they launch one.
    void SetUp() override {
        RaceFixture::SetUp();
        RaceAt(0);
    }

    // Builds a race from the shipped config and launches it at once, so the current time must lie
    // in that race's window.
    std::shared_ptr<RaceEvent> Shipped(const std::string& uid = "worldrace") {
        const IConfig& config = Resolve<IConfig>();
        RaceEvent::StageConfigs stages;
        for (const auto& [stageUid, stage] : config.Get<PBConfig::RaceStageConfig>())
            if (stage->RaceEventUid == uid) stages.push_back(stage);
        // The stages come out of a container keyed by stage uid, so they are put into playing
        // order here. A win moves the race on along this order.
        std::ranges::sort(stages, {}, [](const auto& stage) { return stage->SortOrder; });
        auto race = std::make_shared<RaceEvent>(config.Get<PBConfig::RaceGameEventConfig>().at(uid), stages,
                                                App().Context(), clock);
        // Level 1000 is there to pass the required level, which leaves the schedule to decide
        // about the launch.
        race->ProcessState(1000, {});
        EXPECT_TRUE(race->IsLaunched());
        return race;
    }

    /// Sends through `send` and waits for its callback.
    void Exchange(const std::function<void(std::function<void()> done)>& send) {
        // The callback writes to this local, so the wait below must end before the function
        // returns. A request answered on the spot works as well, since the flag is then set before
        // the wait begins.
        bool answered = false;
        send([&answered] { answered = true; });
        Await("the race's answer", [&] { return answered; });
    }

    // Expects an Active race, so a join that should be refused or come too late has to call
    // TryJoinRace itself.
    void Join(RaceEvent& race) {
        Exchange([&](auto done) {
            race.TryJoinRace([done](bool succeeded, ResultRaceStatus status) {
                EXPECT_TRUE(succeeded);
                EXPECT_EQ(status, ResultRaceStatus::Active);
                done();
            });
        });
    }

    void Submit(RaceEvent& race) {
        Exchange([&](auto done) {
            // The status is ignored on purpose: a submission after the race's end also succeeds,
            // though its score does not count.
            race.SubmitScore([done](bool succeeded, ResultRaceStatus) {
                EXPECT_TRUE(succeeded);
                done();
            });
        });
    }

    // Returns what the callback reported instead of expecting success, so a refused leave can be
    // tested too. The result is stored before done is called, because done ends the wait.
    bool Leave(RaceEvent& race) {
        bool left = false;
        Exchange([&](auto done) { race.LeaveRace([&left, done](bool succeeded) { left = succeeded, done(); }); });
        return left;
    }
};

TEST_F(RaceExchangeTest, AJoinedPlayerRacesTheGeneratedPlayersAndAWinMovesToTheNextStage) {
    const auto race = Shipped();
    EXPECT_FALSE(race->Joined());
    // Counts the updates of the standings. The join, the submission and the later fetch bring one
    // each, which makes the 3 expected below; the fetch answered from fresh data adds none.
    int updates = 0;
    race->OnRemoteDataUpdated.Add(race.get(), [&updates](RaceEvent&) { ++updates; });
    Join(*race);
    EXPECT_TRUE(race->Joined());
    ASSERT_TRUE(race->GetOpponentsData());
    EXPECT_EQ(race->GetOpponentsData()->size(), 4u);
    for (const auto& opponent : *race->GetOpponentsData()) {
        EXPECT_THAT(opponent.Uid, testing::StartsWith("npc_"));
        EXPECT_FALSE(opponent.Name.empty());
    }
    EXPECT_GT(race->CachedRemoteData().JoinTimestamp, 0);

    race->AddScore(3);
    Submit(*race);
    EXPECT_EQ(race->GetOwnScore(), 3);
    EXPECT_EQ(race->GetOwnPlace(), 1);

    // Fresh standings are answered at once; half a minute later they are asked for again.
    bool fresh = false;
    // There is no wait here: the callback must have run by the time the call returns, and no
    // request may be under way.
    race->TryFetchRaceRemoteData([&fresh](bool succeeded, const RaceRemoteData*) { fresh = succeeded; });
    EXPECT_TRUE(fresh);
    EXPECT_FALSE(race->FetchingDataNow());
    // Thirty-one seconds is just past the half minute for which standings count as fresh.
    clock.now += std::chrono::seconds(31);
    Exchange([&](auto done) { race->TryFetchRaceRemoteData([done](bool, const RaceRemoteData*) { done(); }); });
    EXPECT_EQ(updates, 3);

    // 3 + 10 would be 13, but the first stage's goal caps the score at 5, which finishes the race.
    race->AddScore(10);
    Submit(*race);
    EXPECT_EQ(race->GetOwnScore(), 5);
    EXPECT_TRUE(race->IsFinished());
    EXPECT_TRUE(race->IsInPrizePlace(true));
    EXPECT_EQ(race->ClaimReward()->at("regular"), 300);
    EXPECT_EQ(race->GetRaceStageUid(), "worldrace_1");
    // Leaving after the win clears the score and moves on to the second stage, so the reward and
    // the stage uid are read before it.
    EXPECT_TRUE(Leave(*race));
    EXPECT_FALSE(race->Joined());
    EXPECT_FALSE(race->LeaveRaceInProgress());
    EXPECT_EQ(race->CurrentScore(), 0);
    EXPECT_EQ(race->GetRaceStageUid(), "worldrace_2");

    // Leaving without a win keeps the stage.
    Join(*race);
    EXPECT_EQ(race->GetOwnScore(), 0);
    EXPECT_TRUE(Leave(*race));
    EXPECT_EQ(race->GetRaceStageUid(), "worldrace_2");
}

TEST_F(RaceExchangeTest, ADiscoRushsGeneratedPlayersCollectAtAPlayersPaceAndStopWhenTheRoundEnds) {
    // The fixture starts on Monday, so the time moves to Saturday before this race is launched.
    RaceAt(5);
    const auto race = Shipped("discorush");
    Join(*race);
    // Moves the time on by some seconds, fetches, and returns the opponents' scores in the order
    // of the standings.
    const auto scoresAfter = [&](int seconds) {
        MoveClocks(seconds);
        Exchange([&](auto done) { race->TryFetchRaceRemoteData([done](bool, const RaceRemoteData*) { done(); }); });
        std::vector<int> scores;
        for (const auto& opponent : *race->GetOpponentsData()) scores.push_back(opponent.Score);
        return scores;
    };
    const int round = race->GetCurrentRaceStage()->RoundTimeLimit();
    ASSERT_GT(round, 0);
    // The scores at the limit must be above 0 and at most 400. An hour later the whole list must
    // be unchanged, so no opponent may gain even one point.
    const std::vector<int> atTheEnd = scoresAfter(round);
    // The balls of half an hour of levels can beat them.
    EXPECT_GT(std::ranges::max(atTheEnd), 0);
    EXPECT_LE(std::ranges::max(atTheEnd), 400);
    EXPECT_EQ(scoresAfter(3600), atTheEnd) << "the round is over";
}

TEST_F(RaceExchangeTest, ARaceStopsAtTheEndOfItsWindowKeepsItsStandingsAndThenExpires) {
    // The world race runs from Monday to Wednesday and keeps its standings for two hours after it.
    const auto race = Shipped();
    Join(*race);
    race->AddScore(2);
    Submit(*race);
    // Moves the time on, fetches new standings, which also brings the status up to date, and
    // returns the opponents' scores.
    const auto fetched = [&](double seconds) {
        MoveClocks(seconds);
        Exchange([&](auto done) { race->TryFetchRaceRemoteData([done](bool, const RaceRemoteData*) { done(); }); });
        std::vector<int> scores;
        for (const auto& opponent : *race->GetOpponentsData()) scores.push_back(opponent.Score);
        return scores;
    };
    // Wednesday 23:30 is half an hour before the window ends. From here the steps lead to 00:30,
    // 01:00 and 02:00 on Thursday, and the last of them completes the two hours for which
    // standings are kept.
    RaceAt(2, 23, 30);
    fetched(0);
    EXPECT_EQ(race->Status(), ResultRaceStatus::Active) << "a joined player races on to the end";

    const std::vector<int> atTheEnd = fetched(3600);
    EXPECT_EQ(race->Status(), ResultRaceStatus::Stopped);
    EXPECT_TRUE(race->IsFinished());
    EXPECT_TRUE(race->ShouldAutoShow()) << "the final standings are shown";
    race->ProcessState(1000, {});
    EXPECT_TRUE(race->IsLaunched()) << "kept until the player has seen the end";
    // The race takes the point locally and the submission succeeds, but the standings that come
    // back still say 2.
    race->AddScore(1);
    Submit(*race);
    EXPECT_EQ(race->GetOwnScore(), 2) << "a score after the end does not count";
    EXPECT_EQ(fetched(1800), atTheEnd) << "the generated players stopped at the end";

    fetched(3600);
    EXPECT_EQ(race->Status(), ResultRaceStatus::Expired);
    // With the standings expired the race is let go, although the player never left it.
    race->ProcessState(1000, {});
    EXPECT_FALSE(race->IsLaunched());
}

TEST_F(RaceExchangeTest, ARaceTakesPlayersUntilItsWindowEndsAndNoneAfter) {
    // Friday 23:59, the last minute of this race's window. The 30 seconds added below make it
    // 23:59:30, and the 60 after that 00:00:30 on Saturday.
    RaceAt(4, 23, 59);
    const auto race = Shipped("foodcarnival");
    MoveClocks(30);
    Join(*race);
    EXPECT_TRUE(race->Joined()) << "the last minute still counts";
    EXPECT_TRUE(Leave(*race));

    MoveClocks(60);
    // The request itself succeeds and reports the end through its status, so a caller has to look
    // at both values. Join cannot be used, as it expects Active.
    Exchange([&](auto done) {
        race->TryJoinRace([done](bool succeeded, ResultRaceStatus status) {
            EXPECT_TRUE(succeeded);
            EXPECT_EQ(status, ResultRaceStatus::Expired);
            done();
        });
    });
    EXPECT_FALSE(race->Joined());
    race->ProcessState(1000, {});
    EXPECT_FALSE(race->IsLaunched());
}

// A race joined and never left is let go when its weekend is over, whatever is on its way to the server: an answer that
// comes after, to the launch that is gone, changes nothing of the race, which the next weekend offers again, launched
// anew before or after that answer.
TEST_F(RaceExchangeTest, ALateAnswerToARaceLetGoLeavesTheNextWeekendsRaceOffered) {
    using Request = std::function<void(RaceEvent&, std::function<void()>)>;
    // Each request goes out after the race's week has passed and is still unanswered when
    // ProcessState releases the race.
    const std::pair<const char*, Request> requests[] = {
        {"a fetch", [](RaceEvent& race, auto done) { race.TryFetchRaceRemoteData([done](bool, auto) { done(); }); }},
        {"a submit", [](RaceEvent& race, auto done) { race.SubmitScore([done](bool, auto) { done(); }); }},
    };
    for (const auto& [uid, day] :
         {std::pair("worldrace", 0), std::pair("foodcarnival", 3), std::pair("discorush", 5)}) {
        RaceAt(day);
        const auto race = Shipped(uid);
        // The same race object goes through all four combinations. Each moves the time on by
        // exactly a week, so the next join falls on the right weekday again.
        for (const auto& [name, request] : requests)
            for (const bool isLaunchedBeforeTheAnswer : {false, true}) {
                SCOPED_TRACE(fmt::format("{}, {}, launched anew {} the answer", uid, name,
                                         isLaunchedBeforeTheAnswer ? "before" : "after"));
                Join(*race);
                ASSERT_TRUE(race->Joined());
                MoveClocks(7 * 24 * 3600.0);
                bool answered = false;
                request(*race, [&answered] { answered = true; });
                race->ProcessState(1000, {});
                EXPECT_FALSE(race->IsLaunched()) << "let go with its weekend";
                // The release took one ProcessState call and the new launch takes another. Here
                // the second call comes before the answer, and otherwise the one after the wait
                // does the launching.
                if (isLaunchedBeforeTheAnswer) race->ProcessState(1000, {});
                // The wait also covers a leave still in progress, so that nothing from this round
                // reaches into the next join.
                Await("the late answer", [&] { return answered && !race->LeaveRaceInProgress(); });
                // Unknown means that neither the old standings nor the late answer stuck to the
                // race.
                EXPECT_EQ(race->Status(), ResultRaceStatus::Unknown);
                race->ProcessState(1000, {});
                EXPECT_TRUE(race->IsLaunched()) << "offered the next weekend";
                EXPECT_FALSE(race->Joined());
                (void)TakeErrors();
            }
    }
}

TEST_F(RaceExchangeTest, RefusedAndUnlaunchedRequestsReportFailure) {
    const auto unlaunched = Make("foodcarnival");
    bool answered = false;
    // The flag is set only for a failure with the status Unknown, and it is read without waiting,
    // so the refusal must come within the call.
    unlaunched->TryJoinRace([&answered](bool succeeded, ResultRaceStatus status) {
        answered = !succeeded && status == ResultRaceStatus::Unknown;
    });
    EXPECT_TRUE(answered);
    // Leaving without a launch answers false and logs nothing, since the one error taken below
    // belongs to the join.
    EXPECT_FALSE(Leave(*unlaunched));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Can't join event foodcarnival")));

    // The test's own race config has stages the server has never heard of.
    const auto stranger = Launched("worldrace");
    Exchange([&](auto done) {
        stranger->TryJoinRace([done](bool succeeded, ResultRaceStatus) {
            EXPECT_FALSE(succeeded);
            done();
        });
    });
    EXPECT_FALSE(stranger->Joined());
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("RaceEvent Joined Failed")));
}

// A callback that throws as the server's answer comes fails the request, which calls back once more, and the line
// tells which request it was and the stack that caught it, which passes through the request's own code (the frame's
// name is matched as a part, since an optimised build may show it mangled). The fetch goes first, while nothing
// fetched is fresh.
TEST_F(RaceExchangeTest, AnAnswerThatThrowsFailsItsRequestAndLogsTheStack) {
    const auto race = Shipped();
    using Request = std::function<void(RaceEvent&, std::function<void(bool)>)>;
    struct Case {
        Request request;
        // The beginning of the log line up to its stack, and a name that must appear in the stack
        // after it.
        std::string_view line, frame;
    };
    const Case cases[] = {
        {[](RaceEvent& race, auto then) {
             race.TryFetchRaceRemoteData([then](bool ok, const RaceRemoteData*) { then(ok); });
         },
         "RaceEvent Fetch: EXCEPTION the callback broke   at ", "TryFetchRaceRemoteData"},
        {[](RaceEvent& race, auto then) { race.TryJoinRace([then](bool ok, ResultRaceStatus) { then(ok); }); },
         "RaceEvent Join: EXCEPTION the callback broke   at ", "JoinRace"},
        {[](RaceEvent& race, auto then) { race.SubmitScore([then](bool ok, ResultRaceStatus) { then(ok); }); },
         "RaceEvent Submit: EXCEPTION the callback broke   at ", "Submit"},
        {[](RaceEvent& race, auto then) { race.LeaveRace(then); },
         "RaceEvent Leave Exception: message: the callback broke stack trace:   at ", "LeaveRace"},
    };
    // One race takes the four requests in turn, and TakeErrors empties the log after each, so
    // every request must log exactly one error of its own.
    for (const auto& [request, line, frame] : cases) {
        std::vector<bool> heard;
        request(*race, [&heard](bool succeeded) {
            heard.push_back(succeeded);
            // Only the first call throws. The second reports the failure, and throwing again there
            // would not be the case under test.
            if (heard.size() == 1) throw std::runtime_error("the callback broke");
        });
        Await("the failure's second call", [&] { return heard.size() == 2; });
        EXPECT_FALSE(heard[1]) << line;
        const std::vector<std::string> errors = TakeErrors();
        ASSERT_EQ(errors.size(), 1u) << line;
        const size_t at = errors[0].find(line);
        ASSERT_NE(at, std::string::npos) << errors[0];
        // The search starts behind the matched text, so the frame has to be in the stack itself
        // and not in the message.
        EXPECT_THAT(errors[0].substr(at + line.size()), testing::HasSubstr(frame)) << line;
    }
}

TEST_F(RaceExchangeTest, ALoginAnswerIsAppliedOnlyToALaunchedRace) {
    const auto unlaunched = Make("foodcarnival");
    // Standings given to a race without a launch are dropped, so its status stays Unknown.
    unlaunched->UpdateRemoteData(Standings(3, {1}));
    EXPECT_EQ(unlaunched->Status(), ResultRaceStatus::Unknown);

    const auto race = Shipped();
    // With 3 points against 4 and 1 the player is second. The join then replaces these standings
    // as a whole: the score falls to 0 and four opponents take the place of the two.
    race->UpdateRemoteData(Standings(3, {4, 1}));
    EXPECT_EQ(race->GetOwnPlace(), 2);
    // A join brings the server's own standings.
    Join(*race);
    EXPECT_EQ(race->GetOwnScore(), 0);
    EXPECT_EQ(race->GetOpponentsData()->size(), 4u);
}

}  // namespace
}  // namespace QFN
