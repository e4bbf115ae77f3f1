/*
 * Draws the store pop-up: it fills the category tabs, lays the chosen category's items out in rows
 * and scrolls to one of them, while a separate counter shows the VIP balance. Item nodes come from
 * pools keyed by template name, are placed in a row and then bound to their data; they go back to
 * the pools on a reset, or when a later fill no longer lists them. Taps on tabs and items are
 * handed on through the presenter's callbacks. A scroll target is kept as a row number counted
 * from 1, with 0 for none, and a flag raised for the scroll makes the tabs ignore taps.
 */
#include "economy/store/StoreModalView.h"

#include <algorithm>
#include <limits>

#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/routines/Rx.h"
#include "currency/Currencies.h"
#include "economy/store/IPassportPage.h"
#include "economy/store/StoreModal.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "engine/animation/Tweens.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/widgets/text/HyperLinksHandler.h"

#include "assets/loadable/AsyncLoadable.h"
#include "assets/resources/CurrencyIconsLoader.h"
#include "core/audio/AudioProxy.h"
#include "core/ui/UiExtensions.h"
#include "economy/store/StoreItemViews.h"
#include "economy/ui/topbar/TopBarWidgets.h"
#include "economy/wallet/WalletManager.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/ScrollView.h"
#include "log/BDebug.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/currency/UIPriceComponent.h"

namespace QFN {
namespace {

/// The least size that the tabs' names share, as a share of the template's: about that of the shop's captions.
constexpr float LeastSharedNameSize = 0.6f;

}  // namespace

// The items' factory

void StoreItemsFactory::Describe(TypeBuilder<StoreItemsFactory>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_prefabsPairs, _itemsHolder);
    type.Optional({"_itemsHolder"});
}

// Runs its body once, however often it is called, so Create and Release can both start with it.
// Pools are keyed by the template's own name, which is what an item's Prefab must match; of two
// templates with the same name the later one wins. Without a holder set in the layout, this
// component's node holds the pooled items.
void StoreItemsFactory::Init() {
    if (std::exchange(_inited, true)) return;
    if (!_itemsHolder) _itemsHolder = &GetNode();
    for (const Asset<Template>& prefab : _prefabsPairs) {
        if (!prefab) continue;
        const std::string name = prefab->Name();
        _prefabsSet.insert_or_assign(name, prefab);
        _pools.insert_or_assign(name, std::make_unique<GoPool>(prefab, _itemsHolder.Get(), 1));
    }
}

// Returns null for a type that has no pool, and the caller must then skip the item.
Node* StoreItemsFactory::Create(const std::string& itemType) {
    Init();
    const auto* pool = _pools.Find(itemType);
    if (!pool) {
        BDebug::LogError(LogCat::Iap, "Couldn't find prefab for store item: {}", itemType);
        return nullptr;
    }
    Node& item = (*pool)->Spawn();
    // The scale is noted before PlaceInRow multiplies it. TakeBack puts it back; otherwise a
    // reused item would grow or shrink further with each showing.
    _spawnedItems.push_back({&item, pool->get(), item.Scale()});
    return &item;
}

// Moving the item to the holder takes it out of its row, so the row can be destroyed afterwards
// without taking the pooled item along. An item that no longer exists is passed over.
void StoreItemsFactory::TakeBack(const Spawned& spawned, Node* holder) {
    if (!spawned.item) return;
    spawned.pool->Release(*spawned.item);
    spawned.item->SetActive(false);
    spawned.item->SetParent(holder);
    spawned.item->SetScale(spawned.scale);
}

void StoreItemsFactory::Release(const std::string& itemType, Node& item) {
    Init();
    const auto spawned = std::ranges::find_if(_spawnedItems, [&](const auto& entry) { return entry.item == &item; });
    // A node that this factory did not spawn, or whose type has no pool, cannot be reused and is
    // destroyed. Otherwise the pool noted at spawning takes it back, not one looked up by
    // itemType.
    if (!_pools.Find(itemType) || spawned == _spawnedItems.end()) return item.Destroy();
    TakeBack(*spawned, _itemsHolder.Get());
    _spawnedItems.erase(spawned);
}

