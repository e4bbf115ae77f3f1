#pragma once

#include <vector>

#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"

namespace QFN {

class AlphaGroup;
class Drawable;

struct ShakeSettings {
    /// The widest swing on each axis.
    Vec3 strength{1};
    /// Swings a second.
    int vibrato = 10;
    /// Degrees by which a swing may miss the direction opposite to the last one.
    float randomness = 90;
    bool snapping = false;
    bool fadeOut = true;
};

/// `Smooth` is a Catmull-Rom curve through the points.
QFN_ENUM(PathType, int, Straight, Smooth);

/// Starts tweens. One that moves a node or a component is owned by it; durations are in seconds.
namespace Tweens {

/// What Property and Value are made of.
Tween Channels(Owner owner, std::function<Vec4()> get, std::function<void(Vec4)> set, Vec4 to, float duration);

/// Any number, vector or colour, from what `get` returns when the tween starts.
template <class Get, class Set, class T = std::remove_cvref_t<std::invoke_result_t<Get>>>
Tween Property(Owner owner, Get get, Set set, const std::type_identity_t<T>& to, float duration) {
    const auto read = [get] { return Detail::GetChannels<T>(get()); };
    const auto write = [set](Vec4 channels) mutable {
        T value{};
        Detail::SetChannels(value, channels);
        set(value);
    };
    return Channels(std::move(owner), read, write, Detail::GetChannels(to), duration);
}

/// Hands `set` every value on the way. The type is that of `from`: write `0.0f` for a float.
template <class T, class Set>
Tween Value(Owner owner, T from, const std::type_identity_t<T>& to, float duration, Set set) {
    return Property(std::move(owner), [from] { return from; }, std::move(set), to, duration);
}

/// A delayed call that can be killed, completed early and awaited.
Tween Delay(Owner owner, float seconds, std::function<void()> action = {});
/// Empty; see Tween::Append.
Tween Sequence(Owner owner);

/// The position from the anchors.
Tween Move(Node& node, Vec2 to, float duration);
Tween MoveX(Node& node, float to, float duration);
Tween MoveY(Node& node, float to, float duration);
/// The position from the parent's pivot.
Tween MoveLocal(Node& node, Vec3 to, float duration);
Tween MoveLocalX(Node& node, float to, float duration);
Tween MoveLocalY(Node& node, float to, float duration);
Tween MoveWorld(Node& node, Vec3 to, float duration);
Tween Scale(Node& node, float to, float duration);
Tween Scale(Node& node, Vec3 to, float duration);
/// Degrees, taken as they are: from 0 to 720 is two turns.
Tween Rotate(Node& node, float to, float duration);
Tween Rotate(Node& node, Vec3 to, float duration);
Tween Resize(Node& node, Vec2 to, float duration);

/// The node and all below it, through its AlphaGroup, which is added if it has none.
Tween Fade(Node& node, float to, float duration);
Tween Fade(AlphaGroup& group, float to, float duration);
Tween Fade(Drawable& drawable, float to, float duration);
Tween Tint(Drawable& drawable, Color to, float duration);
Tween MaterialFloat(Drawable& drawable, std::string property, float to, float duration);

/// From where the node is through the points, at an even speed before the ease.
Tween FollowPath(Node& node, std::vector<Vec3> worldPoints, float duration, PathType type = PathType::Smooth);
Tween FollowLocalPath(Node& node, std::vector<Vec3> points, float duration, PathType type = PathType::Smooth);

/// Shakes end where they began.
Tween ShakePosition(Node& node, float duration, const ShakeSettings& settings);
Tween ShakeRotation(Node& node, float duration, const ShakeSettings& settings);
Tween ShakeScale(Node& node, float duration, const ShakeSettings& settings);

/// A sequence counts as the tween of every owner that has a part in it.
[[nodiscard]] bool IsTweening(const Owner& owner);
void KillAll(const Owner& owner, bool complete = false);
/// Kills what the node, its descendants and their components own: for a node that goes back to its pool.
void KillInTree(const Node& root);
[[nodiscard]] int ActiveCount();

}  // namespace Tweens
}  // namespace QFN
