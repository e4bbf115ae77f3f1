// The lesson of the success pop-up that offers the film of a remarkable win.
#include <httplib.h>

#include <atomic>
#include <thread>

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/system/Http.h"
#include "engine/ui/Canvas.h"
#include "level/replay/Match3ReplayRecordingController.h"
#include "net/RpcComm.h"
#include "support/LevelFixture.h"
#include "ui/framework/modals/IModalsManager.h"
#include "util/TextPattern.h"

namespace QFN {
namespace {

using namespace Match3;

/// Red matches in row 1 when (1, 1) and (1, 2) swap.
constexpr auto Board = "G Y B G / Y R Y B / R B R G / B G B Y";

/// Stands between the game and its server. While held, it keeps the requests of the command channel waiting, as a
/// slow network does; then it passes each on and brings its answer back.
class SlowRoad {
public:
    SlowRoad() : _server(RpcComm::ServerUrl()) {
        const auto parts = TextPattern("(https?://[^/]+)(/.*)").MatchGroups(_server);
        if (!parts) throw std::runtime_error(_server);
        const std::string host = (*parts)[1], base = (*parts)[2];
        _http.Put(".*", [this, host, base](const httplib::Request& request, httplib::Response& response) {
            _held.wait(true);
            httplib::Client client(host);
            const auto answer =
                client.Put(base + request.path.substr(1), request.body, request.get_header_value("Content-Type"));
            if (!answer) {
                response.status = 502;
                return;
            }
            response.status = answer->status;
            response.set_content(answer->body, answer->get_header_value("Content-Type"));
        });
        const int port = _http.bind_to_any_port("127.0.0.1");
        _thread = std::jthread([this] { _http.listen_after_bind(); });
        while (!_http.is_running()) std::this_thread::yield();
        RpcComm::SetServerUrl(fmt::format("http://127.0.0.1:{}/", port));
        // A frame would otherwise wait for the held requests.
        _patience = std::exchange(System<Http>().lockstepPatienceSeconds, 0);
    }
    ~SlowRoad() {
        Release();
        _http.stop();
        RpcComm::SetServerUrl(_server);
        System<Http>().lockstepPatienceSeconds = _patience;
    }

    void Hold() { _held = true; }
    void Release() {
        _held = false;
        _held.notify_all();
    }

private:
    const std::string _server;
    std::atomic<bool> _held = false;
    double _patience = 0;
    httplib::Server _http;
    std::jthread _thread;
};

class ReplayLessonTest : public LevelFixture {
protected:
    ReplayLessonTest() {
        tutorialEnabled = true;
        // The lesson follows a clip, which a window-less run films only when asked to.
        options.engine.window.filmedHeadless = true;
    }
    void SetUp() override {
        LevelFixture::SetUp();
        Match3ReplayRecordingController::ForgetSession();
        PassLevels(3);  // past the lessons of the first levels, which would hold this one back
    }
    void TearDown() override {
        Match3ReplayRecordingController::ForgetSession();
        LevelFixture::TearDown();
    }

    /// Wins with the one move that the board gives, which the game films. A win may pay more than its stars and coins,
    /// as a day's event pays its score: the pop-up's rewards then take two rows.
    void WinOnTheLastMove(const RewardMap& more = {}) {
        OpenBoard({.Picture = Board, .Goals = {{GoalType::Red, 3}}, .Moves = 1, .LevelUid = "paris5"});
        for (const auto& [uid, amount] : more) Attempt().Level().RewardsDictionary[uid] = amount;
        Swap({1, 1}, {1, 2});
        Await("the success pop-up", [&] { return IsOpen(ModalsType::LevelSuccess); });
    }
    [[nodiscard]] bool IsDone() { return Resolve<IPlayerManager>().Player().HasCompletedTutorialStep("ReplayIntro"); }
};

TEST_F(ReplayLessonTest, AGoButtonThatComesAfterThePauseIsWaitedForAndThenPointedAt) {
    SlowRoad road;
    dynamic_cast<RpcComm&>(Resolve<IRpcComm>()).TimeoutSeconds = 600;
    road.Hold();
    WinOnTheLastMove();
    // The level's leaderboard has not answered, so the cards and the go button wait, well past the lesson's pause.
    Pass(8);
    EXPECT_FALSE(Sees("LevelSuccessModal/go"));
    EXPECT_FALSE(Sees("TutorialReplay/dialog"));
    EXPECT_FALSE(IsDone());
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());

