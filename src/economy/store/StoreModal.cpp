/*
 * Runs the store pop-up, from choosing what it lists to claiming what was bought. Configs yield a
 * sorted list of categories, and their items are built lazily into a cache that is dropped
 * whenever the configs, the extended flag or a new showing may change the result. Showing first
 * settles the category and an optional item to scroll to, then the view is filled and its signals
 * come back here as selections and purchases. A successful purchase opens the claim pop-up, whose
 * close callback depends on the current category and promotion.
 */
#include "economy/store/StoreModal.h"

#include "config/IConfig.h"
#include "config_records/BoosterRecords.h"
#include "config_records/EconomyRecords.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "economy/ads/IWonderConstructions.h"
#include "economy/merch/MonetizrManager.h"
#include "economy/store/BoosterBought.h"
#include "economy/store/IapManager.h"
#include "economy/store/IapPurchaseModal.h"
#include "economy/store/IapPurchaseProcessor.h"
#include "economy/store/StoreModalView.h"
#include "economy/store/StoreProduct.h"
#include "economy/ui/topbar/TopBar.h"
#include "economy/wallet/WalletManager.h"
#include "economy/wheel/GachaPopups.h"
#include "expr/LuaManager.h"
#include "expr/SessionPredicates.h"
#include "log/BDebug.h"
#include "net/NetworkStatusManager.h"
#include "ui/framework/actions/GenericModalFactory.h"

namespace QFN {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values other than EOF.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Gives the form in which categories are compared, so StoreCategory::VIP becomes "vip".
std::string UidOf(StoreCategory category) { return Lower(ToString(category)); }

}  // namespace

void StoreModalController::OnInitializeByContext(IContext& context) {
    _iapManager = context.Link<IapManager>();
    _iapPurchaseProcessor = context.Link<IapPurchaseProcessor>();
    _luaManager = context.Link<LuaManager>();
    _walletManager = context.Link<WalletManager>();
    _config = context.Link<IConfig>();
    // The observer is optional; without it IsOnline answers true.
    _network = context.TryResolve<INetworkStatusObserver>();
    _events = context.Link<IEventDispatcher>();
    _genericModalFactory = context.Link<GenericModalFactory>();
    _wonders = context.Link<IWonderConstructions>();
    _monetizrManager = context.Link<MonetizrManager>();
    SetupConfigs(*_config);
    // Removing before adding keeps a single subscription even if the controller is initialised
    // again.
    _iapManager->OnConfigUpdated.Remove(this, &StoreModalController::SetupConfigs);
    _iapManager->OnConfigUpdated.Add(this, &StoreModalController::SetupConfigs);
}

void StoreModalController::SetupConfigs(IConfig& config) {
    _config = &config;
    // Items built from the former config must not outlive it. They are not rebuilt here but at the
    // next CacheStoreItems.
    _itemsPerCategory.reset();
    LoadCategories();
}

// An empty predicate holds even without a Lua manager, while a non-empty one then fails, which
// hides what it guards.
bool StoreModalController::Holds(const std::string& predicate, bool cached) {
    if (predicate.empty()) return true;
    if (!_luaManager) return false;
    return cached ? _luaManager->CachedEvaluateExpression(predicate) : _luaManager->EvaluateExpression(predicate);
}

void StoreModalController::LoadCategories() {
    _categoriesConfig.clear();
    if (!_config) return;
    for (const auto& [uid, category] : _config->Get<CategoryRecord>())
        if (Holds(category->Predicate, false)) _categoriesConfig.push_back(category);
    // The sort is stable, so categories with equal Order keep the config's sequence: A with 2, B
    // with 1 and C with 2 come out as B, A, C.
    std::ranges::stable_sort(_categoriesConfig, {}, [](const auto& category) { return category->Order; });
}

void StoreModalController::CacheStoreItems() {
    // The optional itself marks the cache as built, so even an empty map is not built twice.
    // Resetting it is how other methods ask for a rebuild.
    if (_itemsPerCategory) return;
    _itemsPerCategory.emplace();
    for (const auto& category : _categoriesConfig) {
        // Such a category gets no entry at all, which SetCategoryToOpen takes as absent. One whose
        // items are all refused below still gets an entry, with an empty list.
        if (!category->Visible || category->Items.empty()) continue;
        std::vector<std::shared_ptr<Store::StoreItem>> items;
        for (const PBConfig::IAPStoreItemConfig& entry : category->Items) {
            if (!Holds(entry.Predicate)) continue;
            if (auto item = CreateStoreItem(entry)) items.push_back(std::move(item));
        }
        _itemsPerCategory->insert_or_assign(std::string(category->Uid), std::move(items));
    }
}

