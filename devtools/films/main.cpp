// Makes the game's short films from its compiled art and sounds: tamsprig-films LIST CONTENT OUTPUT. The pictures are
// drawn here and encoded, with the sound, by the ffmpeg program.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "base/CommandLine.h"
#include "base/Data.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/bundle/Bundle.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/system/Digest.h"

namespace fs = std::filesystem;
using namespace QFN;

namespace {

constexpr int FramesPerSecond = 24;
// `WriteWav` states this rate in the header and `Soundtrack` resamples to it; if the two differed,
// the sound would play at the wrong speed.
constexpr int SoundRate = 44100;
/// Seconds of the fade between two shots.
constexpr float Fade = 0.6f;

// Throws if the file cannot be opened; an empty file gives empty bytes. Binary mode matters, since
// `main` compares the stamp byte for byte.
Bytes ReadAll(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw std::runtime_error(fmt::format("{} cannot be read", file.string()));
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

/// The sprite's own pixels, out of its atlas.
Bitmap PixelsOf(const Sprite& sprite) {
    const Bitmap& atlas = sprite.texture->Pixels();
    // The region's fractions are cut off: a width of 64.9 gives 64 pixels.
    const int width = static_cast<int>(sprite.region.width), height = static_cast<int>(sprite.region.height);
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int ax = static_cast<int>(sprite.region.x) + x, ay = static_cast<int>(sprite.region.y) + y;
            // Where the region reaches past the atlas, the pixel stays as the new bitmap had it,
            // instead of being read from outside the atlas.
            if (atlas.Contains(ax, ay)) std::memcpy(picture.At(x, y), atlas.At(ax, ay), 4);
        }
    }
    return picture;
}

/// One frame of a shot: the picture covers the frame, grows by a tenth and drifts across over the shot.
void DrawShot(const Bitmap& picture, float progress, float alpha, Bitmap& frame, bool leftward) {
    // The larger ratio makes the picture cover the frame both ways. A 100 by 100 picture in a 200
    // by 100 frame gets max(2, 1) = 2.
    const float cover =
        std::max(static_cast<float>(frame.width) / picture.width, static_cast<float>(frame.height) / picture.height);
    // Runs from 1.08 to 1.20 times the covering scale. Being above 1 even at the start, it leaves
    // some picture beyond the frame's edges for the drift to use.
    const float scale = cover * (1.08f + 0.12f * progress);
    // The spans are what sticks out of the frame. For that same picture at progress 0 the scale is
    // 2.16, so 16 pixels are spare across and 116 down; `left` and `top` stay within them, so the
    // frame's edges stay covered.
    const float spanX = picture.width * scale - frame.width, spanY = picture.height * scale - frame.height;
    const float along = leftward ? 1 - progress : progress;
    const float left = spanX * along, top = spanY * (0.3f + 0.4f * progress);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            // Goes backwards from each frame pixel to the picture pixel under it, so that
            // enlarging leaves no holes. The clamp catches rounding at the far edge.
            const int px = std::clamp(static_cast<int>((x + left) / scale), 0, picture.width - 1);
            const int py = std::clamp(static_cast<int>((y + top) / scale), 0, picture.height - 1);
            const uint8_t* from = picture.At(px, py);
            uint8_t* to = frame.At(x, y);
            // Transparent parts of the art show the game's dusk blue.
            constexpr uint8_t Back[] = {38, 52, 96};
            const float opacity = from[3] / 255.0f;
            for (int c = 0; c < 3; ++c) {
                const float over = from[c] * opacity + Back[c] * (1 - opacity);
                // Mixes with what the frame already holds. An alpha of 1 replaces it wholly, which
                // is why `MakeFilm` can use one bitmap for all frames; a lower alpha lays the next
                // shot over this one.
                to[c] = static_cast<uint8_t>(to[c] * (1 - alpha) + over * alpha);
            }
            to[3] = 255;
        }
    }
}