void StoreItemsFactory::ReleaseAll() {
    // The list is emptied before the loop starts, which then walks the old entries.
    for (const Spawned& spawned : std::exchange(_spawnedItems, {})) TakeBack(spawned, _itemsHolder.Get());
}

// A tab

void IapCategoryView::Describe(TypeBuilder<IapCategoryView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(SelectButton, ThumbnaiImage, _tabName, _selectedHolder, _deselectedHolder, _insufficientHolder);
    type.Optional({"_insufficientHolder"});
}

// The layout's own height and font size are noted here as the fixed base for later changes.
// Selecting a tab repeatedly therefore aims at the same height and does not build on the last one.
void IapCategoryView::OnWake() {
    _thumbnailRectTransform = &ThumbnaiImage->GetNode();
    _initialHeight = _thumbnailRectTransform->Size().y;
    _nameFontSize = _tabName->GetText().fontSize;
}

float IapCategoryView::NameFitSize() {
    Text& name = _tabName->GetText();
    // The template's size is restored before measuring, or a smaller size shared by an earlier
    // fill would be measured instead and names could never grow back.
    name.fontSize = _nameFontSize;
    return name.ShownFontSize();
}

void IapCategoryView::SetNameSize(float size) { _tabName->GetText().fontSize = size; }

void IapCategoryView::Init(const Service<GenericResourceProvider>& resourceProvider, const std::string& icon,
                           const std::string& title, bool selected, bool isInsufficient) {
    ThumbnaiImage->sprite = nullptr;
    // The tab stays hidden until its icon arrives, so it never shows without one. This undoes the
    // activation done by FillCategories just before.
    GetNode().SetActive(false);
    _tabName->SetTextId(title);
    // What arrives for a tab that is gone, or for an earlier icon, is dropped with the request.
    _lastLoadedIcon.Load<Sprite>(resourceProvider, this, icon,
                                 [this, icon](const std::shared_ptr<const Sprite>& sprite) {
                                     ThumbnaiImage->sprite = Asset<Sprite>(sprite, icon);
                                     GetNode().SetActive(true);
                                 });
    // Must be set before Select, which reads it to decide on the shortage mark.
    _isInsufficient = isInsufficient;
    selected ? Select() : Deselect();
}

void IapCategoryView::ResizeThumbnail(float height) {
    // The running resize is stopped first, so that two tweens do not pull the height towards
    // different values. The new one starts from the current height, even if that is halfway.
    _heightTween.Kill();
    Node& thumbnail = *_thumbnailRectTransform;
    _heightTween = Tweens::Resize(thumbnail, {thumbnail.Size().x, height}, 1).SetEase(Ease::OutBack);
}

void IapCategoryView::Select() {
    _selectedHolder->SetActive(true);
    _deselectedHolder->SetActive(false);
    if (_insufficientHolder) _insufficientHolder->SetActive(_isInsufficient);
    // A thumbnail 100 high in the layout grows to 120 when selected, and Deselect brings it back
    // to 100.
    ResizeThumbnail(_initialHeight * 1.2f);
}

void IapCategoryView::Deselect() {
    _selectedHolder->SetActive(false);
    if (_insufficientHolder) _insufficientHolder->SetActive(false);
    _deselectedHolder->SetActive(true);
    ResizeThumbnail(_initialHeight);
}

void IAPStoreCategoryGroupManager::Describe(TypeBuilder<IAPStoreCategoryGroupManager>& type) {
    type.Extends<Component>();
}

void IAPStoreCategoryGroupManager::RegisterCategoryButton(const std::string& categoryUid, Button* button) {
    _categoryButtons.insert_or_assign(categoryUid, button);
}

void IAPStoreCategoryGroupManager::CategoryButtonPressed(const std::string& categoryUid) {
    // The open category's button is the one that cannot be pressed, so it cannot be chosen again
    // while open. A uid that was never registered leaves all the buttons pressable.
    for (const auto& [uid, button] : _categoryButtons)
        if (button) button->SetInteractable(uid != categoryUid);
}

// The pop-up

