#pragma once

#include <unordered_map>

namespace QFN {

class Node;

/// Whether `node` belongs to what a bar of the HUD opens over the screen for a while, looking up from it to `within`:
/// a bubble, or a panel such as the wallet's that shows and hides itself apart from the bar's widgets. What the map and
/// its markers make room for leaves these out.
[[nodiscard]] bool IsOpenForAWhile(const Node& node, const Node& within);

/// The same question for many nodes under one `within`, as a frame asks it of every part that the HUD draws: each node
/// on the way up is looked at once, and its answer kept for the nodes below it. It holds for one look at the tree.
class OpenForAWhile {
public:
    explicit OpenForAWhile(const Node& within) : _within(&within) {}
    [[nodiscard]] bool operator()(const Node& node);

private:
    const Node* _within;
    std::unordered_map<const Node*, bool> _known;
};

}  // namespace QFN
