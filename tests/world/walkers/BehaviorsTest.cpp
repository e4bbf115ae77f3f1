/*
 * Drives walker behaviours by hand and checks where a figure starts, turns, changes animation and
 * completes. A test binds a figure to a behaviour, starts it, then calls Walk or Loops; these
 * raise Transition and AnimationCompleted, which push the behaviour through its walk targets until
 * Completed fires. The fixture registers the services and factories that the behaviours resolve
 * from the context, and keeps what completions hand over. Binding comes before StartExecution
 * throughout. Two tests leave this scheme: one steps a real map figure through the runtime, and
 * the last checks how a direction picks the animation side.
 */
#include <gmock/gmock.h>

#include "base/Random.h"
#include "core/context/ScopedContext.h"
#include "core/routines/CoroutineExecutor.h"
#include "engine/animation/Rig.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "support/TestConfig.h"
#include "world/map/city/AnimatedPictures.h"
#include "world/walkers/WalkTargets.h"
#include "world/walkers/WayPointServices.h"

namespace QFN {
namespace {

using testing::ElementsAre;

/// A figure that moves only when the test says so.
class FakeSpawn : public Object, public ISpawn {
public:
    [[nodiscard]] bool Activated() const override { return activated; }
    [[nodiscard]] Vec2 CurrentPosition() const override { return position; }
    void Activate(const std::string& animationType, Vec2 startPosition, Vec2 facing) override {
        // Throwing on a second show makes a test fail when a behaviour activates a figure that is
        // already out, instead of hiding the mistake. Tests that start with a shown walker rely on
        // this.
        if (activated) throw std::logic_error("Spawn already is activated");
        activated = true;
        // The list holds the animation of the show as well as later changes, so a count of entries
        // includes the one from Activate.
        animations.push_back(animationType);
        position = startPosition;
        direction = facing;
    }
    void Disactivate() override { activated = false; }
    void SetAnimation(const std::string& animationType) override {
        // A hidden figure takes neither an animation nor a turn, so a behaviour that still acts on
        // a figure after it was hidden is caught here and in SetTranslation.
        if (!activated) throw std::logic_error("Activate spawn first!");
        animations.push_back(animationType);
    }
    void SetTranslation(Vec2 facing) override {
        if (!activated) throw std::logic_error("Activate spawn first!");
        direction = facing;
    }
    void Refresh() override {}
    void Delete() override { deleted = true; }

    /// Moves along its direction in steps of `step`.
    void Walk(float distance, float step = 1) {
        // The margin absorbs rounding in the summed steps: with a small fractional step the sum
        // may stop a hair short of the distance, and one step too many would follow. A distance
        // that is no multiple of the step is overshot, so Walk(2.5) makes three steps of 1.
        for (float walked = 0; walked < distance - 0.001f; walked += step) {
            // The figure moves before Transition is raised, so listeners see the new position. A
            // turn they make counts from the next step, since the direction is read afresh each
            // time round.
            position += direction * step;
            Transition(step);
        }
    }
    void Loops(int count) {
        while (count-- > 0) AnimationCompleted();
    }

    bool activated = false, deleted = false;
    Vec2 position{0}, direction{0};
    std::vector<std::string> animations;
};

class FakePool : public ISpawnPool {
public:
    // There is one figure for all requests. A second walk can activate it only after Push has
    // hidden it, otherwise Activate throws.
    SpawnPtr Pop() override { return spawn; }
    void Push(SpawnPtr returned) override {
        returned->Disactivate();
        // Counting returns lets a test tell a figure given back once from one given back twice or
        // not at all.
        ++pushed;
    }
    void Refresh() override {}
    void Release() override {}

