/*
 * Opens the pop-ups of the tulip fair and of the daily collections in a game under test and checks
 * what they show, pay and lead to. The tests write score, news flag and status straight into an
 * event's State, then either build a GameEventViewModel and inspect its numbers, or call ShowEvent
 * and Settle and read the window by node path. State has to be set before the model or the window
 * is made, since both are built from it. One parameterised suite repeats the fair's piece checks
 * in two window sizes, and the last tests look at colours and reward texts.
 */
#include <algorithm>
#include <cmath>

#include "account/login/IAccountManager.h"
#include "core/events/IEventDispatcher.h"
#include "economy/wallet/WalletManager.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/system/FileSystem.h"
#include "engine/text/Text.h"
#include "liveops/events/CollectionGameEvent.h"
#include "liveops/events/CompletionGameEvent.h"
#include "liveops/events/GameEventManager.h"
#include "liveops/events/ui/popups/DailyCollectGameEventModal.h"
#include "liveops/events/ui/popups/GameEventModal.h"
#include "liveops/events/ui/popups/GameEventVictoryModal.h"
#include "net/TimeManager.h"
#include "support/EventPopupFixture.h"
#include "support/EveryLanguage.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensBuilder.h"

namespace QFN::GameEventModalTests {
namespace {

using enum GameEventStatus;

// The inherited nextLevels counts the requests to go on to a level. Tests compare it around a tap,
// so a check for "no level" means that the number did not move, which need not be zero.
class GameEventModalTest : public EventPopupFixture {
protected:
    GameEventModalTest() : EventPopupFixture("paris5") {}

    // Looks the event up on each call instead of keeping a reference. The cast to a reference
    // throws std::bad_cast if the uid belongs to another kind of event, which ends the test there.
    [[nodiscard]] CompletionGameEvent& Fair() {
        return dynamic_cast<CompletionGameEvent&>(*Events().FindGameEventByUid("tulipfair"));
    }

    /// The fair at that score, the pieces of its last change still to be seen.
    void Score(int score, int delta) {
        // Writing the state directly goes round AddScore, so nothing cuts the score to the goal or
        // moves the status. A test that wants a finished fair has to set Status as well.
        Fair().State->CurrentScore = score;
        Fair().State->LastAddedScoreDelta = delta;
        // The flag goes up even for a delta of 0. Tests that want a visit without news must clear
        // it after calling Score, not before.
        Fair().State->WaittingToBeNotified = true;
    }
};

TEST_F(GameEventModalTest, TheModeFollowsTheStatusAndOnlyTheNewPiecesFlyIn) {
    ASSERT_EQ(Fair().Status(), Active);
    Score(25, 10);
    // With 25 points of which 10 are new, the model starts from 25 - 10 = 15, the score before the
    // win, and hands over the 10 separately for the window to add on screen.
    const GameEventViewModel running = GameEventViewModel::CreateViewModel(GameEventOpeningReason::AutoOpen, Fair());
    EXPECT_EQ(running.ViewMode, GameEventViewMode::Active);
    EXPECT_EQ(running.CurScoreToSet, 15);
    EXPECT_EQ(running.CurScoreDeltaToShow, 10);
    // Reduces a model to two counts, the pieces shown at once and then those that fly in, so that
    // later models can be compared with this first one in a single check.
    const auto pieces = [](const GameEventViewModel& model) {
        return std::pair(model.CoordsToInstantShow.size(), model.CoordsToAnimateShowing.size());
    };
    const auto [instant, animated] = pieces(running);
    EXPECT_GE(animated, 1u) << "the milestone just reached opened a piece";
    EXPECT_GT(TotalSeconds(running.TimeLeftGetter("")), 0);
    EXPECT_EQ(running.TotalJigsawPieces, 10) << "a piece for each tenth of the goal";
    // Pieces count as uncovered whichever list they are in, so the number left is 10 less both
    // counts and does not wait for the flight.
    EXPECT_EQ(running.JigsawLeft(), 10 - static_cast<int>(instant + animated));

    // The delta of 10 stays in the state. With the flag down and the window opened by hand, the
    // same pieces all move to the instant list and the animated one is empty.
    Fair().State->WaittingToBeNotified = false;
    EXPECT_EQ(pieces(GameEventViewModel::CreateViewModel(GameEventOpeningReason::ManualOpen, Fair())),
              std::pair(instant + animated, size_t{0}))
        << "a manual visit with nothing new shows every piece at once";

    // State holds the status as a plain int, hence the cast. A failed fair keeps the pieces it had
    // won, but none fly in and its time left is zero.
    Fair().State->Status = static_cast<int>(Failed);
    const GameEventViewModel failed = GameEventViewModel::CreateViewModel(GameEventOpeningReason::AutoOpen, Fair());
    EXPECT_EQ(failed.ViewMode, GameEventViewMode::Failure);
    EXPECT_EQ(pieces(failed), std::pair(instant + animated, size_t{0}));
    EXPECT_EQ(TotalSeconds(failed.TimeLeftGetter("")), 0);

    // Both won states show the whole picture although the score is still 25, so here it is the
    // status and not the score that opens the pieces.
    for (const auto& [status, mode, allOpen] : {std::tuple{Accomplished, GameEventViewMode::WanderfeedInvite, true},
                                                {AccomplishedWanderfeedViewed, GameEventViewMode::Success, true}}) {
        Fair().State->Status = static_cast<int>(status);
        const GameEventViewModel model =
            GameEventViewModel::CreateViewModel(GameEventOpeningReason::ManualOpen, Fair());
        EXPECT_EQ(model.ViewMode, mode) << ToString(status);
        EXPECT_EQ(model.AreAllJigsawsOpened, allOpen);
    }

    // These two calls are made just for the errors they log: first a reason that opens nothing,
    // then a status that has no view.
    std::ignore = GameEventViewModel::CreateViewModel(GameEventOpeningReason::None, Fair());
    Fair().State->Status = static_cast<int>(EndRewardCollected);
    std::ignore = GameEventViewModel::CreateViewModel(GameEventOpeningReason::ManualOpen, Fair());
    // ElementsAre wants exactly these two errors in this order, so it also proves that none of the
    // models built earlier in the test logged one.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Unknown game event modal opening reason None"),
                                                   testing::HasSubstr("Can not show game event modal for status")));
}

