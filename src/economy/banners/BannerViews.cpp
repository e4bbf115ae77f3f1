/*
 * Puts banner templates on screen and gives each kind of banner its contents and its tap.
 * BannerViewHandler instantiates the template and calls BannerView::Setup, which prepares the view
 * and then runs the OnSetup of the concrete kind; the title and background are read from the view
 * afterwards. Button taps arrive at ActionButtonHandler, where the product views assemble purchase
 * parameters and pass them to BannerManager::DoBannerPurchase. Views that implement ShouldBeShown
 * can also be asked on an inactive copy that never goes through Setup, so they can't rely on
 * anything OnSetup stores.
 */
#include "economy/banners/BannerViews.h"

#include "assets/loadable/AsyncLoadable.h"
#include "currency/Currencies.h"
#include "economy/promotions/PackPromotionView.h"
#include "economy/store/IapManager.h"
#include "economy/store/IapPurchaseProcessor.h"
#include "economy/store/MarketItemView.h"
#include "economy/store/StoreProduct.h"
#include "economy/store/offers/Baskets.h"
#include "economy/store/offers/EndlessTreasure.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "log/BDebug.h"
#include "ui/localization/LocalizedTextPro.h"
#include "util/NumberFormatExtension.h"

namespace QFN {

// The holder

void BannerViewHandler::Describe(TypeBuilder<BannerViewHandler>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_root, _title, _titleHolder, _backgroundImage);
}

// Needs a banner with a template; otherwise it logs and leaves the holder untouched. The new view
// goes under _root, or under the holder's own node when no root is set.
void BannerViewHandler::Setup(const std::shared_ptr<Banner>& banner) {
    if (!banner || !banner->Prefab) {
        BDebug::LogError(LogCat::Ui, fmt::format("Couldn't get prefab for banner: {}",
                                                 banner ? banner->ToString() : std::string("none")));
        return;
    }
    Node& instance = banner->Prefab->Instantiate(_root ? _root.Get() : &GetNode());
    auto* view = instance.Get<BannerView>();
    if (!view) return;
    view->Setup(banner);
    // Read after Setup, because some views learn their title there: IAPBannerView takes it from
    // the record that OnSetup fetches.
    const std::string title = view->TitleLocalizationUid();
    // An empty title hides the whole holder rather than leaving an empty frame.
    if (_titleHolder) _titleHolder->SetActive(!title.empty());
    if (_title && !title.empty()) _title->SetTextId(title);
    if (_backgroundImage) _backgroundImage->color = view->BackgroundColor();
}

// The base of the views

void BannerView::Describe(TypeBuilder<BannerView>& type) { QFN_MEMBERS(_sortOrder, _actionButtons, _backgroundColor); }

// The order matters: LazyInit comes first so the managers are linked, then the banner is stored,
// so that OnSetup can use both.
void BannerView::Setup(std::shared_ptr<Banner> banner) {
    LazyInit();
    _banner = std::move(banner);
    OnSetup();
}

// Does nothing for a banner without a click action, such as the life lifter's.
void BannerView::InvokeBannerClickAction() {
    if (_banner && _banner->ClickAction) _banner->ClickAction();
}

// Every button in the list leads to the same handler. Clearing first removes listeners already on
// the button, so one tap doesn't run the handler twice.
void BannerView::OnStart() {
    for (const Ref<Button>& button : _actionButtons) {
        if (!button) continue;
        button->onClick.Clear();
        button->onClick.Add(this, [this] { ActionButtonHandler(); });
    }
}

void GenericBannerView::Describe(TypeBuilder<GenericBannerView>& type) {
    type.Extends<BannerView>();
    QFN_MEMBERS(_titleLocalizationUid);
    type.TextIds({"_titleLocalizationUid"});
}

// A reward item of a product

void IAPBannerItemConfig::Describe(TypeBuilder<IAPBannerItemConfig>& type) {
    QFN_MEMBERS(Icon, Text, SubtitleText, SubtitleSubtitleType);
    type.Optional({"Icon"});
}

void IAPBannerItem::Describe(TypeBuilder<IAPBannerItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_icon, _text, _subtitleText);
}

