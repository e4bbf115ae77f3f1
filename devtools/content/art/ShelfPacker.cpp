/*
 * Places boxes row by row: each box, from the tallest down, goes to the first row with enough
 * width left, or else opens a row on the first page with enough height left, or else on a new
 * page. The order matters, as a row is as high as its first box and takes only boxes no taller.
 */
#include "content/art/ShelfPacker.h"

namespace QFN::Content {

Packing PackOnShelves(std::span<const glm::ivec2> boxes, int pageSide) {
    std::vector<size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater{}, [&](size_t index) { return boxes[index].y; });

    Packing packing;
    packing.places.resize(boxes.size());
    std::vector<Packing::Place> shelves;  // Where the next box of each row would go.
    for (const size_t index : order) {
        const glm::ivec2 box = boxes[index];
        auto shelf = std::ranges::find_if(shelves, [&](const auto& end) { return end.corner.x + box.x <= pageSide; });
        if (shelf == shelves.end()) {
            auto page =
                std::ranges::find_if(packing.pages, [&](glm::ivec2 used) { return used.y + box.y <= pageSide; });
            if (page == packing.pages.end()) page = packing.pages.insert(page, {0, 0});
            shelf = shelves.insert(shelf, {static_cast<int>(page - packing.pages.begin()), {0, page->y}});
        }
        packing.places[index] = *shelf;
        // The page's height so far is also where its next row starts.
        packing.pages[shelf->page] = glm::max(packing.pages[shelf->page], shelf->corner + box);
        shelf->corner.x += box.x;
    }
    return packing;
}

}  // namespace QFN::Content
