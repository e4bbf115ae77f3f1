#include <gmock/gmock.h>

#include <optional>

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "config/IConfig.h"
#include "core/events/IEventDispatcher.h"
#include "currency/Currencies.h"
#include "economy/wallet/WalletManager.h"
#include "engine/animation/Particles.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "level/start/StartLevelModal.h"
#include "liveops/events/GameEventResourceManager.h"
#include "liveops/races/RaceEventManager.h"
#include "liveops/races/RaceTestSupport.h"
#include "liveops/races/ui/EventPictureRenderer.h"
#include "liveops/races/ui/RaceLeaderboardViews.h"
#include "liveops/races/ui/RaceProgressRenderers.h"
#include "liveops/races/ui/RaceViewModels.h"
#include "liveops/races/ui/StartLevelRaceEventPanel.h"
#include "net/TimeManager.h"
#include "support/PopupFixture.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/widgets/progress/ProgressBar.h"
#include "world/map/screen/MapFlow.h"

namespace QFN {
namespace {

using namespace std::chrono;

/// The contrast ratio of two colours, 1 to 21, as it is reckoned for legible type.
double Contrast(Color a, Color b) {
    const auto luminance = [](Color c) {
        const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    // By value: std::minmax of two temporaries would hand back references to them.
    const double first = luminance(a), second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

/// Every player's name in those rows stands out from its outline.
void ExpectLegibleNames(const Node& root, std::string_view rows) {
    int names = 0;
    for (const Node* row : root.Find(rows)->Children()) {
        if (!row->IsActive()) continue;
        const auto& name = row->Find("name")->Require<Text>();
        EXPECT_GE(Contrast(name.color, name.outlineColor), 3) << row->name << " " << name.GetText();
        ++names;
    }
    EXPECT_GT(names, 0);
}

// --- the standings, from a race's cached data ---

class RaceStandingsTest : public RaceFixture {
protected:
    /// The test's races name texts that the game does not have.
    void TearDown() override {
        for (const std::string& line : TakeErrors())
            if (line.find("TextId") == std::string::npos) ADD_FAILURE() << line;
        RaceFixture::TearDown();
    }

    RaceCompetitionViewModel Model(RaceEvent& race) {
        return RaceCompetitionViewModel::Create(Resolve<IAccountManager>(), race);
    }
    [[nodiscard]] std::string OwnUid() { return Resolve<IAccountManager>().Profile().Uid(); }
};

TEST_F(RaceStandingsTest, ThePlayerComesAfterThoseWithTheSameScore) {
    const auto race = Launched();
    race->UpdateRemoteData(Standings(3, {3, 5, 3, 1}));
    const RaceCompetitionViewModel model = Model(*race);
    std::vector<int> scores;
    for (const PlayerRowViewData& row : model.PlayersList) scores.push_back(row.CurrentScore);
    EXPECT_THAT(scores, testing::ElementsAre(5, 3, 3, 3, 1));
    EXPECT_TRUE(model.PlayersList[3].IsOwn);
    EXPECT_EQ(model.ScoreGoal, 10);
    EXPECT_EQ(model.RewardCount, 3);
    EXPECT_EQ(model.RaceStageUid, "worldrace_s1");
    EXPECT_TRUE(model.FlagActive);

    // Nothing was seen yet, so all animate from zero.
    EXPECT_TRUE(std::ranges::all_of(model.PlayersList, [](const auto& row) { return row.LastScore == 0; }));
}

TEST_F(RaceStandingsTest, TheLastSeenScoresComeBackAndThePlayersNeverAboveTheCurrentOne) {
    const auto race = Launched();
    race->UpdateRemoteData(Standings(6, {4}));
    race->HandleAfterSeen(OwnUid());
    race->UpdateRemoteData(Standings(2, {7}));
    const RaceCompetitionViewModel model = Model(*race);
    ASSERT_EQ(model.PlayersList.size(), 2u);
    EXPECT_EQ(model.PlayersList[0].LastScore, 4);
    EXPECT_EQ(model.PlayersList[0].CurrentScore, 7);
    EXPECT_EQ(model.PlayersList[1].LastScore, 2) << "the player's own row does not animate down";

    race->UpdateRemoteData(Standings(0, {}));
    EXPECT_THAT(Model(*race).PlayersList, testing::SizeIs(1));
}

TEST_F(RaceStandingsTest, NamesShowTheirFirstWord) {
    PlayerRowViewData row;
    for (const auto& [full, shown] : std::vector<std::pair<std::string, std::string>>{
             {"Anna Maria Bell", "Anna"}, {"Pepper", "Pepper"}, {"", ""}}) {
        row._name = full;
        EXPECT_EQ(row.Name(), shown);
    }
}

TEST_F(RaceStandingsTest, TheInfoTellsStartOrPlayAndNoStageBeforeTheLaunch) {
    const auto race = Make();
    RaceInfoViewModel info = RaceInfoViewModel::Create(RaceInfoOpeningReason::Start, *race, false);
    EXPECT_EQ(info.ButtonTextLoc, "GENERIC_START_BUTTON");
    EXPECT_EQ(info.RaceStageIndex, -1);
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("not launched")));
    race->ProcessState(5, {});
    info = RaceInfoViewModel::Create(RaceInfoOpeningReason::Play, *race, true);
    EXPECT_EQ(info.ButtonTextLoc, "GENERIC_PLAY_BUTTON");
    EXPECT_EQ(info.RaceStageIndex, 0);
    EXPECT_TRUE(info.ShowHelp);
    EXPECT_GT(info.TimeLeftGetter({}).count(), 0);
}

// --- the pop-ups, with the game's races and the stand-in server ---

class RacePopupsTest : public RaceDays<PopupFixture> {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        ShowMapToARacer();
    }

