/*
 * Checks GIF clips by encoding pictures and decoding them again, then drives the replay recorder
 * that films such clips from the running game. The clip tests need only the encoder and decoder,
 * while the recorder tests share a context that holds a config and the recorder. Frames come from
 * stepping the engine by hand, and the outcomes of a share are played by emitting the capture's
 * own signals. The recorder's answers are read from its callbacks, its stored clip, the log and
 * the recorded analytics.
 */
#include <fstream>

#include "base/Log.h"
#include "config_records/AppRecords.h"
#include "core/context/ScopedContext.h"
#include "engine/Engine.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/system/Device.h"
#include "engine/video/GifEncoder.h"
#include "platform/recording/MegacoolRecorderWrapper.h"
#include "platform/share/NativeShare.h"
#include "social/teams/views/AsyncGif.h"
#include "support/PeakMemory.h"
#include "support/RecordedAnalytics.h"
#include "support/TestConfig.h"

namespace QFN {
namespace {

/// A picture whose every pixel differs from its neighbours, so that the compressor fills its table many times.
Bitmap Noise(int width, int height, int seed) {
    Bitmap bitmap(width, height);
    // The generator below would stay at zero for ever from a zero state, so the start value is a
    // large constant, and the small seeds only move it to give different pictures.
    uint32_t state = 2463534242u + seed;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The commas run the three steps from left to right, each on the result of the one
            // before.
            state ^= state << 13, state ^= state >> 17, state ^= state << 5;
            std::uint8_t* pixel = bitmap.At(x, y);
            // The three low bytes of the state become the colour; the top byte goes unused.
            pixel[0] = std::uint8_t(state), pixel[1] = std::uint8_t(state >> 8), pixel[2] = std::uint8_t(state >> 16);
            pixel[3] = 255;
        }
    return bitmap;
}

TEST(GifEncoder, EveryTableGivesAClipThatDecodesToItsFramesWithNearColours) {
    // All three frames share one size, as the encoder refuses a clip of mixed sizes.
    const std::vector<Bitmap> frames{Noise(120, 90, 1), Noise(120, 90, 2), Bitmap(120, 90, 4, 200)};
    for (const GifColorTable table : EnumValues<GifColorTable>()) {
        const Bytes gif = EncodeGif(frames, 7, table);
        const GifUtils::Decoded decoded = GifUtils::DecodeGif(gif);
        ASSERT_EQ(decoded.frames.size(), frames.size()) << ToString(table);
        // GIF counts delays in hundredths of a second, so the 7 given to the encoder reads back as
        // 0.07 seconds.
        for (float delay : decoded.delays) EXPECT_FLOAT_EQ(delay, 0.07f);
        for (size_t f = 0; f < frames.size(); ++f) {
            const Bitmap& shown = decoded.frames[f]->Pixels();
            // The size is asserted first because the loops below read a full 120 by 90 pixels from
            // both pictures.
            ASSERT_EQ(shown.width, 120);
            ASSERT_EQ(shown.height, 90);
            // Each channel lands within a quantisation step of the original, on average.
            double error = 0;
            // Bytes widen to int before the subtraction, so a darker result gives a negative
            // difference and does not wrap. Alpha, channel 3, is left out.
            for (int y = 0; y < 90; ++y)
                for (int x = 0; x < 120; ++x)
                    for (int c = 0; c < 3; ++c) error += std::abs(shown.At(x, y)[c] - frames[f].At(x, y)[c]);
            // The mean runs over 90 * 120 * 3 = 32,400 channel values, so the summed error must
            // stay below 1,296,000.
            EXPECT_LT(error / (90 * 120 * 3), 40) << ToString(table) << " frame " << f;
        }
    }
    // A clip of fewer colours than a table holds, one of them kept for transparency, comes back exact from a table of
    // its own, whether the clip's or the frame's.
    Bitmap row(255, 2);
    // Each column gets a colour of its own from the two halves of x: x = 37 is 2 * 16 + 5, which
    // gives green 2 * 16 + 8 = 40 and blue 5 * 16 + 8 = 88. With 255 columns and one transparent
    // entry, the 256 places of a GIF table are just enough.
    for (int x = 0; x < 255; ++x)
        for (int y = 0; y < 2; ++y)
            std::ranges::copy(
                std::array<std::uint8_t, 4>{8, std::uint8_t((x >> 4) * 16 + 8), std::uint8_t((x & 15) * 16 + 8), 255},
                row.At(x, y));
    // The second frame repeats the first, so it brings no changed pixel and must still decode to
    // the whole picture.
    const std::vector<Bitmap> clip{row, row};
    for (const GifColorTable table : {GifColorTable::GifColorTableAnalyzeFirst, GifColorTable::GifColorTableDynamic}) {
        const GifUtils::Decoded decoded = GifUtils::DecodeGif(EncodeGif(clip, 5, table));
        ASSERT_EQ(decoded.frames.size(), 2u) << ToString(table);
        for (const auto& frame : decoded.frames) EXPECT_EQ(frame->Pixels().pixels, row.pixels) << ToString(table);
    }
    EXPECT_THROW((void)EncodeGif({}, 5, GifColorTable::GifColorTableFixed), std::invalid_argument);
    const std::vector<Bitmap> mixed{Bitmap(4, 4), Bitmap(5, 4)};
    EXPECT_THROW((void)EncodeGif(mixed, 5, GifColorTable::GifColorTableFixed), std::invalid_argument);
}

// A GIF that another player posts holds every frame on its whole canvas, which a few kilobytes can make huge: one that
// would take more than a picture may is turned away, and one within it is read within it.
TEST(GifDecoder, AnotherPlayersGifIsReadWithinTheBoundOfAPicture) {
    const Bytes two = EncodeGif(std::vector<Bitmap>{Bitmap(1000, 1000, 4, 40), Bitmap(1000, 1000, 4, 90)}, 5,
                                GifColorTable::GifColorTableFixed);
    // The last frame's blocks, from its control block to the trailer, played again and again.
    const std::string_view text = AsText(two);
    // These bytes open a graphic control extension in GIF: the introducer, its label and a block
    // size of 4. Searching from the end finds the one that belongs to the last frame.
    const size_t last = text.rfind("\x21\xF9\x04");
    ASSERT_NE(last, text.npos);
    const auto withFrames = [&](int frames) {
        // The trailing byte is dropped so that frames can be appended, and the semicolon that ends
        // a GIF is put back on return. Two frames are there already, so withFrames(5) appends
        // three copies.
        std::string gif(text.substr(0, text.size() - 1));
        for (int frame = 2; frame < frames; ++frame) gif += text.substr(last, text.size() - 1 - last);
        return ToBytes(gif + ';');
    };
    // A decoded frame of 1000 by 1000 pixels at four bytes each takes 4 MB: five need about 20 MB
    // and fit, forty would need about 160 MB.
    for (const auto& [frames, kept] : {std::pair{5, true}, {40, false}}) {
        SCOPED_TRACE(frames);
        const Bytes gif = withFrames(frames);
        // Keeps the premise honest: the file itself is small, so a large growth could come only
        // from decoding it.
        ASSERT_LT(gif.size(), 200u << 10);
        std::optional<GifUtils::Decoded> decoded;
        std::string refusal;
        // The refusal is caught inside the measured call, so the peak is known for a refused clip
        // as well.
        const size_t growth = PeakGrowth([&] {
            try {
                decoded = GifUtils::DecodeGif(gif);
            } catch (const std::runtime_error& error) {
                refusal = error.what();
            }
        });
        EXPECT_EQ(decoded.has_value(), kept) << refusal;
        if (decoded) EXPECT_EQ(decoded->frames.size(), size_t(frames));
        if (!kept) EXPECT_THAT(refusal, testing::HasSubstr("would take more than 64 MB"));
        // Holds for the refused clip too, so the decoder must give up before it has built all the
        // frames.
        EXPECT_LT(growth, size_t{64} << 20);
    }
}

// Members are destroyed in reverse order, so the engine, declared first, outlives the context and
// the recorder held here.
class RecorderTest : public testing::Test {
protected:
    // Both services are added before the context is registered, and each test calls this before it
    // touches the recorder.
    void Init(std::string_view configs) {
        config = TestConfig::Of(configs);
        context.AddServiceToRegister<IConfig>(config);
        context.AddServiceToRegister<ReplayRecorderBase>(recorder);
        context.RegisterContext();
    }

