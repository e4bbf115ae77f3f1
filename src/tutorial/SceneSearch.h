#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace QFN::TutorialScene {

/// The first active component of that class anywhere in the scene, or null.
template <class T>
[[nodiscard]] T* Find() {
    return System<Scene>().Top().GetInChildren<T>();
}

/// The first active node of that name anywhere in the scene, or null.
[[nodiscard]] inline Node* FindNode(std::string_view name) {
    Node* found = nullptr;
    System<Scene>().Top().ForEachInTree(
        [&](Node& node) {
            if (!found && node.name == name) found = &node;
        },
        false);
    return found;
}

/// Puts `follower` where a point of the world is seen through the camera that shows `seenWith`.
inline void PlaceOverPoint(Node& follower, const Node& seenWith, Vec2 world) {
    const Renderer& renderer = System<Renderer>();
    const Vec2 screen = renderer.ViewOf(seenWith).WorldToScreen(Vec3(world, 0));
    follower.SetWorldPosition(Vec2(renderer.ViewOf(follower).ScreenToWorld(screen)));
}

/// Puts `follower` where `target` is seen, though the two may be seen through different cameras.
inline void PlaceOver(Node& follower, const Node& target, Vec2 offset = {}) {
    const Renderer& renderer = System<Renderer>();
    const Vec2 screen = renderer.ViewOf(target).WorldToScreen(target.WorldPosition());
    follower.SetWorldPosition(Vec2(renderer.ViewOf(follower).ScreenToWorld(screen)));
    follower.SetPosition(follower.Position() + offset);
}

}  // namespace QFN::TutorialScene
