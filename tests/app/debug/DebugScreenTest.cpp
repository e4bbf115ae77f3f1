/*
 * Checks the debug screen, its HUD panel and the console, first with the build switches off and
 * then with them on. The DebugBuild tests tap through the interface as a user would and watch the
 * stack of open panels. ConsoleHandlers leaves the app out and feeds lines to an InputConsole over
 * a small scene of its own, comparing the answers with the nodes' active state. The remaining
 * tests pin the text of byte counts and of the mail body.
 */
#include <gmock/gmock.h>

#include "app/debug/DebugBuildFixture.h"
#include "app/debug/DebugPanelController.h"
#include "app/debug/DebugScreenController.h"
#include "app/debug/InputConsole.h"
#include "core/AppDefinesConverter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "support/PopupFixture.h"
#include "support/RecordedAnalytics.h"
#include "ui/framework/screens/IScreensBuilder.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Both switches off, whatever this build's own are.
class ShippedBuild : public PopupFixture {
protected:
    void SetUp() override {
        // std::exchange clears each switch and hands back its former value. This happens before
        // the base SetUp, so that the app it starts already finds both switches off.
        _was = {std::exchange(AppDefinesConverter::QfnDebug, false), std::exchange(AppDefinesConverter::Cheats, false)};
        PopupFixture::SetUp();
    }
    void TearDown() override {
        PopupFixture::TearDown();
        // The switches are static and outlive the test, so they are put back for the tests that
        // follow, and only once the base fixture has been taken down.
        std::tie(AppDefinesConverter::QfnDebug, AppDefinesConverter::Cheats) = _was;
    }

private:
    // Former values in the order QfnDebug, Cheats; TearDown's std::tie relies on that order.
    std::pair<bool, bool> _was;
};

/// The tools reached as a developer reaches them.
class DebugBuild : public DebugBuildFixture {
protected:
    [[nodiscard]] ScreenType Screen() { return Resolve<IScreensBuilder>().CurrenScreenType(); }
    // ASSERT_EQ returns from the enclosing function, so this helper has to stay void.
    void OpenDebugScreen() {
        Tap("debugToggle");
        Tap("debugPanel/debugScreen");
        ASSERT_EQ(Screen(), ScreenType::DebugScreen);
    }
};

TEST_F(ShippedBuild, ShowsNoWayToTheTools) {
    EXPECT_FALSE(Sees("debugToggle"));
    EXPECT_FALSE(Sees("debugPanel"));
    // The console is not merely hidden: it was never registered in the global context.
    EXPECT_FALSE(App().GlobalContext().TryResolve<InputConsole>());
    EXPECT_TRUE(driver->FindVisible("DebugConsole").empty());
}

TEST_F(DebugBuild, OpensPanelsOnAStackAndBackLeavesTheScreen) {
    // Kept for the last Back, which must return to this very screen.
    const ScreenType before = Screen();
    OpenDebugScreen();
    DebugScreenController& screen = DebugScreen();
    EXPECT_TRUE(Sees("DebugScreen/tools"));
    EXPECT_FALSE(Sees("debugPanel"));
    EXPECT_TRUE(Sees("debugToggle"));

    // An unknown name is ignored and leaves the stack empty.
    screen.ShowPanel("no such panel");
    EXPECT_EQ(screen.OpenPanelCount(), 0);
    // Recording starts before the panel sends anything, so the event below is caught.
    const auto analytics = RecordedAnalytics::Add();
    Tap("DebugScreen/analytics");
    ASSERT_EQ(screen.OpenPanelCount(), 1);
    EXPECT_FALSE(Sees("DebugScreen/tools"));
    // This reference is used again after a second panel has opened, which works because a covered
    // panel is deactivated and not destroyed.
    Node& first = *screen.TopPanel();
    EXPECT_TRUE(first.GetInChildren<DebugPanelController>()->debugScreenController);
    // The panel fills itself on opening, and sends what was typed.
    first.GetAllInChildren<InputField>().at(1)->SetText("lives");
    first.Find("send")->Require<Button>().Click();
    // Exactly one event is expected. The text typed into the second field arrives as debug_family,
    // while the fields left alone are sent empty.
    EXPECT_THAT(analytics->events,
                ElementsAre(R"(DauInteractionsEvent {"debug_category":"","debug_family":"lives","debug_item":""})"));

    // A second panel hides the first, and Back shows it again as it was.
    screen.ShowPanel("analytics");
    ASSERT_EQ(screen.OpenPanelCount(), 2);
    EXPECT_FALSE(first.IsActive());
    Back();
    EXPECT_EQ(screen.OpenPanelCount(), 1);
    EXPECT_TRUE(first.IsActive());
    EXPECT_EQ(first.GetAllInChildren<InputField>().at(1)->GetText(), "lives");
    Back();
    EXPECT_TRUE(Sees("DebugScreen/tools"));
    // With no panel left on the stack, Back leaves the debug screen itself.
    Back();
    EXPECT_EQ(Screen(), before);
}