// Turns a config entry into the matching kind of item. Null means that the entry cannot be offered
// now, and CacheStoreItems leaves it out.
std::shared_ptr<Store::StoreItem> StoreModalController::CreateStoreItem(const PBConfig::IAPStoreItemConfig& entry) {
    using enum PBConfig::StoreItemType;
    std::shared_ptr<Store::StoreItem> made;
    switch (entry.Type) {
        case Market: {
            const auto product = _iapManager ? _iapManager->GetPurchasableItemByConfigId(entry.ItemUid) : nullptr;
            if (!product || !product->AvailableToPurchase) return nullptr;
            // Takes two lookups: the entry's config id finds the product, and the product's store
            // id finds the record with its texts and reward. Both have to allow the sale.
            const auto record = _iapManager->GetIapConfigFromPlatformUid(product->StoreId);
            if (!record.Visible() || !record.Enabled()) return nullptr;
            auto item = std::make_shared<Store::StoreIapItem>();
            item->Name = record.Name();
            item->Description = record.Description();
            item->Icon = record.Icon();
            item->IconPrefab = record.IconPrefab();
            item->PriceStr = product->LocalizedPriceString;
            item->SaleLoc = record.DiscountOfId();
            item->SaleText = record.SaleBadgeText();
            item->Product = product;
            item->IapType = record.Type();
            item->Amount = record.Amount();
            // Here Price carries the record's category and amount, not the cost; the sum to pay is
            // the text in PriceStr.
            item->Price = {{record.Category(), record.Amount()}};
            item->Reward = record.RewardOrdered();
            made = item;
            break;
        }
        case Virtual: {
            const auto record = _config->GetFromDictionary<PBConfig::IAPStoreVirtualItemConfig>(entry.ItemUid);
            if (!record) return nullptr;
            auto item = std::make_shared<Store::StoreVirtualItem>();
            // Without a price record the map stays empty, and Purchase then does nothing.
            if (record->Price) item->Price = record->Price->Currencies;
            item->Reward = record->Reward;
            made = item;
            break;
        }
        case Pack: {
            const auto pack = _config->GetFromDictionary<PBConfig::IAPStoreVirtualItemPackConfig>(entry.ItemUid);
            if (!pack) return nullptr;
            const bool isResource = _config->Get<PBConfig::ResourcesConfig>().contains(pack->ItemUid);
            const bool isBooster = _config->Get<PBConfig::BoosterConfig>().contains(pack->ItemUid);
            if (!isResource && !isBooster) return nullptr;
            auto item = std::make_shared<Store::StorePackItem>();
            item->Icon = pack->Icon;
            item->Name = pack->Name;
            item->Description = pack->Description;
            for (const auto& size : pack->Packs) {
                // A size needs exactly one currency, as the first key alone picks the price icon.
                // Skipped sizes leave no gap: if the second of three is dropped, the third becomes
                // offer 1, and that is the index the purchase uses.
                if (!size.Price || size.Price->Currencies.size() != 1) continue;
                const bool booster = pack->Type == PBConfig::StorePackType::Booster;
                if (!booster && pack->Type != PBConfig::StorePackType::Resource) continue;
                auto offer = std::make_shared<Store::StoreVirtualItem>();
                // The sizes share the pack's config uid; the resource or booster they bring is
                // named in the reward.
                offer->Uid = entry.ItemUid;
                const auto currency =
                    _config->GetFromDictionary<PBConfig::ResourcesConfig>(size.Price->Currencies.begin()->first);
                if (currency) offer->Icon = currency->Icon;
                offer->Price = size.Price->Currencies;
                offer->Amount = size.Amount;
                PBConfig::IAPReward reward;
                (booster ? reward.Boosters : reward.Resources)
                    .insert_or_assign(std::string(pack->ItemUid), size.Amount);
                offer->Reward = std::move(reward);
                // Each size does its own buying and so needs the services itself; the Init at the
                // end reaches only the pack.
                offer->Init(_iapPurchaseProcessor, _walletManager);
                item->Items.push_back(std::move(offer));
            }
            made = item;
            break;
        }
        case VIP: made = std::make_shared<Store::StoreVIPItem>(); break;
        case Generic: made = std::make_shared<Store::GenericStoreItem>(); break;
        default: return nullptr;
    }
    made->Type = entry.Type;
    made->Uid = entry.ItemUid;
    made->Prefab = entry.Prefab;
    made->Predicate = entry.Predicate;
    made->Init(_iapPurchaseProcessor, _walletManager);
    return made;
}

