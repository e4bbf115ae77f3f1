// The saved game as bytes: one bare Protocol Buffers message, the same on the device and on the server. No state is
// kept, so any thread may call these.
#pragma once

#include "saved_game/PBPlayer.h"

namespace QFN::GameSerializer {

/// Throws CodecError.
[[nodiscard]] Bytes Serialize(const PBGame::PBPlayer& player);
/// Throws CodecError.
[[nodiscard]] PBGame::PBPlayer Deserialize(ByteSpan bytes);

/// A copy that shares nothing with the original, for a worker to encode while the game goes on.
[[nodiscard]] PBGame::PBPlayer Snapshot(const PBGame::PBPlayer& player);
/// One city of it, likewise.
[[nodiscard]] std::shared_ptr<PBGame::PBLocation> Snapshot(const PBGame::PBLocation& city);

}  // namespace QFN::GameSerializer