    /// Noon of the next such day, for the game and its server; the races step and their pictures load.
    RaceEvent& GoTo(weekday day) {
        GoToRaceDay(day);
        Resolve<IModalsManager>().HideAllModals();
        Settle();
        RaceEvent* race = Races().GetHighestPriorityEvent();
        EXPECT_TRUE(race);
        return *race;
    }

    /// Moves the game's clock and its server's on by that many hours.
    void PassHours(double hours) {
        Runtime::Current().ShiftDate(hours * 3600);
        auto& time = Resolve<TimeManager>();
        time.SetLastServerTimeStamp(time.LastServerTimeStamp() + hours * 3600);
    }

    void Join(RaceEvent& race) {
        bool answered = false;
        race.TryJoinRace([&answered](bool, ResultRaceStatus) { answered = true; });
        Await("the join", [&] { return answered; });
    }

    /// The race reaches its goal on the server, alone.
    void Win(RaceEvent& race) {
        race.DebugSetScore(race.GetCurrentRaceScoreGoal());
        bool answered = false;
        race.SubmitScore([&answered](bool, ResultRaceStatus) { answered = true; });
        Await("the submission", [&] { return answered; });
        ASSERT_TRUE(race.IsFinished());
    }

    void Open(RaceEvent& race) {
        ASSERT_TRUE(Races().ShowRace(race, ShowMode::Immediate, RaceInfoOpeningReason::Start, false));
        Settle();
    }

    [[nodiscard]] int64_t Coins() {
        return Resolve<WalletManager>().Balance().GetValueFor(WalletCurrencies::REGULAR_CURRENCY);
    }
};

TEST_F(RacePopupsTest, AnUnjoinedRaceInvitesAndTheStartButtonJoinsAndShowsTheStandings) {
    RaceEvent& race = GoTo(Tuesday);
    Open(race);
    ASSERT_TRUE(IsOpen(ModalsType::RaceEventInfo));
    EXPECT_EQ(TextOf("RaceEventInfoModal/go"), "Start");
    EXPECT_EQ(TextOf("RaceEventInfoModal/ribbon"), "World Race");
    EXPECT_TRUE(Sees("RaceEventInfoModal/picture/WorldRaceStagePicture1"));

    Tap("RaceEventInfoModal/go");
    Await("the join", [&] { return race.Joined() && !race.FetchingDataNow(); });
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::RaceEventCompetition));
    // Four generated players and the player, each with the race's own bar.
    for (int row = 1; row <= 5; ++row) {
        EXPECT_TRUE(Sees(fmt::format("RaceEventCompetitionModal/row{}/progress/WorldRaceProgressRenderer", row)));
        EXPECT_EQ(Sees(fmt::format("RaceEventCompetitionModal/row{}/prize", row)), row <= 3)
            << "a prize for the first three";
    }
    EXPECT_FALSE(Sees("RaceEventCompetitionModal/loading"));
    EXPECT_TRUE(Sees("RaceEventCompetitionModal/continue"));
    EXPECT_FALSE(Sees("RaceEventCompetitionModal/claim"));
    // Each name sits between its row's top and the bar below it.
    for (int row = 1; row <= 5; ++row) {
        const auto at = [row, this](std::string_view part) {
            return driver->FindVisible(fmt::format("RaceEventCompetitionModal/row{}{}", row, part))
                .front()
                ->WorldRect();
        };
        const Rect card = at(""), name = at("/name"), bar = at("/progress");
        EXPECT_LE(name.Max().y, card.Max().y) << "row " << row;
        EXPECT_GE(name.Min().y, bar.Max().y) << "row " << row;
    }
    // The leader's prize carries the finish flag, a little apart from the letters of every bar's count.
    const std::vector<Node*> flags = driver->FindVisible("RaceEventCompetitionModal/row1/prize/finish");
    ASSERT_EQ(flags.size(), 1u);
    const Rect flag = flags.front()->WorldRect();
    for (int row = 1; row <= 5; ++row) {
        Node& count = *driver->FindVisible(fmt::format("RaceEventCompetitionModal/row{}/progress", row))
                           .front()
                           ->Find("WorldRaceProgressRenderer/score/label");
        const Rect letters = count.Require<Text>().Bounds();
        const Rect seen = Rect::FromMinMax(Vec2(count.ToWorld(letters.Min())), Vec2(count.ToWorld(letters.Max())));
        const Rect roomy{seen.x - 8, seen.y - 8, seen.width + 16, seen.height + 16};
        EXPECT_FALSE(flag.Overlaps(roomy)) << "row " << row << "'s count " << count.Require<Text>().GetText()
                                           << " ends at " << seen.Max().x << ", the flag starts at " << flag.x;
    }
    ExpectLegibleNames(*driver->FindVisible("RaceEventCompetitionModal").front(), "board");
}

