/*
 * Runs tweens and sequences frame by frame and compares values and the order of callbacks. A tween
 * is started through Tweens, advanced by the runtime's steps, and ends by completing, by being
 * killed or with its owner; callbacks write to the fixture's log. The curve tests need no runtime
 * and evaluate directly.
 */
#include <gmock/gmock.h>

#include "base/Data.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Scene.h"

namespace QFN {
namespace {

using testing::ElementsAre;

struct TweenTest : testing::Test {
    void Run(float seconds) {
        for (int frame = 0; frame < std::lround(seconds * 20); ++frame) runtime.Step(0.05f);
    }
    // The text is copied into the callback, which may run long after this call has returned.
    auto Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }

    Runtime runtime;
    Node& node = Node::Create("node");
    std::vector<std::string> log;
};

TEST(CurveTest, EveryEaseRunsFromZeroToOneWithoutAJump) {
    for (const Ease ease : EnumValues<Ease>()) {
        // Step is a jump by definition, so it cannot meet the limit of 0.05 between neighbouring
        // samples.
        if (ease == Ease::Step) continue;
        for (float t = 0; t <= 1; t += 0.001f) {
            ASSERT_NEAR(Evaluate(ease, t), Evaluate(ease, t + 0.001f), 0.05f) << ToString(ease) << " at " << t;
        }
    }
    // 1 - (1 - 0.5)^3 = 0.875.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutCubic, 0.5f), 0.875f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.6f, 4), Evaluate(Ease::OutBack, 0.6f));
}

TEST(CurveTest, PassesThroughItsKeysAndNeverBeyondThem) {
    // The keys are pairs of time and value. The flat stretch from 2 to 2.1 before the drop to 1 is
    // where a smooth curve could overshoot, so no sample may pass 2.1. Times after the last key
    // give its value.
    const Curve curve = Curve::FromData(*Data::FromJson("[[0, 0], [0.1, 2], [0.9, 2.1], [1, 1]]"));
    EXPECT_FLOAT_EQ(curve.Evaluate(0.1f), 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(7), 1);
    for (float t = 0; t < 1; t += 0.01f) ASSERT_LE(curve.Evaluate(t), 2.1f + 1e-5f);
    EXPECT_FLOAT_EQ(Curve::Linear(0, 0, 1, 900).Evaluate(0.25f), 225);
    EXPECT_THROW((void)Curve::FromData("Wobbly"), DataError);
}

TEST_F(TweenTest, TakesItsStartValueWhenTheDelayIsOver) {
    Tweens::MoveX(node, 100, 1).SetDelay(0.5f).SetRelative().SetEase(Ease::Linear);
    Run(0.25f);
    // Moved while the delay still runs, so the tween must start from 10, not 0. At 1 second it is
    // halfway: 10 + 50 = 60, and it ends at 110.
    node.SetX(10);
    Run(0.75f);
    EXPECT_NEAR(node.Position().x, 60, 0.01f);
    Run(0.5f);
    EXPECT_EQ(node.Position().x, 110);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, LoopsOfEachKind) {
    for (const auto [type, midway, end] : {std::tuple{LoopType::Restart, 2.5f, 10.f},
                                           {LoopType::Yoyo, 7.5f, 0.f},
                                           {LoopType::Incremental, 12.5f, 20.f}}) {
        Tweens::MoveX(node, 10, 1).From(0).SetEase(Ease::Linear).SetLoops(2, type);
        // This is a quarter into the second lap: Restart gives 2.5 again, Yoyo comes back from 10
        // to 7.5, and Incremental goes on from 10 to 12.5.
        Run(1.25f);
        EXPECT_NEAR(node.Position().x, midway, 0.01f) << ToString(type);
        Run(1);
        EXPECT_EQ(node.Position().x, end) << ToString(type);
    }
}

TEST_F(TweenTest, KillSkipsCompletionAndCompleteFiresEverythingOnce) {
    // A killed tween reports its end but not its completion, and x never leaves 0.
    Tweens::MoveX(node, 5, 1).OnComplete(node, Note("killed")).OnEnd(node, Note("end")).Kill();
    Tween sequence = Tweens::Sequence(node).AppendCallback(Note("a")).Append(Tweens::MoveY(node, 7, 1));
    sequence.AppendCallback(Note("b")).OnComplete(node, Note("done"));
    // Completes the sequence from inside its own update; the later call from outside must then add
    // nothing to the log.
    sequence.OnUpdate(node, [sequence] { sequence.Complete(); });
    Run(0.1f);
    sequence.Complete();
    Run(2);
    EXPECT_THAT(log, ElementsAre("end", "a", "b", "done"));
    EXPECT_EQ(node.Position(), Vec2(0, 7));
}

TEST_F(TweenTest, ASequenceRepeatsItsPartsEvenWithinOneFrame) {
    Tweens::Sequence(node)
        .Append(Tweens::MoveX(node, 10, 0.04f).OnComplete(node, Note("out")))
        .Join(Tweens::Scale(node, 2, 0.02f).OnComplete(node, Note("grown")))
        .Append(Tweens::MoveX(node, 4, 0.04f).OnComplete(node, Note("back")))
        .SetLoops(2);
    // A lap lasts 0.08 seconds, as the scale is joined to the first move, so both laps fit into
    // one step. Within the step the parts report in the order they were added: "out" comes before
    // "grown", although the scale is shorter.
    runtime.Step(0.3f);
    EXPECT_THAT(log, ElementsAre("out", "grown", "back", "out", "grown", "back"));
    EXPECT_EQ(node.Position().x, 4);
}

TEST_F(TweenTest, AYoyoSequenceRetracesItsWay) {
    Tweens::Sequence(node)
        .Append(Tweens::MoveX(node, 10, 1).SetEase(Ease::Linear))
        .Append(Tweens::MoveX(node, 30, 1).SetEase(Ease::Linear))
        .SetLoops(Tween::Endless, LoopType::Yoyo);
    // Sampled in the middle of each second: out through 5 and 20, back through 20 and 5, then out
    // again.
    for (const float expected : {5, 20, 20, 5, 5, 20}) {
        Run(0.5f);
        EXPECT_NEAR(node.Position().x, expected, 0.01f);
        Run(0.5f);
    }
}

TEST_F(TweenTest, EndsWithItsOwnerAndSurvivesCallbacksThatDestroyIt) {
    Node& other = Node::Create("other");
    // The move belongs to other and dies with it on its first update, but the sequence belongs to
    // node and still completes. The orphan below ends without completing; its callbacks are heard
    // because they are tied to node.
    Tweens::Sequence(node)
        .Append(Tweens::MoveX(other, 10, 1).OnUpdate(node, [target = Ref(&other)] { target->Destroy(); }))
        .OnComplete(node, Note("sequence"));
    Tweens::MoveX(other, 10, 0.5f).OnComplete(node, Note("orphan")).OnEnd(node, Note("end"));
    Run(2);
    EXPECT_THAT(log, ElementsAre("end", "sequence"));
}

TEST_F(TweenTest, KillsByOwnerAndByTree) {
    Node& child = Node::Create("child", &node);
    const Tween kept = Tweens::Delay(runtime, 1);
    // The sequence belongs to the runtime, yet its part on the child is found and killed through
    // the child's tree. IsTweening looks at the node itself only, so the parent does not count as
    // tweening.
    Tweens::Sequence(runtime).Append(Tweens::Scale(child, 2, 1));
    EXPECT_TRUE(Tweens::IsTweening(child));
    EXPECT_FALSE(Tweens::IsTweening(node));
    Tweens::KillInTree(node);
    EXPECT_FALSE(Tweens::IsTweening(child));
    EXPECT_TRUE(kept.IsActive());
}

// Both parameters are taken by value, so they live in the coroutine's frame while it waits.
Routine NoteAfter(Tween tween, std::function<void()> note) {
    co_await tween;
    note();
}

TEST_F(TweenTest, OnlyRealTimeTweensRunWhileTheGameStandsStill) {
    Time::SetScale(0);
    StartRoutine(node, NoteAfter(Tweens::Delay(node, 0.5f), Note("game")));
    StartRoutine(node, NoteAfter(Tweens::Delay(node, 0.5f).UseRealTime(), Note("real")));
    Run(1);
    EXPECT_THAT(log, ElementsAre("real"));
}

TEST_F(TweenTest, PathsKeepAnEvenSpeedAndShakesReturnHome) {
    Tweens::FollowLocalPath(node, {{10, 0, 0}, {10, 30, 0}}, 1, PathType::Straight).SetEase(Ease::Linear);
    Run(0.5f);
    // The path is 10 + 30 = 40 long, so half the time covers 20: 10 across and 10 up.
    EXPECT_NEAR(glm::distance(node.Position(), Vec2(10, 10)), 0, 0.01f);
    Run(0.5f);
    // Completing at once puts the node on the path's last point, which is the home the shake must
    // return to exactly.
    Tweens::FollowPath(node, {{50, 90, 0}, {100, 0, 0}}, 1).Complete();
    Tweens::ShakePosition(node, 1, {.strength = {9, 9, 0}});
    Run(0.1f);
    EXPECT_NEAR(glm::distance(node.Position(), Vec2(100, 0)), 9, 0.01f);
    Run(1);
    EXPECT_EQ(node.Position(), Vec2(100, 0));
}

}  // namespace
}  // namespace QFN
