/*
 * Runs animators and scene components in a stepped runtime and checks where nodes are, how large
 * they are and which callbacks have fired. Nodes are made in code or from JSON, an animation is
 * launched, and Play or Frames moves time on; positions are then compared with what the elapsed
 * share of the duration gives. Callbacks write marks to the story, so one string shows both their
 * order and a call that came twice or not at all. The flight tests share Flight for their settings
 * and items for the nodes made on the way.
 */
#include "core/CoreTest.h"
#include "core/CoreTypes.h"
#include "core/ReflectionExtensions.h"
#include "core/Util.h"
#include "core/motion/FlyAnimators.h"
#include "core/motion/ModalsSlideDownAnimation.h"
#include "core/motion/ScaleAnimators.h"
#include "core/motion/ShineEffectController.h"
#include "core/motion/SkeletonUiRandomPlayer.h"
#include "core/motion/UITargetRectTweener.h"
#include "core/scene/ActivePoolItem.h"
#include "core/scene/CapsuleVolume.h"
#include "core/scene/NodeExtensions.h"
#include "core/ui/SmallComponents.h"
#include "engine/Engine.h"
#include "engine/runtime/TypeRegistry.h"

namespace QFN {
namespace {

class MotionTest : public CoreTest {
protected:
    // Build names components by their type strings, so the types have to be registered first. The
    // registry is shared while the fixture is constructed anew for each test, so both calls have
    // to bear repetition.
    MotionTest() {
        RegisterEngineTypes(TypeRegistry::Shared());
        RegisterCoreTypes(TypeRegistry::Shared());
    }

    /// A node with the components of a JSON list.
    static Node& Build(std::string_view components) {
        // The doubled braces are fmt's escapes for single ones. The text lands inside an array, so
        // a caller may pass several objects separated by commas.
        return Template(*Data::FromJson(fmt::format(R"({{"name": "it", "components": [{}]}})", components)))
            .Instantiate();
    }

    /// From the origin to (100, 0), noting each arrival and release.
    GoalIconFlySettings Flight() {
        // The marks read as follows: a digit is the number of earlier arrivals in the same flight,
        // r is a release exactly at the target, ? a release anywhere else, and ! the end of the
        // series. The callbacks capture the fixture and write to its members.
        GoalIconFlySettings settings;
        settings.toPos = {100, 0};
        settings.startDelay = 0;
        settings.factoryMethod = [this] { return items.emplace_back(&Node::Create("item", nullptr, false)).Get(); };
        settings.onTargetReachedCallback = [this](int earlier) { story += std::to_string(earlier); };
        settings.releaseMethod = [this](Node& item) { story += item.Position() == Vec2(100, 0) ? "r" : "?"; };
        settings.onEndCallback = Note("!");
        return settings;
    }

