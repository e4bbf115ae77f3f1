#include "gallery/Motions.h"

namespace QFN::Motions {

bool Provides(const Node& node, const Need& need) {
    // TODO(Animator): ask the node's animators, rigs and timelines
    return false;
}

std::string_view NameOf(Need::Kind kind) {
    constexpr std::string_view Names[] = {"state", "trigger", "parameter", "animation", "skin", "clip event"};
    return Names[static_cast<int>(kind)];
}

std::vector<std::string> FaultsOf(Component& component) {
    // TODO(Animator): the nodes, fields, sounds and methods that its clips name
    return {};
}

bool Play(Node& root, const std::string& name) {
    // TODO(Animator): start it on every animator and rig that has it
    return false;
}

}  // namespace QFN::Motions
