/*
 * Turns a list of RGBA bitmaps into the bytes of an animated GIF. Each bitmap is lent to a filter
 * graph that maps it onto at most 256 colours, the mapped frames go to the GIF encoder, and its
 * packets go to a container that writes into memory. Every stage may hold frames back, so each is
 * drained after it is fed and, at the end, flushed in the same order. Failures of the codec
 * libraries become std::runtime_error, and the owning pointers release what was made so far.
 */
#include "engine/video/GifEncoder.h"

#include <fmt/format.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/video/Codecs.h"

namespace QFN {
namespace {

/// The hundredths of a second that GIF counts in.
constexpr AVRational TimeBase{1, 100};
// Only the size of one handover from the container to Writer::Write, not a limit on the file.
constexpr int WriteBufferSize = 64 * 1024;

// The codec libraries report failure as a negative code; zero and positive results pass.
void Check(int code, const char* what) {
    if (code < 0) throw std::runtime_error(fmt::format("[GifEncoder] {}: {}", what, AvErrorText(code)));
}

// Hands the pointer back, so that an allocation can be checked in the same expression that gives
// it an owner.
template <class T>
T* Checked(T* made, const char* what) {
    if (!made) throw std::runtime_error(fmt::format("[GifEncoder] {}: out of memory", what));
    return made;
}

// Makes a deleter from a member of the function table. These free functions take the address of a
// pointer and set it to null, which here touches just the deleter's own copy.
template <auto Free>
struct Freer {
    template <class T>
    void operator()(T* pointer) const {
        (Codecs().*Free)(&pointer);
    }
};
using GraphPtr = std::unique_ptr<AVFilterGraph, Freer<&CodecFunctions::avfilter_graph_free>>;
using InOutPtr = std::unique_ptr<AVFilterInOut, Freer<&CodecFunctions::avfilter_inout_free>>;
using PacketPtr = std::unique_ptr<AVPacket, Freer<&CodecFunctions::av_packet_free>>;
using CodecPtr = std::unique_ptr<AVCodecContext, Freer<&CodecFunctions::avcodec_free_context>>;

/// Where the colours come from, then how each frame is mapped onto them: an error spread over the neighbours keeps a
/// gradient's look with 256 colours, where the nearest colour alone would band it.
std::string FilterOf(GifColorTable table) {
    constexpr auto Use = "paletteuse=dither=sierra2_4a";
    switch (table) {
        case GifColorTable::GifColorTableFixed: return fmt::format("[in][table]{}[out]", Use);
        // Here palettegen makes a table from each frame alone, and new=1 has paletteuse take up
        // the new table for every frame instead of keeping the first.
        case GifColorTable::GifColorTableDynamic:
            return fmt::format("[in]split[a][b];[a]palettegen=stats_mode=single[table];[b][table]{}:new=1[out]", Use);
        // With stats_mode=full the table comes out only when the input has ended, so the graph
        // holds all the frames until EncodeGif flushes it.
        default: return fmt::format("[in]split[a][b];[a]palettegen=stats_mode=full[table];[b][table]{}[out]", Use);
    }
}

/// Six reds, seven greens and six blues, evenly spread, and four greys: the 16x16 picture that a table is given as.
AvFramePtr FixedTable() {
    AvFramePtr frame(Checked(Codecs().av_frame_alloc(), "fixed table"));
    frame->format = AV_PIX_FMT_RGB32;
    frame->width = frame->height = 16;
    Check(Codecs().av_frame_get_buffer(frame.get(), 0), "fixed table");
    // 6 * 7 * 6 = 252 colours and the four greys make 256, which exactly fills the 16x16 picture.
    // Changing one of the counts means changing the others, as the copy below reads 256 entries.
    std::vector<std::uint32_t> colors;
    const auto color = [](int r, int g, int b) { return 0xffu << 24 | unsigned(r) << 16 | unsigned(g) << 8 | b; };
    // Red and blue go in steps of 51 from 0 to 255; green, with one step more, gives 0, 42, 85,
    // 127, 170, 212 and 255.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 7; ++g)
            for (int b = 0; b < 6; ++b) colors.push_back(color(r * 51, g * 255 / 6, b * 51));
    for (int grey : {64, 96, 160, 192}) colors.push_back(color(grey, grey, grey));
    // Copied row by row, because the frame's rows may be padded beyond their 64 bytes.
    for (int y = 0; y < 16; ++y)
        std::memcpy(frame->data[0] + static_cast<ptrdiff_t>(y) * frame->linesize[0], &colors[y * 16ul], 16 * 4);
    return frame;
}

/// The frame's pixels, lent to the graph as they are: read-only, so a filter that would write copies them first.
AvFramePtr Lend(const Bitmap& bitmap, int64_t pts) {
    AvFramePtr frame(Checked(Codecs().av_frame_alloc(), "frame"));
    frame->format = AV_PIX_FMT_RGBA;
    frame->width = bitmap.width;
    frame->height = bitmap.height;
    frame->pts = pts;
    // The free callback is empty since the bitmap keeps its pixels. They must outlive each
    // reference that the graph holds, which they do while EncodeGif runs, as the graph is its
    // local.
    frame->buf[0] = Checked(Codecs().av_buffer_create(
                                const_cast<std::uint8_t*>(bitmap.pixels.data()), bitmap.pixels.size(),
                                [](void*, std::uint8_t*) {}, nullptr, AV_BUFFER_FLAG_READONLY),
                            "frame");
    frame->data[0] = frame->buf[0]->data;
    // The bitmap's rows follow one another without padding.
    frame->linesize[0] = bitmap.width * 4;
    return frame;
}

/// Frames in, palette-mapped frames out.
struct Graph {
    GraphPtr graph{Checked(Codecs().avfilter_graph_alloc(), "filter graph")};
    // These three belong to the graph and go with it; table stays null unless the table is the
    // fixed one.
    AVFilterContext* frames = nullptr;
    AVFilterContext* table = nullptr;
    AVFilterContext* out = nullptr;

