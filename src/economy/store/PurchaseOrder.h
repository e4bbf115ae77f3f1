#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "config_tables/StoreTables.h"
#include "economy/popups/RewardPopups.h"
#include "economy/wallet/Transaction.h"
#include "ui/framework/ModalsType.h"

namespace QFN {

class Template;
struct StoreProduct;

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

/// One purchase of a product for real money, from the tap that asked for it to the save that holds what it gave: the
/// one holder of its state. Whoever starts a purchase makes it, the processor at the shop's tap; the purchase manager
/// makes one for an order that the store reports without being asked, and holds the one in progress.
struct PurchaseOrder {
    enum class Stage { Asked, Credited, Saved, Failed };
    using Finished = std::function<void(bool success, const std::shared_ptr<StoreProduct>& product)>;

    FBConfig::IAPStoreMarketItemConfig Record;
    /// The store's id of the product.
    std::string StoreId;
    IapPurchaseParams Params;
    /// The flow of whoever started it shows what it gave; the purchases monitor shows one that nobody started.
    bool HasFlow = false;
    VisualOptionsContainer Visuals{
        .IsShowFlyingIcons = false, .IsShowFloatingIcons = false, .IsShowWalletBarIncrement = true};
    /// Told once the store has answered.
    Finished OnFinished;

    Stage Stage = Stage::Asked;
    /// The store's product, with the order's id and receipt, once the store reported it bought.
    std::shared_ptr<StoreProduct> Product;
    /// The player's own Cancel on the store's sheet, which is no fault to report.
    bool Cancelled = false;
};

}  // namespace QFN
