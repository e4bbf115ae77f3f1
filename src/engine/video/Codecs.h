// What the films' decoder and the clips' encoder share of the codec libraries.
#pragma once

#include <memory>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace QFN {

// The functions that the films and the clips call, each under its own name and type.
// clang-format off
#define QFN_CODEC_FUNCTIONS(X) \
    X(av_buffer_create) X(av_buffersink_get_frame) X(av_buffersrc_add_frame) X(av_dict_free) X(av_dict_set) \
    X(av_find_best_stream) X(av_frame_alloc) X(av_frame_free) X(av_frame_get_buffer) X(av_frame_unref) X(av_free) \
    X(av_freep) X(av_log_get_level) X(av_log_set_level) X(av_malloc) X(av_packet_alloc) X(av_packet_clone) \
    X(av_packet_free) X(av_packet_rescale_ts) X(av_packet_unref) X(av_read_frame) X(av_seek_frame) X(av_strdup) \
    X(av_strerror) \
    X(av_write_frame) X(av_write_trailer) X(avcodec_alloc_context3) X(avcodec_find_decoder) X(avcodec_find_encoder) \
    X(avcodec_flush_buffers) X(avcodec_free_context) X(avcodec_open2) X(avcodec_parameters_from_context) \
    X(avcodec_parameters_to_context) X(avcodec_receive_frame) X(avcodec_receive_packet) X(avcodec_send_frame) \
    X(avcodec_send_packet) X(avfilter_get_by_name) X(avfilter_graph_alloc) X(avfilter_graph_config) \
    X(avfilter_graph_create_filter) X(avfilter_graph_free) X(avfilter_graph_parse_ptr) X(avfilter_inout_alloc) \
    X(avfilter_inout_free) X(avformat_alloc_context) X(avformat_alloc_output_context2) X(avformat_close_input) \
    X(avformat_find_stream_info) X(avformat_free_context) X(avformat_new_stream) X(avformat_open_input) \
    X(avformat_write_header) X(avio_alloc_context) X(avio_context_free) X(avio_flush) X(swr_alloc_set_opts2) \
    X(swr_convert) X(swr_free) X(swr_get_out_samples) X(swr_init) X(sws_freeContext) X(sws_getCachedContext) \
    X(sws_scale)
// clang-format on

/// The codec libraries' functions. The game does not link the libraries: they and the hundred libraries that they bring
/// are opened when a film or a clip first needs them, where linking them made every start wait for the loader to bind
/// them all before the first picture.
struct CodecFunctions {
#define QFN_CODEC_MEMBER(name) decltype(&::name) name = nullptr;
    QFN_CODEC_FUNCTIONS(QFN_CODEC_MEMBER)
#undef QFN_CODEC_MEMBER
};

/// Opens the libraries at the first call, from any thread. Throws std::runtime_error, at that call and at each after
/// it, when one cannot be opened or lacks a function, which a film takes as one that cannot be played.
const CodecFunctions& Codecs();

/// The libraries' own words for an error code.
inline std::string AvErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    Codecs().av_strerror(code, text, sizeof text);
    return text;
}

struct AvFrameFree {
    void operator()(AVFrame* frame) const { Codecs().av_frame_free(&frame); }
};
using AvFramePtr = std::unique_ptr<AVFrame, AvFrameFree>;

}  // namespace QFN
