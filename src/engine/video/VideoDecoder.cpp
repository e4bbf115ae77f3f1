#include "engine/video/VideoDecoder.h"

#include "engine/video/Codecs.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace QFN {
namespace {

constexpr int SoundRate = 44100;
constexpr int ReadBufferSize = 32 * 1024;

struct MemoryReader {
    const Bytes* bytes;
    int64_t position = 0;

    static int Read(void* opaque, uint8_t* into, int size) {
        auto& reader = *static_cast<MemoryReader*>(opaque);
        const int64_t left = static_cast<int64_t>(reader.bytes->size()) - reader.position;
        if (left <= 0) return AVERROR_EOF;
        const int count = static_cast<int>(std::min<int64_t>(left, size));
        std::memcpy(into, reader.bytes->data() + reader.position, static_cast<size_t>(count));
        reader.position += count;
        return count;
    }

    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        auto& reader = *static_cast<MemoryReader*>(opaque);
        const auto size = static_cast<int64_t>(reader.bytes->size());
        switch (whence & ~AVSEEK_FORCE) {
            case AVSEEK_SIZE: return size;
            case SEEK_SET: break;
            case SEEK_CUR: offset += reader.position; break;
            case SEEK_END: offset += size; break;
            default: return -1;
        }
        if (offset < 0 || offset > size) return -1;
        return reader.position = offset;
    }
};

struct Packet {
    AVPacket* packet;
    double time;
    bool isKey;
};

}  // namespace

struct VideoDecoder::State {
    Bytes file;
    MemoryReader reader{&file};
    std::string name;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    SwsContext* scale = nullptr;
    std::vector<uint8_t> scratch;
    double timeBase = 0;
    double duration = 0;
    PixelSize size;
    std::shared_ptr<const AudioClip> sound;

    std::vector<Packet> packets;
    size_t next = 0;
    bool drained = false;
    AvFramePtr current{Codecs().av_frame_alloc()}, pending{Codecs().av_frame_alloc()};
    double currentTime = -1, pendingTime = -1;
    bool hasCurrent = false, hasPending = false;

    ~State() {
        for (Packet& packet : packets) Codecs().av_packet_free(&packet.packet);
        Codecs().sws_freeContext(scale);
        Codecs().avcodec_free_context(&video);
        Codecs().avformat_close_input(&format);
        if (io) Codecs().av_freep(&io->buffer);
        Codecs().avio_context_free(&io);
    }

    [[noreturn]] void Fail(std::string_view what, int code = 0) const {
        throw std::runtime_error(fmt::format("the film '{}' {}{}{}", name, what, code ? ": " : "",
                                             code ? AvErrorText(code) : std::string()));
    }

    static AVCodecContext* OpenCodec(const AVStream& stream) {
        const AVCodec* codec = Codecs().avcodec_find_decoder(stream.codecpar->codec_id);
        if (!codec) return nullptr;
        AVCodecContext* context = Codecs().avcodec_alloc_context3(codec);
        if (Codecs().avcodec_parameters_to_context(context, stream.codecpar) < 0 ||
            Codecs().avcodec_open2(context, codec, nullptr) < 0)
            Codecs().avcodec_free_context(&context);
        return context;
    }

    double TimeOf(int64_t timestamp) const {
        return timestamp == AV_NOPTS_VALUE ? -1 : static_cast<double>(timestamp) * timeBase;
    }

    bool DecodeNext(AVFrame* into) {
        while (true) {
            const int received = Codecs().avcodec_receive_frame(video, into);
            if (received == 0) return true;
            if (received != AVERROR(EAGAIN)) return false;
            if (next < packets.size()) {
                Codecs().avcodec_send_packet(video, packets[next++].packet);
            } else if (!drained) {
                Codecs().avcodec_send_packet(video, nullptr);
                drained = true;
            } else {
                return false;
            }
        }
    }

    void Rewind(double seconds) {
        size_t key = 0;
        for (size_t index = 0; index < packets.size(); ++index)
            if (packets[index].isKey && packets[index].time <= seconds) key = index;
        Codecs().avcodec_flush_buffers(video);
        next = key;
        drained = false;
        hasCurrent = hasPending = false;
        currentTime = pendingTime = -1;
    }
};