// The runner hops along its bar with sparkles at its feet; from the bar's start to the goal, at every moment of its
// hop, neither lies over a letter of the name above the bar or over the avatar beside it.
TEST_F(RacePopupsTest, TheRunnersAndTheirSparklesLeaveTheNamesAndFacesClear) {
    const auto world = [](const Node& node, const Rect& local) {
        return Rect::FromMinMax(Vec2(node.ToWorld(local.Min())), Vec2(node.ToWorld(local.Max())));
    };
    const auto apart = [](const Rect& a, const Rect& b) {
        return a.Max().x <= b.Min().x || b.Max().x <= a.Min().x || a.Max().y <= b.Min().y || b.Max().y <= a.Min().y;
    };
    RaceEvent& race = GoTo(Tuesday);
    Join(race);
    int frames = 0, sparkled = 0;
    for (int score = 0; score < race.GetCurrentRaceScoreGoal(); ++score) {
        race.DebugSetScore(score);
        race.SubmitScore();
        Open(race);
        ASSERT_TRUE(IsOpen(ModalsType::RaceEventCompetition));
        // Through the climb of the bar and two hops of the slowest runner.
        for (int frame = 0; frame < 90; ++frame, ++frames) {
            Frames(1);
            for (int row = 1; row <= 5; ++row) {
                SCOPED_TRACE(fmt::format("score {}, row {}, frame {}", score, row, frame));
                const Node& card = *driver->FindVisible(fmt::format("RaceEventCompetitionModal/row{}", row)).front();
                Node& label = *card.Find("name");
                const Rect letters = world(label, label.Require<Text>().Bounds());
                ASSERT_GT(letters.width, 0);
                const Rect face = card.Find("avatar")->WorldRect();
                const Node& runner = *card.Find("progress/WorldRaceProgressRenderer/bar/travelled/runner");
                const Rect body = runner.Find("body")->WorldRect(), shirt = runner.Find("shirt")->WorldRect();
                for (const Rect& part : {body, shirt}) {
                    EXPECT_TRUE(apart(part, letters))
                        << "the runner's top at " << part.Max().y << ", the letters' foot at " << letters.Min().y;
                    EXPECT_TRUE(apart(part, face))
                        << "the runner's back at " << part.Min().x << ", the face's edge at " << face.Max().x;
                }
                // On its bar: centred on the fill's end, in the bar's height.
                const Rect bar = card.Find("progress/WorldRaceProgressRenderer/bar")->WorldRect();
                const Rect travelled = card.Find("progress/WorldRaceProgressRenderer/bar/travelled")->WorldRect();
                EXPECT_NEAR(shirt.Center().x, travelled.Max().x, 1);
                EXPECT_GE(shirt.Center().y, bar.Min().y);
                EXPECT_LE(shirt.Center().y, bar.Max().y);
                Node& sparkles = *runner.Find("sparkles");
                if (!sparkles.IsActiveInTree()) continue;
                Mesh mesh;
                sparkles.Require<Particles>().Fill(mesh);
                if (mesh.Empty()) continue;
                ++sparkled;
                const Rect glitter = world(sparkles, mesh.Bounds());
                EXPECT_TRUE(apart(glitter, letters))
                    << "the sparkles' top at " << glitter.Max().y << ", the letters' foot at " << letters.Min().y;
            }
        }
        Tap("RaceEventCompetitionModal/close");
    }
    EXPECT_GT(sparkled, frames) << "the sparkles were looked at in most rows";
}

