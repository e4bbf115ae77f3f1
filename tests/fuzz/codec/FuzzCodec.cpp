// Any bytes either fail to decode with a CodecError, or give a record that is written and read again unchanged.
#include "codec/Codec.h"
#include "codec/support/Samples.h"
#include "config_records/PBConfig.h"

namespace {

using namespace QFN;

template <class T>
void Try(ByteSpan bytes) {
    T value;
    try {
        value = Codec::Decode<T>(bytes);
    } catch (const Codec::CodecError&) {
        return;
    }
    const Bytes written = Codec::Encode(value);
    if (Codec::Encode(Codec::Decode<T>(written)) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Try<Samples::Everything>({data, size});
    Try<Samples::Runs>({data, size});
    Try<std::shared_ptr<PBConfig::PBConfig>>({data, size});
    Try<PBConfig::ConfigDict<PBConfig::PBConfig>>({data, size});
    return 0;
}