TEST_F(GameEventModalTest, GoClosesThePictureAndAsksForTheNextLevel) {
    Score(25, 10);
    Events().ShowEvent("tulipfair", ShowMode::Immediate);
    Settle();
    // The news of a fair that has just started comes with Madame Odile's opening dialog, under the fair's header.
    ASSERT_TRUE(IsOpen(ModalsType::DialogModal));
    EXPECT_EQ(TextOf("DialogModal/completion/ribbon/title"), "Stories");
    EXPECT_EQ(TextOf("DialogModal/completion/subtitle"), "The Tulip Fair");
    EXPECT_EQ(HearOutDialog(), 2);
    ASSERT_TRUE(IsOpen(ModalsType::GameEvent));
    EXPECT_TRUE(Sees("picture"));
    EXPECT_FALSE(Sees("collect"));
    // The button appears after the pieces have flown in, so waiting for it is how the test knows
    // that the animation is over. Tapping earlier would find nothing to tap.
    Await("the new pieces", [&] { return Sees("go"); });
    // The picture is written only when the environment names a folder; an ordinary run leaves no
    // file behind.
    if (const char* folder = std::getenv("TAMSPRIG_FILM_DIR"))
        System<FileSystem>().Write(Path(folder) / "fair.png", System<Renderer>().Screenshot().EncodePng());
    // The tap closes the window at once, but the request for a level is held back by the dialog
    // that follows. That is why nextLevels is read both before and after HearOutDialog.
    Tap("go");
    EXPECT_FALSE(IsOpen(ModalsType::GameEvent));
    // The fennec's tip follows the opening's picture, and the next level waits for it.
    EXPECT_EQ(nextLevels, 0);
    EXPECT_EQ(HearOutDialog(), 1);
    EXPECT_EQ(nextLevels, 1);
    EXPECT_FALSE(Fair().WaitingToBeNotified()) << "the news was seen";

    // On this second opening the news has been seen, so no dialog stands in front of the window
    // and Back reaches the fair itself. The count stays at the 1 that the first visit left.
    Events().ShowEvent("tulipfair", ShowMode::Immediate);
    Settle();
    Back();
    EXPECT_FALSE(IsOpen(ModalsType::GameEvent));
    EXPECT_EQ(nextLevels, 1) << "closing leads nowhere";
}