void StoreModalViewPresenter::Describe(TypeBuilder<StoreModalViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_iapProductsScrollRect, _containerVerticalListLayout, _rowLayoutGroup, _categoryTabContainer,
                _categoryButtonPrefab, _titleText, _notEnoughResources, _categoryGroupManager, _factory, _wheelHolder,
                _nonVipHolders, _vipHolders, _tabsHolder, _emptyHolder, _walletWidgets, _scrollToEase,
                _scrollToDuration, _scrollToDelay);
    // A layout may leave these out, so their uses check for null first. A part moved into this
    // list needs the same check wherever it is used.
    type.Optional(
        {"_wheelHolder", "_nonVipHolders", "_vipHolders", "_notEnoughResources", "_walletWidgets", "_emptyHolder"});
    type.NeedsSounds({"GenericButtonTap", "OpenWallet"});
}

void StoreModalViewPresenter::OnContextInitialized(IContext& context) {
    _walletManager = context.Link<WalletManager>();
    _currencyIconsLoader = context.Link<CurrencyIconsLoader>();
    // The pop-up's own parts that lead elsewhere close it first, as its items do: the VIP corner's balance, whose link
    // opens the passport.
    for (IClosableStoreAction* closable : GetNode().GetAllInChildren<IClosableStoreAction>(true))
        closable->SetupStoreCloseAction(QFN::Bind(this, [this] { TriggerOnCloseClicked(); }));
    for (const Ref<LightweightWalletWidget>& widget : _walletWidgets) {
        if (!widget) continue;
        widget->Init(context);
        if (Button* button = widget->GetButton())
            ReplaceOnClick(button, this, [this, widget] {
                // Checked again at the click, since the widget may be gone by then. The widget's
                // number is taken directly as a StoreCategory value.
                if (widget) OnWalletWidgetClick(static_cast<StoreCategory>(widget->StoreCategory()));
            });
    }
}

// Tab nodes are reused by position and created only when there are too few. After five visible
// categories, a fill with three sets up children 0 to 2 again and hides 3 and 4. Both maps are
// cleared first, so that hidden tabs take no part in selection or in the shared name size.
// Invisible categories take no tab.
void StoreModalViewPresenter::FillCategories(
    const std::vector<std::shared_ptr<const PBConfig::IAPStoreCategoryConfig>>& categories) {
    _categoryTabButtons.clear();
    _categoryGroupManager->ResetCategoryButtons();
    int next = 0;
    for (const auto& category : categories) {
        if (!category->Visible) continue;
        Node* tabNode = next < _categoryTabContainer->ChildCount()
                            ? &_categoryTabContainer->Child(next)
                            : &_categoryButtonPrefab->Instantiate(_categoryTabContainer.Get());
        ++next;
        tabNode->SetActive(true);
        auto* tab = tabNode->Get<IapCategoryView>();
        if (!tab) continue;
        // Each tab starts deselected; SelectCategory has to follow to mark the open one. The
        // shortage flag is handed over here, so it must be set before the tabs are filled.
        tab->Init(GenericResourceProvider, category->Icon, category->TabName, false, _isNotEnoughResources);
        // The node may have served another category in an earlier fill, so its click is replaced
        // and not added to.
        ReplaceOnClick(tab->SelectButton.Get(), this, [this, category] {
            // While a scroll is pending or running, a tap on a tab is dropped, not kept for later.
            if (_isScrolling) return;
            OnCategorySelected(category);
            _categoryGroupManager->CategoryButtonPressed(category->Uid);
            AudioProxy::PlaySound("GenericButtonTap");
        });
        _categoryGroupManager->RegisterCategoryButton(category->Uid, tab->SelectButton.Get());
        _categoryTabButtons.insert_or_assign(std::string(category->Uid), tab);
    }
    for (int i = next; i < _categoryTabContainer->ChildCount(); ++i) _categoryTabContainer->Child(i).SetActive(false);
    ShareTheNamesSize();
}

// Gives all tabs the size of the name that needs the smallest, but no less than 0.6 of the
// template's. With a template size of 30, names fitting at 30, 26 and 22 all get 22; at 30, 26 and
// 15 they all get 18. Without tabs both loops do nothing, so the starting maximum is never
// applied.
void StoreModalViewPresenter::ShareTheNamesSize() {
    float nameSize = std::numeric_limits<float>::max();
    for (const auto& [uid, tab] : _categoryTabButtons) nameSize = std::min(nameSize, tab->NameFitSize());
    // A longer language's longest word would take every other name down with it.
    for (const auto& [uid, tab] : _categoryTabButtons)
        tab->SetNameSize(std::max(nameSize, LeastSharedNameSize * tab->TemplateNameSize()));
}

