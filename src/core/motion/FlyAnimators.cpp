/*
 * Runs each launch as a coroutine that places items and moves them, while callbacks reach the
 * launcher only as long as its owner lives. A series starts one path tween per item and counts the
 * arrivals in a shared Series. A goal icon is first shown by ShowGoalIcon, then moved either frame
 * by frame through a middle point or by one tween along way-points, and both ways end in
 * OnGoalIconArrival. Every wait can outlive the item or the owner, so both are tested again after
 * it.
 */
#include "core/motion/FlyAnimators.h"

#include "base/Random.h"
#include "base/TypeName.h"
#include "core/audio/AudioProxy.h"
#include "core/routines/Rx.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/Guard.h"
#include "engine/runtime/Runtime.h"
#include "util/DelegateExtensions.h"
#include "util/PathFactory.h"

namespace QFN {
namespace {

template <class Animator>
Animator& InstanceOf() {
    static Ref<Animator> instance;
    // Tested on each call, so a new animator is made whenever the reference no longer holds one.
    if (!instance) instance = &Node::Create(TypeName<Animator>()).template Add<Animator>();
    return *instance;
}

/// Calls one of the launcher's callbacks, if both are there.
void Tell(const DoFlySettings& settings, const auto& callback, auto... args) {
    if (settings.owner.IsAlive()) SafeInvoke(callback, args...);
}

// A delay of zero or less adds no timed wait.
Routine Pause(float seconds) {
    if (seconds > 0) co_await Seconds(seconds);
}

Node* PlaceItem(const DoFlySettings& settings) {
    Node* item = settings.owner.IsAlive() ? settings.factoryMethod() : nullptr;
    if (!item) return nullptr;
    // Placed before it is activated, so that it does not show at its old position first.
    item->SetWorldPosition(settings.fromPos);
    item->SetActive(true);
    return item;
}

// The launcher's own callback takes precedence over the sound. The sound is put off only when
// there is both an id and a positive delay. The delayed call captures copies, since the settings
// may be gone by the time it runs.
void OnItemStart(const DoFlySettings& settings, const DoFlyAnimator::SoundMethod& playSound) {
    if (settings.onSingleStartCallback) return Tell(settings, settings.onSingleStartCallback);
    if (settings.startSoundUid.empty() || settings.startSoundDelay <= 0)
        return Tell(settings, playSound, settings.startSoundUid);
    Rx::Invoke(settings.owner, settings.startSoundDelay,
               [playSound, id = settings.startSoundUid] { SafeInvoke(playSound, id); });
}

Tween FollowAtOwnDepth(Node& item, std::vector<Vec3> path, float duration) {
    // Paths are planned in two dimensions. Giving every point the item's own z keeps its depth
    // unchanged throughout the flight.
    for (Vec3& point : path) point.z = item.WorldPosition().z;
    return Tweens::FollowPath(item, std::move(path), duration);
}

// What the items of one launch share. The tween callbacks hold it by shared pointer, because the
// routine ends after its last launch while items are still in the air.
struct Series {
    DoFlySettings settings;
    DoFlyAnimator::SoundMethod playSound;
    int arrivals = 0;

