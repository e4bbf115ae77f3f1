/*
 * Builds tweens by starting a TweenState in the TweenSystem and filling in how to read and write
 * the value. For nodes, a NodeVector names the getter and setter; Whole moves all three axes, Axis
 * one, and paths and shakes give Whole a shape that works out the value from start and progress.
 * The lambdas hold the node by reference, and the node is also the owner, without which PlayTo
 * goes no further. The queries at the end use TweenSystem::Find, so they see active tweens and
 * count a sequence as one.
 */
#include "engine/animation/Tweens.h"

#include "base/Random.h"
#include "engine/animation/TweenState.h"
#include "engine/runtime/Runtime.h"

namespace QFN::Tweens {
namespace {

/// One of a node's vectors.
struct NodeVector {
    Vec3 (Node::*get)() const;
    void (Node::*set)(Vec3);
};

constexpr NodeVector AnchoredPosition{&Node::Position3D, &Node::SetPosition3D};
constexpr NodeVector LocalPosition{&Node::LocalPosition, &Node::SetLocalPosition};
constexpr NodeVector WorldPosition{&Node::WorldPosition, &Node::SetWorldPosition};
constexpr NodeVector NodeScale{&Node::Scale, &Node::SetScale};
constexpr NodeVector Angles{&Node::Angles, &Node::SetAngles};

constexpr int SmoothPathSteps = 10;

using Shape = std::function<Vec3(Vec3 from, float progress)>;

Tween Whole(Node& node, NodeVector vector, Vec3 to, float duration, Shape shape = {}) {
    const auto tween = System<TweenSystem>().Start(node, duration);
    tween->get = [&node, vector] { return Vec4((node.*vector.get)(), 0); };
    tween->set = [&node, vector](Vec4 value) { (node.*vector.set)(Vec3(value)); };
    tween->to = Vec4(to, 0);
    // With a shape, `to` plays no part in the value; Follow and Swing pass an empty one.
    if (shape) tween->shape = [shape](Vec4 from, float progress) { return Vec4(shape(from, progress), 0); };
    return Tween(tween);
}

Tween Axis(Node& node, NodeVector vector, int axis, float to, float duration) {
    const auto set = [&node, vector, axis](float value) {
        // The vector is read afresh for each write and only one axis replaced, so MoveX and MoveY
        // can run on a node together without undoing each other.
        Vec3 whole = (node.*vector.get)();
        whole[axis] = value;
        (node.*vector.set)(whole);
    };
    return Property(node, [&node, vector, axis] { return (node.*vector.get)()[axis]; }, set, to, duration);
}

/// A line of many short pieces, walked by its length.
class Polyline {
public:
    // Needs at least one point. A single one skips the loop and makes a line of no length.
    Polyline(const std::vector<Vec3>& points, PathType type) {
        const int last = static_cast<int>(points.size()) - 1;
        // Beyond either end, the neighbour is mirrored through the end point. The tangent there
        // then equals the first or last chord, and the curve needs no extra points.
        const auto at = [&](int index) {
            if (index < 0) return 2.0f * points[0] - points[1];
            return index > last ? 2.0f * points[last] - points[last - 1] : points[index];
        };
        for (int i = 0; i < last; ++i) {
            const Vec3 leaving = (at(i + 1) - at(i - 1)) / 2.0f, arriving = (at(i + 2) - at(i)) / 2.0f;
            const Vec3 chord = at(i + 1) - at(i);
            // A straight piece adds just its first corner, a smooth one ten points at t = 0 to
            // 0.9. Each piece's end is the next one's start, and the very last is added below:
            // three points give 3 or 21.
            for (int step = 0; step < (type == PathType::Smooth ? SmoothPathSteps : 1); ++step) {
                const float t = static_cast<float>(step) / SmoothPathSteps;
                // The bending term is zero at t = 0 and t = 1, so the curve passes through the
                // given points; `leaving` and `arriving` are its slopes there.
                Add(at(i) + t * chord + t * (1 - t) * ((1 - t) * (leaving - chord) - t * (arriving - chord)));
            }
        }
        Add(points.back());
    }

