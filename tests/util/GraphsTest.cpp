/*
 * Checks the path finder, the state machines and the geometry helpers against answers worked out
 * by hand. PathSearch is both the fixture and the graph that its finder searches: the constructor
 * builds the stops from the table of costs and then hands itself over. From and Walk turn a found
 * path into text such as "abcd3", the names of the stops followed by the total cost.
 */
#include "util/DijkstraPathFinder.h"
#include "util/FsmSystem.h"
#include "util/Geometry.h"
#include "util/PathFactory.h"
#include "util/Rectangle.h"
#include "util/StateMachine.h"

namespace QFN {
namespace {

struct Stop : PathFinding::IVertex {
    char name = 0;
    int priority = 0;
    std::vector<IVertex*> links;

    int Priority() const override { return priority; }
    std::span<IVertex* const> Neighbors() const override { return links; }
    bool IsNeighbor(const IVertex& vertex) const override { return std::ranges::count(links, &vertex) > 0; }
};

struct PathSearch : testing::Test, PathFinding::IGraph {
    std::map<char, Stop> stops;
    // A key names a link's two ends in the order of travel, so links run one way. From a to d
    // there are abcd for 3, acd for 6 and aed for 18; x and y form an island that a cannot reach.
    std::map<std::string, int> costs{{"ab", 1}, {"bc", 1}, {"ac", 5}, {"cd", 1}, {"ae", 9}, {"ed", 9}, {"xy", 1}};
    PathFinding::DijkstraPathFinder<Stop> finder{
        [this](const Stop& a, const Stop& b) { return costs.at({a.name, b.name}); }, {1, 0}};

    PathSearch() {
        for (const auto& [link, cost] : costs) {
            // A map's elements keep their address while others are inserted, so the pointers in
            // links stay good as operator[] goes on adding stops.
            stops[link[0]].links.push_back(&stops[link[1]]);
            for (const char name : link) stops[name].name = name;
        }
        finder.SetGraph(*this);
    }
    int Size() const override { return static_cast<int>(stops.size()); }

    static std::string Walk(PathFinding::Path<Stop> path) {
        std::string names;
        for (; path.Useful(); path.Next()) names += path.Current()->name;
        return names + std::to_string(path.TotalCost());
    }
    std::string From(char to, bool forced = false, PathFinding::DijkstraPathFinder<Stop>::Passibility passable = {}) {
        return Walk(finder.FindPathToDestination(stops['a'], stops[to], forced, std::move(passable)));
    }
};

TEST_F(PathSearch, FindsTheCheapestRouteButTakesADirectLink) {
    EXPECT_EQ(From('d'), "abcd3");
    // The direct link for 5 wins over abc for 2: a neighbour of the start is reached without
    // comparing routes.
    EXPECT_EQ(From('c'), "ac5");
    EXPECT_EQ(From('a'), "a0");
    EXPECT_EQ(From('y'), "0");
    EXPECT_EQ(Walk(finder.FindPathWithCondition(stops['a'], [](const Stop& stop) { return stop.name > 'c'; })),
              "abcd3");
}

TEST_F(PathSearch, NeverTakesARefusedStep) {
    const auto avoidC = [](const Stop&, const Stop& to) {
        return to.name == 'c' ? PathFinding::PassibilityType::RelativeObstacle : PathFinding::PassibilityType::Ok;
    };
    EXPECT_EQ(From('d', false, avoidC), "aed18");
    // c is refused as the destination too, and a path that was not found walks as no names and
    // cost 0.
    EXPECT_EQ(From('c', false, avoidC), "0");
    stops['c'].priority = stops['e'].priority = 1;
    EXPECT_EQ(From('d'), "0");
    EXPECT_EQ(From('d', true), "abcd3");
}

TEST(FsmSystem, LeavesOneStateAndEntersTheNext) {
    static std::string story;
    struct Step : FsmState<char> {
        void OnEnter(const IFsmParam& param) override { story += param.has_value() ? "[!" : "["; }
        void OnExit() override { story += "]"; }
    };
    const auto first = std::make_shared<Step>(), second = std::make_shared<Step>();
    first->AddTransition('n', second->Id());
    FsmSystem<char> machine;
    machine.AddState(first);
    machine.AddState(second);
    const Log::Capture log;
    machine.PerformTransition('n', 1);
    machine.PerformTransition('n');
    // The first state is entered without a parameter and left, the second is entered with one, and
    // the failed transition adds nothing.
    EXPECT_EQ(story, "[][!");
    EXPECT_EQ(machine.PreviousState(), first);
    EXPECT_EQ(log.Count("State Step_1 does not have a target state"), 1);
}

TEST(StateMachine, MovesToTheFirstSuccessorThatTakesTheEventOrBackToTheOrigin) {
    struct Step : BaseState {
        ProcessState answer = ProcessState::Done;
        int calls = 0;
        ProcessState Execute(const IStateEvent&) override { return ++calls, answer; }
    } origin, refusing, taking;
    refusing.answer = ProcessState::Denied;
    origin.Transitions = {&refusing, &taking};
    StateMachine machine(origin);
    for (int i = 0; i < 3; ++i) machine.Handle({});
    EXPECT_EQ(std::tuple(origin.calls, refusing.calls, taking.calls), std::tuple(2, 2, 3));
}

TEST(Geometry, EdgesCountWhereTheyShould) {
    constexpr Rectangle a{0, 0, 2, 2}, b{2, 0, 2, 2};
    EXPECT_EQ(Rectangle::Intersect(a, b), (Rectangle{2, 0, 0, 2}));
    EXPECT_TRUE(Rectangle::Intersect(a, {3, 0, 1, 1}).IsEmpty());
    EXPECT_TRUE(a.BorderWith(b) && !a.IntersectsWith(b) && !a.Contains(2, 1));

    const auto fit = RectExtension::Contains({0, 0, 10, 10}, {9, 2, 4, 2});
    EXPECT_FALSE(fit.Inside);
    // The inner rectangle spans x 9 to 13 within 0 to 10, three too far. In y it fits, so
    // Correction is 0 there although Overstepping holds -2.
    EXPECT_EQ(fit.Overstepping, Vec2(-3, -2));
    EXPECT_EQ(fit.Correction, Vec2(-3, 0));
}

TEST(PathFactory, BowsToTheLeftOfTheFlight) {
    const auto arc = PathFactory::GetCircPath({0, 0}, {10, 0}, 1);
    ASSERT_EQ(arc.size(), 20);
    EXPECT_EQ(arc[9], Vec3(5, 5, 0));
    // The flight is 8 long, so the anticipation goes 8 along {0, -1}, and the two side points
    // stand 0.5 * 8 = 4 off the line, at a quarter and three quarters of the way.
    EXPECT_THAT(PathFactory::GetThreePointsRandomPathWithAnticipation({0, 0}, {0, 8}, 0.5f, 0.5f, {0, -1}, -1),
                testing::ElementsAre(Vec3(0), Vec3(0, -8, 0), Vec3(4, 2, 0), Vec3(4, 6, 0), Vec3(0, 8, 0)));
}

}  // namespace
}  // namespace QFN
