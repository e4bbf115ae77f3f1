/*
 * Tests the league competition event from its config to its claim: scoring, qualification, the
 * rows of the table, the move between leagues and the exchange with the server. The fixture serves
 * a YAML config, builds a CompetitionGameEvent from it and brings it to Active. Tests then either
 * hand a made-up reply straight to BuildItems, or submit and fetch through the backend and run
 * frames until the callback has come. BuildItems does more than return rows: places, zones, hints
 * and claims are read afterwards from the table it took in, so it has to come first. Leagues and
 * event states live in the fixture's events object, and tests that loop over cases clear them
 * there between cases.
 */
#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/profile/TamSprigProfile.h"
#include "liveops/events/GameEventManager.h"
#include "liveops/events/GameEventTestSupport.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/events/ui/popups/EventLeaderboardRows.h"
#include "liveops/leaderboards/ILeaderboardManager.h"
#include "server/Backend.h"

namespace QFN::CompetitionTests {
namespace {

using enum GameEventStatus;
using RPC::Social::EventLeaderboardFields;
using RPC::Social::PlayerEventLeaderboardDto;

// Two weekdays in a row make one run of two days. The two narrative ids differ so that a claim
// shows which ending it chose: a claim from a prize place gives "won".
constexpr std::string_view Schedule =
    "GameplayType: Competition, SchedulingType: Weekday, DurationInDays: 2, WeekdaysSchedule: 'Monday,Tuesday', "
    "RequiredLevelUid: paris3, SuccessFinalNarrativeId: won, FailureFinalNarrativeId: lost";

/// Three rewarded places in Silver, two in Fire, a consolation in every league.
constexpr std::string_view Leagues = R"yaml(
  QualificationTarget: 100
  CompetitionLeaderboardConfig: {ShowPlayersPerLeague: 20}
  StoneLeagueRewards: [regular=30, regular=20, regular=10]
  BronzeLeagueRewards: [regular=30, regular=20, regular=10]
  SilverLeagueRewards: ["regular=90,mug=1", "regular=60", "regular=40"]
  FireLeagueRewards: ["regular=500", "regular=300"]
  QualificationReward: regular=15
  FailureReward: regular=5
  FailureRewards: [regular=1, regular=2, regular=3, regular=4, regular=5]
)yaml";
// In the small tables below these act as head counts: of five, six or seven submitted rows the
// first three are promoted and the last two demoted. Fire has ten places above its top border.
constexpr std::string_view Ratios = R"yaml(
  LeagueRatios: {Stone: {PromotionRatio: 3, DemotionRatio: 2}, Bronze: {PromotionRatio: 3, DemotionRatio: 2},
    Silver: {PromotionRatio: 3, DemotionRatio: 2}, Fire: {PromotionRatio: 10, DemotionRatio: 2}}
)yaml";

class CompetitionTest : public GameEventFixture {
protected:
    void SetUp() override {
        GameEventFixture::SetUp();
        events.meta = std::make_shared<PBConfig::GameEventMetaConfig>();
        // Good earns one point and Better none, so the two stages show both a paying and a zero
        // multiplier in GenerateScore.
        events.meta->StageScoreMultipliers = {{"Good", 1}, {"Better", 0}};
        // This member is static and outlives a single test, so it starts from zero here; the test
        // that expects exactly three notices in a run would otherwise depend on what ran before
        // it.
        CompetitionGameEvent::NumberOfShowcaseRequestsOnReset = 0;
    }

    /// Serves the competition records as a config refresh would.
    void ServeCompetitions(std::string_view yaml) { ServeConfig("CompetitionGameEventConfig", yaml); }

    /// With the ratios above unless others are given.
    std::shared_ptr<CompetitionGameEvent> Make(std::string_view extra = "", std::string_view uid = "league") {
        // The search is on plain text, so an empty "LeagueRatios: {}" also counts as given. This
        // keeps the key from appearing twice in one record and lets a test take the ratios away.
        const bool ownRatios = extra.find("LeagueRatios") != std::string_view::npos;
        // The extra text lands inside the record of this uid, so it must be indented by two spaces
        // like the lines above it and end with a newline.
        ServeCompetitions(fmt::format("{}:\n{}{}{}", uid, Leagues, ownRatios ? "" : Ratios, extra));
        return std::make_shared<CompetitionGameEvent>(EventConfig(uid, Schedule), App().Context(), events, events);
    }

    /// Launched, with that score and the introduction shown when asked.
    std::shared_ptr<CompetitionGameEvent> Running(int score, bool introduced, std::string_view extra = "") {
        auto gameEvent = Make(extra);
        gameEvent->TryProcessState();
        EXPECT_EQ(gameEvent->Status(), Active);
        // The score is written straight into the state, past AddScore, so the starting value
        // brings no cap, delta or notice with it. This has to follow TryProcessState, which
        // launches the event.
        gameEvent->State->CurrentScore = score;
        if (introduced) gameEvent->MarkIntroDone();
        return gameEvent;
    }

