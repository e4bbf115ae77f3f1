#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "config_records/SocialRecords.h"
#include "core/context/IContext.h"
#include "core/screens/ScreenType.h"
#include "engine/runtime/Signal.h"
#include "rpc/SocialMessages.h"
#include "social/stealing/PreparedStealData.h"
#include "util/RewardsUtility.h"

namespace QFN {

class FakeUsersManager;
class IConfig;
class IEventDispatcher;
class ICurrentSideMapEvent;
class ILocalizationManager;
class IModalsBuilder;
class SimpleActionController;
class IModalsManager;
class INetworkStatusObserver;
class INotifier;
class ISocialManager;
class IPlayerManager;
class IScreensBuilder;
class IScreensController;
class IScreensManager;
class Level;
class LockManager;
class NotifierAggregator;
class StealStateProxy;
class UpdatedConfigs;
class ViewPresenter;
class WalletManager;

/// The mascot's hats on the level screen: how many the player has collected towards the city's target.
class IVaduScoreObserver {
public:
    virtual ~IVaduScoreObserver() = default;

    [[nodiscard]] virtual int ScoreCollected() const = 0;
    [[nodiscard]] virtual int ScoreTarget() const = 0;

    /// The hats added, and whether the mascot reacts.
    Signal<int, bool> OnAddScore;
};

/// The mascot's coin stealing. Hats found on the boards of a city count towards the city's target; a level won once it
/// is reached holds the level's coins, and after the level the player may send the mascot to steal that much from
/// another player. In the other direction it fetches the steals that other players made, tells of them and pays them
/// out of the wallet once each. Made by the app object at login and registered in the app context, also as
/// IVaduScoreObserver; the saved state is the player's StealStateProxy.
class StealingManager : public ContextService, public IVaduScoreObserver {
public:
    using RewardDictionary = OrderedMap<std::string, int>;

    static constexpr auto MONKEY_LOCK_UID = "monkey";
    static constexpr auto DefaultCityRange = "default";
    static constexpr auto StealTargetKey = "STEAL_TARGET_";

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;
    void SetupStealsConfig(IConfig& config, const UpdatedConfigs& updatedConfigs);

    /// Online and logically ready.
    [[nodiscard]] virtual bool IsEnvironmentReady() const;
    /// Enabled by the config, and the mascot is not locked.
    [[nodiscard]] bool IsLogicallyReady() const;

    // Hats, along a level.
    void SetupForCity(std::string_view cityUid);
    void OnLevelStart();
    void AddScore(int score, bool shouldAnimateVadu);
    void OnLevelFailed();
    void ProcessOnLevelLose(bool isStartedLevelPlay);
    /// `stagePlayed` is the level's saved stage before this win. Whether stealing was activated.
    bool ProcessOnLevelWin(const Level& level, int stagePlayed);
    [[nodiscard]] int ScoreCollected() const override;
    [[nodiscard]] int ScoreTarget() const override { return _scoreTarget; }

    // Sending the mascot.
    [[nodiscard]] bool IsStealingActiveAndHasNonZeroScore() const;
    void TryShowSendVaduModal();
    void ShowSendToStealModal();
    void CloseStealCallback(bool vaduSent);
    /// The reward that the caller credits, or null when nothing is held. `callback` runs once the mascot is back.
    const RewardDictionary* Steal(const std::optional<std::string>& victimUid, bool isRevenge,
                                  std::function<void()> callback);
    void FetchStealsData(std::function<void(bool success, std::shared_ptr<PreparedStealData> data)> callback);
    void ResetCurrentVaduTarget();

    // Steals by others.
    void FetchRecentSteals(std::function<void(bool success)> callback);
    void ProcessOnMapOpen();
    [[nodiscard]] int GetRecentStealsPendingCount() const;
    void LockRecentStealsInbox() { _recentStealsInboxLocked = true; }
    void ClearRecentSteals();
    [[nodiscard]] const RPC::Stealing::FetchRecentSteals& GetRecentSteals() const;

    [[nodiscard]] const ILocalizationManager* Localization() const { return _localization.Get(); }

private:
    void OnScreenChanged(ScreenType screen, IScreensController*, ViewPresenter*);
    void HandleRecentSteals(RPC::Stealing::FetchRecentSteals stealsDto);
    [[nodiscard]] StealStateProxy& State() const;
    [[nodiscard]] bool IsOnline() const;

    struct ReadySteals {
        RPC::Stealing::FetchRecentSteals Reply;
        int PendingCount = 0;
    };

    std::shared_ptr<const PBConfig::StealsConfig> _stealsConfig;
    Service<IScreensManager> _screensManager;
    Service<FakeUsersManager> _fakeUsersManager;
    ScreenType _lastScreenType = ScreenType::None;
    std::optional<ReadySteals> _recentStealsDtoReadyToBeShown;
    Service<IModalsBuilder> _modalsBuilder;
    Service<SimpleActionController> _actions;
    Service<IModalsManager> _modalsManager;
    Service<IEventDispatcher> _eventDispatcher;
    std::shared_ptr<PreparedStealData> _lastFetchedDataDto;
    RewardDictionary _tempRewardDictionary;
    Service<WalletManager> _walletManager;
    Service<IPlayerManager> _playerManager;
    Service<INetworkStatusObserver> _networkObserver;
    Service<LockManager> _lockManager;
    Service<IScreensBuilder> _screensBuilder;
    bool _recentStealsInboxLocked = false;
    std::optional<RPC::Stealing::FetchRecentSteals> _waitingStealsDto;
    Service<NotifierAggregator> _notifierAggregator;
    int _scoreTarget = 0;
    int _levelScoreSnapshot = 0;
    std::string _lastCityPrefsKey;
    Service<ICurrentSideMapEvent> _sideMapEvent;
    Service<ILocalizationManager> _localization;
    Service<ISocialManager> _socialManager;
    /// The hashes of the last reply that was handled, newest first.
    std::vector<int> _lastHandledHashes;
    RPC::Stealing::FetchRecentSteals _emptySteals;
};

}  // namespace QFN
