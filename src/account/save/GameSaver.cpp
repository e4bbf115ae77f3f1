#include "account/save/GameSaver.h"

#include "account/login/IAccountManager.h"
#include "account/save/LocalGameSave.h"
#include "base/Log.h"
#include "config/serializers/ProtobufSerializer.h"
#include "core/Util.h"
#include "core/device/MultiDevice.h"
#include "core/ui/INotice.h"
#include "engine/runtime/Runtime.h"
#include "log/BDebug.h"
#include "net/NetworkStatusManager.h"
#include "net/TimeManager.h"
#include "net/commands/CoreCommands.h"
#include "saved_game/GameSerializer.h"

namespace QFN {

GameSaver::GameSaver(IContext& context, std::function<void()> prepare) : _prepare(std::move(prepare)) {
    context.Inject(_account, _network);
    _notice = context.TryResolve<INotice>();
    _clock = context.TryResolve<ITimeController>();
    _network->OnConnectionRestored.Add(this, &GameSaver::Resend);
}

GameSaver::Upload GameSaver::Begin(bool isSync) {
    _deferredSave.Stop();
    _unsent.reset();
    _prepare();
    Player* player = _account->LocalPlayer();
    // The later of the device's time and the game's clock, which the next start never goes back before. Kept to the
    // fraction of a second, it orders the device's saves for the server across runs, a fast restart's too.
    player->PlayerDO().SaveTime = std::max(Time::UnixNow(), _clock ? _clock->CurrentTimeStamp() : 0.0);
    return {++_latestNumber, player, isSync};
}

void GameSaver::SaveIn(double seconds) {
    if (!_deferredSave) _deferredSave = CallAfterRealTime(this, seconds, [this] { Save(true); });
}

void GameSaver::Save(bool force) {
    if (LocalGameSave::IsSuperseded()) return;
    const double wait = _lastTimeAsyncSaved + MIN_SAVE_DELAY - Time::Real();
    if (!force && wait > 0) return SaveIn(wait);
    _lastTimeAsyncSaved = Time::Real();

    Upload upload = Begin(false);
    LocalGameSave::StoreAsync(GameSerializer::Snapshot(upload.player->PlayerDO()))
        .Then(this,
              [this, upload](LocalGameSave::Stored& stored) mutable {
                  OnStored(stored.isStored);
                  upload.bytes = std::move(stored.bytes);
                  Send(upload);
              })
        .Catch(this, [](const std::exception& error) {
            // The worker encodes a copy taken on this thread, never the record that play goes on changing, so an
            // encoding that failed would fail the same way again: it is not tried a second time.
            BDebug::LogDebugError(error.what());
            BDebug::LogDebugError("Sync: Failed to save game: serialized game state is null.");
        });
}

void GameSaver::SaveSync(bool force) {
    if (LocalGameSave::IsSuperseded()) return;
    Upload upload = Begin(true);
    auto bytes = ProtobufSerializer::SerializeToBytes(upload.player->PlayerDO());
    if (!bytes) return;
    OnStored(LocalGameSave::Store(*bytes));
    upload.bytes = std::move(*bytes);

    const double now = Time::UnixNow();
    if (!force && _lastTimeSyncSaved && std::abs(now - *_lastTimeSyncSaved) < MIN_SAVE_DELAY)
        return SaveIn(MIN_SAVE_DELAY);
    _lastTimeSyncSaved = now;
    if (_network->IsNetworkReachable()) return Send(upload);
    KeepForResending(upload);
}

void GameSaver::SetIntentionalForceSave(bool value) {
    LocalGameSave::NoteForcedSaveTaken(value ? MultiDevice::GetUserId() : std::string());
}

bool GameSaver::IntentionalForceSave() const { return LocalGameSave::HasTakenForcedSave(MultiDevice::GetUserId()); }

void GameSaver::Send(const Upload& upload) {
    // A save that was overtaken, or whose progress lost to the server's, must not reach the server.
    if (upload.number != _latestNumber || upload.player != _account->LocalPlayer() ||
        _account->RemoteProgressSelected() || LocalGameSave::IsSuperseded()) {
        return;
    }
    LocalGameSave::MarkRemoteSavingInProgress(true);
    const bool isIntentional = IntentionalForceSave();
    RpcCommands::Send<SaveGameCommandV2>(upload.bytes, 0, 0, isIntentional)
        .Then(this, [this, upload, wasIntentional = isIntentional](const auto& command) {
            OnAnswered(upload, wasIntentional, *command);
        });
    RpcCommands::Send<CheckForRestartCommand>().Then(this, [this](const auto& command) {
        if (command->Dto.ForceRestart) RestartDemanded();
    });
}

void GameSaver::OnAnswered(const Upload& upload, bool wasIntentional, const SaveGameCommandV2& command) {
    LocalGameSave::MarkRemoteSavingInProgress(false);
    const std::string& message = command.ResponseStatus().Message;
    if (command.IsConfirmed()) {
        if (wasIntentional) SetIntentionalForceSave(false);
        if (command.Dto.ServerData && !upload.isSync) _account->SendLoginCommand(false);
    } else if (command.IsSuccess()) {
        KeepForResending(upload);
    } else if (upload.isSync) {
        BDebug::LogError(LogCat::General, "Sync: Failed to save game. status={}; msg={}", command.Status(), message);
    } else {
        BDebug::LogError(LogCat::General, "Sync: Couldn't save the game; status={}; msg={}", command.Status(), message);
    }
}

void GameSaver::KeepForResending(const Upload& upload) {
    if (upload.number != _latestNumber) return;
    _unsent = upload;
    _unsent->isSync = false;
    _resendTimer.Stop();
    _resendTimer = CallAfterRealTime(this, ResendDelay, [this] { Resend(); });
}

void GameSaver::OnStored(bool isStored) {
    // Taken apart: the two sides of a comparison may be read in either order.
    const bool failedBefore = std::exchange(_storingFails, !isStored);
    if (failedBefore != _storingFails) {
        const std::string_view textId = isStored ? "SAVE_WORKS_AGAIN_TEXT" : "SAVE_FAILED_TEXT";
        if (_notice)
            _notice->Show(textId, isStored ? INotice::Kind::Good : INotice::Kind::Bad);
        else
            Log::Warning("No notice can show '{}': the app's node has none", textId);
    }
    // The game in memory holds what the disk refused, so it is written again, whether or not anything else changes.
    if (!isStored) SaveIn(RewriteDelay);
}

void GameSaver::Resend() {
    if (const auto upload = std::exchange(_unsent, {})) Send(*upload);
}

}  // namespace QFN
