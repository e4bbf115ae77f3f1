/*
 * Plays a film from memory or from a file: it opens the streams, decodes the whole sound in
 * advance and then gives the picture for any moment asked. Opening checks the film against a
 * memory budget, in which the pictures are counted first and the sound gets the rest. Pictures are
 * decoded one at a time, with one shown and one read ahead, so moving forwards is cheap and moving
 * back means a seek. Sound and pictures use separate demuxers over the same source, so that
 * reading one does not move the other. Thumbnails and measuring open the film as a still, without
 * the sound and the playing limits.
 */
#include "engine/video/VideoDecoder.h"

#include "engine/video/Codecs.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace QFN {
namespace {

// All sound is converted to this rate, in one channel of 16-bit samples, whatever the film holds.
constexpr int SoundRate = 44100;
constexpr int ReadBufferSize = 32 * 1024;
/// What the decoder takes for each pixel of the film: the frames that it keeps for reference and hands out, in planes
/// of about one and a half bytes a pixel.
constexpr size_t DecodedBytesPerPixel = 10 * 3 / 2;
/// What a picture takes for each pixel shown: the texture's copy and the scaler's rows, in RGBA.
constexpr size_t ShownBytesPerPixel = 4 + 4;
/// A film of more is shown shrunk to this, which a phone's screen shows as well.
constexpr int64_t MostShownPixels = 1280 * 720;
// 2 * 44100 = 88200 bytes for each second.
constexpr size_t BytesPerSecondOfSound = sizeof(int16_t) * SoundRate;

/// One reader's place in a film's bytes, in memory or in a file. Each demuxer has its own.
struct Reader {
    // Source::Start sets one of these two; where a file is set, it is the one read.
    std::shared_ptr<const Bytes> bytes;
    std::unique_ptr<ReadableFile> file;
    // Where the next read from memory starts. A file keeps its own place, which Seek asks for.
    int64_t position = 0;

    [[nodiscard]] int64_t Size() const {
        return file ? static_cast<int64_t>(file->Size()) : static_cast<int64_t>(bytes->size());
    }

    // Called from the C libraries, so a FileError is turned into an error code here instead of
    // passing through them. The end is told as AVERROR_EOF, never as 0 bytes.
    static int Read(void* opaque, uint8_t* into, int size) {
        auto& reader = *static_cast<Reader*>(opaque);
        if (reader.file) {
            try {
                const size_t count = reader.file->Read({into, static_cast<size_t>(size)});
                return count ? static_cast<int>(count) : AVERROR_EOF;
            } catch (const FileError&) {
                return AVERROR(EIO);
            }
        }
        const int64_t left = static_cast<int64_t>(reader.bytes->size()) - reader.position;
        if (left <= 0) return AVERROR_EOF;
        const int count = static_cast<int>(std::min<int64_t>(left, size));
        std::memcpy(into, reader.bytes->data() + reader.position, static_cast<size_t>(count));
        reader.position += count;
        return count;
    }

    // Returns the new place, or -1 for one outside the film.
    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        auto& reader = *static_cast<Reader*>(opaque);
        const int64_t size = reader.Size();
        const int64_t position = reader.file ? static_cast<int64_t>(reader.file->Position()) : reader.position;
        // AVSEEK_FORCE is a flag added to the mode and is masked off first. AVSEEK_SIZE asks for
        // the length and moves nothing.
        switch (whence & ~AVSEEK_FORCE) {
            case AVSEEK_SIZE: return size;
            case SEEK_SET: break;
            case SEEK_CUR: offset += position; break;
            case SEEK_END: offset += size; break;
            default: return -1;
        }
        // The very end is allowed; the next read then reports the end.
        if (offset < 0 || offset > size) return -1;
        if (reader.file) reader.file->Seek(static_cast<uint64_t>(offset));
        return reader.position = offset;
    }
};

/// The streams of a film as read from one place in its bytes.
struct Demuxer {
    // The input context keeps this member's address, so a Demuxer cannot be copied or moved.
    Reader reader;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;