// Changes only what surrounds the items: tabs, title, wheel and VIP parts. The items themselves
// come through FillItems. A category without a tab leaves every tab deselected.
void StoreModalViewPresenter::SelectCategory(const PBConfig::IAPStoreCategoryConfig& category) {
    for (const auto& [uid, tab] : _categoryTabButtons) {
        if (!tab) continue;
        uid == category.Uid ? tab->Select() : tab->Deselect();
    }
    _categoryGroupManager->CategoryButtonPressed(category.Uid);
    // The wheel shows only for a category that names a promotion.
    if (_wheelHolder) _wheelHolder->SetActive(!category.PromotionUid.empty());
    const bool vip = category.Uid == VIP_UID;
    for (const Ref<Node>& holder : _nonVipHolders)
        if (holder) holder->SetActive(!vip);
    for (const Ref<Node>& holder : _vipHolders)
        if (holder) holder->SetActive(vip);
    _titleText->SetTextId(category.Title);
    if (_notEnoughResources) _notEnoughResources->SetActive(_isNotEnoughResources);
}

void StoreModalViewPresenter::SetupTabsVisibility(bool visible) { _tabsHolder->SetActive(visible); }

void StoreModalViewPresenter::SetScrollViewStatus(bool enabled) { _iapProductsScrollRect->SetEnabled(enabled); }

// A scroll has two stages, the routine that waits and measures and the tween it leaves running, so
// both must be stopped. The flag is cleared by hand because the tween's completion, which normally
// does it, will not come.
void StoreModalViewPresenter::StopScrollingToItem() {
    _scrollRoutine.Stop();
    _scrollTweener.Kill();
    _isScrolling = false;
}

void StoreModalViewPresenter::ResetList() {
    _currentItems.clear();
    _currentItemTemplates.clear();
    // Must come before the rows are destroyed: the items are children of the rows and would be
    // destroyed with them instead of returning to their pools.
    _factory->ReleaseAll();
    _containerVerticalListLayout->DestroyChildren();
    StopScrollingToItem();
    _iapProductsScrollRect->StopMovement();
    // A fraction of 1 is the top of the list, 0 the bottom.
    _iapProductsScrollRect->SetVerticalFraction(1);
    // Without a current row, PlaceInRow opens a new one for the next item.
    _currentRow = nullptr;
    _currentRowCount = 0;
    _currentVerticalLayoutListSizeX = 0;
}

std::vector<int> StoreModalViewPresenter::RowSizes() const {
    std::vector<int> sizes;
    for (int i = 0; i < _containerVerticalListLayout->ChildCount(); ++i) {
        const Node& row = _containerVerticalListLayout->Child(i);
        // A destroyed row can still be listed among the children, so it is left out of the count.
        if (row.IsAlive()) sizes.push_back(row.ChildCount());
    }
    return sizes;
}

// Puts the item in the current row, or in a new one if it does not fit, and returns the row's
// number counted from 1. In a list 1200 wide, an item with a share of 0.5 gets scale 2 and width
// 300, so it takes up 600. Two such items fill a row exactly and the third opens the next. A new
// row takes its height from its first item.
int StoreModalViewPresenter::PlaceInRow(Node& item) {
    const float listWidth = _containerVerticalListLayout->Size().x;
    Vec2 size = item.Size();
    float scale = 1;
    if (auto* element = item.Get<LayoutElement>()) {
        // Preferred sizes replace the node's own only where they are above zero. A share of the
        // width, handled next, overrides the preferred width.
        if (element->Preferred().y > 0) size.y = element->Preferred().y;
        if (element->Preferred().x > 0) size.x = element->Preferred().x;
        // A share of the width is a share of a list 600 wide, scaled to the list.
        if (element->Flexible() > 0) {
            scale = listWidth / 600;
            item.SetScale(item.Scale().x * scale);
            size.x = element->Flexible() * 600;
        }
        element->SetEnabled(false);
    } else if (size.x == 0) {
        // An item with neither a layout element nor a width takes the whole list width, so nothing
        // that has a width fits beside it.
        size.x = listWidth;
    }
    item.SetSize(size);
    if (!_currentRow || listWidth < size.x * scale + _currentVerticalLayoutListSizeX) {
        Node& row = _rowLayoutGroup->Instantiate(_containerVerticalListLayout.Get());
        row.SetSize({listWidth, scale * size.y});
        if (auto* layout = row.Get<Row>()) layout->SetSpacing((size.x * scale - size.x) * 0.5f);
        _currentRow = &row;
        _currentVerticalLayoutListSizeX = 0;
        ++_currentRowCount;
    }
    item.SetParent(_currentRow.Get());
    _currentVerticalLayoutListSizeX += size.x * scale;
    return _currentRowCount;
}