TEST_F(GameEventModalTest, TheBarCountsPiecesBesideAPieceAndTheTulipStandsWithTheRules) {
    // The bar counts the pieces uncovered; the map's button counts tulips towards the next piece, so the pop-up's bar
    // must not wear the tulip.
    Score(25, 0);
    // Score has just raised the flag, so it is lowered here to have every piece in
    // CoordsToInstantShow, the one list that is counted below.
    Fair().State->WaittingToBeNotified = false;
    const size_t pieces =
        GameEventViewModel::CreateViewModel(GameEventOpeningReason::ManualOpen, Fair()).CoordsToInstantShow.size();
    // 25 points at 10 a piece uncover 2 pieces, and the 5 points over are what the rules show as
    // "5 / 10". The bar reads "2/10" from the same score.
    ASSERT_EQ(pieces, 2u);
    Events().ShowEvent("tulipfair", ShowMode::Immediate);
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::GameEvent));
    EXPECT_EQ(TextOf("bar/count"), fmt::format("{}/10", pieces));
    EXPECT_TRUE(Sees("barHolder/piece"));
    EXPECT_FALSE(Sees("barHolder/scoreIcon"));
    EXPECT_TRUE(Sees("rules/scoreIcon"));
    EXPECT_TRUE(Sees("rules/long"));
    EXPECT_EQ(TextOf("rules/scoreCount"), "5 / 10") << "the tulips towards the next piece, under the tulip";
}

TEST_F(GameEventModalTest, ThePictureIsWholeWhenTheFairIsWonAndNotBefore) {
    // Sets score and status together, because a score at the goal with an Active status is a state
    // that AddScore would not leave behind. The result is the number of pieces still covered.
    const auto left = [&](int score) {
        Score(score, 0);
        Fair().State->Status = static_cast<int>(score < Fair().ScoreGoal() ? Active : Accomplished);
        return GameEventViewModel::CreateViewModel(GameEventOpeningReason::ManualOpen, Fair()).JigsawLeft();
    };
    EXPECT_EQ(left(0), 10) << "no piece shows before a tulip is won";
    // One point short of a goal of 100 is 99, which makes 9 full tenths, so one piece is still
    // covered.
    EXPECT_EQ(left(Fair().ScoreGoal() - 1), 1);
    EXPECT_EQ(left(Fair().ScoreGoal()), 0);
    // Relies on the state left by the last call above: score at the goal and status Accomplished.
    EXPECT_THAT(GameEventViewModel::CreateViewModel(GameEventOpeningReason::ManualOpen, Fair()).LongText,
                testing::HasSubstr("See the place"))
        << "the whole picture says what its button leads to";
}

/// The fair's window in a phone's window and in a laptop's.
class GameEventModalInAWindowTest : public GameEventModalTest, public testing::WithParamInterface<std::array<int, 2>> {
protected:
    // The size goes into the options before the inherited SetUp runs, so that the game starts in a
    // window of that size. Setting it afterwards would come too late for the start.
    void SetUp() override {
        options.engine.window.size = {GetParam()[0], GetParam()[1]};
        GameEventModalTest::SetUp();
    }
};

// Compares position and size side by side with a tolerance of less than one unit, which absorbs
// rounding from layout and scaling. An x of 10 is near 10.9 but not near 11.
bool Near(const Rect& a, const Rect& b) {
    return std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1 && std::abs(a.width - b.width) < 1 &&
           std::abs(a.height - b.height) < 1;
}