    road.Release();
    Await("the go button", [&] { return Sees("LevelSuccessModal/go"); });
    Await("the lesson's bubble", [&] { return Sees("TutorialReplay/dialog/hand"); });
    Tap("TutorialReplay/dialog/tutorialTap");
    Await("the lesson's end", [&] { return IsDone(); });
    EXPECT_FALSE(Sees("TutorialReplay/dialog"));
    EXPECT_TRUE(Sees("LevelSuccessModal/go")) << "the film is still offered";
}

TEST_F(ReplayLessonTest, TheBubbleSpeaksOfTheFilmAndNamesTheButtonItPointsAt) {
    WinOnTheLastMove();
    Await("the lesson's bubble", [&] { return Sees("TutorialReplay/dialog/hand"); });
    const std::string bubble = TextOf("TutorialReplay/dialog/sb");
    EXPECT_THAT(bubble, testing::HasSubstr(TextOf("LevelSuccessModal/go")));
    EXPECT_THAT(bubble, testing::HasSubstr("film"));
}

TEST_F(ReplayLessonTest, APopupThatGoesDuringThePauseEndsTheLessonQuietly) {
    WinOnTheLastMove();
    Pass(1);
    // The lesson holds the pop-up's buttons while it waits; the pop-up goes as it does for a link that leads away.
    Resolve<IModalsManager>().HideAllModals();
    Pass(6);
    EXPECT_FALSE(Sees("TutorialReplay/dialog"));
    EXPECT_TRUE(IsDone());
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// The captain speaks once the go button has come and stands where it stays, and the tap on it that his hand asks for
// both ends his lesson and plays the film.
TEST_F(ReplayLessonTest, TheHandComesOnceTheGoButtonStandsAndATapOnItPlaysTheFilm) {
    WinOnTheLastMove();
    Await("the lesson's bubble", [&] { return Sees("TutorialReplay/dialog/hand"); });
    ASSERT_TRUE(Sees("LevelSuccessModal/go")) << "the hand points at a button that is not there yet";
    const Rect go = Screen::BoundsOf(*driver->FindVisible("LevelSuccessModal/go").front());
    Pass(2);
    const Rect later = Screen::BoundsOf(*driver->FindVisible("LevelSuccessModal/go").front());
    // It pulses a little as it waits for the tap; popping in, it grew from nothing.
    const float pulse = 0.05f * later.width;
    EXPECT_NEAR(go.Center().x, later.Center().x, pulse);
    EXPECT_NEAR(go.Center().y, later.Center().y, pulse);
    EXPECT_NEAR(go.width, later.width, pulse) << "the button was still growing under the hand";

    Tap("LevelSuccessModal/go");
    Await("the lesson's end", [&] { return IsDone(); });
    EXPECT_FALSE(Sees("TutorialReplay/dialog"));
    EXPECT_TRUE(Sees("LevelSuccessModal/replay")) << "one tap on the button plays the film";
}

/// A window's width and height, and how many rows the win's rewards take on the pop-up.
class ReplayLessonInAWindowTest : public ReplayLessonTest, public testing::WithParamInterface<std::array<int, 3>> {
protected:
    void SetUp() override {
        options.engine.window.size = {GetParam()[0], GetParam()[1]};
        ReplayLessonTest::SetUp();
    }
    /// Where the node of that path is drawn, in pixels, with what it holds.
    [[nodiscard]] std::vector<Rect> Drawn(std::string_view path) {
        std::vector<Rect> drawn;
        for (Node* node : driver->FindVisible(path)) {
            node->ForEachInTree(
                [&](Node& part) {
                    const Rect rect =
                        System<Renderer>().ViewOf(part).ScreenBounds(part.LocalRect(), part.WorldMatrix());
                    if (rect.width > 0 && rect.height > 0) drawn.push_back(rect);
                },
                false);
        }
        return drawn;
    }
};

// The captain speaks by the pop-up, and he and his bubble leave its title, the stage it was won at, its stars, the
// rewards the win earned, its buttons and the hand in sight, his words at their size where the window is wide; in a
// wide window, where there is room beside it, the fox as well. His bubble never lies over the fox's: where it would,
// the fox's words wait till he has spoken. In a tall window whose pop-up leaves him no band, he stands over the
// friends' cards rather than shrink till his words no longer read.
TEST_P(ReplayLessonInAWindowTest, TheCaptainStandsByThePopupAndHidesNoneOfWhatItShows) {
    const auto [width, height, rows] = GetParam();
    WinOnTheLastMove(rows > 1 ? RewardMap{{"premium", 5}} : RewardMap{});
    Await("the lesson's bubble", [&] { return Sees("TutorialReplay/dialog/hand"); });
    Pass(1);  // he slides in and comes to his place
    Shot(fmt::format("replay-lesson-{}x{}-{}", width, height, rows));
    const Node& bubble = *driver->FindVisible("TutorialReplay/dialog/sb").front();
    const float unit = bubble.GetInParents<Canvas>()->ScaleFactor();
    // A tall window leaves no band for his words at their size between the pop-up's parts: there he is smaller.
    if (width > height)
        EXPECT_NEAR(Screen::BoundsOf(bubble).width, bubble.Size().x * unit, 1) << "the bubble is drawn at its size";
    else
        EXPECT_GE(Screen::BoundsOf(bubble).width, 0.6f * bubble.Size().x * unit - 1) << "the bubble can be read";
    std::vector<Rect> speaker = Drawn("TutorialReplay/dialog/captain/figure");
    std::ranges::copy(Drawn("TutorialReplay/dialog/sb"), std::back_inserter(speaker));
    ASSERT_GE(speaker.size(), 2u);
    std::vector<const char*> kept{
        "LevelSuccessModal/ribbon/title", "LevelSuccessModal/stageName",    "LevelSuccessModal/hero/star1",
        "LevelSuccessModal/hero/socket2", "LevelSuccessModal/hero/socket3", "LevelSuccessModal/go",
        "LevelSuccessModal/noThanks",     "LevelSuccessModal/rewards",      "TutorialReplay/dialog/hand"};
    if (width > height) kept.push_back("LevelSuccessModal/fennec");
    if (!Drawn("LevelSuccessModal/VisitorSpeechBubble").empty())
        kept.push_back("LevelSuccessModal/VisitorSpeechBubble");
    for (const char* part : kept) {
        const std::vector<Rect> shown = Drawn(part);
        EXPECT_FALSE(shown.empty()) << part;
        for (const Rect& piece : speaker) {
            for (const Rect& other : shown) EXPECT_FALSE(piece.Overlaps(other)) << part;
        }
    }
    // By the pop-up's panel, not across the window from it.
    const std::vector<Rect> panel = Drawn("LevelSuccessModal/window");
    ASSERT_FALSE(panel.empty());
    const Rect window = panel.front();
    float gap = std::numeric_limits<float>::max();
    for (const Rect& piece : speaker) {
        const Vec2 apart = glm::max(glm::max(window.Min() - piece.Max(), piece.Min() - window.Max()), Vec2(0));
        gap = std::min(gap, std::max(apart.x, apart.y));
    }
    EXPECT_LE(gap, 0.02f * width) << "the speaker stands " << gap << " px from the pop-up";

    Tap("TutorialReplay/dialog/tutorialTap");
    Await("the lesson's end", [&] { return IsDone(); });
    EXPECT_TRUE(Sees("LevelSuccessModal/VisitorSpeechBubble")) << "the fox's words come back once he has spoken";
}

INSTANTIATE_TEST_SUITE_P(Windows, ReplayLessonInAWindowTest,
                         testing::Values(std::array{540, 960, 1}, std::array{960, 540, 1}, std::array{540, 960, 2},
                                         std::array{960, 540, 2}));

}  // namespace
}  // namespace QFN
