#pragma once

#include <functional>

#include "core/context/IContext.h"
#include "core/screens/ScreenType.h"
#include "economy/popups/RewardPopups.h"
#include "economy/store/IapManager.h"
#include "economy/store/PurchaseOrder.h"
#include "ui/framework/ModalsType.h"

namespace QFN {

class IModalsManager;
class IScreensController;
class IScreensManager;
class IUIWalletManager;
class IapPurchaseModalController;
class Template;
struct IapPurchasedEvent;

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
    void OnPurchaseCompleted(bool success, const std::shared_ptr<PurchaseOrder>& order);
    void FailWhenClosed(const std::shared_ptr<PurchaseOrder>& order);
    void ContinueAfterSuccess(const std::shared_ptr<PurchaseOrder>& order);
    void Finish(const std::shared_ptr<PurchaseOrder>& order);

    IapManager* _iapManager = nullptr;
    IUIWalletManager* _walletDisplay = nullptr;
    IModalsBuilder* _modalsBuilder = nullptr;
    IScreensManager* _screensManager = nullptr;
    Ref<IapPurchaseModalController> _purchaseModal;
    Ref<CurrenciesRewardModalController> _rewardModal;
    bool _flowCancelled = false;
};

/// Shows the claim pop-up for a purchase that was credited outside any flow, as one left open when the game closed. An
/// app-context service.
class IapPurchasesMonitor : public ContextService {
public:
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