    std::shared_ptr<FakeSpawn> spawn = std::make_shared<FakeSpawn>();
    int pushed = 0;
};

/// Starts nothing: the figures' steps are what is looked at.
class IdlePlayer : public ISkeletonPlayer {
public:
    void Activate(Rig&, const PBConfig::AnimationData&) override {}
    void Play(Rig&, const PBConfig::AnimationData&) override {}
    void PlayInversed(Rig&, const PBConfig::AnimationData&) override {}
    void StopCurrent(Rig&) override {}
    void Activate(ISkeletonWrapper&, const PBConfig::AnimationData&) override {}
    void Play(ISkeletonWrapper&, const PBConfig::AnimationData&) override {}
    void PlayInversed(ISkeletonWrapper&, const PBConfig::AnimationData&) override {}
    void StopCurrent(ISkeletonWrapper&) override {}
};

// Holds one context, config and list of completions per test, so nothing carries over from one
// test to another. SetUp must run before Behavior, which resolves from the context.
class BehaviorsTest : public testing::Test, public Object {
protected:
    void SetUp() override {
        // A fixed seed makes the random starts, turns and ends the same on each run.
        Random::Seed(11);
        context.AddServiceToRegister<IWayPointPathFinder>(std::make_shared<WayPointPathFinder>());
        context.AddServiceToRegister<ICoroutineExecutor>(std::make_shared<CoroutineExecutor>());
        context.AddServiceToRegister<IConfig>(config);
        context.AddServiceToRegister<ISkeletonPlayer>(std::make_shared<IdlePlayer>());
        // Both factories mirror what a behaviour needs at run time: the walk targets are made from
        // their config data and the behaviour they serve. Both pointers are dereferenced, so
        // neither may be null.
        context.RegisterType<IWalkTarget, const PBConfig::WalkTargetData*, IBehavior*>(
            [](const PBConfig::WalkTargetData* data, IBehavior* behavior) { return MakeWalkTarget(*data, *behavior); });
        context.RegisterType<IBehavior, BehaviorConfigPtr, GraphPtr>([](BehaviorConfigPtr behavior, GraphPtr graph) {
            return std::make_shared<DefaultBehavior>(behavior, graph);
        });
        context.RegisterContext(nullptr);
    }

    /// From (0, 0), where walkers appear, to (100, 0) and up to the finish at (100, 100).
    static GraphPtr Street() {
        PBConfig::WalkerPathData data;
        data.Points = {{1, {0, 0}}, {2, {100, 0}}, {3, {100, 100}}};
        // The links go one way, 1 to 2 to 3, so the only route from the start is 200 long with one
        // turn, at (100, 0).
        data.Vertices = {{1, {2}, {"SPAWN"}}, {2, {3}, {"BENCH"}}, {3, {}, {"DESPAWN"}}};
        return WayPointGraphBuilder::Build(data, 1);
    }

    /// A square loop of side 100, every corner a place to appear.
    static GraphPtr Loop() {
        // The list repeats its first point at the end, which is what makes the builder close it.
        // The graph has four points, not five.
        std::vector<Vec2> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
        return WayPointGraphBuilder().Build(square, 0);
    }

    std::shared_ptr<IBehavior> Behavior(const std::string& uid, const GraphPtr& graph) {
        auto made = context.ResolveNew<IBehavior, BehaviorConfigPtr, GraphPtr>(
            config->Get<PBConfig::BehaviorConfig>().Find(uid), graph);
        // Completions pile up in order over all behaviours a test makes, so tests compare the size
        // of the list as well as its entries.
        made->Completed.Add(this, [this](const WalkTargetArgsPtr& args) { completions.push_back(args); });
        return made;
    }

