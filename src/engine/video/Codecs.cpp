#include "engine/video/Codecs.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include <array>
#include <stdexcept>

namespace QFN {
namespace {

// Each library under the name of the version whose headers the game was built with.
const std::array Libraries = {
    "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
    "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
    "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
    "libavfilter.so." AV_STRINGIFY(LIBAVFILTER_VERSION_MAJOR),
};

CodecFunctions Open() {
    std::array<void*, Libraries.size()> handles{};
    for (size_t i = 0; i < Libraries.size(); ++i) {
        // Kept open for the rest of the run: the functions are called until the game ends.
        handles[i] = dlopen(Libraries[i], RTLD_NOW | RTLD_LOCAL);
        if (!handles[i])
            throw std::runtime_error(fmt::format("the codec library {} cannot be opened: {}", Libraries[i], dlerror()));
    }
    const auto find = [&](const char* name) {
        for (void* handle : handles)
            if (void* found = dlsym(handle, name)) return found;
        throw std::runtime_error(fmt::format("the codec libraries have no function {}", name));
    };
    CodecFunctions functions;
#define QFN_CODEC_BIND(name) functions.name = reinterpret_cast<decltype(&::name)>(find(#name));
    QFN_CODEC_FUNCTIONS(QFN_CODEC_BIND)
#undef QFN_CODEC_BIND
    return functions;
}

}  // namespace

const CodecFunctions& Codecs() {
    static const CodecFunctions functions = Open();
    return functions;
}

}  // namespace QFN