void StoreModalViewPresenter::RefreshPrices() {
    if (!_containerVerticalListLayout) return;
    for (UIPriceComponent* price : _containerVerticalListLayout->GetAllInChildren<UIPriceComponent>()) price->Refresh();
}

void StoreModalViewPresenter::Bind(Node& node, const std::shared_ptr<Store::StoreItem>& item) {
    // Done before the view is looked up, so a node without an item view can still close the store.
    // QFN::Bind is written in full because this class's own Bind hides the free function.
    if (auto* closable = node.GetInChildren<IClosableStoreAction>(true))
        closable->SetupStoreCloseAction(QFN::Bind(this, [this] { TriggerOnCloseClicked(); }));
    auto* view = node.GetInChildren<IStoreItemView>(true);
    if (!view) return;
    view->InitPriceComponent(_walletManager, _currencyIconsLoader, Localization.Get());
    view->SetName(item->Name);
    view->SetPrice(item->PriceStr);
    view->SetDescription(item->Description);
    if (!item->IconPrefab.empty()) {
        view->SetIconTemplate(item->IconPrefab);
    } else {
        view->SetIcon(item->Icon);
    }
    if (!item->SaleText.empty()) view->SetDiscount(item->SaleText, item->SaleLoc);
    view->SetAmount(item->Amount);
    view->SetPriceComponent(item->Price);
    view->SetStoreItem(item);
    view->LockItem(item->ShouldBeDisabled);
    // Nodes are reused, so the handler from an earlier binding is removed first; otherwise one tap
    // would be reported twice.
    view->OnClick.RemoveAll(this);
    // The item's type decides what a tap does. A pack reports the tapped offer and its index, and
    // its view as a whole gets no handler; a generic item asks to show more; anything else is
    // reported as a purchase of the item.
    if (const auto pack = std::dynamic_pointer_cast<Store::StorePackItem>(item)) {
        auto* offers = node.GetInChildren<IAPStoreVirtualItemPackController>(true);
        if (!offers) return;
        for (const auto& offer : pack->Items) offers->AddOffer(offer->Icon, offer->Price, offer->Amount);
        offers->OnClickOffer.RemoveAll(this);
        offers->OnClickOffer.Add(this, [this](std::shared_ptr<Store::StorePackItem> tapped, int index) {
            OnBuyOfferClick(std::move(tapped), index);
        });
    } else if (std::dynamic_pointer_cast<Store::GenericStoreItem>(item)) {
        view->OnClick.Add(this, [this](std::shared_ptr<Store::StoreItem>) {
            AudioProxy::PlaySound("GenericButtonTap");
            OnShowMore();
        });
    } else {
        view->OnClick.Add(this,
                          [this](std::shared_ptr<Store::StoreItem> tapped) { OnBuyItemClick(std::move(tapped)); });
    }
}