// At every score from the first to the goal, and whether the pieces of the last win are still to fly in or not: the
// places drawn are the goal's pieces, the pieces shown are those won, and the places still covered, the count left
// above the picture and the count on the bar are one story; the places fill the picture's frame.
TEST_P(GameEventModalInAWindowTest, ThePiecesShownTheCoveredPlacesAndBothCountsAgreeAtEveryStep) {
    // Disagreements are collected as text and not asserted one by one, so a single run names each
    // score and place that is wrong instead of stopping at the first.
    std::vector<std::string> faults;
    const int goal = Fair().ScoreGoal();
    // The values include 5, 64 and 99, which lie between tenths, where rounding the wrong way
    // would show. With and without news this makes 28 openings for each window size.
    for (const int score : {0, 5, 10, 20, 30, 40, 50, 60, 64, 70, 80, 90, 99, 100}) {
        for (const bool news : {false, true}) {
            Fair().State->Status = static_cast<int>(score < goal ? Active : Accomplished);
            // The delta never exceeds the score, so the score before the win cannot fall below 0.
            // At 64 with news the win began at 58, and the piece for 60 is the one that flies in;
            // at 99 it began at 93 and brings no new piece.
            Score(score, news ? std::min(score, 6) : 0);
            // Overrides the flag that Score has just raised, which makes the first pass of the
            // inner loop a visit without news.
            Fair().State->WaittingToBeNotified = news;
            Events().ShowEvent("tulipfair", ShowMode::Immediate);
            Settle();
            // The news of the first tenth and of the last piece is told first.
            if (IsOpen(ModalsType::DialogModal)) HearOutDialog();
            const std::string step = fmt::format("score {}{}", score, news ? ", pieces flying in" : "");
            // Without a window there is nothing to measure, so the step is noted and the loop goes
            // on to the next one.
            if (!IsOpen(ModalsType::GameEvent)) {
                faults.push_back(step + ": no window");
                continue;
            }
            // A running fair ends its flight with "go" and a won one with "wanderfeed". Counting
            // pieces before either is seen would catch some still in the air.
            Await("the pieces' flight", [&] { return Sees("go") || Sees("wanderfeed"); });
            // Integer division drops the unfinished tenth: 64 leaves 10 - 6 = 4 covered, 99 leaves
            // 1, and 5 leaves all 10.
            const int left = score < goal ? 10 - score / 10 : 0;
            int shown = 0;
            Node& picture = *driver->FindVisible("frame/picture").at(0);
            const Rect frame = picture.WorldRect();
            float covered = 0;
            const int places = static_cast<int>(picture.Find("covers")->Children().size());
            if (places != CompletionGameEvent::MilestonesCountConst)
                faults.push_back(fmt::format("{}: {} places for a goal of {} pieces", step, places,
                                             CompletionGameEvent::MilestonesCountConst));
            // The nodes are numbered from 1, so the loop runs up to and including the number of
            // places.
            for (int i = 1; i <= places; ++i) {
                Node* found = picture.Find(fmt::format("covers/cover{}", i));
                if (!found) {
                    faults.push_back(fmt::format("{}: place {} has no covered look", step, i));
                    continue;
                }
                Node& piece = *picture.Find(fmt::format("flight/piece{}", i));
                Node& cover = *found;
                if (Driver::IsSeen(piece)) ++shown;
                // A place must show its cover or its piece; seeing neither would mean a hole in
                // the picture.
                if (!Driver::IsSeen(cover) && !Driver::IsSeen(piece))
                    faults.push_back(fmt::format("{}: place {} shows nothing", step, i));
                if (!Near(piece.WorldRect(), cover.WorldRect()))
                    faults.push_back(fmt::format("{}: piece {} is not over its place", step, i));
                // Only the part of a cover inside the frame counts, so a shape that hangs over the
                // edge cannot make up for a gap elsewhere.
                const Rect inside = Intersection(cover.WorldRect(), frame);
                covered += inside.width * inside.height;
            }
            // The allowance is the frame's width times one unit, a strip one unit high. A frame of
            // 300 by 200 has 60000 and may differ by 300. Gaps make the sum too small and
            // overlaps, counted twice, make it too large.
            if (std::abs(covered - frame.width * frame.height) > frame.width)
                faults.push_back(fmt::format("{}: the places cover {} of the picture's {}", step, covered,
                                             frame.width * frame.height));
            if (left == 0) {
                // Seen whole at once, or its last piece landed.
                if (!Sees("frame/picture/complete") && shown != places)
                    faults.push_back(step + ": the whole picture does not show");
                if (!Sees("headline/congrats")) faults.push_back(step + ": no congratulation");
                if (Sees("headline/top")) faults.push_back(step + ": a count left over the whole picture");
            } else {
                if (shown != places - left)
                    faults.push_back(fmt::format("{}: {} pieces shown, {} left", step, shown, left));
                if (TextOf("headline/top") != fmt::format("Pieces left to uncover: {}", left))
                    faults.push_back(fmt::format("{}: \"{}\" with {} left", step, TextOf("headline/top"), left));
            }
            if (TextOf("bar/count") != fmt::format("{}/10", 10 - left))
                faults.push_back(fmt::format("{}: the bar says {} with {} left", step, TextOf("bar/count"), left));
            // Closes the window before the next step, so that each step reads a window built from
            // its own state and not one left from the step before.
            Resolve<IModalsManager>().HideAllModals();
            Settle();
        }
    }
    EXPECT_THAT(faults, testing::IsEmpty());
}