    static PlayerEventLeaderboardDto Dto(std::string uid, int score, std::string league = "Silver") {
        PlayerEventLeaderboardDto dto;
        dto.Uid = std::move(uid);
        // The name is built from dto.Uid because the parameter has already been moved from. For
        // "a1" it gives "a1 Surname", of which the row's Name() returns "a1".
        dto.Name = dto.Uid + " Surname";
        dto.Score = score;
        dto.League = std::move(league);
        return dto;
    }

    /// A reply of rows a1.. with the given scores, and the player's own row when `own` is not negative.
    EventLeaderboardFields Reply(std::vector<int> scores, int own = -1, std::string league = "Silver") {
        EventLeaderboardFields reply;
        for (size_t i = 0; i < scores.size(); ++i)
            reply.Dtos.push_back(Dto(fmt::format("a{}", i + 1), scores[i], league));
        // Zero is a valid own score; a negative one means that nothing was submitted. The own row
        // goes in last whatever its score, so its position in the finished table comes from the
        // sorting in BuildItems.
        if (own >= 0) {
            reply.OwnDto = Dto(OwnUid(), own, league);
            reply.Dtos.push_back(*reply.OwnDto);
        }
        // A negative cut index means a table without a gap; the Fire test sets a real one.
        reply.CutIndex = -1;
        reply.League = league;
        return reply;
    }

    std::string OwnUid() { return Resolve<IAccountManager>().Profile().Uid(); }

    // The league is stored under the event's uid, so this reaches events made with the default uid
    // of Make and no others.
    void SetLeague(League league) { events.proxy.SetCurrentLeague("league", league); }

    /// The kinds of rows, as letters: P player, O own submitted, U own unsubmitted, B promotion border, D demotion
    /// border, F fire border, . dots.
    static std::string Shape(const EventLeaderboardRows& rows) {
        std::string shape;
        for (const auto& row : rows) {
            if (const auto* player = dynamic_cast<const PlayerEventLeaderboardItem*>(row.get()))
                shape += player->Type == PlayerItemType::OwnSubmitted     ? 'O'
                         : player->Type == PlayerItemType::OwnUnsubmitted ? 'U'
                                                                          : 'P';
            else
                shape += "PF.BD"[row->TemplateIndex()];
        }
        return shape;
    }
};

// Places count from zero here, so Silver's three rewards sit at 0, 1 and 2, and 3 is already
// outside. Golden has no list in the config and gives a count of zero.
TEST_F(CompetitionTest, TheRewardsOfEachLeagueGoByPlaceWithAConsolationPerLeague) {
    const auto gameEvent = Make();
    const CompetitionRewardsContainer& rewards = gameEvent->Rewards();
    EXPECT_EQ(rewards.GetPlaceCountForLeague(League::Silver), 3);
    EXPECT_EQ(rewards.GetPlaceCountForLeague(League::Golden), 0);
    EXPECT_TRUE(rewards.HasRewardForPlace(League::Silver, 0));
    EXPECT_FALSE(rewards.HasRewardForPlace(League::Silver, 3));
    EXPECT_FALSE(rewards.HasRewardForPlace(League::Silver, -1));
    std::vector<std::string> ordering;
    const auto first = rewards.GetOrderedRewardForPlace(League::Silver, 0, ordering);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetOr("regular"), 90);
    EXPECT_THAT(ordering, testing::ElementsAre("regular", "mug"));
    // The consolations are listed in league order: Stone 1, Bronze 2, Silver 3, Golden 4, Fire 5.
    // Golden therefore has a consolation although it has no rewarded place.
    EXPECT_EQ(rewards.GetFailureReward(League::Golden)->GetOr("regular"), 4);
    EXPECT_EQ(rewards.GetQualificationReward()->GetOr("regular"), 15);
    EXPECT_FALSE(rewards.GetRewardForPlace(League::Fire, 5));
    // Exactly one error is left: asking HasRewardForPlace about a missing place is silent, while
    // asking for the reward itself logs the place and the league.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Rewards for place 5 of Fire league")));
}

TEST_F(CompetitionTest, QualificationCapsTheScoreAtTheTargetAndWaitsForTheShowcase) {
    const auto gameEvent = Running(90, false);
    // Cleared by hand, so that the flag found set below must come from AddScore reaching the
    // target.
    gameEvent->State->WaitingForShowcase = false;
    gameEvent->AddScore(25);
    EXPECT_EQ(gameEvent->CurrentScore(), 100);
    // The delta is what was really added, not what was offered: 90 + 25 would be 115, the cap
    // leaves 100, so 10 counts.
    EXPECT_EQ(gameEvent->LastAddedScoreDelta(), 10);
    EXPECT_TRUE(gameEvent->State->WaitingForShowcase);
    EXPECT_FLOAT_EQ(gameEvent->ProgressRatio(), 1.0f);
    gameEvent->TryQualify();
    EXPECT_TRUE(gameEvent->IsQualifiedToJoin());
    EXPECT_FLOAT_EQ(gameEvent->ProgressRatio(), 0.0f) << "a qualified player sees no qualification bar";
    EXPECT_EQ(gameEvent->ClaimReward()->GetOr("regular"), 15);
    EXPECT_FALSE(gameEvent->ClaimReward()) << "the qualification reward is paid once";
    (void)TakeErrors();
}

