// The loot box: after a run of won levels, one random prize for watching a video.
#pragma once

#include "config/IConfig.h"
#include "config_records/EconomyRecords.h"
#include "economy/ads/IAdLootbox.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/framework/views/ViewPresenter.h"
#include "util/RewardsUtility.h"

namespace QFN {

class Animator;
class GenericRewardScreen;
class ILocalizationManager;
class IUIWalletManager;
class AdInvocationManager;
class IVideoAdConditionValidator;
class ILocationProgress;
class WalletManager;

using SharedReward = std::shared_ptr<RewardMap>;

class IAdLootboxViewPresenter : public ModalsViewPresenter {
public:
    virtual void ShowReward(const SharedReward& reward) = 0;

    Signal<> WatchAdButtonClicked;
    Signal<> TapToContinueButtonClicked;
};

class AdLootboxViewPresenter final : public IAdLootboxViewPresenter {
public:
    static constexpr std::string_view AD_LOOTBOX_CONGRATULATIONS = "AD_LOOTBOX_CONGRATULATIONS";
    static constexpr std::string_view AD_LOOTBOX_SUBTITLE = "AD_LOOTBOX_SUBTITLE";
    static constexpr std::string_view AD_LOOTBOX_REWARD_SUBTITLE = "AD_LOOTBOX_REWARD_SUBTITLE";

    static void Describe(TypeBuilder<AdLootboxViewPresenter>& type);
    void ShowReward(const SharedReward& reward) override;
    void OnWatchAdButtonClicked() { WatchAdButtonClicked(); }
    void OnTapToContinueButtonClicked();

private:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    [[nodiscard]] std::string PrizeText(const RewardMap& reward) const;

    std::vector<Ref<Button>> _watchAdButton;
    Ref<Animator> _animator;
    Ref<GenericRewardScreen> _genericRewardScreen;
    SharedReward _reward;
    ILocalizationManager* _localization = nullptr;
    IUIWalletManager* _uiWalletManager = nullptr;
};

/// Owned by the modals builder; the loot box manager makes it at its first announcement.
class AdLootboxController : public BaseModalsController<IAdLootboxViewPresenter> {
public:
    using IModalsController::Setup;
    void Setup(SharedReward reward) { _reward = std::move(reward); }
    void ShowReward();
    [[nodiscard]] int DisplayPriority() const override { return 2; }

    /// Whether the prize was taken.
    Signal<bool> AdShown;

private:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnCloseButton() override;
    void OnWatchAd();
    void OnContinue();
    void Unsubscribe();

    SharedReward _reward;
    AdInvocationManager* _adInvocationManager = nullptr;
    IVideoAdConditionValidator* _videoAdConditionValidator = nullptr;
};

/// Counts the won levels, says when the loot box may be offered, rolls its prize and credits it once the player has
/// watched the video and taken it. Made by the app object at login and registered in the app context.
class AdLootboxManager : public ContextService, public IAdLootbox {
public:
    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    void SetupLevelAdsConfig(IConfig& config, const UpdatedConfigs& updatedConfigs);
    /// The video is ready and enough levels were won.
    [[nodiscard]] bool ShouldShowAnnouncement() const;
    [[nodiscard]] bool IsNumberOfMatchesEnough() const;
    /// 0 or below once enough were won.
    [[nodiscard]] int GetRemainingNumberOfLevelsToPass() const override;
    /// Rolls the prize and queues the pop-up.
    void ShowAnnouncement();
    void ResetNumberOfMatches() { _passedLevelsCounter = 0; }
    void FailedAdCallbackHandler() { _passedLevelsCounter = 0; }

    [[nodiscard]] const RewardMap& Reward() const { return *_reward; }

private:
    void OnLevelPassed();
    void RollReward();
    void AdShownHandler(bool success);

    std::shared_ptr<const PBConfig::LevelAdsConfig> _levelAdsConfig;
    Service<ILocationProgress> _locationManager;
    int _passedLevelsCounter = 0;
    IModalsBuilder* _modalsBuilder = nullptr;
    WalletManager* _walletManager = nullptr;
    Ref<AdLootboxController> _adLootboxController;
    SharedReward _reward = std::make_shared<RewardMap>();
    IVideoAdConditionValidator* _videoAdConditionValidator = nullptr;
};

}  // namespace QFN