    // Declared before the context and therefore destroyed after it, as members go in reverse
    // order. The entries cover one kind of walk target each, except dance, which puts a jump after
    // two idles, and first, which chains to leave.
    std::shared_ptr<TestConfig> config = TestConfig::Of(R"(
BehaviorConfig:
  leave: {Animations: [{AnimationType: WALK_DEFAULT, Weight: 1}], WalkTargets: [{Type: ToNearestFinish}]}
  rest: {Animations: [{AnimationType: IDLE_DEFAULT, Weight: 1}, {AnimationType: IDLE_WAVE, Weight: 1}],
         WalkTargets: [{Type: IdleByAnimation, RepeatCount: 2}]}
  dance: {Animations: [{AnimationType: IDLE_DEFAULT, Weight: 1}],
          WalkTargets: [{Type: IdleByAnimation}, {Type: IdleByAnimation}, {Type: LogicJumpTo, JumpOffset: 2, JumpCount: 3}]}
  laps: {Animations: [{AnimationType: WALK_DEFAULT, Weight: 1}],
         WalkTargets: [{Type: MoveByTag, Tag: CITY_WANDERING, RepeatCount: 1.5}]}
  bench: {Animations: [{AnimationType: WALK_DEFAULT, Weight: 1}], WalkTargets: [{Type: MoveToTag, Tag: BENCH}]}
  pass: {Animations: [{AnimationType: WALK_DEFAULT, Weight: 1}], WalkTargets: [{Type: ToRandomFinish}]}
  first: {Animations: [{AnimationType: WALK_DEFAULT, Weight: 1}], WalkTargets: [{Type: MoveToTag, Tag: BENCH}],
          NextBehavior: {Type: Behavior, NextBehavior: leave}}
)");
    ScopedContext context;
    std::vector<WalkTargetArgsPtr> completions;
    Runtime runtime;
};

TEST_F(BehaviorsTest, AHiddenWalkerAppearsAtItsStartAndWalksTheRouteToTheFinish) {
    const auto walker = std::make_shared<FakeSpawn>();
    const auto behavior = Behavior("leave", Street());
    behavior->BindSpawn(walker);
    // With null arguments the behaviour has to find the start itself, from the points of the graph
    // tagged SPAWN.
    behavior->StartExecution(nullptr);
    EXPECT_TRUE(walker->activated);
    EXPECT_EQ(walker->position, Vec2(0, 0));
    EXPECT_EQ(walker->direction, Vec2(1, 0));
    EXPECT_THAT(walker->animations, ElementsAre("WALK_DEFAULT"));

    // Ninety-nine steps end at (99, 0), one short of the corner, so the direction must still be
    // the old one. The next step reaches (100, 0) and turns the walker. The second leg is checked
    // in the same way, one step before its end and at it.
    walker->Walk(99);
    EXPECT_EQ(walker->direction, Vec2(1, 0));
    walker->Walk(1);
    EXPECT_EQ(walker->direction, Vec2(0, 1));
    walker->Walk(99);
    EXPECT_TRUE(completions.empty());
    walker->Walk(1);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0]->NearestWayPoint->Position(), Vec2(100, 100));
    EXPECT_EQ(completions[0]->TargetOffset, 1);
}

TEST_F(BehaviorsTest, AShownWalkerAwayFromItsPointWalksToItFirst) {
    const auto graph = Street();
    const auto walker = std::make_shared<FakeSpawn>();
    walker->Activate("WALK_DEFAULT", {0, -3}, {0, 0});
    const auto behavior = Behavior("leave", graph);
    behavior->BindSpawn(walker);
    // The walker stands 3 below its start point, so the route gets an extra leg up to (0, 0)
    // before it turns along the street. The figure is already shown and must not be activated
    // again.
    behavior->StartExecution(WalkTargetArgs::FromPoint(graph->WayPoints()[0]));
    EXPECT_EQ(walker->direction, Vec2(0, 1));
    walker->Walk(3);
    EXPECT_EQ(walker->direction, Vec2(1, 0));
    // A walk changes its animation at the end of each loop.
    walker->Loops(1);
    // One entry comes from the test's own Activate and one from the finished loop; starting the
    // walk on a shown figure adds none.
    EXPECT_THAT(walker->animations, ElementsAre("WALK_DEFAULT", "WALK_DEFAULT"));
}

