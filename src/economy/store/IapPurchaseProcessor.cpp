#include "economy/store/IapPurchaseProcessor.h"

#include "core/events/IEventDispatcher.h"
#include "core/events/PurchaseEvents.h"
#include "core/log/BDebug.h"
#include "economy/store/IapPurchaseModal.h"
#include "economy/store/PurchasePath.h"
#include "economy/store/StoreProduct.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wheel/GachaPopups.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensManager.h"

namespace QFN {

void IapPurchaseProcessor::InitializeByContext(IContext& context) {
    _iapManager = context.TryResolve<IapManager>();
    _walletDisplay = context.TryResolve<IUIWalletManager>();
    _modalsBuilder = context.TryResolve<IModalsBuilder>();
    _screensManager = context.TryResolve<IScreensManager>();
    if (!_screensManager) return;
    _screensManager->OnScreenChanged.Remove(this, &IapPurchaseProcessor::OnScreenChanged);
    _screensManager->OnScreenChanged.Add(this, &IapPurchaseProcessor::OnScreenChanged);
}

void IapPurchaseProcessor::ReleaseByContext(IContext&) {
    if (_screensManager) _screensManager->OnScreenChanged.Remove(this, &IapPurchaseProcessor::OnScreenChanged);
}

void IapPurchaseProcessor::OnScreenChanged(ScreenType, IScreensController*, ViewPresenter*) { PurchasePath::Reset(); }

void IapPurchaseProcessor::Purchase(const std::string& uid, IapPurchaseParams purchaseParams) {
    auto params = std::make_shared<IapPurchaseParams>(std::move(purchaseParams));
    _flowCancelled = false;
    const auto fail = [params] {
        if (params->FlowFailedCallback) params->FlowFailedCallback();
    };
    if (!IsReady()) {
        BDebug::LogError(LogCat::Iap, "IAP Manager is not ready yet");
        return fail();
    }
    const auto record = _iapManager->GetIapConfig(uid);
    const auto product = _iapManager->GetPurchasableItemByConfigId(uid);
    if (record.Uid().empty()) {
        BDebug::LogError(LogCat::Iap, "Couldn't find IAPStoreMarketItemConfig with uid: {}", uid);
        return fail();
    }
    if (!product || product->StoreId.empty()) {
        BDebug::LogError(LogCat::Iap, "Couldn't find valid product with uid: {}", uid);
        return fail();
    }
    IapPurchasesMonitor::DisableProcessing = true;

    if (!_purchaseModal && _modalsBuilder)
        _purchaseModal = _modalsBuilder->CreateModalView<IapPurchaseModalController>(ModalsType::IapPurchase);
    if (!_purchaseModal) return fail();
    _purchaseModal->SetupCloseCallback({});
    _purchaseModal->SetupCustomViews(params->PurchaseSuccessViewPrefab, params->PurchaseFailedViewPrefab);
    _purchaseModal->ShowModal(ShowMode::Immediate, params->Tag);

    const std::string storeId = product->StoreId;
    if (!_iapManager->CanPurchase()) {
        BDebug::LogError(LogCat::Iap, "Purchase of {} wasn't initiated", storeId);
        _purchaseModal->ShowFailed();
        return FailWhenClosed(storeId, params);
    }
    // The waiting animation reports after every turn; once the purchase is under way the manager refuses the repeats.
    _purchaseModal->ShowDimmer(Bind(this, [this, storeId, record, params] {
        if (!_iapManager->CanPurchase()) return;
        _iapManager->InitiatePurchase(storeId, params->TransactionTag, params->PurchaseSource,
                                      Bind(this, [this, record, params](bool success, std::shared_ptr<StoreProduct>) {
                                          OnPurchaseCompleted(success, record, params);
                                      }));
    }));
}

void IapPurchaseProcessor::FailWhenClosed(const std::string& storeId, std::shared_ptr<IapPurchaseParams> params) {
    _purchaseModal->SetupCloseCallback(Bind(this, [this, storeId, params] {
        _purchaseModal->SetupCloseCallback({});
        if (_flowCancelled) {
            BDebug::LogWarning(LogCat::Iap, "Couldn't process purchase of product with uid: {}", storeId);
        } else {
            BDebug::LogError(LogCat::Iap, "Couldn't process purchase of product with uid: {}", storeId);
        }
        if (params->FlowFailedCallback) params->FlowFailedCallback();
    }));
}

void IapPurchaseProcessor::OnPurchaseCompleted(bool success, const FBConfig::IAPStoreMarketItemConfig& record,
                                               std::shared_ptr<IapPurchaseParams> params) {
    if (!_purchaseModal) return;
    if (!success) {
        FailWhenClosed(record.GoogleId(), params);
        // A Cancel on the store's sheet was the player's choice: the pop-up goes without a failure to read.
        _flowCancelled = _iapManager->LastPurchaseCancelled();
        if (_flowCancelled) return _purchaseModal->HideModal();
        return _purchaseModal->ShowFailed();
    }
    if (params->PurchaseCompletedCallback) params->PurchaseCompletedCallback();
    _purchaseModal->SetupCloseCallback(Bind(this, [this, record, params] {
        _purchaseModal->SetupCloseCallback({});
        ContinueAfterSuccess(record, params);
    }));
    if (params->SkipClaim) {
        _purchaseModal->HideModal();
    } else {
        _purchaseModal->ShowSuccess(record);
    }
}

void IapPurchaseProcessor::ContinueAfterSuccess(const FBConfig::IAPStoreMarketItemConfig& record,
                                                std::shared_ptr<IapPurchaseParams> params) {
    if (params->ShowGenericRewardScreen && _modalsBuilder) {
        if (!_rewardModal)
            _rewardModal =
                _modalsBuilder->CreateModalView<CurrenciesRewardModalController>(ModalsType::CurrenciesRewardModal);
        if (_rewardModal) {
            _rewardModal->SetupInitialParams(
                {.RewardDict = ConvertIapToRewardDictionary(record),
                 .HeaderTextLocKey = IapRewardTitle,
                 .TitleTextLocKey = IapRewardSubtitle,
                 .RewardViewOverride = params->RewardViewOverride.value_or(
                     RewardViewOverride{.Icon = record.Icon(), .IconPrefab = record.IconPrefab()})},
                Bind(this, [this, record, params] {
                    if (_walletDisplay) _walletDisplay->VisualizeAllTransactionsWithTag(params->TransactionTag);
                    Finish(record, params);
                }));
            _rewardModal->ShowModal(params->ShowMode, params->Tag);
            return;
        }
    }
    if (!params->SkipClaim && _walletDisplay) _walletDisplay->VisualizeAllTransactionsWithTag(params->TransactionTag);
    Finish(record, params);
}

void IapPurchaseProcessor::Finish(const FBConfig::IAPStoreMarketItemConfig& record,
                                  std::shared_ptr<IapPurchaseParams> params) {
    if (params->ShowGacha && _modalsBuilder)
        if (const auto wheel = _modalsBuilder->CreateModalView<StoreGachaController>(ModalsType::StoreGacha)) {
            wheel->SetupIapUid(std::string(record.Uid()));
            wheel->SetupOnCloseAction([params] {
                if (params->FlowCompletedCallback) params->FlowCompletedCallback();
            });
            wheel->ShowModal(params->ShowMode, params->Tag);
            return;
        }
    if (params->FlowCompletedCallback) params->FlowCompletedCallback();
}

RewardMap IapPurchaseProcessor::ConvertIapToRewardDictionary(const FBConfig::IAPStoreMarketItemConfig& record) {
    RewardMap reward;
    switch (record.Type()) {
        case static_cast<int>(IapType::RegularCurrency): reward["regular"] = record.Amount(); break;
        case static_cast<int>(IapType::PremiumCurrency): reward["premium"] = record.Amount(); break;
        case static_cast<int>(IapType::Other):
            if (const auto rewards = record.RewardOrdered()) {
                for (const auto pair : rewards.Reward()) reward[pair.Uid()] = static_cast<int>(pair.Count());
            } else {
                BDebug::LogError(LogCat::Iap, "The product {} has no ordered rewards", record.Uid());
            }
            break;
        default: break;
    }
    return reward;
}

void IapPurchasesMonitor::InitializeByContext(IContext& context) {
    _events = context.TryResolve<IEventDispatcher>();
    _modalsBuilder = context.TryResolve<IModalsBuilder>();
    _modalsManager = context.TryResolve<IModalsManager>();
    _iapManager = context.TryResolve<IapManager>();
    if (!_events) return;
    _events->RemoveListener(this, &IapPurchasesMonitor::OnPurchased);
    _events->AddListener(this, &IapPurchasesMonitor::OnPurchased);
}

void IapPurchasesMonitor::ReleaseByContext(IContext&) {
    if (_events) _events->RemoveListener(this, &IapPurchasesMonitor::OnPurchased);
}

void IapPurchasesMonitor::OnPurchased(const IapPurchasedEvent& event) {
    const IapPurchaseData& data = event.Data;
    if (DisableProcessing || !data.Product || !data.Success || !_iapManager || !_modalsBuilder) return;
    const auto record = _iapManager->GetIapConfigFromPlatformUid(data.Product->StoreId);
    const auto claim = _modalsBuilder->CreateModalView<IAPClaimModalController>(ModalsType::IAPClaimModal);
    if (!claim) return;
    if (!record.IconPrefab().empty()) {
        claim->SetupPrefab(record.IconPrefab(), record.Name(), record.Amount());
    } else {
        claim->Setup(record.Icon(), record.Name(), record.Amount());
    }
    claim->SetupCloseCallback(Bind(this, [this, uid = std::string(record.Uid())] {
        if (const auto wheel = _modalsBuilder->CreateModalView<StoreGachaController>(ModalsType::StoreGacha)) {
            wheel->SetupIapUid(uid);
            wheel->ShowModal(ShowMode::Immediate, ModalsTags::Iap);
        }
    }));
    if (_modalsManager && _modalsManager->IsShowingModal(ModalsType::Store)) {
        claim->Show();
    } else {
        claim->ShowModal(ShowMode::Delayed, ModalsTags::Iap);
    }
}

}  // namespace QFN
