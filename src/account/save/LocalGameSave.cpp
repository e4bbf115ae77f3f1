#include "account/save/LocalGameSave.h"

#include <future>

#include "account/profile/ProfileManager.h"
#include "base/Environment.h"
#include "base/Repeats.h"
#include "base/StackTrace.h"
#include "codec/Codec.h"
#include "codec/Schema.h"
#include "codec/Table.h"
#include "core/Util.h"
#include "core/device/MultiDevice.h"
#include "engine/runtime/Tasks.h"
#include "engine/system/Digest.h"
#include "engine/system/Settings.h"
#include "log/BDebug.h"
#include "net/commands/CoreCommands.h"
#include "saved_game/GameSerializer.h"

namespace QFN::LocalGameSave {
namespace {

/// The second copy of the game. Its seal covers all the rest of it.
struct SealedCopy {
    std::string Owner;
    /// The ids as the settings held them.
    std::string UserId;
    std::string DeviceId;
    Bytes Game;
    std::string Seal;
    /// The device's key and the user id that it proved, without which the server would no longer know the player.
    std::string DeviceKey;
    std::string ProvenUserId;
};
QFN_RECORD(SealedCopy);
QFN_FIELDS(SealedCopy, (1, Owner), (2, UserId), (3, DeviceId), (4, Game), (5, Seal), (6, DeviceKey), (7, ProvenUserId));

std::string SealOf(SealedCopy copy) {
    copy.Seal.clear();
    return GetSaveHMAC(Codec::Encode(copy));
}

/// Nothing for a copy that is missing, damaged or edited.
std::optional<SealedCopy> ReadCopy(const FileSystem& files) {
    const std::optional<Bytes> bytes = files.TryRead(GetCopyFilename());
    if (!bytes) return std::nullopt;
    try {
        SealedCopy copy = Codec::Decode<SealedCopy>(*bytes);
        if (!copy.Seal.empty() && copy.Seal == SealOf(copy)) return copy;
    } catch (const Codec::CodecError&) {
    }
    return std::nullopt;
}

struct SaveFileState {
    bool isSuperseded = false;
    /// A refused file could not be moved aside, so it must not be written over yet.
    std::atomic<bool> holdsRefusedFile = false;
};

/// The steps on the disk. Made on the main thread; runs there or on the files' worker.
class SaveFile {
public:
    /// What went wrong, or nothing.
    std::string Write(ByteSpan bytes) const {
        try {
            const std::string digest = GetSaveHMAC(bytes);
            _files.Write(_temporary, bytes);
            if (GetSaveHMAC(_files.Read(_temporary)) != digest)
                return "HMAC mismatch while saving game to local file.\n";
            Commit(digest);
        } catch (const std::exception& error) {
            return fmt::format("Error saving game to local file.\n{}Stack Trace: {}", error.what(),
                               CurrentStackTrace());
        }
        return WriteCopy(bytes);
    }

    std::string WriteCopy(ByteSpan bytes) const {
        try {
            SealedCopy copy{.Owner = _userId,
                            .UserId = _identity.userId,
                            .DeviceId = _identity.deviceId,
                            .Game = Bytes(bytes.begin(), bytes.end()),
                            .DeviceKey = _identity.deviceKey,
                            .ProvenUserId = _identity.provenUserId};
            copy.Seal = SealOf(copy);
            const Bytes bytes = Codec::Encode(copy);
            try {
                _files.Replace(_copy, bytes);
            } catch (const FileError&) {
                // Something that is no file, such as a folder, may stand in the copy's place.
                if (!_files.Exists(_copy) || _files.TryRead(_copy)) throw;
                MoveAside(false, true);
                _files.Replace(_copy, bytes);
            }
            return "";
        } catch (const std::exception& error) {
            return fmt::format("Error saving the copy of the game.\n{}", error.what());
        }
    }