TEST_F(BehaviorsTest, AnIdleByAnimationShowsOneCycleMoreThanItsRepeatCount) {
    const auto walker = std::make_shared<FakeSpawn>();
    walker->Activate("WALK_DEFAULT", {0, 0}, {1, 0});
    const auto behavior = Behavior("rest", Street());
    behavior->BindSpawn(walker);
    const auto args = WalkTargetArgs::FromPoint(nullptr);
    behavior->StartExecution(args);
    // RepeatCount is 2, so three cycles are due and after two loops the idle is still running. The
    // four animations are the one from Activate and one for each of the three cycles.
    walker->Loops(2);
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(walker->animations.size(), 4u);
    // The idle turns the figure to a diagonal of length 1, whose parts are 1 / sqrt(2). The sign
    // of x is left open, so either side passes.
    EXPECT_EQ(std::abs(walker->direction.x), 0.70710677f);
    walker->Loops(1);
    ASSERT_EQ(completions.size(), 1u);
    // The arguments come back as the same object, since an idle does not move the walker to
    // another point.
    EXPECT_EQ(completions[0], args);
}

TEST_F(BehaviorsTest, AJumpRepeatsTheStepsBeforeItAndIsReadyForTheNextRun) {
    const auto walker = std::make_shared<FakeSpawn>();
    walker->Activate("IDLE_DEFAULT", {0, 0}, {1, 0});
    const auto behavior = Behavior("dance", Street());
    behavior->BindSpawn(walker);
    for (int run = 0; run < 2; ++run) {
        behavior->StartExecution(WalkTargetArgs::FromPoint(nullptr));
        int loops = 0;
        // Waits for the completion of this run: the list has `run` entries before it. The limit of
        // 20 turns a jump that never ends into a failed check instead of a hang.
        while (completions.size() == static_cast<size_t>(run) && loops < 20) {
            walker->Loops(1);
            ++loops;
        }
        // Two idles of one loop each are played once and then three times more for the jump, which
        // gives 2 * (1 + 3) = 8. A jump counter left used up by the first run would give only 2 in
        // the second.
        EXPECT_EQ(loops, 8) << "run " << run;
        behavior->Finish();
    }
}

TEST_F(BehaviorsTest, ALapWalkEndsWhereItsDistanceRunsOut) {
    const auto walker = std::make_shared<FakeSpawn>();
    const auto behavior = Behavior("laps", Loop());
    behavior->BindSpawn(walker);
    behavior->StartExecution(nullptr);
    // The start is one of four corners drawn at random, so the end is measured against it and not
    // against a fixed place.
    const Vec2 start = walker->position;
    // One lap is 400, and 1.5 laps are 600. One step before that the walk must still be going.
    walker->Walk(599);
    EXPECT_TRUE(completions.empty());
    walker->Walk(1);
    ASSERT_EQ(completions.size(), 1u);
    // Halfway round the second lap: the corner opposite the start.
    EXPECT_NEAR(glm::distance(walker->position, start), std::sqrt(2.f) * 100, 0.01f);
}

TEST_F(BehaviorsTest, WalkersPlacedTogetherTakeDifferentStartsWhileThereAreAny) {
    const auto graph = Loop();
    // The set of used points is shared through these arguments. Each behaviour dies at the end of
    // its turn of the loop, so this object alone carries the taken starts on to the next one.
    const auto args = WalkTargetArgs::FromUsedWayPoints(std::make_shared<WalkTargetArgs::UsedPoints>());
    // The set needs an order for points: by x, and by y where x is equal. Equal positions fall
    // together, so the size counts distinct starts.
    std::set<Vec2, decltype([](Vec2 a, Vec2 b) { return std::pair(a.x, a.y) < std::pair(b.x, b.y); })> starts;
    for (int i = 0; i < 4; ++i) {
        const auto walker = std::make_shared<FakeSpawn>();
        const auto behavior = Behavior("laps", graph);
        behavior->BindSpawn(walker);
        behavior->StartExecution(args);
        starts.insert(walker->position);
    }
    EXPECT_EQ(starts.size(), 4u);
    // All four corners are taken by now, so a fifth walker has nowhere to go and the start must
    // fail instead of doubling up.
    const auto fifth = Behavior("laps", graph);
    fifth->BindSpawn(std::make_shared<FakeSpawn>());
    EXPECT_THAT([&] { fifth->StartExecution(args); },
                testing::ThrowsMessage<std::runtime_error>(
                    "Can't place this count 4 of spawns, because graph has less points!"));
}

