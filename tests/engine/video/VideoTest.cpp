#include <sys/stat.h>

#include <gtest/gtest.h>

#include <httplib.h>

#include <fstream>
#include <thread>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Tasks.h"
#include "engine/scene/Scene.h"
#include "engine/system/FileSystem.h"
#include "engine/system/Http.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "support/DiskAudio.h"
#include "support/PeakMemory.h"

namespace QFN {
namespace {

Bytes Film(const std::string& name) {
    std::ifstream file(Engine::BuiltFilmsDir() / (name + ".mp4"), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

double Loudness(const AudioClip& clip) {
    double sum = 0;
    for (const int16_t sample : clip.samples) sum += static_cast<double>(sample) * sample;
    return std::sqrt(sum / static_cast<double>(clip.samples.size())) / 32768;
}

TEST(VideoDecoder, DecodesEveryBuiltFilmWithPicturesAndSound) {
    for (const auto& [name, width, height] : {std::tuple{"paris_louvre", 480, 270},
                                              {"team_clip", 360, 360},
                                              {"ad_windmill", 270, 480},
                                              {"ad_towers", 270, 480}}) {
        SCOPED_TRACE(name);
        VideoDecoder decoder(Film(name), name);
        EXPECT_EQ(decoder.Size(), (PixelSize{width, height}));
        EXPECT_GT(decoder.Duration(), 4);
        EXPECT_LT(decoder.Duration(), 7);
        ASSERT_TRUE(decoder.Sound());
        EXPECT_NEAR(decoder.Sound()->Length(), decoder.Duration(), 0.1);
        EXPECT_GT(Loudness(*decoder.Sound()), 0.01);
        Bitmap first, middle;
        ASSERT_TRUE(decoder.PictureAt(0, first));
        ASSERT_TRUE(decoder.PictureAt(decoder.Duration() / 2, middle));
        EXPECT_NE(first.pixels, middle.pixels);
        EXPECT_EQ(first.At(width / 2, height / 2)[3], 255);
    }
}

TEST(VideoDecoder, GoingBackShowsThePictureOfThatTimeAgain) {
    const Bytes bytes = Film("paris_louvre");
    VideoDecoder fresh(bytes), travelled(bytes);
    Bitmap expected, got;
    ASSERT_TRUE(fresh.PictureAt(1.3, expected));
    ASSERT_TRUE(travelled.PictureAt(4.9, got));
    ASSERT_TRUE(travelled.PictureAt(1.3, got));
    EXPECT_EQ(got.pixels, expected.pixels);
    // Past the end the last picture stays.
    EXPECT_TRUE(travelled.PictureAt(60, got));
}

TEST(VideoDecoder, RefusesWhatIsNoFilmAndShrinksItsStill) {
    EXPECT_THROW(VideoDecoder(ToBytes("no film at all")), std::runtime_error);
    EXPECT_THROW(VideoDecoder(Bytes{}), std::runtime_error);
    EXPECT_FALSE(VideoDecoder::Thumbnail(Engine::BuiltFilmsDir() / "missing.mp4", nullptr, 64));
    const auto still = VideoDecoder::Thumbnail(Engine::BuiltFilmsDir() / "paris_louvre.mp4", nullptr, 120);
    ASSERT_TRUE(still);
    const auto size = Bitmap::Measure(*still);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 120);
    EXPECT_EQ(size->height, 67);
}

struct VideoPlayerTest : testing::Test {
    Runtime runtime;
    Node& node = Node::Create("video");
    RawImage& image = node.Add<RawImage>();
    VideoPlayer& player = node.Add<VideoPlayer>();
    std::vector<VideoEvent> heard;

    VideoPlayerTest() {
        player.target = &image;
        player.events.Add(&player, [this](VideoEvent event) { heard.push_back(event); });
    }

    void Settle() {
        for (int frame = 0; frame < 50 && player.IsLoading(); ++frame) {
            System<Workers>().Flush();
            runtime.Step(0.02f);
        }
    }
};

TEST_F(VideoPlayerTest, PlaysSeeksAndEndsOnTheRealClock) {
    player.Open((Engine::BuiltFilmsDir() / "team_clip.mp4").string(), true);
    EXPECT_TRUE(player.IsLoading());
    Settle();
    ASSERT_TRUE(player.HasMedia());
    EXPECT_EQ(heard, (std::vector{VideoEvent::MetaDataReady, VideoEvent::Started}));
    EXPECT_EQ(image.texture.Get(), player.Picture().get());
    EXPECT_EQ(player.Picture()->Width(), 360);
    EXPECT_TRUE(player.IsSoundPlaying());

    const double start = player.Time();
    runtime.Step(0.5f);
    EXPECT_NEAR(player.Time(), start + 0.5, 0.01);
    const Bytes shown = player.Picture()->Pixels().pixels;
    player.Pause();
    EXPECT_FALSE(player.IsSoundPlaying());
    runtime.Step(0.5f);
    EXPECT_NEAR(player.Time(), start + 0.5, 0.01);

    heard.clear();
    player.Seek(3);
    EXPECT_TRUE(player.IsSeeking());
    EXPECT_NE(player.Picture()->Pixels().pixels, shown);
    runtime.Step(0.1f);
    EXPECT_EQ(heard, (std::vector{VideoEvent::StartedSeeking, VideoEvent::FinishedSeeking}));
    EXPECT_NEAR(player.Time(), 3, 0.01);

    heard.clear();
    player.Play();
    for (int frame = 0; frame < 40 && !player.IsFinished(); ++frame) runtime.Step(0.1f);
    EXPECT_TRUE(player.IsFinished());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_DOUBLE_EQ(player.Time(), player.Duration());
    EXPECT_EQ(heard, (std::vector{VideoEvent::Started, VideoEvent::FinishedPlaying}));
    // Playing a finished film starts it again.
    player.Play();
    EXPECT_EQ(player.Time(), 0);
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(VideoPlayerTest, ItsSoundIsHeardOnTheDevice) {
    const DiskAudio device;
    const Path& heard = device.heard;
    ASSERT_TRUE(System<AudioSystem>().OpenDevice());
    player.Open((Engine::BuiltFilmsDir() / "team_clip.mp4").string(), true);
    Settle();
    ASSERT_TRUE(player.IsSoundPlaying());
    int loudest = 0;
    for (int tries = 0; loudest < 1000 && tries < 300; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        runtime.Step(0.01f);
        std::ifstream file(heard, std::ios::binary);
        int16_t sample = 0;
        while (file.read(reinterpret_cast<char*>(&sample), 2)) loudest = std::max(loudest, std::abs(int{sample}));
    }
    EXPECT_GE(loudest, 1000);
}

TEST_F(VideoPlayerTest, AFilmThatCannotBeReadIsToldAsAFailure) {
    const TemporaryFolder folder;
    runtime.Install<FileSystem>(Path(), folder.path);
    const Path broken = folder.path / "broken.mp4";
    std::ofstream(broken) << "not a film";
    // A pipe, which nothing writes into, would keep the files' worker waiting for ever; a link is not followed.
    const Path pipe = folder.path / "pipe.mp4", link = folder.path / "link.mp4";
    ::mkfifo(pipe.c_str(), 0644);
    std::filesystem::create_symlink(Engine::BuiltFilmsDir() / "team_clip.mp4", link);
    for (const Path& address : {broken, folder.path / "missing.mp4", pipe, link}) {
        heard.clear();
        player.Open(address.string(), true);
        Settle();
        EXPECT_FALSE(player.HasMedia());
        EXPECT_EQ(heard, std::vector{VideoEvent::Failed});
    }
}

/// Serves films from a folder on a loopback port, a piece at a time, as the server of uploads sends them: the host
/// holds none of a film whole, so that what the process takes is the game's.
class FilmHost {
public:
    explicit FilmHost(Path folder) : _folder(std::move(folder)) {
        _http.Get("/(.*)", [this](const httplib::Request& in, httplib::Response& out) {
            const Path file = _folder / std::string(in.matches[1]);
            std::error_code error;
            const uintmax_t size = std::filesystem::file_size(file, error);
            if (error) return void(out.status = 404);
            out.set_content_provider(size, "video/mp4", [file](size_t offset, size_t length, httplib::DataSink& sink) {
                std::ifstream in(file, std::ios::binary);
                in.seekg(static_cast<std::streamoff>(offset));
                std::string piece(std::min<size_t>(length, 64 << 10), '\0');
                in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
                return sink.write(piece.data(), static_cast<size_t>(in.gcount()));
            });
        });
        _http.set_keep_alive_max_count(1);
        address = fmt::format("http://127.0.0.1:{}/", _http.bind_to_any_port("127.0.0.1"));
        _thread = std::jthread([this] { _http.listen_after_bind(); });
        while (!_http.is_running()) std::this_thread::yield();
    }
    ~FilmHost() { _http.stop(); }

    std::string address;

private:
    Path _folder;
    httplib::Server _http;
    std::jthread _thread;
};

/// Makes a film with the codec tools, as a phone would record one.
Path Record(const Path& folder, const std::string& name, const std::string& how) {
    const Path film = folder / name;
    const std::string command = fmt::format("ffmpeg -loglevel error -y {} '{}'", how, film.string());
    if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot record " + name);
    return film;
}

/// Films that another player posted, which come by their address.
struct PostedFilmTest : VideoPlayerTest {
    static void SetUpTestSuite() {
        // The codec libraries, which the first film loads, are the game's and no film's.
        VideoDecoder warm(Film("team_clip"));
        films = std::make_unique<TemporaryFolder>();
        // Ninety-six megabytes of noise, which no codec shrinks, with a tone, in nine seconds.
        Record(films->path, "noise.mp4",
               "-f rawvideo -pix_fmt yuv420p -s 640x360 -r 25 -i /dev/urandom -f lavfi -i sine=frequency=440 -t 9 "
               "-c:v mpeg4 -q:v 1 -c:a aac -shortest");
        // Ten minutes, small and still, with and without its sound.
        const std::string still = "-f lavfi -i color=c=teal:s=160x90:r=5 -f lavfi -i sine=frequency=440 -t 600 ";
        Record(films->path, "long.mp4", still + "-c:v mpeg4 -c:a aac -shortest");
        Record(films->path, "long_silent.mp4", still + "-map 0:v -c:v mpeg4");
        // As a phone records: Full HD, with its sound.
        Record(films->path, "hd.mp4",
               "-f lavfi -i testsrc2=s=1920x1080:r=30 -f lavfi -i sine=frequency=440 -t 5 -c:v libx264 -preset fast "
               "-pix_fmt yuv420p -c:a aac -shortest");
        // One still of 4K, whose pictures alone would take more than a film may.
        Record(films->path, "huge.mp4", "-f lavfi -i color=c=teal:s=3840x2160:r=5 -t 0.4 -c:v mpeg4");
    }
    static void TearDownTestSuite() { films.reset(); }

    PostedFilmTest() { runtime.Install<FileSystem>(Path(), data.path); }

    /// Opens the film, waits for it to start, and plays it through in steps of a tenth of a second. Notes how many
    /// pictures were seen.
    void PlayThrough(const std::string& name, double seconds) {
        player.Open(host.address + name, true);
        for (int frame = 0; frame < 200 && player.IsLoading(); ++frame) {
            System<Workers>().Flush();
            runtime.Step(0.02f);
        }
        if (!player.IsPlaying()) return;
        soundPlayed = player.IsSoundPlaying();
        Bytes last;
        for (double time = 0; time < seconds && player.IsPlaying(); time += 0.1) {
            if (player.Picture()->Pixels().pixels != last) {
                last = player.Picture()->Pixels().pixels;
                ++pictures;
            }
            runtime.Step(0.1f);
        }
    }

    [[nodiscard]] std::vector<Path> Downloaded() const { return System<FileSystem>().List(data.path, true); }

    static inline std::unique_ptr<TemporaryFolder> films;
    TemporaryFolder data;
    FilmHost host{films->path};
    int pictures = 0;
    bool soundPlayed = false;
};

// A film of nearly the largest upload goes to the cache a piece at a time and plays from there, its pictures read as
// they are shown, where it was held whole in memory with every packet of it; so does one of Full HD, shown shrunk.
TEST_F(PostedFilmTest, ALargeOneIsDownloadedAndPlayedWithinItsBound) {
    ASSERT_GT(std::filesystem::file_size(films->path / "noise.mp4"), 90u << 20);
    for (const auto& [name, seconds, width] : {std::tuple{"noise.mp4", 9.0, 640}, {"hd.mp4", 5.0, 1280}}) {
        SCOPED_TRACE(name);
        heard.clear();
        pictures = 0;
        const size_t growth = PeakGrowth([&] { PlayThrough(name, seconds + 1); });
        fmt::print("Downloading and playing {} took {:.1f} MB\n", name, static_cast<double>(growth) / (1 << 20));
        EXPECT_LT(growth, size_t{64} << 20);
        EXPECT_EQ(heard, (std::vector{VideoEvent::MetaDataReady, VideoEvent::Started, VideoEvent::FinishedPlaying}));
        EXPECT_GT(pictures, 40) << "a picture of its own for each step";
        EXPECT_TRUE(soundPlayed);
        EXPECT_NEAR(player.Duration(), seconds, 0.1);
        EXPECT_EQ(player.Picture()->Width(), width);
        EXPECT_EQ(Downloaded().size(), 1u) << "played from its file";
        player.Close();
        EXPECT_TRUE(Downloaded().empty()) << "its file goes with it";
    }
}

// The sound of a film is held whole, so ten minutes of it are more than a film may take, and so are the pictures of
// 4K: each is told as a film that cannot be played, without decoding it. The same ten minutes without sound play.
TEST_F(PostedFilmTest, OneTooLongOrTooLargeIsRefusedFromItsHeader) {
    for (const char* name : {"long.mp4", "huge.mp4"}) {
        SCOPED_TRACE(name);
        heard.clear();
        // Decoded, the long film took 143 MB and the 4K one 67; refused, what remains is the codec's own set-up, under
        // 16 MB in a plain build and a little over it under the address sanitiser.
        const size_t growth = PeakGrowth([&] { PlayThrough(name, 1); });
        EXPECT_LT(growth, size_t{32} << 20);
        EXPECT_EQ(heard, std::vector{VideoEvent::Failed});
        EXPECT_FALSE(player.HasMedia());
        EXPECT_TRUE(Downloaded().empty());
    }

    heard.clear();
    PlayThrough("long_silent.mp4", 1);
    EXPECT_EQ(heard, (std::vector{VideoEvent::MetaDataReady, VideoEvent::Started}));
    EXPECT_NEAR(player.Duration(), 600, 1);
    player.Seek(500);
    EXPECT_EQ(player.Picture()->Pixels().At(80, 45)[3], 255);
}

// What cannot be had is told as a failure, and leaves no file behind.
TEST_F(PostedFilmTest, AMissingOneIsAFailure) {
    PlayThrough("nothing.mp4", 1);
    EXPECT_EQ(heard, std::vector{VideoEvent::Failed});
    EXPECT_TRUE(Downloaded().empty());
}

}  // namespace
}  // namespace QFN
