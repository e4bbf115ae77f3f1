/*
 * Tells whether the idle hint is showing by asking if the anchors inside the tile views are
 * tweening, and steps the fixture's time around the quiet period. The first test takes that period
 * from the configuration and follows the hint from the opening of the board, through a move, to
 * its return. The second serves a configuration of its own and expects silence.
 */
#include "board/render/TileController.h"
#include "config/IConfig.h"
#include "config_records/BoosterRecords.h"
#include "engine/animation/Tweens.h"
#include "support/LevelFixture.h"

namespace QFN {
namespace {

using namespace Match3;

class IdleHintTest : public LevelFixture {
protected:
    /// Whether the tiles of the one move nudge each other.
    [[nodiscard]] static bool Hinted() {
        auto& tiles = InLevel<TileController>();
        return Tweens::IsTweening(tiles.GetTileViewByCoord({1, 1})->LocalAnchor()) &&
               Tweens::IsTweening(tiles.GetTileViewByCoord({1, 2})->LocalAnchor());
    }
    [[nodiscard]] static bool AnyNudging() {
        return std::ranges::any_of(InLevel<TileController>().GetAllTileViews(),
                                   [](TileView* view) { return Tweens::IsTweening(view->LocalAnchor()); });
    }
    [[nodiscard]] float InitialHintTime() {
        return Resolve<IConfig>().TryGetDefaultFromDictionary<PBConfig::HintSystemConfig>()->InitialHintTime;
    }
};

TEST_F(IdleHintTest, AHintComesAfterTheQuietTimeAndGoesWithTheNextMove) {
    // Only a swap of (1, 1) and (1, 2) matches.
    OpenBoard({.Picture = "G Y B G / Y R Y B / R B R G / B G B Y"});
    // The check after it keeps the first wait positive. With a quiet time of 5, the waits end at
    // 4.7 and then at 5.2, one on either side of the hint.
    const float quiet = InitialHintTime();
    ASSERT_GT(quiet, 0.5f);
    Pass(quiet - 0.3);
    EXPECT_FALSE(AnyNudging());
    Pass(0.5);
    EXPECT_TRUE(Hinted()) << "the hint shows after the quiet time since the board opened";

    Swap({1, 1}, {1, 2});
    EXPECT_FALSE(AnyNudging()) << "a move takes the hint away";
    Pass(quiet);
    EXPECT_TRUE(AnyNudging()) << "the quiet time counts again from the move";
}

TEST_F(IdleHintTest, OnlyTheRecordDefaultTimesTheHints) {
    // The record served gives a time of 1, so the wait of 1.2 below would be long enough for a
    // hint if it were used.
    ServeConfig("HintSystemConfig", "Default: {InitialHintTime: 1, HintTime: 1}");
    OpenBoard({.Picture = "G Y B G / Y R Y B / R B R G / B G B Y"});
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("HintConfig is not found")));
    Pass(1.2);
    EXPECT_FALSE(AnyNudging()) << "a record of another name times no hint";
}

}  // namespace
}  // namespace QFN