    // A Ref turns false once its node is destroyed, which lets a test see that an item is gone.
    std::vector<Ref<Node>> items;
};

TEST_F(MotionTest, ASeriesBowsToAlternateSidesAndCountsItsArrivals) {
    auto settings = Flight();
    settings.stepsCount = 2;
    settings.stepDelay = 0;
    settings.minPrepOffset = 0.2f;
    settings.startSoundUid = "s";
    DoFlyAnimator::Instance().Launch(settings, [this](const std::string& id) { story += id; });
    ASSERT_EQ(items.size(), 2);
    Play(0.45f);
    EXPECT_GT(items[0]->Position().y, 15);
    EXPECT_LT(items[1]->Position().y, -15);
    Play(0.6f);
    // Both start sounds come first. The last arrival ends the series before its own item is
    // released, hence ! ahead of the final r.
    EXPECT_EQ(story, "ss0r1!r");
}

TEST_F(MotionTest, ASeriesSkipsAMissingItemAtOnceAndThenNeverEnds) {
    auto settings = Flight();
    settings.stepsCount = 3;
    settings.startDelay = 0;
    settings.stepDelay = 0.2f;
    settings.factoryMethod = [this, calls = 0]() mutable -> Node* {
        // Only the second call yields nothing. With a step delay of 0.2 the third item is due at
        // 0.2 instead of 0.4, so two items exist at 0.3.
        return calls++ == 1 ? nullptr : items.emplace_back(&Node::Create("item", nullptr, false)).Get();
    };
    settings.startSoundUid = "s";
    settings.onSingleStartCallback = Note("^");
    DoFlyAnimator::Instance().Launch(settings, [this](const std::string& id) { story += id; });
    Play(0.3f);
    EXPECT_EQ(items.size(), 2) << "the missing item takes no step delay";
    Play(2);
    // Two arrivals out of three steps never complete the series, so ! is missing. There is no s
    // either: with a single-start callback set, the sound is not played.
    EXPECT_EQ(story, "^^0r1r");
}

TEST_F(MotionTest, AFlightFallsSilentWhenStoppedOrWhenItsOwnerIsGone) {
    auto settings = Flight();
    DoFlyAnimator::Instance().Launch(settings)->Stop();
    auto owner = std::make_unique<Object>();
    settings.owner = owner.get();
    DoFlyAnimator::Instance().Launch(settings);
    owner.reset();
    Play(3);
    EXPECT_EQ(story, "");
    // Both flights had made their items, but neither arrival nor release is told. The item of the
    // flight whose owner died is destroyed with no call to releaseMethod.
    ASSERT_EQ(items.size(), 2);
    EXPECT_FALSE(items[1]);
}

TEST_F(MotionTest, AGoalIconPassesItsMiddlePointOrItsMirroredWaypoints) {
    auto settings = Flight();
    settings.midPos = {0, 60};
    settings.flightDurationFirstSegment = settings.flightDurationSecondSegment = 1;
    settings.motionFirstSegment = Curve::Linear();
    settings.motionSecondSecondaryY = Curve::Constant(5);
    settings.relativeWaypointsTemplate = {{200, 0, 0}};
    GoalIconFlyAnimator::Instance().Launch(settings);
    WaypointFlyAnimator::Instance().Launch(settings, -1, {0, 0});
    Play(0.4f);
    // After 0.4 of a one-second linear segment towards y = 60 the icon is at 24, and the constant
    // secondary curve adds 5. One frame is worth 1 unit here, so the tolerance allows a frame of
    // drift.
    EXPECT_NEAR(items[0]->Position().y, 24 + 5, 1.5);
    // The factor -1 mirrors the waypoint at x = 200 to the other side.
    EXPECT_LT(items[1]->Position().x, -150);
    Play(2);
    // Each flight counts its own arrivals from 0, and neither animator calls the end callback.
    EXPECT_EQ(Told(), "0r0r");

    settings.factoryMethod = [] { return nullptr; };
    GoalIconFlyAnimator::Instance().Launch(settings);
    // With no item to fly, the arrival is told at once within Launch, without a release.
    EXPECT_EQ(Told(), "0");
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST_F(MotionTest, AGoalIconLandsWhenItsDurationsHaveRun) {
    // Two flights a frame or more apart in length must land that far apart, by either animator.
    for (const bool waypoints : {false, true}) {
        std::vector<int> landed;
        for (const float duration : {0.2f, 0.28f}) {
            auto settings = Flight();
            settings.flightDurationFirstSegment = duration;
            // The waypoint flight gets its whole length from the first segment, while the goal
            // icon flies both.
            settings.flightDurationSecondSegment = waypoints ? 0 : duration;
            settings.motionFirstSegment = Curve::Linear();
            settings.onTargetReachedCallback = [&landed](int) { landed.push_back(int(Time::Frame())); };
            waypoints ? WaypointFlyAnimator::Instance().Launch(settings, -1, {0, 0})
                      : GoalIconFlyAnimator::Instance().Launch(settings);
        }
        const int start = int(Time::Frame());
        // Long enough for the longest flight, 0.56 seconds, to land while the callbacks' reference
        // to landed is still valid.
        Play(1.5f);
        ASSERT_EQ(landed.size(), 2);
        const float perSecond = 60, segments = waypoints ? 1 : 2;
        // For 0.2 this gives 12 frames by waypoints and 24 by the goal icon; for 0.28 it gives
        // 16.8 and 33.6. The shorter flight lands first, so it is landed[0].
        EXPECT_NEAR(landed[0] - start, 0.2f * segments * perSecond, 2) << waypoints;
        EXPECT_NEAR(landed[1] - start, 0.28f * segments * perSecond, 2) << waypoints;
    }
}

TEST_F(MotionTest, APanelSlidesByItsSizeAndHidesOnlyOnce) {
    Node& panel = Node::Create("panel");
    panel.SetSize({10, 200});
    auto& tweener = panel.Add<UITargetRectTweener>().OnForthStart(this, Note("(")).OnForthEnd(this, Note(")"));
    tweener.MoveBackInstant();
    // A second move back must not add another 200 to the position.
    tweener.MoveBackInstant();
    EXPECT_EQ(panel.Position().y, 200);
    tweener.MoveForth();
    Play(0.2f);
    // Asked again in the middle of the slide, the tweener does not start over: the story has one
    // opening mark.
    tweener.MoveForth();
    Play(1);
    EXPECT_EQ(panel.Position().y, 0);
    EXPECT_EQ(story, "()");
}

TEST_F(MotionTest, AWindowReportsItsHidingOnceByItsSlideOrTheFallback) {
    auto& window = Build(R"({"type": "ModalsSlideDownAnimation"})").Require<ModalsSlideDownAnimation>();
    window.Show();
    Play(1);
    EXPECT_EQ(window.GetNode().Position().y, 300);
    window.Hide(Note("a"));
    // A hide that is already under way drops the later callback, so x is never noted.
    window.Hide(Note("x"));
    Play(3);
    ReflectionExtensions::Set(window, false, "_useSlideAnim");
    window.Hide(Note("b"));
    // Without the slide the callback comes from the fallback after about 2 seconds: not yet at
    // 1.9, but by 2.1.
    Play(1.9f);
    EXPECT_EQ(story, "a");
    Play(0.2f);
    EXPECT_EQ(story, "ab");
}

TEST_F(MotionTest, ThrobsAndImpactsLeaveTheScaleAsItWas) {
    Node& node = Build(R"({"type": "ThrobbingAnimator", "fields": {"_prePause": 0}}, {"type": "ImpactAnimator"})");
    auto& throbbing = node.Require<ThrobbingAnimator>();
    throbbing.SetStepDoneCallback(this, [this](int round) { story += std::to_string(round); });
    Play(1.27f);
    EXPECT_NEAR(node.Scale().x, 2, 0.05);
    EXPECT_EQ(story, "01");
    // Switched off so that only the impacts move the scale from here on.
    throbbing.SetEnabled(false);
    // Each impact starts while the one before still enlarges the node. Taking the current scale as
    // the one to return to would leave the node larger than 1 at the end.
    for (int i = 0; i < 3; ++i) {
        node.Require<ImpactAnimator>().Run();
        Frames(2);
    }
    EXPECT_GT(node.Scale().x, 1.05f);
    Play(1);
    EXPECT_EQ(node.Scale().x, 1);
}

TEST_F(MotionTest, AShineIsBrightestAtItsOffsetAndGoneAtTheEnds) {
    ShineEffector shine;
    for (const auto [offset, brightest] : {std::pair{-0.5f, 0.0f}, {0.0f, 1.0f}, {0.5f, 0.0f}}) {
        Mesh mesh;
        mesh.AddQuad({0, 0, 100, 100});
        shine.YOffset = offset;
        shine.Modify(mesh);
        // The projection picks the vertex with the greatest alpha, so 0 means that no vertex
        // shines at all.
        EXPECT_EQ(std::ranges::max(mesh.vertices, {}, [](const Vertex& vertex) { return vertex.color.a; }).color.a,
                  brightest);
    }
}

TEST_F(MotionTest, ARandomPlayerKeepsDrawingUntilItIsStopped) {
    Node& node = Build(R"({"type": "Rig", "fields": {"animations": {"a": [0.5], "b": [0.5]}}},
                          {"type": "SkeletonUiRandomPlayer", "fields": {"_skeletonView": "$root"}})");
    node.Require<Rig>().started.Add(this, [this](const TrackEntry& entry) { story += entry.name; });
    auto& player = node.Require<SkeletonUiRandomPlayer>();
    // The weights 0 and 1 make the draw certain: b each time. At half a second each, three
    // animations start within 1.3 seconds, and none after the stop.
    player.PlayRandomSequentialMix({"a", "b"}, {0, 1});
    Play(1.3f);
    player.StopMetaTrack();
    Play(2);
    EXPECT_EQ(story, "bbb");
    player.PlayRandomSequentialMix({"c"});
    EXPECT_THAT(log.errors, testing::ElementsAre("Can not find animation c in it"));
}

TEST_F(MotionTest, APoolItemSwitchesItsListedPartsOrElseItsNode) {
    Node& whole = Build(R"({"type": "ActivePoolItem"})");
    Node& parts = Build(R"({"type": "ActivePoolItem", "fields": {"_initialized": true}}, {"type": "Image"})");
    auto& image = parts.Require<Image>();
    auto& doomed = parts.Add<Image>();
    // The destroyed image is registered first, so the pool item has to pass over it to reach the
    // living one.
    for (Image* part : {&doomed, &image}) parts.Require<ActivePoolItem>().RegisterComponent(part);
    doomed.Destroy();
    for (const bool spawn : {false, true}) {
        for (Node* node : {&whole, &parts})
            spawn ? node->Require<IPoolItem>().OnSpawn() : node->Require<IPoolItem>().OnRelease();
        // With listed parts the node itself stays active and only the image is switched; without
        // them the whole node is.
        EXPECT_EQ(std::tuple(whole.IsActive(), parts.IsActive(), image.IsEnabled()), std::tuple(spawn, true, spawn));
    }
}

TEST_F(MotionTest, ACapsuleHasRoundEndsAndTurnsWithItsNode) {
    // The size gives a straight part 4 long and 2 wide, and round ends of radius 1 lengthen it to
    // 3 each way from the centre. Turned upright, (0.9, 1.9) lies beside the straight part, while
    // (0.9, 2.9) is about 1.27 from the end's centre at (0, 2) and so outside.
    Node& node = Build(R"({"type": "CapsuleVolume", "fields": {"_size": [4, 2]}})");
    node.SetRotation(90);
    const auto& capsule = node.Require<VolumeBase>();
    for (const Vec2 inside : {Vec2(0, -2.9f), Vec2(0.9f, 1.9f)}) EXPECT_TRUE(capsule.OverlapPoint(inside));
    for (const Vec2 outside : {Vec2(0, 3.1f), Vec2(0.9f, 2.9f), Vec2(1.1f, 0)})
        EXPECT_FALSE(capsule.OverlapPoint(outside));
}

TEST_F(MotionTest, ASlotHoldsOneContentHoweverOftenItChangesInAFrame) {
    auto& slot = Node::Create("slot").Add<GameEventReplaceableGo>();
    const Template a(Data::Map{{"name", "a"}}), b(Data::Map{{"name", "b"}});
    slot.Show(&a);
    const Ref<Node> first = &slot.GetNode().Child(0);
    slot.Show(&a);
    // Showing the same template again keeps the node that is already there.
    EXPECT_TRUE(first);
    slot.Clear();
    for (const Template* asset : {&a, &b}) slot.Show(asset);
    Frames(1);
    ASSERT_EQ(slot.GetNode().ChildCount(), 1);
    EXPECT_EQ(slot.GetNode().Child(0).name, "b");
}

TEST_F(MotionTest, RowsFollowTheirCountAndTheirPrototypeSurvives) {
    Node& list = Node::Create("list");
    const Ref<Image> prototype = &Node::Create("row", &list, false).Add<Image>();
    std::vector<Ref<Image>> rows;
    // A count of -1 acts as none, and the rows can still grow to 2 afterwards.
    for (const int count : {3, -1, 2}) Util::SetListItemInstancesExactCount(rows, count, prototype, &list);
    EXPECT_EQ(ActiveChildCount(list), 2);
    RemoveAllActiveChilden(list);
    Frames(1);
    // The prototype is a child of the list too, but an inactive one, so it is neither counted nor
    // removed with the rows.
    EXPECT_THAT(list.Children(), testing::ElementsAre(&prototype->GetNode()));
}

}  // namespace
}  // namespace QFN