TEST_F(BehaviorsTest, ARandomStateStartsTheWalkerSomewhereOnItsRoute) {
    const auto walker = std::make_shared<FakeSpawn>();
    const auto behavior = Behavior("bench", Street());
    // The random state is set before the figure is bound and started, so StartExecution uses it in
    // place of the start of the route.
    behavior->SetRandomExecutionState(SimulateArgs::Default());
    behavior->BindSpawn(walker);
    behavior->StartExecution(nullptr);
    EXPECT_EQ(walker->position.y, 0);
    // The leg to the bench is 100 long and offers two places, its start and its middle. The rest
    // of the walk is therefore 100 or 50 steps.
    EXPECT_THAT(walker->position.x, testing::AnyOf(0.f, 50.f));
    walker->Walk(100 - walker->position.x);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0]->NearestWayPoint->Position(), Vec2(100, 0));
}

// A walk to a random finish ends, as far as what follows it knows, at any finish, the one it appears at too; placed
// in the middle of its walk it leaves nothing after it a point to start from.
TEST_F(BehaviorsTest, AWalkToARandomFinishEndsAtAnyFinishAndLeavesNoStartAfterItsRandomState) {
    PBConfig::WalkerPathData data;
    data.Points = {{1, {0, 0}}, {2, {100, 0}}, {3, {100, 100}}};
    // Links run both ways here, and point 1 is a start and a finish at once, so a walker may end
    // where it appeared.
    data.Vertices = {{1, {2}, {"SPAWN", "DESPAWN"}}, {2, {1, 3}, {}}, {3, {2}, {"DESPAWN"}}};
    const GraphPtr street = WayPointGraphBuilder::Build(data, 1);
    const auto behavior = Behavior("pass", street);
    std::set<Vec2, decltype([](Vec2 a, Vec2 b) { return std::pair(a.x, a.y) < std::pair(b.x, b.y); })> ends;
    // Many draws are needed for both ends to turn up; a single one shows only one of them.
    for (int draw = 0; draw < 40; ++draw) {
        const SimulateArgs end = behavior->Simulate(SimulateArgs::Default());
        ASSERT_TRUE(end.Point);
        ends.insert(end.Point->Position());
    }
    // The set is sorted by x and then y, so the order of this list is fixed whatever order the
    // ends were drawn in.
    EXPECT_THAT(ends, ElementsAre(Vec2(0, 0), Vec2(100, 100)));
    EXPECT_TRUE(behavior->SetRandomExecutionState(SimulateArgs::Default()).IsDefault());
}

TEST_F(BehaviorsTest, AControllerFollowsTheChainWithOneWalkerAndGivesItBack) {
    const auto pool = std::make_shared<FakePool>();
    BehaviorController controller(config->Get<PBConfig::BehaviorConfig>().Find("first"), pool, Street());
    controller.InitializeByContext(context);
    int done = 0;
    controller.Completed.Add(this, [&done](const WalkTargetArgsPtr&) { ++done; });
    // The second round checks that the controller can be started again after a full chain, with
    // the same figure from the pool.
    for (int walk = 1; walk <= 2; ++walk) {
        controller.StartExecution(nullptr);
        EXPECT_EQ(controller.CurrentConfig()->Uid, "first");
        // The first behaviour ends at the bench, 100 along the street. The controller goes over to
        // the next one within that same step, and the figure is already turned towards the finish.
        pool->spawn->Walk(100);
        EXPECT_EQ(controller.CurrentConfig()->Uid, "leave");
        EXPECT_EQ(pool->spawn->direction, Vec2(0, 1));
        pool->spawn->Walk(100);
        // Completed is raised once for the whole chain, not for each behaviour in it, and the
        // figure goes back to the pool once.
        EXPECT_EQ(done, walk);
        EXPECT_EQ(pool->pushed, walk);
        EXPECT_FALSE(pool->spawn->activated);
        EXPECT_EQ(controller.CurrentConfig(), nullptr);
    }
    // Two walks of two behaviours leave two objects and not four, so the behaviours are kept and
    // used again.
    EXPECT_EQ(controller.Behaviors().size(), 2u);
    // Stopping with no walk under way must not give the figure back a second time.
    controller.StopExecution();
    EXPECT_EQ(pool->pushed, 2);

    // A walker stopped halfway gives its figure back, and nothing of it hears the figure's next walk.
    controller.StartExecution(nullptr);
    pool->spawn->Walk(50);
    controller.StopExecution();
    EXPECT_EQ(pool->pushed, 3);
    // The figure is shown by hand, outside the controller. The chain is only 200 long, so 400
    // steps would finish it and raise `done` if a subscription were left over.
    pool->spawn->Activate("WALK_DEFAULT", {0, 0}, {1, 0});
    pool->spawn->Walk(400);
    pool->spawn->Loops(2);
    EXPECT_EQ(done, 2);
}

