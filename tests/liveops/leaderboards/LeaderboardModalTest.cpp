#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/profile/TamSprigProfile.h"
#include "core/device/MultiDevice.h"
#include "core/ui/SmallComponents.h"
#include "economy/wallet/WalletManager.h"
#include "engine/render/Groups.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "liveops/events/GameEventManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/leaderboards/LeaderboardManager.h"
#include "liveops/leaderboards/LeaderboardModalController.h"
#include "liveops/leaderboards/RankUiItem.h"
#include "net/TimeManager.h"
#include "net/commands/SocialCommands.h"
#include "social/ranks/RankBadgePosition.h"
#include "social/teams/ISocialManager.h"
#include "support/PopupFixture.h"
#include "ui/widgets/list/LoopScroll.h"
#include "world/WinParis.h"

namespace QFN {
namespace {

class LeaderboardModalTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        Await("the leaderboards", [this] { return Manager().GotAtLeastOneResponse(); });
    }

    [[nodiscard]] LeaderboardManager& Manager() {
        return dynamic_cast<LeaderboardManager&>(Resolve<ILeaderboardManager>());
    }
    [[nodiscard]] LeaderboardModalController& Controller() {
        return Popup<LeaderboardModalController>(ModalsType::LeaderboardModal);
    }
    [[nodiscard]] LeaderboardViewPresenter& View() {
        return dynamic_cast<LeaderboardViewPresenter&>(*Controller().GetView());
    }

    /// Twenty players of the world board, the player at `ownIndex`, and a climb of `delta` places since he last looked.
    void Board(int ownIndex, int delta) {
        // A climb is counted once the teams are open.
        if (!Resolve<ISocialManager>().IsSocialUnlocked())
            WinUpToTheTeams(Resolve<LocationManager>(), Resolve<IPlayerManager>().Player());
        RPC::Social::GetLeaderboards dto;
        RPC::Social::LeaderboardData world;
        for (int index = 0; index < 20; ++index) {
            RPC::Social::SocialUserInfo user;
            user.Uid = index == ownIndex ? MultiDevice::GetUserId() : fmt::format("p{}", index);
            user.Name = user.Uid;
            user.Country = "France";
            user.Trophies = 1000 - index * 10;
            dto.Users.push_back(user);
            world.Indexes.push_back(index);
        }
        world.UserPosition = ownIndex + 1;
        dto.LeaderboardWorldData = world;
        auto& social = Resolve<IPlayerManager>().Player().SocialInfo();
        social.SetLastSeenRank(LeaderboardFilter::PlayersWorld, ownIndex + 1 + delta);
        social.AssignSeenToVisualized(LeaderboardFilter::PlayersWorld);
        for (LeaderboardFilter category : LeaderboardManager::ActiveCategories)
            Manager().GetFilteredScoresData(category)->Loading = true;
        GetLeaderboardsCommand command;
        command.Dto = dto;
        command.Dto.ResponseStatus.Status = RPC::Command::ResultType::Success;
        Manager().GetLeaderboardsCommandHandler(command, false);
    }

    /// The weekly board with the player at `ownPlace` among `players`, as a reply tells it.
    void WeeklyBoard(int ownPlace, int players = 5) {
        RPC::Social::GetLeaderboards dto;
        RPC::Social::LeaderboardData weekly;
        for (int place = 1; place <= players; ++place) {
            RPC::Social::SocialUserInfo user;
            user.Uid = place == ownPlace ? MultiDevice::GetUserId() : fmt::format("p{}", place);
            user.Name = user.Uid;
            user.Trophies = 10 * (players + 1 - place);
            dto.WeeklyUsers.push_back(user);
            weekly.Indexes.push_back(place - 1);
        }
        weekly.UserPosition = ownPlace;
        dto.LeaderboardWeeklyWorldData = weekly;
        Manager().GetFilteredScoresData(LeaderboardFilter::PlayersWeekly)->Loading = true;
        GetLeaderboardsCommand command;
        command.Dto = dto;
        command.Dto.ResponseStatus.Status = RPC::Command::ResultType::Success;
        Manager().GetLeaderboardsCommandHandler(command, true);
    }

