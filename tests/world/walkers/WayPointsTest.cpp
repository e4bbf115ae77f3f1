/*
 * Checks how way point graphs are built and how routes over them are found, measured and stepped
 * through. Graphs come either from a plain list of points, which becomes a loop or an open chain,
 * or from configured vertices with tags and one-way links. The path finder then turns a graph, a
 * position and a start point into a WayPointPath, whose points, cost and stepping are compared
 * with values worked out by hand. Drawings depend on the shared random generator, which is seeded
 * before each test.
 */
#include <gmock/gmock.h>

#include "base/Random.h"
#include "world/walkers/MapSpawners.h"
#include "world/walkers/WayPointServices.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::ThrowsMessage;

std::vector<Vec2> Positions(const WayPointPath& path) {
    std::vector<Vec2> positions;
    for (const auto& point : path.Points()) positions.push_back(point->Position());
    return positions;
}

std::vector<Vec2> Positions(std::span<PathFinding::IVertex* const> points) {
    std::vector<Vec2> positions;
    // Neighbours are handed out as plain vertices. The cast is unchecked and holds because the
    // vertices of these graphs are GraphWayPoint objects.
    for (auto* point : points) positions.push_back(static_cast<GraphWayPoint*>(point)->Position());
    return positions;
}

/// A configured graph: points by id with their tags, and one-way links.
PBConfig::WalkerPathData Path(std::vector<std::tuple<int, Vec2, std::vector<std::string>>> points,
                              std::vector<std::pair<int, int>> links) {
    PBConfig::WalkerPathData data;
    data.IntermediateStep = 100;
    for (const auto& [id, place, tags] : points) {
        data.Points[id] = {place.x, place.y};
        // Vertices keep the order of the list, which is why tests can take way[0] as the first
        // point written.
        data.Vertices.push_back({id, {}, tags});
    }
    for (const auto& [from, to] : links) {
        // The start of a link must be one of the listed points, as the result of the search is
        // used at once. The target is not looked up here.
        std::ranges::find(data.Vertices, from, &PBConfig::PathVertexData::Owner)->Neigbours.push_back(to);
    }
    return data;
}

class WayPointsTest : public testing::Test {
protected:
    void SetUp() override { Random::Seed(7); }

    WayPointGraphBuilder builder;
    WayPointPathFinder finder;
};

