#pragma once

#include "account/player/IPlayerManager.h"
#include "account/save/GameSaver.h"

namespace QFN {

class IAccountManager;
class ILocationProgress;
class IPlayerWallet;

/// Hands out the account manager's player, keeps the current city and level, and saves. Owned by the global context,
/// as IPlayerManager and, for the app object, as itself.
class PlayerManager : public ContextService, public IPlayerManager {
public:
    void InitializeByContext(IContext& context) override;
    /// Nothing is saved before this. Called again whenever the player is replaced.
    void Init(ILocationProgress& locationManager, IPlayerWallet& walletManager);

    bool HasPlayer() const override;
    IPlayer& Player() const override;

    void Save(bool force = false) override;
    void SaveSync(bool force = false) override { SaveNow(force); }
    void SendAppToBackground() { SaveSync(); }
    /// Before a restart or quitting, when no throttled save would get its turn.
    void Flush() { SaveNow(true); }
    void SetIntentionalForceSave(bool value) override { _saver->SetIntentionalForceSave(value); }
    /// Goes on with a debug slot's game, and saves it.
    void ReplaceRecord(PBGame::PBPlayer record);

    void ResumeAppFromBackground(std::function<void()> callback);
    void RestartApp();
    void IncSessionsNumber() { ++Player().PlayerDO().Stats->SessionsNumber; }
    [[nodiscard]] int GetSessionNumber() const { return Player().GetNumberOfSessions(); }

    std::string CurrentLocationUid() override;
    std::shared_ptr<ILocation> CurrentLocation() override;
    void SetCurrentLocation(std::string_view locationUid) override;
    [[nodiscard]] std::string LastUnlockedLocationUid() const;
    [[nodiscard]] std::shared_ptr<ILocation> LastUnlockedLocation() const { return Find(LastUnlockedLocationUid()); }

    const std::shared_ptr<Level>& CurrentLevel() const override { return _currentLevel; }
    void SetCurrentLevel(std::shared_ptr<Level> level) override { _currentLevel = std::move(level); }
    void OnLevelEnded(const Level& level, LevelOutcome outcome, int movesLeft, int plus5MovesUsed,
                      const Match3::AssistParams& assistParams) override;

private:
    void PrepareForSaving();
    void SaveNow(bool force);
    [[nodiscard]] std::shared_ptr<ILocation> Find(std::string_view locationUid) const;

    Ref<IContext> _context;
    Service<IAccountManager> _account;
    Service<ILocationProgress> _locationManager;
    Service<IPlayerWallet> _walletManager;
    std::optional<GameSaver> _saver;
    bool _initialized = false;
    std::shared_ptr<Level> _currentLevel;
};

}  // namespace QFN
