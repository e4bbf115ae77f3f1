/*
 * Buys store entries by three routes: a real-money product goes to the purchase processor, which
 * answers through callbacks; a virtual item is paid from the wallet on the spot; a pack hands the
 * purchase to one of its sizes. The services come from StoreItem::Init, so Init has to run before
 * a purchase.
 */
#include "economy/store/StoreItems.h"

#include "core/analytics/CurrencyFlow.h"
#include "economy/store/IapPurchaseProcessor.h"
#include "economy/wallet/WalletManager.h"

namespace QFN::Store {

void StoreIapItem::Purchase(std::function<void()> onSuccess, std::function<void()> onFailed) {
    // Set before the flow starts, because the success callback may read it.
    BoughtAmount = Amount;
    if (!IapPurchaseProcessor) return;
    IapPurchaseProcessor->Purchase(Uid, {.PurchaseSource = "store",
                                         .FlowCompletedCallback = std::move(onSuccess),
                                         .FlowFailedCallback = std::move(onFailed),
                                         .ShowGacha = false,
                                         .ShowGenericRewardScreen = false,
                                         .SkipClaim = true});
}

void StoreVirtualItem::Purchase(std::function<void()> onSuccess, std::function<void()> onFailed) {
    if (Price.empty()) return;
    // Holds only the cost at first, so the check below asks just whether the wallet can pay; the
    // goods are added once it passes.
    Transaction transaction = Transaction()
                                  .Spend(CurrencyDictionary(Price))
                                  .SetAnalyticsData(CurrencyFlow::IAP::Name, Uid, "")
                                  .SetIsShowFlyingIcons(false)
                                  .AddTag(TransactionTag::IAP);
    auto& controller = WalletManager->TransactionController();
    if (controller.CanMakeTransaction(transaction) && Reward) {
        transaction.Buy(CurrencyDictionary(Reward->Currencies))
            .AppendBought(CurrencyDictionary(Reward->Resources))
            .AppendBought(CurrencyDictionary(Reward->Boosters));
        controller.MakeTransaction(transaction);
        if (onSuccess) onSuccess();
    } else if (onFailed) {
        onFailed();
    }
}

void StorePackItem::Purchase(size_t index, std::function<void()> onSuccess, std::function<void()> onFailed) {
    if (index >= Items.size()) return;
    // Copied from the size to the pack, since the claim pop-up is given the pack.
    BoughtAmount = Items[index]->Amount;
    Items[index]->Purchase(std::move(onSuccess), std::move(onFailed));
}

}  // namespace QFN::Store
