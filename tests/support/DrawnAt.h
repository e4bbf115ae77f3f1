#pragma once

#include <span>
#include <vector>

#include "engine/render/DrawOrder.h"
#include "engine/scene/Node.h"

namespace QFN {

/// The places in a gathered draw list, back to front, of the items that are drawn from `branch` or below it.
[[nodiscard]] inline std::vector<int> DrawnAt(std::span<const DrawItem> items, const Node& branch) {
    std::vector<int> at;
    for (int index = 0; index < std::ssize(items); ++index)
        for (const Node* node = &items[index].drawable->GetNode(); node; node = node->Parent())
            if (node == &branch) at.push_back(index);
    return at;
}

}  // namespace QFN