    /// The tabs that show their lit look, and every tab, lit or not, takes a tap.
    std::string Lit() {
        std::string lit;
        for (const char* tab : {"tabs/teams", "tabs/players", "tabs/weekly", "subTabs/world", "subTabs/country"}) {
            const std::string name = fmt::format("LeaderboardModal/{}", tab);
            const std::string_view shortName = std::string_view(tab).substr(std::string_view(tab).find('/') + 1);
            for (Node* node : driver->FindVisible(name)) {
                EXPECT_TRUE(node->Require<Button>().IsInteractable()) << tab;
                if (!driver->FindVisible(name + "/on").empty())
                    lit += fmt::format("{}{}", lit.empty() ? "" : " ", shortName);
            }
        }
        return lit;
    }

    /// "uid:place" of each row shown.
    std::vector<std::string> Shown() {
        std::vector<std::string> rows;
        for (const auto& row : View().ShownRows())
            rows.push_back(fmt::format("{}:{}", row.IsOwnPlayer ? "me" : row.Uid, row.Position));
        return rows;
    }
};

TEST_F(LeaderboardModalTest, ShowsTheOldOrderAndThenTheClimb) {
    Board(4, 3);
    ASSERT_EQ(Manager().GetLastDeltas().GetDelta(LeaderboardFilter::PlayersWorld), 3);
    Manager().ShowLeaderboard(LeaderboardFilter::PlayersWorld, ShowMode::Immediate, "Social");
    Frames(3);
    ASSERT_TRUE(IsOpen(ModalsType::LeaderboardModal));
    EXPECT_EQ(View().ShownCategory(), LeaderboardFilter::PlayersWorld);
    const std::vector<std::string> before = Shown();
    ASSERT_EQ(before.size(), 20u);
    // The player stands where he was, with the place of that row; the three he overtook are a place better.
    EXPECT_EQ(before[7], "me:8");
    EXPECT_EQ((std::vector<std::string>(before.begin() + 4, before.begin() + 7)),
              (std::vector<std::string>{"p5:5", "p6:6", "p7:7"}));
    EXPECT_TRUE(Controller().IsAnimatingRanks());

    Tap("LeaderboardModal/teams");
    EXPECT_EQ(Controller().CurrentCategory(), LeaderboardFilter::PlayersWorld) << "tabs wait for the climb";

    Await("the climb", [this] { return !Controller().IsAnimatingRanks(); }, 1200);
    EXPECT_EQ(Shown()[4], "me:5");
    EXPECT_EQ(Manager().GetLastDeltas().GetDelta(LeaderboardFilter::PlayersWorld), 0);
    EXPECT_EQ(Resolve<IPlayerManager>().Player().SocialInfo().GetVisualizedSeenRankDif(LeaderboardFilter::PlayersWorld),
              0);
}

TEST_F(LeaderboardModalTest, StartsAFarClimbFromTheLastRow) {
    Board(15, 10);
    Manager().ShowLeaderboard(LeaderboardFilter::PlayersWorld, ShowMode::Immediate, "Social");
    Frames(3);
    EXPECT_EQ(Shown().back(), "me:20");
}

