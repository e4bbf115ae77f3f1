#pragma once

#include <functional>

#include "core/context/IContext.h"
#include "economy/popups/RewardPopups.h"
#include "economy/store/IapManager.h"
#include "ui/framework/ModalsType.h"
#include "ui/framework/ScreenType.h"

namespace QFN {

class IModalsManager;
class IScreensController;
class IScreensManager;
class IUIWalletManager;
class IapPurchaseModalController;
class Template;
struct IapPurchasedEvent;

/// How one purchase's flow goes, made by the caller.
struct IapPurchaseParams {
    std::string PurchaseSource;
    /// As soon as the purchase succeeded, before any pop-up closes.
    std::function<void()> PurchaseCompletedCallback;
    /// At the very end of a successful flow.
    std::function<void()> FlowCompletedCallback;
    /// Once, when the flow cannot start or the purchase failed.
    std::function<void()> FlowFailedCallback;
    bool ShowGacha = true;
    bool ShowGenericRewardScreen = true;
    /// On success, hides the purchase pop-up at once; without the reward pop-up either, no icons fly.
    bool SkipClaim = false;
    std::string Tag = ModalsTags::Iap;
    std::string TransactionTag = QFN::TransactionTag::IAP;
    ShowMode ShowMode = ShowMode::Delayed;
    std::optional<RewardViewOverride> RewardViewOverride;
    const Template* PurchaseSuccessViewPrefab = nullptr;
    const Template* PurchaseFailedViewPrefab = nullptr;
};

/// Runs the player's side of buying one product record: the waiting pop-up, the purchase, its result, and what the
/// caller asked to follow. Every feature that sells a product goes through it. An app-context service.
class IapPurchaseProcessor : public ContextService {
public:
    static constexpr auto IapRewardTitle = "IAP_REWARD_TITLE";
    static constexpr auto IapRewardSubtitle = "IAP_REWARD_SUBTITLE";

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    void Purchase(const std::string& iapStoreMarketItemUid, IapPurchaseParams purchaseParams);
    [[nodiscard]] bool IsReady() const { return _iapManager && _iapManager->Ready(); }
    /// Whether the last flow ended with the player's Cancel on the store's sheet, which is no fault. A flow that fails
    /// before the store is asked was not cancelled, whatever an earlier one was.
    [[nodiscard]] bool LastPurchaseCancelled() const { return _flowCancelled; }
    /// What a product record credits.
    [[nodiscard]] static RewardMap ConvertIapToRewardDictionary(const FBConfig::IAPStoreMarketItemConfig& record);

private:
    void OnScreenChanged(ScreenType, IScreensController*, ViewPresenter*);
    void OnPurchaseCompleted(bool success, const FBConfig::IAPStoreMarketItemConfig& record,
                             std::shared_ptr<IapPurchaseParams> params);
    void FailWhenClosed(const std::string& storeId, std::shared_ptr<IapPurchaseParams> params);
    void ContinueAfterSuccess(const FBConfig::IAPStoreMarketItemConfig& record,
                              std::shared_ptr<IapPurchaseParams> params);
    void Finish(const FBConfig::IAPStoreMarketItemConfig& record, std::shared_ptr<IapPurchaseParams> params);

    IapManager* _iapManager = nullptr;
    IUIWalletManager* _walletDisplay = nullptr;
    IModalsBuilder* _modalsBuilder = nullptr;
    IScreensManager* _screensManager = nullptr;
    Ref<IapPurchaseModalController> _purchaseModal;
    Ref<CurrenciesRewardModalController> _rewardModal;
    bool _flowCancelled = false;
};

/// Shows the claim pop-up for a purchase that was credited outside the processor's flow, as one left open when the game
/// closed. Once the processor has run a purchase it shows nothing for the rest of the run. An app-context service.
class IapPurchasesMonitor : public ContextService {
public:
    static inline bool DisableProcessing = false;

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

private:
    void OnPurchased(const IapPurchasedEvent& event);

    IEventDispatcher* _events = nullptr;
    IModalsBuilder* _modalsBuilder = nullptr;
    IModalsManager* _modalsManager = nullptr;
    IapManager* _iapManager = nullptr;
};

}  // namespace QFN
