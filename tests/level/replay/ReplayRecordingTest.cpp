/*
 * Follows the film of a win from recording to payment, and checks when no film is made. A level
 * won with one swap gives the recording controller a reason to film or none, and the success
 * pop-up moves through its states accordingly: replay requested, sharing suggested, shared, or
 * None when nothing was filmed. The recorder's capture, the shared file, the wallet and the
 * recorded analytics show the results. The controller remembers across levels that a video was
 * already offered in this session, so the fixture clears that memory around each test.
 */
#include "currency/Currencies.h"
#include "economy/wallet/WalletManager.h"
#include "engine/system/Device.h"
#include "engine/system/FileSystem.h"
#include "level/popups/LevelSuccessViewPresenter.h"
#include "level/replay/Match3ReplayRecordingController.h"
#include "platform/recording/GameplayCapture.h"
#include "platform/recording/MegacoolRecorderWrapper.h"
#include "platform/share/NativeShare.h"
#include "social/teams/views/AsyncGif.h"
#include "support/LevelFixture.h"
#include "support/RecordedAnalytics.h"

namespace QFN {
namespace {

using namespace Match3;

/// Red matches in row 1 when (1, 1) and (1, 2) swap.
constexpr auto Board = "G Y B G / Y R Y B / R B R G / B G B Y";

class ReplayRecordingTest : public LevelFixture {
protected:
    // The game runs without a display, whose screen is filmed only on request.
    ReplayRecordingTest() { options.engine.window.filmedHeadless = true; }

    void SetUp() override {
        LevelFixture::SetUp();
        // Without this, a film made by an earlier test in the same process would use up the
        // session's one video.
        Match3ReplayRecordingController::ForgetSession();
        analytics = RecordedAnalytics::Add();
    }
    void TearDown() override {
        Match3ReplayRecordingController::ForgetSession();
        LevelFixture::TearDown();
    }

    /// Wins with the one move that the board gives.
    void WinOnTheLastMove() {
        // The swap brings the red of (1, 2) down between the reds at (0, 1) and (2, 1). Those
        // three are the whole goal, so the level is won with no move left.
        OpenBoard({.Picture = Board, .Goals = {{GoalType::Red, 3}}, .Moves = 1});
        Swap({1, 1}, {1, 2});
        Await("the success pop-up", [&] { return IsOpen(ModalsType::LevelSuccess); });
    }
    [[nodiscard]] LevelSuccessViewPresenter& View() {
        return *driver->FindVisible("LevelSuccessModal").front()->Get<LevelSuccessViewPresenter>();
    }
    [[nodiscard]] MegacoolRecorderWrapper& Recorder() {
        // A cast to a reference throws when the registered recorder is of another type, so a wrong
        // set-up fails here rather than at a null pointer.
        return dynamic_cast<MegacoolRecorderWrapper&>(Resolve<ReplayRecorderBase>());
    }
    [[nodiscard]] int64_t Coins() {
        return Resolve<WalletManager>().Balance().GetValueFor(WalletCurrencies::REGULAR_CURRENCY);
    }

    /// The film on the pop-up has the filmed screen's shape, and the window with its title stays on the screen.
    void ExpectTheFilmInItsShapeAndTheWindowOnTheScreen(Vec2 screen) {
        const auto film = driver->Bounds("LevelSuccessModal/replay/screen");
        // A failed ASSERT leaves this helper only; the test that called it goes on.
        ASSERT_TRUE(film);
        // Width over height: 540 / 960 = 0.5625 for the tall screen and 960 / 540, about 1.78, for
        // the wide one.
        EXPECT_NEAR(film->width / film->height, screen.x / screen.y, 0.02f) << film->width << "x" << film->height;
        for (const std::string_view part : {"LevelSuccessModal/window", "LevelSuccessModal/ribbon/title"}) {
            const auto bounds = driver->Bounds(part);
            ASSERT_TRUE(bounds) << part;
            EXPECT_TRUE(Rect(0, 0, screen.x, screen.y).Contains(bounds->Min()) && bounds->Max().y <= screen.y) << part;
        }
    }