// The board opens on the player's row whole, and the row under the list's top edge shows whole too: the first row
// when the player stands near the top, the first row of those in view when he stands further down.
TEST_F(LeaderboardModalTest, OpensOnThePlayersRowWholeWithNoRowCutAtTheTop) {
    for (const auto& [own, delta] : {std::pair{3, 2}, {3, 0}, {1, 1}, {9, 3}, {12, 2}, {17, 1}}) {
        SCOPED_TRACE(fmt::format("the player at {}, {} places up", own + 1, delta));
        Board(own, delta);
        Manager().ShowLeaderboard(LeaderboardFilter::PlayersWorld, ShowMode::Immediate, "Social");
        Frames(3);
        Await("the climb", [this] { return !Controller().IsAnimatingRanks(); }, 1200);
        Frames(3);
        auto& list = driver->FindVisible("LeaderboardModal/list").at(0)->Require<LoopScroll>();
        const Rect view = list.viewRect().WorldRect();
        const float unit = view.height / list.viewRect().Size().y;
        bool sawOwn = false;
        for (const auto& instance : list.listInstances()) {
            if (!instance->listItem) continue;
            const Rect row = instance->listItem->GetNode().WorldRect();
            if (row.y >= view.Max().y || row.Max().y <= view.y) continue;
            const bool cutAtTop = row.Max().y > view.Max().y + unit;
            EXPECT_FALSE(cutAtTop) << "row " << instance->index + 1 << " is cut by "
                                   << (row.Max().y - view.Max().y) / unit;
            if (instance->index != own) continue;
            sawOwn = true;
            EXPECT_GE(row.y, view.y - unit) << "the player's row is cut at the bottom";
        }
        EXPECT_TRUE(sawOwn);
        if (delta == 0) EXPECT_NEAR(list.CalcContentOutOfBoundsOffset(), 0, 0.1f) << "without a climb, at the top";
        Controller().HideModal();
        Settle();
    }
}

TEST_F(LeaderboardModalTest, SwitchesTabsAndRemembersTheSubTab) {
    Manager().ShowLeaderboard(LeaderboardFilter::PlayersCountry, ShowMode::Immediate, "Social");
    Settle();
    EXPECT_FALSE(Controller().IsAnimatingRanks());
    EXPECT_EQ(Lit(), "players country");
    Tap("LeaderboardModal/world");
    EXPECT_EQ(Controller().CurrentCategory(), LeaderboardFilter::PlayersWorld);
    EXPECT_EQ(Lit(), "players world");
    Tap("LeaderboardModal/weekly");
    EXPECT_EQ(Controller().CurrentCategory(), LeaderboardFilter::PlayersWeekly);
    EXPECT_EQ(Lit(), "weekly");
    EXPECT_FALSE(Sees("LeaderboardModal/world")) << "the weekly board has no sub-tabs";
    Tap("LeaderboardModal/teams");
    EXPECT_EQ(Controller().CurrentCategory(), LeaderboardFilter::TeamsWorld);
    EXPECT_EQ(Lit(), "teams world");
    EXPECT_TRUE(View().ShownRows().empty()) << "without a team";
    Tap("LeaderboardModal/country");
    EXPECT_EQ(Controller().CurrentCategory(), LeaderboardFilter::TeamsCountry);
    EXPECT_EQ(Lit(), "teams country");
    Tap("LeaderboardModal/teams");
    EXPECT_EQ(Controller().CurrentCategory(), LeaderboardFilter::TeamsCountry) << "a lit tab still takes a tap";
    Tap("LeaderboardModal/players");
    EXPECT_EQ(Controller().CurrentCategory(), LeaderboardFilter::PlayersWorld) << "the last players' board";
    EXPECT_EQ(Lit(), "players world");
    Back();
    EXPECT_FALSE(IsOpen(ModalsType::LeaderboardModal));
    EXPECT_EQ(Controller().CurrentCategory(), LeaderboardModalController::DefaultCategory);
}

/// The board in a window of either shape.
class LeaderboardInAWindowTest : public LeaderboardModalTest, public testing::WithParamInterface<std::array<int, 2>> {
protected:
    void SetUp() override {
        options.engine.window.size = {GetParam()[0], GetParam()[1]};
        LeaderboardModalTest::SetUp();
    }
    /// The world's board of players, far down which the player stands, opened over the map if `overTheMap`.
    void OpenTheWorldsBoard(bool overTheMap = false) {
        Board(15, 0);
        if (overTheMap) OpenMap();
        Manager().ShowLeaderboard(LeaderboardFilter::PlayersWorld, ShowMode::Immediate, "Social");
        Settle();
        Pass(1);
        ASSERT_TRUE(IsOpen(ModalsType::LeaderboardModal));
    }
};