// With a reset, builds the list from nothing; without one, changes only the difference. If A, B
// and C are shown and A, C and D are passed, A and C keep their nodes, D is added at the end and B
// is released. Kept items are not bound again, so changed data reaches them only through a reset.
void StoreModalViewPresenter::FillItems(const std::vector<std::shared_ptr<Store::StoreItem>>& items,
                                        const PBConfig::IAPStoreCategoryConfig&, const std::string& itemToScrollTo,
                                        bool resetScrollList) {
    if (resetScrollList) ResetList();
    // Starts as everything now shown; each item found again is struck off, and what remains is
    // released at the end.
    OrderedSet<std::string> candidates;
    for (const auto& [uid, node] : _currentItems) candidates.insert(uid);
    for (const auto& item : items) {
        if (!item) {
            BDebug::LogError(LogCat::Iap, "Store item is null");
            continue;
        }
        if (item->Prefab.empty()) {
            BDebug::LogError(LogCat::Iap, "Store item have no prefab assigned. itemUid={}", item->Uid);
            continue;
        }
        // Also catches a uid that comes twice in the same list: the second one is skipped.
        if (const Ref<Node>* shown = _currentItems.Find(item->Uid); shown && *shown) {
            candidates.erase(item->Uid);
            // The sibling index counts from 0, so one is added to match the numbers PlaceInRow
            // returns.
            if (item->Uid == itemToScrollTo && (*shown)->Parent()) _scrollTo = (*shown)->Parent()->SiblingIndex() + 1;
            continue;
        }
        Node* node = _factory->Create(item->Prefab);
        if (!node) {
            BDebug::LogError(LogCat::Iap, "Couldn't create instance from prefab {}, uid={}", item->Prefab, item->Uid);
            continue;
        }
        _currentItems.insert_or_assign(item->Uid, node);
        _currentItemTemplates.insert_or_assign(item->Uid, item->Prefab);
        const int row = PlaceInRow(*node);
        node->SetActive(true);
        if (item->Uid == itemToScrollTo) _scrollTo = row;
        Bind(*node, item);
    }
    for (const std::string& uid : candidates) {
        const Ref<Node> node = _currentItems.at(uid);
        // The row has to be read before Release, which moves the item to the pool's holder.
        Node* row = node ? node->Parent() : nullptr;
        if (node) _factory->Release(_currentItemTemplates.at(uid), *node);
        // Only a row left empty by the release is destroyed. The comparison keeps the factory's
        // own node from being taken for a row.
        if (row && row != &_factory->GetNode() && row->ChildCount() == 0) {
            row->Destroy();
            _scrollTo = std::max(0, _scrollTo - 1);
        }
        _currentItems.erase(uid);
        _currentItemTemplates.erase(uid);
    }
    if (_emptyHolder) _emptyHolder->SetActive(_currentItems.empty());
    // After a reset the list already stands at the top, so without a target there is nothing to
    // scroll. Without a reset the routine starts even then, finds no valid row and clears the flag
    // itself.
    if (resetScrollList && _scrollTo < 1) return;
    _isScrolling = true;
    _scrollRoutine.Stop();
    _scrollRoutine = QFN::StartRoutine(this, ScrollToItem(resetScrollList));
}

Routine StoreModalViewPresenter::ScrollToItem(bool afterReset) {
    // New rows have no final positions yet. The wait for a frame and the flush of the layout come
    // before anything is measured.
    co_await NextFrame();
    Layout::Flush();
    const int index = _scrollTo;
    // The target is used up here, so the next fill does not scroll to it again.
    _scrollTo = 0;
    // The row number counts from 1.
    if (index < 1 || index > _containerVerticalListLayout->ChildCount()) {
        _isScrolling = false;
        co_return;
    }
    const Node& target = _containerVerticalListLayout->Child(index - 1);
    // The rows are anchored at the content's centre: y is the depth of the row's centre below the content's top.
    const Node& list = *_containerVerticalListLayout;
    const float y = list.LocalRect().Max().y - (target.LocalPosition().y + target.LocalRect().Center().y);
    const float h = target.Size().y;
    const float content = list.Size().y;
    const float viewport = _iapProductsScrollRect->Viewport().Size().y;
    // The share of the scrollable length that brings the row's top to the top of the view. With
    // content 2000, a viewport of 800 and a row 300 high centred at depth 950, it is (950 - 150) /
    // 1200, about 0.67, and the list moves to fraction 0.33. The clamp stops the last rows at the
    // list's end, and content that fits the view gives 0 without dividing.
    const float p = content > viewport ? std::clamp((y - h / 2) / (content - viewport), 0.0f, 1.0f) : 0.0f;
    if (afterReset) co_await Seconds(_scrollToDelay);
    ScrollView* scroll = _iapProductsScrollRect.Get();
    // The routine ends here while the tween goes on, so the flag is cleared by the tween's
    // completion and not by the routine.
    _scrollTweener = Tweens::Value<float>(this, scroll->VerticalFraction(), 1 - p, _scrollToDuration,
                                          [scroll](float fraction) { scroll->SetVerticalFraction(fraction); })
                         .SetEase(_scrollToEase)
                         .OnComplete(this, [this] { _isScrolling = false; });
}

