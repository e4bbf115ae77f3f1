/*
 * Fills the store's item cards and passes a tap on one to a callback set from outside. A card is
 * given its item, texts, price and discount through setters, and its click handler hands that item
 * on. Cards can be shown again for another item, so several undo their badges, rewards, offers or
 * handlers in OnDisable and need their setters called again afterwards. The trivia and passport
 * cards instead work with a service from the context and close the store through a stored action.
 */
#include "economy/store/StoreItemViews.h"

#include "assets/loadable/AsyncLoadable.h"
#include "assets/resources/CurrencyIconsLoader.h"
#include "base/Log.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/audio/AudioProxy.h"
#include "core/ui/UiExtensions.h"
#include "currency/Currencies.h"
#include "economy/store/IDailyTrivia.h"
#include "economy/store/IPassportPage.h"
#include "economy/store/MarketItemView.h"
#include "economy/wallet/WalletManager.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroups.h"
#include "log/BDebug.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/currency/UIPriceComponent.h"
#include "ui/widgets/currency/UIRewardComponent.h"

namespace QFN {

void BaseStoreItemView::Describe(TypeBuilder<BaseStoreItemView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_icon, _iconTemplate);
    // A card may have either kind of icon or none, so both setters check before use.
    type.Optional({"_icon", "_iconTemplate"});
}

void BaseStoreItemView::InitPriceComponent(WalletManager* walletManager, CurrencyIconsLoader* currencyIconsLoader,
                                           ILocalizationManager* localization) {
    // Has to run before AddOffer, which prepares an offer's price display only when the wallet and
    // the icon loader are both set.
    _walletManager = walletManager;
    _currencyIconsLoader = currencyIconsLoader;
    _localization = localization;
}

void BaseStoreItemView::SetIcon(const std::string& icon) {
    if (!_icon) return;
    // SetIconTemplate may have hidden this node for an earlier item.
    _icon->GetNode().SetActive(true);
    _icon->Show(icon);
}

void BaseStoreItemView::SetIconTemplate(const std::string& iconTemplate) {
    // The plain icon gives way to the template, so the two do not lie on top of each other.
    if (_icon) _icon->GetNode().SetActive(false);
    if (!_iconTemplate) return;
    _iconTemplate->GetNode().SetActive(true);
    _iconTemplate->Show(iconTemplate);
}

void DiscountBadge::Describe(TypeBuilder<DiscountBadge>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_animator, _discountText);
    type.Optional({"_animator"});
}

void DiscountBadge::SetDiscountText(const std::string& discount, const std::string& locKey, bool animate) {
    if (_animator) {
        // The rebind comes before the animator is switched off, so that a still badge rests in its
        // starting pose and not partway through a motion.
        if (!animate) _animator->Rebind();
        _animator->SetEnabled(animate);
    }
    // An empty key selects the default discount text; the discount fills the placeholder of
    // either.
    if (_discountText) _discountText->SetTextId(locKey.empty() ? DiscountLocalizationId : locKey, {discount});
}

void IAPStoreMarketItemPackController::Describe(TypeBuilder<IAPStoreMarketItemPackController>& type) {
    type.Extends<BaseStoreItemView>();
    QFN_MEMBERS(_nameText, _descriptionText, _priceText, _lockedLook, _unlockedLook, _button);
    type.Optional({"_lockedLook", "_unlockedLook"});
}

void IAPStoreMarketItemPackController::OnWake() {
    // The item is read at the tap, not here, so one that is set after waking is the one passed on.
    ReplaceOnClick(_button.Get(), this, [this] { OnClick(StoreItem); });
}

void IAPStoreMarketItemPackController::SetName(const std::string& name) {
    // An empty name leaves the present text in place.
    if (!name.empty()) _nameText->SetTextId(name);
}

void IAPStoreMarketItemPackController::SetDescription(const std::string& description) {
    if (!description.empty()) _descriptionText->SetTextId(description);
}

// The price is already formatted for display, so it bypasses the lookup of text ids.
void IAPStoreMarketItemPackController::SetPrice(const std::string& price) { _priceText->SetRawText(price); }

void IAPStoreMarketItemPackController::LockItem(bool locked) {
    // The two looks are opposites, and a locked card's button takes no taps.
    if (_lockedLook) _lockedLook->SetActive(locked);
    if (_unlockedLook) _unlockedLook->SetActive(!locked);
    if (_button) _button->SetInteractable(!locked);
}