// The player's own row, far down the board, stands pinned below the rows in sight, which end whole above it; none is
// half hidden under it.
TEST_P(LeaderboardInAWindowTest, TheRowsEndWholeAboveThePlayersPinnedRow) {
    OpenTheWorldsBoard();
    const std::vector<Node*> lists = driver->FindVisible("LeaderboardModal/list");
    ASSERT_EQ(lists.size(), 1u);
    const Node& content = *lists.front()->Find("content");
    const Node& rows = *content.Parent();
    const Insets cut = rows.Require<RectClip>().padding;
    const Rect area = rows.LocalRect();
    const Rect shown = Rect::FromMinMax(Vec2(rows.ToWorld(Vec2(area.x + cut.left, area.y + cut.bottom))),
                                        Vec2(rows.ToWorld(Vec2(area.Max().x - cut.right, area.Max().y - cut.top))));
    const std::vector<Node*> pinned = driver->FindVisible("LeaderboardModal/list/pinBottom");
    ASSERT_EQ(pinned.size(), 1u);
    ASSERT_EQ(pinned.front()->ChildCount(), 1);
    const Rect own = pinned.front()->Children().front()->WorldRect();
    int whole = 0;
    for (const Node* row : content.Children()) {
        if (!row->IsActiveInTree()) continue;
        const Rect rect = row->WorldRect();
        const Rect seen = Rect::FromMinMax(glm::max(rect.Min(), shown.Min()), glm::min(rect.Max(), shown.Max()));
        // A row that meets the clip's edge by a rounding shows nothing.
        if (seen.height <= 0.5f) continue;
        EXPECT_NEAR(seen.height, rect.height, 1) << row->name << " is cut at " << shown.y;
        EXPECT_GT(seen.y, own.Max().y) << row->name << " lies under the pinned row";
        ++whole;
    }
    EXPECT_GE(whole, 3) << "rows in sight above the player's";
    // The flag on the pinned row's picture keeps clear of the player's name and of where he stands, by a gap.
    const Node& ownRow = *pinned.front()->Children().front();
    const Node& flag = *ownRow.Find("avatar/flag");
    ASSERT_TRUE(flag.IsActiveInTree());
    for (const char* label : {"name", "status"}) {
        const Node& text = *ownRow.Find(label);
        const Rect bounds = text.Require<Text>().Bounds();
        const Rect ink = Rect::FromMinMax(Vec2(text.ToWorld(bounds.Min())), Vec2(text.ToWorld(bounds.Max())));
        EXPECT_GE(ink.x - flag.WorldRect().Max().x, 12) << text.Require<Text>().GetText();
    }
    // The arrow that tells of more rows bobs below the pinned row, never on it.
    for (int frame = 0; frame < 150; ++frame, Frames(1)) {
        const std::vector<Node*> more = driver->FindVisible("LeaderboardModal/list/more");
        ASSERT_EQ(more.size(), 1u) << "frame " << frame;
        EXPECT_LE(more.front()->WorldRect().Max().y, own.y + 0.5f) << "frame " << frame;
    }
}

// The names read nearly as large as a tall window as wide as this one is high draws them: a wide window draws the
// board for its height, with four rows in sight, where it drew the tall board smaller.
TEST_P(LeaderboardInAWindowTest, TheNamesReadAsLargeAsInATallWindow) {
    OpenTheWorldsBoard();
    const float unit = static_cast<float>(std::min(GetParam()[0], GetParam()[1])) / 1080;
    int names = 0;
    for (Node* list : driver->FindVisible("LeaderboardModal/list")) {
        for (RankUiItem* row : list->GetAllInChildren<RankUiItem>()) {
            if (!row->GetNode().IsActiveInTree()) continue;
            Node& name = *row->GetNode().Find("name");
            Text& text = name.Require<Text>();
            const Rect rect = name.LocalRect();
            const float high = text.ShownFontSize() * Screen::BoundsOf(name).height / rect.height;
            EXPECT_GE(high, 0.8f * text.ShownFontSize() * unit) << text.GetText();
            ++names;
        }
    }
    EXPECT_GE(names, 4);
    const Rect window = Screen::BoundsOf(*driver->FindVisible("LeaderboardModal/window").front());
    EXPECT_EQ(Intersection(window, Screen::SafeRect()), window) << "whole on the screen";
}

