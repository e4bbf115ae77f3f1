/*
 * Joins the product records with the store's catalogue and turns a reported purchase into a wallet
 * credit, a history entry and an event. Initialize reads the records and connects the store;
 * InitializeByContext later lets it deliver purchases left open. A started order is held in
 * _current while the store handles it, and the outcome comes back through OnPurchaseSucceeded or
 * OnPurchaseFailed. Orders from the account's other devices take the path of ReceiveGrant and
 * CreditOwedOrders instead. Each path checks the player's history for the order id before it
 * credits anything.
 */
#include "economy/store/IapManager.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "config/IConfig.h"
#include "config_records/BoosterRecords.h"
#include "config_records/EconomyRecords.h"
#include "config_records/StoreRecords.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/CurrencyFlow.h"
#include "core/analytics/FunnelTracker.h"
#include "core/events/IEventDispatcher.h"
#include "core/events/PurchaseEvents.h"
#include "currency/Currencies.h"
#include "economy/store/PurchaseOrder.h"
#include "economy/store/PurchasePath.h"
#include "economy/wallet/WalletManager.h"
#include "engine/runtime/Routine.h"
#include "expr/LuaManager.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"
#include "net/json/IRPCService.h"
#include "platform/analytics/IAPPurchaseEvent.h"
#include "saved_game/LedgerMark.h"
#include "ui/widgets/behaviours/ActivityDimmer.h"
#include "util/DateTime.h"

