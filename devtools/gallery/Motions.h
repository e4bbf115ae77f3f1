#pragma once

#include "engine/runtime/TypeInfo.h"
#include "engine/scene/Node.h"

/// What the gallery asks of animators, rigs and timelines.
namespace QFN::Motions {

/// Whether one on this node has the state, trigger, parameter, animation, skin or event.
[[nodiscard]] bool Provides(const Node& node, const Need& need);
[[nodiscard]] std::string_view NameOf(Need::Kind kind);

/// What its clips name that is not there. None for any other component.
[[nodiscard]] std::vector<std::string> FaultsOf(Component& component);

/// Starts the state, trigger or animation wherever the tree has it. False if it has it nowhere.
bool Play(Node& root, const std::string& name);

}  // namespace QFN::Motions
