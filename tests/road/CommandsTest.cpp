// The driver's commands that go beyond a finger: the date, and the walk through every button of a screen.
#include "account/login/IAccountManager.h"
#include "account/signin/PlatformManager.h"
#include "account/signin/SignInClients.h"
#include "core/routines/Rx.h"
#include "economy/lives/LivesManager.h"
#include "engine/input/UiEvents.h"
#include "engine/ui/Control.h"
#include "net/TimeManager.h"
#include "platform/permissions/DevicePermissions.h"
#include "support/PopupFixture.h"
#include "util/DateTime.h"

namespace QFN {
namespace {

using namespace std::chrono;

class CommandsTest : public PopupFixture {
protected:
    [[nodiscard]] std::string Screen() const { return driver->road.Describe().at("screen").AsString(); }
};

TEST_F(CommandsTest, MovesTheDateOfTheGameAndOfItsServerToNoonOfALaterDay) {
    auto& clock = Resolve<TimeManager>();
    const sys_days today = floor<days>(clock.GetCurrentDateTime());
    for (const int count : {1, 3}) {
        const sys_days from = floor<days>(clock.GetCurrentDateTime());
        const Data answer = driver->Execute(fmt::format("days {}", count));
        ASSERT_TRUE(answer["ok"].AsBool()) << answer.ToJson();
        const DateTime now = clock.GetCurrentDateTime();
        EXPECT_EQ(floor<days>(now), from + days(count));
        // The game's clock and the server's run a few seconds apart.
        EXPECT_NEAR(TotalSeconds(now - (from + days(count) + hours(12))), 0, 10) << answer.ToJson();
        // The built-in server answers with the device's time, so the next reply keeps the date.
        EXPECT_NEAR(Time::UnixNow(), clock.CurrentTimeStamp(), 5);
    }
    EXPECT_EQ(floor<days>(clock.GetCurrentDateTime()), today + days(4));
    EXPECT_FALSE(driver->Execute("days 0")["ok"].AsBool());
}

// A player who leaves the game open for a day finds what it had put off till then done, a repeat once and not a call a
// frame for every hour missed; one who puts it aside finds it as it was, since a paused window's clocks stand still.
TEST_F(CommandsTest, ADayPassesForTheGamesTimersOnlyWhileTheGameIsLeftOpen) {
    OpenMap();
    struct Counts {
        int delayed = 0, waited = 0, repeated = 0;
        bool operator==(const Counts&) const = default;
    };
    const auto start = [](Counts& counts) {
        const Runtime* owner = &Runtime::Current();
        Rx::Invoke(owner, 3 * 3600, [&counts] { ++counts.delayed; });
        CallAfter(owner, 3 * 3600, [&counts] { ++counts.waited; });
        CallEvery(owner, 3600, 3600, [&counts] { ++counts.repeated; });
    };
    Counts away, open;
    start(away);
    ASSERT_TRUE(driver->Execute("focus 0")["ok"].AsBool());
    ASSERT_TRUE(driver->Execute("days 1")["ok"].AsBool());
    ASSERT_TRUE(driver->Execute("focus 1")["ok"].AsBool());
    driver->Frames(10);
    EXPECT_EQ(away, Counts{});

    start(open);
    ASSERT_TRUE(driver->Execute("days 1")["ok"].AsBool());
    driver->Frames(10);
    EXPECT_EQ(open, (Counts{1, 1, 1}));
    // Those put off before the day away come due in this one.
    EXPECT_EQ(away, open);
    StopRoutines(&Runtime::Current());
}

// A switched-off button takes the finger and does nothing: the tap did not do what was asked.
TEST_F(CommandsTest, SaysThatASwitchedOffButtonCannotBePressed) {
    OpenMap();
    const std::optional<Vec2> point = driver->TapPoint("bottomBar/menu");
    ASSERT_TRUE(point);
    Node* target = UiEvents::TapTarget(*point);
    auto* button = target ? target->Get<Control>() : nullptr;
    ASSERT_NE(button, nullptr);
    button->SetInteractable(false);
    const Data refused = driver->Execute("tap bottomBar/menu");
    EXPECT_FALSE(refused["ok"].AsBool());
    EXPECT_THAT(refused.ToJson(), testing::HasSubstr("cannot be pressed"));
    button->SetInteractable(true);
    EXPECT_TRUE(driver->Execute("tap bottomBar/menu")["ok"].AsBool());
    EXPECT_TRUE(driver->Execute("leave")["ok"].AsBool());
}

// As the map, which starts no level with no life left: a level opened by its uid then would be played owing one.
TEST_F(CommandsTest, OpensALevelByItsUidOnlyWithALifeLeftOrInfiniteLives) {
    OpenMap();
    auto& lives = Resolve<LivesManager>();
    while (lives.GetNumberOfLives() > 0) lives.SpendLife(true);
    const Data refused = driver->Execute("level paris1");
    EXPECT_FALSE(refused["ok"].AsBool());
    EXPECT_THAT(refused.ToJson(), testing::HasSubstr("No life left"));

    lives.SetInfiniteTimePeriod(30);
    const Data opened = driver->Execute("level paris1");
    EXPECT_TRUE(opened["ok"].AsBool()) << opened.ToJson();
    EXPECT_TRUE(driver->Execute("leave")["ok"].AsBool());
}

// As the map's markers: a level played before and the next one start, one further on or in a city still shut does not.
TEST_F(CommandsTest, OpensALevelByItsUidOnlyWhereTheMapWouldStartIt) {
    OpenMap();
    const Data first = driver->Execute("play-level");
    ASSERT_TRUE(first["won"].AsBool()) << first.ToJson();
    const int won = driver->road.Describe().at("levelsWon").AsInt();
    ASSERT_EQ(won, 1);
    for (const std::string& uid :
         {fmt::format("paris{}", won + 2), fmt::format("paris{}", won + 40), std::string("newyork1")}) {
        const Data refused = driver->Execute("level " + uid);
        EXPECT_FALSE(refused["ok"].AsBool()) << uid;
        EXPECT_THAT(refused.ToJson(), testing::HasSubstr("not open to the player")) << uid;
    }
    EXPECT_EQ(Screen(), "MapScreen");
    for (const std::string& uid : {fmt::format("paris{}", won), fmt::format("paris{}", won + 1)}) {
        const Data opened = driver->Execute("level " + uid);
        EXPECT_TRUE(opened["ok"].AsBool()) << uid << ": " << opened.ToJson();
        EXPECT_TRUE(driver->Execute("leave")["ok"].AsBool());
    }
}

TEST_F(CommandsTest, TapsEveryButtonOfTheMapAndComesBackToItAfterEach) {
    OpenMap();
    const Data listed = driver->Execute("buttons");
    ASSERT_TRUE(listed["ok"].AsBool());
    std::vector<std::string> paths;
    for (const Data& button : listed["buttons"].AsList()) paths.push_back(button["path"].AsString());
    EXPECT_THAT(paths, testing::Contains(testing::EndsWith("bottomBar/dock/buttons/menu")));

    const Data answer = driver->Execute("explore 1");
    ASSERT_TRUE(answer["ok"].AsBool()) << answer.ToJson();
    EXPECT_EQ(answer["ways"].AsInt(), std::ssize(paths)) << "each button once, at one tap";
    EXPECT_TRUE(answer["stuck"].AsList().empty()) << answer.ToJson();
    EXPECT_THAT(answer["reached"].ToJson(), testing::HasSubstr("MenuModal"));
    EXPECT_EQ(Screen(), "MapScreen");
    EXPECT_EQ(Road::FrontPopup(), "");
}

// A step of the treasure trail carries a button of a common name, which buys the step.
TEST_F(CommandsTest, LeavesTheTreasureTrailByItsCloseButtonAndBuysNothing) {
    OpenMap();
    ASSERT_TRUE(driver->Execute("link tamsprig://modal?action=open_treasure")["ok"].AsBool());
    Settle();
    ASSERT_EQ(Road::FrontPopup(), "EndlessTreasureModal");
    driver->road.Leave();
    EXPECT_EQ(Road::FrontPopup(), "");
}

// A sign-in that the player cancels at the service's question, one that names an account without its password, and one
// to the account that they name with it.
TEST_F(CommandsTest, AnswersTheSignInServicesQuestionWithTheAccountNamedOrCancelsIt) {
    auto& facebook = Resolve<IAccountManager>().GetPlatformManager(AccountType::Facebook);
    const auto signIn = [&](std::string_view answer) {
        EXPECT_TRUE(driver->Execute(fmt::format("sign-in {}", answer))["ok"].AsBool());
        std::optional<std::optional<std::string>> id;
        facebook.Login([&](std::optional<std::string> userId) { id = std::move(userId); });
        Await("the sign-in", [&] { return id.has_value(); });
        return *id;
    };
    EXPECT_EQ(signIn("-"), std::nullopt);
    EXPECT_FALSE(driver->Execute("sign-in ada")["ok"].AsBool()) << "an account is named with its password";
    EXPECT_NE(signIn("ada correct-horse"), std::nullopt);
    SignInClients::SetAccountChooser({});
}

// The player's answer to the system's permission question: a refusal, then a yes at the next question; another word
// is no answer.
TEST_F(CommandsTest, AnswersTheNextPermissionQuestionAsTheCommandSays) {
    const std::string camera = DevicePermissions::CameraPermission;
    DevicePermissions::Reset(camera);
    for (const auto& [answer, granted] : {std::pair("deny", false), {"allow", true}}) {
        EXPECT_TRUE(driver->Execute(fmt::format("permission {}", answer))["ok"].AsBool());
        std::optional<bool> given;
        DevicePermissions::Request(Owner::Forever(), camera, [&](bool yes) { given = yes; });
        Await("the answer", [&] { return given.has_value(); });
        EXPECT_EQ(given, granted) << answer;
    }
    EXPECT_FALSE(driver->Execute("permission maybe")["ok"].AsBool());
    DevicePermissions::Reset(camera);
}

}  // namespace
}  // namespace QFN
