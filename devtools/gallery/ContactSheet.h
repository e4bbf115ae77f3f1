#pragma once

#include <filesystem>

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace QFN {

/// Labelled pictures in rows, written as PREFIX1.png, PREFIX2.png and so on as each sheet fills up.
class ContactSheet {
public:
    /// A picture larger than `largest` is shrunk to it.
    ContactSheet(std::filesystem::path prefix, Vec2 largest) : _prefix(std::move(prefix)), _largest(largest) {}

    void Add(std::string label, std::shared_ptr<const Sprite> picture);
    /// Writes what is left, and returns every file written.
    std::vector<std::filesystem::path> Finish();

private:
    struct Cell {
        std::string label;
        std::shared_ptr<const Sprite> picture;
        Rect box;  // y runs down from the top.
        float scale;
    };

    void WriteSheet();

    std::filesystem::path _prefix;
    Vec2 _largest;
    std::vector<Cell> _cells;
    Vec2 _pen{0, 0};
    Vec2 _extent{0, 0};
    std::vector<std::filesystem::path> _written;
};

/// Draws a part of the world, and all that `root` shows of it, over the gallery's backdrop.
[[nodiscard]] Bitmap CaptureOnBackdrop(Node& root, const Rect& world, PixelSize size);

}  // namespace QFN