void IAPStoreMarketItemPackViewExtended::Describe(TypeBuilder<IAPStoreMarketItemPackViewExtended>& type) {
    type.Extends<BaseStoreItemView>();
    QFN_MEMBERS(_shortCurrencies, _nameText, _priceText, _regularCurrencyRewardRoot, _otherCurrenciesRewardRoot,
                _boostersRewardRoot, _button, _factory, _useShortCurrencies, _discountBadge, _specialRibbon,
                _popularPacks);
    type.Optional({"_specialRibbon"});
}

void IAPStoreMarketItemPackViewExtended::OnWake() {
    ReplaceOnClick(_button.Get(), this, [this] { OnClick(StoreItem); });
}

void IAPStoreMarketItemPackViewExtended::SetName(const std::string& name) {
    if (!name.empty()) _nameText->SetTextId(name);
}

void IAPStoreMarketItemPackViewExtended::SetPrice(const std::string& price) { _priceText->SetRawText(price); }

void IAPStoreMarketItemPackViewExtended::SetDiscount(const std::string& discount, const std::string& locKey) {
    // The badge appears only through this call and is hidden again in OnDisable, so an item
    // without a discount shows none.
    _discountBadge->GetNode().SetActive(true);
    _discountBadge->SetDiscountText(discount, locKey, false);
}

void IAPStoreMarketItemPackViewExtended::SetStoreItem(std::shared_ptr<Store::StoreItem> storeItem) {
    // The base stores the item first, because the cast below reads it from there.
    BaseStoreItemView::SetStoreItem(std::move(storeItem));
    _factory->Init();
    // Has to precede the first Create, which writes the count text at once and does not go back to
    // it.
    if (_useShortCurrencies) _factory->UseShortVersionFor(_shortCurrencies);
    const auto* iap = dynamic_cast<const Store::StoreIapItem*>(StoreItem.get());
    // An item of another kind, a missing reward and an empty one are treated alike: an error is
    // logged and no rewards are drawn.
    if (!iap || !iap->Reward || iap->Reward.Reward().size() == 0) {
        BDebug::LogError(LogCat::Iap, "Iap item type for special packs are not StoreIapItem.\nCoulnd't parse reward");
        return;
    }
    int regular = 0, others = 0, boosters = 0;
    for (const auto pair : iap->Reward.Reward()) {
        const std::string uid(pair.Uid());
        Node* root = nullptr;
        // Tested before the wider currency check below, so that the regular currency gets a group
        // to itself.
        if (uid == WalletCurrencies::REGULAR_CURRENCY) {
            root = _regularCurrencyRewardRoot.Get();
            ++regular;
        } else if (uid == InventoryItems::INF_LIFE || WalletCurrencies::IsCurrency(uid) ||
                   WalletResources::IsResource(uid)) {
            root = _otherCurrenciesRewardRoot.Get();
            ++others;
        } else {
            // Whatever is no currency, no resource and not the infinite life counts as a booster,
            // an unknown uid included.
            root = _boostersRewardRoot.Get();
            ++boosters;
        }
        Node* entry = _factory->Create(uid, pair.Count());
        if (!entry || !root) continue;
        entry->SetParent(root, false);
        // A pooled entry may already sit under this grid, at the place of the reward it showed last time.
        entry->SetAsLastSibling();
        entry->SetActive(true);
    }
    // The regular currency always fills its group as one column; the other groups get as many
    // columns as they have rewards, which keeps each in a single row. A group without rewards is
    // skipped, so the column count passed on is at least 1 and can be divided by.
    if (regular > 0) LayOut(_regularCurrencyRewardRoot.Get(), 1);
    if (others > 0) LayOut(_otherCurrenciesRewardRoot.Get(), others);
    if (boosters > 0) LayOut(_boostersRewardRoot.Get(), boosters);
    if (_specialRibbon)
        _specialRibbon->SetActive(std::ranges::find(_popularPacks, StoreItem->Uid) != _popularPacks.end());
}

void IAPStoreMarketItemPackViewExtended::LayOut(Node* group, int columns) {
    auto* grid = group ? group->Get<GridLayout>() : nullptr;
    if (!grid) return;
    const Vec2 size = group->Size();
    const Vec2 spacing = grid->Spacing();
    // The gaps are taken off the width before it is shared out. With a width of 320, a spacing of
    // 10 and 3 columns, a cell is (320 - 20) / 3 = 100 wide. Its height is that of the whole
    // group.
    grid->SetCells({(size.x - spacing.x * static_cast<float>(columns - 1)) / static_cast<float>(columns), size.y},
                   spacing);
    grid->SetColumns(columns);
}

