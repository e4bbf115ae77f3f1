/*
 * Puts the gallery's questions to the clip players on a node or in a tree, and turns to Animator
 * only for triggers.
 */
#include "gallery/Motions.h"

#include "engine/animation/Animator.h"

namespace QFN::Motions {

bool Provides(const Node& node, const Need& need) {
    return std::ranges::any_of(node.GetAll<ClipPlayer>(),
                               [&](const ClipPlayer* player) { return player->Provides(need.kind, need.name); });
}

// The kind's value is the index, so the names must follow the order of the enumerators, and only
// the first six kinds may be passed.
std::string_view NameOf(Need::Kind kind) {
    constexpr std::string_view Names[] = {"state", "trigger", "parameter", "animation", "skin", "clip event"};
    return Names[static_cast<int>(kind)];
}

std::vector<std::string> FaultsOf(Component& component) {
    auto* player = dynamic_cast<ClipPlayer*>(&component);
    return player ? player->FindFaults() : std::vector<std::string>{};
}

// Starts every player that knows the name, not just the first. On one player, a clip wins over a
// trigger of the same name.
bool Play(Node& root, const std::string& name) {
    bool isFound = false;
    for (ClipPlayer* player : root.GetAllInChildren<ClipPlayer>()) {
        auto* animator = dynamic_cast<Animator*>(player);
        if (player->Clips().contains(name)) {
            player->Preview(name);
        } else if (animator && animator->Provides(Need::Kind::Trigger, name)) {
            animator->SetTrigger(name);
        } else {
            continue;
        }
        isFound = true;
    }
    return isFound;
}

}  // namespace QFN::Motions