void VIPBalance::Describe(TypeBuilder<VIPBalance>& type) {
    QFN_MEMBERS(_vipBalance, _durationOfIncrement, _delayBeforeIncrementation, _passportLink);
    type.Optional({"_passportLink"});
}

void VIPBalance::InitWithContextInternal(IContext& context) {
    _walletManager = &context.Resolve<WalletManager>();
    // May be absent, unlike the services resolved with Resolve; it is checked before use.
    _walletDisplay = context.TryResolve<IUIWalletManager>().Get();
    _modalsBuilder = &context.Resolve<IModalsBuilder>();
    _passport = &context.Resolve<IPassportPage>();
    // Unsubscribing first keeps a second initialization from leaving two subscriptions.
    _walletManager->UnsubscribeToTransactions(this);
    _walletManager->SubscribeToTransactions(this);
    if (_passportLink) _passportLink->Setup(Bind(this, &VIPBalance::OnPassportLink));
}

void VIPBalance::OnEnable() {
    LazyInit();
    RefreshBalance();
}

void VIPBalance::ShowAmount(int64_t amount) { _vipBalance->FormatSetArgs({amount}); }

// The wallet's balance already includes gains still waiting to be shown, so these are subtracted
// for the starting figure. With a balance of 120 and 20 pending, it shows 100, waits, then counts
// up to 120. Without a pending VIP gain the balance is simply shown, and before initialization
// nothing happens.
void VIPBalance::RefreshBalance() {
    if (!_walletManager) return;
    const int64_t current = _walletManager->Balance().GetValueFor(WalletCurrencies::VIP_CURRENCY);
    ShowAmount(current);
    const TransactionDelta pending = _walletManager->TransactionsDeltaPool().GetAllDeltasWithTag(TransactionTag::VIP);
    const int64_t* gained = pending.CurrenciesDelta.Find(WalletCurrencies::VIP_CURRENCY);
    if (!gained) return;
    const int64_t start = current - *gained;
    ShowAmount(start);
    // A refresh during the wait replaces the waiting count, so only the latest figures are used.
    _delay.Kill();
    _delay = Rx::Invoke(this, _delayBeforeIncrementation, [this, start, current] {
        _incrementTweener.Kill();
        _incrementTweener =
            Tweens::Value(this, static_cast<float>(start), static_cast<float>(current), _durationOfIncrement,
                          [this](float shown) { ShowAmount(static_cast<int64_t>(std::llround(shown))); });
        // Told only once the wait is over, so that the wallet's display starts along with the
        // count.
        if (_walletDisplay) _walletDisplay->VisualizeAllTransactionsWithTag(TransactionTag::VIP);
    });
}

void VIPBalance::TransactionMade(const Transaction&) {
    // While hidden the counter skips the update; OnEnable refreshes it when it is shown again.
    if (GetNode().IsActiveInTree()) RefreshBalance();
}

void VIPBalance::OnPassportLink() {
    Analytics::LogEvent(DauInteractionsEvent("tap_on_hud", "passport_vip", ""));
    // The passport is queued before the store closes, along with a callback that opens the store
    // again at the VIP category.
    if (_passport && _modalsBuilder)
        _passport->QueueCityPage(
            ModalsTags::Iap, Bind(this, [this] {
                if (const auto store = _modalsBuilder->CreateModalView<StoreModalController>(ModalsType::Store))
                    store->Show(StoreCategory::VIP, false, ShowMode::Delayed, ModalsTags::Iap);
            }));
    // Kept: the store is shown again after the passport, and its balance leads there again.
    if (const auto close = _closeStoreAction) close();
}

// Stops the delay and the tween, whose callbacks use this object, and ends the subscription made
// at initialization before the base class is torn down.
void VIPBalance::OnDestroy() {
    _incrementTweener.Kill();
    _delay.Kill();
    if (_walletManager) _walletManager->UnsubscribeToTransactions(this);
    ContextedUiBehaviour::OnDestroy();
}

}  // namespace QFN
