/*
 * Passes whole command batches through the codec, whose errors go straight on to the caller.
 */
#include "rpc/RpcSerializer.h"

#include "codec/Codec.h"

namespace QFN::RpcSerializer {

Bytes Serialize(const RPC::Batch::CommandBatch& batch) { return Codec::Encode(batch); }

RPC::Batch::CommandBatch Deserialize(ByteSpan bytes) { return Codec::Decode<RPC::Batch::CommandBatch>(bytes); }

}  // namespace QFN::RpcSerializer
