#pragma once

// The view side of the store pop-up: the tabs, and the items in rows of a scrolling list.

#include "assets/pools/GoPool.h"
#include "assets/resources/HeldResource.h"
#include "config_records/StoreRecords.h"
#include "economy/store/StoreItemViews.h"
#include "economy/store/StoreItems.h"
#include "economy/wallet/WalletObservers.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/Routine.h"
#include "ui/framework/views/ViewPresenter.h"

namespace QFN {

class AsyncLoadableImage;
class HyperLinksHandler;
class Image;
class IModalsBuilder;
class IPassportPage;
class IUIWalletManager;
class Button;
class CurrencyIconsLoader;
class WalletManager;
class LightweightWalletWidget;
class LocalizedTextPro;
class ScrollView;
class Template;

/// Makes the item views by template name, from one pool each.
class StoreItemsFactory : public Component {
public:
    static void Describe(TypeBuilder<StoreItemsFactory>& type);

    /// None, after an error line, for a name that it has no template for.
    Node* Create(const std::string& itemType);
    void Release(const std::string& itemType, Node& item);
    void ReleaseAll();

private:
    void OnWake() override { Init(); }
    void Init();

    std::vector<Asset<Template>> _prefabsPairs;
    Ref<Node> _itemsHolder;
    OrderedMap<std::string, Asset<Template>> _prefabsSet;
    OrderedMap<std::string, std::unique_ptr<GoPool>> _pools;
    struct Spawned {
        Ref<Node> item;
        GoPool* pool;
        Vec3 scale;
    };
    std::vector<Spawned> _spawnedItems;

    static void TakeBack(const Spawned& spawned, Node* holder);
    bool _inited = false;
};

/// One category's tab. It shows only once its icon has loaded, so that no tab is ever seen without its picture.
class IapCategoryView : public Component {
public:
    static void Describe(TypeBuilder<IapCategoryView>& type);

    void Init(const Service<GenericResourceProvider>& resourceProvider, const std::string& icon,
              const std::string& title, bool selected, bool isInsufficient);
    void Select();
    void Deselect();
    /// The size that the name shrinks to in its box, from the template's size.
    [[nodiscard]] float NameFitSize();
    /// The name's size in the template.
    [[nodiscard]] float TemplateNameSize() const { return _nameFontSize; }
    void SetNameSize(float size);

    Ref<Button> SelectButton;
    Ref<Image> ThumbnaiImage;

private:
    void OnWake() override;
    void OnDestroy() override { _lastLoadedIcon.Release(); }
    void ResizeThumbnail(float height);

    Ref<LocalizedTextPro> _tabName;
    Ref<Node> _selectedHolder;
    Ref<Node> _deselectedHolder;
    Ref<Node> _insufficientHolder;
    bool _isInsufficient = false;
    Ref<Node> _thumbnailRectTransform;
    float _initialHeight = 0;
    float _nameFontSize = 0;
    HeldResource _lastLoadedIcon;
    Tween _heightTween;
};

/// Keeps every tab but the chosen one tappable.
class IAPStoreCategoryGroupManager : public Component {
public:
    static void Describe(TypeBuilder<IAPStoreCategoryGroupManager>& type);

    void RegisterCategoryButton(const std::string& categoryUid, Button* button);
    void ResetCategoryButtons() { _categoryButtons.clear(); }
    void CategoryButtonPressed(const std::string& categoryUid);

private:
    OrderedMap<std::string, Ref<Button>> _categoryButtons;
};

/// The player's VIP coins inside the VIP category, counting up to a gain that is still to be shown, and a link to the
/// passport, where they are won.
class VIPBalance : public ContextedUiBehaviour, public IWalletTransactionObserver, public IClosableStoreAction {
public:
    static void Describe(TypeBuilder<VIPBalance>& type);

    void RefreshBalance();
    void TransactionMade(const Transaction& transaction) override;
    [[nodiscard]] bool IgnoreVisualTransactions() const override { return true; }
    void SetupStoreCloseAction(std::function<void()> closeStoreAction) override {
        _closeStoreAction = std::move(closeStoreAction);
    }

protected:
    void InitWithContextInternal(IContext& context) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnPassportLink();
    void ShowAmount(int64_t amount);