bool StoreModalController::IsOnline() const { return !_network || _network->IsNetworkReachable(); }

void StoreModalController::RunCloseActionOnce() {
    // The member is emptied before the action runs, so a second call does nothing, and a new close
    // action set from inside the running one is kept.
    if (const auto action = std::exchange(_closeAction, {})) action();
}

void StoreModalController::SetShouldShowExtended(bool value) {
    if (_shouldShowExtended == value) return;
    _shouldShowExtended = value;
    // The next CacheStoreItems then evaluates the item predicates anew. Setting the same value
    // again keeps the cache and sends no event.
    _itemsPerCategory.reset();
    if (_events) _events->TriggerEvent(ShowExtendedStoreIapEvent(value));
}

void StoreModalController::Show(StoreCategory categoryToOpen, bool isResourcesInsufficient, ShowMode showMode,
                                std::string tag) {
    if (!IsOnline()) {
        if (_genericModalFactory)
            _genericModalFactory->ShowNoConnectionModal(Bind(this, [this](int) { RunCloseActionOnce(); }));
        return;
    }
    _isResourcesInsufficient = isResourcesInsufficient;
    // Each showing builds the items afresh, since predicates and product availability may have
    // changed since the last one.
    _itemsPerCategory.reset();
    SetCategoryToOpen(categoryToOpen);
    if (_wonders) _wonders->ValidateFailedWonders();
    ShowModal(showMode, std::move(tag));
}

void StoreModalController::Show(std::string_view itemUid, bool isResourcesInsufficient, ShowMode showMode) {
    // Must come first, as it sets the _categoryToOpen passed on below. If no category lists the
    // item, the category chosen earlier stays.
    SetItemToScrollTo(itemUid);
    Show(_categoryToOpen, isResourcesInsufficient, showMode, ModalsTags::Iap);
}

void StoreModalController::SetItemToScrollTo(std::string_view itemUid) {
    // The extended flag is set before the search because changing it drops the cache that the
    // search reads.
    SetShouldShowExtended(true);
    CacheStoreItems();
    for (const auto& category : _categoriesConfig) {
        const auto* items = _itemsPerCategory->Find(category->Uid);
        if (!items || std::ranges::none_of(*items, [&](const auto& item) { return item->Uid == itemUid; })) continue;
        // Regular stands in when the category's uid matches no StoreCategory value.
        _categoryToOpen = StoreCategory::Regular;
        for (const StoreCategory value : EnumValues<StoreCategory>())
            if (UidOf(value) == Lower(category->Uid)) _categoryToOpen = value;
        _itemToScrollTo = itemUid;
        return;
    }
}

void StoreModalController::SetCategoryToOpen(StoreCategory category) {
    _categoryToOpen = category;
    CacheStoreItems();
    // A pending scroll target has already settled the category, so it is not checked again.
    // Otherwise the category stays only if the cache has an entry for it.
    if (!_itemToScrollTo.empty() || _itemsPerCategory->contains(UidOf(category))) return;
    if (category == StoreCategory::Premium) {
        // Without a premium category the store looks for the gems item wherever it is listed, and
        // opens that category scrolled to it.
        SetItemToScrollTo(GEMS_ITEM_ID);
    } else {
        _categoryToOpen = StoreCategory::Regular;
    }
}

void StoreModalController::OnSetView() {}

void StoreModalController::PlayOpenningSound() { AudioProxy::PlaySound("OpenWallet"); }