TEST_F(DebugBuild, ShowsTheBoardAgainWhenAPanelLeavesByItself) {
    OpenDebugScreen();
    DebugScreenController& screen = DebugScreen();
    screen.ShowPanel("analytics");
    // The node goes away without Back, so the screen has to notice the loss by itself within the
    // next frames, drop the panel from its count and show the tools again.
    screen.TopPanel()->Destroy();
    Frames(2);
    EXPECT_TRUE(Sees("DebugScreen/tools"));
    EXPECT_EQ(screen.OpenPanelCount(), 0);
}

TEST_F(DebugBuild, TheHudPanelOpensAndClosesTheConsole) {
    Tap("debugToggle");
    EXPECT_FALSE(Sees("debugToggle"));
    Tap("debugPanel/console");
    ASSERT_TRUE(Sees("DebugConsole"));
    // The same button opens and closes the console; further down the console's own close button
    // does it too.
    Tap("debugPanel/console");
    EXPECT_FALSE(Sees("DebugConsole"));
    Tap("debugPanel/console");
    Tap("DebugConsole/close");
    EXPECT_FALSE(Sees("DebugConsole"));
    Tap("debugPanel/closePanel");
    EXPECT_TRUE(Sees("debugToggle"));
}

TEST_F(DebugBuild, TheConsoleKeepsTheLast50LinesAndSaysWhatItDoesNotKnow) {
    auto& console = App().GlobalContext().Resolve<InputConsole>();
    console.AddHandler(std::make_shared<ActivateGoConsoleHandler>());
    Tap("debugToggle");
    Tap("debugPanel/console");
    auto& view = driver->FindVisible("DebugConsole").at(0)->Require<InputConsoleView>();
    Node& input = *driver->FindVisible("DebugConsole/input").at(0);
    const auto enter = [&](std::string_view line) {
        input.Require<InputField>().SetText(line);
        view.EnterButtonHandler();
    };
    enter("bogus line");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Unknown command: bogus line")));
    // Each command adds two lines, the echo and the answer, so 26 commands give 52. The last 50
    // are those of nothing1 to nothing25, and nothing0 has dropped out together with the bogus
    // line. The trailing blanks are trimmed from the echo.
    for (int i = 0; i < 26; ++i) enter(fmt::format("ACTGO nothing{}  ", i));
    const std::string history = TextOf("DebugConsole/history");
    EXPECT_THAT(history, testing::Not(HasSubstr("nothing0\n")));
    EXPECT_THAT(history, testing::StartsWith("> ACTGO nothing1\n> Failure! No nothing1 found in hierarchy\n"));
    EXPECT_THAT(history, testing::EndsWith("> ACTGO nothing25\n> Failure! No nothing25 found in hierarchy\n"));
    EXPECT_EQ(input.Require<InputField>().GetText(), "");
}

/// The handlers, on a scene of their own.
class ConsoleHandlers : public testing::Test {
protected:
    // Two roots with two holders each make four nodes named Panel, all created inactive. The
    // ActivePanels() counts below rest on that four.
    ConsoleHandlers() {
        for (const char* name : {"Root", "Other"}) {
            Node& root = Node::Create(name);
            for (int i = 0; i < 2; ++i) Node::Create("Panel", &Node::Create("Holder", &root), false);
        }
        console.InitializeByContext(context);
        // The three handlers have different types, so the list is spelled out as pointers to their
        // base to let one loop add them.
        for (const auto& handler : std::initializer_list<std::shared_ptr<ConsoleHandlerBase>>{
                 std::make_shared<ActivateGoConsoleHandler>(), std::make_shared<DeactivateGoConsoleHandler>(),
                 std::make_shared<HelpConsoleHandler>()})
            console.AddHandler(handler);
    }

