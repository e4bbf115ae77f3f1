/*
 * Holds the built-in voices in one table and looks them up by exact name. The table is built on
 * the first lookup and never changes, so callers share its entries by reference instead of copying
 * them. The simple waveforms and some instruments get their partials from a formula, the others
 * list them by hand.
 */
#include "content/sounds/Voice.h"

#include <cmath>
#include <stdexcept>

namespace QFN::Content {
namespace {

/// Every `stride`th harmonic up to `last`, the nth with the gain n^-slope and the damping n * damping.
std::vector<Partial> Harmonics(int last, int stride, double slope, double damping = 0) {
    std::vector<Partial> partials;
    // A stride of 2 keeps the odd harmonics: Harmonics(9, 2, 2) gives 1, 3, 5, 7 and 9 with the
    // gains 1, 1/9, 1/25, 1/49 and 1/81. With a damping of 3.2 the third harmonic dies at 9.6 per
    // second, so the upper ones fade first.
    for (int n = 1; n <= last; n += stride) partials.push_back({double(n), std::pow(n, -slope), n * damping});
    return partials;
}

// clang-format off
const std::vector<Voice>& Voices() {
    // A local static is ready whenever it is first asked for, even while other static objects are
    // being set up. Fields left out keep the defaults of Voice, such as an attack of 0.003, and
    // those given must follow the order of its declaration. Partials of {{}} mean one plain sine
    // at the note's frequency, whereas {} means none, which leaves only noise.
    static const std::vector<Voice> voices = {
        {.name = "sine", .partials = {{}}},
        {.name = "triangle", .partials = Harmonics(9, 2, 2)},
        {.name = "square", .partials = Harmonics(15, 2, 1)},
        {.name = "saw", .partials = Harmonics(16, 1, 1)},
        {.name = "noise", .partials = {}, .noise = 1},
        {.name = "bell", .partials = {{1, 1, 4}, {2, .4, 6}, {3.01, .2, 9}, {4.2, .14, 14}, {5.43, .08, 20}},
         .attack = .002, .release = .7, .sustained = false},
        {.name = "glass", .partials = {{1, 1, 9}, {2.76, .45, 16}, {5.4, .2, 28}, {8.93, .1, 40}},
         .attack = .001, .release = .35, .sustained = false},
        {.name = "marimba", .partials = {{1, 1, 6.5}, {4, .3, 24}, {9.9, .07, 60}},
         .attack = .002, .release = .35, .sustained = false},
        {.name = "wood", .partials = {{1, 1, 42}, {2.4, .5, 60}, {3.9, .25, 90}}, .noise = .25, .noiseDamping = 220,
         .attack = .001, .release = .08, .sustained = false},
        {.name = "steel", .partials = {{1, 1, 4}, {2.005, .65, 5}, {3, .25, 8}, {4.02, .12, 12}},
         .attack = .006, .release = .3, .sustained = false},
        {.name = "pluck", .partials = Harmonics(9, 1, 1.25, 3.2), .release = .14, .sustained = false},
        {.name = "piano", .partials = Harmonics(7, 1, 1.7, 1.5), .release = .22, .sustained = false},
        {.name = "bass", .partials = {{1, 1, 2.2}, {2, .5, 4}, {3, .22, 7}, {4, .08, 11}},
         .attack = .006, .release = .07, .sustained = false},
        {.name = "flute", .partials = {{}, {2, .22}, {3, .08}}, .noise = .015,
         .attack = .04, .release = .1, .vibratoDepth = .12, .lowpass = 5000},
        {.name = "reed", .partials = Harmonics(9, 2, 1.4), .attack = .025, .release = .07, .vibratoDepth = .08},
        {.name = "brass", .partials = Harmonics(10, 1, 1.15),
         .attack = .022, .release = .1, .vibratoDepth = .07, .lowpass = 3400},
        {.name = "pad", .partials = {{1, .6}, {1.004, .3}, {2, .2}, {1.993, .14}, {3.006, .07}},
         .attack = .3, .release = .5},
        {.name = "kick", .partials = {{1, 1, 16}},
         .attack = .002, .release = .15, .sustained = false, .drumFrom = 150, .drumTo = 52},
        {.name = "tom", .partials = {{1, 1, 18}, {1.6, .3, 30}},
         .attack = .002, .release = .15, .sustained = false, .drumFrom = 280, .drumTo = 190},
        {.name = "snare", .partials = {{1, .5, 35}}, .noise = .9, .noiseDamping = 26, .attack = .001, .release = .12,
         .sustained = false, .drumFrom = 260, .drumTo = 180, .lowpass = 7000},
        {.name = "hat", .partials = {}, .noise = .8, .noiseDamping = 70,
         .attack = .001, .release = .04, .sustained = false, .highpass = 7000},
        {.name = "shaker", .partials = {}, .noise = .9, .noiseDamping = 38,
         .attack = .016, .release = .05, .sustained = false, .highpass = 5000, .lowpass = 10000},
        {.name = "cymbal", .partials = {}, .noise = .8, .noiseDamping = 4.5,
         .release = .9, .sustained = false, .highpass = 5500},
    };
    return voices;
}
// clang-format on

}  // namespace

// The reference points into the static table, so a recipe's layer may keep its address. Case
// matters in the name.
const Voice& Voice::Named(std::string_view name) {
    std::string known;
    for (const Voice& voice : Voices()) {
        if (voice.name == name) return voice;
        // Gathers the names passed over, so that after a failed search it holds the whole table
        // for the message. The space in front of each name separates it from the text before.
        known += " " + std::string(voice.name);
    }
    throw std::invalid_argument("no voice '" + std::string(name) + "'; the voices are" + known);
}

}  // namespace QFN::Content