    [[nodiscard]] Vec3 At(float progress) const {
        // An ease that overshoots cannot leave the line: below 0 it stays at the start, and beyond
        // 1 the search finds nothing and the last point is returned.
        const float distance = std::max(progress, 0.0f) * _distances.back();
        // With distances 0, 3 and 7, progress 0.5 is 3.5, an eighth of the way from the second
        // point to the third. As the next distance is strictly greater, repeated points never give
        // a piece of no length.
        const size_t next = std::ranges::upper_bound(_distances, distance) - _distances.begin();
        if (next == _points.size()) return _points.back();
        return Lerp(_points[next - 1], _points[next], InverseLerp(_distances[next - 1], _distances[next], distance));
    }

private:
    void Add(Vec3 point) {
        // The distance goes in first, while `_points.back()` is still the previous point.
        _distances.push_back(_points.empty() ? 0 : _distances.back() + glm::distance(_points.back(), point));
        _points.push_back(point);
    }

    std::vector<Vec3> _points;
    std::vector<float> _distances;
};

Tween Follow(Node& node, NodeVector vector, std::vector<Vec3> points, float duration, PathType type) {
    // The line is built at the first step, since the start is known only then, and kept for later
    // steps and loops.
    const auto shape = [points, type, line = std::optional<Polyline>()](Vec3 from, float progress) mutable {
        if (!line) {
            // The start is left out when the path already begins within 0.001 of it. An empty path
            // becomes the start alone, which Polyline can take.
            if (points.empty() || glm::distance(points.front(), from) > 1e-3f) points.insert(points.begin(), from);
            line.emplace(points, type);
        }
        return line->At(progress);
    };
    return Whole(node, vector, {}, duration, shape);
}

/// Passes through the offsets at even times, from none and back to none.
Tween Swing(Node& node, NodeVector vector, std::vector<Vec3> offsets, float duration, bool snapping) {
    offsets.insert(offsets.begin(), Vec3(0));
    offsets.emplace_back(0);
    const auto shape = [offsets, snapping](Vec3 from, float progress) {
        // Three swings make five offsets and four hops: progress 0.3 is place 1.2, a fifth into
        // the second hop.
        const float place = Clamp01(progress) * static_cast<float>(offsets.size() - 1);
        // At progress 1 the place is the last index; the limit keeps `index + 1` inside the list.
        const size_t index = std::min(static_cast<size_t>(place), offsets.size() - 2);
        const Vec3 offset = Lerp(offsets[index], offsets[index + 1], Evaluate(Ease::OutSine, place - index));
        // Only the offset is rounded, so a start between whole numbers is kept.
        return from + (snapping ? glm::round(offset) : offset);
    };
    // Each hop has its own ease, so the whole runs evenly; the default OutQuad would hurry the
    // first swings and drag the last.
    return Whole(node, vector, {}, duration, shape).SetEase(Ease::Linear);
}

// Returning to rest takes a hop too, hence the 1 less: 10 a second for 0.5 s is 5 hops, so 4
// swings. Very short shakes still get one.
int SwingCount(int vibrato, float duration) { return std::max(1, static_cast<int>(vibrato * duration) - 1); }

Tween Shake(Node& node, NodeVector vector, float duration, const ShakeSettings& settings) {
    std::vector<Vec3> offsets;
    const int count = SwingCount(settings.vibrato, duration);
    // Chance is drawn here, when the tween is made, so every loop repeats the same swings.
    float angle = Random::Range(0.0f, 2 * Pi);
    for (int i = 0; i < count; ++i) {
        // Half a turn and a random miss to either side, so with no randomness the swings go
        // straight to and fro.
        angle += Pi + glm::radians(Random::Range(-settings.randomness, settings.randomness));
        // Four fading swings reach 1, 0.75, 0.5 and 0.25 of the strength.
        const float reach = settings.fadeOut ? 1 - static_cast<float>(i) / count : 1;
        offsets.push_back(Vec3(std::cos(angle), std::sin(angle), i % 2 ? -1 : 1) * settings.strength * reach);
    }
    return Swing(node, vector, std::move(offsets), duration, settings.snapping);
}

std::vector<Tween> OwnedBy(const Owner& owner) {
    return System<TweenSystem>().Find([&](const Owner& candidate) { return candidate == owner; });
}

}  // namespace

Tween Channels(Owner owner, std::function<Vec4()> get, std::function<void(Vec4)> set, Vec4 to, float duration) {
    const auto tween = System<TweenSystem>().Start(std::move(owner), duration);
    tween->get = std::move(get);
    tween->set = std::move(set);
    tween->to = to;
    return Tween(tween);
}

Tween Delay(Owner owner, float seconds, std::function<void()> action) {
    Tween tween(System<TweenSystem>().Start(owner, seconds));
    // The action is a completion callback: a plain Kill drops it, while Complete runs it at once.
    return action ? tween.OnComplete(owner, std::move(action)) : tween;
}

// Starts with no length and grows as parts are added. An ease here bends the time of all the
// parts, so Linear lets them keep their own pace.
Tween Sequence(Owner owner) { return Delay(std::move(owner), 0).SetEase(Ease::Linear); }

Tween Move(Node& node, Vec2 to, float duration) {
    return Property(
        node, [&node] { return node.Position(); }, [&node](Vec2 at) { node.SetPosition(at); }, to, duration);
}

Tween MoveX(Node& node, float to, float duration) { return Axis(node, AnchoredPosition, 0, to, duration); }
Tween MoveY(Node& node, float to, float duration) { return Axis(node, AnchoredPosition, 1, to, duration); }
Tween MoveLocal(Node& node, Vec3 to, float duration) { return Whole(node, LocalPosition, to, duration); }
Tween MoveLocalX(Node& node, float to, float duration) { return Axis(node, LocalPosition, 0, to, duration); }
Tween MoveLocalY(Node& node, float to, float duration) { return Axis(node, LocalPosition, 1, to, duration); }
Tween MoveWorld(Node& node, Vec3 to, float duration) { return Whole(node, WorldPosition, to, duration); }
Tween Scale(Node& node, float to, float duration) { return Whole(node, NodeScale, Vec3(to), duration); }
Tween Scale(Node& node, Vec3 to, float duration) { return Whole(node, NodeScale, to, duration); }
// One number turns about the third axis and leaves the other two angles as they are.
Tween Rotate(Node& node, float to, float duration) { return Axis(node, Angles, 2, to, duration); }
Tween Rotate(Node& node, Vec3 to, float duration) { return Whole(node, Angles, to, duration); }

Tween Resize(Node& node, Vec2 to, float duration) {
    return Property(node, [&node] { return node.Size(); }, [&node](Vec2 size) { node.SetSize(size); }, to, duration);
}

Tween FollowPath(Node& node, std::vector<Vec3> worldPoints, float duration, PathType type) {
    return Follow(node, WorldPosition, std::move(worldPoints), duration, type);
}

Tween FollowLocalPath(Node& node, std::vector<Vec3> points, float duration, PathType type) {
    return Follow(node, LocalPosition, std::move(points), duration, type);
}

// Each step writes the start plus an offset, so a move of the same position at the same time is
// overwritten, not added to.
Tween ShakePosition(Node& node, float duration, const ShakeSettings& settings) {
    return Shake(node, AnchoredPosition, duration, settings);
}

Tween ShakeRotation(Node& node, float duration, const ShakeSettings& settings) {
    return Shake(node, Angles, duration, settings);
}

Tween ShakeScale(Node& node, float duration, const ShakeSettings& settings) {
    return Shake(node, NodeScale, duration, settings);
}

bool IsTweening(const Owner& owner) { return !OwnedBy(owner).empty(); }

void KillAll(const Owner& owner, bool complete) {
    // One part with this owner is enough to kill the whole sequence, other owners' parts included.
    // The handles are a list of their own, so callbacks may start tweens meanwhile.
    for (const Tween& tween : OwnedBy(owner)) tween.Kill(complete);
}

void KillInTree(const Node& root) {
    const auto isInside = [&](const Owner& owner) {
        // An owner may be a component or the node itself. Any other object gives no node, and its
        // tweens are left running.
        const auto* component = dynamic_cast<const Component*>(owner.GetObject());
        const Node* node = component ? &component->GetNode() : dynamic_cast<const Node*>(owner.GetObject());
        return node && node->IsInside(root);
    };
    for (const Tween& tween : System<TweenSystem>().Find(isInside)) tween.Kill();
}

int ActiveCount() {
    return static_cast<int>(System<TweenSystem>().Find([](const Owner&) { return true; }).size());
}

}  // namespace QFN::Tweens
