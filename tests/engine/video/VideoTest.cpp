#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Tasks.h"
#include "engine/scene/Scene.h"
#include "engine/system/FileSystem.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"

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
    EXPECT_FALSE(VideoDecoder::Thumbnail(ToBytes("nothing"), 64));
    const auto still = VideoDecoder::Thumbnail(Film("paris_louvre"), 120);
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
    const TemporaryFolder folder;
    const Path heard = folder.path / "heard.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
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

}  // namespace
}  // namespace QFN
