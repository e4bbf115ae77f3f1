// The lesson of the success pop-up that offers the film of a remarkable win.
#include <httplib.h>

#include <atomic>
#include <regex>
#include <thread>

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "engine/system/Http.h"
#include "level/replay/Match3ReplayRecordingController.h"
#include "net/RpcComm.h"
#include "support/LevelFixture.h"
#include "ui/framework/modals/IModalsManager.h"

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
        std::smatch parts;
        if (!std::regex_match(_server, parts, std::regex("(https?://[^/]+)(/.*)"))) throw std::runtime_error(_server);
        const std::string host = parts[1], base = parts[2];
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

    /// Wins with the one move that the board gives, which the game films.
    void WinOnTheLastMove() {
        OpenBoard({.Picture = Board, .Goals = {{GoalType::Red, 3}}, .Moves = 1, .LevelUid = "paris5"});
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

}  // namespace
}  // namespace QFN
