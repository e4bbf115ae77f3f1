#pragma once

#include "base/Random.h"

#include <utility>
#include <vector>

namespace QFN {

/// A tree whose branches are walked at random.
template <class T>
struct Graph {
    struct Node {
        T Value;
        std::vector<Node> Childs;
    };

    Node Origin;

    /// The values from the origin down to a random leaf.
    [[nodiscard]] std::vector<T> GetRandomBranch() const {
        std::vector<T> branch{Origin.Value};
        for (const Node* node = &Origin; !node->Childs.empty();) {
            node = &node->Childs[Random::Range(0, static_cast<int>(node->Childs.size()))];
            branch.push_back(node->Value);
        }
        return branch;
    }

    /// The places of two neighbours in a branch of at least two values; the last pair only when it is the only one.
    [[nodiscard]] static std::pair<int, int> GetRandomEdge(const std::vector<T>& branch) {
        const int from = Random::Range(0, static_cast<int>(branch.size()) - 2);
        return {from, from + 1};
    }
};

}  // namespace QFN