    Graph(int width, int height, GifColorTable gifTable) {
        // One thread: the encode already runs on a worker of its own.
        graph->nb_threads = 1;
        // A buffer source has to be told its frames' size, format and clock up front; frames sent
        // later must match.
        const auto source = [&](AVFilterContext*& into, const char* name, int w, int h, AVPixelFormat format) {
            const std::string arguments = fmt::format("video_size={}x{}:pix_fmt={}:time_base={}/{}:pixel_aspect=1/1", w,
                                                      h, static_cast<int>(format), TimeBase.num, TimeBase.den);
            Check(Codecs().avfilter_graph_create_filter(&into, Codecs().avfilter_get_by_name("buffer"), name,
                                                        arguments.c_str(), nullptr, graph.get()),
                  "frame source");
        };
        source(frames, "in", width, height, AV_PIX_FMT_RGBA);
        const bool fixed = gifTable == GifColorTable::GifColorTableFixed;
        if (fixed) source(table, "table", 16, 16, AV_PIX_FMT_RGB32);
        Check(Codecs().avfilter_graph_create_filter(&out, Codecs().avfilter_get_by_name("buffersink"), "out", nullptr,
                                                    nullptr, graph.get()),
              "frame sink");

        // The graph's open ends, named as the description names them.
        InOutPtr outputs(Checked(Codecs().avfilter_inout_alloc(), "filter graph"));
        // Named from the caller's side: what our source puts out feeds the description's [in], and
        // its [out] feeds our sink. The names are copied with av_strdup because the list frees
        // them itself.
        outputs->name = Codecs().av_strdup("in");
        outputs->filter_ctx = frames;
        if (fixed) {
            outputs->next = Checked(Codecs().avfilter_inout_alloc(), "filter graph");
            outputs->next->name = Codecs().av_strdup("table");
            outputs->next->filter_ctx = table;
        }
        InOutPtr inputs(Checked(Codecs().avfilter_inout_alloc(), "filter graph"));
        inputs->name = Codecs().av_strdup("out");
        inputs->filter_ctx = out;
        // The parser takes both lists by address and may change what they point to, so the smart
        // pointers let go first. Whatever remains is freed before the result is checked, so a
        // throw leaks neither.
        AVFilterInOut* open = outputs.release();
        AVFilterInOut* wanted = inputs.release();
        const int parsed =
            Codecs().avfilter_graph_parse_ptr(graph.get(), FilterOf(gifTable).c_str(), &wanted, &open, nullptr);
        Codecs().avfilter_inout_free(&wanted);
        Codecs().avfilter_inout_free(&open);
        Check(parsed, "filter graph");
        Check(Codecs().avfilter_graph_config(graph.get(), nullptr), "filter graph");
        if (fixed) {
            // The one table picture is sent at once and its input closed with a null frame, so
            // paletteuse has its colours before the first real frame arrives.
            AvFramePtr colors = FixedTable();
            Check(Codecs().av_buffersrc_add_frame(table, colors.get()), "fixed table");
            Check(Codecs().av_buffersrc_add_frame(table, nullptr), "fixed table");
        }
    }
};

/// The GIF container, written into memory.
struct Writer {
    // Collects the file as it is written; EncodeGif moves it out at the end.
    Bytes bytes;
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVStream* stream = nullptr;