    Ref<LocalizedTextPro> _vipBalance;
    float _durationOfIncrement = 1;
    float _delayBeforeIncrementation = 2;
    Ref<HyperLinksHandler> _passportLink;
    WalletManager* _walletManager = nullptr;
    IUIWalletManager* _walletDisplay = nullptr;
    IModalsBuilder* _modalsBuilder = nullptr;
    IPassportPage* _passport = nullptr;
    Tween _incrementTweener, _delay;
    std::function<void()> _closeStoreAction;
};

class StoreModalViewPresenter : public ModalsViewPresenter {
public:
    static constexpr auto FEATURED_UID = "featured";
    static constexpr auto VIP_UID = "vip";

    static void Describe(TypeBuilder<StoreModalViewPresenter>& type);

    void FillCategories(const std::vector<std::shared_ptr<const PBConfig::IAPStoreCategoryConfig>>& categories);
    /// The tabs' names read at one size, that of the name that shrinks most, but never below a size that reads: a name
    /// too long for that one shrinks alone.
    void ShareTheNamesSize();
    void SelectCategory(const PBConfig::IAPStoreCategoryConfig& category);
    void SetupTabsVisibility(bool visible);
    void SetInsufficientText(bool isInsufficient) { _isNotEnoughResources = isInsufficient; }
    /// Keeps the views of items that stay; a reset builds the rows anew and scrolls to the top.
    void FillItems(const std::vector<std::shared_ptr<Store::StoreItem>>& items,
                   const PBConfig::IAPStoreCategoryConfig& category, const std::string& itemToScrollTo,
                   bool resetScrollList);
    void SetScrollViewStatus(bool enabled);
    void StopScrollingToItem();
    /// Marks again, against the wallet, the prices of the items shown that it does not cover.
    void RefreshPrices();

    /// The number of rows, and of the item views in each.
    [[nodiscard]] std::vector<int> RowSizes() const;

    Signal<std::shared_ptr<const PBConfig::IAPStoreCategoryConfig>> OnCategorySelected;
    Signal<std::shared_ptr<Store::StoreItem>> OnBuyItemClick;
    Signal<std::shared_ptr<Store::StorePackItem>, int> OnBuyOfferClick;
    Signal<> OnShowMore;
    Signal<StoreCategory> OnWalletWidgetClick;

protected:
    void OnContextInitialized(IContext& context) override;
    void OnHide() override { ResetList(); }

private:
    void ResetList();
    int PlaceInRow(Node& item);
    void Bind(Node& node, const std::shared_ptr<Store::StoreItem>& item);
    Routine ScrollToItem(bool afterReset);

    WalletManager* _walletManager = nullptr;
    CurrencyIconsLoader* _currencyIconsLoader = nullptr;
    Ref<ScrollView> _iapProductsScrollRect;
    Ref<Node> _containerVerticalListLayout;
    Asset<Template> _rowLayoutGroup;
    Ref<Node> _categoryTabContainer;
    Asset<Template> _categoryButtonPrefab;
    Ref<LocalizedTextPro> _titleText;
    Ref<Node> _notEnoughResources;
    Ref<IAPStoreCategoryGroupManager> _categoryGroupManager;
    Ref<StoreItemsFactory> _factory;
    Ref<Node> _wheelHolder;
    std::vector<Ref<Node>> _nonVipHolders;
    std::vector<Ref<Node>> _vipHolders;
    Ref<Node> _tabsHolder;
    /// Shown while the category has nothing to list.
    Ref<Node> _emptyHolder;
    /// A tap on one opens the category of its currency.
    std::vector<Ref<LightweightWalletWidget>> _walletWidgets;
    Ease _scrollToEase = Ease::OutCubic;
    float _scrollToDuration = 0.5f;
    float _scrollToDelay = 0.3f;

    OrderedMap<std::string, Ref<IapCategoryView>> _categoryTabButtons;
    bool _isNotEnoughResources = false;
    OrderedMap<std::string, Ref<Node>> _currentItems;
    OrderedMap<std::string, std::string> _currentItemTemplates;
    Ref<Node> _currentRow;
    int _currentRowCount = 0;
    float _currentVerticalLayoutListSizeX = 0;
    int _scrollTo = 0;
    bool _isScrolling = false;
    Tween _scrollTweener;
    RoutineHandle _scrollRoutine;
};

}  // namespace QFN
