// No request makes the server fail, and one that it turns away changes nothing.
#include "codec/Codec.h"
#include "rpc/FormChecksum.h"
#include "rpc/RpcSerializer.h"
#include "server/Backend.h"
#include "util/UriBuilderExtensions.h"

using namespace QFN;

namespace {

void Request(std::string_view method, std::string_view path, ByteSpan body) {
    // Both statics are built on the first request and kept for the process, so later inputs meet
    // the data that earlier ones left. The folder is declared first and is therefore destroyed
    // after the backend that uses it.
    static const TemporaryFolder folder;
    static Server::Backend backend(folder.path, folder.path / "content");
    // SQLite's total_changes() counts the rows inserted, updated or deleted over the connection's
    // life, so an equal count before and after means that the request touched no row.
    const auto changes = [] { return backend.Query("SELECT total_changes()"); };
    const auto before = changes();
    const Server::Reply reply = backend.Handle(method, path, body);
    if (reply.status >= 500 || (reply.status != 200 && changes() != before)) std::abort();
    if (reply.status == 200 && method == "PUT") (void)RpcSerializer::Deserialize(reply.body);
}

/// The key by which the one player's device proves them, so that the requests reach the handlers.
constexpr std::string_view PlayerKey = "the fuzzing device's key, long enough to be one";

/// A sound batch around the fields of one message, if they decode.
void SendCommand(uint8_t choice, ByteSpan fields) {
    const auto& subtypes = Codec::TypeOf<RPC::Command::CommandBase>().subtypes;
    // A Protocol Buffers field key: the field number above three bits of wire type, where 2 means
    // length-delimited. Field 100 gives 100 * 8 + 2 = 802.
    const uint32_t tag = subtypes[choice % subtypes.size()].number << 3 | 2;
    // Writes the low seven bits with the continuation bit set, then the rest. 802 becomes the
    // bytes 0xA2 and 0x06, read back as 34 + 6 * 128. Two bytes hold values up to 16383.
    const auto twoByteVarint = [](size_t number) {
        return fmt::format("{:c}{:c}", char(number | 0x80), char(number >> 7));
    };
    const std::string message = twoByteVarint(tag) + twoByteVarint(fields.size()) + std::string(AsText(fields));

    RPC::Batch::CommandBatch batch;
    batch.Payload = {.Uid = "player", .Session = std::string(PlayerKey)};
    try {
        batch.Commands["Command"] = Codec::Decode<std::shared_ptr<RPC::Command::CommandBase>>(AsBytes(message));
        Request("PUT", "/rpc/v2", RpcSerializer::Serialize(batch));
    } catch (const Codec::CodecError&) {
    }
}

// The checksum is taken over the plain text, while the body carries it escaped.
void SendForm(const std::string& data) {
    Request("POST", "/rpc", AsBytes(fmt::format("data={}&cksum={}", EscapeURL(data), FormChecksum::Of(data))));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const ByteSpan bytes(data + 1, size - 1);
    const std::string text(AsText(bytes));
    // The input is pasted unquoted as the value of "k", so it can be any JSON or break out of its
    // place. With the text 1, case 5 sends {"rpc":{"config":{"client_configs":{"k":1}}}, followed
    // by the payload.
    const auto sendMethod = [&](std::string_view name, std::string_view key) {
        SendForm(fmt::format(R"({{"rpc":{{"{}":{{"{}":{{"k":{}}}}}}},"payload":{{"uid":"player","device_key":"{}"}}}})",
                             name, key, text, PlayerKey));
    };
    switch (data[0]) {
        case 0: Request("PUT", "/rpc/v2", bytes); break;
        case 1: Request("POST", "/rpc", bytes); break;
        case 2: Request("GET", text, {}); break;
        case 3: SendForm(text); break;
        case 4: sendMethod("user.updateProfile", "profile"); break;
        case 5: sendMethod("config", "client_configs"); break;
        case 6: Request("POST", "/chat/files/upload", bytes); break;
        default: SendCommand(data[0], bytes);
    }
    return 0;
}
