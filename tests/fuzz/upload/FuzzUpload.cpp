// The chat's upload, read as it comes, takes only what the whole body read at once would give, the same fields and the
// same file, however its pieces are cut.
#include <sys/mman.h>
#include <unistd.h>

#include "server/handlers/ChatUpload.h"
#include "server/handlers/Handlers.h"

using namespace QFN;

namespace {

struct Read {
    std::optional<Data> fields;
    Bytes file;
};

/// The body in pieces whose sizes the cut's bytes choose.
Read ReadInPieces(std::string_view body, ByteSpan cut) {
    const int file = ::memfd_create("upload", MFD_CLOEXEC);
    Read read;
    {
        Server::ChatUploadBody upload(file, 1 << 20);
        size_t at = 0;
        for (size_t piece = 0; at < body.size(); ++piece) {
            const size_t size = cut.empty() ? body.size() : 1 + cut[piece % cut.size()] % 64;
            const std::string_view part = body.substr(at, size);
            at += part.size();
            if (!upload.Add(AsBytes(part))) break;
        }
        try {
            if (at >= body.size()) read.fields = upload.Finish();
        } catch (const Server::Refusal&) {
        }
    }
    const off_t size = ::lseek(file, 0, SEEK_END);
    read.file.resize(static_cast<size_t>(size));
    if (size > 0 && ::pread(file, read.file.data(), read.file.size(), 0) != size) std::abort();
    ::close(file);
    return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t cutSize = std::min<size_t>(data[0] % 16, size - 1);
    const ByteSpan cut(data + 1, cutSize);
    const std::string_view body = AsText(ByteSpan(data + 1 + cutSize, size - 1 - cutSize));

    const Read whole = ReadInPieces(body, {}), pieces = ReadInPieces(body, cut);
    if (whole.fields != pieces.fields || (whole.fields && whole.file != pieces.file)) std::abort();
    if (!whole.fields) return 0;

    const std::optional<Data> parsed = Data::FromJson(std::string(body));
    if (!parsed || !parsed->IsMap() || !(*parsed)["data"].IsString()) std::abort();
    if (FromBase64((*parsed)["data"].AsString()) != whole.file) std::abort();
    Data::Map rest = parsed->AsMap();
    rest["data"] = "";
    if (Data(rest) != *whole.fields) std::abort();
    return 0;
}