    void OnArrival(const Ref<Node>& item) {
        // Reports the count before raising it: with ten steps the first arrival passes 0 and the
        // last 9, after which the count equals stepsCount and the end is reported.
        Tell(settings, settings.onTargetReachedCallback, arrivals++);
        if (arrivals == settings.stepsCount) Tell(settings, settings.onEndCallback);
        // Tested after the callbacks, since they run launcher code that could have destroyed the
        // item.
        if (!item) return;
        settings.releaseMethod&& settings.owner.IsAlive() ? settings.releaseMethod(*item) : item->Destroy();
    }
};

Routine FlySeries(std::shared_ptr<Series> series, std::shared_ptr<FlyRoutineData> data) {
    const DoFlySettings& settings = series->settings;
    co_await Pause(settings.startDelay);
    Tell(settings, settings.onStartCallback);
    float side = 1;
    for (int step = 0; step < settings.stepsCount; ++step) {
        const Ref<Node> item = PlaceItem(settings);
        if (!item) continue;
        // The side alternates 1, -1, 1 over the items that were really placed; a step without an
        // item skips both the flip and the pause.
        auto path = PathFactory::GetThreePointsRandomPathWithAnticipation(
            settings.fromPos, settings.toPos, settings.minPrepOffset, settings.maxPrepOffset,
            settings.AnticipationMultipliers, std::exchange(side, -side));
        // Kept in the data that the launcher also holds, so that Stop can reach flights already
        // begun.
        data->PathTweeners.push_back(FollowAtOwnDepth(*item, std::move(path), settings.flightDuration)
                                         .SetEase(settings.easeType)
                                         .OnStart(item, [series] { OnItemStart(series->settings, series->playSound); })
                                         .OnComplete(item, [series, item] { series->OnArrival(item); }));
        co_await Pause(settings.stepDelay);
    }
}

bool IsValidCurve(const Curve& curve) { return curve.Keys().size() > 1; }

// As an offset, the flat curve adds nothing; as progress, it holds the item at the start of its
// segment.
Curve OrFlat(const Curve& curve) { return IsValidCurve(curve) ? curve : Curve::Constant(0); }

/// Null when there is nothing to fly; the arrival is then reported at once, since the goal panel waits for it.
RoutineOf<Ref<Node>> ShowGoalIcon(const GoalIconFlySettings* settings) {
    co_await Pause(settings->startDelay);
    Guard("The start of a goal icon's flight", [&] { Tell(*settings, settings->onStartCallback); });
    const Ref<Node> item = PlaceItem(*settings);
    if (item)
        co_await Pause(settings->rocketRelatedDelay);
    else
        Tell(*settings, settings->onTargetReachedCallback, 0);
    co_return item;
}

void OnGoalIconStart(const DoFlySettings& settings) {
    Guard("The start of a goal icon's flight",
          [&] { OnItemStart(settings, [](const std::string& id) { AudioProxy::PlaySound(id); }); });
}

// The frame loop ends without drawing progress 1, so the icon is first set exactly on its target.
void OnGoalIconArrival(const DoFlySettings& settings, const Ref<Node>& item) {
    if (item) item->SetWorldPosition(settings.toPos);
    Tell(settings, settings.onTargetReachedCallback, 0);
    if (!item) return;
    settings.owner.IsAlive() ? SafeInvoke(settings.releaseMethod, *item) : item->Destroy();
}

// Takes the settings by value: ShowGoalIcon gets a pointer to them, which stays valid because this
// coroutine's frame outlives the wait.
Routine FlyThroughMiddle(GoalIconFlySettings settings) {
    const Ref<Node> item = co_await ShowGoalIcon(&settings);
    if (!item) co_return;
    const struct {
        Vec2 from, to;
        float duration;
        Curve progress, x, y;
    } segments[] = {
        {item->WorldPosition(), settings.midPos, settings.flightDurationFirstSegment,
         OrFlat(settings.motionFirstSegment), OrFlat(settings.motionSecondaryX),
         OrFlat(settings.motionSecondSecondaryY)},
        {settings.midPos, settings.toPos, settings.flightDurationSecondSegment,
         IsValidCurve(settings.motionSecondSegment) ? settings.motionSecondSegment : Curve::Linear(),
         OrFlat(settings.motionSecondSecondaryX), OrFlat(settings.motionSecondaryY)},
    };
    co_await NextFrame();
    OnGoalIconStart(settings);

    const float totalDuration = segments[0].duration + segments[1].duration;
    float totalTime = 0;
    for (const auto& segment : segments) {
        // Two clocks run: time restarts with each segment and drives progress, totalTime goes on
        // and drives the offsets. With segments of 0.4 and 0.6 seconds, 0.3 seconds into the
        // second gives progress input 0.5 and an overall share of about 0.7. A segment of zero
        // length is skipped, so nothing is divided by zero.
        for (float time = 0; item && time < segment.duration; time += Time::Delta(), totalTime += Time::Delta()) {
            const float overall = totalTime / totalDuration;
            const Vec2 offset{segment.x.Evaluate(overall), segment.y.Evaluate(overall)};
            item->SetWorldPosition(Lerp(segment.from, segment.to, segment.progress.Evaluate(time / segment.duration)) +
                                   offset);
            co_await NextFrame();
        }
    }
    if (item) OnGoalIconArrival(settings, item);
}

Routine FlyThroughWaypoints(GoalIconFlySettings settings, int matchIndex, Vec2 centerPosition) {
    const Ref<Node> item = co_await ShowGoalIcon(&settings);
    const Vec2 limits = settings.randomTileDelayLimits;
    // With a delay of 0.05 per tile, match index 3 waits 0.15 seconds; -1 is raised to 0.
    const float factor = settings.overridePerTileDelay ? Random::Range(limits.x, limits.y) : std::max(matchIndex, 0);
    co_await Pause(settings.additionalPerTileDelay * factor);
    if (!item) co_return;

    const Vec3 start = item->WorldPosition();
    // Only x is mirrored, and an icon exactly at the centre counts as left. From x = -3 with the
    // centre at 0, a way-point of (2, 1) leads to x = -5.
    const Vec3 mirror{settings.disableXMirroring || start.x > centerPosition.x ? 1 : -1, 1, 1};
    std::vector<Vec3> path{start};
    for (const Vec3& waypoint : settings.relativeWaypointsTemplate) path.push_back(start + waypoint * mirror);
    path.emplace_back(settings.toPos, 0);

    OnGoalIconStart(settings);
    // The start callback has just run and may have destroyed the icon.
    if (!item) co_return;
    FollowAtOwnDepth(*item, std::move(path), settings.flightDurationFirstSegment)
        .SetEase(OrFlat(settings.motionFirstSegment))
        .OnComplete(item, [settings, item] { OnGoalIconArrival(settings, item); });
}

}  // namespace

void FlyRoutineData::Stop() {
    Routine.Stop();
    for (const Tween& tween : PathTweeners) tween.Kill();
}

DoFlyAnimator& DoFlyAnimator::Instance() { return InstanceOf<DoFlyAnimator>(); }
GoalIconFlyAnimator& GoalIconFlyAnimator::Instance() { return InstanceOf<GoalIconFlyAnimator>(); }
WaypointFlyAnimator& WaypointFlyAnimator::Instance() { return InstanceOf<WaypointFlyAnimator>(); }

std::shared_ptr<FlyRoutineData> DoFlyAnimator::Launch(DoFlySettings doFly, SoundMethod playSoundMethod) {
    auto data = std::make_shared<FlyRoutineData>();
    // The routine holds the data as well, so a launcher may drop the returned pointer.
    data->Routine =
        StartRoutine(FlySeries(std::make_shared<Series>(std::move(doFly), std::move(playSoundMethod)), data));
    return data;
}

void GoalIconFlyAnimator::Launch(GoalIconFlySettings flySettings) {
    StartRoutine(FlyThroughMiddle(std::move(flySettings)));
}

void WaypointFlyAnimator::Launch(GoalIconFlySettings flySettings, int matchIndex, Vec2 centerPosition) {
    StartRoutine(FlyThroughWaypoints(std::move(flySettings), matchIndex, centerPosition));
}

}  // namespace QFN
