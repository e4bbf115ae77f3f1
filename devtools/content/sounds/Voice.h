#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace QFN::Content {

/// One sine of a voice: its frequency as a multiple of the note's, its share, and how fast it dies (per second).
struct Partial {
    double ratio = 1;
    double gain = 1;
    double damping = 0;
};

/// An oscillator, instrument or drum that a recipe names. A recipe may override its envelope and filters.
struct Voice {
    std::string_view name;
    std::vector<Partial> partials;
    double noise = 0;
    double noiseDamping = 0;
    double attack = 0.003;
    double release = 0.012;
    /// A sustained voice holds its level for the length of a note; the others die away by themselves.
    bool sustained = true;
    double vibratoDepth = 0;
    /// For drums, which ignore the note: the frequency falls from the first to the second.
    double drumFrom = 0;
    double drumTo = 0;
    double highpass = 0;
    double lowpass = 0;

    /// Throws std::invalid_argument, listing the voices, when there is none of that name.
    static const Voice& Named(std::string_view name);
};

}  // namespace QFN::Content