TEST_F(CompetitionTest, ALostLevelResetsTheScoreAndNotifiesAtMostThreeTimesARun) {
    const auto gameEvent = Running(40, true);
    // Each pass puts back the score and the notice flag that the previous reset changed. Passes 0
    // to 2 raise the flag again; the fourth still loses the score but leaves the flag down.
    for (int i = 0; i < 4; ++i) {
        gameEvent->State->CurrentScore = 40;
        gameEvent->State->WaittingToBeNotified = false;
        gameEvent->ResetScore();
        EXPECT_EQ(gameEvent->CurrentScore(), 0);
        EXPECT_EQ(gameEvent->State->WaittingToBeNotified, i < 3) << "reset " << i + 1;
    }
    // Without this the next event of the same uid could take up the state of the first, whose
    // introduction is already done.
    events.states.clear();
    const auto before = Running(40, false);
    before->ResetScore();
    EXPECT_EQ(before->CurrentScore(), 40) << "nothing is lost before the introduction";
}

// Casual submits by itself and puts no score at risk: caching the penalizable part takes nothing
// out of the 40, and a reset leaves it whole.
TEST_F(CompetitionTest, ACasualCompetitionKeepsItsScoreOnALoss) {
    const auto gameEvent = Running(40, true, "  SpecialType: Casual\n");
    EXPECT_TRUE(gameEvent->ShouldAutoSubmit());
    gameEvent->CachePenalizablePart();
    EXPECT_EQ(gameEvent->CurrentScore(), 40);
    EXPECT_EQ(gameEvent->ScoreThatWouldBeLost(), 0);
    gameEvent->ResetScore();
    EXPECT_EQ(gameEvent->CurrentScore(), 40);

    // Outside Casual, caching moves the whole score aside: 40 in hand becomes 0 with 40 reported
    // as the possible loss. Restoring moves it back, so the two calls belong together as a pair
    // around a level.
    const auto normal = Running(40, true);
    normal->CachePenalizablePart();
    EXPECT_EQ(normal->CurrentScore(), 0);
    EXPECT_EQ(normal->ScoreThatWouldBeLost(), 40);
    normal->RestorePenalizablePart();
    EXPECT_EQ(normal->CurrentScore(), 40);
}

TEST_F(CompetitionTest, RowsAreSortedPlacedRewardedAndCutByTheZoneBorders) {
    SetLeague(League::Silver);
    const auto gameEvent = Running(0, true);
    // Sorted, the Silver scores are 50, 40, 35, 30, 20, 10, 5. The own 35 was appended last and
    // must come out third, inside the promotion zone of three.
    auto reply = Reply({50, 40, 30, 20, 10, 5}, 35);
    reply.Dtos.push_back(Dto("a7", 99, "bronze"));  // no league name: Stone, so not of this table
    const EventLeaderboardRows rows =
        gameEvent->EventLeaderboard()->BuildItems(reply, false, UnsubmittedItemState::Absent);
    // Seven players; promotion ends after three, the last two are demoted.
    EXPECT_EQ(Shape(rows), "PPOBPPDPP");
    const auto* own = dynamic_cast<const PlayerEventLeaderboardItem*>(rows[2].get());
    EXPECT_EQ(own->Place, 3);
    EXPECT_EQ(own->FullName, "YOU_STANDART");
    EXPECT_EQ(own->ChangeAttribute, PlayerItemChangeAttribute::Up);
    // Shown places count from one while rewards count from zero, so place 3 takes Silver's reward
    // at index 2, which is 40.
    EXPECT_EQ(own->RewardDictionary.GetOr("regular"), 40);
    const auto* last = dynamic_cast<const PlayerEventLeaderboardItem*>(rows.back().get());
    EXPECT_EQ(last->Place, 7);
    EXPECT_EQ(last->RewardDictionary.GetOr("regular"), 3) << "the Silver consolation";
    const auto* first = dynamic_cast<const PlayerEventLeaderboardItem*>(rows[0].get());
    EXPECT_EQ(first->Name(), "a1");
    EXPECT_EQ(first->ChangeAttribute, PlayerItemChangeAttribute::Up);
    EXPECT_EQ(first->AdditionalReward, "mug");
    EXPECT_EQ(dynamic_cast<const PlayerEventLeaderboardItem*>(rows.back().get())->ChangeAttribute,
              PlayerItemChangeAttribute::Down);
    // The border carries the score of the first row beneath it, the 30 in fourth place, and not
    // the own 35 just above it.
    EXPECT_EQ(dynamic_cast<const EventLeaderboardBorderItem*>(rows[3].get())->Score, 30);
    EXPECT_TRUE(gameEvent->MeInPromotionZone());
    EXPECT_FALSE(gameEvent->MeInDemotionZone());
    EXPECT_EQ(gameEvent->EventLeaderboard()->GetSubmittedScore(), 35) << "the server's score is kept";
    EXPECT_EQ(gameEvent->EventLeaderboard()->GetOwnSubmittedPlace(), 3);
}