// Writes a mono 16-bit PCM file. The stream closes on return, so the whole file is on disk before
// the encoder opens it.
void WriteWav(const fs::path& file, const std::vector<int16_t>& samples) {
    std::ofstream out(file, std::ios::binary);
    const auto put32 = [&](uint32_t value) { out.write(reinterpret_cast<const char*>(&value), 4); };
    const auto put16 = [&](uint16_t value) { out.write(reinterpret_cast<const char*>(&value), 2); };
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's head make 36, and the samples follow.
    put32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // The format chunk: its length of 16, PCM, one channel, the rate, bytes per second, bytes per
    // sample frame and bits per sample. A change to stereo or another depth must alter the last
    // four that depend on it together, and the data size above.
    put32(16);
    put16(1);
    put16(1);
    put32(SoundRate);
    put32(SoundRate * 2);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

/// The sounds one after another, resampled to the film's rate, cut to its length and faded out at the end.
std::vector<int16_t> Soundtrack(AssetLibrary& library, const Data& names, float seconds) {
    const auto length = static_cast<size_t>(seconds * SoundRate);
    std::vector<int16_t> track;
    for (const Data& name : names.AsList()) {
        const auto clip = library.Load<AudioClip>(name.AsString());
        if (!clip) throw std::runtime_error(fmt::format("there is no sound {}", name.AsString()));
        // How far to move in the clip for each sample of the film. A clip at 22050 Hz gives 0.5,
        // so each of its samples is used twice; no values are blended in between.
        const double step = static_cast<double>(clip->sampleRate) / SoundRate;
        for (double at = 0; at < clip->samples.size() && track.size() < length; at += step)
            track.push_back(clip->samples[static_cast<size_t>(at)]);
    }
    // The loop stops at `length`, so this can only add silence, when the sounds are shorter than
    // the film. It has to come before the fade, which counts back from the film's end.
    track.resize(length, 0);
    const size_t fade = SoundRate / 2;
    // Counts back from the last sample, which becomes 0; the one 11025 places before it keeps half
    // its strength, and from 22050 on nothing changes. A track shorter than half a second is faded
    // as far as it goes.
    for (size_t i = 0; i < fade && i < track.size(); ++i) {
        int16_t& sample = track[track.size() - 1 - i];
        sample = static_cast<int16_t>(sample * static_cast<float>(i) / fade);
    }
    return track;
}

// Loads every picture before anything is written, then writes the sound as a file, since the
// encoder's standard input is taken up by the frames. A missing picture or sound throws and ends
// the whole run.
void MakeFilm(AssetLibrary& library, const std::string& name, const Data& film, const fs::path& output) {
    const int width = static_cast<int>(film["size"].AsList()[0].AsInt());
    const int height = static_cast<int>(film["size"].AsList()[1].AsInt());
    const float seconds = film["seconds"].AsFloat();
    std::vector<Bitmap> shots;
    for (const Data& shot : film["shots"].AsList()) {
        const auto sprite = library.Load<Sprite>(shot.AsString());
        if (!sprite) throw std::runtime_error(fmt::format("there is no picture {}", shot.AsString()));
        shots.push_back(PixelsOf(*sprite));
    }
    const fs::path sound = output / (name + ".wav");
    WriteWav(sound, Soundtrack(library, film["sounds"], seconds));

    // Encoded under a draft name and renamed at the end, so a failed encoding does not leave a
    // broken film under the final name.
    const fs::path draft = output / (name + ".draft.mp4");
    // The raw frames carry no header, so the size, rate and pixel format given here must match
    // what the loop below writes: four bytes a pixel, width by height.
    const std::string command = fmt::format(
        "ffmpeg -loglevel error -y -f rawvideo -pix_fmt rgba -s {}x{} -r {} -i - -i '{}' -c:v mpeg4 -q:v 7 "
        "-pix_fmt yuv420p -g 24 -c:a aac -b:a 64k -shortest -movflags +faststart '{}'",
        width, height, FramesPerSecond, sound.string(), draft.string());
    FILE* encoder = popen(command.c_str(), "w");
    if (!encoder) throw std::runtime_error("the ffmpeg program cannot be started");
    const int frames = static_cast<int>(seconds * FramesPerSecond);
    // Shots share the time equally: 6 seconds of 3 shots give 2 seconds each, with the fade to the
    // next starting 1.4 seconds in and half done at 1.7.
    const float shotLength = seconds / static_cast<float>(shots.size());
    Bitmap frame(width, height);
    for (int index = 0; index < frames; ++index) {
        const float time = static_cast<float>(index) / FramesPerSecond;
        // The minimum keeps a division rounded up near the film's end from pointing past the last
        // shot.
        const size_t shot = std::min(shots.size() - 1, static_cast<size_t>(time / shotLength));
        const float into = time - shotLength * static_cast<float>(shot);
        DrawShot(shots[shot], into / shotLength, 1, frame, shot % 2 == 1);
        // The next shot fades in over the end of this one.
        if (shot + 1 < shots.size() && into > shotLength - Fade)
            DrawShot(shots[shot + 1], 0, (into - (shotLength - Fade)) / Fade, frame, shot % 2 == 0);
        fwrite(frame.pixels.data(), 1, frame.pixels.size(), encoder);
    }
    // Closing the pipe ends the encoder's input, and `pclose` waits for it to finish. The draft is
    // complete only after this, so the rename has to follow.
    if (pclose(encoder) != 0) throw std::runtime_error(fmt::format("the film {} could not be encoded", name));
    fs::remove(sound);
    fs::rename(draft, output / (name + ".mp4"));
}

}  // namespace

