#pragma once

#include <span>
#include <vector>

#include "base/Math.h"

namespace QFN::Content {

struct Packing {
    struct Place {
        int page;
        glm::ivec2 corner;
    };

    /// One for each box, in their order.
    std::vector<Place> places;
    /// Each page is only as large as what it holds.
    std::vector<glm::ivec2> pages;
};

/// Lays boxes, tallest first, in rows on square pages. None may be larger than a page.
[[nodiscard]] Packing PackOnShelves(std::span<const glm::ivec2> boxes, int pageSide);

}  // namespace QFN::Content
