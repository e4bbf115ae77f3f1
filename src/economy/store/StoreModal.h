#pragma once

#include <functional>

#include "base/OrderedMap.h"
#include "config_records/StoreRecords.h"
#include "core/events/Events.h"
#include "economy/store/StoreItems.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

class GenericModalFactory;
class IConfig;
class IEventDispatcher;
class INetworkStatusObserver;
class IapManager;
class IapPurchaseProcessor;
class LuaManager;
class IWonderConstructions;
class MonetizrManager;
class StoreModalViewPresenter;
class WalletManager;
struct IEvent;

/// The store pop-up has closed.
QFN_EVENT(OnStoreHidden);

/// The shop: a row of category tabs and, for the chosen one, its items. Only the boosters work without a connection.
/// Made once by the modal builder and reused; each showing builds the items again.
class StoreModalController : public BaseModalsController<StoreModalViewPresenter> {
public:
    static constexpr auto CATEGORY_REGULAR = "regular";
    static constexpr auto CATEGORY_FEATURED = "featured";
    static constexpr auto CATEGORY_PREMIUM = "premium";
    static constexpr auto CATEGORY_BOOSTS = "boosts";
    static constexpr auto CATEGORY_VIP = "vip";
    static constexpr auto GEMS_ITEM_ID = "GemsTitle";

    using BaseModalsController::Setup;
    using BaseModalsController::Show;

    void Show(StoreCategory categoryToOpen, bool isResourcesInsufficient, ShowMode showMode,
              std::string tag = ModalsTags::Iap);
    /// At the category that holds the item, scrolled to it.
    void Show(std::string_view itemUid, bool isResourcesInsufficient, ShowMode showMode);
    /// Runs once: at the close button, when the no-connection pop-up that stood in for the store closes, or when a
    /// purchase closes the store. A booster bought leaves the store open, and runs nothing.
    void SetupOnCloseAction(std::function<void()> closeAction) { _closeAction = std::move(closeAction); }
    void SetupTabsVisibility(bool shouldTabsBeVisible) { _shouldTabsBeVisible = shouldTabsBeVisible; }

    [[nodiscard]] bool ShouldShowExtended() const { return _shouldShowExtended; }
    void SetShouldShowExtended(bool value);

    [[nodiscard]] const std::string* CurrentCategory() const {
        return _currentCategory ? &_currentCategory->Uid : nullptr;
    }
    [[nodiscard]] const std::vector<std::shared_ptr<const PBConfig::IAPStoreCategoryConfig>>& Categories() const {
        return _categoriesConfig;
    }

    [[nodiscard]] int DisplayPriority() const override { return 500; }

private:
    using CategoryRecord = PBConfig::IAPStoreCategoryConfig;

    void OnInitializeByContext(IContext& context) override;
    void OnSetView() override;
    void OnShow() override;
    void OnPostShow() override;
    void OnHide() override;
    void OnCloseButton() override;
    /// The store opens as the wallet does.
    void PlayOpenningSound() override;

    void SetupConfigs(IConfig& config);
    void LoadCategories();
    void CacheStoreItems();
    [[nodiscard]] std::shared_ptr<Store::StoreItem> CreateStoreItem(const PBConfig::IAPStoreItemConfig& entry);
    [[nodiscard]] bool Holds(const std::string& predicate, bool cached = true);

    void SetItemToScrollTo(std::string_view itemUid);
    void SetCategoryToOpen(StoreCategory category);
    void SelectCategory(StoreCategory category);
    void OnSelectCategory(const std::shared_ptr<const CategoryRecord>& category);
    void Refillitems(const std::shared_ptr<const CategoryRecord>& category);
    void OnWalletWidgetClick(StoreCategory category);
    void OnShowMore();
    void OnBuyItemClick(std::shared_ptr<Store::StoreItem> item);
    void OnBuyOfferClick(std::shared_ptr<Store::StorePackItem> pack, int index);
    void SuccessCallback(const std::shared_ptr<Store::StoreItem>& bought);
    void RunCloseActionOnce();
    [[nodiscard]] bool IsOnline() const;
    [[nodiscard]] std::shared_ptr<const CategoryRecord> FindCategory(std::string_view uid) const;

    IapManager* _iapManager = nullptr;
    IapPurchaseProcessor* _iapPurchaseProcessor = nullptr;
    LuaManager* _luaManager = nullptr;
    WalletManager* _walletManager = nullptr;
    IConfig* _config = nullptr;
    INetworkStatusObserver* _network = nullptr;
    IEventDispatcher* _events = nullptr;
    GenericModalFactory* _genericModalFactory = nullptr;
    IWonderConstructions* _wonders = nullptr;
    MonetizrManager* _monetizrManager = nullptr;

    std::vector<std::shared_ptr<const CategoryRecord>> _categoriesConfig;
    std::optional<OrderedMap<std::string, std::vector<std::shared_ptr<Store::StoreItem>>>> _itemsPerCategory;
    std::shared_ptr<const CategoryRecord> _currentCategory;
    std::shared_ptr<const PBConfig::IAPPromotionConfig> _currentPromotion;
    std::function<void()> _closeAction;
    StoreCategory _categoryToOpen = StoreCategory::Regular;
    std::string _itemToScrollTo;
    bool _shouldShowExtended = false;
    bool _isResourcesInsufficient = false;
    bool _shouldTabsBeVisible = true;
};

}  // namespace QFN
