// The shop's tabs and goods.
#pragma once

#include "base/Enum.h"
#include "config_records/PBConfig.h"
#include "config_records/Values.h"

namespace PBConfig {

/// What a purchase credits, by uid.
struct IAPReward {
    OrderedMap<std::string, std::int64_t> Currencies;
    OrderedMap<std::string, std::int64_t> Resources;
    OrderedMap<std::string, std::int64_t> Boosters;
    PBString Expression;
};
QFN_RECORD(IAPReward);

/// What a purchase credits, in the order in which it is shown.
struct IAPReward_Ordered {
    std::vector<CurrencyPair> Reward;
    PBString Expression;
};
QFN_RECORD(IAPReward_Ordered);

QFN_ENUM(IapType, int, RegularCurrency, PremiumCurrency, Other);

/// The game loads the FlatBuffers table of this name instead.
struct IAPStoreMarketItemConfig : PBConfig {
    PBString Name;
    PBString Description;
    int ProductType = 0;  ///< 0 consumable, 1 non-consumable, 2 subscription
    PBString Icon;
    int Amount = 0;
    bool Enabled = false;
    int Order = 0;
    PBString AppleId;
    PBString GoogleId;
    PBString AmazonId;
    PBString WindowsId;
    double PriceUSD = 0;
    PBString DiscountOfId;
    PBString SaleBadgeText;
    PBString Category;
    std::optional<IAPReward> Reward;
    bool Visible = false;
    PBString DealBadgeText;
    IapType Type{};
    PBString IconPrefab;
    PBString DescriptionSecond;
    PBString DescriptionThird;
    std::optional<IAPReward_Ordered> Reward_Ordered;
    PBString SocialSharedReward;
};
QFN_RECORD(IAPStoreMarketItemConfig);
using IAPStoreMarketItemConfigDict = ConfigDict<IAPStoreMarketItemConfig>;

QFN_ENUM(StoreItemType, int, Market, Virtual, Pack, VIP, Generic = 99);

/// One place in a tab. `Type` says in which config `ItemUid` is to be found.
struct IAPStoreItemConfig {
    StoreItemType Type{};
    PBString ItemUid;
    PBString Prefab;
    PBString Predicate;
    PBString BadgePrefab;
};
QFN_RECORD(IAPStoreItemConfig);

/// A tab, under the lower-case name of its StoreCategory.
struct IAPStoreCategoryConfig : PBConfig {
    PBString Title;
    PBString TabName;
    std::vector<IAPStoreItemConfig> Items;
    int Order = 0;
    PBString Icon;
    bool Visible = false;
    PBString PromotionUid;
    PBString Predicate;
    int NumColumns = 0;
};
QFN_RECORD(IAPStoreCategoryConfig);
using IAPStoreCategoryConfigDict = ConfigDict<IAPStoreCategoryConfig>;

/// A product family.
struct IAPCategoryConfig : PBConfig {
    PBString Title;
    PBString Thumbnail;
    int Order = 0;
    bool Visible = false;
    PBString PromotionUid;
};
QFN_RECORD(IAPCategoryConfig);
using IAPCategoryConfigDict = ConfigDict<IAPCategoryConfig>;

/// A promotion that a tab refers to.
struct IAPPromotionConfig : PBConfig {
    PBString Name;
    PBString Description;
    PBString Prefab;
    PBString Expression;
};
QFN_RECORD(IAPPromotionConfig);
using IAPPromotionConfigDict = ConfigDict<IAPPromotionConfig>;

/// An item sold for the game's own currencies.
struct IAPStoreVirtualItemConfig : PBConfig {
    PBString Name;
    PBString Description;
    PBString Icon;
    std::optional<struct Price> Price;
    std::optional<IAPReward> Reward;
};
QFN_RECORD(IAPStoreVirtualItemConfig);
using IAPStoreVirtualItemConfigDict = ConfigDict<IAPStoreVirtualItemConfig>;

/// One size of a pack.
struct IAPStoreVirtualItemPackDescription {
    int Amount = 0;
    std::optional<struct Price> Price;
};
QFN_RECORD(IAPStoreVirtualItemPackDescription);

QFN_ENUM(StorePackType, int, Resource, Booster);

/// A resource or booster sold in several sizes.
struct IAPStoreVirtualItemPackConfig : PBConfig {
    StorePackType Type{};
    PBString ItemUid;
    PBString Name;
    PBString Icon;
    PBString Description;
    std::vector<IAPStoreVirtualItemPackDescription> Packs;
};
QFN_RECORD(IAPStoreVirtualItemPackConfig);
using IAPStoreVirtualItemResourcePackConfigDict = ConfigDict<IAPStoreVirtualItemPackConfig>;

/// A purchase that pays out once a day.
struct IAPBasketConfig : PBConfig {
    int DaysDuration = 0;
    PBString MarketItemUid;
    PBString Reward;
    PBString RandomizedReward;  ///< each claim adds one of its entries
    int Order = 0;
    PBString Thumbnail;
    PBString Title;
    PBString Subtitle;
    PBString Extra;
    PBString SkinName;
    PBString NotificationDescription;
    PBString NotificationTitle;
};
QFN_RECORD(IAPBasketConfig);
using IAPBasketConfigDict = ConfigDict<IAPBasketConfig>;

/// Merchandise sold for VIP coins.
struct VIPProductsConfg : PBConfig {
    int Order = 0;
    PBString Title;
    PBString ShortDescription;
    PBString LongDescription;
    PBString MonetizrTag;
    PBString Thumbnail;
    int Price = 0;
    bool ComingSoon = false;
    bool RealPurchaseAllowed = false;
    std::vector<std::string> AllowedCountries;
};
QFN_RECORD(VIPProductsConfg);
using VIPProductsConfgDict = ConfigDict<VIPProductsConfg>;

/// The game loads the FlatBuffers table of this name instead.
struct VIPProductsMetaConfg : PBConfig {
    int VIPCoinsPerCity = 0;
    PBString FallbackSupportEmail;
    PBString DevAppToken;
    PBString ProdAppToken;
    bool EnableHud = false;
    int VIPCoinsPerWonder = 0;
};
QFN_RECORD(VIPProductsMetaConfg);
using VIPProductsMetaConfgDict = ConfigDict<VIPProductsMetaConfg>;

}  // namespace PBConfig