    Demuxer() = default;
    Demuxer(const Demuxer&) = delete;
    Demuxer& operator=(const Demuxer&) = delete;
    // The format goes first, as it reads through io; closing it leaves a caller's own io alone.
    // The buffer is then freed through the context, which may have replaced the one that Open
    // allocated.
    ~Demuxer() {
        Codecs().avformat_close_input(&format);
        if (io) Codecs().av_freep(&io->buffer);
        Codecs().avio_context_free(&io);
    }

    /// The libraries' error code, or 0.
    int Open() {
        auto* buffer = static_cast<uint8_t*>(Codecs().av_malloc(ReadBufferSize));
        io = Codecs().avio_alloc_context(buffer, ReadBufferSize, 0, &reader, &Reader::Read, nullptr, &Reader::Seek);
        format = Codecs().avformat_alloc_context();
        format->pb = io;
        const int opened = Codecs().avformat_open_input(&format, nullptr, nullptr, nullptr);
        // On failure the library has already freed the context, so the destructor must find null
        // here.
        if (opened < 0) format = nullptr;
        return opened;
    }
};

/// Where a film's bytes lie, for as many readers as need them.
struct Source {
    // Bytes come before the path when both are set. They are shared, so a second reader costs no
    // copy.
    std::shared_ptr<const Bytes> bytes;
    Path path;
    const FileSystem* files = nullptr;

    void Start(Reader& reader) const {
        if (bytes) {
            reader.bytes = bytes;
        } else {
            // Without the game's file layer a film is any regular file.
            static const FileSystem plain({}, {});
            // Each reader opens the file anew and so has a place of its own.
            reader.file = (files ? files : &plain)->OpenForReading(path);
        }
    }
};

}  // namespace

struct VideoDecoder::State {
    Source source;
    std::string name;
    Demuxer pictures;
    AVCodecContext* video = nullptr;
    SwsContext* scale = nullptr;
    // Making the state already calls Codecs(), so missing codec libraries throw std::runtime_error
    // here, before the film is touched.
    AVPacket* packet = Codecs().av_packet_alloc();
    // The scaler's padded rows, kept between pictures to save allocating them anew.
    std::vector<uint8_t> scratch;
    int videoIndex = -1;
    // Seconds in one tick of the picture stream's timestamps.
    double timeBase = 0;
    double duration = 0;
    PixelSize size;
    std::shared_ptr<const AudioClip> sound;

    // Set once the decoder has been told that no packets follow; Rewind clears it.
    bool drained = false;
    // The picture being shown, and the next one, decoded before its time has come. They change
    // places by swapping pointers, without copying pixels.
    AvFramePtr current{Codecs().av_frame_alloc()}, pending{Codecs().av_frame_alloc()};
    // In seconds, and meaningful only while the matching flag below is set.
    double currentTime = -1, pendingTime = -1;
    bool hasCurrent = false, hasPending = false;

    ~State() {
        Codecs().av_packet_free(&packet);
        Codecs().sws_freeContext(scale);
        Codecs().avcodec_free_context(&video);
    }

    // Uses the name, so that must be set before anything can fail. A code of 0 leaves out the
    // libraries' text.
    [[noreturn]] void Fail(std::string_view what, int code = 0) const {
        throw std::runtime_error(fmt::format("the film '{}' {}{}{}", name, what, code ? ": " : "",
                                             code ? AvErrorText(code) : std::string()));
    }

    // Returns a context that the caller must free, or null when there is no decoder or it does not
    // open. With maxPixels at 0 the library's own limit stays.
    static AVCodecContext* OpenCodec(const AVStream& stream, int64_t maxPixels = 0) {
        const AVCodec* codec = Codecs().avcodec_find_decoder(stream.codecpar->codec_id);
        if (!codec) return nullptr;
        AVCodecContext* context = Codecs().avcodec_alloc_context3(codec);
        if (Codecs().avcodec_parameters_to_context(context, stream.codecpar) < 0) {
            Codecs().avcodec_free_context(&context);
            return nullptr;
        }
        if (maxPixels > 0) context->max_pixels = maxPixels;
        // Freeing also sets the pointer to null, so a failed open returns null as well.
        if (Codecs().avcodec_open2(context, codec, nullptr) < 0) Codecs().avcodec_free_context(&context);
        return context;
    }

    // With a tick of 1/12800 second, timestamp 6400 is 0.5 seconds. A missing timestamp gives -1.
    double TimeOf(int64_t timestamp) const {
        return timestamp == AV_NOPTS_VALUE ? -1 : static_cast<double>(timestamp) * timeBase;
    }