VideoDecoder::VideoDecoder(Bytes file, std::string name) : _state(std::make_unique<State>()) {
    State& state = *_state;
    state.file = std::move(file);
    state.name = std::move(name);
    auto* buffer = static_cast<uint8_t*>(Codecs().av_malloc(ReadBufferSize));
    state.io = Codecs().avio_alloc_context(buffer, ReadBufferSize, 0, &state.reader, &MemoryReader::Read, nullptr,
                                           &MemoryReader::Seek);
    state.format = Codecs().avformat_alloc_context();
    state.format->pb = state.io;
    if (const int opened = Codecs().avformat_open_input(&state.format, nullptr, nullptr, nullptr); opened < 0) {
        state.format = nullptr;
        state.Fail("cannot be read", opened);
    }
    if (const int found = Codecs().avformat_find_stream_info(state.format, nullptr); found < 0)
        state.Fail("has no streams", found);

    const int videoIndex = Codecs().av_find_best_stream(state.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoIndex < 0) state.Fail("has no picture");
    const AVStream& videoStream = *state.format->streams[videoIndex];
    state.video = State::OpenCodec(videoStream);
    if (!state.video) state.Fail("has a picture of a kind that cannot be decoded");
    state.timeBase = av_q2d(videoStream.time_base);
    state.size = {state.video->width, state.video->height};
    if (state.size.width <= 0 || state.size.height <= 0) state.Fail("has a picture without a size");

    const int audioIndex = Codecs().av_find_best_stream(state.format, AVMEDIA_TYPE_AUDIO, -1, videoIndex, nullptr, 0);
    AVCodecContext* audio = audioIndex >= 0 ? State::OpenCodec(*state.format->streams[audioIndex]) : nullptr;
    SwrContext* resample = nullptr;
    std::vector<int16_t> samples;
    if (audio) {
        AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
        if (Codecs().swr_alloc_set_opts2(&resample, &mono, AV_SAMPLE_FMT_S16, SoundRate, &audio->ch_layout,
                                         audio->sample_fmt, audio->sample_rate, 0, nullptr) < 0 ||
            Codecs().swr_init(resample) < 0)
            Codecs().swr_free(&resample);
    }
    AvFramePtr audioFrame(Codecs().av_frame_alloc());
    const auto drainAudio = [&] {
        while (Codecs().avcodec_receive_frame(audio, audioFrame.get()) == 0) {
            const int room = Codecs().swr_get_out_samples(resample, audioFrame->nb_samples);
            if (room <= 0) continue;
            const size_t start = samples.size();
            samples.resize(start + static_cast<size_t>(room));
            auto* out = reinterpret_cast<uint8_t*>(samples.data() + start);
            const int made = Codecs().swr_convert(
                resample, &out, room, const_cast<const uint8_t**>(audioFrame->extended_data), audioFrame->nb_samples);
            samples.resize(start + static_cast<size_t>(std::max(made, 0)));
        }
    };

    AVPacket* packet = Codecs().av_packet_alloc();
    while (Codecs().av_read_frame(state.format, packet) >= 0) {
        if (packet->stream_index == videoIndex) {
            const int64_t timestamp = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            state.packets.push_back(
                {Codecs().av_packet_clone(packet), state.TimeOf(timestamp), (packet->flags & AV_PKT_FLAG_KEY) != 0});
        } else if (packet->stream_index == audioIndex && resample) {
            if (Codecs().avcodec_send_packet(audio, packet) == 0) drainAudio();
        }
        Codecs().av_packet_unref(packet);
    }
    Codecs().av_packet_free(&packet);
    if (resample) {
        Codecs().avcodec_send_packet(audio, nullptr);
        drainAudio();
    }
    Codecs().swr_free(&resample);
    Codecs().avcodec_free_context(&audio);
    if (state.packets.empty()) state.Fail("has no pictures");
    if (!samples.empty()) state.sound = std::make_shared<const AudioClip>(state.name, SoundRate, std::move(samples));

    if (state.format->duration > 0) {
        state.duration = static_cast<double>(state.format->duration) / AV_TIME_BASE;
    } else if (videoStream.duration > 0) {
        state.duration = state.TimeOf(videoStream.duration);
    } else {
        for (const Packet& each : state.packets) state.duration = std::max(state.duration, each.time);
    }
}

VideoDecoder::~VideoDecoder() = default;

PixelSize VideoDecoder::Size() const { return _state->size; }

double VideoDecoder::Duration() const { return _state->duration; }

const std::shared_ptr<const AudioClip>& VideoDecoder::Sound() const { return _state->sound; }

bool VideoDecoder::PictureAt(double seconds, Bitmap& pixels) {
    State& state = *_state;
    if (state.hasCurrent && seconds < state.currentTime) state.Rewind(seconds);
    bool changed = false;
    if (state.hasPending && state.pendingTime <= seconds) {
        std::swap(state.current, state.pending);
        state.currentTime = state.pendingTime;
        state.hasCurrent = changed = true;
        state.hasPending = false;
    }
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
    if (!changed && pixels.width == state.size.width && pixels.height == state.size.height) return true;

    const AVFrame& frame = *state.current;
    state.scale = Codecs().sws_getCachedContext(
        state.scale, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), state.size.width,
        state.size.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!state.scale) return false;
    if (pixels.width != state.size.width || pixels.height != state.size.height || pixels.channels != 4)
        pixels = Bitmap(state.size.width, state.size.height);
    // The scaler writes whole vectors past a row's end, so it paints into rows of its own first.
    const int stride = FFALIGN(pixels.width * 4, 64);
    state.scratch.resize(static_cast<size_t>(stride) * (pixels.height + 1) + 64);
    uint8_t* planes[] = {state.scratch.data()};
    const int strides[] = {stride};
    Codecs().sws_scale(state.scale, frame.data, frame.linesize, 0, frame.height, planes, strides);
    for (int row = 0; row < pixels.height; ++row)
        std::memcpy(pixels.At(0, row), state.scratch.data() + static_cast<size_t>(row) * stride,
                    static_cast<size_t>(pixels.width) * 4);
    return true;
}

std::optional<Bytes> VideoDecoder::Thumbnail(Bytes file, int maxSide) {
    try {
        VideoDecoder decoder(std::move(file));
        Bitmap picture;
        if (!decoder.PictureAt(0, picture)) return std::nullopt;
        const float shrink =
            std::min(1.0f, static_cast<float>(maxSide) / static_cast<float>(std::max(picture.width, picture.height)));
        if (shrink < 1)
            picture = picture.Resized(std::max(1, static_cast<int>(picture.width * shrink)),
                                      std::max(1, static_cast<int>(picture.height * shrink)));
        return picture.EncodePng();
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

}  // namespace QFN
