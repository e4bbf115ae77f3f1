#pragma once

// The tip jar: a free offer of the shop. The player picks a jar, it fills over some hours, and once full it pays a
// random amount of one currency and, by chance, an extra reward.

#include "account/level/ILocationProgress.h"
#include "base/Enum.h"
#include "config_records/OfferRecords.h"
#include "core/context/IContext.h"
#include "ui/framework/ModalsType.h"
#include "ui/framework/modals/ModalPriorityFilter.h"
#include "util/RewardsUtility.h"

namespace QFN {

class IAccountManager;
class IConfig;
class IModalsBuilder;
class IModalsManager;
class IPlayerManager;
class IScreensManager;
class IUIWalletManager;
class IStoreBadges;
class TimeManager;
class UpdatedConfigs;
class WalletManager;
class TipJarManager;

QFN_ENUM(TipJarState, int, Unselected, InProgress, ReadyToClaim);

/// One configured jar.
class TipJar {
public:
    explicit TipJar(std::shared_ptr<const PBConfig::TipJarConfig> config);

    [[nodiscard]] const std::string& Uid() const { return _config->Uid; }
    [[nodiscard]] float HoursDuration() const { return _config->HoursDuration; }
    [[nodiscard]] const std::string& Title() const { return _config->Title; }
    [[nodiscard]] const std::string& ExtraRewardTitle() const { return _config->ExtraRewardTitle; }
    [[nodiscard]] const std::string& Thumbnail() const { return _config->Thumbnail; }
    [[nodiscard]] const std::string& MainRewardCurrency() const { return _config->MainRewardCurrency; }
    [[nodiscard]] const std::vector<int>& MainRewardRange() const { return _config->MainRewardRange; }
    [[nodiscard]] float AdditionalRewardChance() const { return _config->AdditionalRewardChance; }
    [[nodiscard]] const std::vector<PBConfig::WeightPropReward>& AdditionalRewards() const {
        return _config->AdditionalRewards;
    }
    [[nodiscard]] const std::vector<std::string>& AdditionalRewardIcons() const { return _additionalRewardIcons; }
    [[nodiscard]] int Order() const { return _config->Order; }
    [[nodiscard]] const std::string& LockLevelUid() const { return _config->LockLevelUid; }
    /// The least amount, and a plus.
    [[nodiscard]] std::string MainRewardNumberText() const;
    /// A level with no saved state counts as passed.
    [[nodiscard]] bool IsLocked(ILocationProgress* cities) const;

private:
    std::shared_ptr<const PBConfig::TipJarConfig> _config;
    std::vector<std::string> _additionalRewardIcons;
};

/// Keeps the player's pick and its time in the saved game, rolls what a full jar pays and tells the HUD's badge.
/// An app-context service.
class TipJarManager : public ContextService {
public:
    static constexpr auto TIP_JAR_AUTO_PICK_UP_IDENTIFIER = "TIPJAR_AUTO";
    static constexpr auto TIP_JAR_REWARD_TITLE = "TIP_JAR_REWARD_TITLE";
    static constexpr auto TIP_JAR_REWARD_SUBTITLE = "TIP_JAR_REWARD_SUBTITLE";
    static constexpr int LEVELS_ENDED_TO_FORCIBLY_SHOW_STORE_MODAL = 10;

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    [[nodiscard]] TipJarState GetCurrentJarState(const TipJar** jar = nullptr) const;
    [[nodiscard]] double GetRemainingTime() const;
    [[nodiscard]] std::string GetCurrentJarType() const;
    /// The store entry's action: picks, collects or does nothing. True when something opened.
    bool DoTipJarAction(ShowMode showMode);
    void ShowTipJarSelectModal(std::string tag);
    void ShowRewardModal();
    void OpenStoreModal();
    [[nodiscard]] bool ShouldShowCollectAnnouncement() const;
    [[nodiscard]] bool ShouldShowStoreAnnouncement() const;
    [[nodiscard]] bool ShouldForciblyShowStoreModal() const;
    void ToggleAutoPickUpWhenJarIsReady();
    void UpdateNotifier();
    void SetupWaitForInProgressToFinish();

    [[nodiscard]] const std::vector<TipJar>& TipJars() const { return _orderedTipJars; }
    [[nodiscard]] bool JustSelected() const { return _justSelected; }
    void ResetJustSelected() { _justSelected = false; }
    [[nodiscard]] bool ShouldAutoPickUpWhenJarIsReady() const { return _shouldAutoPickUpWhenJarIsReady; }
    /// For tests, which play many sessions in one process.
    static void ForgetSession() { _firstTimeInSession = true; }

private:
    void InitTipJars(IConfig& config, const UpdatedConfigs& updated);
    void ScreenChangedHandler(ScreenType, IScreensController*, ViewPresenter*) { UpdateNotifier(); }
    void LocationManagerOnLevelPassed(const std::shared_ptr<PBGame::LevelState>&, bool, bool);
    void TipJarSelectedHandler(const TipJar& jar);
    [[nodiscard]] bool AnyUnlocked() const;
    [[nodiscard]] double Now() const;
    [[nodiscard]] RewardMap RollContents(const TipJar& jar) const;
    Routine WaitForInProgressToFinish(double seconds);

    IModalsBuilder* _modalsBuilder = nullptr;
    WalletManager* _walletManager = nullptr;
    IUIWalletManager* _walletDisplay = nullptr;
    ILocationProgress* _locationManager = nullptr;
    IPlayerManager* _playerManager = nullptr;
    IAccountManager* _accountManager = nullptr;
    TimeManager* _timeManager = nullptr;
    IConfig* _config = nullptr;
    IStoreBadges* _notifiers = nullptr;
    IModalsManager* _modalsManager = nullptr;
    IScreensManager* _screensManager = nullptr;

    std::vector<TipJar> _orderedTipJars;
    bool _justSelected = false;
    bool _shouldAutoPickUpWhenJarIsReady = true;
    bool _usedJarsBeforeInThisSession = false;
    int _levelsClearedOnSession = 0;
    static inline bool _firstTimeInSession = true;
};

/// Announces a full jar on the map, once the player has been there in this run.
class TipJarModalCollectPriorityHandler : public ModalPriorityHandlerBase {
public:
    explicit TipJarModalCollectPriorityHandler(IContext& context);
    bool ShouldShow(ScreenType currentScreen) override;
    Routine Show() override;

private:
    TipJarManager* _tipJar = nullptr;
};

/// After ten levels without a jar, opens the shop where the jars are.
class TipJarModalOpenStorePriorityHandler : public ModalPriorityHandlerBase {
public:
    explicit TipJarModalOpenStorePriorityHandler(IContext& context);
    bool ShouldShow(ScreenType currentScreen) override;
    Routine Show() override;

private:
    TipJarManager* _tipJar = nullptr;
};

}  // namespace QFN