    /// Reads on to the next picture: only the packet in hand is held.
    bool DecodeNext(AVFrame* into) {
        while (true) {
            // The decoder is asked before it is fed, since one packet may give no picture or
            // several. EAGAIN alone means that it needs more; any other code ends the reading.
            const int received = Codecs().avcodec_receive_frame(video, into);
            if (received == 0) return true;
            if (received != AVERROR(EAGAIN) || drained) return false;
            if (Codecs().av_read_frame(pictures.format, packet) >= 0) {
                // The result is not looked at: when the decoder refuses a packet, the loop reads
                // on to the next.
                if (packet->stream_index == videoIndex) Codecs().avcodec_send_packet(video, packet);
                Codecs().av_packet_unref(packet);
            } else {
                // A null packet makes the decoder give out the pictures it still holds back for
                // reordering. The loop goes on to collect them before it returns false.
                Codecs().avcodec_send_packet(video, nullptr);
                drained = true;
            }
        }
    }

    // Lands on a key picture at or before the time, not on the time itself; PictureAt decodes
    // forwards from there.
    void Rewind(double seconds) {
        const auto timestamp = static_cast<int64_t>(std::max(seconds, 0.0) / timeBase);
        // At a tick of 1/12800, 2.5 seconds is timestamp 32000. Where the format cannot seek by
        // time, reading starts again from the first byte.
        if (Codecs().av_seek_frame(pictures.format, videoIndex, timestamp, AVSEEK_FLAG_BACKWARD) < 0)
            Codecs().av_seek_frame(pictures.format, -1, 0, AVSEEK_FLAG_BYTE);
        // Drops the pictures kept for reference, which do not fit the new place, and lets a
        // drained decoder take packets again.
        Codecs().avcodec_flush_buffers(video);
        drained = false;
        hasCurrent = hasPending = false;
        currentTime = pendingTime = -1;
    }

