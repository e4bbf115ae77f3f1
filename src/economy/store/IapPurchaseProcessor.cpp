/*
 * Carries a purchase from the request to its last pop-up, and shows a claim for purchases that
 * were completed outside such a flow. Purchase fills one shared order, opens the modal and lets
 * the dimmer's turns start the store, whose answer returns through OnFinished. From there each
 * step waits for the pop-up before it to close: the result, an optional reward screen, an optional
 * wheel, then the caller's completed callback. The modal and the cancelled flag are shared by
 * successive purchases, so each one clears what the last left behind.
 */
#include "economy/store/IapPurchaseProcessor.h"

#include "core/events/IEventDispatcher.h"
#include "core/events/PurchaseEvents.h"
#include "core/screens/IScreensManager.h"
#include "economy/store/IapPurchaseModal.h"
#include "economy/store/PurchasePath.h"
#include "economy/store/StoreProduct.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wheel/GachaPopups.h"
#include "log/BDebug.h"
#include "ui/framework/modals/IModalsManager.h"

namespace QFN {

void IapPurchaseProcessor::InitializeByContext(IContext& context) {
    _iapManager = context.Link<IapManager>();
    _walletDisplay = context.TryResolve<IUIWalletManager>();
    _modalsBuilder = context.Link<IModalsBuilder>();
    _screensManager = context.Link<IScreensManager>();
    // Removing before adding keeps a repeated initialization from subscribing twice.
    _screensManager->OnScreenChanged.Remove(this, &IapPurchaseProcessor::OnScreenChanged);
    _screensManager->OnScreenChanged.Add(this, &IapPurchaseProcessor::OnScreenChanged);
}

void IapPurchaseProcessor::ReleaseByContext(IContext&) {
    if (_screensManager) _screensManager->OnScreenChanged.Remove(this, &IapPurchaseProcessor::OnScreenChanged);
}

void IapPurchaseProcessor::OnScreenChanged(ScreenType, IScreensController*, ViewPresenter*) { PurchasePath::Reset(); }

void IapPurchaseProcessor::Purchase(const std::string& uid, IapPurchaseParams purchaseParams) {
    // The one holder of the purchase's state, from here to the save that holds what it gave.
    auto order = std::make_shared<PurchaseOrder>();
    order->Params = std::move(purchaseParams);
    _flowCancelled = false;
    // Serves the failures found before the modal is open, where the caller can be told at once.
    // Once it is open, FailWhenClosed tells the caller after the player has closed it.
    const auto fail = [order] {
        if (order->Params.FlowFailedCallback) order->Params.FlowFailedCallback();
    };
    if (!IsReady()) {
        BDebug::LogError(LogCat::Iap, "IAP Manager is not ready yet");
        return fail();
    }
    order->Record = _iapManager->GetIapConfig(uid);
    const auto product = _iapManager->GetPurchasableItemByConfigId(uid);
    if (order->Record.Uid().empty()) {
        BDebug::LogError(LogCat::Iap, "Couldn't find IAPStoreMarketItemConfig with uid: {}", uid);
        return fail();
    }
    if (!product || product->StoreId.empty()) {
        BDebug::LogError(LogCat::Iap, "Couldn't find valid product with uid: {}", uid);
        return fail();
    }
    order->StoreId = product->StoreId;

    // Created once and kept for later purchases.
    if (!_purchaseModal && _modalsBuilder)
        _purchaseModal = _modalsBuilder->CreateModalView<IapPurchaseModalController>(ModalsType::IapPurchase);
    if (!_purchaseModal) return fail();
    // The kept modal may still hold the callback of an earlier purchase, which would run when this
    // one closes. The templates go in before ShowModal because the modal reads them as it shows.
    _purchaseModal->SetupCloseCallback({});
    _purchaseModal->SetupCustomViews(order->Params.PurchaseSuccessViewPrefab, order->Params.PurchaseFailedViewPrefab);
    _purchaseModal->ShowModal(ShowMode::Immediate, order->Params.Tag);

    if (!_iapManager->CanPurchase()) {
        BDebug::LogError(LogCat::Iap, "Purchase of {} wasn't initiated", order->StoreId);
        _purchaseModal->ShowFailed();
        return FailWhenClosed(order);
    }
    order->OnFinished = Bind(this, [this, order](bool success, const std::shared_ptr<StoreProduct>&) {
        OnPurchaseCompleted(success, order);
    });
    // The waiting animation reports after every turn; once the purchase is under way the manager refuses the repeats.
    _purchaseModal->ShowDimmer(Bind(this, [this, order] {
        // The first turn ends about 0.8 seconds after the dimmer starts, so the wait is on screen
        // before the store is asked. If the manager cannot purchase at that moment, the next turn
        // tries again; an order past the Asked stage is left alone.
        if (order->Stage == PurchaseOrder::Stage::Asked && _iapManager->CanPurchase())
            _iapManager->InitiatePurchase(order);
    }));
}

// Puts off the caller's failure callback until the modal hides. The cancelled flag is read at that
// moment, not now, so it may still be set after this call.
void IapPurchaseProcessor::FailWhenClosed(const std::shared_ptr<PurchaseOrder>& order) {
    _purchaseModal->SetupCloseCallback(Bind(this, [this, order] {
        // Takes itself off first, so a later hide does not report the failure again. The modal
        // runs a copy of the callback, so replacing the stored one does not destroy this closure
        // while it runs.
        _purchaseModal->SetupCloseCallback({});
        if (_flowCancelled) {
            BDebug::LogWarning(LogCat::Iap, "Couldn't process purchase of product with uid: {}", order->StoreId);
        } else {
            BDebug::LogError(LogCat::Iap, "Couldn't process purchase of product with uid: {}", order->StoreId);
        }
        // A cancelled purchase reaches the caller as a failure too; only the log level differs.
        if (order->Params.FlowFailedCallback) order->Params.FlowFailedCallback();
    }));
}

void IapPurchaseProcessor::OnPurchaseCompleted(bool success, const std::shared_ptr<PurchaseOrder>& order) {
    if (!_purchaseModal) return;
    if (!success) {
        // Has to be in place before HideModal, since hiding is what runs it; the flag is set
        // before the hide for the same reason.
        FailWhenClosed(order);
        // A Cancel on the store's sheet was the player's choice: the pop-up goes without a failure to read.
        _flowCancelled = order->Cancelled;
        if (_flowCancelled) return _purchaseModal->HideModal();
        return _purchaseModal->ShowFailed();
    }
    // Runs as soon as the store reports success, while the modal is still up.
    // FlowCompletedCallback comes later, from Finish, once the pop-ups are done.
    if (order->Params.PurchaseCompletedCallback) order->Params.PurchaseCompletedCallback();
    _purchaseModal->SetupCloseCallback(Bind(this, [this, order] {
        _purchaseModal->SetupCloseCallback({});
        ContinueAfterSuccess(order);
    }));
    // Hiding runs the callback set above, so with SkipClaim the flow goes on without a tap.
    // Otherwise it waits until the player closes the success view.
    if (order->Params.SkipClaim) {
        _purchaseModal->HideModal();
    } else {
        _purchaseModal->ShowSuccess(order->Record);
    }
}

void IapPurchaseProcessor::ContinueAfterSuccess(const std::shared_ptr<PurchaseOrder>& order) {
    const IapPurchaseParams& params = order->Params;
    const FBConfig::IAPStoreMarketItemConfig& record = order->Record;
    // If the reward screen is not wanted or cannot be created, control falls through to the direct
    // ending below, so the flow still finishes.
    if (params.ShowGenericRewardScreen && _modalsBuilder) {
        if (!_rewardModal)
            _rewardModal =
                _modalsBuilder->CreateModalView<CurrenciesRewardModalController>(ModalsType::CurrenciesRewardModal);
        if (_rewardModal) {
            // The caller's view override wins; without one, the reward screen takes the record's
            // own picture and animated icon.
            _rewardModal->SetupInitialParams(
                {.RewardDict = ConvertIapToRewardDictionary(record),
                 .HeaderTextLocKey = IapRewardTitle,
                 .TitleTextLocKey = IapRewardSubtitle,
                 .RewardViewOverride = params.RewardViewOverride.value_or(
                     RewardViewOverride{.Icon = record.Icon(), .IconPrefab = record.IconPrefab()})},
                Bind(this, [this, order] {
                    // The icons wait for the reward screen to finish, and here SkipClaim is not
                    // consulted, unlike on the direct path. The closure holds the order itself,
                    // because params and record are only references into it.
                    if (_walletDisplay) _walletDisplay->VisualizeAllTransactionsWithTag(order->Params.TransactionTag);
                    Finish(order);
                }));
            _rewardModal->ShowModal(params.ShowMode, params.Tag);
            return;
        }
    }
    if (!params.SkipClaim && _walletDisplay) _walletDisplay->VisualizeAllTransactionsWithTag(params.TransactionTag);
    Finish(order);
}

// The completed callback runs once on either path: after the wheel closes if one is shown, or
// straight away if none is wanted or it cannot be created.
void IapPurchaseProcessor::Finish(const std::shared_ptr<PurchaseOrder>& order) {
    const IapPurchaseParams& params = order->Params;
    if (params.ShowGacha && _modalsBuilder)
        if (const auto wheel = _modalsBuilder->CreateModalView<StoreGachaController>(ModalsType::StoreGacha)) {
            wheel->SetupIapUid(std::string(order->Record.Uid()));
            wheel->SetupOnCloseAction([order] {
                if (order->Params.FlowCompletedCallback) order->Params.FlowCompletedCallback();
            });
            wheel->ShowModal(params.ShowMode, params.Tag);
            return;
        }
    if (params.FlowCompletedCallback) params.FlowCompletedCallback();
}

// The two currency types give one entry: a premium record with an Amount of 80 becomes {"premium":
// 80}. Other lists the record's ordered rewards, and any remaining type gives an empty map, which
// callers must be ready for.
RewardMap IapPurchaseProcessor::ConvertIapToRewardDictionary(const FBConfig::IAPStoreMarketItemConfig& record) {
    RewardMap reward;
    switch (record.Type()) {
        case static_cast<int>(IapType::RegularCurrency): reward["regular"] = record.Amount(); break;
        case static_cast<int>(IapType::PremiumCurrency): reward["premium"] = record.Amount(); break;
        case static_cast<int>(IapType::Other):
            if (const auto rewards = record.RewardOrdered()) {
                // Assigns and does not add: if a uid appears twice with counts 2 and 3, the result
                // is 3.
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
    _events = context.Link<IEventDispatcher>();
    _modalsBuilder = context.Link<IModalsBuilder>();
    _modalsManager = context.Link<IModalsManager>();
    _iapManager = context.Link<IapManager>();
    _events->RemoveListener(this, &IapPurchasesMonitor::OnPurchased);
    _events->AddListener(this, &IapPurchasesMonitor::OnPurchased);
}

void IapPurchasesMonitor::ReleaseByContext(IContext&) {
    if (_events) _events->RemoveListener(this, &IapPurchasesMonitor::OnPurchased);
}

void IapPurchasesMonitor::OnPurchased(const IapPurchasedEvent& event) {
    const IapPurchaseData& data = event.Data;
    // A purchase marked HasFlow is left out, so that it does not get a second pop-up from here.
    // Failed purchases and those without a product have nothing to claim.
    if (data.HasFlow || !data.Product || !data.Success || !_iapManager || !_modalsBuilder) return;
    const auto record = _iapManager->GetIapConfigFromPlatformUid(data.Product->StoreId);
    const auto claim = _modalsBuilder->CreateModalView<IAPClaimModalController>(ModalsType::IAPClaimModal);
    if (!claim) return;
    // The animated icon goes first here, while the success view prefers the picture. The claim's
    // own setup clears whichever kind is not used.
    if (!record.IconPrefab().empty()) {
        claim->SetupPrefab(record.IconPrefab(), record.Name(), record.Amount());
    } else {
        claim->Setup(record.Icon(), record.Name(), record.Amount());
    }
    // The closure runs after this method has returned, so it holds the uid as a string of its own.
    // The wheel opens when the claim hides, whether or not the claim button was tapped.
    claim->SetupCloseCallback(Bind(this, [this, uid = std::string(record.Uid())] {
        if (const auto wheel = _modalsBuilder->CreateModalView<StoreGachaController>(ModalsType::StoreGacha)) {
            wheel->SetupIapUid(uid);
            wheel->ShowModal(ShowMode::Immediate, ModalsTags::Iap);
        }
    }));
    // Either way of showing comes after the setup above, because the claim reads its picture, name
    // and amount as it shows.
    if (_modalsManager && _modalsManager->IsShowingModal(ModalsType::Store)) {
        claim->Show();
    } else {
        claim->ShowModal(ShowMode::Delayed, ModalsTags::Iap);
    }
}

}  // namespace QFN