// The first step of a show may end the walk and hide the figure; a hidden figure, or one shown again, takes no more
// steps of that show, so nothing asks a hidden figure to turn.
TEST_F(BehaviorsTest, AFigureHiddenByItsFirstStepStepsNoMore) {
    Node& node = Node::Create("Walker");
    auto kind = std::make_shared<PBConfig::SpawnConfig>();
    kind->Animations = {{"walk", "walk_back", 50, "WALK_DEFAULT"}};
    const auto figure =
        std::make_shared<MapSpawn>(std::make_shared<SkeletonGraphicWrapper>(node.GetOrAdd<Rig>()), kind);
    figure->InitializeByContext(context);
    int steps = 0;
    bool hide = true;
    figure->Transition.Add(this, [&](float) {
        ++steps;
        figure->SetTranslation({0, 1});
        // The exchange yields true only on the first step, so the figure hides itself once, while
        // Activate is still running, and stays out on the second show.
        if (std::exchange(hide, false)) figure->Disactivate();
    });

    figure->Activate("WALK_DEFAULT", {0, 0}, {1, 0});
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(figure->Activated());
    for (int frame = 0; frame < 3; ++frame) EXPECT_NO_THROW(runtime.Step());
    EXPECT_EQ(steps, 1) << "a hidden figure walked on";

    figure->Activate("WALK_DEFAULT", {0, 0}, {1, 0});
    for (int frame = 0; frame < 3; ++frame) runtime.Step();
    // One step from the first show, one from the second Activate and one for each of three frames
    // make 5. Steps still running from the first show would raise the number.
    EXPECT_EQ(steps, 5) << "one step a frame, from the show only";
    figure->Delete();
}

TEST(SpawnStateTest, AWalkerFacesByTheQuarterOfItsDirection) {
    PBConfig::AnimationPairData walk;
    walk.Forward = "front";
    walk.Backward = "back";
    walk.Velocity = 60;
    struct Case {
        Vec2 direction;
        bool back, flip;
    };
    // The back is shown for the two upper quarters and the front for the lower ones and for no
    // direction at all. The picture is mirrored where x and y point to opposite sides: (-1, 1) is
    // back and flipped, (1, -1) front and flipped.
    for (const auto& [direction, back, flip] :
         {Case{{-1, -1}, false, false}, Case{{0, 0}, false, false}, Case{{-1, 1}, true, true},
          Case{{1, 0}, true, false}, Case{{1, -1}, false, true}}) {
        const SpawnState state = SpawnState::DefineForMap({walk, direction});
        EXPECT_EQ(state.IsBack, back) << direction.x << " " << direction.y;
        EXPECT_EQ(state.IsFlip, flip) << direction.x << " " << direction.y;
        EXPECT_EQ(state.AnimationName, back ? "back" : "front");
        EXPECT_FALSE(state.IsIdle);
    }
    // A direction that is not a number belongs to no quarter, because ordered comparisons with NaN
    // are false. It must be refused and not fall into a default side.
    EXPECT_THROW((void)SpawnState::DefineForMap({walk, {NAN, 0}}), std::runtime_error);
    EXPECT_THROW((void)SpawnState::DefineForCity({walk, {0.5f, 0.5f}}), std::runtime_error);
}

}  // namespace
}  // namespace QFN
