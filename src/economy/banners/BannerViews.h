#pragma once

// The views of the banners: a holder with a title bar and a background, and inside it the banner's own template,
// whose banner view decides what it shows and what its buttons do.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/Math.h"
#include "base/OrderedMap.h"
#include "config_tables/StoreTables.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "economy/banners/BannerManager.h"
#include "engine/runtime/Asset.h"

namespace QFN {

class AsyncLoadableImage;
class AsyncLoadablePrefab;
class Button;
class EndlessTreasureManager;
class IAPBasketManager;
class IapManager;
class Image;
class LocalizedTextPro;
class MarketItemFactory;
class Text;
struct EndlessTreasure;
struct EndlessTreasureVisualConfig;
struct Sprite;

/// The holder of one banner in a strip.
class BannerViewHandler : public Component {
public:
    static void Describe(TypeBuilder<BannerViewHandler>& type);

    void Setup(const std::shared_ptr<Banner>& banner);

private:
    Ref<Node> _root;
    Ref<LocalizedTextPro> _title;
    Ref<Node> _titleHolder;
    Ref<Image> _backgroundImage;
};

/// On the root of a banner's template.
class BannerView : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<BannerView>& type);

    void Setup(std::shared_ptr<Banner> banner);
    void InvokeBannerClickAction();

    [[nodiscard]] int SortOrder() const { return _sortOrder; }
    [[nodiscard]] Color BackgroundColor() const { return _backgroundColor; }
    /// The title bar's text id; empty hides the bar.
    [[nodiscard]] virtual std::string TitleLocalizationUid() const { return {}; }

protected:
    void InitWithContextInternal(IContext& context) override {}
    virtual void OnSetup() {}
    virtual void ActionButtonHandler() = 0;
    void OnStart() override;

    std::shared_ptr<Banner> _banner;

private:
    int _sortOrder = 0;
    std::vector<Ref<Button>> _actionButtons;
    Color _backgroundColor{0.1f, 0.32f, 0.63f, 1};
};

/// A picture and a title; its button runs the banner's action.
class GenericBannerView : public BannerView {
public:
    static void Describe(TypeBuilder<GenericBannerView>& type);

    [[nodiscard]] std::string TitleLocalizationUid() const override { return _titleLocalizationUid; }

protected:
    void ActionButtonHandler() override { InvokeBannerClickAction(); }

private:
    std::string _titleLocalizationUid;
};

QFN_ENUM(SubtitleType, int, LocalizedUid = 0, RawText = 1, Coins = 2, Boosters = 3);

/// What one reward item of a product banner shows, set on the template.
struct IAPBannerItemConfig {
    static void Describe(TypeBuilder<IAPBannerItemConfig>& type);

    Asset<Sprite> Icon;
    std::string Text;
    std::string SubtitleText;
    SubtitleType SubtitleSubtitleType = SubtitleType::LocalizedUid;
};

/// An icon or a text over a subtitle.
class IAPBannerItem : public Component {
public:
    static void Describe(TypeBuilder<IAPBannerItem>& type);

    void Apply(const IAPBannerItemConfig& config, const FBConfig::IAPStoreMarketItemConfig* record);
    /// The boosters (a timed one counts once, unlimited lives not at all) or the coins among the rewards.
    [[nodiscard]] static int GetRewardsNumber(const FBConfig::IAPRewardOrdered& rewards, SubtitleType type);

private:
    Ref<Image> _icon;
    Ref<LocalizedTextPro> _text;
    Ref<LocalizedTextPro> _subtitleText;
};

/// The price, discount, picture and two reward items of a product, or, where its template lists them, all its rewards
/// as the product's pop-up shows them.
class IAPInfo : public ContextedUiBehaviour {
public:
    static constexpr auto DiscountLocalizationId = "DISCOUNT_PERCENTAGE_OFF";

    static void Describe(TypeBuilder<IAPInfo>& type);

    void Setup(const std::string& storeItemUid);

protected:
    void InitWithContextInternal(IContext& context) override;

private:
    Ref<AsyncLoadableImage> _storeItemImage;
    Ref<AsyncLoadablePrefab> _storeItemPrefab;
    bool _loadStoreImage = true;
    Ref<LocalizedTextPro> _priceText;
    Ref<Node> _discountBadgeHolder;
    Ref<LocalizedTextPro> _discountText;
    Ref<IAPBannerItem> _leftIAPBannerItem;
    Ref<IAPBannerItem> _rightAPBannerItem;
    IAPBannerItemConfig _leftItemConfig;
    IAPBannerItemConfig _rightItemConfig;
    Ref<MarketItemFactory> _marketItemFactory;
    Ref<Node> _rewardsRoot;
    std::vector<std::string> _shortCurrencies{"life_inf"};
    IapManager* _iapManager = nullptr;
};

/// Sells one product record.
class IAPBannerView : public BannerView {
public:
    static void Describe(TypeBuilder<IAPBannerView>& type);

    [[nodiscard]] std::string TitleLocalizationUid() const override;

protected:
    void InitWithContextInternal(IContext& context) override;
    void OnSetup() override;
    void ActionButtonHandler() override;

    std::string _storeItemUid;
    Ref<IAPInfo> _iapInfo;
    IapManager* _iapManager = nullptr;
    BannerManager* _bannerManager = nullptr;
    std::optional<FBConfig::IAPStoreMarketItemConfig> _record;
};

/// Sells a daily basket; a purchase registers the basket.
class BasketBannerView : public IAPBannerView {
public:
    static void Describe(TypeBuilder<BasketBannerView>& type);

protected:
    void InitWithContextInternal(IContext& context) override;
    void ActionButtonHandler() override;

private:
    std::string _basketUid;
    IAPBasketManager* _basketManager = nullptr;
};

/// Sells the current step of an endless-treasure chain; hidden while the chain has none to sell.
class EndlessTreasureBanner : public BannerView, public IBannerValidator {
public:
    static void Describe(TypeBuilder<EndlessTreasureBanner>& type);

    [[nodiscard]] std::string TitleLocalizationUid() const override { return "ENDLESS_TREASURE_TITLE"; }
    [[nodiscard]] bool ShouldBeShown() override;

protected:
    void InitWithContextInternal(IContext& context) override;
    void OnSetup() override;
    void ActionButtonHandler() override;

private:
    Ref<Image> _visualTypeImage;
    Asset<Sprite> _defaultIcon;
    Ref<IAPInfo> _iapInfo;
    Asset<EndlessTreasureVisualConfig> _endlessTreasureVisualConfig;
    std::string _endlessTreasureUid;
    EndlessTreasureManager* _endlessTreasureManager = nullptr;
    BannerManager* _bannerManager = nullptr;
    const EndlessTreasure* _step = nullptr;
};

/// Sells the life lifter, which raises the cap of lives for good; hidden until the store knows the product.
class LifeLifterBannerView : public BannerView, public IBannerValidator {
public:
    static constexpr auto LifeLifterIapUid = "com.quillfen.tamsprig.others.lifelifter";

    static void Describe(TypeBuilder<LifeLifterBannerView>& type);

    [[nodiscard]] std::string TitleLocalizationUid() const override { return _titleLocalizationUid; }
    [[nodiscard]] bool ShouldBeShown() override;

protected:
    void InitWithContextInternal(IContext& context) override;
    void OnSetup() override;
    void ActionButtonHandler() override;

private:
    static void LogNotInitialized();

    Ref<LocalizedTextPro> _priceText;
    std::string _titleLocalizationUid;
    IapManager* _iapManager = nullptr;
    BannerManager* _bannerManager = nullptr;
};

}  // namespace QFN