TEST_F(CompetitionTest, TheUnsubmittedScoreTakesThePlaceOfTheFirstRowBelowIt) {
    SetLeague(League::Silver);
    // The player holds 45 and has sent 12, so the table has both an unsubmitted and a submitted
    // row of the same player. The unsubmitted one goes in above the 40 and shows place 2, the
    // place of the row it pushes down.
    const auto gameEvent = Running(45, true);
    const EventLeaderboardRows rows =
        gameEvent->EventLeaderboard()->BuildItems(Reply({50, 40, 30, 20, 10}, 12), false, UnsubmittedItemState::Normal);
    // The demotion border counts the rows put in before it.
    EXPECT_EQ(Shape(rows), "PUPPBPDOP");
    // The zone is judged by the submitted 12, fifth of six and so among the last two, although the
    // 45 in hand would stand second.
    EXPECT_TRUE(gameEvent->MeInDemotionZone());
    EXPECT_EQ(dynamic_cast<const PlayerEventLeaderboardItem*>(rows[1].get())->Place, 2);
    EXPECT_EQ(gameEvent->GetCurrentAction(), CompetitionEventAvailableAction::Submit);
}

TEST_F(CompetitionTest, WithoutRatiosTheTopTenArePromotedAndNoOneIsDemoted) {
    SetLeague(League::Bronze);
    // The empty map counts as ratios of its own, so Make leaves the usual ones out.
    const auto gameEvent = Running(0, true, "  LeagueRatios: {}\n");
    (void)TakeErrors();
    gameEvent->EventLeaderboard()->BuildItems(Reply({90, 80, 70, 60, 50, 40, 30, 20, 10, 9, 8}, 1, "Bronze"), false,
                                              UnsubmittedItemState::Absent);
    EXPECT_FALSE(gameEvent->MeInPromotionZone()) << "twelfth of twelve";
    EXPECT_FALSE(gameEvent->MeInDemotionZone());
    // The index counts from zero: ten promoted rows fill 0 to 9, and the first neutral one is at
    // 10. The eleven others and the own score of 1 make twelve rows, and even the last is not
    // demoted.
    EXPECT_EQ(gameEvent->EventLeaderboard()->GetIndexOfFirstNeutralZonePlayer(), 10);
}

TEST_F(CompetitionTest, TheFireLeagueShowsItsGapAndItsTopBorder) {
    SetLeague(League::Fire);
    const auto gameEvent = Running(0, true);
    std::vector<int> scores;
    for (int i = 0; i < 12; ++i) scores.push_back(1000 - i * 10);
    auto reply = Reply(scores, -1, "Fire");
    // Ten rows stand before the gap and 500 players are hidden in it, so the two rows after it are
    // 511th and 512th, which agrees with the total count of 512.
    reply.CutIndex = 10;
    reply.CutSize = 500;
    reply.FireLeagueTotalCount = 512;
    const EventLeaderboardRows rows =
        gameEvent->EventLeaderboard()->BuildItems(reply, false, UnsubmittedItemState::Absent);
    EXPECT_EQ(Shape(rows), "PPPPPPPPPPF.DPP");
    // Index 13 is the first player after the gap: ten players, then the Fire border, the dots and
    // the demotion border at 10, 11 and 12.
    EXPECT_EQ(dynamic_cast<const PlayerEventLeaderboardItem*>(rows[13].get())->Place, 511);
}

TEST_F(CompetitionTest, ClaimingInTheFireLeagueFromAPrizeRestartsAtStone) {
    SetLeague(League::Fire);
    const auto gameEvent = Running(0, true);
    gameEvent->EventLeaderboard()->BuildItems(Reply({900, 10}, 500, "Fire"), false, UnsubmittedItemState::Absent);
    // The end is set by hand after the table was built; the claim then takes its place from that
    // table, where 500 stands second between 900 and 10.
    gameEvent->State->Status = static_cast<int>(Ended);
    EXPECT_TRUE(gameEvent->WaitingToShowResult());
    const auto reward = gameEvent->ClaimReward();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->GetOr("regular"), 300) << "second place";
    EXPECT_EQ(gameEvent->Status(), EndRewardCollected);
    // The claim changes the stored league for the next season at once. The best league reached and
    // the board's league stay at Fire, so the result can still be shown for the season just
    // played.
    EXPECT_EQ(events.proxy.GetCurrentLeague("league"), League::Stone);
    EXPECT_EQ(gameEvent->BestReachedLeague(), League::Fire);
    EXPECT_EQ(gameEvent->EventLeaderboard()->CurrentLeague(), League::Fire) << "the league just played";
    EXPECT_EQ(gameEvent->GetCurrentRewardFollowingNarrativeId(), "won");
    EXPECT_EQ(gameEvent->GetCurrencyFlowAnalyticsData().Item, "fire_top_02");
    EXPECT_THAT(events.claimed, testing::ElementsAre("league"));
}