// Shows either the icon or the text, never both. Both are switched off first, so applying another
// config leaves nothing from the previous one. The text also steps in when the config has an icon
// but the item has no image to put it on.
void IAPBannerItem::Apply(const IAPBannerItemConfig& config, const FBConfig::IAPStoreMarketItemConfig* record) {
    if (_icon) _icon->GetNode().SetActive(false);
    if (_text) _text->GetNode().SetActive(false);
    if (config.Icon && _icon) {
        _icon->sprite = config.Icon;
        _icon->GetNode().SetActive(true);
    } else if (_text) {
        _text->SetTextId(config.Text);
        _text->GetNode().SetActive(true);
    }
    if (!_subtitleText) return;
    switch (config.SubtitleSubtitleType) {
        case SubtitleType::RawText: _subtitleText->SetRawText(config.SubtitleText); break;
        case SubtitleType::LocalizedUid: _subtitleText->SetTextId(config.SubtitleText); break;
        case SubtitleType::Coins:
        case SubtitleType::Boosters:
            // Grouped as the wallet writes amounts, so that a pack's 2 500 coins read like the 2 270 above it.
            if (record)
                _subtitleText->SetRawText(
                    ToCurrency(GetRewardsNumber(record->RewardOrdered(), config.SubtitleSubtitleType)));
            break;
    }
}

// Boosters are summed over the whole list, while coins return the count of the first matching
// entry. An unlimited booster adds 1 whatever its count: 3 of one booster, 2 of another and one
// unlimited kind give 3 + 2 + 1 = 6, and unlimited lives in the same pack add nothing. Missing
// rewards, or none that match, give 0.
int IAPBannerItem::GetRewardsNumber(const FBConfig::IAPRewardOrdered& rewards, SubtitleType type) {
    if (!rewards) return 0;
    int sum = 0;
    for (const auto pair : rewards.Reward()) {
        const std::string uid(pair.Uid());
        // Unlimited lives stand in the inventory's list, but the number goes under the boosters' picture, which
        // the pack's lives would belie.
        if (type == SubtitleType::Boosters && uid != InventoryItems::INF_LIFE &&
            std::ranges::find(InventoryItems::BoosterUids, uid) != InventoryItems::BoosterUids.end())
            sum += InventoryItems::IsInfinite(uid) ? 1 : pair.Count();
        if (type == SubtitleType::Coins && uid == WalletCurrencies::REGULAR_CURRENCY) return pair.Count();
    }
    return sum;
}

// The product's information

void IAPInfo::Describe(TypeBuilder<IAPInfo>& type) {
    QFN_MEMBERS(_storeItemImage, _storeItemPrefab, _loadStoreImage, _priceText, _discountBadgeHolder, _discountText,
                _leftIAPBannerItem, _rightAPBannerItem, _leftItemConfig, _rightItemConfig, _marketItemFactory,
                _rewardsRoot, _shortCurrencies);
    type.Optional({"_storeItemImage", "_storeItemPrefab", "_priceText", "_discountBadgeHolder", "_discountText",
                   "_leftIAPBannerItem", "_rightAPBannerItem", "_marketItemFactory", "_rewardsRoot"});
}

void IAPInfo::InitWithContextInternal(IContext& context) { _iapManager = &context.Resolve<IapManager>(); }

// Fills whichever parts the template has; each is optional and checked separately. It may run
// again for another product, so each block resets its part before filling it.
void IAPInfo::Setup(const std::string& storeItemUid) {
    LazyInit();
    // Without a manager a default record takes its place, so the blocks below read fields without
    // checking for null. The product is a pointer and can be null even when there is a record.
    const auto record = _iapManager ? _iapManager->GetIapConfig(storeItemUid) : FBConfig::IAPStoreMarketItemConfig();
    const auto product = _iapManager ? _iapManager->GetPurchasableItemByConfigId(storeItemUid) : nullptr;
    if (_leftIAPBannerItem) _leftIAPBannerItem->Apply(_leftItemConfig, &record);
    if (_rightAPBannerItem) _rightAPBannerItem->Apply(_rightItemConfig, &record);
    if (_marketItemFactory && _rewardsRoot) {
        // Gives back the cells of an earlier call before the rewards are listed again.
        _marketItemFactory->ForceReleaseAll();
        PackPromotionView::ListRewards(*_marketItemFactory, *_rewardsRoot, record, _shortCurrencies);
    }
    if (_discountBadgeHolder && _discountText) {
        // Hidden first, so the badge appears only for a record with badge text, and one left from
        // an earlier product goes away.
        _discountBadgeHolder->SetActive(false);
        if (!record.SaleBadgeText().empty()) {
            const std::string id(record.DiscountOfId());
            // The badge text is the argument put into a localized phrase; the record can name its
            // own phrase, otherwise the default one is used.
            _discountText->SetTextId(id.empty() ? DiscountLocalizationId : id, {std::string(record.SaleBadgeText())});
            _discountBadgeHolder->SetActive(true);
        }
    }
    // Without the store's data the price is not known yet, so the button says nothing rather than a wrong price.
    if (_priceText) _priceText->SetRawText(product ? product->LocalizedPriceString : std::string());
    // Needs the flag and both loaders. Both are hidden first, then at most one is shown: the icon
    // wins over the icon prefab, and a record with neither leaves the place empty.
    if (_loadStoreImage && _storeItemImage && _storeItemPrefab) {
        _storeItemImage->GetNode().SetActive(false);
        _storeItemPrefab->GetNode().SetActive(false);
        if (!record.Icon().empty()) {
            _storeItemImage->GetNode().SetActive(true);
            _storeItemImage->Show(record.Icon());
        } else if (!record.IconPrefab().empty()) {
            _storeItemPrefab->GetNode().SetActive(true);
            _storeItemPrefab->Show(record.IconPrefab());
        }
    }
}

