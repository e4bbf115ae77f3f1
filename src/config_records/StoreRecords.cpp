/*
 * Numbers the members of the shop's records for the codec. A tab holds a list of places, and each
 * place names its goods by type and uid instead of containing them. The goods have tables of their
 * own, in which the same member name can have another number or type.
 */
#include "config_records/StoreRecords.h"

#include "codec/Table.h"

namespace PBConfig {

QFN_FIELDS(IAPReward, (1, Currencies), (2, Resources), (3, Boosters), (4, Expression));
QFN_FIELDS(IAPReward_Ordered, (1, Reward), (2, Expression));
// The credit has two forms, maps by kind (17) and one ordered list (24). Both are optionals, so a
// reader must allow for either to be empty.
QFN_FIELDS(IAPStoreMarketItemConfig, Extends<PBConfig>(), (1, Uid), (2, Name), (3, Description), (4, ProductType),
           (5, Icon), (6, Amount), (7, Enabled), (8, Order), (9, AppleId), (10, GoogleId), (11, AmazonId),
           (12, WindowsId), (13, PriceUSD), (14, DiscountOfId), (15, SaleBadgeText), (16, Category), (17, Reward),
           (18, Visible), (19, DealBadgeText), (20, Type), (21, IconPrefab), (22, DescriptionSecond),
           (23, DescriptionThird), (24, Reward_Ordered), (25, SocialSharedReward));
// A Type that is left out stays at zero, which is Market. Generic is 99, so the values do not run
// on from VIP.
QFN_FIELDS(IAPStoreItemConfig, (1, Type), (2, ItemUid), (3, Prefab), (4, Predicate), (5, BadgePrefab));
QFN_FIELDS(IAPStoreCategoryConfig, Extends<PBConfig>(), (1, Uid), (2, Title), (3, TabName), (4, Items), (5, Order),
           (6, Icon), (7, Visible), (8, PromotionUid), (9, Predicate), (10, NumColumns));
// Order, Visible and PromotionUid are 4, 5 and 6 here but 5, 7 and 8 in IAPStoreCategoryConfig, so
// numbers cannot be copied between the two.
QFN_FIELDS(IAPCategoryConfig, Extends<PBConfig>(), (1, Uid), (2, Title), (3, Thumbnail), (4, Order), (5, Visible),
           (6, PromotionUid));
QFN_FIELDS(IAPPromotionConfig, Extends<PBConfig>(), (1, Uid), (2, Name), (3, Description), (4, Prefab),
           (5, Expression));
QFN_FIELDS(IAPStoreVirtualItemConfig, Extends<PBConfig>(), (1, Uid), (2, Name), (3, Description), (4, Icon), (5, Price),
           (6, Reward));
QFN_FIELDS(IAPStoreVirtualItemPackDescription, (1, Amount), (2, Price));
QFN_FIELDS(IAPStoreVirtualItemPackConfig, Extends<PBConfig>(), (1, Uid), (2, Type), (3, ItemUid), (4, Name), (5, Icon),
           (6, Description), (7, Packs));
// Reward and RandomizedReward are strings here, not the IAPReward record that market items use.
QFN_FIELDS(IAPBasketConfig, Extends<PBConfig>(), (1, Uid), (2, DaysDuration), (3, MarketItemUid), (4, Reward),
           (5, RandomizedReward), (6, Order), (7, Thumbnail), (8, Title), (9, Subtitle), (10, Extra), (11, SkinName),
           (12, NotificationDescription), (13, NotificationTitle));
// Price is a whole number here, not the nested Price record of the virtual items and packs.
QFN_FIELDS(VIPProductsConfg, Extends<PBConfig>(), (1, Uid), (2, Order), (3, Title), (4, ShortDescription),
           (5, LongDescription), (6, MonetizrTag), (7, Thumbnail), (8, Price), (9, ComingSoon),
           (10, RealPurchaseAllowed), (11, AllowedCountries));
QFN_FIELDS(VIPProductsMetaConfg, Extends<PBConfig>(), (1, Uid), (2, VIPCoinsPerCity), (3, FallbackSupportEmail),
           (4, DevAppToken), (5, ProdAppToken), (6, EnableHud), (7, VIPCoinsPerWonder));

}  // namespace PBConfig
