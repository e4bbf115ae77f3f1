#include <gmock/gmock.h>

#include "config/IConfig.h"
#include "economy/lives/LivesManager.h"
#include "engine/animation/Rig.h"
#include "engine/runtime/ObjectCensus.h"
#include "engine/scene/Scene.h"
#include "support/PopupFixture.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/walkers/MapSpawners.h"

namespace QFN {
namespace {

/// Paris's map in the real game, with its people.
class MapWalkersTest : public PopupFixture {
protected:
    void ShowScreen(ScreenType screen) {
        Resolve<IScreensBuilder>().ShowScreen(screen);
        Settle();
        Resolve<IModalsManager>().HideAllModals();
        Settle();
    }

    /// The figures that are out on the map now.
    [[nodiscard]] static std::vector<Node*> Walkers() {
        std::vector<Node*> found;
        System<Scene>().Top().ForEachInTree([&](Node& node) {
            if (node.name == "Walker" && node.IsActiveInTree()) found.push_back(&node);
        });
        return found;
    }
};

TEST_F(MapWalkersTest, PeopleComeOutOnTheMapWalkAndGoWhenTheMapCloses) {
    int records = 0;
    for (const auto& [uid, spawner] : Resolve<IConfig>().Get<PBConfig::SpawnDecorationConfig>())
        records += spawner->LocationUid == "paris";
    ASSERT_GT(records, 4);

    ShowScreen(ScreenType::MapScreen);
    Pass(2);
    const std::vector<Node*> out = Walkers();
    // Every spawner starts one walker at once.
    EXPECT_GE(std::ssize(out), records);
    std::vector<Vec2> before;
    for (Node* walker : out) before.push_back(walker->Position());
    Pass(1);
    int moved = 0;
    for (size_t i = 0; i < out.size(); ++i) moved += glm::distance(out[i]->Position(), before[i]) > 10;
    EXPECT_GE(moved, records / 2);
    for (Node* walker : out) {
        EXPECT_FALSE(walker->Require<Rig>().Skin().empty());
        EXPECT_NEAR(std::abs(walker->Scale().x), walker->Scale().y, 0.001f);
    }
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());

    ShowScreen(ScreenType::MainScreen);
    EXPECT_TRUE(Walkers().empty());
    ShowScreen(ScreenType::MapScreen);
    Pass(2);
    EXPECT_GE(std::ssize(Walkers()), records);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// Each visit to the map makes its walkers afresh from the same pools; what a visit made goes when the map closes.
TEST_F(MapWalkersTest, AVisitToALevelAndBackLeavesNothingOfTheWalkersBehind) {
    Resolve<LivesManager>().SetInfiniteTimePeriod(600);
    const auto visit = [this] {
        driver->level.Open(App().Context(), "paris5");
        driver->road.Leave();
        ShowScreen(ScreenType::MapScreen);
        Pass(2);
        return Object::LiveCount();
    };
    ShowScreen(ScreenType::MapScreen);
    Pass(2);
    // The first visits fill the pools and the caches of what a level shows.
    visit();
    const int first = visit();
    for (int i = 1; i <= 3; ++i) ASSERT_EQ(visit(), first) << "after visit " << i;
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// Each round of a spawner's walkers has a strategy of its own, which holds the one before it while that one's walkers
// are out; the rounds of a map left open for long do not pile up.
TEST_F(MapWalkersTest, AMapLeftOpenForLongKeepsOnlyTheRoundsOfWalkersThatAreUnderWay) {
    TrackLiveObjects(true);
    ShowScreen(ScreenType::MapScreen);
    Pass(2);
    const auto strategies = [] {
        const std::map<std::string, int> census = ObjectCensus();
        const auto count = [&](const std::string& name) { return census.contains(name) ? census.at(name) : 0; };
        return count("DefaultSpawnStrategy") + count("TickInitializeSpawnStrategy") + count("InitializeSpawnStrategy");
    };
    Pass(20);
    const int early = strategies();
    Pass(120);
    EXPECT_LE(strategies(), early + 5) << "two minutes later";
    EXPECT_GE(std::ssize(Walkers()), 5) << "and the people still come and go";
    TrackLiveObjects(false);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace QFN