// A tall window and a wide one. The name generator yields "540x960" and "960x540", since
// GoogleTest accepts only letters, digits and underscores in a parameter's name and wants each
// name to be unique.
INSTANTIATE_TEST_SUITE_P(Windows, GameEventModalInAWindowTest,
                         testing::Values(std::array{540, 960}, std::array{960, 540}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param[0], info.param[1]); });

TEST_F(GameEventModalTest, AFailedFairPaysItsConsolationOnceThePictureHasClosed) {
    Score(25, 0);
    Fair().State->WaittingToBeNotified = false;
    Fair().State->Status = static_cast<int>(Failed);
    // Taken before the window opens, so that the two checks below can tell opening from closing:
    // showing the failure pays nothing, and the tap on "go" adds the 50.
    const int64_t before = Coins();
    Events().ShowEvent("tulipfair", ShowMode::Immediate);
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::GameEvent));
    EXPECT_TRUE(Sees("failed"));
    EXPECT_EQ(Coins(), before);
    Tap("go");
    EXPECT_EQ(nextLevels, 0) << "a failed event leads to no level";
    EXPECT_EQ(Coins(), before + 50);
    EXPECT_EQ(Fair().Status(), FailureRewardCollected);
    // Once the coins have flown, Madame Odile says goodbye until the next fair.
    Tap("CurrenciesRewardModal/collect");
    Await("the goodbye", [&] { return IsOpen(ModalsType::DialogModal); });
    const std::string line = "DialogModal/message1/bubble/label";
    // The label can be seen while it holds a single space, before its line is written, so both
    // conditions are needed before the text is read.
    Await("its line", [&] { return Sees(line) && TextOf(line) != " "; });
    EXPECT_THAT(TextOf(line), testing::StartsWith("The fair closed before"));
    EXPECT_EQ(HearOutDialog(), 1);
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

TEST_F(GameEventModalTest, ACollectedFairOpensTheVictoryAndItsCloseRunsOn) {
    // The status alone decides which window opens: the same ShowEvent call that brings up the fair
    // for the other states brings up the victory here.
    Fair().State->Status = static_cast<int>(AccomplishmentRewardCollected);
    Fair().State->CurrentScore = 100;
    Events().ShowEvent("tulipfair", ShowMode::Immediate);
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::GameEventVictory));
    // The window being open does not mean that the fair's own content is in it yet, so the picture
    // is awaited before anything under the holder is checked.
    Await("the fair's own victory", [&] { return Sees("holder/picture"); });
    EXPECT_TRUE(Sees("holder/tulip2"));
    if (const char* folder = std::getenv("TAMSPRIG_FILM_DIR"))
        System<FileSystem>().Write(Path(folder) / "fair-victory.png", System<Renderer>().Screenshot().EncodePng());
    Tap("ok");
    EXPECT_FALSE(IsOpen(ModalsType::GameEventVictory));
}

TEST_F(GameEventModalTest, TheDailyCollectionShowsItsStepAndPlayLeadsToALevel) {
    GoTo(std::chrono::Saturday);
    auto& collection = dynamic_cast<CollectionGameEvent&>(*Events().FindGameEventByUid("dailycollect2"));
    ASSERT_EQ(collection.Status(), Active);
    // Steps add up along one running score. The first takes 15, so 18 stands 18 - 15 = 3 into the
    // second step, whose goal is 10.
    collection.State->CurrentScore = 18;
    Events().ShowEvent("dailycollect2", ShowMode::Immediate);
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::DailyCollectInfo));
    EXPECT_EQ(TextOf("bar/count"), "3/10") << "the second step counts from the first one's 15";
    EXPECT_EQ(TextOf("stepPrize/ribbon/label"), "15m") << "endless lives count minutes";
    EXPECT_EQ(TextOf("grand/amount"), "1");
    EXPECT_THAT(TextOf("goalText"), testing::HasSubstr("10"));
    Tap("play");
    EXPECT_FALSE(IsOpen(ModalsType::DailyCollectInfo));
    EXPECT_EQ(nextLevels, 1);

    Events().ShowEvent("dailycollect2", ShowMode::Immediate);
    Settle();
    Back();
    EXPECT_EQ(nextLevels, 1);
}

