#pragma once

#include "rpc/CommandBatch.h"

/// The bodies of requests and replies. Both functions throw Codec::CodecError, and are safe on any thread.
namespace QFN::RpcSerializer {

/// Follows the server's base address.
inline constexpr std::string_view RpcServiceName = "rpc/v2";

[[nodiscard]] Bytes Serialize(const RPC::Batch::CommandBatch& batch);
/// Also refuses a message that is no batch, as an empty body is.
[[nodiscard]] RPC::Batch::CommandBatch Deserialize(ByteSpan bytes);

}  // namespace QFN::RpcSerializer
