#pragma once

#include <optional>
#include <vector>

#include "content/sounds/Tune.h"
#include "content/sounds/Voice.h"

namespace QFN::Content {

constexpr int SampleRate = 44100;

/// Frequencies passed through at even times, on a logarithmic scale. Empty means none.
using Sweep = std::vector<double>;

struct Wobble {
    double rate = 0;
    double depth = 0;
};

/// One voice of a recipe: a tune, or a single sound of `length` seconds that follows `frequency`.
struct Layer {
    const Voice* voice = &Voice::Named("sine");
    std::optional<Tune> tune;
    double step = 0.1;
    Sweep frequency{440};
    double length = 0.2;
    double at = 0;
    double gain = 1;
    double semitones = 0;
    std::optional<double> attack, release;
    /// How steeply a sustained voice falls over its length; 0 holds. Tunes hold and single sounds fall by default.
    std::optional<double> fall;
    Wobble vibrato, tremolo;
    Sweep lowpass, highpass, bandpass;
    double resonance = 0.707;
    int repeat = 1;
    double every = 0.1;
    /// Semitones added with each repeat.
    double climb = 0;
};

/// Everything that makes one sound.
struct Recipe {
    std::vector<Layer> layers;
    double semitones = 0;
    double speed = 1;
    double echoTime = 0;
    double echoFeedback = 0.3;
    double reverb = 0;
    double peakDecibels = -6;
    /// A loop lasts as long as its longest layer; shorter tunes repeat, and what rings on wraps round to the start.
    bool loop = false;
};

/// Mono samples at SampleRate, peaking at the recipe's level; none if it is silent. They are the same every time.
std::vector<float> Synthesise(const Recipe& recipe);

}  // namespace QFN::Content