    /// Decodes the whole sound from a reader of its own, within what is left for it, and finds the film's length where
    /// the header does not tell it.
    void ReadSound(size_t mostSamples) {
        Demuxer demuxer;
        source.Start(demuxer.reader);
        // A second reading that fails leaves the film silent instead of refusing it.
        if (demuxer.Open() < 0 || Codecs().avformat_find_stream_info(demuxer.format, nullptr) < 0) return;
        const int audioIndex =
            Codecs().av_find_best_stream(demuxer.format, AVMEDIA_TYPE_AUDIO, -1, videoIndex, nullptr, 0);
        AVCodecContext* audio = audioIndex >= 0 ? OpenCodec(*demuxer.format->streams[audioIndex]) : nullptr;
        SwrContext* resample = nullptr;
        if (audio) {
            AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
            // When the converter cannot be set up it is freed and left null, and the film is
            // treated as having no sound.
            if (Codecs().swr_alloc_set_opts2(&resample, &mono, AV_SAMPLE_FMT_S16, SoundRate, &audio->ch_layout,
                                             audio->sample_fmt, audio->sample_rate, 0, nullptr) < 0 ||
                Codecs().swr_init(resample) < 0)
                Codecs().swr_free(&resample);
        }
        // Without sound the film is still read through if its length is unknown; with neither to
        // find, there is nothing to do.
        const bool findLength = duration <= 0;
        if (!resample && !findLength) {
            Codecs().avcodec_free_context(&audio);
            return;
        }
        // Lets the demuxer skip what is not needed. The picture stream stays only while the length
        // is sought, for its timestamps.
        for (unsigned index = 0; index < demuxer.format->nb_streams; ++index)
            if (static_cast<int>(index) != audioIndex && (!findLength || static_cast<int>(index) != videoIndex))
                demuxer.format->streams[index]->discard = AVDISCARD_ALL;

        std::vector<int16_t> samples;
        // A film of 60 seconds reserves 61 * 44100 = 2690100 samples, unless the budget allows
        // fewer; the extra second covers a length told slightly short.
        samples.reserve(std::min(mostSamples, static_cast<size_t>((duration + 1) * SoundRate)));
        bool tooLong = false;
        AvFramePtr audioFrame(Codecs().av_frame_alloc());
        const auto drainAudio = [&] {
            while (!tooLong && Codecs().avcodec_receive_frame(audio, audioFrame.get()) == 0) {
                // An upper bound for what this frame can give. The vector grows to it before the
                // conversion and is cut back to the real count after.
                const int room = Codecs().swr_get_out_samples(resample, audioFrame->nb_samples);
                if (room <= 0) continue;
                const size_t start = samples.size();
                // Checked before growing, so the samples never pass the budget, even where the
                // header told a wrong length or none.
                if (start + static_cast<size_t>(room) > mostSamples) {
                    tooLong = true;
                    break;
                }
                samples.resize(start + static_cast<size_t>(room));
                auto* out = reinterpret_cast<uint8_t*>(samples.data() + start);
                const int made =
                    Codecs().swr_convert(resample, &out, room, const_cast<const uint8_t**>(audioFrame->extended_data),
                                         audioFrame->nb_samples);
                samples.resize(start + static_cast<size_t>(std::max(made, 0)));
            }
        };
        AVPacket* read = Codecs().av_packet_alloc();
        while (!tooLong && Codecs().av_read_frame(demuxer.format, read) >= 0) {
            if (read->stream_index == videoIndex) {
                const int64_t timestamp = read->pts != AV_NOPTS_VALUE ? read->pts : read->dts;
                // Packets come in decoding order, not in the order shown, hence the largest time
                // and not the last.
                duration = std::max(duration, TimeOf(timestamp));
            } else if (read->stream_index == audioIndex && resample) {
                if (Codecs().avcodec_send_packet(audio, read) == 0) drainAudio();
            }
            Codecs().av_packet_unref(read);
        }
        Codecs().av_packet_free(&read);
        if (resample && !tooLong) {
            // Ends the input, so that the frames still inside the decoder come out.
            Codecs().avcodec_send_packet(audio, nullptr);
            drainAudio();
        }
        Codecs().swr_free(&resample);
        Codecs().avcodec_free_context(&audio);
        // Thrown only after everything allocated by hand has been freed.
        if (tooLong) Fail("is too long to play");
        if (!samples.empty()) {
            // The reserve may be far larger than the sound, and the clip is kept as long as
            // someone holds it.
            samples.shrink_to_fit();
            sound = std::make_shared<const AudioClip>(name, SoundRate, std::move(samples));
        }
    }
};

// Takes over the bytes and shares them between the picture and sound readers.
VideoDecoder::VideoDecoder(Bytes file, std::string name) : _state(std::make_unique<State>()) {
    _state->source.bytes = std::make_shared<const Bytes>(std::move(file));
    _state->name = std::move(name);
    Open(false);
}

VideoDecoder::VideoDecoder(const Path& file, const FileSystem* files, std::string name)
    : VideoDecoder(file, files, std::move(name), false) {}

// An empty name is replaced by the path, so that messages can still tell which film failed.
VideoDecoder::VideoDecoder(const Path& file, const FileSystem* files, std::string name, bool still)
    : _state(std::make_unique<State>()) {
    _state->source.path = file;
    _state->source.files = files;
    _state->name = name.empty() ? file.string() : std::move(name);
    Open(still);
}

