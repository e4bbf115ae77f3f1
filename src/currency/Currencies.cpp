/*
 * Classifies uids by searching constant lists, and builds the admin gift rules and the ranking of
 * currencies on those lists. The gift tests widen step by step: boosters, then the infinite life
 * item, then the extras. AdminGiftUids lists what IsCreditedAsAdminGift accepts, so a change to
 * one has to be matched in the other unless it is made in a list they share.
 */
#include "currency/Currencies.h"

#include "config_records/EventRecords.h"

namespace QFN {
namespace {

size_t IndexIn(std::span<const char* const> uids, std::string_view uid) {
    // The string_view makes this compare characters, not the pointers in the list. A missing uid
    // gives the size of the list, which IsIn relies on.
    return std::ranges::find(uids, uid) - uids.begin();
}
bool IsIn(std::span<const char* const> uids, std::string_view uid) { return IndexIn(uids, uid) < uids.size(); }

/// What the admin gifts credit besides the inventory's boosters and items.
constexpr std::array AdminGiftExtras{InventoryItems::STARS_BRONZE, InventoryItems::STARS_SILVER,
                                     InventoryItems::STARS_GOLD, InventoryItems::GAME_EVENT_SCORE,
                                     InventoryItems::SIDE_MAP_EVENT_SCORE};

}  // namespace

bool WalletCurrencies::IsCurrency(std::string_view uid) { return IsIn(CurrenciesUids, uid); }

bool WalletResources::IsResource(std::string_view uid) { return IsIn(ResourcesUids, uid); }

bool WalletResources::IsStarCurrency(std::string_view uid) {
    // The temporary array lives until the call returns, so the span over it stays valid during the
    // search.
    return IsIn(std::array{CLASSIC_CURRENCY, MEDIUM_CURRENCY, HARD_CURRENCY}, uid);
}

const char* WalletResources::GetCurrencyByStage(int stage) {
    // Any stage but 2 and 3, including 0 or a negative one, gets the classic currency.
    return stage == 3 ? HARD_CURRENCY : stage == 2 ? MEDIUM_CURRENCY : CLASSIC_CURRENCY;
}

bool InventoryBoosters::IsBooster(std::string_view uid) { return IsIn(All, uid); }

bool InventoryBoosters::IsAdminGivableInventoryBoosterOrItem(std::string_view uid) {
    return IsBooster(uid) || uid == InventoryItems::INF_LIFE;
}

bool InventoryBoosters::IsCreditedAsAdminGift(std::string_view uid) {
    return IsAdminGivableInventoryBoosterOrItem(uid) || IsIn(AdminGiftExtras, uid);
}

std::vector<std::string_view> InventoryBoosters::AdminGiftUids() {
    std::vector<std::string_view> uids(All.begin(), All.end());
    uids.emplace_back(InventoryItems::INF_LIFE);
    uids.insert(uids.end(), AdminGiftExtras.begin(), AdminGiftExtras.end());
    return uids;
}

bool InventoryItems::IsInfinite(std::string_view uid) { return IsIn(InfItems, uid); }

bool InventoryItems::IsGameEventScore(std::string_view uid) {
    return IsIn(std::array{GAME_EVENT_SCORE, COMPETITION_GAME_EVENT_SCORE, SIDE_MAP_EVENT_SCORE, MAYOR_EVENT_SCORE},
                uid);
}

const char* InventoryItems::GetGameEventScoreUid(PBConfig::GameEventGameplayType gameplayType) {
    switch (gameplayType) {
        case PBConfig::GameEventGameplayType::Competition: return COMPETITION_GAME_EVENT_SCORE;
        case PBConfig::GameEventGameplayType::SideMap: return SIDE_MAP_EVENT_SCORE;
        case PBConfig::GameEventGameplayType::Mayor: return MAYOR_EVENT_SCORE;
        // A gameplay type without a case of its own, also one added to the enum later, scores
        // under the general uid.
        default: return GAME_EVENT_SCORE;
    }
}

int CurrenciesPriorityProvider::GetPriorityOfCurrency(std::string_view uid) {
    using namespace WalletCurrencies;
    using namespace WalletResources;
    // Lower numbers come first in the lists' own order, and resources continue where currencies
    // end: after 3 currencies, the resource at index 1 would get 4. An unknown uid gets INT32_MAX
    // and so ranks behind both. A change to the order of either list changes these priorities.
    if (IsCurrency(uid)) return static_cast<int>(IndexIn(CurrenciesUids, uid));
    return IsResource(uid) ? static_cast<int>(CurrenciesUids.size() + IndexIn(ResourcesUids, uid)) : INT32_MAX;
}

}  // namespace QFN