// A product

void IAPBannerView::Describe(TypeBuilder<IAPBannerView>& type) {
    type.Extends<BannerView>();
    QFN_MEMBERS(_storeItemUid, _iapInfo);
    type.Optional({"_iapInfo"});
}

void IAPBannerView::InitWithContextInternal(IContext& context) {
    _iapManager = context.Link<IapManager>();
    _bannerManager = context.Link<BannerManager>();
}

// Empty until OnSetup has fetched the record, so a caller must run Setup first.
std::string IAPBannerView::TitleLocalizationUid() const { return _record ? std::string(_record->Name()) : ""; }

// The record is kept because both the title and the tap need it later; the info panel looks up the
// same uid for itself.
void IAPBannerView::OnSetup() {
    _record = _iapManager ? _iapManager->GetIapConfig(_storeItemUid) : FBConfig::IAPStoreMarketItemConfig();
    if (_iapInfo) _iapInfo->Setup(_storeItemUid);
}

// Passes the record's icon and icon prefab along as the reward view override, so the reward is
// pictured by the same art as the product. Without a record the purchase still goes ahead, without
// an override.
void IAPBannerView::ActionButtonHandler() {
    if (!_bannerManager) return;
    IapPurchaseParams params;
    if (_record)
        params.RewardViewOverride = RewardViewOverride{.Icon = std::string(_record->Icon()),
                                                       .IconPrefab = std::string(_record->IconPrefab()),
                                                       .UseInstances = true};
    _bannerManager->DoBannerPurchase(_storeItemUid, std::move(params));
}

void BasketBannerView::Describe(TypeBuilder<BasketBannerView>& type) {
    type.Extends<IAPBannerView>();
    QFN_MEMBERS(_basketUid);
}

void BasketBannerView::InitWithContextInternal(IContext& context) {
    // The base links the IAP and banner managers; without this call the title would stay empty and
    // a tap would return at once.
    IAPBannerView::InitWithContextInternal(context);
    _basketManager = context.Link<IAPBasketManager>();
}

// Replaces the product handler entirely: the generic reward screen is turned off, no icon override
// is passed, and the basket manager's own success view is used instead.
void BasketBannerView::ActionButtonHandler() {
    if (!_bannerManager) return;
    IapPurchaseParams params;
    params.ShowGenericRewardScreen = false;
    if (_basketManager) params.PurchaseSuccessViewPrefab = _basketManager->BasketPurchaseSuccessPrefab();
    // The strip's pop-up closes as the purchase starts, and this view with it: the basket's manager keeps the callback.
    if (_basketManager)
        params.PurchaseCompletedCallback =
            Bind(_basketManager, [manager = _basketManager, uid = _basketUid] { manager->RegisterAsPurchased(uid); });
    _bannerManager->DoBannerPurchase(_storeItemUid, std::move(params));
}

// An endless treasure

void EndlessTreasureBanner::Describe(TypeBuilder<EndlessTreasureBanner>& type) {
    type.Extends<BannerView>();
    QFN_MEMBERS(_visualTypeImage, _defaultIcon, _iapInfo, _endlessTreasureVisualConfig, _endlessTreasureUid);
    type.Optional({"_visualTypeImage", "_defaultIcon", "_iapInfo", "_endlessTreasureVisualConfig"});
}

void EndlessTreasureBanner::InitWithContextInternal(IContext& context) {
    _endlessTreasureManager = context.Link<EndlessTreasureManager>();
    _bannerManager = context.Link<BannerManager>();
}

// Runs on the inactive copy made by BannerManager::PassesValidator, where Setup hasn't run, so it
// calls LazyInit itself to get the manager. With no manager, no current step or a step whose
// product isn't valid, the promotion's banner stays out of the strip.
bool EndlessTreasureBanner::ShouldBeShown() {
    LazyInit();
    const EndlessTreasure* step =
        _endlessTreasureManager ? _endlessTreasureManager->GetCurrentEndlessTreasureItem(_endlessTreasureUid) : nullptr;
    return step && step->IsIapValid();
}