TEST_F(RacePopupsTest, ContinueLeadsToTheNextLevelAndTheCloseButtonDoesNot) {
    RaceEvent& race = GoTo(Tuesday);
    Join(race);
    int flows = 0;
    Resolve<IEventDispatcher>().AddListener<EventFlowRequestedEvent>(Owner::Forever(), [&flows] { ++flows; });
    Open(race);
    Tap("RaceEventCompetitionModal/close");
    EXPECT_EQ(flows, 0);
    EXPECT_EQ(race.GetLastScoreSeenFor(Resolve<IAccountManager>().Profile().Uid()), 0);

    race.DebugSetScore(2);
    race.SubmitScore();
    Open(race);
    EXPECT_EQ(TextOf("RaceEventCompetitionModal/continue"), "Play") << "it says where it leads: to the next level";
    Tap("RaceEventCompetitionModal/continue");
    EXPECT_FALSE(IsOpen(ModalsType::RaceEventCompetition));
    EXPECT_EQ(flows, 1);
    EXPECT_EQ(race.GetLastScoreSeenFor(Resolve<IAccountManager>().Profile().Uid()), 2) << "remembered on closing";
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

TEST_F(RacePopupsTest, AWonRaceIsClaimedOnClosingWhicheverButtonClosedIt) {
    RaceEvent& race = GoTo(Tuesday);
    Join(race);
    Win(race);
    const int64_t before = Coins();
    const int prize = race.ClaimReward()->at("regular");
    Open(race);
    EXPECT_TRUE(Sees("RaceEventCompetitionModal/claim"));
    EXPECT_FALSE(Sees("RaceEventCompetitionModal/continue"));
    Pass(2);
    EXPECT_TRUE(Sees("RaceEventCompetitionModal/row1/claim")) << "the player's own prize, once the bar has arrived";
    int claims = 0;
    driver->FindVisible("RaceEventCompetitionModal")
        .at(0)
        ->ForEachInTree(
            [&](Node& node) {
                if (const auto* text = node.Get<Text>(); text && Driver::IsSeen(node) && text->GetText() == "Claim")
                    ++claims;
            },
            false);
    EXPECT_EQ(claims, 1) << "one button says Claim; the row's own prize is taken by a tap on it";
    // The winner's runner, its victory run over, stands at the finish of its bar.
    const std::vector<Node*> runners = driver->FindVisible("RaceEventCompetitionModal/row1/runner");
    ASSERT_EQ(runners.size(), 1u);
    const Rect bar = driver->FindVisible("RaceEventCompetitionModal/row1/bar").at(0)->WorldRect();
    const Rect runner = runners[0]->WorldRect();
    EXPECT_GE(runner.Center().x, bar.Max().x - runner.width) << "at the finish";
    EXPECT_LE(runner.Center().x, bar.Max().x + runner.width / 2) << "not out of its row";

    Tap("RaceEventCompetitionModal/close");
    EXPECT_EQ(Coins(), before + prize);
    EXPECT_TRUE(IsOpen(ModalsType::CurrenciesRewardModal));
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

// The end of a won stage: its clock is the race's own, which the next stage shares; the prize once collected, the race
// is left and the next stage invites the player, on the same clock, with the next goal.
TEST_F(RacePopupsTest, AWonStageIsPaidLeftAndFollowedByTheInvitationToTheNextStageOnTheRacesClock) {
    RaceEvent& race = GoTo(Tuesday);
    Join(race);
    Win(race);
    Open(race);
    ASSERT_TRUE(IsOpen(ModalsType::RaceEventCompetition));
    const std::string clock = TextOf("RaceEventCompetitionModal/timer/label");
    Tap("RaceEventCompetitionModal/claim");
    ASSERT_TRUE(IsOpen(ModalsType::CurrenciesRewardModal));
    EXPECT_FALSE(IsOpen(ModalsType::RaceEventCompetition)) << "the standings close for the prize";
    Await("the prize", [&] { return Sees("CurrenciesRewardModal/collect"); });
    Tap("CurrenciesRewardModal/collect");
    Await("the next stage's invitation", [&] { return IsOpen(ModalsType::RaceEventInfo); }, 60 * 20);
    Settle();
    EXPECT_FALSE(race.Joined()) << "the won stage was left";
    EXPECT_EQ(race.GetCurrentStageIndex(), 1);
    EXPECT_EQ(race.GetCurrentRaceScoreGoal(), 8);
    EXPECT_EQ(TextOf("RaceEventInfoModal/go"), "Start");
    EXPECT_TRUE(Sees("RaceEventInfoModal/picture/WorldRaceStagePicture2"));
    EXPECT_EQ(TextOf("RaceEventInfoModal/timer/label"), clock) << "one clock for the race's stages";
    EXPECT_FALSE(IsOpen(ModalsType::RaceEventCompetition)) << "nothing joined before Start";
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

TEST_F(RacePopupsTest, AFoodCarnivalShowsAGiftOnlyBesideTheFirstPlaceTheOneThatWins) {
    RaceEvent& race = GoTo(Thursday);
    ASSERT_EQ(race.Uid(), "foodcarnival");
    Join(race);
    Open(race);
    ASSERT_TRUE(IsOpen(ModalsType::FoodEventCompetition));
    for (int row = 2; row <= 5; ++row)
        EXPECT_FALSE(Sees(fmt::format("FoodEventCompetitionModal/row{}/prize", row)))
            << "row " << row << " wins nothing";
    Tap("FoodEventCompetitionModal/row1/prize/hiddenState");
    EXPECT_TRUE(Sees("FoodEventCompetitionModal/bubbles/bubble1"));
    EXPECT_TRUE(TakeErrors().empty());
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

// Each stage of the shipped races: the standings hold a prize, and the pop-up a prize bubble, for each prize place and
// no more, so that no row shows a gift that nobody can win.
TEST_F(RacePopupsTest, EveryStageHasAPrizeAndABubbleForEachPrizePlaceAndNoMore) {
    const IConfig& config = Resolve<IConfig>();
    const std::map<std::string, std::string> modals{{"worldrace", "RaceEventCompetitionModal"},
                                                    {"foodcarnival", "FoodEventCompetitionModal"},
                                                    {"discorush", "DiscoRushCompetitionModal"}};
    int stages = 0;
    for (const auto& [stageUid, stageConfig] : config.Get<PBConfig::RaceStageConfig>()) {
        const auto modal = modals.find(stageConfig->RaceEventUid);
        ASSERT_NE(modal, modals.end()) << stageUid << " belongs to a race without a pop-up";
        const int prizes = RaceStage(stageConfig, stageConfig->RaceEventUid).RewardsCount();
        Node& root = FindAsset<Template>(modal->second)->Instantiate();
        EXPECT_EQ(std::ssize(root.Find("bubbles")->Children()), prizes) << stageUid;
        // The disco rush's rows each hold a widget, which shows its gift in the first place alone.
        if (stageConfig->RaceEventUid != "discorush") {
            EXPECT_EQ(std::ssize(root.GetAllInChildren<RaceCompetitionPrizeWidget>(true)), prizes) << stageUid;
        } else {
            EXPECT_EQ(prizes, 1) << stageUid;
        }
        root.Destroy();
        ++stages;
    }
    EXPECT_GE(stages, 6);
}

TEST_F(RacePopupsTest, ALostRaceWithTimeLeftStartsAgainWithoutBookingTheLoss) {
    RaceEvent& race = GoTo(Tuesday);
    Join(race);
    // The generated players finish the stage while the player waits.
    race.UpdateRemoteData([&] {
        auto standings = Standings(0, {}, ResultRaceStatus::Active);
        for (const auto& opponent : *race.GetOpponentsData())
            standings.OpponentsStates.push_back({.Uid = opponent.Uid,
                                                 .Name = opponent.Name,
                                                 .AvatarUrl = "",
                                                 .Country = "",
                                                 .Score = race.GetCurrentRaceScoreGoal()});
        return standings;
    }());
    ASSERT_TRUE(race.IsFinished());
    ASSERT_FALSE(race.IsInPrizePlace(true));
    Open(race);
    ASSERT_TRUE(Sees("RaceEventCompetitionModal/again"));
    Tap("RaceEventCompetitionModal/again");
    Await("the leave", [&] { return !race.LeaveRaceInProgress() && !race.Joined(); });
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::RaceEventCompetition));
    EXPECT_TRUE(IsOpen(ModalsType::RaceEventInfo)) << "asks to join again";
    EXPECT_EQ(TextOf("RaceEventInfoModal/go"), "Start");
    Tap("RaceEventInfoModal/close");
}

TEST_F(RacePopupsTest, ARaceThatEndsWhileThePlayerRacesShowsTheFinalStandingsAndIsThenLetGo) {
    RaceEvent& race = GoTo(Wednesday);
    Join(race);
    // Half past midnight on Thursday: the world race's window has closed.
    PassHours(12.5);
    Open(race);
    Await("the standings", [&] { return !race.FetchingDataNow(); });
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::RaceEventCompetition));
    EXPECT_EQ(race.Status(), ResultRaceStatus::Stopped);
    // The rivals raced on while the player was away, and reached the finish before the clock ended the race.
    const auto& rivals = race.GetOpponentsData();
    ASSERT_TRUE(rivals);
    EXPECT_TRUE(std::ranges::any_of(*rivals, [&](const auto& o) { return o.Score >= race.GetCurrentRaceScoreGoal(); }));
    EXPECT_EQ(TextOf("RaceEventCompetitionModal/main"), "The others were quicker this time. Try the race again!");
    EXPECT_FALSE(Sees("RaceEventCompetitionModal/again")) << "no time is left to race again";
    EXPECT_EQ(TextOf("RaceEventCompetitionModal/continue"), "Continue") << "a race that is over leads to no level";

    Tap("RaceEventCompetitionModal/close");
    Await("the leave", [&] { return !race.LeaveRaceInProgress() && !race.Joined(); });
    Races().ProcessEventStates();
    EXPECT_FALSE(race.IsLaunched());
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::RaceEventInfo));
}