// A day of power-ups, a step for each kind that a day can collect.
constexpr std::string_view FourPowerUps =
    "fest: {GameplayType: Collection, SchedulingType: Weekday, WeekdaysSchedule: Saturday, DurationInDays: 1, "
    "RequiredLevelUid: paris2, DisplayName: GE_DAILYCOLLECT_NAME, DailyMilestoneConfigs: [{Goal: 'bomb=1', Reward: "
    "regular=20}, {Goal: 'colorbomb=1', Reward: life_inf=15}, {Goal: 'linebreaker=1', Reward: regular=30}, "
    "{Goal: 'propeller=1', Reward: 'regular=50,bomb=1'}]}";

// The fest's picture is the power-up that its step collects, where it was a rocket on every day; and once the last
// step is reached the pop-up says that the day is done where Play stood, beside the prize of that step, where it
// offered Play at "1/1".
TEST_F(GameEventModalTest, TheBlastFestShowsWhatItsStepCollectsAndSaysWhenItIsDone) {
    // The config is served before the clock moves to Saturday and before the event is looked up,
    // so that the event found is the one described by this text.
    ServeConfig("GameEventConfig", FourPowerUps, true);
    GoTo(std::chrono::Saturday);
    auto& fest = dynamic_cast<CollectionGameEvent&>(*Events().FindGameEventByUid("fest"));
    ASSERT_EQ(fest.Status(), Active);
    const std::string_view pictures[] = {"bomb", "colorbomb", "linebreaker", "propeller"};
    // Writes the score straight into the state, which leaves the status Active, then reports
    // whether the window came up. The caller has to close it before opening the next.
    const auto open = [&](int score) {
        fest.State->CurrentScore = score;
        Events().ShowEvent("fest", ShowMode::Immediate);
        Settle();
        return IsOpen(ModalsType::DailyCollectInfo);
    };
    // Each goal is 1, so the score equals the index of the step: score 2 means that two steps are
    // done and the line breaker is being collected.
    for (int step = 0; step < 4; ++step) {
        ASSERT_TRUE(open(step)) << pictures[step];
        EXPECT_EQ(TextOf("ribbon/title"), "Blast Fest") << pictures[step];
        EXPECT_FALSE(Sees("party")) << pictures[step];
        // All four pictures are looked at on each step, so a leftover picture from another step is
        // caught as well as a missing one.
        for (const std::string_view picture : pictures)
            EXPECT_EQ(Sees(fmt::format("rockets/{}", picture)), picture == pictures[step]) << pictures[step];
        EXPECT_TRUE(Sees("play")) << pictures[step];
        EXPECT_FALSE(Sees("done")) << pictures[step];
        Back();
        Settle();
    }
    // The loop left the score at 3. Adding through the event brings it to 4, the sum of the goals,
    // and lets the event itself move to Accomplished, which writing the score would not do.
    fest.AddScore(1);
    ASSERT_EQ(fest.Status(), Accomplished);
    ASSERT_TRUE(open(fest.CurrentScore()));
    EXPECT_EQ(TextOf("bar/count"), "1/1");
    EXPECT_TRUE(Sees("rockets/propeller"));
    EXPECT_FALSE(Sees("play")) << "nothing is left to play for";
    EXPECT_TRUE(Sees("done"));
    EXPECT_EQ(TextOf("done/label"), "Well done!");
    EXPECT_TRUE(Sees("stepPrize/icon")) << "what the last step pays";
    if (const char* folder = std::getenv("TAMSPRIG_FILM_DIR"))
        System<FileSystem>().Write(Path(folder) / "fest-done.png", System<Renderer>().Screenshot().EncodePng());
    Back();
    Settle();
    EXPECT_EQ(nextLevels, 0);
}