void IAPStoreMarketItemPackViewExtended::OnDisable() {
    if (_discountBadge) _discountBadge->GetNode().SetActive(false);
    // Returns the reward entries to the pool; otherwise the next item's rewards would join those
    // already shown.
    if (_factory) _factory->ForceReleaseAll();
}

void IAPStoreVirtualItemController::Describe(TypeBuilder<IAPStoreVirtualItemController>& type) {
    type.Extends<BaseStoreItemView>();
}

void IAPStoreItemBadgeController::Describe(TypeBuilder<IAPStoreItemBadgeController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_descriptionText);
}

void IAPStoreItemBadgeController::SetText(const std::string& locText) { _descriptionText->SetTextId(locText); }

void IAPDailyTriviaView::Describe(TypeBuilder<IAPDailyTriviaView>& type) {
    QFN_MEMBERS(_streakDays, _animator, _goButton, _answeredHolder, _notAnsweredHolder, _stars);
    type.Optional({"_animator"});
}

void IAPDailyTriviaView::InitWithContextInternal(IContext& context) {
    _dailyTriviaManager = &context.Resolve<IDailyTrivia>();
    ReplaceOnClick(_goButton.Get(), this, &IAPDailyTriviaView::GoButtonHandler);
}

void IAPDailyTriviaView::OnStart() {
    // Makes sure the trivia service is resolved before the first Refresh, which does nothing
    // without it.
    LazyInit();
    _started = true;
    Refresh();
}

void IAPDailyTriviaView::OnEnable() {
    // The first enabling can come before OnStart, which does the first refresh itself. Later ones
    // refresh here, as the answer or the streak may have changed while the card was hidden.
    if (_started) Refresh();
}

void IAPDailyTriviaView::Refresh() {
    if (!_dailyTriviaManager) return;
    const bool answered = _dailyTriviaManager->IsAnswered();
    const int streak = _dailyTriviaManager->Streak();
    if (_answeredHolder) _answeredHolder->SetActive(answered);
    if (_notAnsweredHolder) _notAnsweredHolder->SetActive(!answered);
    // With a streak of 3 and five stars, indices 0 to 2 light up and 3 and 4 stay dark. A streak
    // longer than the list lights them all.
    for (size_t i = 0; i < _stars.size(); ++i)
        if (_stars[i]) _stars[i]->SetActive(static_cast<int>(i) < streak);
    if (_streakDays) _streakDays->FormatSetArgs({streak, _dailyTriviaManager->MaxStreak()});
    if (_animator) _animator->SetBool("Answered", answered);
}

void IAPDailyTriviaView::GoButtonHandler() {
    // The action is kept after use, unlike the passport card's, so each tap calls it again.
    if (_closeStoreAction) _closeStoreAction();
    if (_dailyTriviaManager) _dailyTriviaManager->Show(ShowMode::Delayed);
}

void VIPPassportItem::Describe(TypeBuilder<VIPPassportItem>& type) { QFN_MEMBERS(_passportButton); }

void VIPPassportItem::InitWithContextInternal(IContext& context) {
    _passport = &context.Resolve<IPassportPage>();
    ReplaceOnClick(_passportButton.Get(), this, &VIPPassportItem::OpenPassportModalButtonHandler);
}

void VIPPassportItem::OpenPassportModalButtonHandler() {
    Analytics::LogEvent(DauInteractionsEvent("tap_on_hud", "passport_vip", ""));
    if (_passport) _passport->QueueCityPage("Passport", nullptr);
    // The passport waits in the queue until the store has closed.
    CloseShop();
}

void VIPPassportItem::CloseShop() {
    // The action is taken out before it is called, so it runs at most once: a second tap, or a
    // call made from within it, finds nothing to close.
    if (const auto close = std::exchange(_closeStoreAction, nullptr)) close();
}

void IAPStoreMarketItemCurrencyController::Describe(TypeBuilder<IAPStoreMarketItemCurrencyController>& type) {
    type.Extends<BaseStoreItemView>();
    QFN_MEMBERS(_title, _priceText, _reward, _discountBadge, _discountText, _button);
    type.NeedsSounds({"GenericButtonTap"});
}

void IAPStoreMarketItemCurrencyController::OnWake() {
    ReplaceOnClick(_button.Get(), this, &IAPStoreMarketItemCurrencyController::OnClicked);
}

void IAPStoreMarketItemCurrencyController::OnClicked() {
    OnClick(StoreItem);
    AudioProxy::PlaySound("GenericButtonTap");
}