    /// Nothing for a file that is not this user's or not as it was written. Throws if it cannot be read.
    std::optional<PBGame::PBPlayer> Read() const {
        if (_settings.GetString(SAVEUSER_KEY) != _userId) return std::nullopt;
        const Bytes bytes = _files.Read(_file);
        const std::string digest = GetSaveHMAC(bytes);
        SettlePending(digest);
        if (digest != _settings.GetString(SAVEHMAC_KEY)) return std::nullopt;
        return GameSerializer::Deserialize(bytes);
    }

    /// A save that stopped after its digest was stored, but before its file was moved into place, is completed.
    void FinishMove() const {
        if (_settings.GetString(SAVEUSER_KEY) != _userId || !_settings.HasKey(PENDING_HMAC_KEY)) return;
        const std::optional<Bytes> bytes = _files.TryRead(_temporary);
        if (bytes && GetSaveHMAC(*bytes) == _settings.GetString(PENDING_HMAC_KEY)) _files.Rename(_temporary, _file);
    }

    /// The game of this user's copy, which then takes the place of the file that was refused, and of its digest.
    std::optional<PBGame::PBPlayer> Restore() const {
        const std::optional<SealedCopy> copy = ReadCopy(_files);
        if (!copy || copy->Owner != _userId) return std::nullopt;
        std::optional<PBGame::PBPlayer> player;
        try {
            player = GameSerializer::Deserialize(copy->Game);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        BDebug::LogWarning(LogCat::General, "The saved game was taken from its copy");
        try {
            if (_files.TryRead(_file) != copy->Game) MoveAside(true, false);
            if (const std::string failure = Write(copy->Game); !failure.empty()) BDebug::LogDebugError(failure);
        } catch (const FileError& error) {
            // The copy stays, and the next save tries again.
            BDebug::LogDebugError(error.what());
        }
        return player;
    }

    /// Writes the copy again where it is not that of the game's file, which was taken.
    void MendCopy() const {
        const std::optional<SealedCopy> copy = ReadCopy(_files);
        const Bytes bytes = _files.Read(_file);
        if (copy && copy->Owner == _userId && copy->Game == bytes) return;
        if (const std::string failure = WriteCopy(bytes); !failure.empty()) BDebug::LogDebugError(failure);
    }

    [[nodiscard]] bool HoldsAGame() const {
        return _files.Exists(_file) || _files.Exists(_temporary) || _files.Exists(_copy);
    }

    /// The game's file, its copy or both, under the first number that neither has taken.
    void MoveAside(bool withFile = true, bool withCopy = true) const {
        if (withFile) _state.holdsRefusedFile = true;
        const auto numbered = [this](std::string_view name, int n) {
            return _file.parent_path() / fmt::format("{}.rejected-{}.bin", name, n);
        };
        int number = 1;
        while (_files.Exists(numbered("Game", number)) || _files.Exists(numbered("Game.copy", number))) ++number;
        for (const auto& [file, name] :
             {std::pair(withFile ? _file : Path(), "Game"), std::pair(withCopy ? _copy : Path(), "Game.copy")}) {
            if (file.empty() || !_files.Exists(file)) continue;
            _files.Rename(file, numbered(name, number));
            BDebug::LogError(LogCat::General, "The saved game was not accepted; it is kept as {}",
                             numbered(name, number).string());
        }
        if (withFile) _state.holdsRefusedFile = false;
    }

private:
    void Commit(const std::string& digest) const {
        if (_state.holdsRefusedFile) MoveAside();
        // After a save that failed late, the pending digest may be the only one that fits the file.
        if (_settings.HasKey(PENDING_HMAC_KEY) && _files.Exists(_file)) SettlePending(GetSaveHMAC(_files.Read(_file)));

        _settings.SetString(SAVEUSER_KEY, _userId);
        _settings.SetString(PENDING_HMAC_KEY, digest);
        _settings.Save();
        _files.Rename(_temporary, _file);
        SettlePending(digest);
        _settings.Save();
    }

    void SettlePending(const std::string& digestOfFile) const {
        if (_settings.GetString(PENDING_HMAC_KEY) == digestOfFile) _settings.SetString(SAVEHMAC_KEY, digestOfFile);
        _settings.DeleteKey(PENDING_HMAC_KEY);
    }

    FileSystem& _files = System<FileSystem>();
    Settings& _settings = System<Settings>();
    SaveFileState& _state = System<SaveFileState>();
    Path _file = GetFilename();
    Path _temporary = GetTempFilename();
    Path _copy = GetCopyFilename();
    std::string _userId = MultiDevice::GetUserId();
    MultiDevice::Identity _identity = MultiDevice::GetStoredIdentity();
};

/// Unlike Workers::Flush, this runs nobody's callbacks.
void WaitForEarlierWrites() {
    const auto reached = std::make_shared<std::promise<void>>();
    const std::future<void> done = reached->get_future();
    System<Workers>().Enqueue(Lane::Files, [reached] { reached->set_value(); });
    done.wait();
}

/// A disk that stays full fails every save alike: each failure is told, and reported, once a minute.
struct SaveFailures : Log::Repeats {};

bool Report(const std::string& failure) {
    if (failure.empty()) return true;
    // A failure is of one kind whichever caller's save met it.
    const std::string kind = failure.substr(0, failure.find("Stack Trace: "));
    if (const auto line = System<SaveFailures>().Filter(kind, failure)) {
        BDebug::LogDebugError(*line);
        RpcCommands::Send<ClientIssueCommand>(*line);
    }
    return false;
}

}  // namespace

Path GetFilename() { return System<FileSystem>().PersistentFolder() / "Game.bin"; }

Path GetTempFilename() { return System<FileSystem>().PersistentFolder() / "Game_Temp.bin"; }

Path GetCopyFilename() { return System<FileSystem>().PersistentFolder() / "Game.copy.bin"; }

std::string GetSaveHMAC(ByteSpan bytes) {
    return ToBase64(Digest::HmacMd5(AsBytes(EnvironmentOr("TAMSPRIG_SAVE_KEY", "t7Sprig2")), bytes));
}

PBGame::PBPlayer GetInitialPbPlayer() {
    PBGame::PBPlayer player;
    player.Wallet.emplace().WalletCurrency = {
        {"regular", {.Earned = 1000}}, {"premium", {.Earned = 50}}, {"life", {.Earned = 5}}};
    player.Inventory.emplace().Boosters = {{"shovel", 3}};
    player.WorldCity.emplace();
    player.UpdatedEconomy = true;
    player.IsLocalDailyTrivia = true;
    return player;
}

Loaded Load() {
    WaitForEarlierWrites();
    System<SaveFileState>().isSuperseded = false;
    const SaveFile file;
    Loaded fresh{GetInitialPbPlayer()};
    fresh.player.InstallDate = static_cast<double>(Util::UnixUTCTimestamp());
    try {
        file.FinishMove();
        if (auto player = file.Read()) {
            file.MendCopy();
            return {std::move(*player)};
        }
    } catch (const std::exception& error) {
        fresh.error = fmt::format("Sync: Couldn't load local save. exception occured: {};\nstacktrace:\n{}",
                                  error.what(), CurrentStackTrace());
        if (System<FileSystem>().Exists(GetFilename())) BDebug::LogDebugError(fresh.error);
    }
    try {
        if (auto player = file.Restore()) return {std::move(*player), std::move(fresh.error)};
        fresh.lost = file.HoldsAGame();
        file.MoveAside();
    } catch (const FileError& error) {
        BDebug::LogDebugError(error.what());
    }
    return fresh;
}

void RestoreIdentity() {
    const MultiDevice::Identity stored = MultiDevice::GetStoredIdentity();
    if (!stored.userId.empty() || !stored.deviceId.empty()) return;
    const FileSystem& files = System<FileSystem>();
    if (const std::optional<SealedCopy> copy = ReadCopy(files)) {
        MultiDevice::RestoreIdentity({copy->UserId, copy->DeviceId, copy->DeviceKey, copy->ProvenUserId});
    } else if (files.Exists(GetFilename()) || files.Exists(GetTempFilename())) {
        // A game saved before there were copies: the profile still names its player.
        const auto profile = ProfileFile::Read(files, ProfileFile::LocalPath());
        if (!profile) return;
        const Data uid = profile->GetOr("uid");
        if (!uid.IsString() || uid.AsString().empty()) return;
        MultiDevice::RestoreIdentity({.userId = uid.AsString()});
    } else {
        return;
    }
    BDebug::LogWarning(LogCat::General, "The settings had lost the player's ids; they were taken back");
}

bool Store(ByteSpan bytes) {
    WaitForEarlierWrites();
    return Report(SaveFile().Write(bytes));
}

Promise<Stored> StoreAsync(PBGame::PBPlayer snapshot) {
    auto encodeAndWrite = [file = SaveFile(), snapshot = std::move(snapshot)]() mutable {
        // Taken out of the task, so that this thread and not the main one frees it.
        Bytes bytes = GameSerializer::Serialize(std::exchange(snapshot, {}));
        std::string failure = file.Write(bytes);
        return std::pair(std::move(bytes), std::move(failure));
    };
    return RunTask(std::move(encodeAndWrite), Lane::Files).Then(Owner::Forever(), [](auto& outcome) {
        const bool isStored = Report(outcome.second);
        return Stored{std::move(outcome.first), isStored};
    });
}

bool IsOwnedBy(std::string_view userId) { return System<Settings>().GetString(SAVEUSER_KEY) == userId; }

std::optional<Bytes> StoredGameOf(std::string_view userId) {
    WaitForEarlierWrites();
    const Settings& settings = System<Settings>();
    if (settings.GetString(SAVEUSER_KEY) != userId) return std::nullopt;
    std::optional<Bytes> bytes = System<FileSystem>().TryRead(GetFilename());
    if (!bytes || GetSaveHMAC(*bytes) != settings.GetString(SAVEHMAC_KEY)) return std::nullopt;
    return bytes;
}

void ChangeOwner(std::string_view userId) {
    // With the worker idle, the two ids reach the disk in one write.
    WaitForEarlierWrites();
    Settings& settings = System<Settings>();
    const std::string previous = MultiDevice::GetUserId();
    if (settings.GetString(SAVEUSER_KEY) == previous) settings.SetString(SAVEUSER_KEY, userId);
    MultiDevice::SetUserId(userId);
    // The copy follows, or it would be refused as another player's.
    if (const auto copy = ReadCopy(System<FileSystem>()); copy && copy->Owner == previous)
        Report(SaveFile().WriteCopy(copy->Game));
}

void MarkRemoteSavingInProgress(bool inProgress) {
    System<Settings>().SetBool(REMOTESAVINGNOTFINISHED_KEY, inProgress);
}

void NoteForcedSaveTaken(std::string_view userId) { System<Settings>().SetString(FORCEDSAVEOWNER_KEY, userId); }

bool HasTakenForcedSave(std::string_view userId) {
    return !userId.empty() && System<Settings>().GetString(FORCEDSAVEOWNER_KEY) == userId;
}

void Delete() {
    WaitForEarlierWrites();
    System<SaveFileState>().isSuperseded = true;
    System<FileSystem>().Remove(GetFilename());
    System<FileSystem>().Remove(GetTempFilename());
    System<FileSystem>().Remove(GetCopyFilename());
}

void Supersede(ByteSpan bytes) {
    Store(bytes);
    System<SaveFileState>().isSuperseded = true;
}

bool IsSuperseded() { return System<SaveFileState>().isSuperseded; }

}  // namespace QFN::LocalGameSave