// Joined minutes before the end, one win ahead of rivals who have not yet moved: the clock, not a rival, ends it.
TEST_F(RacePopupsTest, ARaceThatTheClockEndsWithNobodyAtTheFinishSaysSoBesideTheLeadersRow) {
    RaceEvent& race = GoTo(Wednesday);
    PassHours(11.9);
    Join(race);
    race.DebugSetScore(1);
    bool answered = false;
    race.SubmitScore([&answered](bool, ResultRaceStatus) { answered = true; });
    Await("the submission", [&] { return answered; });
    PassHours(0.6);
    Open(race);
    Await("the standings", [&] { return !race.FetchingDataNow(); });
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::RaceEventCompetition));
    EXPECT_EQ(race.Status(), ResultRaceStatus::Stopped);
    EXPECT_EQ(race.GetOwnPlace(), 1);
    EXPECT_LT(race.GetOwnScore(), race.GetCurrentRaceScoreGoal());
    EXPECT_EQ(TextOf("RaceEventCompetitionModal/main"),
              "Time is up, and nobody reached the finish. Try the race again!");
    if (const char* folder = std::getenv("RACE_SHOTS")) driver->Shot(Path(folder) / "race-time-up.png");
    Tap("RaceEventCompetitionModal/close");
    Await("the leave", [&] { return !race.LeaveRaceInProgress() && !race.Joined(); });
}

TEST_F(RacePopupsTest, TheDiscoRushWaitsForItsJoinAndCreditsTheStartingGift) {
    RaceEvent& race = GoTo(Saturday);
    ASSERT_EQ(race.Uid(), "discorush");
    Open(race);
    ASSERT_TRUE(IsOpen(ModalsType::DiscoEventInfo));
    // Its help tells its own rules: no goal to reach, but a clock of the player's own.
    Tap("DiscoRushInfoModal/helpButton");
    EXPECT_EQ(TextOf("DiscoRushInfoModal/help/steps/step2/text"), "Your own clock starts when you join.");
    EXPECT_EQ(TextOf("DiscoRushInfoModal/help/steps/step3/text"),
              "The most balls when the time runs out take a prize!");
    Tap("DiscoRushInfoModal/help/back");
    Tap("DiscoRushInfoModal/go");
    Await("the join", [&] { return race.Joined(); });
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::DiscoEventInfo));
    ASSERT_TRUE(IsOpen(ModalsType::CurrenciesRewardModal)) << "the join reward";
    Tap("CurrenciesRewardModal/collect");
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::DiscoEventCompetition));
    EXPECT_EQ(TextOf("DiscoRushCompetitionModal/rank"), "You are #5") << "behind four players on zero";
    EXPECT_TRUE(Sees("DiscoRushCompetitionModal/running"));
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(Sees(fmt::format("DiscoRushCompetitionModal/row{}/prize/icon", row)), row == 1) << "row " << row;
    Tap("DiscoRushCompetitionModal/done");
    EXPECT_FALSE(IsOpen(ModalsType::DiscoEventCompetition));
}

