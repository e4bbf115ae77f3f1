/*
 * Renders a recipe to mono samples. Each layer is first laid out as strokes, single notes with
 * their start, length, pitch and gain, and `Play` mixes each stroke into one shared buffer. Echo
 * and reverb then lengthen that buffer, after which a loop folds its tail back onto its start and
 * other sounds have theirs trimmed. The peak is scaled last, so gains matter only relative to one
 * another.
 */
#include "content/sounds/Synthesiser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace QFN::Content {
namespace {

using Samples = std::vector<float>;

constexpr double Tau = 2 * std::numbers::pi;
// Kept below half the sample rate, where partials would alias and the filter's tangent would grow
// without bound.
constexpr double HighestFrequency = 0.4 * SampleRate;
constexpr double InstrumentVibratoRate = 5.2;

std::size_t ToSamples(double seconds) { return static_cast<std::size_t>(std::llround(seconds * SampleRate)); }

// Moves by equal ratios, so glides sound even: {200, 800} is at 400 halfway. The sweep must not be
// empty. Capping the index at the last pair lets a progress of 1 land on the final point.
double SweepAt(const Sweep& sweep, double progress) {
    if (sweep.size() == 1) return sweep.front();
    const double place = std::clamp(progress, 0.0, 1.0) * double(sweep.size() - 1);
    const std::size_t index = std::min(static_cast<std::size_t>(place), sweep.size() - 2);
    return sweep[index] * std::pow(sweep[index + 1] / sweep[index], place - double(index));
}

/// A two-pole state-variable filter, which stays stable while its cut-off sweeps.
class Filter {
public:
    // The order must match the array at the end of `Pass`, which this value indexes.
    enum Output { Low, Band, High };

    // A layer's sweep takes the place of the voice's cut-off. With neither, the sweep stays empty
    // and `Pass` returns its input unchanged.
    Filter(Output output, const Sweep& sweep, double voiceCutoff, double resonance)
        : _output(output),
          _sweep(sweep.empty() && voiceCutoff > 0 ? Sweep{voiceCutoff} : sweep),
          _damping(1 / resonance) {}

