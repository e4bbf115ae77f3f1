#pragma once

#include "account/player/Player.h"
#include "core/context/IContext.h"
#include "engine/runtime/Routine.h"

namespace QFN {

class IAccountManager;
class INetworkStatusObserver;
class ITimeController;
class INotice;
class SaveGameCommandV2;

/// Decides when the local player is written to the disk and sent to the server. No save is dropped: a throttled one
/// waits, one that found no server is sent again, and one that the disk refused is tried again until the disk takes
/// one; the player is told once when saving stops working, and once when it works again. Owned by the player manager.
class GameSaver : public Object {
public:
    /// In real seconds.
    static constexpr float MIN_SAVE_DELAY = 5;
    static constexpr float ResendDelay = 30;
    /// After the disk refused a save.
    static constexpr float RewriteDelay = 15;

    /// `prepare` brings the record up to date just before each save.
    GameSaver(IContext& context, std::function<void()> prepare);

    void Save(bool force);
    /// Returns once the game is on the disk. Only the server's copy is throttled, and that only unless forced.
    void SaveSync(bool force);

    /// Every upload tells the server that it may replace the game that the server forced, until the server takes one.
    /// Stored, so that the game played after a restart still tells it.
    void SetIntentionalForceSave(bool value);
    [[nodiscard]] bool IntentionalForceSave() const;
    Signal<> RestartDemanded;

private:
    /// One save, from its start until the server has answered.
    struct Upload {
        int number = 0;
        Player* player = nullptr;
        bool isSync = false;
        Bytes bytes;
    };

    [[nodiscard]] Upload Begin(bool isSync);
    void SaveIn(double seconds);
    void Send(const Upload& upload);
    void OnAnswered(const Upload& upload, bool wasIntentional, const SaveGameCommandV2& command);
    void KeepForResending(const Upload& upload);
    void Resend();
    void OnStored(bool isStored);

    Service<IAccountManager> _account;
    Service<INetworkStatusObserver> _network;
    Service<INotice> _notice;
    Service<ITimeController> _clock;
    std::function<void()> _prepare;

    double _lastTimeAsyncSaved = 0;
    std::optional<double> _lastTimeSyncSaved;
    int _latestNumber = 0;
    RoutineHandle _deferredSave;
    std::optional<Upload> _unsent;
    RoutineHandle _resendTimer;
    bool _storingFails = false;
};

}  // namespace QFN