    // The container's write callback: it appends the block and reports it as fully taken.
    static int Write(void* opaque, std::uint8_t* data, int size) {
        auto& into = static_cast<Writer*>(opaque)->bytes;
        into.insert(into.end(), data, data + size);
        return size;
    }

    explicit Writer(const AVCodecContext& codec) {
        Check(Codecs().avformat_alloc_output_context2(&format, nullptr, "gif", nullptr), "GIF container");
        auto* buffer = static_cast<std::uint8_t*>(Checked(Codecs().av_malloc(WriteBufferSize), "GIF container"));
        // The context keeps this as the callback's argument, so a Writer must stay at its address;
        // that is why copying is deleted below. There is no seek callback: the output is written
        // strictly forwards.
        io = Codecs().avio_alloc_context(buffer, WriteBufferSize, 1, this, nullptr, &Write, nullptr);
        // Until a context exists nobody else owns the buffer.
        if (!io) Codecs().av_free(buffer);
        Checked(io, "GIF container");
        format->pb = io;
        // Tells the library that the output context is ours, to be closed in the destructor.
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        stream = Checked(Codecs().avformat_new_stream(format, nullptr), "GIF container");
        stream->time_base = TimeBase;
        // Takes the parameters of an encoder that is already open, so the Writer is made after
        // avcodec_open2.
        Check(Codecs().avcodec_parameters_from_context(stream->codecpar, &codec), "GIF container");
        // Loops for ever.
        AVDictionary* options = nullptr;
        Codecs().av_dict_set(&options, "loop", "0", 0);
        const int written = Codecs().avformat_write_header(format, &options);
        // Freed before the check, so that a failed header does not leak the options.
        Codecs().av_dict_free(&options);
        Check(written, "GIF container");
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer() {
        // Freed through the context, since the library may have replaced the buffer it was given.
        // This must come before the context itself goes.
        if (io) Codecs().av_freep(&io->buffer);
        Codecs().avio_context_free(&io);
        Codecs().avformat_free_context(format);
    }
};

}  // namespace

// The span's bitmaps are read in place and must stay unchanged until this returns.
Bytes EncodeGif(std::span<const Bitmap> frames, int delayHundredths, GifColorTable table) {
    if (frames.empty()) throw std::invalid_argument("[GifEncoder] A clip needs a frame");
    const int width = frames.front().width, height = frames.front().height;
    for (const Bitmap& frame : frames)
        if (frame.width != width || frame.height != height || frame.channels != 4)
            throw std::invalid_argument("[GifEncoder] Every frame must be RGBA of the first one's size");
    // GIF stores width and height in 16 bits each.
    if (width <= 0 || height <= 0 || width > 0xffff || height > 0xffff)
        throw std::invalid_argument("[GifEncoder] A frame's size must be between 1 and 65535");
    // The palette's filter tells of every table it makes and warns of each colour that two of its boxes share; only a
    // failure is worth the log.
    static std::once_flag quiet;
    // The log level is shared by the whole process, so it is set once, and only lowered: a quieter
    // setting stays.
    std::call_once(quiet, [] {
        if (Codecs().av_log_get_level() > AV_LOG_ERROR) Codecs().av_log_set_level(AV_LOG_ERROR);
    });

    Graph graph(width, height, table);
    const AVCodec* gif = Codecs().avcodec_find_encoder(AV_CODEC_ID_GIF);
    if (!gif) throw std::runtime_error("[GifEncoder] This build of the codecs has no GIF encoder");
    CodecPtr codec(Checked(Codecs().avcodec_alloc_context3(gif), "GIF encoder"));
    codec->width = width;
    codec->height = height;
    codec->pix_fmt = AV_PIX_FMT_PAL8;
    codec->time_base = TimeBase;
    Check(Codecs().avcodec_open2(codec.get(), gif, nullptr), "GIF encoder");
    Writer writer(*codec);

    PacketPtr packet(Checked(Codecs().av_packet_alloc(), "GIF encoder"));
    // Moves every packet that is ready into the container. EAGAIN means that the encoder wants
    // another frame first, and EOF that it has been flushed; neither is an error.
    const auto drainPackets = [&] {
        for (;;) {
            const int received = Codecs().avcodec_receive_packet(codec.get(), packet.get());
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
            Check(received, "GIF encoder");
            // Set by hand so that the last frame, which has no successor to measure against, also
            // stays its full time.
            packet->duration = delayHundredths;
            packet->stream_index = 0;
            // Writing the header may have given the stream another clock than the one asked for.
            Codecs().av_packet_rescale_ts(packet.get(), codec->time_base, writer.stream->time_base);
            const int written = Codecs().av_write_frame(writer.format, packet.get());
            Codecs().av_packet_unref(packet.get());
            Check(written, "GIF container");
        }
    };
    AvFramePtr mapped(Checked(Codecs().av_frame_alloc(), "frame"));
    // The same one stage earlier: each mapped frame goes to the encoder, whose packets are taken
    // at once so that it can accept the next.
    const auto drainFrames = [&] {
        for (;;) {
            const int received = Codecs().av_buffersink_get_frame(graph.out, mapped.get());
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
            Check(received, "filter graph");
            const int sent = Codecs().avcodec_send_frame(codec.get(), mapped.get());
            Codecs().av_frame_unref(mapped.get());
            Check(sent, "GIF encoder");
            drainPackets();
        }
    };

    for (size_t f = 0; f < frames.size(); ++f) {
        // Times count in hundredths: with a delay of 4, frame 3 starts at 12.
        AvFramePtr frame = Lend(frames[f], static_cast<int64_t>(f) * delayHundredths);
        Check(Codecs().av_buffersrc_add_frame(graph.frames, frame.get()), "filter graph");
        drainFrames();
    }
    // A null frame ends the input. The graph must be emptied before the encoder is flushed,
    // because with a table made from the whole clip all its frames come out only now.
    Check(Codecs().av_buffersrc_add_frame(graph.frames, nullptr), "filter graph");
    drainFrames();
    Check(Codecs().avcodec_send_frame(codec.get(), nullptr), "GIF encoder");
    drainPackets();
    Check(Codecs().av_write_trailer(writer.format), "GIF container");
    // Pushes what still sits in the write buffer into the bytes; without it the end of the file
    // could be missing from the result.
    Codecs().avio_flush(writer.io);
    return std::move(writer.bytes);
}

}  // namespace QFN