TEST_F(CompetitionTest, AnEndedSeasonPromotesOrDemotesByTheZone) {
    struct Case {
        League league;
        std::vector<int> scores;
        int own;
        League after;
    };
    // With the own row added, 45 is second of five, the first 25 is fourth of seven and neutral, 1
    // is last of seven, and the second 25 is fourth of five and so among the last two. The replies
    // name Silver even in the Stone case, and the result is still Bronze, not a league above
    // Silver.
    const Case cases[] = {
        {League::Stone, {50, 40, 30, 20}, 45, League::Bronze},  // never stored: the first promotion gives Bronze
        {League::Silver, {50, 40, 30, 20, 15, 14}, 25, League::Silver},
        {League::Silver, {50, 40, 30, 20, 15, 14}, 1, League::Bronze},
        {League::Silver, {50, 40, 30, 20}, 25, League::Bronze},  // in the demotion zone before the end
    };
    for (const Case& test : cases) {
        // A league left by the previous case would decide this one. The Stone case depends on
        // there being no stored value at all, so it skips SetLeague.
        events.persistent.ValuesTable.clear();
        if (test.league != League::Stone) SetLeague(test.league);
        const auto gameEvent = Running(0, true);
        gameEvent->EventLeaderboard()->BuildItems(Reply(test.scores, test.own), false, UnsubmittedItemState::Absent);
        gameEvent->State->Status = static_cast<int>(Ended);
        // The table is built once while the event runs and again after its end, with the second
        // argument true, so the claim must hold for a zone that was seen on both sides of the end.
        gameEvent->EventLeaderboard()->BuildItems(Reply(test.scores, test.own), true, UnsubmittedItemState::Absent);
        gameEvent->ClaimReward();
        EXPECT_EQ(events.proxy.GetCurrentLeague("league"), test.after) << test.own;
        events.states.clear();
    }
    (void)TakeErrors();
}

TEST_F(CompetitionTest, TheHintUnderTheTableFollowsTheLeagueTheZoneAndTheScoreNotSent) {
    struct Case {
        League league;
        const char* special;
        std::vector<int> scores;
        int own;  // the submitted row, none when negative
        int current;
        bool justSubmitted;
        const char* hint;
        std::optional<std::string> arg;
    };
    // With the own row these make six: a submitted 45 is second and promoted, a submitted 12 is
    // fifth and in the demotion zone. The cases with an own 12 then differ in the score in hand:
    // 20 beats what was sent and can be submitted, 0 cannot.
    const std::vector<int> five{50, 40, 30, 20, 10};
    const Case cases[] = {
        {League::Silver, "", five, -1, 10, false, "GET_TO_PROM_ZONE_LOC", {}},  // nothing submitted yet
        {League::Silver, "", five, 45, 0, true, "PROM_ZONE_HINT_LOC", {}},
        {League::Silver, "", five, 45, 0, false, "NEW_STREAK_TEXT_LOC", "45"},
        {League::Silver, "", five, 12, 20, false, "SUBMIT_OR_KEEP_GOING_LOC", {}},
        {League::Silver, "", five, 12, 0, false, "BEAT_TO_ADD_LOC", {}},
        {League::Fire, "", {900, 10}, 500, 0, false, "IMPROVE_RECORD_LOC", {}},  // second of two prizes
        {League::Fire, "", {900, 800, 700}, 5, 9, false, "SUBMIT_OR_KEEP_GOING_LOC", {}},
        {League::Fire, "", {900, 800, 700}, 5, 0, false, "BEAT_TO_ADD_LOC", {}},
        {League::Silver, "Casual", five, 45, 0, false, "KEEP_IN_PROM_ZONE_LOC", {}},
        {League::Silver, "Casual", five, 12, 0, false, "GET_OUT_FROM_DEM_ZONE_LOC", {}},
        {League::Silver, "Casual", {50, 40, 30, 20, 15, 14}, 25, 0, false, "GET_TO_PROM_ZONE_SHORT_LOC", {}},
    };
    for (const Case& test : cases) {
        events.persistent.ValuesTable.clear();
        events.states.clear();
        SetLeague(test.league);
        const std::string special = *test.special ? fmt::format("  SpecialType: {}\n", test.special) : "";
        const auto gameEvent = Running(0, true, special);
        const std::string league(ToString(test.league));
        gameEvent->EventLeaderboard()->BuildItems(Reply(test.scores, test.own, league), false,
                                                  UnsubmittedItemState::Absent);
        gameEvent->State->CurrentScore = test.current;
        // The argument starts out filled, so a hint that takes none has to clear it. The streak
        // hint is the one case that fills it, with the submitted 45.
        std::optional<std::string> arg = "stale";
        EXPECT_EQ(gameEvent->GetHintTextId(test.justSubmitted, arg), test.hint) << test.own << " " << test.special;
        EXPECT_EQ(arg, test.arg) << test.hint;
    }
    (void)TakeErrors();
}

