// The vocabulary of the economy: which uids exist, and what holds them.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace PBConfig {
enum class GameEventGameplayType : int;
}

namespace QFN {

namespace WalletCurrencies {

inline constexpr auto REGULAR_CURRENCY = "regular";  ///< Coins.
inline constexpr auto PREMIUM_CURRENCY = "premium";  ///< Gems.
inline constexpr auto VIP_CURRENCY = "vip";
inline constexpr auto LIFE_CURRENCY = "life";
inline constexpr auto REGULAR_CURRENCY_LOC_KEY = "RESOURCE_REGULAR_NAME";
inline constexpr auto PREMIUM_CURRENCY_LOC_KEY = "RESOURCE_PREMIUM_NAME";

inline constexpr std::array CurrenciesUids{REGULAR_CURRENCY, PREMIUM_CURRENCY, LIFE_CURRENCY, VIP_CURRENCY};

[[nodiscard]] bool IsCurrency(std::string_view uid);

}  // namespace WalletCurrencies

namespace WalletResources {

inline constexpr auto ART_CURRENCY = "art";
inline constexpr auto ADVENTURE_CURRENCY = "adventure";
inline constexpr auto CULTURE_CURRENCY = "culture";
inline constexpr auto GREEN_CURRENCY = "green";
inline constexpr auto TRAVEL_CURRENCY = "travel";
inline constexpr auto WORKER_CURRENCY = "worker";

/// The stars of the three stages, which belong to no wallet.
inline constexpr auto CLASSIC_CURRENCY = "classic";
inline constexpr auto MEDIUM_CURRENCY = "medium";
inline constexpr auto HARD_CURRENCY = "hard";

inline constexpr std::array ResourcesUids{ART_CURRENCY,   ADVENTURE_CURRENCY, CULTURE_CURRENCY,
                                          GREEN_CURRENCY, TRAVEL_CURRENCY,    WORKER_CURRENCY};

[[nodiscard]] bool IsResource(std::string_view uid);
[[nodiscard]] bool IsStarCurrency(std::string_view uid);
[[nodiscard]] const char* GetCurrencyByStage(int stage);

}  // namespace WalletResources

namespace InventoryBoosters {

inline constexpr auto SHOVEL_BOOSTER = "shovel";
inline constexpr auto LINECRUSH_BOOSTER = "linecrush";
inline constexpr auto BOMB_BOOSTER = "bomb";
inline constexpr auto LIGHTNINGSTRIKE_BOOSTER = "lightningstrike";
/// The level's booster bar holds these beside the shovel, and counts them among the boosters as it does the shovel.
inline constexpr auto SHUFFLE_BOOSTER = "shuffle";
inline constexpr auto BALLOON_BOOSTER = "balloon";
inline constexpr auto WIND_BOOSTER = "wind";

/// The only uids that the inventory keeps as boosters; what a purchase, a reward or a gift gives of them goes there.
inline constexpr std::array All{SHOVEL_BOOSTER,  LINECRUSH_BOOSTER, BOMB_BOOSTER, LIGHTNINGSTRIKE_BOOSTER,
                                SHUFFLE_BOOSTER, BALLOON_BOOSTER,   WIND_BOOSTER};

[[nodiscard]] bool IsBooster(std::string_view uid);
[[nodiscard]] bool IsAdminGivableInventoryBoosterOrItem(std::string_view uid);
/// What the game credits of an operator's gift: the boosters and items above, the stars of each tier and the scores of
/// the running events. VIP coins the server counts itself. Anything else the game passes over.
[[nodiscard]] bool IsCreditedAsAdminGift(std::string_view uid);
/// Those uids, as an operator is told them.
[[nodiscard]] std::vector<std::string_view> AdminGiftUids();

}  // namespace InventoryBoosters

namespace InventoryItems {

/// These four are counted in minutes.
inline constexpr auto INF_LIFE = "life_inf";
inline constexpr auto INF_ROCKET = "linecrush_inf";
inline constexpr auto INF_BOMB = "bomb_inf";
inline constexpr auto INF_BOLT = "lightningstrike_inf";

inline constexpr auto PLUS_ONE = "plusone";
inline constexpr auto EXTRA_MOVES = "extra_moves_5";
inline constexpr auto EXTRA_MOVE_BOOSTER = "extra_move";
inline constexpr auto WEEKLY_TOURNAMENT = "weekly_tournament";
inline constexpr auto RACE_EVENT_TX = "race_event_{0}";
inline constexpr auto RACE_EVENT_PREFIX = "race_event";

inline constexpr auto SHIRT = "tshirt";
inline constexpr auto MUG = "mug";
inline constexpr auto PORTRAIT = "portrait";
inline constexpr auto HAT = "hat";
inline constexpr auto SPECIAL_REWARD = "special_reward";

inline constexpr auto GAME_EVENT_SCORE = "game_event_score";
inline constexpr auto COMPETITION_GAME_EVENT_SCORE = "competition_game_event_score";
inline constexpr auto SIDE_MAP_EVENT_SCORE = "side_map_event_score";
inline constexpr auto MAYOR_EVENT_SCORE = "mayor_event_score";

inline constexpr auto STARS_BRONZE = "stars_bronze";
inline constexpr auto STARS_SILVER = "stars_silver";
inline constexpr auto STARS_GOLD = "stars_gold";

inline constexpr std::array BoosterUids{InventoryBoosters::SHOVEL_BOOSTER,
                                        InventoryBoosters::LINECRUSH_BOOSTER,
                                        InventoryBoosters::BOMB_BOOSTER,
                                        InventoryBoosters::LIGHTNINGSTRIKE_BOOSTER,
                                        INF_LIFE,
                                        INF_ROCKET,
                                        INF_BOMB,
                                        INF_BOLT,
                                        EXTRA_MOVES};
inline constexpr std::array OrderOfPhysicalRewards{SHIRT, MUG, PORTRAIT, HAT};
inline constexpr std::array InfItems{INF_LIFE, INF_ROCKET, INF_BOMB, INF_BOLT};

[[nodiscard]] bool IsInfinite(std::string_view uid);
[[nodiscard]] bool IsGameEventScore(std::string_view uid);
[[nodiscard]] const char* GetGameEventScoreUid(PBConfig::GameEventGameplayType gameplayType);

}  // namespace InventoryItems

namespace CurrenciesPriorityProvider {

/// The place in the order of display: currencies, resources, and after them everything else.
[[nodiscard]] int GetPriorityOfCurrency(std::string_view uid);

}  // namespace CurrenciesPriorityProvider
}  // namespace QFN