// Opened from the bottom bar, which stays in sight below it, the board ends above the bar as the teams' pop-up does,
// with its ribbon whole on the screen.
TEST_P(LeaderboardInAWindowTest, TheBoardEndsAboveTheBottomBar) {
    OpenTheWorldsBoard(true);
    const std::vector<Node*> bars = driver->FindVisible("bottomBar/dock");
    ASSERT_EQ(bars.size(), 1u);
    const Rect bar = Screen::BoundsOf(*bars.front());
    const Rect window = Screen::BoundsOf(*driver->FindVisible("LeaderboardModal/window").front());
    EXPECT_FALSE(window.Overlaps(bar)) << "the bottom bar covers the board's foot by " << bar.Max().y - window.y;
    const Rect ribbon = Screen::BoundsOf(*driver->FindVisible("LeaderboardModal/ribbon").front());
    EXPECT_NEAR(Intersection(ribbon, Screen::SafeRect()).height, ribbon.height, 1.5f) << "the ribbon runs off the top";
}

INSTANTIATE_TEST_SUITE_P(Windows, LeaderboardInAWindowTest,
                         testing::Values(std::array{540, 960}, std::array{960, 540}));

/// The weekly tournaments of the board's tests: the player wins three trophies on Monday and comes second.
class WeeklyPayoutTest : public LeaderboardModalTest {
protected:
    CompetitionGameEvent& StartTheWeek() {
        Resolve<IAccountManager>().Profile().SetHighestPassedLevelId("paris5");
        GoToNoonOf(std::chrono::Monday);
        Resolve<GameEventManager>().Process();
        CompetitionGameEvent* weekly = Manager().GetEventLeaderBoard();
        if (!weekly) throw std::runtime_error("no weekly tournament on Monday");
        EXPECT_EQ(weekly->Status(), GameEventStatus::Active);
        EXPECT_EQ(Manager().TryAddWeeklyTrophy(3), 3);
        return *weekly;
    }

    /// Shows the board with the player second, and answers the coins before it opened.
    int64_t OpenTheBoard() {
        WeeklyBoard(2);
        EXPECT_TRUE(Manager().HasWeeklyRewardForCurrentOwnPosition());
        const int64_t coins = Coins();
        Manager().ShowLeaderboard(LeaderboardFilter::PlayersWeekly, ShowMode::Immediate, "Social");
        Settle();
        EXPECT_TRUE(IsOpen(ModalsType::LeaderboardModal));
        return coins;
    }

    /// The place is paid when the board closes, congratulated, and paid only once. With `nextWeekStarted`, the next
    /// week's tournament runs at once, from no trophies.
    void ExpectThePlacePaidOnClose(int64_t coins, bool nextWeekStarted) {
        EXPECT_EQ(Coins(), coins) << "nothing is paid while the board is open";
        Back();
        EXPECT_EQ(Coins(), coins + 300) << "the Fire league's second prize";
        EXPECT_NE(Manager().GetEventLeaderBoard()->Status(), GameEventStatus::Ended);
        if (nextWeekStarted) {
            EXPECT_EQ(Manager().GetEventLeaderBoard()->Status(), GameEventStatus::Active) << "this week's starts";
            EXPECT_EQ(Manager().WeeklyTrophiesScore(), 0);
        }
        Await("the congratulations", [this] { return IsOpen(ModalsType::WeeklyEventCongrats); });
        Back();
        Await("the reward", [this] { return IsOpen(ModalsType::CurrenciesRewardModal); });
        Manager().EndCurrentWeeklyLeaderboard();
        EXPECT_EQ(Coins(), coins + 300) << "a collected tournament pays once";
    }

    [[nodiscard]] int64_t Coins() { return Resolve<WalletManager>().Balance().GetValueFor("regular"); }
};