    double Pass(double input, double progress, double pitch) {
        if (_sweep.empty()) return input;
        // The tangent is costly, so a constant cut-off computes it once; this relies on `pitch`
        // staying the same for the filter's life.
        if (_sweep.size() > 1 || _g == 0)
            _g =
                std::tan(std::numbers::pi * std::min(SweepAt(_sweep, progress) * pitch, HighestFrequency) / SampleRate);
        // Solves for the high output from the two stored states, so the feedback needs no sample
        // of delay. The states may be updated only after the three outputs are known.
        const double high = (input - (_damping + _g) * _band - _low) / (1 + _g * (_damping + _g));
        const double band = _g * high + _band;
        const double low = _g * band + _low;
        _band = band + _g * high;
        _low = low + _g * band;
        return std::array{low, band, high}[_output];
    }

private:
    Output _output;
    Sweep _sweep;
    double _damping;
    // A `_g` of 0 means not computed yet. The other two are the filter's memory, which is why
    // `Play` builds new filters for each stroke.
    double _g = 0, _band = 0, _low = 0;
};

// Times are in seconds with the recipe's speed already applied. `pitch` is a factor on
// `frequency`, not yet multiplied in.
struct Stroke {
    double start;
    double length;
    Sweep frequency;
    double pitch;
    double gain;
};

// The release begins at `length` and reaches zero at `length + release`. The floor under the
// attack avoids a division by zero.
double Envelope(const Layer& layer, double time, double length, double release) {
    const double attack = std::max(layer.attack.value_or(layer.voice->attack), 0.0005);
    // A sustained voice without a tune fades over its whole length by default; notes of a tune
    // hold their level.
    const double fall = layer.fall.value_or(layer.voice->sustained && !layer.tune ? 2 : 0);
    const auto smooth = [](double x) { return x >= 1 ? 1 : x * x * (3 - 2 * x); };
    double level = smooth(time / attack) * smooth(std::max(0.0, length + release - time) / release);
    // The time test keeps the base of the power between 0 and 1. With a fall of 2, the level is a
    // quarter halfway through.
    if (fall > 0 && time > attack) level *= std::pow(1 - (time - attack) / (length + release - attack), fall);
    // Starts at full level and dips to 1 - depth.
    if (layer.tremolo.depth > 0)
        level *= 1 - layer.tremolo.depth * (0.5 - 0.5 * std::cos(Tau * layer.tremolo.rate * time));
    return level;
}

void Play(const Layer& layer, const Stroke& stroke, std::minstd_rand& random, Samples& out) {
    const Voice& voice = *layer.voice;
    const double release = std::max(layer.release.value_or(voice.release), 0.002);
    const Wobble vibrato = layer.vibrato.depth > 0 ? layer.vibrato : Wobble{InstrumentVibratoRate, voice.vibratoDepth};
    std::array filters{Filter(Filter::Low, layer.lowpass, voice.lowpass, layer.resonance),
                       Filter(Filter::Band, layer.bandpass, 0, layer.resonance),
                       Filter(Filter::High, layer.highpass, voice.highpass, layer.resonance)};
    // A voice without partials has no tone to transpose, so its filters follow the pitch instead.
    const double filterPitch = voice.partials.empty() ? stroke.pitch : 1;
    std::vector<Partial> partials = voice.partials;
    // Turns a decay per second into a factor per sample. The partials are a copy because their
    // gains fade in the loop below.
    for (Partial& partial : partials) partial.damping = std::exp(-partial.damping / SampleRate);

    const std::size_t first = ToSamples(stroke.start);
    const std::size_t count = ToSamples(stroke.length + release);
    out.resize(std::max(out.size(), first + count));
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double time = double(i) / SampleRate;
        // Passes 1 during the release, where `SweepAt` holds the last point.
        const double progress = time / stroke.length;
        // A drum ignores the stroke's frequency and drops from `drumFrom` to `drumTo`, covering
        // about half the way in 0.02 seconds.
        double frequency = voice.drumFrom > 0 ? std::lerp(voice.drumTo, voice.drumFrom, std::exp(-35 * time))
                                              : SweepAt(stroke.frequency, progress);
        frequency *= stroke.pitch;
        if (vibrato.depth > 0) frequency *= std::exp2(vibrato.depth * std::sin(Tau * vibrato.rate * time) / 12);
        double sample = 0;
        for (Partial& partial : partials) {
            if (partial.gain > 1e-4 && frequency * partial.ratio < HighestFrequency)
                sample += partial.gain * std::sin(phase * partial.ratio);
            // Outside the test, so a partial that is too high to sound keeps fading.
            partial.gain *= partial.damping;
        }
        // Summing the phase step by step keeps the wave continuous while the frequency changes.
        phase += Tau * frequency / SampleRate;
        if (voice.noise > 0) {
            const double white = 2.0 * double(random()) / std::minstd_rand::max() - 1;
            sample += voice.noise * white * std::exp(-voice.noiseDamping * time);
        }
        for (Filter& filter : filters) sample = filter.Pass(sample, progress, filterPitch);
        out[first + i] += float(sample * stroke.gain * Envelope(layer, time, stroke.length, release));
    }
}

double PassLength(const Layer& layer) { return layer.tune ? layer.tune->steps * layer.step : layer.length; }

// In time before `speed` is applied. Start offsets don't count; what runs past the end is wrapped
// by `WrapIntoLoop`.
double LoopLength(const Recipe& recipe) {
    double length = 0;
    for (const Layer& layer : recipe.layers)
        length = std::max(length, layer.repeat > 1 ? layer.repeat * layer.every : PassLength(layer));
    return length;
}

std::vector<Stroke> Strokes(const Layer& layer, const Recipe& recipe) {
    // In a loop, a tune that isn't repeated explicitly is played again until the longest layer
    // ends. A 4 second tune in a 10 second loop gets three passes, and the third drops the notes
    // from 10 seconds on. The 1e-6 keeps rounding from adding a pass or a note at the very end.
    const bool fillsLoop = recipe.loop && layer.tune && layer.repeat == 1;
    const double every = fillsLoop ? PassLength(layer) : layer.every;
    const int passes = fillsLoop ? int(std::ceil(LoopLength(recipe) / every - 1e-6)) : layer.repeat;
    std::vector<Stroke> strokes;
    for (int pass = 0; pass < passes; ++pass) {
        const double pitch = std::exp2((recipe.semitones + layer.semitones + layer.climb * pass) / 12);
        const auto add = [&](double start, double length, Sweep frequency, double loudness) {
            // Speed divides the times but leaves the frequency alone, so a faster sound keeps its
            // pitch.
            strokes.push_back({(layer.at + pass * every + start) / recipe.speed, length / recipe.speed,
                               std::move(frequency), pitch, layer.gain * loudness});
        };
        if (!layer.tune) {
            add(0, layer.length, layer.frequency, 1);
            continue;
        }
        for (const Note& note : layer.tune->notes) {
            const double start = note.start * layer.step;
            if (!fillsLoop || pass * every + start < LoopLength(recipe) - 1e-6)
                add(start, note.length * layer.step, {note.frequency}, note.loudness);
        }
    }
    return strokes;
}