namespace QFN {
namespace {

void EndPurchasesFunnel() {
    if (FunnelTracker::IsRunning(Funnel::Purchases)) FunnelTracker::EndFunnel(Funnel::Purchases);
}

// Does nothing unless the purchases funnel is running, so callers need not test for it.
void Step(std::string_view label) {
    if (FunnelTracker::IsRunning(Funnel::Purchases)) FunnelTracker::UpdateFunnel(Funnel::Purchases, label);
}

}  // namespace

IapManager::IapManager() = default;

// The config signal belongs to the IConfig class and can outlive this manager; a handler left in
// it would be called on a destroyed object.
IapManager::~IapManager() { IConfig::OnConfigUpdated.RemoveAll(this); }

void IapManager::Initialize(IConfig& config, IPlayerManager& playerManager, LuaManager& luaManager,
                            WalletManager& walletManager, IEventDispatcher& eventDispatcher, TimeManager& timeManager) {
    // Only the addresses are kept, so these services must live as long as the manager uses them.
    _config = &config;
    _playerManager = &playerManager;
    _luaManager = &luaManager;
    _walletManager = &walletManager;
    _eventDispatcher = &eventDispatcher;
    _timeManager = &timeManager;
    // The catalogue and the records start empty, as a repeated call builds a new store whose
    // products replace the earlier ones.
    _ready = false;
    _items.clear();
    _itemsByCategory.clear();
    _platformIapStoreMarketItemConfigs.clear();
    _current.reset();
    _store = std::make_unique<PlatformStore>(config);
    // A store made anew after the app context, as at a login, charges through the channel that the context gave.
    _store->SetChannel(_channel);

    SetupIAPConfig(config, true);
    // Removed before it is added, so a repeated Initialize leaves one subscription, not two.
    IConfig::OnConfigUpdated.Remove(this, &IapManager::SetupIAPConfigs);
    IConfig::OnConfigUpdated.Add(this, &IapManager::SetupIAPConfigs);
    // Connecting comes last: the products must be registered by then, and OnInitialized looks each
    // one up in the records read above.
    _store->Connect(*this);
}

void IapManager::InitializeByContext(IContext& context) {
    _channel = context.TryResolve<IRPCService>();
    if (_store) _store->SetChannel(_channel);
    // Once every service of the context has started listening.
    CallNextFrame(this, [this] {
        // Set first, so that a grant received from here on is credited at once and does not wait
        // in OwedOrders.
        _hasAppContext = true;
        if (_store) _store->DeliverPendingPurchases();
        CreditOwedOrders();
    });
}

void IapManager::SetupIAPConfig(IConfig& config, bool registerWithStore) {
    // Only the map by uid is emptied. The map by store id keeps the last record of a product that
    // an update dropped, so an item already in the catalogue still finds its record.
    _iapConfigs.clear();
    for (const auto& [uid, record] : config.Get<ProductRecord>()) {
        _iapConfigs.insert_or_assign(uid, record);
        const std::string storeId = record.GoogleId();
        // A product with no store id can be looked up by its uid but is not registered for sale.
        if (storeId.empty()) continue;
        if (registerWithStore && _store) _store->RegisterProduct(storeId, record.ProductType());
        _platformIapStoreMarketItemConfigs.insert_or_assign(storeId, record);
    }
    // This is the manager's own signal, not the one of IConfig. It is raised after both maps are
    // filled, so listeners already read the new records.
    OnConfigUpdated(config);
}

void IapManager::SetupIAPConfigs(IConfig& config, const UpdatedConfigs& updated) {
    // A product that an update adds is known from now on, but the store sells it only from the next start.
    if (updated.Overlaps<ProductRecord, PBConfig::IAPStoreVirtualItemPackConfig, PBConfig::IAPStoreVirtualItemConfig,
                         PBConfig::ResourcesConfig, PBConfig::BoosterConfig, PBConfig::IAPStoreCategoryConfig,
                         PBConfig::VIPProductsConfg>())
        SetupIAPConfig(config, false);
}

void IapManager::OnInitialized(std::span<const std::shared_ptr<StoreProduct>> products) {
    for (const auto& product : products) {
        const ProductRecord* record = _platformIapStoreMarketItemConfigs.Find(product->StoreId);
        // A product that the store knows but the records do not is logged and left out of the
        // catalogue, since it has no category or reward to go by.
        if (!record) {
            BDebug::LogError(LogCat::Iap, "No product record for {}", product->StoreId);
            continue;
        }
        auto& list = _itemsByCategory[record->Category()];
        list.push_back(product);
        _items.insert_or_assign(product->StoreId, product);
    }
    // The stable sort keeps the store's sequence among equal orders: products A, B and C with
    // orders 20, 10 and 10 end up as B, C, A.
    for (auto& [category, list] : _itemsByCategory)
        std::ranges::stable_sort(list,
                                 [this](const auto& a, const auto& b) { return ComparePurchasableItem(*a, *b) < 0; });
    _ready = true;
}

int IapManager::ComparePurchasableItem(const StoreProduct& a, const StoreProduct& b) const {
    const ProductRecord* first = _platformIapStoreMarketItemConfigs.Find(a.StoreId);
    const ProductRecord* second = _platformIapStoreMarketItemConfigs.Find(b.StoreId);
    // A product without a record goes after one with.
    if (!first || !second) return first ? -1 : second ? 1 : 0;
    // The sign decides: order 10 against 30 gives -20, so `a` goes first, and equal orders give 0.
    return first->Order() - second->Order();
}

void IapManager::OnInitializeFailed(const std::string& reason) {
    BDebug::LogError(LogCat::Iap, "The store did not connect: {}", reason);
}

void IapManager::LogNotInitialized() const {
    BDebug::LogError(LogCat::Iap, "IAP Manager wasn't initialized by the store");
}

bool IapManager::CanPurchase() const {
    if (!IsInitialized()) {
        LogNotInitialized();
        return false;
    }
    return !_current;
}

bool IapManager::InitiatePurchase(const std::string& id, std::string transactionTag, std::string purchaseSource,
                                  OnPurchaseFinished onPurchaseCompleted) {
    auto order = std::make_shared<PurchaseOrder>();
    // An empty record for an unknown store id. OnPurchaseSucceeded looks the record up again and
    // replaces this one.
    order->Record = GetIapConfigFromPlatformUid(id);
    order->StoreId = id;
    order->Params.TransactionTag = std::move(transactionTag);
    order->Params.PurchaseSource = std::move(purchaseSource);
    order->OnFinished = std::move(onPurchaseCompleted);
    return InitiatePurchase(std::move(order));
}

bool IapManager::InitiatePurchase(std::shared_ptr<PurchaseOrder> order) {
    // An empty source is only logged; the purchase goes on.
    if (order->Params.PurchaseSource.empty())
        BDebug::LogError(LogCat::Iap, "IAP Manager InitiatePurchase was called with empty purchaseSource");
    if (!IsInitialized()) {
        LogNotInitialized();
        return false;
    }
    if (_current) {
        BDebug::LogError(LogCat::Iap, "Purchase in progress {}", _current->StoreId);
        return false;
    }
    order->HasFlow = true;
    // Replaces whatever visuals the caller put into the order.
    order->Visuals = {.IsShowFlyingIcons = true, .IsShowFloatingIcons = false, .IsShowWalletBarIncrement = true};
    order->Stage = PurchaseOrder::Stage::Asked;
    // The order must be in place before the store is asked, because the outcome is matched against
    // _current; an answer that came during the call would otherwise find no order.
    _current = std::move(order);
    _store->Purchase(_current->StoreId);
    // Tells only that the store was asked. Whether the player paid comes later through OnFinished.
    return true;
}

void IapManager::OnPurchaseFailed(const std::shared_ptr<StoreProduct>& product, const std::string& reason) {
    EndPurchasesFunnel();
    ActivityDimmer::Hide();
    // The order is taken out of _current before its callback runs, so the callback can start
    // another purchase without being refused.
    const std::shared_ptr<PurchaseOrder> order = std::exchange(_current, {});
    if (!order) return;
    order->Stage = PurchaseOrder::Stage::Failed;
    // The store reports a cancelled purchase as a failure too; only the reason tells the two
    // apart.
    order->Cancelled = reason == PlatformStore::CancelledReason;
    // The callback is moved out of the order before the call, so it runs at most once and what it
    // captured is released afterwards.
    if (order->OnFinished) std::exchange(order->OnFinished, {})(false, product);
}

std::shared_ptr<PurchaseOrder> IapManager::OrderOf(const std::shared_ptr<StoreProduct>& product, bool askedFor) {
    // Both tests are needed: a leftover purchase reported while another product is being bought
    // must not take over that order and its callback.
    if (askedFor && _current && _current->StoreId == product->StoreId) return _current;
    // An order that an earlier run left open: nobody's flow shows it, and it is credited under the store's own tag.
    auto order = std::make_shared<PurchaseOrder>();
    order->StoreId = product->StoreId;
    return order;
}

// Credits the product in a fixed sequence: history entry and reward, save, confirmation to the
// store, then the callback and the event. An order id already in the history skips all of this and
// is only confirmed.
void IapManager::OnPurchaseSucceeded(const std::shared_ptr<StoreProduct>& product, bool askedFor) {
    const std::shared_ptr<PurchaseOrder> order = OrderOf(product, askedFor);
    order->Product = product;
    // The game was killed after the credit was saved and before the server heard of it: the server still holds the
    // order open, and it is only closed now.
    if (_playerManager->Player().HasCreditedOrder(product->TransactionId)) {
        std::ignore = LedgerMark::Take(*_playerManager->Player().PlayerDO().Ledger, product->GrantId);
        return _store->ConfirmPendingPurchase(*product);
    }
    const ProductRecord record = GetIapConfigFromPlatformUid(product->StoreId);
    order->Record = record;
    // A funnel still running from before is sent first, so the new one starts under this product's
    // uid.
    if (FunnelTracker::IsRunning(Funnel::Purchases)) FunnelTracker::SendFunnel(Funnel::Purchases);
    FunnelTracker::StartFunnel(Funnel::Purchases, record.Uid());

    Step("Analytics Log");
    Analytics::LogIapCurrency(IAPPurchaseEvent(PurchaseReport{
        .EventId = product->TransactionId,
        .Price = record.PriceUsd(),
        .LocalizePrice = product->LocalizedPrice,
        .ProductId = record.Uid(),
        .StoreProductId = product->StoreId,
        .ProductFamily = record.Category(),
        .Amount = 1,
        .IsoCurrency = product->IsoCurrencyCode,
        .Receipt = product->Receipt,
        .PurchaseSource = order->Params.PurchaseSource,
        .PurchasePathString = PurchasePath::GetPath(),
    }));
    const double totalUsdPrice = record.PriceUsd();

    Step("Player IAP Record");
    // Seconds since the Unix epoch: 86400 would become "January 02, 1970" in the user property
    // below.
    const double now = _timeManager ? _timeManager->CurrentTimeStamp() : 0;
    // The history entry is made before SaveSync, together with the reward, so the saved game that
    // knows the order also holds what it gave.
    _playerManager->Player().AddIAPRecord(record.Uid(), record.PriceUsd(), now, product->TransactionId);
    std::ignore = LedgerMark::Take(*_playerManager->Player().PlayerDO().Ledger, product->GrantId);
    LedgerMark::KeepRecord(*_playerManager->Player().PlayerDO().Ledger, product->GrantRecord);

    Step("SetUserProperty");
    Analytics::SetUserProperty("last_purchase_date", FormatDate(FromUnixTimeSecondsUtc(now), "MMMM dd, yyyy", "EN"));

    Step(fmt::format("AssignIapReward iapConfig.Uid={}", record.Uid()));
    AssignIapReward(record, *order);
    order->Stage = PurchaseOrder::Stage::Credited;

    Step("ConfirmPendingPurchase");
    // Only once the credit is on the disk: an order that the server still holds open is credited at the next start.
    _playerManager->SaveSync();
    order->Stage = PurchaseOrder::Stage::Saved;
    _store->ConfirmPendingPurchase(*product);

    Step("Dimmer");
    ActivityDimmer::Hide();
    // Released before the callback and the event, so that either can start a new purchase. The
    // comparison keeps a purchase still in progress when this report belonged to an older order.
    if (_current == order) _current.reset();

    Step("OnPurchaseCompleted callback");
    if (order->OnFinished) std::exchange(order->OnFinished, {})(true, product);

    // Comes after the callback, so the flow that started the purchase hears of it before the
    // event's listeners do. HasFlow tells them whether there was such a flow.
    Step("Trigger IapPurchasedEvent");
    _eventDispatcher->TriggerEvent(IapPurchasedEvent(IapPurchaseData{
        .Product = product, .Success = true, .TotalUsdPrice = totalUsdPrice, .HasFlow = order->HasFlow}));
    EndPurchasesFunnel();
}

void IapManager::CreditOwedOrders() {
    Player& player = _playerManager->Player();
    if (player.PlayerDO().OwedOrders.empty()) return;
    // The list is moved out before the loop, so an order added while crediting goes into the
    // emptied list and does not disturb the one being walked.
    for (const PBGame::PBIAPRecord& order : std::exchange(player.PlayerDO().OwedOrders, {})) {
        // Also covers an order listed twice: the first pass enters it in the history, and the
        // second finds it there.
        if (player.HasCreditedOrder(order.OrderId)) continue;
        // In the history even when its product has left the configs, so that no later login owes it again.
        player.AddIAPRecord(order.Uid, order.PriceUSD, order.Timestamp, order.OrderId);
        const ProductRecord record = GetIapConfig(order.Uid);
        if (!record) {
            BDebug::LogError(LogCat::Iap, "No product {} to credit the order {} with", std::string(order.Uid),
                             std::string(order.OrderId));
            continue;
        }
        // The blank order carries no tag or callback from a flow. This path sends neither the
        // purchase report nor IapPurchasedEvent.
        AssignIapReward(record, PurchaseOrder());
    }
    // One save after the loop covers all the orders credited in it.
    _playerManager->SaveSync();
}

bool IapManager::ReceiveGrant(const PBGame::PBGrant& grant) {
    Player& player = _playerManager->Player();
    const std::string orderId = grant.Detail;
    // Without an order id a repeat could not be recognised, so the grant is refused.
    if (orderId.empty()) return false;
    const bool isOwed = std::ranges::any_of(player.PlayerDO().OwedOrders,
                                            [&orderId](const auto& order) { return order.OrderId == orderId; });
    // An order already credited or owed counts as received and is not added again.
    if (player.HasCreditedOrder(orderId) || isOwed) return true;
    player.PlayerDO().OwedOrders.push_back({.Uid = grant.Item,
                                            .PriceUSD = GetIapConfig(grant.Item).PriceUsd(),
                                            .Timestamp = static_cast<double>(grant.Time),
                                            .OrderId = orderId});
    // Before the app context the map's arrival credits it.
    if (_hasAppContext) CreditOwedOrders();
    return true;
}

// A new IapType needs its own case here, because a type without one falls to the default and
// credits nothing.
void IapManager::AssignIapReward(const ProductRecord& record, const PurchaseOrder& order) {
    switch (record.Type()) {
        case static_cast<int>(IapType::RegularCurrency):
            return AssignCurrency(WalletCurrencies::REGULAR_CURRENCY, record, order);
        case static_cast<int>(IapType::PremiumCurrency):
            return AssignCurrency(WalletCurrencies::PREMIUM_CURRENCY, record, order);
        case static_cast<int>(IapType::Other): return AssignOther(record, order);
        default: return;
    }
}

// The common part of a purchase's transaction, so that the currency and the item paths carry the
// same analytics, visuals and tag; callers add only what was bought.
Transaction IapManager::Purchased(const ProductRecord& record, const PurchaseOrder& order) const {
    return Transaction()
        .SetAnalyticsData(CurrencyFlow::IAP::Name, CurrencyFlow::IAP::GetTypeFromIapConfig(record), record.Uid())
        .SetVisualOptions(order.Visuals)
        .AddTag(order.Params.TransactionTag);
}

void IapManager::AssignCurrency(std::string_view currency, const ProductRecord& record, const PurchaseOrder& order) {
    // Set before the transaction, so code that reacts to the credit already gets this product from
    // GetLastPurchasedItemConfig.
    _iapStoreMarketItemConfig = record;
    _walletManager->TransactionController().MakeTransaction(Purchased(record, order).Buy(currency, record.Amount()));
}

void IapManager::AssignOther(const ProductRecord& record, const PurchaseOrder& order) {
    _iapStoreMarketItemConfig = record;
    const auto rewards = record.RewardOrdered();
    if (!rewards) return;
    // The reward and the expression are independent, and a product may have either or both. The
    // wallet transaction is made before the expression is evaluated.
    if (rewards.Reward().size() > 0) AddWalletWithPurchasedItems(record, order);
    if (!rewards.Expression().empty()) _luaManager->Evaluate(rewards.Expression());
}

void IapManager::AddWalletWithPurchasedItems(const ProductRecord& record, const PurchaseOrder& order) {
    CurrencyDictionary bought;
    // Counts are set, not added up: two pairs of the same uid with 5 and then 3 leave 3.
    for (const auto pair : record.RewardOrdered().Reward()) bought[pair.Uid()] = pair.Count();
    // All the items go into one transaction. Floating icons are turned off here as well, since
    // orders that did not pass through InitiatePurchase have not had their visuals set there.
    _walletManager->TransactionController().MakeTransaction(
        Purchased(record, order).Buy(std::move(bought)).SetIsShowFloatingIcons(false));
}

const std::vector<std::shared_ptr<StoreProduct>>* IapManager::GetPurchasableItems(std::string_view category) const {
    // The pointer leads into the manager's own map, which Initialize empties, so it must not be
    // kept across that call.
    return _itemsByCategory.Find(category);
}

std::shared_ptr<StoreProduct> IapManager::GetPurchasableItem(std::string_view storeId) const {
    const auto* found = _items.Find(storeId);
    return found ? *found : nullptr;
}

std::shared_ptr<StoreProduct> IapManager::GetPurchasableItemByConfigId(std::string_view uid) const {
    const ProductRecord* record = _iapConfigs.Find(uid);
    // Null for an unknown uid, and also for a known product that the store did not return.
    return record ? GetPurchasableItem(record->GoogleId()) : nullptr;
}

IapManager::ProductRecord IapManager::GetIapConfig(std::string_view uid) const {
    const ProductRecord* record = _iapConfigs.Find(uid);
    return record ? *record : ProductRecord();
}

IapManager::ProductRecord IapManager::GetIapConfigFromPlatformUid(std::string_view storeId) const {
    // This map keeps products that an update dropped, so a record may be found here after
    // GetIapConfig has stopped finding it.
    const ProductRecord* record = _platformIapStoreMarketItemConfigs.Find(storeId);
    return record ? *record : ProductRecord();
}

}  // namespace QFN