// The dance floor's five lights twinkle in turn, as a string of lights does, so that at no moment of their loop is the
// floor dark: some light that the ball does not hide is drawn at least 0.4 of a light's largest, a light at half its
// size turned the most.
TEST_F(RacePopupsTest, TheDiscoRushsLightsTwinkleInTurnAndTheFloorIsNeverDark) {
    RaceEvent& race = GoTo(Saturday);
    ASSERT_EQ(race.Uid(), "discorush");
    Open(race);
    ASSERT_TRUE(IsOpen(ModalsType::DiscoEventInfo));
    Frames(60);
    // A light at the bottom of its twinkle is drawn at no size: they are found beside the floor.
    const std::vector<Node*> floors = driver->FindVisible("DiscoRushInfoModal/floor");
    ASSERT_EQ(floors.size(), 1u);
    std::vector<Node*> lights;
    for (Node* child : floors.front()->Parent()->Children())
        if (child->name.starts_with("light")) lights.push_back(child);
    ASSERT_EQ(lights.size(), 5u);
    const std::vector<Node*> balls = driver->FindVisible("DiscoRushInfoModal/ball");
    ASSERT_EQ(balls.size(), 1u);
    // Over two loops of 1.2 s, a frame at a time: the largest light of each frame, against the largest of all, and the
    // least and the largest size of each light.
    std::vector<float> largest;
    std::vector<std::pair<float, float>> sizes(lights.size(), {std::numeric_limits<float>::max(), 0.0f});
    for (int frame = 0; frame < 144; ++frame, Frames(1)) {
        largest.push_back(0);
        for (size_t at = 0; at < lights.size(); ++at) {
            const Rect drawn = Screen::BoundsOf(*lights[at]);
            const float width = drawn.width;
            if (Intersection(drawn, Screen::BoundsOf(*balls.front())) != drawn)
                largest.back() = std::max(largest.back(), width);
            sizes[at] = {std::min(sizes[at].first, width), std::max(sizes[at].second, width)};
        }
    }
    const float full = std::ranges::max(largest);
    for (size_t at = 0; at < lights.size(); ++at)
        EXPECT_LT(sizes[at].first, sizes[at].second / 4) << lights[at]->name << " twinkles";
    for (size_t frame = 0; frame < largest.size(); ++frame)
        EXPECT_GE(largest[frame], 0.4f * full) << "frame " << frame << ": the floor is dark";
}

TEST_F(RacePopupsTest, ADiscoRushThatEndedWhileItsInvitationWasOpenGivesNoStartingGift) {
    RaceEvent& race = GoTo(Sunday);
    PassHours(11.98);
    Open(race);
    ASSERT_TRUE(IsOpen(ModalsType::DiscoEventInfo));
    PassHours(0.05);
    Tap("DiscoRushInfoModal/go");
    Await("the join", [&] { return race.Status() == ResultRaceStatus::Expired && !race.FetchingDataNow(); });
    Settle();
    EXPECT_FALSE(race.Joined()) << "the race is over";
    EXPECT_FALSE(IsOpen(ModalsType::DiscoEventInfo));
    EXPECT_FALSE(IsOpen(ModalsType::CurrenciesRewardModal));
    EXPECT_FALSE(IsOpen(ModalsType::DiscoEventCompetition));
}

// The world race shows its standings without waiting for the join's answer, so its invitation checks the window first.
TEST_F(RacePopupsTest, AWorldRaceThatEndedWhileItsInvitationWasOpenJoinsNothingAndShowsNoStandings) {
    RaceEvent& race = GoTo(Wednesday);
    ASSERT_EQ(race.Uid(), "worldrace");
    PassHours(11.98);
    Open(race);
    ASSERT_TRUE(IsOpen(ModalsType::RaceEventInfo));
    PassHours(0.05);
    Tap("RaceEventInfoModal/go");
    Pass(1);
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::RaceEventInfo));
    EXPECT_FALSE(IsOpen(ModalsType::RaceEventCompetition)) << "no standings of the player alone";
    EXPECT_FALSE(race.Joined());
    EXPECT_FALSE(race.FetchingDataNow()) << "no join was asked for";
}

TEST_F(RacePopupsTest, AWorldRaceWhoseWindowClosesWhileTheJoinIsOnItsWayClosesItsStandingsAgain) {
    RaceEvent& race = GoTo(Wednesday);
    PassHours(11.98);
    Open(race);
    ASSERT_TRUE(IsOpen(ModalsType::RaceEventInfo));
    driver->Tap("RaceEventInfoModal/go");
    // The request waits for the next batch, and the server reads it after midnight.
    Runtime::Current().ShiftDate(0.05 * 3600);
    Await("the join", [&] { return !race.FetchingDataNow(); });
    Settle();
    EXPECT_FALSE(race.Joined());
    EXPECT_FALSE(IsOpen(ModalsType::RaceEventCompetition)) << "no standings of the player alone";
}

TEST_F(RacePopupsTest, APictureIsMadeOncePerRendererAndShownAlone) {
    GoTo(Tuesday);
    Node& panel = FindAsset<Template>("StartLevelRaceEventPanel")->Instantiate();
    Node& holder = *panel.Find("join/picture");
    auto& renderer = holder.Require<EventPictureRenderer>();
    renderer.InitWithContext(App().Context());
    for (const char* picture : {"1_event_picture", "2_event_picture", "1_event_picture"})
        renderer.RefreshFromRaceConfig("worldrace", picture);
    ASSERT_EQ(holder.ChildCount(), 2);
    EXPECT_TRUE(holder.Children()[0]->IsActive());
    EXPECT_FALSE(holder.Children()[1]->IsActive());
    renderer.HideEventPicture("worldrace", "9_event_picture");
    renderer.RefreshFromRaceConfig("worldrace", "9_event_picture");
    EXPECT_EQ(holder.ChildCount(), 2);
    EXPECT_FALSE(holder.Children()[0]->IsActive()) << "a missing picture leaves none shown";
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Prefab 9_event_picture not found")));
    panel.Destroy();
}