void AddEcho(Samples& samples, double time, double feedback) {
    const std::size_t delay = std::max<std::size_t>(1, ToSamples(time));
    // Counts echoes until they fall to a thousandth: a feedback of 0.5 gives 10.
    const auto repeats = static_cast<std::size_t>(std::ceil(std::log(0.001) / std::log(feedback)));
    samples.resize(samples.size() + delay * repeats);
    // Runs forwards in place, so each echo is fed by the one before it.
    for (std::size_t i = delay; i < samples.size(); ++i) samples[i] += float(feedback) * samples[i - delay];
}

/// A small room: damped combs side by side, then two all-passes that smear their echoes.
void AddReverb(Samples& samples, double amount) {
    samples.resize(samples.size() + ToSamples(1.2));
    Samples wet(samples.size());
    for (const std::size_t delay : {1123u, 1277u, 1429u, 1553u, 1699u, 1861u}) {
        Samples line(delay);
        float damped = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            float& cell = line[i % delay];
            // Read before it is overwritten, which makes the delay. The 6 is the number of combs.
            wet[i] += cell / 6;
            // Smoothing inside the feedback makes high tones die sooner; the factor of 0.76 below
            // 1 makes the whole decay.
            damped = std::lerp(cell, damped, 0.35f);
            cell = samples[i] + 0.76f * damped;
        }
    }
    for (const std::size_t delay : {347u, 113u}) {
        Samples line(delay);
        for (std::size_t i = 0; i < wet.size(); ++i) {
            float& cell = line[i % delay];
            // Both uses of 0.6 must stay equal for the filter to pass all frequencies alike.
            const float stored = wet[i] + 0.6f * cell;
            wet[i] = cell - 0.6f * stored;
            cell = stored;
        }
    }
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] += float(amount) * wet[i];
}

// Releases and echoes past the end carry on over the seam. `length` must not be 0; a buffer that
// is too short is filled up with silence.
void WrapIntoLoop(Samples& samples, std::size_t length) {
    for (std::size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(length);
}

float Peak(const Samples& samples) {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

void TrimTail(Samples& samples) {
    // In a silent buffer the limit is 0 and nothing is below it, so nothing is removed.
    const float inaudible = Peak(samples) * 0.003f;
    while (!samples.empty() && std::abs(samples.back()) < inaudible) samples.pop_back();
    const std::size_t fade = std::min(samples.size(), ToSamples(0.004));
    // Fades the last 4 milliseconds to exactly 0, so that the cut doesn't click.
    for (std::size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= float(i) / float(fade);
}

}  // namespace

std::vector<float> Synthesise(const Recipe& recipe) {
    Samples samples;
    // Default-seeded and shared by the strokes: a recipe gives the same noise on each run, while
    // its strokes differ from one another.
    std::minstd_rand random;
    for (const Layer& layer : recipe.layers)
        for (const Stroke& stroke : Strokes(layer, recipe)) Play(layer, stroke, random, samples);
    if (recipe.echoTime > 0) AddEcho(samples, recipe.echoTime, recipe.echoFeedback);
    if (recipe.reverb > 0) AddReverb(samples, recipe.reverb);
    if (recipe.loop) {
        // `LoopLength` knows nothing of speed, so it is divided here to match the strokes.
        WrapIntoLoop(samples, std::max<std::size_t>(1, ToSamples(LoopLength(recipe) / recipe.speed)));
    } else {
        TrimTail(samples);
    }
    const float peak = Peak(samples);
    if (!(peak > 0)) return {};
    // Decibels to amplitude: -6 gives a peak of about 0.5.
    const float gain = float(std::pow(10, recipe.peakDecibels / 20)) / peak;
    for (float& sample : samples) sample *= gain;
    return samples;
}

}  // namespace QFN::Content
