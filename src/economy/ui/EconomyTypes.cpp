/*
 * Hands the economy's component and data types to the engine's type registry through a single
 * function. It keeps no state: the function makes a run of Add calls on the registry that its
 * caller passes in, and the types travel as template arguments, so the whole list is fixed at
 * compile time. The includes serve that list, since a type can be named in it only after its
 * header has declared it. The range is wider than the wallet and the top bar and takes in reward
 * popups, the store, promotions, banners and the wheel.
 */
#include "economy/ui/EconomyTypes.h"

#include "economy/banners/BannerContainer.h"
#include "economy/banners/BannerViews.h"
#include "economy/merch/ContactForm.h"
#include "economy/merch/MerchViews.h"
#include "economy/popups/AnimalRewardModal.h"
#include "economy/popups/FeedbackReward.h"
#include "economy/popups/RewardPopups.h"
#include "economy/promotions/PackPromotionView.h"
#include "economy/promotions/PromotionComponents.h"
#include "economy/promotions/PromotionModal.h"
#include "economy/promotions/SurveyPromotionView.h"
#include "economy/store/IapPurchaseModal.h"
#include "economy/store/PaymentSheet.h"
#include "economy/store/StoreItemViews.h"
#include "economy/store/StoreModalView.h"
#include "economy/store/offers/AdInvocationManager.h"
#include "economy/store/offers/BasketViews.h"
#include "economy/store/offers/BoostOfferView.h"
#include "economy/store/offers/EndlessTreasure.h"
#include "economy/store/offers/TipJarViews.h"
#include "economy/ui/CurrenciesAnimator.h"
#include "economy/ui/DroppableFlights.h"
#include "economy/ui/OverlayEffects.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/ui/topbar/TopBar.h"
#include "economy/ui/topbar/TopBarAnimators.h"
#include "economy/ui/topbar/TopBarWidgets.h"
#include "economy/wheel/BuddyGiftCard.h"
#include "economy/wheel/GachaPopups.h"
#include "economy/wheel/GachaWheelPresenter.h"
#include "engine/runtime/TypeRegistry.h"

namespace QFN {

// A new type needs two edits here: the include of its header and its name in one of the Add calls.
// The calls differ only in the types they list, and none of them is conditional, so the same set
// is registered on every run.
void RegisterEconomyTypes(TypeRegistry& registry) {
    registry.Add<GenericRewardScreen, CurrenciesRewardModalViewPresenter, ClaimGiftModalViewPresenter,
                 AnimalRewardModalViewPresenter, FeedbackRewardController>();
    // DroppableAnimator's CurrencyFlyingAnimationSettings has a Describe of its own but is not
    // listed, because the animator holds its preset by value as a member.
    registry.Add<UIWalletManager, CurrenciesAnimator, GenericFlyingCurrencyItem, DroppableAnimator,
                 CurrenciesAmountFloatingTexts>();
    // A derived type is listed beside its base: StoryModalTransformDrivenPathHolder extends
    // TransformDrivenPathHolder and still has its own entry.
    registry.Add<OverlayEffectRenderer, OverlayEffectController, IncrementNumberTextEffectController,
                 CurrencyImpactReceiver, CurrencyAnimationHelper, TransformDrivenPathHolder,
                 StoryModalTransformDrivenPathHolder>();
    registry.Add<TopBarController, TopBarWidgetPlace, StarsTopBarWidget, MayorTopBarWidget, WalletTopBarWidget,
                 LivesTopBarWidget, BalanceIncrementAnimation, LightweightWalletWidget, GenericCurrencyDropable,
                 StarsTopBarWidgetAnimator, ScoreTopBarWidgetAnimator, LivesPanel, SafeAnimatedWithInputUIComponent>();
    registry.Add<IapPurchaseViewPresenter, IapPurchaseSuccessView, IapPurchaseFailedView, IAPClaimModalViewPresenter,
                 PaymentSheet>();
    registry
        .Add<StoreModalViewPresenter, StoreItemsFactory, IapCategoryView, IAPStoreCategoryGroupManager,
             BaseStoreItemView, IAPStoreMarketItemCurrencyController, DiscountBadge, IAPStoreMarketItemPackController,
             IAPStoreMarketItemPackViewExtended, IAPStoreVirtualItemController, IAPStoreItemBadgeController,
             IAPDailyTriviaView, VIPPassportItem, VIPBalance, PackOffer, IAPStoreVirtualItemPackController,
             GenericStoreItem, WatchVideoAdViewPresenter, TipJarViewPresenter, TipJarView, IAPTipJarsView,
             BasketViewPresenter, IAPBasketView, IAPBasketViewHolder, IAPBoostOfferView, ViewBoosterItem,
             EndlessTreasureItem, EndlessTreasureItemDiscountBadge, EndlessTreasureViewPresenter>();
    registry.Add<GenericPromoViewPresenter, AnnouncementPromotionView, SurveyPromotionView, SurveyAnswerView,
                 InputPromotionView, EmailInputPromotionView, VIPIntroPromotionView, RateUsPromotionView,
                 PackPromotionConfig, PackPromotionView>();
    registry.Add<PromotionComponent, PromotionEventParam, PromotionGenericButton, HyperlinkToLink,
                 PromotionHyperlinksHandler, RewardButtonView, InputMover>();
    // Config types go through the same Add as the views that stand beside them, so data needs no
    // separate kind of call.
    registry.Add<BannersConfig, BannerPrefabPair, BannerContainer, IPaginationView, PaginationView,
                 PaginationToggleView, BannerViewHandler, BannerView, GenericBannerView, IAPBannerItemConfig,
                 IAPBannerItem, IAPInfo, IAPBannerView, BasketBannerView, EndlessTreasureBanner, LifeLifterBannerView,
                 EndlessTreasureVisualPair, EndlessTreasureVisualConfig, ColorSet, EndlessTreasureColorsConfig>();
    registry.Add<VIPStoreItem, MonetizrViewPresenter, MonetizrClaimButton, PhysicalRewardModalViewPresenter,
                 CompetitionEventLotteryInfo>();
    // OverlayEffectRenderer asks the resource provider for OverlayEffectSettings by type and name.
    // The SingleEffectSetting entries inside it are described by their own Describe and have no
    // entry here.
    registry.Add<CurrencyFlightSettings, InstanceBasedCurrencyFlightSettings, OverlayEffectSettings>();
    registry.Add<PrizeTypePrefab, PrizesGOFactory, GachaItemView, GachaOddsItem, OddsPanel, GachaWheelPresenter,
                 OutOfMovesGachaViewPresenter, StoreGachaViewPresenter, GachaClaimModalViewPresenter,
                 BuddyGiftCardViewPresenter>();
}

}  // namespace QFN
