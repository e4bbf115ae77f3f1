#pragma once

#include "account/player/GrantsLedger.h"
#include "core/context/IContext.h"
#include "core/events/CoreEvents.h"
#include "engine/runtime/Signal.h"

namespace QFN {

class IConfig;
class IEventDispatcher;
class IUIWalletManager;
class IPlayerManager;
class ITimeController;
class Player;
class UpdatedConfigs;
class WalletManager;

/// One grant of lives.
struct LivesData {
    int Count = 1;
    bool Hidden = false;
    /// May go beyond the maximum, up to MaxLivesWithCap.
    bool IsIgnoreCap = false;
    std::string Category, Family, Item;
    /// In place of "Lives".
    std::string OverridenTransactionTag;
};

/// The rules around the wallet's "life" currency: the maximum, the refill by the server's clock, infinite periods and
/// the loss streak; and the receiver of the ledger's grants of lives, which friends and team mates gave. Made by the
/// app object at login, and resolved from the app context.
class LivesManager : public ContextService, public IGrantReceiver {
public:
    /// The kind of the ledger's grants that it receives.
    static constexpr const char* GrantKind = "life";

    static constexpr int MaxLivesExtraCap = 10;
    static constexpr int MAX_INF_TIME_HARDCAP_MINUTES = 1440;
    static constexpr int64_t MaxInfiniteSeconds = int64_t{MAX_INF_TIME_HARDCAP_MINUTES} * 60;
    static constexpr auto LIFE_LIFTER_IAP_UID = "com.quillfen.tamsprig.others.lifelifter";

    /// Starts no refill: ValidateLives does.
    void Init(IPlayerManager& playerManager, WalletManager& walletManager, IEventDispatcher& dispatcher,
              IConfig& config, ITimeController& timeManager);
    void ReleaseByContext(IContext& context) override;
    /// Lives that are given and not hidden fly to the HUD through it.
    void SetUIWalletManager(IUIWalletManager* uiWalletManager);
    [[nodiscard]] bool IsInitialized() const { return _walletManager; }

    /// Grants what grew back while the timer stood still, mends what makes no sense, and starts the timer.
    void ValidateLives();
    void OnAppGoToBackground();
    void DebugRefreshRefillTimer();

    [[nodiscard]] int GetNumberOfLives() const;
    [[nodiscard]] int MaxLives() const;
    [[nodiscard]] int MaxLivesWithCap() const { return MaxLives() + MaxLivesExtraCap; }
    [[nodiscard]] bool HasMaxLives() const { return GetNumberOfLives() >= MaxLives(); }
    [[nodiscard]] bool CanPlayLevel() const { return GetNumberOfLives() > 0 || IsInfiniteLivesActive(); }
    [[nodiscard]] bool LifeLifterApplied() const;
    void SetLifeLifterApplied(bool applied);

    void AddLife(const LivesData& livesData);
    /// Credits the lives of a grant of its kind, as a friend's gift, above the maximum up to the cap.
    bool ReceiveGrant(const PBGame::PBGrant& grant) override;
    /// Whether a life was spent: with none left, none is, and the count never falls below nought.
    bool SpendLife(bool hidden);

    /// Adds to the period that is running, up to a day ahead.
    void SetInfiniteTimePeriod(int minutes);
    [[nodiscard]] bool IsInfiniteLivesActive() const { return RemainingTimeForInfiniteLives() > 0; }

    /// In seconds. The first is negative when the next life is overdue; the last is at most a day.
    [[nodiscard]] int64_t RemainingTimeToReFill() const;
    [[nodiscard]] int64_t RemainingTimeToFullReFill() const;
    [[nodiscard]] int64_t RemainingTimeForInfiniteLives() const;

    [[nodiscard]] int LossStreak() const;
    [[nodiscard]] bool HasNonZeroLossStreak() const { return LossStreak() > 0; }
    void AddLossToStreak();
    void ResetLossStreak();
    /// After the second loss in a row, and every third from there.
    [[nodiscard]] bool CanShowBoosterOffer() const;

    /// Also when an infinite period ends.
    Signal<> LifeCountChangeEvent;
    Signal<> LifeRefillScheduledEvent;
    Signal<> LivesFullyRefilledEvent;

private:
    [[nodiscard]] Player& CurrentPlayer() const;
    [[nodiscard]] int64_t Now() const;
    /// The most infinite time that can be left: what was granted, within the hard cap.
    [[nodiscard]] int64_t InfiniteCap() const;
    void ParseConfig(IConfig& config, const UpdatedConfigs& updatedConfigs);
    void GrantHidden(int64_t count);

    void ScheduleLifeRefillEvent();
    void StartRefillTimer(int64_t delay);
    void CancelRefillTimer();
    void OnLifeRefill();
    void CheckForOfflineRestore();
    void RestoreElapsedLives();
    void RepairNegativeLives();

    void CheckInfiniteLivesInInventory();
    void ScheduleInfinitePeriodEnd();
    void OnInfinitePeriodEnd();

    Service<WalletManager> _walletManager;
    Service<IPlayerManager> _playerManager;
    Service<IEventDispatcher> _dispatcher;
    Service<ITimeController> _timeManager;
    Service<IUIWalletManager> _uiWalletManager;
    /// These two hold where the config gives no positive value.
    int _refillDurationInSec = 1800;
    int _lifeLifterExtraLives = 2;
    bool _isLifeRefillEventScheduled = false;
    bool _isInfiniteLivesPeriodEndEventScheduled = false;
};

using ILivesManager = LivesManager;

}  // namespace QFN