void EndlessTreasureBanner::OnSetup() {
    // Looked up again, since the view that was asked ShouldBeShown was a different, already
    // destroyed copy. If there is no step now, the template's look stays and taps do nothing.
    _step =
        _endlessTreasureManager ? _endlessTreasureManager->GetCurrentEndlessTreasureItem(_endlessTreasureUid) : nullptr;
    if (!_step) return;
    if (_iapInfo) _iapInfo->Setup(std::string(_step->StoreMarketItemConfig().Uid()));
    if (!_visualTypeImage) return;
    // A step without a visual type, or a view without the visual config, falls back to the default
    // icon.
    if (_step->VisualType == VisualType::None || !_endlessTreasureVisualConfig) {
        _visualTypeImage->sprite = _defaultIcon;
    } else {
        _visualTypeImage->sprite = Asset<Sprite>(_endlessTreasureVisualConfig->GetSprite(_step->VisualType));
    }
}

void EndlessTreasureBanner::ActionButtonHandler() {
    if (!_bannerManager || !_step) return;
    // Copied because the completion callback outlives the view: it has to register the step that
    // was tapped, even if the current step has changed by then.
    const EndlessTreasure step = *_step;
    IapPurchaseParams params;
    params.ShowGacha = false;
    params.ShowGenericRewardScreen = false;
    // A step with no visual type shows neither the gacha nor the generic reward screen. Any other
    // type turns the generic screen back on with the art chosen for that type, or with an empty
    // prefab name when there is no visual config; the gacha stays off in both cases.
    if (step.VisualType != VisualType::None) {
        params.ShowGenericRewardScreen = true;
        params.RewardViewOverride = RewardViewOverride{
            .IconPrefab = _endlessTreasureVisualConfig ? _endlessTreasureVisualConfig->GetViewOverride(step.VisualType)
                                                       : std::string(),
            .IgnoreAnimation = true,
            .UseInstances = true};
    }
    // As for the basket: the view is gone by the time the purchase completes.
    if (_endlessTreasureManager)
        params.PurchaseCompletedCallback = Bind(
            _endlessTreasureManager, [manager = _endlessTreasureManager, step] { manager->RegisterAsPurchased(step); });
    _bannerManager->DoBannerPurchase(step.StoreItemUid, std::move(params));
}

// The life lifter

void LifeLifterBannerView::Describe(TypeBuilder<LifeLifterBannerView>& type) {
    type.Extends<BannerView>();
    QFN_MEMBERS(_priceText, _titleLocalizationUid);
    type.TextIds({"_titleLocalizationUid"});
    type.Optional({"_priceText"});
}

void LifeLifterBannerView::InitWithContextInternal(IContext& context) {
    _iapManager = context.Link<IapManager>();
    _bannerManager = context.Link<BannerManager>();
}

void LifeLifterBannerView::LogNotInitialized() {
    BDebug::LogError(LogCat::Iap, "Life lifter: com.quillfen.tamsprig.others.lifelifter is not initialized");
}

// Calls LazyInit for the same reason as the treasure banner. While the store isn't ready it
// answers false without logging, as that is a normal state; an error is written only when the
// store is ready but the product or its metadata is missing.
bool LifeLifterBannerView::ShouldBeShown() {
    LazyInit();
    if (!_iapManager || !_iapManager->Ready()) return false;
    const auto product = _iapManager->GetPurchasableItemByConfigId(LifeLifterIapUid);
    if (product && product->HasMetadata) return true;
    LogNotInitialized();
    return false;
}

// Repeats the metadata check because the manager adds the built-in life lifter without asking
// ShouldBeShown. When the check fails the view hides its own node, so no button without a price is
// left on the strip.
void LifeLifterBannerView::OnSetup() {
    const auto product = _iapManager ? _iapManager->GetPurchasableItemByConfigId(LifeLifterIapUid) : nullptr;
    if (!product || !product->HasMetadata) {
        LogNotInitialized();
        return GetNode().SetActive(false);
    }
    if (_priceText) _priceText->SetRawText(product->LocalizedPriceString);
    // A product was found, so the IAP manager is certainly there. The record's name replaces the
    // title id set on the template.
    _titleLocalizationUid = std::string(_iapManager->GetIapConfig(LifeLifterIapUid).Name());
}

// Asks for no generic reward screen and sets SkipClaim; DoBannerPurchase carries both over to the
// purchase.
void LifeLifterBannerView::ActionButtonHandler() {
    if (!_bannerManager) return;
    IapPurchaseParams params;
    params.ShowGenericRewardScreen = false;
    params.SkipClaim = true;
    _bannerManager->DoBannerPurchase(LifeLifterIapUid, std::move(params));
}

}  // namespace QFN