// A row's prize takes touches only between the list's pinned rows, as they stand once the board has come in, and a
// prize in sight shows what its place pays.
TEST_F(WeeklyPayoutTest, ARowsPrizeTakesTouchesBetweenThePinnedRowsOnly) {
    StartTheWeek();
    WeeklyBoard(12, 12);
    Manager().ShowLeaderboard(LeaderboardFilter::PlayersWeekly, ShowMode::Immediate, "Social");
    Settle();
    Node& list = *driver->FindVisible("LeaderboardModal/list").at(0);
    // The first rows come before the pinned copies are made: down to the end and back, they come again after.
    auto& scroll = list.Require<LoopScroll>();
    scroll.SetContentNormalizedPosition(1);
    Frames(3);
    scroll.SetContentNormalizedPosition(0);
    Settle();
    const float top = list.Find("pinTop")->WorldRect().Max().y;
    const float bottom = list.Find("pinBottom")->WorldRect().Max().y;
    // The first place's row, one of those that came again.
    const std::vector<Node*> prizes = driver->FindVisible("LeaderboardModal/list/content/prize");
    const auto first = std::ranges::find_if(prizes, [](const Node* prize) {
        return prize->Parent()->Parent()->GetInChildren<RankBadgePosition>()->CurrentPosition == 1;
    });
    ASSERT_NE(first, prizes.end()) << "the first place pays";
    Node& prize = **first;
    auto& touch = prize.Require<TouchableExtention>();
    const float x = prize.WorldRect().Center().x;
    const auto covers = [&](float y) { return touch.Covers(Vec2(prize.ToLocal(Vec3(x, y, 0)))); };
    const float margin = std::exchange(touch.margin, 10000.0f);
    EXPECT_TRUE(covers(top - 1) && covers(bottom + 1));
    EXPECT_FALSE(covers(top + 1)) << "above the copy pinned at the top";
    EXPECT_FALSE(covers(bottom - 1)) << "under the copy pinned at the bottom";
    touch.margin = margin;
    driver->Tap(QFN::Screen::BoundsOf(prize).Center());
    Await("the prize's bubble", [this] { return Sees("LeaderboardModal/rewardInfo/bubble"); });
}

TEST_F(WeeklyPayoutTest, ClosingTheBoardOfAnEndedTournamentPaysThePlaceAndTheNextWeekStarts) {
    StartTheWeek();
    GoToNoonOf(std::chrono::Sunday);
    GoToNoonOf(std::chrono::Monday);
    Resolve<GameEventManager>().Process();
    ASSERT_TRUE(Manager().GetEventLeaderBoard());
    ASSERT_EQ(Manager().GetEventLeaderBoard()->Status(), GameEventStatus::Ended);
    ExpectThePlacePaidOnClose(OpenTheBoard(), true);
}

TEST_F(WeeklyPayoutTest, ATournamentThatEndsWhileItsBoardIsOpenPaysThePlaceWhenTheBoardCloses) {
    CompetitionGameEvent& weekly = StartTheWeek();
    // Three seconds before the week's end.
    GoToNoonOf(std::chrono::Sunday);
    const double shift = TotalSeconds(weekly.GetTimeLeft()) - 3;
    Runtime::Current().ShiftDate(shift);
    auto& clock = Resolve<TimeManager>();
    clock.SetLastServerTimeStamp(clock.LastServerTimeStamp() + shift);
    ASSERT_EQ(weekly.Status(), GameEventStatus::Active);
    const int64_t coins = OpenTheBoard();
    EXPECT_NE(TextOf("timer/countdown/label"), "Finished");
    // A second after the countdown runs out, the board finds the tournament ended.
    Await(
        "the end of the week", [this] { return Manager().GetEventLeaderBoard()->Status() == GameEventStatus::Ended; },
        600);
    EXPECT_EQ(TextOf("timer/countdown/label"), "Finished");
    ExpectThePlacePaidOnClose(coins, false);
}

}  // namespace
}  // namespace QFN