TEST_F(CompetitionTest, TheTableComesForwardWhenTheScoreOvertakesEnoughPlayersOrTheLeader) {
    struct Case {
        const char* special;
        int lastShown;
        int current;
        bool shows;
    };
    // The table: 50 40 30 20, the player's 12, then 10; the earlier state was taken at 13, with 12 and 10 behind.
    const Case cases[] = {
        {"", 13, 14, false},  // nothing new, and the score could already be sent
        {"", 13, 35, false},  // two more players behind
        {"", 13, 45, true},   // three more
        {"", 13, 50, true},   // level with the leader
        {"", -1, 14, true},   // no score shown in this league yet
        {"Casual", -1, 14, false}, {"Casual", -1, 45, true},
    };
    for (const Case& test : cases) {
        events.persistent.ValuesTable.clear();
        events.states.clear();
        SetLeague(League::Silver);
        const auto gameEvent = Running(13, true, *test.special ? fmt::format("  SpecialType: {}\n", test.special) : "");
        CompetitionEventLeaderboard& board = *gameEvent->EventLeaderboard();
        board.BuildItems(Reply({50, 40, 30, 20, 10}, 12), false, UnsubmittedItemState::Absent);
        if (test.lastShown >= 0) gameEvent->SetLastScoreShownInCurrentLeague(test.lastShown);
        // The state is taken before the score grows, because the check compares the two moments.
        // At 13 the rows behind are 12 and 10, and 13 already beats the submitted 12.
        const LeaderboardAutoShowState before = board.GetAutoShowState();
        EXPECT_TRUE(before.CanSubmit);
        EXPECT_EQ(before.PeopleBehind, 2);
        // Taken down first, so that a raised flag afterwards comes from this gain. At 35 the rows
        // 30, 20, 12 and 10 are behind, two more than before; at 45 the 40 joins them, which makes
        // three more and is enough.
        gameEvent->State->WaittingToBeNotified = false;
        gameEvent->AddScore(test.current - 13);
        EXPECT_EQ(board.CheckForAutoShowCondition(before), test.shows) << test.current << " " << test.special;
        EXPECT_EQ(gameEvent->State->WaittingToBeNotified, test.shows) << test.current << " " << test.special;
    }
    (void)TakeErrors();
}

// The own submitted 12 is one of the rows. For 31 the rows not passed are 50 and 40, so it would
// be third and win; for 30 there are three, since an equal score is not passed.
TEST_F(CompetitionTest, AScoreReachesAPrizeWhenItPassesTheRowOfTheLastPrize) {
    SetLeague(League::Silver);
    const auto gameEvent = Running(0, true);
    CompetitionEventLeaderboard& board = *gameEvent->EventLeaderboard();
    board.BuildItems(Reply({50, 40, 30, 20, 10}, 12), false, UnsubmittedItemState::Absent);
    // Silver has three prizes: a score takes the place after the rows that it does not pass.
    EXPECT_TRUE(board.CanGetToWinningPlace(45));
    EXPECT_TRUE(board.CanGetToWinningPlace(31));
    EXPECT_FALSE(board.CanGetToWinningPlace(30)) << "level with the third is fourth";
    EXPECT_FALSE(board.CanGetToWinningPlace(0));
}

TEST_F(CompetitionTest, TheAnalyticsItemNamesTheLeagueAndATwoDigitPlace) {
    SetLeague(League::Silver);
    const auto gameEvent = Running(0, true);
    gameEvent->EventLeaderboard()->BuildItems(Reply({50, 40}, 45), false, UnsubmittedItemState::Absent);
    // No claim runs here, so the status and the last played league that a claim would leave behind
    // are set by hand. The place still comes from the table: 45 between 50 and 40 is second,
    // written "02".
    gameEvent->State->Status = static_cast<int>(EndRewardCollected);
    gameEvent->State->CompetitiveState->LastPlayedLeague = static_cast<int>(League::Silver);
    EXPECT_EQ(gameEvent->GetCurrencyFlowAnalyticsData().Item, "silver_top_02");
    EXPECT_EQ(gameEvent->GenerateScore(Stage::Good), 1);
    EXPECT_EQ(gameEvent->GenerateScore(Stage::Better), 0) << "a stage with no multiplier earns nothing";
}

TEST_F(CompetitionTest, TheEndDateOfASeasonGoesWithEveryRequest) {
    const auto gameEvent = Running(0, true);
    // The date is a Wednesday, the day after the Monday and Tuesday of the schedule, so the end is
    // the first day past the run and not its last day of play. The recorded and the projected date
    // must agree for a run in progress.
    EXPECT_EQ(gameEvent->GetRecordedEndDateOfLastStarted(), "2026-01-07");
    EXPECT_EQ(gameEvent->GetProjectedEndDateOfLastStarted(), "2026-01-07");
}