    std::shared_ptr<RecordedAnalytics> analytics;
};

TEST_F(ReplayRecordingTest, AWinOnTheLastMoveIsFilmedPreviewedSharedAndPaidFor) {
    WinOnTheLastMove();
    const auto& replay = Controller().Context().Resolve<IMatch3ReplayRecordingController>();
    ASSERT_NE(replay.GetChosenReason(), nullptr);
    EXPECT_EQ(replay.GetChosenReason()->GetTypeName(), "last_move");
    // The pop-up has just opened and the recording is still under way, so the state is read before
    // anything is awaited.
    EXPECT_EQ(View().ViewStateField(), LevelSuccessViewState::WasReplayRequested);

    // The cards play, the recording stops and the fox says why it filmed the win.
    Await("the go button", [&] { return Sees("LevelSuccessModal/go"); });
    // Looked up after the go button has appeared, when the recording has stopped and its number of
    // frames is final. The shared file is compared with it below.
    const GameplayCapture::Recording* clip = Recorder().Capture().Find(MegacoolRecorderWrapper::DefaultRecordingId);
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->frames.size(), 3u);
    EXPECT_FALSE(Recorder().Capture().IsRecording());
    EXPECT_EQ(TextOf("LevelSuccessModal/go/label"), "Watch");
    EXPECT_TRUE(Sees("LevelSuccessModal/noThanks"));

    const auto shot = [this](std::string_view name) {
        // Pictures are written only when REPLAY_SHOTS names a folder; otherwise the calls do
        // nothing and the test's outcome is the same.
        if (const char* folder = std::getenv("REPLAY_SHOTS")) driver->Shot(Path(folder) / fmt::format("{}.png", name));
    };
    shot("watch");
    // The same button serves twice: this tap starts the preview, and the one further down shares
    // the film.
    driver->Tap("LevelSuccessModal/go");
    Frames(3);
    shot("suggested-0");
    EXPECT_EQ(View().ViewStateField(), LevelSuccessViewState::SharingSuggested);
    EXPECT_TRUE(Sees("LevelSuccessModal/replay/screen"));
    EXPECT_TRUE(Sees("LevelSuccessModal/go/shareLabel"));
    // The video takes the cards' place.
    EXPECT_FALSE(Sees("LevelSuccessModal/cards"));
    ExpectTheFilmInItsShapeAndTheWindowOnTheScreen({540, 960});
    EXPECT_EQ(TextOf("LevelSuccessModal/shareRewardNumber"), "+25");
    for (int step = 1; step <= 4; ++step) {
        Pass(0.25);
        shot(fmt::format("suggested-{}", step));
    }

    // Read after the win's own rewards, so that the difference is the sharing reward alone, the
    // same 25 that the button promised.
    const int64_t before = Coins();
    driver->Tap("LevelSuccessModal/go");
    Frames(3);
    EXPECT_EQ(View().ViewStateField(), LevelSuccessViewState::Shared);
    EXPECT_EQ(Coins(), before + 25);
    const Path shared = NativeShare::LastSharedFile();
    ASSERT_FALSE(shared.empty());
    const Bytes gif = System<FileSystem>().Read(shared);
    // Decoding the file proves that it is a real GIF and that no frame was lost between the
    // capture and the share.
    EXPECT_EQ(GifUtils::DecodeGif(gif).frames.size(), clip->frames.size());
    // The message is stored beside the film under the same name, with .txt in place of its
    // extension.
    EXPECT_EQ(AsText(System<FileSystem>().Read(Path(shared).replace_extension(".txt"))),
              "Look how I won this level in Tamsprig!");
    // The event is searched for its parts, so other fields and their order may change without
    // failing the test.
    EXPECT_TRUE(std::ranges::any_of(analytics->events, [](const std::string& event) {
        return event.starts_with("dau_interactions") && event.find("replay_shared") != std::string::npos &&
               event.find("last_move") != std::string::npos;
    }));

