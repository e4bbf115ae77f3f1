/*
 * Fills a special pack's pop-up from three sources: the template's config for colours, the store
 * record for names, pictures and rewards, and the store product for prices. The services resolved
 * from the context come first, then OnSetup loads the record and the product, which the later
 * setup steps and the purchase read from members. An expirable promotion also gets a countdown and
 * a delayed call that hides the pop-up. Buying hands the purchase to the processor and hides the
 * view at once, so the callbacks work from copied values and the promotion manager, not from the
 * view.
 */
#include "economy/promotions/PackPromotionView.h"

#include <cmath>

#include "assets/loadable/AsyncLoadable.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/audio/AudioProxy.h"
#include "core/routines/Rx.h"
#include "core/ui/UiExtensions.h"
#include "economy/promotions/Promotion.h"
#include "economy/promotions/PromotionManager.h"
#include "economy/store/IapManager.h"
#include "economy/store/IapPurchaseProcessor.h"
#include "economy/store/MarketItemView.h"
#include "economy/store/StoreProduct.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"
#include "platform/device/Cultures.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/timers/UITimerComponent.h"

namespace QFN {

void PackPromotionConfig::Describe(TypeBuilder<PackPromotionConfig>& type) {
    QFN_MEMBERS(StoreItemUid, HeaderGradient, RewardBackgroundGradient, MainColor, RewardItemBackgroundColor,
                CustomRewardSprite);
    type.Optional({"CustomRewardSprite"});
}

// Only what a template supplies is listed. The record, the product and the expiry timer are filled
// at run time and stay out. Whatever is marked optional may be empty in a template, so each use of
// it needs a null check.
void PackPromotionView::Describe(TypeBuilder<PackPromotionView>& type) {
    type.Extends<PromotionView>();
    QFN_MEMBERS(_config, _headerGradient, _rewardBackgroundGradient, _mainBackgroundImages, _rewardItemBackground,
                _nameText, _productImage, _productPrefab, _customRewardImage, _priceText, _discountPriceText,
                _discountBadgeHolder, _discountBadgeText, _timerHolder, _timer, _marketItemFactory, _contentRoot,
                _buyButton, _shortCurrencies);
    type.Optional({"_headerGradient", "_rewardBackgroundGradient", "_rewardItemBackground", "_productImage",
                   "_productPrefab", "_customRewardImage", "_priceText", "_discountPriceText", "_discountBadgeHolder",
                   "_discountBadgeText", "_timerHolder", "_timer"});
}

void PackPromotionView::OnInitWithContextInternal(IContext& context) {
    _iapManager = &context.Resolve<IapManager>();
    _timeManager = &context.Resolve<TimeManager>();
    _purchaseProcessor = &context.Resolve<IapPurchaseProcessor>();
}

// The record and the product are fetched before the setup steps because prices, pictures, rewards
// and the discount all read them. Without the store manager the product stays null, which leaves
// the price blank and makes OnBuy refuse.
void PackPromotionView::OnSetup() {
    ApplyColors();
    if (_iapManager) {
        _record = _iapManager->GetIapConfig(_config.StoreItemUid);
        _product = _iapManager->GetPurchasableItemByConfigId(_config.StoreItemUid);
    }
    SetupBasicInfo();
    SetupDiscount();
    SetupTimer();
    const auto& promotion = Promotion();
    if (promotion && promotion->IsExpirable && _timeManager && PromotionManager) {
        // The extra second matters because IsExpired asks for a time strictly after the end. For
        // an end at 1000 seen at 940 the delay is 61 seconds, so the view hides at 1001, when the
        // promotion does count as expired. A time already past is clamped to a delay of zero.
        const double left =
            promotion->GetExpirationTime(*_timeManager, *PromotionManager) - _timeManager->CurrentTimeStamp() + 1;
        // A second setup must not leave the earlier call pending, or it would hide the view at the
        // old end time.
        _expiryTimer.Kill();
        _expiryTimer = Rx::Invoke(this, static_cast<float>(std::max(0.0, left)), [this] { Hide(); });
    }
    ReplaceOnClick(_buyButton, this, &PackPromotionView::OnBuy);
}

void PackPromotionView::ApplyColors() {
    if (_headerGradient) _headerGradient->gradient = _config.HeaderGradient;
    if (_rewardBackgroundGradient) _rewardBackgroundGradient->gradient = _config.RewardBackgroundGradient;
    for (const Ref<Image>& image : _mainBackgroundImages)
        if (image) image->color = _config.MainColor;
    if (_rewardItemBackground) _rewardItemBackground->color = _config.RewardItemBackgroundColor;
    // The picture's node follows the config both ways: a template that names no sprite gets the
    // node switched off, not an empty image.
    if (_customRewardImage) {
        _customRewardImage->GetNode().SetActive(static_cast<bool>(_config.CustomRewardSprite));
        if (_config.CustomRewardSprite) _customRewardImage->sprite = _config.CustomRewardSprite;
    }
}

void PackPromotionView::SetupBasicInfo() {
    // Without the store's data the price is not known, and the button says nothing rather than a wrong price.
    if (_priceText) _priceText->SetRawText(_product ? _product->LocalizedPriceString : std::string());
    // Both pictures are switched off first, so a repeated setup can't leave the two showing
    // together. The icon wins when the record has both; the prefab is used only when the icon's
    // name is empty.
    if (_productImage && _productPrefab) {
        _productImage->GetNode().SetActive(false);
        _productPrefab->GetNode().SetActive(false);
        // The product's own picture stands beside a custom one; without a custom picture the template draws the pack.
        if (_config.CustomRewardSprite) {
            if (!_record.Icon().empty()) {
                _productImage->GetNode().SetActive(true);
                _productImage->Show(_record.Icon());
            } else if (!_record.IconPrefab().empty()) {
                _productPrefab->GetNode().SetActive(true);
                _productPrefab->Show(_record.IconPrefab());
            }
        }
    }
    if (_nameText) _nameText->SetTextId(_record.Name());
    if (_marketItemFactory && _contentRoot) ListRewards(*_marketItemFactory, *_contentRoot, _record, _shortCurrencies);
}

void PackPromotionView::ListRewards(MarketItemFactory& factory, Node& root,
                                    const FBConfig::IAPStoreMarketItemConfig& record,
                                    const std::vector<std::string>& shortCurrencies) {
    factory.Init();
    factory.UseShortVersionFor(shortCurrencies);
    const auto rewards = record.RewardOrdered();
    // A record without rewards leaves the root as it is.
    if (!rewards) return;
    for (const auto pair : rewards.Reward()) {
        Node* item = factory.Create(pair.Uid(), pair.Count());
        // A reward for which the factory gives no item is passed over, and the rest are still
        // listed.
        if (!item) continue;
        item->SetParent(&root, false);
        item->SetActive(true);
    }
}

// The multiplier leads from the sale price back to the full one, so only values above 1 mean a
// discount. A price of 9.99 with 2.5 makes 24.975, is cut to 24.97 and then written in the style
// of the currency's culture.
std::optional<std::string> PackPromotionView::PriceBeforeDiscount(double localizedPrice,
                                                                  const std::string& isoCurrencyCode,
                                                                  double discountPriceMultiplier) {
    if (discountPriceMultiplier <= 1) return std::nullopt;
    const auto culture = Cultures::FindByIsoCurrency(isoCurrencyCode);
    if (!culture) return std::nullopt;
    // Cut, not rounded, so 5.985 shows as 5.98. The nudge keeps a product that is exact in decimals, as 2.30, from
    // losing a cent to binary.
    const double cut = std::trunc(localizedPrice * discountPriceMultiplier * 100 + 1e-7) / 100;
    return culture->FormatCurrency(cut);
}

// The badge and the old price are decided apart: the badge needs only the record's badge text, the
// old price needs the product and a multiplier above 1. Either can show without the other, and
// each is hidden first so that nothing stays from an earlier setup.
void PackPromotionView::SetupDiscount() {
    if (_discountBadgeHolder && _discountBadgeText) {
        _discountBadgeHolder->SetActive(false);
        if (!_record.SaleBadgeText().empty()) {
            const std::string id(_record.DiscountOfId());
            // The record may name its own phrase for the badge; otherwise the common discount
            // phrase is used. The badge text goes in as the phrase's argument either way.
            _discountBadgeText->SetTextId(id.empty() ? DiscountLocalizationId : id,
                                          {std::string(_record.SaleBadgeText())});
            _discountBadgeHolder->SetActive(true);
        }
    }
    if (!_discountPriceText) return;
    _discountPriceText->GetNode().SetActive(false);
    if (!_product) return;
    if (const auto before = PriceBeforeDiscount(_product->LocalizedPrice, _product->IsoCurrencyCode,
                                                _record.DiscountPriceMultiplier())) {
        _discountPriceText->SetRawText(*before);
        _discountPriceText->GetNode().SetActive(true);
    }
}

void PackPromotionView::SetupTimer() {
    const auto& promotion = Promotion();
    const bool shown = promotion && promotion->IsExpirable && _timer;
    if (_timerHolder) _timerHolder->SetActive(shown);
    if (!shown || !_timeManager || !PromotionManager) return;
    // The same sum as in OnSetup, extra second included, so the countdown and the hiding of the
    // view keep together. The cast drops the fraction: 61.4 counts down from 61.
    const double left =
        promotion->GetExpirationTime(*_timeManager, *PromotionManager) - _timeManager->CurrentTimeStamp() + 1;
    _timer->SetupTime(*_timeManager, static_cast<int64_t>(left));
}

void PackPromotionView::OnBuy() {
    // Returning here skips Hide as well, so the pop-up stays open when there is nothing to sell.
    if (!_product || !_product->HasMetadata) {
        BDebug::LogError(LogCat::Iap, "Special pack product is missing");
        return;
    }
    if (_purchaseProcessor) {
        // These are copied because the callbacks may run after the view has been hidden.
        const std::string uid(_record.Uid());
        const std::string discount(_record.SaleBadgeText());
        const std::string promotionUid = Promotion() ? Promotion()->Uid() : std::string();
        IapPurchaseParams params;
        params.PurchaseSource = "special_pack";
        params.ShowMode = ShowMode::Delayed;
        params.RewardViewOverride = RewardViewOverride{
            .Icon = std::string(_record.Icon()), .IconPrefab = std::string(_record.IconPrefab()), .UseInstances = true};
        params.FlowCompletedCallback = [] {};
        // The promotion's own conditions may end it with this purchase: they are asked at once, as after a banner's
        // purchase, so that no banner offers the pack again before the next visit of the map.
        params.PurchaseCompletedCallback =
            [uid, discount, refresh = Bind(PromotionManager.Get(), &QFN::PromotionManager::Refresh)]() mutable {
                Analytics::LogEvent(SaleEngagementEvent(uid, discount));
                refresh();
            };
        // The view hides itself below without waiting for the result, so a failed purchase brings
        // the offer back by asking the manager for the same promotion.
        params.FlowFailedCallback = Bind(PromotionManager.Get(), [manager = PromotionManager.Get(), promotionUid] {
            manager->ShowPromotionModal(promotionUid, std::nullopt);
        });
        _purchaseProcessor->Purchase(uid, std::move(params));
    }
    AudioProxy::PlaySound("GenericButtonTap");
    Hide();
}

// The pending call captures this view, so it is cancelled before the base class tears down.
void PackPromotionView::OnDestroy() {
    _expiryTimer.Kill();
    PromotionView::OnDestroy();
}

}  // namespace QFN
