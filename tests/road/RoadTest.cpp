#include "drive/Driver.h"
#include "engine/assets/AssetLibrary.h"
#include "support/GameFixture.h"

namespace QFN {
namespace {

/// With the stand-in server, or offline.
class RoadTest : public GameFixture, public testing::WithParamInterface<bool> {
protected:
    /// By taps alone, from wherever the game is to the map after the level.
    void PlayLevel(std::string_view expected) {
        const Data answer = driver->Execute("play-level");
        ASSERT_TRUE(answer["ok"].AsBool()) << answer.ToJson();
        EXPECT_EQ(answer["level"].AsString(), expected);
        EXPECT_TRUE(answer["won"].AsBool()) << expected;
    }

    void Relaunch() {
        driver.reset();
        Quit();
        Launch();
        driver.emplace(*game);
    }

    std::optional<Driver> driver;
};

TEST_P(RoadTest, ANewPlayerWinsTheFirstLevelsByTouchAndKeepsThemAfterARestart) {
    options.offline = GetParam();
    Launch();
    driver.emplace(*game);
    PlayLevel("paris1");
    PlayLevel("paris2");
    Relaunch();
    PlayLevel("paris3");

    const Data state = driver->State();
    EXPECT_EQ(state["screen"].AsString(), "MapScreen");
    EXPECT_EQ(state["levelsWon"].AsInt(), 3);
    EXPECT_EQ(state["rawTextIds"], Data(Data::List{})) << state.ToJson();
    // The currency icons look for the frames of an animation until one is missing.
    std::vector<std::string> missing;
    std::ranges::copy_if(System<AssetLibrary>().MissedSpritesAndSounds(), back_inserter(missing),
                         [](const std::string& name) { return name.find("_animated_") == name.npos; });
    EXPECT_THAT(missing, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, RoadTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Offline" : "WithTheServer"; });

}  // namespace
}  // namespace QFN