TEST_F(CompetitionTest, ASubmittedScoreComesBackAsTheOwnRowOfTheLeaguesTable) {
    SetLeague(League::Silver);
    const auto gameEvent = Running(40, true);
    EventLeaderboardRows answered;
    bool called = false;
    gameEvent->EventLeaderboard()->SubmitCurrentScore([&](const EventLeaderboardRows& rows) {
        answered = rows;
        called = true;
    });
    // The answer comes through the frame loop, so nothing may be read from the callback's
    // variables before these frames have run.
    Frames(40);
    ASSERT_TRUE(called);
    EXPECT_EQ(gameEvent->CurrentScore(), 0) << "a submitted score leaves the player's hands";
    EXPECT_EQ(gameEvent->EventLeaderboard()->GetSubmittedScore(), 40);
    EXPECT_TRUE(gameEvent->EventLeaderboard()->DoesOwnItemExist());
    EXPECT_GT(answered.size(), 5u) << "generated players fill the table";

    gameEvent->State->CurrentScore = 10;
    // Starts at a league other than the expected one, so that Silver below proves that the
    // callback ran and brought the league with it.
    League league = League::Stone;
    gameEvent->EventLeaderboard()->FetchItems(true,
                                              [&](const EventLeaderboardRows&, League fetched) { league = fetched; });
    Frames(40);
    EXPECT_EQ(league, League::Silver);
    EXPECT_EQ(gameEvent->EventLeaderboard()->GetSubmittedScore(), 40) << "the server keeps the better score";
}

// A table whose answer breaks while it is taken in still calls back, once more and empty, and its line tells where.
TEST_F(CompetitionTest, AnAnswerThatBreaksCallsBackEmptyAndLogsTheStack) {
    SetLeague(League::Silver);
    const auto gameEvent = Running(40, true);
    std::vector<std::pair<size_t, League>> fetched;
    gameEvent->EventLeaderboard()->FetchItems(false, [&](const EventLeaderboardRows& rows, League league) {
        fetched.emplace_back(rows.size(), league);
        // Throws on the first call alone. The second call is the empty one made after the failure,
        // and it must be able to return normally.
        if (fetched.size() == 1) throw std::runtime_error("the table broke");
    });
    std::vector<size_t> submitted;
    gameEvent->EventLeaderboard()->SubmitCurrentScore([&](const EventLeaderboardRows& rows) {
        submitted.push_back(rows.size());
        if (submitted.size() == 1) throw std::runtime_error("the table broke");
    });
    Frames(40);
    ASSERT_EQ(fetched.size(), 2u);
    EXPECT_EQ(fetched[1], std::pair(size_t{0}, League::Stone));
    ASSERT_EQ(submitted.size(), 2u);
    EXPECT_EQ(submitted[1], 0u);
    // The stack follows the message on the same line, set off by "   at ", and must name the
    // leaderboard class. The two answers may break in either order, so the lines are matched
    // unordered.
    const auto line = [](std::string_view start) {
        return testing::AllOf(testing::HasSubstr(fmt::format("{}: the table broke   at ", start)),
                              testing::HasSubstr("CompetitionEventLeaderboard"));
    };
    EXPECT_THAT(TakeErrors(), testing::UnorderedElementsAre(line("Exception while fetching scores"),
                                                            line("Exception while submitting scores")));
}