    // Without a display there is nothing to film unless the window's options ask for it.
    Engine engine{{.window = {.filmedHeadless = true}}};
    // Kept by the fixture so that a test can change the records after the context has been
    // registered.
    std::shared_ptr<TestConfig> config;
    IncrementalContext context;
    std::shared_ptr<MegacoolRecorderWrapper> recorder = std::make_shared<MegacoolRecorderWrapper>();
};

TEST_F(RecorderTest, TheCaptureSettingsComeFromTheConfigWithTheirFallbacks) {
    Init("");
    // A level below that of OpenGL ES 3, so the configured capture method counts; at 35, further
    // down, it no longer does.
    System<Device>().graphicsShaderLevel = 20;
    struct Case {
        std::string settings;
        CaptureMethod method;
        GifColorTable table;
        double scale;
        int frameRate;
        SharingStrategy strategy;
    };
    using enum GifColorTable;
    // The first row pins the fallbacks. In the others, a scale of 0.05 becomes 1 while -0.5 is
    // kept, unknown words for the method and the strategy give BLIT and MEDIA, and a table name in
    // lower case gives the fixed table, not the dynamic one used when the setting is absent.
    const Case cases[] = {
        {"", CaptureMethod::BLIT, GifColorTableDynamic, 1, 30, SharingStrategy::MEDIA},
        {"ReplayRecordingSettings: {CaptureMethod: RENDER, GifColorTable: gifcolortabledynamic, ScaleFactor: 0.05, "
         "FrameRate: 15, SharingStrategy: LINK}",
         CaptureMethod::RENDER, GifColorTableFixed, 1, 15, SharingStrategy::LINK},
        {"ReplayRecordingSettings: {CaptureMethod: sideways, GifColorTable: GifColorTableAnalyzeFirst, ScaleFactor: "
         "-0.5, SharingStrategy: MAIL}",
         CaptureMethod::BLIT, GifColorTableAnalyzeFirst, -0.5, 30, SharingStrategy::MEDIA},
    };
    for (const Case& c : cases) {
        // Doubled braces are literal to fmt, so empty settings give "MiscConfig: {default: {}}".
        config->Set(fmt::format("MiscConfig: {{default: {{{}}}}}", c.settings));
        recorder->SetupMegacool(*config, UpdatedConfigs::All());
        EXPECT_EQ(recorder->Capture().captureMethod, c.method) << c.settings;
        EXPECT_EQ(recorder->Capture().colorTable, c.table) << c.settings;
        EXPECT_DOUBLE_EQ(recorder->Capture().scaleFactor, c.scale) << c.settings;
        EXPECT_EQ(recorder->FrameRate(), c.frameRate) << c.settings;
        EXPECT_EQ(recorder->CurrentSharingStrategy(), c.strategy) << c.settings;
    }
    // What the screen shows is all that OpenGL ES 3 captures.
    System<Device>().graphicsShaderLevel = 35;
    // The config is still that of the last case, which gave BLIT, so the change comes from the
    // shader level alone.
    recorder->SetupMegacool(*config, UpdatedConfigs::All());
    EXPECT_EQ(recorder->Capture().captureMethod, CaptureMethod::SCREEN);
}

TEST_F(RecorderTest, FilmsWhileUnpausedAndTellsEachShareOnce) {
    Init("");
    recorder->Initialize(nullptr);
    ASSERT_TRUE(recorder->IsActive());
    // Nothing has been filmed yet: discarding then must do no harm to the recording that follows.
    recorder->DiscardLastVideo();
    int started = 0;
    recorder->StartRecording([&] { ++started; }, {});
    // No step has run since the call, so the callback must have come from within StartRecording.
    EXPECT_EQ(started, 1);
    engine.Step(20);
    // This pointer is read again after the pause, so the clip has to stay in place while it grows;
    // it is not used once the clip is discarded.
    const auto* clip = recorder->Capture().Find(MegacoolRecorderWrapper::DefaultRecordingId);
    ASSERT_NE(clip, nullptr);
    const size_t filmed = clip->frames.size();
    // A lower bound, since the recorder has a frame rate of its own and need not film at every
    // step.
    EXPECT_GE(filmed, 9u);
    // The product comes before the division: a width of 270 would give 270 * 960 / 540 = 480,
    // whereas 960 / 540 first would be cut to 1.
    EXPECT_EQ(std::pair(clip->frames.front().width, clip->frames.front().height),
              std::pair(GameplayCapture::FrameWidth, GameplayCapture::FrameWidth * 960 / 540));

    recorder->PauseRecording();
    // Repeated on purpose: a toggle would be filming again after the second call. The doubled
    // unpause below checks the same the other way.
    recorder->PauseRecording();
    EXPECT_TRUE(recorder->IsPaused());
    engine.Step(20);
    EXPECT_EQ(clip->frames.size(), filmed);
    recorder->UnpauseRecording();
    recorder->UnpauseRecording();
    EXPECT_FALSE(recorder->IsPaused());
    engine.Step(4);
    EXPECT_GT(clip->frames.size(), filmed);
    bool available = false;
    recorder->StopRecording([&] { available = true; });
    EXPECT_TRUE(available);

    std::vector<SharingResult> results;
    ASSERT_TRUE(recorder->ShareVideo([&](SharingResult result) { results.push_back(result); }, "SHARE_ID",
                                     {{"level_uid", "paris3"}}));
    // The first signal settles the share and the second must be dropped. The steps that follow
    // give a late callback time to show itself before the results are compared.
    recorder->Capture().sharePossiblyCompleted.Emit();
    recorder->Capture().shareCompleted.Emit();
    engine.Step(2);
    EXPECT_EQ(results, std::vector{SharingResult::PossiblyCompleted}) << "a second outcome reaches nobody";
    EXPECT_TRUE(NativeShare::LastSharedFile().ends_with(".gif"));

    // A discarded clip cannot be shared, and a start whose callback fails reports the failure; each line carries
    // the stack that met it.
    Log::Capture log;
    recorder->DiscardLastVideo();
    EXPECT_FALSE(recorder->ShareVideo({}, "SHARE_ID", {}));
    bool failed = false;
    // The exception must not leave StartRecording: it is logged and turned into a call of the
    // failure callback.
    recorder->StartRecording([] { throw std::runtime_error("no screen"); }, [&] { failed = true; });
    EXPECT_TRUE(failed);
    ASSERT_EQ(log.errors.size(), 2u) << testing::PrintToString(log.errors);
    EXPECT_THAT(log.errors[0], testing::HasSubstr("Exception in ShareVideo: [GameplayCapture] No recording to share"));
    EXPECT_THAT(log.errors[0], testing::HasSubstr("ShareVideo(")) << log.errors[0];
    EXPECT_THAT(log.errors[1], testing::HasSubstr("Exception in StartRecording: no screen "));
    EXPECT_THAT(log.errors[1], testing::HasSubstr("StartRecording(")) << log.errors[1];
}

TEST_F(RecorderTest, AnOpenedShareCountsAnInstallOnlyInTheFirstSession) {
    Init("");
    const auto analytics = RecordedAnalytics::Add();
    // Not a first session, so this one must leave no event; the exact list below would show it at
    // the front.
    recorder->Capture().shareOpened.Emit({.isFirstSession = false, .data = {{"level_uid", "paris3"}}});
    recorder->Capture().shareOpened.Emit(
        {.isFirstSession = true, .data = {{"level_uid", "paris3"}, {"sender_uid", "u7"}}});
    // Opened without data, the install still counts, with empty strings for both uids.
    recorder->Capture().shareOpened.Emit({.isFirstSession = true, .data = {}});
    EXPECT_THAT(analytics->events, testing::ElementsAre(R"(replay_install {"level_uid":"paris3","sender_uid":"u7"})",
                                                        R"(replay_install {"level_uid":"","sender_uid":""})"));

    // Once the context lets it go, the recorder hears no more.
    context.ReleaseContext();
    // The fixture still holds the recorder, so the silence proves that it stopped listening, not
    // that it was destroyed.
    recorder->Capture().shareOpened.Emit({.isFirstSession = true, .data = {}});
    EXPECT_EQ(analytics->events.size(), 2u);
}

TEST(RecorderWithoutScreenTest, AHeadlessRunHasNothingToFilmAndTheRecorderSaysSo) {
    // Default options, without the headless filming that the fixture above asks for.
    Engine engine;
    IncrementalContext context;
    auto recorder = std::make_shared<MegacoolRecorderWrapper>();
    context.AddServiceToRegister<IConfig>(TestConfig::Of(""));
    context.AddServiceToRegister<ReplayRecorderBase>(recorder);
    context.RegisterContext();
    recorder->Initialize(nullptr);
    EXPECT_FALSE(recorder->IsActive());

    // A recording started anyway takes no frame.
    bool started = false;
    recorder->StartRecording([&] { started = true; }, {});
    EXPECT_TRUE(started);
    engine.Step(20);
    const auto* clip = recorder->Capture().Find(MegacoolRecorderWrapper::DefaultRecordingId);
    // The clip exists although nothing is filmed: the start creates it, and only its frames are
    // missing.
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->frames.empty());
}

}  // namespace
}  // namespace QFN
