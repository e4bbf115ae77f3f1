#include "account/save/LocalGameSave.h"

#include <future>

#include "account/records/GameSerializer.h"
#include "base/Environment.h"
#include "codec/Schema.h"
#include "core/Util.h"
#include "core/log/BDebug.h"
#include "engine/runtime/Tasks.h"
#include "engine/system/Digest.h"
#include "engine/system/Settings.h"
#include "net/commands/CoreCommands.h"
#include "platform/device/MultiDevice.h"

namespace QFN::LocalGameSave {
namespace {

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
            return "";
        } catch (const std::exception& error) {
            return fmt::format("Error saving game to local file.\n{}", error.what());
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

    void MoveAside() const {
        _state.holdsRefusedFile = true;
        if (_files.Exists(_file)) {
            const auto numbered = [this](int n) {
                return _file.parent_path() / fmt::format("Game.rejected-{}.bin", n);
            };
            int number = 1;
            while (_files.Exists(numbered(number))) ++number;
            _files.Rename(_file, numbered(number));
            BDebug::LogError(LogCat::General, "The saved game was not accepted; it is kept as {}",
                             numbered(number).string());
        }
        _state.holdsRefusedFile = false;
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
    std::string _userId = MultiDevice::GetUserId();
};

/// Unlike Workers::Flush, this runs nobody's callbacks.
void WaitForEarlierWrites() {
    const auto reached = std::make_shared<std::promise<void>>();
    const std::future<void> done = reached->get_future();
    System<Workers>().Enqueue(Lane::Files, [reached] { reached->set_value(); });
    done.wait();
}

void Report(const std::string& failure) {
    if (failure.empty()) return;
    BDebug::LogDebugError(failure);
    RpcCommands::Send<ClientIssueCommand>(failure);
}

}  // namespace

Path GetFilename() { return System<FileSystem>().PersistentFolder() / "Game.bin"; }

Path GetTempFilename() { return System<FileSystem>().PersistentFolder() / "Game_Temp.bin"; }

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
        if (auto player = file.Read()) return {std::move(*player)};
    } catch (const std::exception& error) {
        fresh.error = fmt::format("Sync: Couldn't load local save. exception occured: {}", error.what());
        if (System<FileSystem>().Exists(GetFilename())) BDebug::LogDebugError(fresh.error);
    }
    try {
        file.MoveAside();
    } catch (const FileError& error) {
        BDebug::LogDebugError(error.what());
    }
    return fresh;
}

void Store(ByteSpan bytes) {
    WaitForEarlierWrites();
    Report(SaveFile().Write(bytes));
}

Promise<Bytes> StoreAsync(PBGame::PBPlayer snapshot) {
    auto encodeAndWrite = [file = SaveFile(), snapshot = std::move(snapshot)]() mutable {
        // Taken out of the task, so that this thread and not the main one frees it.
        Bytes bytes = GameSerializer::Serialize(std::exchange(snapshot, {}));
        std::string failure = file.Write(bytes);
        return std::pair(std::move(bytes), std::move(failure));
    };
    return RunTask(std::move(encodeAndWrite), Lane::Files).Then(Owner::Forever(), [](auto& outcome) {
        Report(outcome.second);
        return std::move(outcome.first);
    });
}

void ChangeOwner(std::string_view userId) {
    // With the worker idle, the two ids reach the disk in one write.
    WaitForEarlierWrites();
    Settings& settings = System<Settings>();
    if (settings.GetString(SAVEUSER_KEY) == MultiDevice::GetUserId()) settings.SetString(SAVEUSER_KEY, userId);
    MultiDevice::SetUserId(userId);
}

void MarkRemoteSavingInProgress(bool inProgress) {
    System<Settings>().SetBool(REMOTESAVINGNOTFINISHED_KEY, inProgress);
}

void Delete() {
    WaitForEarlierWrites();
    System<SaveFileState>().isSuperseded = true;
    System<FileSystem>().Remove(GetFilename());
    System<FileSystem>().Remove(GetTempFilename());
}

void Supersede(ByteSpan bytes) {
    Store(bytes);
    System<SaveFileState>().isSuperseded = true;
}

bool IsSuperseded() { return System<SaveFileState>().isSuperseded; }

}  // namespace QFN::LocalGameSave