    // One video a session: the next remarkable win is not filmed.
    auto& again = Controller().Context().Resolve<IMatch3ReplayRecordingController>();
    again.TryStartRecording();
    EXPECT_FALSE(again.WasRecordingRequested());
}

TEST_F(ReplayRecordingTest, TheLastLevelIsFilmedEvenWithMovesLeft) {
    // One of five moves is used and four remain, so the reason can't be the last move; it comes
    // from the level's id.
    OpenBoard({.Picture = Board, .Goals = {{GoalType::Red, 3}}, .Moves = 5, .LevelUid = "paris100"});
    Swap({1, 1}, {1, 2});
    Await("the success pop-up", [&] { return IsOpen(ModalsType::LevelSuccess); });
    const auto& replay = Controller().Context().Resolve<IMatch3ReplayRecordingController>();
    ASSERT_NE(replay.GetChosenReason(), nullptr);
    EXPECT_EQ(replay.GetChosenReason()->GetTypeName(), "final_level");
    EXPECT_EQ(View().ViewStateField(), LevelSuccessViewState::WasReplayRequested);
}

TEST_F(ReplayRecordingTest, AWinWithMovesLeftOnAnOrdinaryLevelIsNotFilmed) {
    // The same board and swap as in the filmed cases, with four moves left and no special level,
    // so neither reason applies.
    OpenBoard({.Picture = Board, .Goals = {{GoalType::Red, 3}}, .Moves = 5});
    Swap({1, 1}, {1, 2});
    Await("the success pop-up", [&] { return IsOpen(ModalsType::LevelSuccess); });
    EXPECT_EQ(View().ViewStateField(), LevelSuccessViewState::None);
    EXPECT_EQ(Recorder().Capture().Find(MegacoolRecorderWrapper::DefaultRecordingId), nullptr);
}

TEST_F(ReplayRecordingTest, NothingIsFilmedWithoutANetwork) {
    OpenBoard({.Picture = Board, .Goals = {{GoalType::Red, 3}}, .Moves = 1});
    // The network has to be gone before the swap, because the decision to film is taken as the
    // level is won. It is restored once the pop-up is open.
    System<Device>().isNetworkReachable = false;
    Swap({1, 1}, {1, 2});
    Await("the success pop-up", [&] { return IsOpen(ModalsType::LevelSuccess); });
    System<Device>().isNetworkReachable = true;
    EXPECT_EQ(View().ViewStateField(), LevelSuccessViewState::None);
    EXPECT_FALSE(Controller().Context().Resolve<IMatch3ReplayRecordingController>().GetChosenReason());
}

/// A laptop's window films a wide screen.
class WideReplayRecordingTest : public ReplayRecordingTest {
protected:
    // The base constructor has already run, so the request to film without a display stays in
    // force and only the size changes.
    WideReplayRecordingTest() { options.engine.window.size = {960, 540}; }
};

TEST_F(WideReplayRecordingTest, AWideFilmIsShownInAWideFrameInsideTheWindow) {
    WinOnTheLastMove();
    Await("the go button", [&] { return Sees("LevelSuccessModal/go"); });
    driver->Tap("LevelSuccessModal/go");
    // Time for the preview to open and take its final shape before it is measured.
    Pass(1);
    ASSERT_EQ(View().ViewStateField(), LevelSuccessViewState::SharingSuggested);
    ExpectTheFilmInItsShapeAndTheWindowOnTheScreen({960, 540});
}

class UnfilmedReplayRecordingTest : public ReplayRecordingTest {
protected:
    // Runs after the base constructor and so overrides the true that was set there.
    UnfilmedReplayRecordingTest() { options.engine.window.filmedHeadless = false; }
};

TEST_F(UnfilmedReplayRecordingTest, WithoutAScreenToFilmAWinOnTheLastMoveOffersNoVideo) {
    WinOnTheLastMove();
    // The win itself qualifies, as in the first test. What is missing is an active recorder, so
    // the controller never asks for a film and the pop-up stays in its plain state.
    EXPECT_FALSE(Recorder().IsActive());
    EXPECT_EQ(View().ViewStateField(), LevelSuccessViewState::None);
    EXPECT_FALSE(Controller().Context().Resolve<IMatch3ReplayRecordingController>().WasRecordingRequested());
    EXPECT_EQ(Recorder().Capture().Find(MegacoolRecorderWrapper::DefaultRecordingId), nullptr);
}

}  // namespace
}  // namespace QFN