// The steps build on each other: the stream gives the decoder, the decoder gives the size, the
// size gives the sound's budget. A throw at any step leaves the cleaning up to the state.
void VideoDecoder::Open(bool still) {
    State& state = *_state;
    try {
        state.source.Start(state.pictures.reader);
    } catch (const FileError& error) {
        // Callers then have one type to catch, std::runtime_error, with the film's name in it.
        state.Fail(fmt::format("cannot be opened: {}", error.what()));
    }
    if (const int opened = state.pictures.Open(); opened < 0) state.Fail("cannot be read", opened);
    if (const int found = Codecs().avformat_find_stream_info(state.pictures.format, nullptr); found < 0)
        state.Fail("has no streams", found);
    AVFormatContext& format = *state.pictures.format;

    state.videoIndex = Codecs().av_find_best_stream(&format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (state.videoIndex < 0) state.Fail("has no picture");
    const AVStream& videoStream = *format.streams[state.videoIndex];
    const int64_t pixels = static_cast<int64_t>(videoStream.codecpar->width) * videoStream.codecpar->height;
    // Refused from the header, before a decoder is opened: 1920x1080 counts as 2073600 * 15 =
    // 31104000 bytes. A header that tells no size passes here and meets the decoder's own limit
    // below.
    if (!still && pixels > 0 && static_cast<size_t>(pixels) * DecodedBytesPerPixel > MostPlayingBytes)
        state.Fail(
            fmt::format("is too large to play: {}x{}", videoStream.codecpar->width, videoStream.codecpar->height));
    // Nor may a picture that the header did not tell of, nor the decoder's own rows for it, be larger.
    state.video =
        State::OpenCodec(videoStream, still ? 0 : static_cast<int64_t>(MostPlayingBytes / DecodedBytesPerPixel));
    if (!state.video) state.Fail("has a picture of a kind that cannot be decoded");
    state.timeBase = av_q2d(videoStream.time_base);
    state.size = {state.video->width, state.video->height};
    if (state.size.width <= 0 || state.size.height <= 0) state.Fail("has a picture without a size");
    const auto decodedPixels = static_cast<int64_t>(state.size.width) * state.size.height;
    // One factor for both sides keeps the shape: 2560x1440 has four times the pixels allowed, so
    // the factor is 0.5 and it is shown at 1280x720. The lower bound of 1 keeps a very narrow film
    // from losing a side.
    if (!still && decodedPixels > MostShownPixels) {
        const double shrink = std::sqrt(static_cast<double>(MostShownPixels) / static_cast<double>(decodedPixels));
        state.size = {std::max(1, static_cast<int>(state.size.width * shrink)),
                      std::max(1, static_cast<int>(state.size.height * shrink))};
    }
    if (state.timeBase <= 0) state.Fail("has no clock");

    // The container's length counts in microseconds, the stream's in its own ticks. With neither,
    // the length stays 0 and ReadSound looks for it.
    if (format.duration > 0) {
        state.duration = static_cast<double>(format.duration) / AV_TIME_BASE;
    } else if (videoStream.duration > 0) {
        state.duration = state.TimeOf(videoStream.duration);
    }
    // At 1280x720, which is not shrunk, this is 921600 * (15 + 8) = 21196800 bytes.
    const size_t picturesBytes =
        static_cast<size_t>(decodedPixels) * DecodedBytesPerPixel +
        static_cast<size_t>(state.size.width) * static_cast<size_t>(state.size.height) * ShownBytesPerPixel;
    // Limited before subtracting, as the unsigned difference would otherwise wrap to a huge
    // budget.
    const size_t soundBytes = MostPlayingBytes - std::min(MostPlayingBytes, picturesBytes);
    const bool hasSound =
        !still && Codecs().av_find_best_stream(&format, AVMEDIA_TYPE_AUDIO, -1, state.videoIndex, nullptr, 0) >= 0;
    // Spares decoding a sound that the told length already rules out; ReadSound counts the real
    // samples for the rest.
    if (hasSound && state.duration * BytesPerSecondOfSound > static_cast<double>(soundBytes))
        state.Fail(fmt::format("is too long to play: {:.0f} seconds", state.duration));
    // Called for silent films too, since it also finds a missing length. 88200 / 44100 gives 2
    // bytes a sample, which turns the budget into a count of samples.
    if (!still) state.ReadSound(soundBytes / (BytesPerSecondOfSound / SoundRate));

    for (unsigned index = 0; index < format.nb_streams; ++index)
        if (static_cast<int>(index) != state.videoIndex) format.streams[index]->discard = AVDISCARD_ALL;
    // The first picture is decoded now, so a film that gives none fails on opening and not while
    // playing.
    if (!state.DecodeNext(state.pending.get())) state.Fail("has no pictures");
    // A picture without a timestamp counts as being at 0.
    state.pendingTime = std::max(state.TimeOf(state.pending->best_effort_timestamp), 0.0);
    state.hasPending = true;
}

VideoDecoder::~VideoDecoder() = default;

PixelSize VideoDecoder::Size() const { return _state->size; }

double VideoDecoder::Duration() const { return _state->duration; }

const std::shared_ptr<const AudioClip>& VideoDecoder::Sound() const { return _state->sound; }

// Gives the last picture due at the time, and false when there is none or it cannot be scaled.
// Times that grow from call to call decode just the pictures between them.
bool VideoDecoder::PictureAt(double seconds, Bitmap& pixels) {
    State& state = *_state;
    if (state.hasCurrent && seconds < state.currentTime) state.Rewind(seconds);
    bool changed = false;
    // The picture read ahead, once its time has come; the first one stands for the time before it as well.
    if (state.hasPending && (state.pendingTime <= seconds || !state.hasCurrent)) {
        std::swap(state.current, state.pending);
        state.currentTime = state.pendingTime;
        state.hasCurrent = changed = true;
        state.hasPending = false;
    }
    // Passes over each picture already due and stops at the first that is not. With pictures at 0,
    // 0.04, 0.08 and 0.12 and 0.1 asked, 0.08 ends as current and 0.12 as pending. At the film's
    // end nothing is pending and the last picture stays.
    while (!state.hasPending && state.DecodeNext(state.pending.get())) {
        const double time = state.TimeOf(state.pending->best_effort_timestamp);
        if (state.hasCurrent && time > seconds) {
            state.pendingTime = time;
            state.hasPending = true;
            break;
        }
        // The first picture stands for the time before it too.
        std::swap(state.current, state.pending);
        state.currentTime = std::max(time, 0.0);
        state.hasCurrent = changed = true;
    }
    if (!state.hasCurrent) return false;
    // A bitmap of the right size is taken to hold the last picture still, so the caller should
    // pass the same one each time.
    if (!changed && pixels.width == state.size.width && pixels.height == state.size.height) return true;

    const AVFrame& frame = *state.current;
    // Keeps the scaler while sizes and format stay the same and replaces it when a film changes
    // them midway.
    state.scale = Codecs().sws_getCachedContext(
        state.scale, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), state.size.width,
        state.size.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!state.scale) return false;
    if (pixels.width != state.size.width || pixels.height != state.size.height || pixels.channels != 4)
        pixels = Bitmap(state.size.width, state.size.height);
    // The scaler writes whole vectors past a row's end, so it paints into rows of its own first.
    const int stride = FFALIGN(pixels.width * 4, 64);
    // A width of 854 needs 3416 bytes a row, rounded up to 3456. The spare row and 64 bytes take
    // what is written past the last row.
    state.scratch.resize(static_cast<size_t>(stride) * (pixels.height + 1) + 64);
    uint8_t* planes[] = {state.scratch.data()};
    const int strides[] = {stride};
    Codecs().sws_scale(state.scale, frame.data, frame.linesize, 0, frame.height, planes, strides);
    // Copies the visible part of each row and leaves the padding behind.
    for (int row = 0; row < pixels.height; ++row)
        std::memcpy(pixels.At(0, row), state.scratch.data() + static_cast<size_t>(row) * stride,
                    static_cast<size_t>(pixels.width) * 4);
    return true;
}