void IAPStoreMarketItemCurrencyController::SetName(const std::string& name) {
    if (!name.empty()) _title->SetTextId(name);
}

void IAPStoreMarketItemCurrencyController::SetPrice(const std::string& price) { _priceText->SetRawText(price); }

void IAPStoreMarketItemCurrencyController::SetPriceComponent(const Store::Price& price) {
    // A free or unset price leaves the reward display as it was.
    if (price.empty()) return;
    _reward->SetupReward(CurrencyDictionary(price));
}

void IAPStoreMarketItemCurrencyController::SetDiscount(const std::string& discount, const std::string& locKey) {
    _discountBadge->SetActive(true);
    _discountText->SetTextId(locKey.empty() ? DiscountLocalizationId : locKey, {discount});
}

// Hides what SetDiscount showed, so that a reused card does not carry the last item's discount.
void IAPStoreMarketItemCurrencyController::OnDisable() { _discountBadge->SetActive(false); }

void PackOffer::Describe(TypeBuilder<PackOffer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(amountText, price, button);
    type.NeedsSounds({"GenericButtonTap"});
}

void IAPStoreVirtualItemPackController::Describe(TypeBuilder<IAPStoreVirtualItemPackController>& type) {
    type.Extends<BaseStoreItemView>();
    QFN_MEMBERS(_offers, _nameText, _descriptionText);
}

void IAPStoreVirtualItemPackController::SetName(const std::string& name) { _nameText->SetTextId(name); }

void IAPStoreVirtualItemPackController::SetDescription(const std::string& description) {
    if (!description.empty()) _descriptionText->SetTextId(description);
}

void IAPStoreVirtualItemPackController::AddOffer(const std::string&, const Store::Price& price, int amount) {
    // The number of filled slots is also the index of the next free one. With two slots, the first
    // two calls take 0 and 1, and a third is logged and dropped.
    if (_numOffers >= static_cast<int>(_offers.size())) return Log::Warning("Cannot add any more offers");
    PackOffer& offer = *_offers[_numOffers];
    offer.amountText->SetTextId("IAP_STORE_VIRTUAL_ITEM_GET", {amount});
    // InitPriceComponent may not have been called, or may have been given null for either of
    // these.
    if (_walletManager && _currencyIconsLoader)
        offer.price->Init(Service<IPlayerWallet>(_walletManager), Service<CurrencyIconsLoader>(_currencyIconsLoader));
    offer.price->SetupPrice(CurrencyDictionary(price));
    // Copied for the handler, because the member moves on with each offer. Read at the tap, it
    // would give 3 for each of three offers instead of 0, 1 and 2.
    const int index = _numOffers;
    ReplaceOnClick(offer.button.Get(), this, [this, index] {
        OnClickOffer(std::dynamic_pointer_cast<Store::StorePackItem>(StoreItem), index);
        AudioProxy::PlaySound("GenericButtonTap");
    });
    offer.GetNode().SetActive(true);
    ++_numOffers;
}

void IAPStoreVirtualItemPackController::OnDisable() {
    for (const Ref<PackOffer>& offer : _offers) {
        if (!offer) continue;
        offer->GetNode().SetActive(false);
        // AddOffer sets a new handler for each slot it fills, so a slot left over from a longer
        // list keeps none.
        if (offer->button) offer->button->onClick.RemoveAll(this);
    }
    // The next AddOffer starts again at the first slot; without this the slots would run out after
    // a few showings.
    _numOffers = 0;
}

void GenericStoreItem::Describe(TypeBuilder<GenericStoreItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_button);
}

void GenericStoreItem::SetStoreItem(std::shared_ptr<Store::StoreItem> storeItem) {
    _storeItem = std::move(storeItem);
    // Bound here and not on waking, because OnDisable removes the handler. After each hiding the
    // item has to be set again, or the button does nothing.
    ReplaceOnClick(_button.Get(), this, [this] { OnClick(_storeItem); });
}

void GenericStoreItem::OnDisable() {
    if (_button) _button->onClick.RemoveAll(this);
}

void ViewBoosterItem::Describe(TypeBuilder<ViewBoosterItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_boosterName, _boosterAmount);
}

void ViewBoosterItem::SetupBooster(const std::string& name, int amount) {
    _boosterName->SetText(name);
    // An amount of 3 reads "+3".
    _boosterAmount->SetText(fmt::format("+{}", amount));
}

}  // namespace QFN
