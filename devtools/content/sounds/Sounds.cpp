/*
 * Turns written sound recipes into WAV files. Two tables map a key to the function that checks its
 * value and stores it, one for the recipe as a whole and one for its layers. `ReadRecipe` walks a
 * resolved definition through those tables, `Synthesise` makes the samples and `EncodeWav` packs
 * them. `CompileSounds` ties these together for the folder and goes through the build's cache. The
 * ranges enforced here are what the synthesiser's divisions and logarithms rely on.
 */
#include "content/sounds/Sounds.h"

#include "content/Values.h"
#include "content/data/DataAssets.h"

namespace QFN::Content {
namespace {

// In seconds.
constexpr double LongestTime = 180;
constexpr double StepsPerBeat = 2;

// Written as a negated test so that NaN, which compares false with everything, fails too.
double Number(const Data& value, double least, double most) {
    const double number = value.AsDouble();
    if (!(number >= least && number <= most)) value.Fail(fmt::format("expected a number from {} to {}", least, most));
    return number;
}

double Time(const Data& value) { return Number(value, 0, LongestTime); }
// The lower bound keeps lengths off zero, since the synthesiser divides by a stroke's length and
// by the time between passes.
double Length(const Data& value) { return Number(value, 0.001, LongestTime); }

// One number is a constant frequency, a list a glide through its points. The minimum of 10 matters
// because `SweepAt` divides one point by another.
Sweep ReadSweep(const Data& value) {
    Sweep sweep;
    for (const Data& frequency : Items(value)) sweep.push_back(Number(frequency, 10, 20000));
    if (sweep.empty()) value.Fail("expected a frequency or a list of them");
    return sweep;
}

// Returns references into the list, so `value` must outlive the pair.
std::pair<const Data&, const Data&> Pair(const Data& value) {
    if (value.AsList().size() != 2) value.Fail("expected a list of two numbers");
    return {value.AsList()[0], value.AsList()[1]};
}

// `deepest` depends on the use: 24 semitones for vibrato, but 1 for tremolo, beyond which its
// factor would go negative.
Wobble ReadWobble(const Data& value, double deepest) {
    const auto [rate, depth] = Pair(value);
    return {Number(rate, 0, 2000), Number(depth, 0, deepest)};
}

template <class T>
using Readers = std::map<std::string, void (*)(T&, const Data&), std::less<>>;

// `step` and `tempo` write the same field, so the one read last wins when a layer has both. A
// tempo of 120 gives 60 / 120 / 2 = 0.25 seconds a step. `repeat` drops a fraction: 2.9 plays
// twice.
const Readers<Layer> LayerKeys = {
    {"voice", [](Layer& layer, const Data& value) { layer.voice = &Voice::Named(value.AsString()); }},
    {"notes", [](Layer& layer, const Data& value) { layer.tune = Tune::Parse(value.AsString()); }},
    {"step", [](Layer& layer, const Data& value) { layer.step = Length(value); }},
    {"tempo", [](Layer& layer, const Data& value) { layer.step = 60 / Number(value, 20, 400) / StepsPerBeat; }},
    {"freq", [](Layer& layer, const Data& value) { layer.frequency = ReadSweep(value); }},
    {"length", [](Layer& layer, const Data& value) { layer.length = Length(value); }},
    {"at", [](Layer& layer, const Data& value) { layer.at = Time(value); }},
    {"gain", [](Layer& layer, const Data& value) { layer.gain = Number(value, 0, 100); }},
    {"transpose", [](Layer& layer, const Data& value) { layer.semitones = Number(value, -48, 48); }},
    {"attack", [](Layer& layer, const Data& value) { layer.attack = Time(value); }},
    {"release", [](Layer& layer, const Data& value) { layer.release = Time(value); }},
    {"fall", [](Layer& layer, const Data& value) { layer.fall = Number(value, 0, 20); }},
    {"vibrato", [](Layer& layer, const Data& value) { layer.vibrato = ReadWobble(value, 24); }},
    {"tremolo", [](Layer& layer, const Data& value) { layer.tremolo = ReadWobble(value, 1); }},
    {"lowpass", [](Layer& layer, const Data& value) { layer.lowpass = ReadSweep(value); }},
    {"highpass", [](Layer& layer, const Data& value) { layer.highpass = ReadSweep(value); }},
    {"bandpass", [](Layer& layer, const Data& value) { layer.bandpass = ReadSweep(value); }},
    {"resonance", [](Layer& layer, const Data& value) { layer.resonance = Number(value, 0.1, 40); }},
    {"repeat", [](Layer& layer, const Data& value) { layer.repeat = static_cast<int>(Number(value, 1, 256)); }},
    {"every", [](Layer& layer, const Data& value) { layer.every = Length(value); }},
    {"climb", [](Layer& layer, const Data& value) { layer.climb = Number(value, -24, 24); }},
};

// `level` stops at -1 decibel, a peak of about 0.89, which keeps samples within what `EncodeWav`
// can hold. An echo's feedback stays between 0 and 1 because `AddEcho` divides by its logarithm
// and needs the echoes to die away.
const Readers<Recipe> RecipeKeys = {
    {"pitch", [](Recipe& recipe, const Data& value) { recipe.semitones = Number(value, -48, 48); }},
    {"speed", [](Recipe& recipe, const Data& value) { recipe.speed = Number(value, 0.1, 10); }},
    {"reverb", [](Recipe& recipe, const Data& value) { recipe.reverb = Number(value, 0, 2); }},
    {"level", [](Recipe& recipe, const Data& value) { recipe.peakDecibels = Number(value, -60, -1); }},
    {"loop", [](Recipe& recipe, const Data& value) { recipe.loop = value.AsBool(); }},
    {"echo",
     [](Recipe& recipe, const Data& value) {
         const auto [time, feedback] = Pair(value);
         recipe.echoTime = Number(time, 0.005, 2);
         recipe.echoFeedback = Number(feedback, 0.01, 0.9);
     }},
};

void ReadLayerKey(Layer& layer, const std::string& key, const Data& value) {
    const auto reader = LayerKeys.find(key);
    if (reader == LayerKeys.end()) {
        value.Fail(fmt::format("a layer has no key '{}'{}", key, Suggestion(key, KeysOf(LayerKeys))));
    }
    // Parsing errors know nothing of the definition, so they are raised again as a fault at the
    // value.
    try {
        reader->second(layer, value);
    } catch (const std::invalid_argument& error) {
        value.Fail(error.what());
    }
}

}  // namespace

// Layer keys written beside `layers` are defaults that each layer starts from. With `freq` 440
// outside and the layers {} and {freq: 660}, the two play 440 and 660.
Recipe ReadRecipe(const Data& written) {
    Recipe recipe;
    Layer shared;
    for (const auto& [key, value] : written.AsMap()) {
        if (const auto reader = RecipeKeys.find(key); reader != RecipeKeys.end()) {
            reader->second(recipe, value);
        } else if (key != "layers") {
            // Takes every key that isn't the recipe's own, so an unknown one fails there with a
            // suggestion.
            ReadLayerKey(shared, key, value);
        }
    }
    // A second pass, because `shared` must be complete before it is copied, wherever `layers`
    // stands among the keys.
    for (const Data& keys : written["layers"].AsList()) {
        Layer& layer = recipe.layers.emplace_back(shared);
        for (const auto& [key, value] : keys.AsMap()) ReadLayerKey(layer, key, value);
    }
    // A recipe without layers is itself the one layer.
    if (recipe.layers.empty()) recipe.layers.push_back(shared);
    return recipe;
}

Bytes EncodeWav(std::span<const float> samples) {
    Bytes wav;
    const auto text = [&](std::string_view letters) { wav.insert(wav.end(), letters.begin(), letters.end()); };
    const auto numbers = [&](int size, std::initializer_list<size_t> values) {
        for (const size_t value : values) {
            // Low byte first, as WAV requires: 36 in four bytes is 36, 0, 0, 0.
            for (int byte = 0; byte < size; ++byte) wav.push_back(static_cast<uint8_t>(value >> 8 * byte));
        }
    };
    // The header has 44 bytes, and the RIFF size leaves out the first 8, hence 36.
    constexpr size_t RestOfHeader = 36, FormatSize = 16, Pcm = 1, Channels = 1, SampleSize = 2;
    text("RIFF");
    numbers(4, {RestOfHeader + samples.size() * SampleSize});
    text("WAVEfmt ");
    numbers(4, {FormatSize});
    numbers(2, {Pcm, Channels});
    numbers(4, {SampleRate, SampleRate * SampleSize});
    numbers(2, {SampleSize, 8 * SampleSize});
    text("data");
    numbers(4, {samples.size() * SampleSize});
    // Samples must lie within -1 and 1. A negative one keeps its two's complement in the low two
    // bytes: -0.5 becomes -16384, written as 00 C0.
    for (const float sample : samples) numbers(2, {static_cast<size_t>(std::lround(sample * 32767))});
    return wav;
}

void CompileSounds(Build& build) {
    ForEachResolved(build, "sounds", [&](const Definition& sound, const Data& written) {
        const auto synthesise = [&] {
            const std::vector<float> samples = Synthesise(ReadRecipe(written));
            // A silent recipe comes back from `Synthesise` as an empty list and is a fault, not an
            // empty file.
            if (samples.empty()) sound.value.Fail("the recipe makes no sound");
            return EncodeWav(samples);
        };
        // The key is made from the merged recipe, so a change in what a sound extends counts too.
        // The text beside it must change when the synthesis does, or sounds cached earlier would
        // be used again.
        build.Add(sound, AssetKind::Sound, build.Cached({"sound 1", Fingerprint(written)}, synthesise));
    });
}

}  // namespace QFN::Content