// A food carnival's stage is a stall, as large as the place that its pop-up keeps for it: it runs over neither the
// pop-up's rim nor the stage's badge beside it, and what stands behind its dishes spans the stall, a canopy of stripes
// that join up, so that no stripe stands alone as a bar behind a dish.
TEST_F(RacePopupsTest, TheFoodCarnivalsStallFitsItsPlaceAndNoBarStandsBehindItsDishes) {
    ASSERT_EQ(GoTo(Thursday).Uid(), "foodcarnival");
    Node& modal = FindAsset<Template>("FoodEventCompetitionModal")->Instantiate(&System<Scene>().Top());
    Node& holder = *modal.Find("loaded/picture");
    auto& renderer = holder.Require<EventPictureRenderer>();
    renderer.InitWithContext(App().Context());
    const auto where = [](const Rect& rect) {
        return fmt::format("{}..{} x {}..{}", rect.x, rect.Max().x, rect.y, rect.Max().y);
    };
    for (const char* stage : {"1_fennec_picture", "2_fennec_picture"}) {
        SCOPED_TRACE(stage);
        renderer.RefreshFromRaceConfig("foodcarnival", stage);
        Node* picture = nullptr;
        for (Node* child : holder.Children())
            if (child->IsActive()) picture = child;
        ASSERT_TRUE(picture);
        const Rect stall = picture->WorldRect(), place = holder.WorldRect();
        EXPECT_TRUE(place.Contains(stall.Min() + Vec2(0.5f)) && place.Contains(stall.Max() - Vec2(0.5f)))
            << "the stall at " << where(stall) << " runs out of its place at " << where(place);
        const std::vector<Node*> parts = picture->Children();
        for (size_t dish = 0; dish < parts.size(); ++dish) {
            if (parts[dish]->name != "dish" && parts[dish]->name != "left" && parts[dish]->name != "right") continue;
            const Rect drawn = parts[dish]->WorldRect();
            EXPECT_TRUE(stall.Contains(drawn.Center())) << parts[dish]->name;
            for (size_t behind = 0; behind < dish; ++behind) {
                const Rect rect = parts[behind]->WorldRect();
                const Rect both = Intersection(rect, drawn);
                if (!parts[behind]->Get<Image>() || both.width <= 0 || both.height <= 0) continue;
                EXPECT_GE(rect.width, 0.95f * stall.width)
                    << parts[behind]->name << ", " << rect.width << " wide, stands behind the " << parts[dish]->name
                    << " as a bar";
            }
        }
    }
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    modal.Destroy();
}

TEST_F(RacePopupsTest, AStageWhoseGoalIsZeroShowsEveryBarFull) {
    GoTo(Tuesday);
    Node& root = FindAsset<Template>("WorldRaceProgressRenderer")->Instantiate();
    auto& renderer = root.Require<RaceEventRaceProgressBarRenderer>();
    const Node& bar = *root.Find("bar");
    // The runner rides on the travelled part, which may run on past the end of the bar.
    const auto travelled = [&] { return bar.Find("travelled")->Size().x / bar.Size().x; };
    PlayerRowViewData row;
    row.LastScore = 0;
    row.CurrentScore = 2;
    renderer.Refresh(row, 0, 0, true);
    EXPECT_FLOAT_EQ(bar.Require<ProgressBar>().GetProgress(), 1);
    EXPECT_FLOAT_EQ(travelled(), 1);
    // The winner runs on past the end and then stands at the finish; a row below the prizes stops there.
    for (const auto& [index, run] : {std::pair{0, 2.5f}, {4, 1.0f}}) {
        bool arrived = false;
        float furthest = 0;
        renderer.StartTransitionToActualState(row, index, 0, [&arrived] { arrived = true; });
        Await("the bar", [&] {
            furthest = std::max(furthest, travelled());
            return arrived;
        });
        EXPECT_GT(furthest, run - 0.3f) << "place " << index + 1;
        EXPECT_LE(furthest, run + 0.01f) << "place " << index + 1;
        EXPECT_FLOAT_EQ(bar.Require<ProgressBar>().GetProgress(), 1) << "place " << index + 1;
        EXPECT_FLOAT_EQ(travelled(), 1) << "place " << index + 1;
    }
    root.Destroy();
}

// A row's count and its bar tell one score at every frame: while the bar moves from the score last seen to the present
// one, while a winner's runs on past the finish, when the standings are drawn again as it moves, and when it was set
// going while its row was out of sight.
TEST_F(RacePopupsTest, ARowsCountStandsWhereItsBarDoesAtEveryFrame) {
    GoTo(Thursday);
    Node& root = FindAsset<Template>("FoodCarnivalProgressRenderer")->Instantiate();
    auto& renderer = root.Require<FoodCarnivalRaceProgressBarRenderer>();
    const auto& bar = root.Find("bar")->Require<ProgressBar>();
    const auto count = [&] { return root.Find("score/label")->Require<Text>().GetText(); };
    // The score nearest to where the bar's fill has come.
    const auto told = [&] { return fmt::format("{}/4", std::lround(bar.GetProgress() * 4)); };
    const auto row = [](int last, int current) {
        PlayerRowViewData data;
        data.LastScore = last;
        data.CurrentScore = current;
        return data;
    };
    struct Case {
        const char* name;
        int current;
        bool outOfSight;
        std::optional<int> drawnAgainAt;
        float progress;
        const char* shown;
    };
    for (const Case& c : {Case{"moving", 3, false, std::nullopt, 0.75f, "3/4"},
                          Case{"a winner's run", 4, false, std::nullopt, 1.0f, "4/4"},
                          Case{"drawn again as it moves", 3, false, 2, 0.5f, "2/4"},
                          Case{"set going out of sight", 3, true, std::nullopt, 0.75f, "3/4"}}) {
        SCOPED_TRACE(c.name);
        root.SetActive(true);
        renderer.Refresh(row(2, 2), 0, 4, true);
        EXPECT_EQ(count(), "2/4");
        root.SetActive(!c.outOfSight);
        bool arrived = false;
        renderer.StartTransitionToActualState(row(2, c.current), 0, 4, [&arrived] { arrived = true; });
        root.SetActive(true);
        for (int frame = 0; frame < 90; ++frame) {
            if (c.drawnAgainAt && frame == 10) renderer.Refresh(row(*c.drawnAgainAt, *c.drawnAgainAt), 0, 4, true);
            Frames(1);
            ASSERT_EQ(count(), told()) << "frame " << frame << ", the bar at " << bar.GetProgress();
        }
        EXPECT_EQ(arrived, !c.drawnAgainAt) << "standings drawn again stop the bar before it arrives";
        EXPECT_FLOAT_EQ(bar.GetProgress(), c.progress);
        EXPECT_EQ(count(), c.shown);
    }
    root.Destroy();
}