// Opened as a still, so a film too large or too long to play still gets its thumbnail, scaled from
// the full-size picture.
std::optional<Bytes> VideoDecoder::Thumbnail(const Path& file, const FileSystem* files, int maxSide) {
    try {
        VideoDecoder decoder(file, files, {}, true);
        Bitmap picture;
        if (!decoder.PictureAt(0, picture)) return std::nullopt;
        // Only ever shrinks: 1920x1080 with maxSide 480 gives 0.25 and 480x270, while a smaller
        // picture keeps its size.
        const float shrink =
            std::min(1.0f, static_cast<float>(maxSide) / static_cast<float>(std::max(picture.width, picture.height)));
        if (shrink < 1)
            picture = picture.Resized(std::max(1, static_cast<int>(picture.width * shrink)),
                                      std::max(1, static_cast<int>(picture.height * shrink)));
        return picture.EncodePng();
    } catch (const std::runtime_error&) {
        // A film that cannot be opened or decoded has no thumbnail; the reason is dropped.
        return std::nullopt;
    }
}

// Gives the film's full size, not the reduced one used for playing. Opening decodes the first
// picture as well, so a film that has none gives no size either.
std::optional<PixelSize> VideoDecoder::Measure(const Path& file, const FileSystem* files) {
    try {
        return VideoDecoder(file, files, {}, true).Size();
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

}  // namespace QFN