int main(int argc, char** argv) {
    return RunProgram("tamsprig-films", [&] {
        CLI::App parser("Makes the game's short films from its compiled art and sounds, as LIST says.");
        std::string listName, contentName, outputName;
        parser.add_option("LIST", listName, "The films, as JSON")->required()->check(CLI::ExistingFile);
        parser.add_option("CONTENT", contentName, "The compiled content")
            ->required()
            ->type_name("DIR")
            ->check(CLI::ExistingDirectory);
        parser.add_option("OUTPUT", outputName, "Where the films go")->required()->type_name("DIR");
        if (!ParseCommandLine(parser, argc, argv)) return 0;
        const fs::path list = listName, content = contentName, output = outputName;
        const Bytes listBytes = ReadAll(list);
        const std::optional<Data> films = Data::FromJson(AsText(listBytes));
        if (!films || !films->IsMap()) throw std::runtime_error(fmt::format("{} is no JSON map", list.string()));
        // The films are made again when the list, the content's bundles or the way they are made (the number) change.
        std::string stamp = fmt::format("2 {}", AsText(listBytes));
        for (const auto& entry : fs::recursive_directory_iterator(content))
            if (entry.path().extension() == ".bundle") stamp += entry.path().filename().string();
        fs::create_directories(output);
        const fs::path stampFile = output / "Stamp";
        // Checked before any bundle is opened, so a run with nothing to do stays short.
        if (fs::exists(stampFile) && AsText(ReadAll(stampFile)) == stamp) return 0;

        AssetLibrary library;
        for (const auto& entry : fs::recursive_directory_iterator(content))
            if (entry.path().extension() == ".bundle") library.Mount(Bundle::Open(entry.path()));
        // Keys that start with "//" are passed over, which lets the JSON list carry remarks.
        for (const auto& [name, film] : films->AsMap())
            if (!name.starts_with("//")) MakeFilm(library, name, film, output);
        // Written after the last film, so a run that throws leaves the old stamp or none, and the
        // next run makes all the films again.
        std::ofstream(stampFile, std::ios::binary) << stamp;
        return 0;
    });
}