void StoreModalController::OnShow() {
    // Handlers are removed before they are added, so that showing twice without a hide does not
    // make one tap count twice.
    View->OnCategorySelected.RemoveAll(this);
    View->OnBuyItemClick.RemoveAll(this);
    View->OnBuyOfferClick.RemoveAll(this);
    View->OnShowMore.RemoveAll(this);
    View->OnWalletWidgetClick.RemoveAll(this);
    CacheStoreItems();
    View->OnCategorySelected.Add(this, &StoreModalController::OnSelectCategory);
    View->OnBuyItemClick.Add(this, &StoreModalController::OnBuyItemClick);
    View->OnBuyOfferClick.Add(this, &StoreModalController::OnBuyOfferClick);
    View->OnShowMore.Add(this, &StoreModalController::OnShowMore);
    View->OnWalletWidgetClick.Add(this, &StoreModalController::OnWalletWidgetClick);
    View->SetInsufficientText(_isResourcesInsufficient);
    View->FillCategories(_categoriesConfig);
    View->SetupTabsVisibility(_shouldTabsBeVisible);
    if (_events)
        _events->TriggerEvent(
            TopBarController::ChangeTemporaryVisibilityEvent(TopBarWidgets::Lives | TopBarWidgets::Coins, false, 0));
    // Comes last, when the view already has its categories and tabs.
    SelectCategory(_categoryToOpen);
}

void StoreModalController::OnPostShow() {}

// Expects a lower-case uid, since only the config's side is lowered here.
std::shared_ptr<const PBConfig::IAPStoreCategoryConfig> StoreModalController::FindCategory(std::string_view uid) const {
    for (const auto& category : _categoriesConfig)
        if (Lower(category->Uid) == uid) return category;
    return nullptr;
}

void StoreModalController::SelectCategory(StoreCategory category) {
    // Does nothing when the category is not in the list, for example because its predicate failed.
    if (const auto record = FindCategory(UidOf(category))) OnSelectCategory(record);
}

void StoreModalController::OnSelectCategory(const std::shared_ptr<const CategoryRecord>& category) {
    if (!category) return;
    // Offline, only the boosts category can be selected; for others the message appears and the
    // current selection stays.
    if (!IsOnline() && category->Uid != CATEGORY_BOOSTS) {
        if (_genericModalFactory) _genericModalFactory->ShowNoConnectionModal();
        return;
    }
    // SuccessCallback reads this to decide whether a wheel follows the claim.
    _currentPromotion = category->PromotionUid.empty() || !_config
                            ? nullptr
                            : _config->GetFromDictionary<PBConfig::IAPPromotionConfig>(category->PromotionUid);
    View->SelectCategory(*category);
    Refillitems(category);
    // Assigned after the refill, which compares the old value with the new category to tell the
    // view whether the category changed.
    _currentCategory = category;
}

void StoreModalController::Refillitems(const std::shared_ptr<const CategoryRecord>& category) {
    CacheStoreItems();
    const auto* found = _itemsPerCategory->Find(category->Uid);
    const std::vector<std::shared_ptr<Store::StoreItem>> items = found ? *found : decltype(items)();
    // Checked again at each fill, so an item listed when the cache was built can be disabled later
    // without a rebuild.
    for (const auto& item : items) item->ShouldBeDisabled = !item->Predicate.empty() && !Holds(item->Predicate);
    View->FillItems(items, *category, _itemToScrollTo, _currentCategory != category);
    // The scroll target serves one fill; left in place, it would also hold back the category check
    // in SetCategoryToOpen.
    _itemToScrollTo.clear();
}

void StoreModalController::OnWalletWidgetClick(StoreCategory category) {
    View->StopScrollingToItem();
    // May change the category asked for, so the next line selects _categoryToOpen and not the
    // argument.
    SetCategoryToOpen(category);
    SelectCategory(_categoryToOpen);
}

void StoreModalController::OnShowMore() {
    SetShouldShowExtended(true);
    // Selects the same category again, which refills it from the rebuilt cache without reporting a
    // change of category to the view.
    if (_currentCategory) OnSelectCategory(_currentCategory);
}

void StoreModalController::OnBuyItemClick(std::shared_ptr<Store::StoreItem> item) {
    if (!item) return BDebug::LogError(LogCat::Iap, "buyable item == null");
    // In the VIP category a tap opens the merchandise offer and hides the store; the item's own
    // Purchase is not called.
    if (_currentCategory && _currentCategory->Uid == CATEGORY_VIP) {
        const auto product = _config ? _config->GetFromDictionary<PBConfig::VIPProductsConfg>(item->Uid) : nullptr;
        if (!product || !_monetizrManager) return;
        _monetizrManager->ShowOffer(std::string(product->MonetizrTag), false, "");
        Hide();
        return;
    }
    // The item rides with its flow's callback, which it holds.
    item->Purchase(Bind(this, [this, bought = std::weak_ptr(item)] { SuccessCallback(bought.lock()); }), {});
}

