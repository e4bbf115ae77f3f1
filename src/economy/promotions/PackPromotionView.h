#pragma once

// A promotion that sells one product as a special pack: its picture, rewards, price before and after the discount,
// and the time left.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Math.h"
#include "config_tables/StoreTables.h"
#include "economy/promotions/PromotionModal.h"
#include "engine/animation/Tween.h"
#include "ui/widgets/effects/MeshEffects.h"

namespace QFN {

class AsyncLoadableImage;
class AsyncLoadablePrefab;
class IapManager;
class IapPurchaseProcessor;
class MarketItemFactory;
class TimeManager;
class UITimerComponent;
struct StoreProduct;

/// What a pack's template names: the product and its colours.
struct PackPromotionConfig {
    static constexpr float ColorMultiplier = 1.0f / 255;

    static void Describe(TypeBuilder<PackPromotionConfig>& type);

    [[nodiscard]] static Color DefaultHeaderColor() { return Rgb(52, 125, 228); }
    [[nodiscard]] static Color DefaultRewardBackgroundColor() { return Rgb(13, 45, 84); }
    [[nodiscard]] static Color DefaultRewardItemBackgroundColor() { return Rgb(13, 45, 84); }
    [[nodiscard]] static Color DefaultMainColor() { return Rgb(36, 85, 156); }

    std::string StoreItemUid;
    Gradient HeaderGradient{DefaultHeaderColor(), DefaultHeaderColor()};
    Gradient RewardBackgroundGradient{DefaultRewardBackgroundColor(), DefaultRewardBackgroundColor()};
    Color MainColor = DefaultMainColor();
    Color RewardItemBackgroundColor = DefaultRewardItemBackgroundColor();
    Asset<Sprite> CustomRewardSprite;

private:
    [[nodiscard]] static Color Rgb(int r, int g, int b) {
        return {r * ColorMultiplier, g * ColorMultiplier, b * ColorMultiplier, 1};
    }
};

class PackPromotionView : public PromotionView {
public:
    static constexpr auto DiscountLocalizationId = "DISCOUNT_PERCENTAGE_OFF";

    static void Describe(TypeBuilder<PackPromotionView>& type);

    /// What the product gives, one item a reward under the root, as the pack's pop-up and its banner both list it.
    static void ListRewards(MarketItemFactory& factory, Node& root, const FBConfig::IAPStoreMarketItemConfig& record,
                            const std::vector<std::string>& shortCurrencies);

    /// The price before the discount, cut to cents: none when there is no discount or no culture writes the currency.
    [[nodiscard]] static std::optional<std::string> PriceBeforeDiscount(double localizedPrice,
                                                                        const std::string& isoCurrencyCode,
                                                                        double discountPriceMultiplier);

protected:
    void OnInitWithContextInternal(IContext& context) override;
    void OnSetup() override;
    void OnDestroy() override;

private:
    void ApplyColors();
    void SetupBasicInfo();
    void SetupDiscount();
    void SetupTimer();
    void OnBuy();

    PackPromotionConfig _config;
    Ref<GradientEffect> _headerGradient, _rewardBackgroundGradient;
    std::vector<Ref<Image>> _mainBackgroundImages;
    Ref<Image> _rewardItemBackground;
    Ref<LocalizedTextPro> _nameText;
    Ref<AsyncLoadableImage> _productImage;
    Ref<AsyncLoadablePrefab> _productPrefab;
    Ref<Image> _customRewardImage;
    Ref<LocalizedTextPro> _priceText, _discountPriceText;
    Ref<Node> _discountBadgeHolder;
    Ref<LocalizedTextPro> _discountBadgeText;
    Ref<Node> _timerHolder;
    Ref<UITimerComponent> _timer;
    Ref<MarketItemFactory> _marketItemFactory;
    Ref<Node> _contentRoot;
    Ref<Button> _buyButton;
    std::vector<std::string> _shortCurrencies{"life_inf"};

    FBConfig::IAPStoreMarketItemConfig _record;
    std::shared_ptr<StoreProduct> _product;
    Tween _expiryTimer;
    IapManager* _iapManager = nullptr;
    TimeManager* _timeManager = nullptr;
    IapPurchaseProcessor* _purchaseProcessor = nullptr;
};

}  // namespace QFN
