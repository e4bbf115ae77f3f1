#pragma once

#include <string_view>
#include <vector>

namespace QFN::Content {

/// One note of a tune. Times are in steps.
struct Note {
    double start = 0;
    double length = 1;
    double frequency = 440;
    double loudness = 1;
};

/// The notes of one line of music, read from the notation that docs/motion.md describes.
struct Tune {
    std::vector<Note> notes;
    double steps = 0;

    /// Throws std::invalid_argument naming the word that it cannot read.
    static Tune Parse(std::string_view text);
};

}  // namespace QFN::Content