    // The first string returned is the echo of the line and the answer follows, hence the at(1) in
    // the tests.
    [[nodiscard]] std::vector<std::string> Run(const std::string& line) { return console.Execute(line, nullptr); }
    [[nodiscard]] int ActivePanels() {
        int count = 0;
        for (Node* root : System<Scene>().Roots())
            root->ForEachInTree([&](Node& node) { count += node.name == "Panel" && node.IsActive(); });
        return count;
    }

    // Declared first, so the engine exists before the other members and the nodes, and is
    // destroyed after those members.
    Engine engine;
    Log::Capture log;
    IncrementalContext context;
    InputConsole console;
};

TEST_F(ConsoleHandlers, SwitchTheFirstOrEveryNodeOfAName) {
    EXPECT_THAT(Run("actgo Panel first"),
                ElementsAre("actgo Panel first", "Success! Panel set active. Path /Root/Holder/Panel"));
    EXPECT_EQ(ActivePanels(), 1);
    // Without a mode every match is switched, and the command's own name is read in any case.
    EXPECT_THAT(Run("ACTGO Panel   "), ElementsAre("ACTGO Panel", "Success! All Panel set active"));
    EXPECT_EQ(ActivePanels(), 4);
    // All four are active by now, so no inactive Panel is left to find and the command reports
    // failure.
    EXPECT_THAT(Run("actgo Panel"), ElementsAre("actgo Panel", "Failure! No Panel found in hierarchy"));
    EXPECT_THAT(Run("deactgo Panel first").at(1), "Success! Panel turned off. Path /Root/Holder/Panel");
    EXPECT_THAT(Run("deactgo Panel all").at(1), "Success! All Panel set inactive");
    EXPECT_EQ(ActivePanels(), 0);
    // Node names, unlike command names, are matched by case.
    EXPECT_THAT(Run("actgo panel").at(1), "Failure! No panel found in hierarchy");
}

TEST_F(ConsoleHandlers, RefuseArgumentsThatTheyCannotRead) {
    EXPECT_THAT(Run("actgo").at(1), "actgo got null or empty argument");
    EXPECT_THAT(Run("actgo Panel first extra").at(1), "actgo got wrong argument Panel first extra, more than 2 words");
    EXPECT_THAT(Run("deactgo Panel last").at(1), "deactgo got wrong argument Panel last, mode last is not supported");
    // None of the refused lines may have touched a node.
    EXPECT_EQ(ActivePanels(), 0);
    // A blank line is echoed untrimmed and gets no answer.
    EXPECT_THAT(Run("   "), ElementsAre("   "));
    EXPECT_THAT(Run(""), ElementsAre(""));
}

TEST_F(ConsoleHandlers, HelpAnswersUnderEachOfItsNames) {
    for (const char* name : {"help", "-?", "--HELP"})
        EXPECT_THAT(Run(name).at(1), testing::StartsWith("--help\n-help\nhelp\n--?\n-?\n? : print list of commands"));
    EXPECT_THAT(Run("help").at(1), testing::EndsWith("crawler [optional timescale] : start autoplay crawler bot"));
}

TEST(DebugScreenFormats, WritesByteCountsAndTheMailBody) {
    EXPECT_EQ(DebugScreenController::FormatBytesToKB(0), "-");
    EXPECT_EQ(DebugScreenController::FormatBytesToMB(-5, 2), "-");
    EXPECT_EQ(DebugScreenController::FormatBytesToKB(1536), "2 KB");
    // 2560 / 1024 is 2.5 and gives 2, while 1536 / 1024 is 1.5 and also gives 2: halves go to the
    // even neighbour. Zero and negative counts print a dash, and thousands are parted by a space.
    EXPECT_EQ(DebugScreenController::FormatBytesToKB(2560), "2 KB");
    EXPECT_EQ(DebugScreenController::FormatBytesToKB(2097152), "2 048 KB");
    // 3 << 19 is 1572864, which is 1.5 times 1048576; the second argument is the number of
    // decimals.
    EXPECT_EQ(DebugScreenController::FormatBytesToMB(3 << 19, 2), "1.50 MB");
}

TEST_F(DebugBuild, BeginsTheMailWithFourLineBreaks) {
    OpenDebugScreen();
    // The match ends before the user ID, so the test pins the layout and not the ID.
    EXPECT_THAT(DebugScreen().GenerateMailBody("", nullptr),
                testing::StartsWith("\r\n\r\n\r\n\r\nEmail : N/A, User ID : "));
}

}  // namespace
}  // namespace QFN