TEST_F(RacePopupsTest, TheCountStaysClearOfTheRunnerAtEveryProgress) {
    const auto apart = [](const Rect& a, const Rect& b) {
        return a.Max().x <= b.Min().x || b.Max().x <= a.Min().x || a.Max().y <= b.Min().y || b.Max().y <= a.Min().y;
    };
    const auto check = [&]<typename Renderer>(const char* bar, const char* rider) {
        Node& root = FindAsset<Template>(bar)->Instantiate();
        auto& renderer = root.Require<Renderer>();
        for (int score = 0; score <= 5; ++score) {
            PlayerRowViewData row;
            row.LastScore = row.CurrentScore = score;
            renderer.Refresh(row, 1, 5, true);
            const Node& count = *root.Find("score/label");
            ASSERT_TRUE(count.IsActive());
            EXPECT_TRUE(apart(count.WorldRect(), root.Find(rider)->WorldRect())) << bar << " at " << score << "/5";
            EXPECT_GE(count.WorldRect().Min().x, root.WorldRect().Min().x) << bar;
            EXPECT_LE(count.WorldRect().Max().x, root.WorldRect().Max().x) << bar;
        }
        root.Destroy();
    };
    // Each race's bars come with its pack, there on its own day.
    GoTo(Tuesday);
    check.operator()<RaceEventRaceProgressBarRenderer>("WorldRaceProgressRenderer", "bar/travelled/runner");
    GoTo(Thursday);
    check.operator()<FoodCarnivalRaceProgressBarRenderer>("FoodCarnivalProgressRenderer", "bar/travelled/food");
}

TEST_F(RacePopupsTest, TheStartLevelPanelInvitesFollowsAndOnARetryShowsOnlyARunningRace) {
    Node& root = FindAsset<Template>("StartLevelRaceEventPanel")->Instantiate();
    auto& panel = root.Require<StartLevelRaceEventPanel>();
    const auto shown = [&](const char* holder) { return root.Find(holder)->IsActiveInTree(); };
    RaceEvent& race = GoTo(Tuesday);
    EXPECT_FALSE(panel.TryToShow(true)) << "a retry shows no invitation";
    EXPECT_FALSE(root.IsActive());
    PassHours(0.25);
    ASSERT_TRUE(panel.TryToShow(false));
    ASSERT_TRUE(race.FetchingDataNow()) << "what the race fetched at first has aged";
    Frames(1);
    ASSERT_TRUE(shown("loading"));
    EXPECT_FALSE(shown("timer")) << "no clock while the race loads, where it could read only zero";
    Await("the panel", [&] { return !shown("loading"); });
    EXPECT_TRUE(shown("join"));
    EXPECT_TRUE(shown("timer"));
    ASSERT_GT(race.GetTimeLeft("").count(), 3600);
    EXPECT_THAT(root.Find("timer/label")->Require<Text>().GetText(), testing::HasSubstr("h")) << "the race's hours";
    EXPECT_EQ(TextOf("StartLevelRaceEventPanel/description"), "Join the World Race and race other travellers!");

    Tap("StartLevelRaceEventPanel/joinButton");
    Await("the join", [&] { return race.Joined() && !race.FetchingDataNow(); });
    Await("the panel", [&] { return shown("board"); });
    ASSERT_TRUE(panel.TryToShow(true)) << "a running race shows on a retry too";
    Await("the panel", [&] { return shown("board"); });
    // From the last place to the first, the leader beside the finish line.
    std::vector<std::string> places;
    for (const Node* row : root.Find("runners")->Children())
        if (row->IsActive()) places.push_back(row->Find("place/number")->Require<Text>().GetText());
    EXPECT_THAT(places, testing::ElementsAre("5", "4", "3", "2", "1"));
    ExpectLegibleNames(root, "runners");
    root.Destroy();
}

/// In a laptop's window, which draws a pop-up for its height.
class RacePopupsInAWideWindowTest : public RacePopupsTest {
protected:
    void SetUp() override {
        options.engine.window.size = {960, 540};
        RacePopupsTest::SetUp();
    }
};

// The start of a level moves its window down under the race's panel: the window, its ribbon and button and the panel
// all stay on the screen, where the panel ran off its top and the window off its bottom.
TEST_F(RacePopupsInAWideWindowTest, TheStartOfALevelAndTheRacesPanelOverItAreWholeOnTheScreen) {
    GoTo(Tuesday);
    PassHours(0.25);
    auto& popup = Popup<StartLevelController>(ModalsType::LevelStart);
    popup.SetupAsStartLevel("paris1", false);
    popup.ShowModal();
    Settle();
    Await("the race's panel", [&] { return Sees("StartLevelModal/racePanel/join"); });
    Pass(1);
    for (const char* part : {"StartLevelModal/racePanel", "StartLevelModal/window", "StartLevelModal/ribbon",
                             "StartLevelModal/close", "StartLevelModal/play"}) {
        const auto drawn = driver->Bounds(part);
        ASSERT_TRUE(drawn) << part;
        EXPECT_TRUE(IsWholeOnScreen(*drawn)) << part << " is whole on the screen";
    }
}

}  // namespace
}  // namespace QFN
