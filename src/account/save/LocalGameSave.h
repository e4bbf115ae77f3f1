// The saved game on the device: "Game.bin", with its keyed digest and its owner in the stored settings.
//
// File and digest cannot change in one step, so the new digest is first stored as pending, and a load accepts either.
// Wherever a save stops, the old game or the new one loads. Call these on the main thread; they take effect in order.
//
// Each save also writes "Game.copy.bin", which holds the game with its owner's ids and a keyed seal of its own, so
// that a damaged or lost "Game.bin", or lost or changed settings, cost the player nothing: the copy takes the file's
// place, and gives back the ids that the settings lost. A game that the player edited fits neither digest nor seal.
#pragma once

#include "engine/runtime/Promise.h"
#include "engine/system/FileSystem.h"
#include "saved_game/PBPlayer.h"

namespace QFN::LocalGameSave {

inline constexpr std::string_view SAVEUSER_KEY = "SaveUser";
inline constexpr std::string_view SAVEHMAC_KEY = "SaveHMAC";
inline constexpr std::string_view PENDING_HMAC_KEY = "SaveHMACPending";
inline constexpr std::string_view REMOTESAVINGNOTFINISHED_KEY = "RemoteSavingInProgress";
inline constexpr std::string_view FORCEDSAVEOWNER_KEY = "ForcedSaveOwner";

struct Loaded {
    PBGame::PBPlayer player;
    /// Why a file that should be there could not be read; else empty.
    std::string error;
    /// A game was there, but neither it nor its copy could be taken: the player starts anew.
    bool lost = false;
};

[[nodiscard]] Path GetFilename();
[[nodiscard]] Path GetTempFilename();
[[nodiscard]] Path GetCopyFilename();
/// Its key is the environment variable TAMSPRIG_SAVE_KEY, or a built-in one.
[[nodiscard]] std::string GetSaveHMAC(ByteSpan bytes);
[[nodiscard]] PBGame::PBPlayer GetInitialPbPlayer();

/// A new player, unless the file is sound and this user's. Any other file is moved aside, to "Game.rejected-N.bin".
[[nodiscard]] Loaded Load();

/// Where settings that were lost held the player's ids, takes them back from the copy of the game, or else from the
/// profile. Call it before anything asks for the ids.
void RestoreIdentity();

struct Stored {
    Bytes bytes;
    /// Whether the game and its copy are both on the disk.
    bool isStored = false;
};

/// Waits for the disk. A failure is logged and reported to the server, and leaves the earlier game in place.
bool Store(ByteSpan bytes);
/// Encodes and stores on a worker. Gives the bytes, whether or not the disk took them.
[[nodiscard]] Promise<Stored> StoreAsync(PBGame::PBPlayer snapshot);

/// Gives the device a new user id, and the saved game with it.
void ChangeOwner(std::string_view userId);
/// Whether the saved game on the device is that user's.
[[nodiscard]] bool IsOwnedBy(std::string_view userId);
/// The saved game's file as the disk holds it, when it is that user's and as it was written; waits for the disk.
[[nodiscard]] std::optional<Bytes> StoredGameOf(std::string_view userId);
void MarkRemoteSavingInProgress(bool inProgress);
/// Kept across restarts: this device took the server's game that the server forced on the user, and the server has
/// taken no save from it since. The server goes on forcing until it does, and the game played meanwhile must not give
/// way to the same forced game again. An empty id clears it.
void NoteForcedSaveTaken(std::string_view userId);
[[nodiscard]] bool HasTakenForcedSave(std::string_view userId);

/// Throws FileError.
void Delete();
/// Stores a game other than the running one, for the next start.
void Supersede(ByteSpan bytes);
/// After Delete or Supersede, until the next Load: saving the running game would undo them.
[[nodiscard]] bool IsSuperseded();

}  // namespace QFN::LocalGameSave
