#pragma once

#include <functional>
#include <memory>

#include "account/player/GrantsLedger.h"
#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "config_tables/StoreTables.h"
#include "core/context/IContext.h"
#include "economy/store/PlatformStore.h"
#include "economy/wallet/Transaction.h"
#include "engine/runtime/Signal.h"

namespace QFN {

class IConfig;
class IEventDispatcher;
class IPlayerManager;
class LuaManager;
class TimeManager;
class UpdatedConfigs;
class WalletManager;
struct PurchaseOrder;

QFN_ENUM(IapType, int, RegularCurrency, PremiumCurrency, Other);

/// The one service through which the game sells products for real money. It registers the product records with the
/// store, builds the catalogue by category once the store is connected, runs one purchase at a time, and credits each
/// product that the store reports bought as one transaction. What a purchase needs lives in its `PurchaseOrder`, which
/// the manager holds while the store handles it. Made when the login is sent, initialised before the app context, and
/// registered in it under its class.
class IapManager : public Object, public IStoreListener, public IContextInitializable, public IGrantReceiver {
public:
    using OnPurchaseFinished = std::function<void(bool success, std::shared_ptr<StoreProduct> product)>;
    using ProductRecord = FBConfig::IAPStoreMarketItemConfig;

    IapManager();
    ~IapManager() override;

    void Initialize(IConfig& config, IPlayerManager& playerManager, LuaManager& luaManager,
                    WalletManager& walletManager, IEventDispatcher& eventDispatcher, TimeManager& timeManager);

    /// The app context is there to show purchases that an earlier run left open, so the store may report them now.
    void InitializeByContext(IContext& context) override;

    [[nodiscard]] bool Ready() const { return _ready; }
    /// While the store connection exists.
    [[nodiscard]] bool IsInitialized() const { return _store && _store->IsConnected(); }
    /// Connected, with no purchase in progress. Not connected is logged.
    [[nodiscard]] bool CanPurchase() const;
    /// Whether the store is handling a purchase now. Unlike CanPurchase, it says nothing of the connection.
    [[nodiscard]] bool IsPurchaseInProgress() const { return _current != nullptr; }
    /// Whether the store's own sheet waits for the player to pay or cancel.
    [[nodiscard]] bool IsAskingToPay() const { return _store && _store->IsAskingToPay(); }
    /// Starts the order's purchase, whose flow shows what it gave; true when started. A refusal leaves the purchase in
    /// progress as it was.
    bool InitiatePurchase(std::shared_ptr<PurchaseOrder> order);
    /// The same for the product of that store id, credited under the tag.
    bool InitiatePurchase(const std::string& id, std::string transactionTag, std::string purchaseSource,
                          OnPurchaseFinished onPurchaseCompleted);

    /// Credits the orders that the game of another device of the account credited, and that this game owes since a
    /// login took that game's orders over. The store closed them long ago, so no report of its will come.
    void CreditOwedOrders();
    /// An order of the server's ledger, as when another device of the account bought it: credited at once, or owed
    /// until the app context is there, unless the saved game has it already.
    bool ReceiveGrant(const PBGame::PBGrant& grant) override;

    /// None for an unknown category.
    [[nodiscard]] const std::vector<std::shared_ptr<StoreProduct>>* GetPurchasableItems(
        std::string_view category) const;
    [[nodiscard]] std::shared_ptr<StoreProduct> GetPurchasableItem(std::string_view storeId) const;
    [[nodiscard]] std::shared_ptr<StoreProduct> GetPurchasableItemByConfigId(std::string_view uid) const;
    /// An empty record when unknown.
    [[nodiscard]] ProductRecord GetIapConfig(std::string_view uid) const;
    [[nodiscard]] ProductRecord GetIapConfigFromPlatformUid(std::string_view storeId) const;
    [[nodiscard]] const OrderedMap<std::string, ProductRecord>& GetPlatformIapConfigs() const {
        return _platformIapStoreMarketItemConfigs;
    }
    [[nodiscard]] static std::string GetPlatformId(const ProductRecord& record) { return record.GoogleId(); }
    [[nodiscard]] ProductRecord GetLastPurchasedItemConfig() const { return _iapStoreMarketItemConfig; }

    /// After every read of the product records.
    Signal<IConfig&> OnConfigUpdated;

    void OnInitialized(std::span<const std::shared_ptr<StoreProduct>> products) override;
    void OnInitializeFailed(const std::string& reason) override;
    void OnPurchaseSucceeded(const std::shared_ptr<StoreProduct>& product, bool askedFor) override;
    void OnPurchaseFailed(const std::shared_ptr<StoreProduct>& product, const std::string& reason) override;

private:
    void SetupIAPConfig(IConfig& config, bool registerWithStore);
    void SetupIAPConfigs(IConfig& config, const UpdatedConfigs& updated);
    void AssignIapReward(const ProductRecord& record, const PurchaseOrder& order);
    void AssignCurrency(std::string_view currency, const ProductRecord& record, const PurchaseOrder& order);
    void AssignOther(const ProductRecord& record, const PurchaseOrder& order);
    void AddWalletWithPurchasedItems(const ProductRecord& record, const PurchaseOrder& order);
    /// By the records' order; negative when `a` goes first.
    [[nodiscard]] int ComparePurchasableItem(const StoreProduct& a, const StoreProduct& b) const;
    [[nodiscard]] Transaction Purchased(const ProductRecord& record, const PurchaseOrder& order) const;
    /// The order in progress when the store reports its product, or a new one that nobody started.
    [[nodiscard]] std::shared_ptr<PurchaseOrder> OrderOf(const std::shared_ptr<StoreProduct>& product, bool askedFor);
    void LogNotInitialized() const;

    IConfig* _config = nullptr;
    IPlayerManager* _playerManager = nullptr;
    LuaManager* _luaManager = nullptr;
    WalletManager* _walletManager = nullptr;
    IEventDispatcher* _eventDispatcher = nullptr;
    TimeManager* _timeManager = nullptr;

    std::unique_ptr<PlatformStore> _store;
    Service<IRPCService> _channel;
    OrderedMap<std::string, std::shared_ptr<StoreProduct>> _items;
    OrderedMap<std::string, std::vector<std::shared_ptr<StoreProduct>>> _itemsByCategory;
    bool _ready = false;
    OrderedMap<std::string, ProductRecord> _iapConfigs;
    OrderedMap<std::string, ProductRecord> _platformIapStoreMarketItemConfigs;
    ProductRecord _iapStoreMarketItemConfig;

    bool _hasAppContext = false;
    std::shared_ptr<PurchaseOrder> _current;
};

}  // namespace QFN
