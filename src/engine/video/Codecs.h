// What the films' decoder and the clips' encoder share of the codec libraries.
#pragma once

#include <memory>
#include <string>

extern "C" {
#include <libavutil/error.h>
#include <libavutil/frame.h>
}

namespace QFN {

/// The libraries' own words for an error code.
inline std::string AvErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

struct AvFrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using AvFramePtr = std::unique_ptr<AVFrame, AvFrameFree>;

}  // namespace QFN