/// The contrast of two colours by their relative luminance, from 1 (the same) to 21 (black on white).
float Contrast(const Color& one, const Color& other) {
    const auto luminance = [](const Color& c) {
        // Turns a channel from its sRGB value into linear light, with a straight line near black
        // and a power curve above it. A channel of 0.5 becomes about 0.21.
        const auto linear = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const auto [dark, light] = std::minmax(luminance(one), luminance(other));
    return (light + 0.05f) / (dark + 0.05f);
}

TEST_F(GameEventModalTest, TheGoalsColouredWordsReadOnTheCardWhateverTheDaysColour) {
    GoTo(std::chrono::Saturday);
    auto& collection = dynamic_cast<CollectionGameEvent&>(*Events().FindGameEventByUid("dailycollect2"));
    // A separate instance of the template, used just to ask for colours. The window on screen is
    // another one, opened by ShowEvent below.
    auto& view =
        *FindAsset<Template>("DailyCollectEventModal")->Instantiate().Get<DailyCollectGameEventViewPresenter>();
    // A step of blue tiles, then one of colour bombs, which takes the light orange of the rocket fest.
    for (const int score : {0, 25}) {
        // 0 is the start of the first step, and 25 is the start of the third, after goals of 15
        // and 10.
        collection.State->CurrentScore = score;
        Events().ShowEvent("dailycollect2", ShowMode::Immediate);
        Settle();
        ASSERT_TRUE(IsOpen(ModalsType::DailyCollectInfo));
        const Text& goal = driver->FindVisible("goalText").at(0)->Require<Text>();
        const Color highlight = view.GetEventColors(collection).first;
        EXPECT_GE(goal.outline, 3.0f) << score;
        // The letters are compared with their own outline because that is the colour that touches
        // them, whatever lies behind. 4.5 is the ratio that WCAG asks of normal text.
        EXPECT_GE(Contrast(highlight, goal.outlineColor), 4.5f) << score;
        Back();
        Settle();
    }
}

TEST_F(GameEventModalTest, ATimedRewardWritesItsMinutesInTheLanguageOfTheGame) {
    CollectionMilestone lives;
    lives.RewardUid = "life_inf";
    lives.RewardNumber = 15;
    CollectionMilestone coins;
    coins.RewardUid = "regular";
    coins.RewardNumber = 1500;
    // Only three languages have their exact text pinned. In the others it is enough that the 15
    // appears, so a translation may change its wording without breaking the test.
    const std::map<std::string_view, std::string> expected = {{"EN", "15m"}, {"JA", "15分"}, {"PT", "15 min"}};
    InEveryLanguage([&](LocalizationManager& texts, std::string_view code) {
        if (const auto it = expected.find(code); it != expected.end())
            EXPECT_EQ(lives.RewardAmountText(&texts), it->second);
        EXPECT_NE(lives.RewardAmountText(&texts).find("15"), std::string::npos) << code;
        EXPECT_EQ(coins.RewardAmountText(&texts), "1500") << code;
    });
}

TEST_F(GameEventModalTest, ATargetThatTheColourTableLacksTakesTheUndefinedColours) {
    GoTo(std::chrono::Saturday);
    auto& collection = dynamic_cast<CollectionGameEvent&>(*Events().FindGameEventByUid("dailycollect2"));
    auto& view =
        *FindAsset<Template>("DailyCollectEventModal")->Instantiate().Get<DailyCollectGameEventViewPresenter>();
    const auto [blue, blueDark] = view.GetEventColors(collection);
    EXPECT_NEAR(blue.b, 1.0f, 0.01f) << "the first step is blue";
    // The first two steps take 15 + 10 = 25, so this score moves the same event on to its colour
    // bombs, and the next call answers for that step.
    collection.State->CurrentScore = 25;
    const auto [bombs, bombsDark] = view.GetEventColors(collection);
    EXPECT_NEAR(bombs.r, 1.0f, 0.01f) << "colour bombs have no colour of their own";
    EXPECT_NEAR(bombs.g, 0xb6 / 255.0f, 0.01f);
}

}  // namespace
}  // namespace QFN::GameEventModalTests
