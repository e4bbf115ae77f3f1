#pragma once

// What the store pop-up lists: one entry of a category, built from the store configs.

#include <functional>
#include <memory>

#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "config_records/StoreRecords.h"
#include "config_tables/StoreTables.h"

namespace QFN {

class IapPurchaseProcessor;
class WalletManager;
struct StoreProduct;

/// A category's uid in the configs is the lower-case name of its value.
QFN_ENUM(StoreCategory, int, Regular, Featured, Premium, Boosts, VIP);

namespace Store {

using StoreItemType = PBConfig::StoreItemType;
using Price = OrderedMap<std::string, int64_t>;

/// One entry of a category. Only the kinds below buy anything.
class StoreItem {
public:
    virtual ~StoreItem() = default;

    void Init(IapPurchaseProcessor* iapPurchaseProcessor, WalletManager* walletManager) {
        IapPurchaseProcessor = iapPurchaseProcessor;
        WalletManager = walletManager;
    }
    /// The base buys nothing.
    virtual void Purchase(std::function<void()> onSuccess, std::function<void()> onFailed) {}

    StoreItemType Type = StoreItemType::Market;
    std::string Uid;
    std::string Name, Description;
    std::string PriceStr;
    Price Price;
    std::string Icon, IconPrefab;
    std::string Prefab;
    std::string SaleLoc, SaleText;
    std::string Predicate;
    bool ShouldBeDisabled = false;
    int Amount = 0;
    /// What the last purchase brought, for the claim pop-up.
    int BoughtAmount = 0;
    QFN::IapPurchaseProcessor* IapPurchaseProcessor = nullptr;
    QFN::WalletManager* WalletManager = nullptr;
};

/// A product for real money, bought through the purchase processor.
class StoreIapItem : public StoreItem {
public:
    void Purchase(std::function<void()> onSuccess, std::function<void()> onFailed) override;

    std::shared_ptr<StoreProduct> Product;
    int IapType = 0;
    FBConfig::IAPRewardOrdered Reward;
};

/// Something sold for the game's own currencies, credited at once.
class StoreVirtualItem : public StoreItem {
public:
    /// Nothing without a price; fails when the wallet cannot pay or there is no reward.
    void Purchase(std::function<void()> onSuccess, std::function<void()> onFailed) override;

    std::optional<PBConfig::IAPReward> Reward;
};

/// Several sizes of one resource or booster, each a virtual item.
class StorePackItem : public StoreItem {
public:
    using StoreItem::Purchase;
    /// An index outside the offers does nothing.
    void Purchase(size_t index, std::function<void()> onSuccess, std::function<void()> onFailed);

    std::vector<std::shared_ptr<StoreVirtualItem>> Items;
};

/// Merchandise for VIP coins; the store opens its offer instead of buying.
class StoreVIPItem : public StoreItem {};

/// A button or a title among the items.
class GenericStoreItem : public StoreItem {};

}  // namespace Store
}  // namespace QFN