TEST_F(WayPointsTest, AClosedListIsALoopOfWanderingPoints) {
    std::vector<Vec2> points{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    const auto graph = builder.Build(points, 10);
    const auto& way = graph->WayPoints();
    ASSERT_EQ(graph->Size(), 4);
    EXPECT_THAT(*way[0]->Tags, ElementsAre("SPAWN", "CITY_WANDERING"));
    // Links are made segment by segment, 0-1, 1-2, 2-3 and 3-0, and each adds to both of its ends.
    // Point 0 thus lists 1 and then 3, while point 3 lists 2 and then 0.
    EXPECT_THAT(Positions(way[0]->Neighbors()), ElementsAre(Vec2(10, 0), Vec2(0, 10)));
    EXPECT_THAT(Positions(way[2]->Neighbors()), ElementsAre(Vec2(10, 0), Vec2(0, 10)));
    EXPECT_THAT(Positions(way[3]->Neighbors()), ElementsAre(Vec2(10, 10), Vec2(0, 0)));
    EXPECT_TRUE(WayPointGraphExtensions::IsClosed(*graph));
    EXPECT_EQ(graph->GetWayPointsByTag("SPAWN").size(), 4u);
    EXPECT_TRUE(graph->GetWayPointsByTag("BENCH").empty());
}

TEST_F(WayPointsTest, AnOpenListIsPushedOutAtItsEnds) {
    std::vector<Vec2> points{{0, 0}, {10, 0}, {10, 20}};
    const auto graph = builder.Build(points, 10);
    // Each end moves outwards along its own segment by half the given 10: (0, 0) goes to (-5, 0)
    // and (10, 20) to (10, 25). Build writes this into the caller's list, so the list must not be
    // reused as if unchanged.
    EXPECT_THAT(points, ElementsAre(Vec2(-5, 0), Vec2(10, 0), Vec2(10, 25)));
    const auto& way = graph->WayPoints();
    EXPECT_THAT(*way[0]->Tags, ElementsAre("SPAWN"));
    EXPECT_TRUE(way[1]->Tags->empty());
    EXPECT_THAT(*way[2]->Tags, ElementsAre("DESPAWN"));
    EXPECT_THAT(Positions(way[0]->Neighbors()), ElementsAre(Vec2(10, 0)));
    EXPECT_FALSE(WayPointGraphExtensions::IsClosed(*graph));

    std::vector<Vec2> twice{{0, 0}, {10, 0}, {10, 0}, {20, 0}};
    // Two equal neighbours in the list leave a segment without length, and the builder refuses it.
    EXPECT_THROW(builder.Build(twice, 10), std::invalid_argument);
}

TEST_F(WayPointsTest, AConfiguredGraphIsScaledAndLinkedAsWritten) {
    const auto data = Path({{1, {0, 0}, {"SPAWN"}}, {2, {100, 0}, {}}, {3, {100, 100}, {"DESPAWN", "BENCH"}}},
                           {{1, 2}, {2, 3}, {3, 2}});
    const auto graph = WayPointGraphBuilder::Build(data, 0.5f);
    const auto& way = graph->WayPoints();
    EXPECT_EQ(way[2]->Position(), Vec2(50, 50));
    EXPECT_THAT(Positions(way[0]->Neighbors()), ElementsAre(Vec2(50, 0)));
    // Only 1 to 2 was written, so there is no way back. Between 2 and 3 both directions were
    // written.
    EXPECT_FALSE(way[1]->IsNeighbor(*way[0]));
    EXPECT_EQ(graph->GetWayPointsByTag("BENCH").front(), way[2]);

    auto dangling = data;
    // Works on a copy, so the good data stays whole. Id 9 has no point, and the build must fail
    // instead of dropping the link.
    dangling.Vertices[0].Neigbours.push_back(9);
    EXPECT_THROW((void)WayPointGraphBuilder::Build(dangling, 1), std::invalid_argument);
}

TEST_F(WayPointsTest, RoutesCostTheirTruncatedLinks) {
    // Two hops of 10.9 cost 20, and beat the straight 21.
    const auto data = Path({{1, {0, 0}, {}}, {2, {10.9f, 0}, {}}, {3, {21.8f, 0}, {"END"}}, {4, {0, 21}, {"END"}}},
                           {{1, 2}, {2, 3}, {1, 4}});
    const auto graph = WayPointGraphBuilder::Build(data, 1);
    const WayPointPtr start = graph->WayPoints()[0];
    const WayPointPath path = finder.FindPathToTag(*graph, start->Position(), start, "END");
    // Each hop counts as 10, its length cut to a whole number, so the pair costs 20 against 21. By
    // true length, 21.8 against 21, the straight link would win.
    EXPECT_EQ(path.TotalCost(), 20);
    EXPECT_THAT(Positions(path), ElementsAre(Vec2(0, 0), Vec2(10.9f, 0), Vec2(21.8f, 0)));
    // A finish is a point tagged DESPAWN, and this graph has none, so the search reports the tag
    // it looked for.
    EXPECT_THAT([&] { (void)finder.FindPathToNearestFinish(*graph, Vec2(0), start); },
                ThrowsMessage<std::runtime_error>("Can't find available pathes for tag: [DESPAWN]"));
}

TEST_F(WayPointsTest, OfEquallyCheapTagsTheFirstListedWins) {
    const auto data = Path({{1, {0, 0}, {}}, {2, {-10, 0}, {"END"}}, {3, {10, 0}, {"END"}}}, {{1, 3}, {1, 2}});
    const auto graph = WayPointGraphBuilder::Build(data, 1);
    const WayPointPtr start = graph->WayPoints()[0];
    // Both ends cost 10. Point 2 stands first among the vertices although its link was written
    // last, so the order of points decides and not that of links.
    EXPECT_EQ(finder.FindPathToTag(*graph, Vec2(0), start, "END").Points().back()->Position(), Vec2(-10, 0));
}

TEST_F(WayPointsTest, ALapGoesRoundTheLoopAndBack) {
    std::vector<Vec2> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    const auto graph = builder.Build(square, 10);
    const WayPointPtr start = graph->WayPoints()[0];
    // The way round may differ between draws, so only what holds for both directions is checked:
    // five points, the start at both ends and four sides of 100.
    for (int draw = 0; draw < 4; ++draw) {
        const WayPointPath lap = finder.FindPathByTag(*graph, Vec2(0), start, "CITY_WANDERING");
        ASSERT_EQ(lap.Points().size(), 5u);
        EXPECT_EQ(lap.Points().front(), start);
        EXPECT_EQ(lap.Points().back(), start);
        EXPECT_EQ(lap.TotalCost(), 400);
    }
    const WayPointPath ordered = finder.FindPathByTagAndDirection(*graph, Vec2(0), start, "");
    // With a direction the lap follows the order in which the loop was built, so here the exact
    // points can be compared.
    EXPECT_THAT(Positions(ordered), ElementsAre(Vec2(0, 0), Vec2(100, 0), Vec2(100, 100), Vec2(0, 100), Vec2(0, 0)));

    std::vector<Vec2> chain{{0, 0}, {10, 0}, {20, 0}};
    const auto open = builder.Build(chain, 0);
    // The two failures are told apart: SPAWN exists in the open chain but the chain cannot be
    // walked as a lap, while BENCH is found on no point at all.
    EXPECT_THAT([&] { (void)finder.FindPathByTag(*open, Vec2(0), open->WayPoints()[1], "SPAWN"); },
                ThrowsMessage<std::runtime_error>("Unclosed path didn't implement now"));
    EXPECT_THAT([&] { (void)finder.FindPathByTag(*open, Vec2(0), open->WayPoints()[1], "BENCH"); },
                ThrowsMessage<std::runtime_error>("Invalid path by tag: BENCH"));
}

TEST_F(WayPointsTest, AWalkerAwayFromTheStartWalksToItFirst) {
    const auto data = Path({{1, {0, 0}, {}}, {2, {10, 0}, {"DESPAWN"}}}, {{1, 2}});
    const auto graph = WayPointGraphBuilder::Build(data, 1);
    const WayPointPtr start = graph->WayPoints()[0];
    // A walker 0.9 from its start counts as standing on it and gets the two graph points only. At
    // 1.1 its own position is put in front as a point off the graph.
    EXPECT_EQ(finder.FindPathToNearestFinish(*graph, Vec2(0, 0.9f), start).Points().size(), 2u);
    const WayPointPath away = finder.FindPathToNearestFinish(*graph, Vec2(0, 1.1f), start);
    ASSERT_EQ(away.Points().size(), 3u);
    EXPECT_FALSE(away.Points().front()->IsGraphPoint());

    // Stepping passes over a point off the graph inside a route.
    WayPointPath stepped = away;
    // The route is now the walker's place, the start, (5, 0) and (10, 0). The second Next goes
    // from the start straight to (10, 0), and Previus also names the start and not the skipped
    // point.
    stepped.InsertPoint(2, Vec2(5, 0));
    EXPECT_TRUE(stepped.Next());
    EXPECT_EQ(stepped.Current(), start);
    EXPECT_TRUE(stepped.Next());
    EXPECT_EQ(stepped.Current()->Position(), Vec2(10, 0));
    EXPECT_EQ(stepped.Previus(), start);
    EXPECT_FALSE(stepped.Next());
}

TEST_F(WayPointsTest, APointByDistanceGoesRoundTheRing) {
    const auto corner = [](float x, float y) { return std::make_shared<AdditionalWayPoint>(Vec2(x, y)); };
    const WayPointPath ring({corner(10, 0), corner(10, 10)}, corner(0, 0), 100);
    struct Case {
        float distance;
        Vec2 point, position;
    };
    // The returned point is the one ahead, while the position goes into `at`. For 15, the first
    // side takes 10 and the remaining 5 lead up the second, to (10, 5) with (10, 10) ahead. For 0,
    // the walker is still on the start.
    for (const auto& [distance, point, position] :
         {Case{15, {10, 10}, {10, 5}}, Case{0, {10, 0}, {0, 0}}, Case{40, {10, 10}, {10, 5.858f}}}) {
        Vec2 at;
        EXPECT_EQ(ring.GetPointByDistance(distance, at)->Position(), point) << distance;
        EXPECT_NEAR(at.x, position.x, 0.01f) << distance;
        EXPECT_NEAR(at.y, position.y, 0.01f) << distance;
    }
    Vec2 at;
    EXPECT_THROW((void)WayPointPath({}, corner(0, 0), 100).GetPointByDistance(0, at), std::runtime_error);
    // A ring whose only point lies on its start has no length, so a distance of 3 could never be
    // used up. It must throw rather than go round for ever.
    EXPECT_THROW((void)WayPointPath({corner(0, 0)}, corner(0, 0), 100).GetPointByDistance(3, at), std::runtime_error);
}

TEST_F(WayPointsTest, ARandomPartStartsAtAWholeSpacingOfASegment) {
    const auto point = [](float x) { return std::make_shared<AdditionalWayPoint>(Vec2(x, 0)); };
    // With a spacing of 100, a segment of 250 is cut into two equal pieces of 125. One of 60 is
    // shorter than the spacing and still gets a spot in its middle, at 30.
    for (const auto& [length, spots] : std::vector<std::pair<float, std::set<float>>>{{250, {0, 125}}, {60, {0, 30}}}) {
        const WayPointPath path({point(length)}, point(0), 100);
        std::set<float> seen;
        for (int draw = 0; draw < 40; ++draw) {
            const WayPointPath part = path.GetRandomPart();
            seen.insert(part.Points().front()->Position().x);
            // Only the beginning is random; the part always runs on to the end of the route.
            EXPECT_EQ(part.Points().back()->Position().x, length);
        }
        EXPECT_EQ(seen, spots) << length;
    }
}

TEST_F(WayPointsTest, TheDebugDrawingNumbersEachCityGraphThoughTheGameShipsNoLineArt) {
    std::vector<Vec2> loop{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, chain{{0, 0}, {10, 0}, {10, 20}};
    const std::vector<std::shared_ptr<IWayPointGraph>> graphs{builder.Build(loop, 10), builder.Build(chain, 10)};
    SpawnerPathInstantiator instantiator;
    int index = 3;
    EXPECT_TRUE(instantiator.InstantiateCityLinks(graphs, index).empty());
    // The index is passed by reference and grows by one for each graph, 3 to 5 for two, even
    // though nothing is drawn.
    EXPECT_EQ(index, 5);
    const auto& way = graphs[1]->WayPoints();
    // This path holds plain pointers to the points, which `graphs` keeps alive for the length of
    // the call.
    EXPECT_TRUE(
        instantiator.InstantiateMapLinks(PathFinding::Path<GraphWayPoint>({way[0].get(), way[1].get()}, 1)).empty());
}

}  // namespace
}  // namespace QFN