void StoreModalController::OnBuyOfferClick(std::shared_ptr<Store::StorePackItem> pack, int index) {
    if (!pack) return BDebug::LogError(LogCat::Iap, "Buy click item is null");
    // A negative index turns into a huge size_t and so fails the pack's range check. If the size
    // cannot be bought, the store moves to the regular category.
    pack->Purchase(static_cast<size_t>(index),
                   Bind(this, [this, bought = std::weak_ptr(pack)] { SuccessCallback(bought.lock()); }),
                   Bind(this, [this] { SelectCategory(StoreCategory::Regular); }));
}

// Shows the claim pop-up for a finished purchase. What happens after it closes is chosen here:
// boosts announce the booster, a promotion leads to its wheel, and otherwise nothing follows.
void StoreModalController::SuccessCallback(const std::shared_ptr<Store::StoreItem>& bought) {
    if (!ModalsBuilder || !bought) return;
    const auto claim = ModalsBuilder->CreateModalView<IAPClaimModalController>(ModalsType::IAPClaimModal);
    if (!claim) return;
    // A prefab takes precedence over the plain icon.
    if (!bought->IconPrefab.empty()) {
        claim->SetupPrefab(bought->IconPrefab, bought->Name, bought->BoughtAmount);
    } else {
        claim->Setup(bought->Icon, bought->Name, bought->BoughtAmount);
    }
    // What the purchase spent or brought may have changed which of the prices the wallet still covers.
    if (View) View->RefreshPrices();
    if (_currentCategory && _currentCategory->Uid == CATEGORY_BOOSTS) {
        // The store stays open over what opened it, which its close action brings back only as it closes.
        claim->SetupCloseCallback(Bind(this, [this, uid = bought->Uid] {
            // The bought uid is the pack's config key, so the pack is looked up to find the
            // booster's own uid for the event.
            if (const auto pack =
                    _config ? _config->GetFromDictionary<PBConfig::IAPStoreVirtualItemPackConfig>(uid) : nullptr;
                pack && _events)
                _events->TriggerEventNextFrame(BoosterBoughtEvent(std::string(pack->ItemUid), false));
        }));
    } else if (_currentPromotion) {
        claim->SetupCloseCallback(Bind(this, [this, uid = bought->Uid] {
            if (const auto wheel = ModalsBuilder->CreateModalView<StoreGachaController>(ModalsType::StoreGacha)) {
                wheel->SetupIapUid(uid);
                // The store is hidden below while the wheel is up, so its close action waits for
                // the wheel to close.
                wheel->SetupOnCloseAction(Bind(this, [this] { RunCloseActionOnce(); }));
                wheel->ShowModal(ShowMode::Immediate, ModalsTags::Iap);
            }
            HideModal();
        }));
    } else {
        claim->SetupCloseCallback({});
    }
    claim->ShowModal(ShowMode::Immediate, ModalsTags::Iap);
}

void StoreModalController::OnHide() {
    if (View) {
        View->OnCategorySelected.RemoveAll(this);
        View->OnBuyItemClick.RemoveAll(this);
        View->OnBuyOfferClick.RemoveAll(this);
        View->OnShowMore.RemoveAll(this);
        View->OnWalletWidgetClick.RemoveAll(this);
    }
    if (_events) _events->TriggerEvent(OnStoreHidden());
    // The state returns to its defaults, so the next showing does not inherit this one's category,
    // scroll target or extended list. The close action is left alone, because a wheel that follows
    // a purchase may still need it.
    _categoryToOpen = StoreCategory::Regular;
    _itemToScrollTo.clear();
    SetShouldShowExtended(false);
    _currentCategory.reset();
    _shouldTabsBeVisible = true;
}

void StoreModalController::OnCloseButton() {
    IModalsController::OnCloseButton();
    // Runs after the base has handled the button, and does nothing if the action has already been
    // used.
    RunCloseActionOnce();
}

}  // namespace QFN
