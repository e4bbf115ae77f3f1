// Plays a cascade, each power-up, combination and item, and a win. With BOARD_SHOTS set, each leaves a film strip.
#include "support/PlaybackFixture.h"

namespace QFN::Match3 {
namespace {

/// `1` and `2` are what a scene plays with. Swapping [4,0] and [4,1] makes a rocket, and a match after that.
constexpr std::string_view Plain = R"(
    R^ G^ B^ Y^ P^ R^ G^ B^ Y^
    B  Y  P  R  G  B  Y  P  R
    P  R  G  B  Y  P  R  G  B
    G  B  Y  P  R  G  B  Y  P
    Y  P  R  1  2  Y  P  R  G
    R  G  B  Y  P  R  G  B  Y
    B  Y  G  B  G  Y  B  P  R
    P  G  R  R  P  R  Y  Y  B
    G  B  Y  P  R  G  B  R  P)";

// One parameter of the suite. `First` and `Second` fill the places `1` and `2` of the board, and
// `Name` serves both the film and the test, so it has to be unique and made of letters, digits or
// underscores.
struct Scene {
    std::string Name;
    std::string First, Second;
    IPlayerInput Input;
    float Seconds;
};

// Rows are counted from the bottom, so `1` lies at [3,4] and `2` at [4,4]. The swap joins the two,
// while the tap sets off `2` alone; that is why a scene with a single power-up names it second.
const IPlayerInput Together = PlayerInputSwap{{{3, 4}, {4, 4}}};
const IPlayerInput Tap = PlayerInputDoubleTap{{4, 4}};

const Scene Scenes[] = {
    {"Cascade", "Green", "Blue", PlayerInputSwap{{{4, 0}, {4, 1}}}, 1.33f},
    {"Rocket", "Green", "RowBreaker", Tap, 0.8f},
    {"RocketUpright", "Green", "ColumnBreaker", Tap, 1.6f},
    {"Bomb", "Green", "Bomb", Tap, 1.33f},
    {"Propeller", "Green", "Propeller", Tap, 1.87f},
    {"ColorBomb", "Green", "ColorBomb", Together, 1.87f},
    {"RocketAndRocket", "RowBreaker", "ColumnBreaker", Together, 1.07f},
    {"RocketAndBomb", "RowBreaker", "Bomb", Together, 2.13f},
    {"RocketAndPropeller", "RowBreaker", "Propeller", Together, 2.4f},
    {"RocketAndColorBomb", "RowBreaker", "ColorBomb", Together, 3.2f},
    {"BombAndBomb", "Bomb", "Bomb", Together, 2.4f},
    {"BombAndPropeller", "Bomb", "Propeller", Together, 2.4f},
    {"BombAndColorBomb", "Bomb", "ColorBomb", Together, 3.2f},
    {"PropellerAndPropeller", "Propeller", "Propeller", Together, 2.13f},
    {"PropellerAndColorBomb", "Propeller", "ColorBomb", Together, 4},
    {"ColorBombAndColorBomb", "ColorBomb", "ColorBomb", Together, 4.27f},
    {"Shovel", "Green", "Blue", PlayerInputItemShovel{{4, 4}}, 1.33f},
    {"Balloon", "Green", "Blue", PlayerInputItemBallon{{4, 4}}, 2.4f},
    {"Wind", "Green", "Blue", PlayerInputItemWind{{1, 6}, {7, 3}}, 2.4f},
    {"Reshuffle", "Green", "Blue", PlayerInputItemReshuffle{}, 1.6f},
    {"Rain", "Green", "Blue", PlayerInputItemRain{0.15f}, 5.33f},
};

// The scenes and the win share this fixture. `GetParam` may only be called in the parameterised
// test; the win test has no scene.
class PlaybackLooks : public PlaybackFixture, public testing::WithParamInterface<Scene> {
protected:
    void ExpectMoveToEndCleanly() {
        // The film may stop before the move is over. The rest has to be played first, since
        // effects that are still running have not gone back to their pools.
        FinishMove();
        EXPECT_EQ(attempt->MovesEnded, 1);
        ExpectPoolsComplete();
    }
};

TEST_P(PlaybackLooks, PlaysToItsEnd) {
    const Scene& scene = GetParam();
    Start(Plain, {{'1', scene.First}, {'2', scene.Second}});
    Pass(1);
    // A plain success is required: a scene that was refused or won the level would film something
    // else.
    ASSERT_EQ(Give(scene.Input), SimulationResult::Success);
    Film(scene.Name, scene.Seconds, 16);
    ExpectMoveToEndCleanly();
}

INSTANTIATE_TEST_SUITE_P(Scenes, PlaybackLooks, testing::ValuesIn(Scenes),
                         [](const auto& scene) { return scene.param.Name; });

TEST_F(PlaybackLooks, AWinSpendsTheMovesThatAreLeft) {
    // The row breaker at [4,4] clears the row `Y P R 1 2 Y P R G`, which holds exactly two yellow
    // tiles, so this one tap meets the goal.
    Start(ParseBoardPicture(Plain, {{'1', "Green"}, {'2', "RowBreaker"}}), {{GoalType::Yellow, 2}});
    // Set before the tap, so that moves are left over when the level is won.
    attempt->SetRemainingMoves(6);
    ASSERT_EQ(Give(Tap), SimulationResult::SuccessWin);
    Pass(4);
    Film("Win", 4.27f, 16);
    ExpectMoveToEndCleanly();
    EXPECT_TRUE(attempt->IsBonusTime());
    EXPECT_EQ(panel->Collected.size(), 2u);
    EXPECT_EQ(panel->Score, goals->AccumulativeNonLimitedScore);
}

}  // namespace
}  // namespace QFN::Match3
