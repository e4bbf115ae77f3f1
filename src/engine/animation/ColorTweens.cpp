/*
 * Builds tweens for one number, colour or material value at a time: each function hands Property a
 * getter, a setter and the object that owns the value.
 */
#include "engine/animation/Tweens.h"
#include "engine/render/Groups.h"

namespace QFN::Tweens {
namespace {

/// `value` is a member of `owner`.
template <class T>
Tween Member(const Object& owner, T& value, T to, float duration) {
    return Property(owner, [&value] { return value; }, [&value](T now) { value = now; }, to, duration);
}

}  // namespace

Tween Fade(Node& node, float to, float duration) {
    // The group is found or added as soon as the tween is built, not when it first writes.
    const Ref<AlphaGroup> group = &node.GetOrAdd<AlphaGroup>();
    return Property(node, [group] { return group->alpha; }, [group](float now) { group->alpha = now; }, to, duration);
}

Tween Fade(AlphaGroup& group, float to, float duration) { return Member(group, group.alpha, to, duration); }
Tween Fade(Drawable& drawable, float to, float duration) { return Member(drawable, drawable.color.a, to, duration); }
Tween Tint(Drawable& drawable, Color to, float duration) { return Member(drawable, drawable.color, to, duration); }

Tween MaterialFloat(Drawable& drawable, std::string property, float to, float duration) {
    // Both lambdas copy the name, since they outlive this call and its parameter.
    const auto get = [&drawable, property] { return drawable.material.GetFloat(property); };
    const auto set = [&drawable, property](float value) { drawable.material.SetFloat(property, value); };
    return Property(drawable, get, set, to, duration);
}

}  // namespace QFN::Tweens