TEST_F(CompetitionTest, AnAnswerThatComesAfterTheEventWasLetGoIsDropped) {
    const auto gameEvent = Running(40, true);
    // Optionals tell a callback that came with no rows from one that never came; both would look
    // the same in a plain list.
    std::optional<EventLeaderboardRows> fetched, submitted;
    gameEvent->EventLeaderboard()->FetchItems(true, [&](const EventLeaderboardRows& rows, League) { fetched = rows; });
    gameEvent->EventLeaderboard()->SubmitCurrentScore([&](const EventLeaderboardRows& rows) { submitted = rows; });
    // The release has to fall between sending and the frames that bring the answers. The test
    // still holds the event itself, so it is the released state, and not a destroyed object, that
    // makes the answers come back empty, and without an error.
    events.proxy.ReleaseGameEventState("league");
    Frames(40);
    ASSERT_TRUE(fetched && submitted);
    EXPECT_THAT(*fetched, testing::IsEmpty());
    EXPECT_THAT(*submitted, testing::IsEmpty());
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(CompetitionTest, TheWeeklyTournamentCountsAndSubmitsItsTrophies) {
    auto& manager = Resolve<GameEventManager>();
    // The weekly tournament is not built by Make: the manager has to process its events first, and
    // only then is there a board to ask for.
    manager.Process();
    auto& leaderboards = Resolve<ILeaderboardManager>();
    CompetitionGameEvent* weekly = leaderboards.GetEventLeaderBoard();
    ASSERT_TRUE(weekly);
    ASSERT_EQ(weekly->Status(), Active);
    EXPECT_TRUE(weekly->IntroductionAlreadyShown());
    EXPECT_TRUE(weekly->ShouldNeverShowHudIcon());
    EXPECT_EQ(leaderboards.TryAddWeeklyTrophy(3), 3);
    EXPECT_EQ(leaderboards.LastDeltaTrophies(), 3);
    bool submitted = false;
    // The return value says that a submission was started; whether it succeeded comes later
    // through the callback.
    EXPECT_TRUE(leaderboards.TrySubmitToWeeklyLeaderboard([&](bool done) { submitted = done; }));
    Frames(40);
    EXPECT_TRUE(submitted);
    EXPECT_EQ(weekly->EventLeaderboard()->GetSubmittedScore(), 3);
    EXPECT_EQ(leaderboards.WeeklyTrophiesScore(), 3) << "the weekly board read after the submission keeps them";
    EXPECT_EQ(leaderboards.GetFilteredScoresData(LeaderboardFilter::PlayersWeekly)->GetTrophies(OwnUid()).Trophies, 3);
    EXPECT_EQ(weekly->ClaimReward(), std::nullopt) << "the tournament pays through its own manager";
    (void)TakeErrors();
}

// The tables keep the rank last shown of every kind of competition, which a season's end reads, and the score shown
// only of the kinds that count one: none of the weekly tournament.
TEST_F(CompetitionTest, TheWeeklyTournamentsTableKeepsItsRankButNoScore) {
    auto& manager = Resolve<GameEventManager>();
    manager.Process();
    CompetitionGameEvent* weekly = Resolve<ILeaderboardManager>().GetEventLeaderBoard();
    ASSERT_TRUE(weekly);
    // Read beforehand, so that the comparison shows that keeping the rank left the shown score as
    // it was. The result is true for a known event even when no score is kept, and false for an
    // unknown uid.
    const int score = manager.GetLastScoreShown(weekly->Uid());
    EXPECT_TRUE(KeepShownScore(manager, weekly->Uid(), nullptr, nullptr)) << "its rank is kept";
    EXPECT_EQ(manager.GetLastScoreShown(weekly->Uid()), score);
    EXPECT_FALSE(KeepShownScore(manager, "no-such-event", nullptr, nullptr));
    (void)TakeErrors();
}

// The server's answer names the player's own entry when it took the score; an answer that is lost on its way, which
// the channel counts as a success without a connection, took nothing, and the score stays to be submitted.
TEST_F(CompetitionTest, AWeeklyScoreCountsAsSubmittedOnlyWhenTheAnswerCarriesThePlayersEntry) {
    Resolve<GameEventManager>().Process();
    auto& leaderboards = Resolve<ILeaderboardManager>();
    CompetitionGameEvent* weekly = leaderboards.GetEventLeaderBoard();
    ASSERT_TRUE(weekly);
    // Waits for the answer before returning, so the reference to the local optional stays valid
    // while the callback can still come. A missing answer is thus kept apart from the answer
    // false.
    const auto submit = [&] {
        std::optional<bool> submitted;
        EXPECT_TRUE(leaderboards.TrySubmitToWeeklyLeaderboard([&](bool done) { submitted = done; }));
        Await("the answer", [&] { return submitted.has_value(); });
        return *submitted;
    };
    EXPECT_EQ(leaderboards.TryAddWeeklyTrophy(3), 3);
    EXPECT_TRUE(submit());
    EXPECT_EQ(weekly->EventLeaderboard()->GetSubmittedScore(), 3);

    // The call returns the running weekly total and not the gain: the 3 already submitted plus 2
    // gives 5.
    EXPECT_EQ(leaderboards.TryAddWeeklyTrophy(2), 5);
    // Must be armed before the submission, as it applies to the next reply to that command. The
    // submitted score then stays at the confirmed 3.
    Backend().LoseNextReplyTo("SubmitEventScoreCommand");
    EXPECT_FALSE(submit());
    EXPECT_EQ(weekly->EventLeaderboard()->GetSubmittedScore(), 3) << "nothing says that the server has the five";
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("The reply has no usable entry")));
}

TEST_F(CompetitionTest, ThePassportStampsAClaimedCompetitionOnlyFromARewardedPlace) {
    SetLeague(League::Silver);
    const auto gameEvent = Running(0, true);
    const auto stamps = [this] {
        return Resolve<IPlayerManager>().Player().PassportInfo().GetGameEventCompletedCount("league");
    };
    // The stamp depends on the place in the table, so the reply is built in before the claim is
    // reported. The manager is called directly, which lets the same event be reported twice with
    // different places.
    const auto claim = [&](const EventLeaderboardFields& reply) {
        gameEvent->EventLeaderboard()->BuildItems(reply, false, UnsubmittedItemState::Absent);
        Resolve<GameEventManager>().OnAccomplishClaim(*gameEvent);
    };
    claim(Reply({900, 800, 700}, 10));
    EXPECT_EQ(stamps(), 0) << "fourth, past Silver's three prizes";
    claim(Reply({900}, 500));
    EXPECT_EQ(stamps(), 1) << "second";

    // Made but never launched, so it has neither state nor table. Reporting its claim must give no
    // stamp, and the missing state shows up as the logged error below.
    const auto unstarted = Make("", "unstarted");
    Resolve<GameEventManager>().OnAccomplishClaim(*unstarted);
    EXPECT_EQ(Resolve<IPlayerManager>().Player().PassportInfo().GetGameEventCompletedCount("unstarted"), 0)
        << "an event without a table shows no place";
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("was not initialized (or already released)")));
}

}  // namespace
}  // namespace QFN::CompetitionTests
