/*
 * Turns a wonder's config into prices, rewards and unlock data, and answers questions of time and
 * stars from its saved record. The constructor derives what stays fixed; the other methods read or
 * change the record, which may be absent.
 */
#include "world/wonders/MapPlaceable.h"

#include "account/player/Player.h"
#include "base/Math.h"
#include "currency/Currencies.h"
#include "log/BDebug.h"
#include "util/StringExtensions.h"

namespace QFN {
namespace {

constexpr int LevelsAheadOfUnlock = 10;

}  // namespace

MapPlaceable::MapPlaceable(std::shared_ptr<const FBConfig::MapPlaceableConfigT> config, int vipCoinsPerWonder)
    : _config(std::move(config)) {
    // Level 25 gives 15, so level 15 of the same city unlocks it; level 10 gives 0 and leaves the
    // uid empty.
    CustomSortOrder = GetIntNumber(FocusLevelUid()) - LevelsAheadOfUnlock;
    if (CustomSortOrder > 0) UnlockLevelUid = Location() + std::to_string(CustomSortOrder);
    if (const auto& tiers = _config->LevelProgressionRequirements; tiers.size() == 3)
        TiersCurrenciesPrice = {tiers[0], tiers[1], tiers[2]};

    for (const auto& entry : _config->RewardFb) {
        // Of two entries with one key the first counts.
        if (Reward.try_emplace(entry.Key, entry.Value).second) RewardsOrder.push_back(entry.Key);
    }
    // Checked before the VIP coins go in, after which the map is never empty.
    if (Reward.empty()) BDebug::LogError(LogCat::City, "Wonder: {} doesn't have configured reward", Uid());
    Reward[WalletCurrencies::VIP_CURRENCY] = vipCoinsPerWonder;
}

void MapPlaceable::Inaugurate() {
    if (!_pb) _pb = std::make_shared<PBGame::PBMapPlaceable>(_config->Uid);
    _pb->ConstructionEndTime = 0;
    _pb->Inaugurated = true;
}

void MapPlaceable::SetConstructionEndTime(int time) {
    // The exchange runs first, so listeners already read the new time.
    if (_pb) ConstructionEndTimeChanged(*this, std::exchange(_pb->ConstructionEndTime, time));
}

int MapPlaceable::GetRemainingTime(int time) const {
    return _pb ? std::max(_pb->ConstructionEndTime, time) - time : -1;
}

CurrencyDictionary MapPlaceable::GetRemainingInstantPrice(int currentTime) const {
    // With 900 of 3600 seconds left, a price of 50 becomes 12.5, paid as 12.
    const float fraction = ConstructionTime() > 0 ? Clamp01(GetRemainingTime(currentTime) / ConstructionTime()) : 1;
    CurrencyDictionary price;
    if (!_config->InstantFinishPriceFb) return price;
    for (const auto& currency : _config->InstantFinishPriceFb->Currencies) {
        if (currency.Value > 0)
            price[currency.Key] =
                static_cast<int64_t>(std::max(1.0L, fraction * static_cast<long double>(currency.Value)));
    }
    return price;
}

bool MapPlaceable::IsEnoughToStartConstruction(const Player& player) const {
    const BalanceProgress progress = GetBalanceProgress(player.GetTiersCurrenciesBalance());
    return State >= MapPlaceableState::UnderConstruction || progress.current >= progress.price;
}

MapPlaceable::BalanceProgress MapPlaceable::GetBalanceProgress(
    const PBGame::PBTiersProgression& tiersProgression) const {
    using Tiers = PBGame::PBTiersProgression;
    BalanceProgress progress;
    for (const auto tier : {&Tiers::Classic, &Tiers::Medium, &Tiers::Difficult}) {
        progress.price += TiersCurrenciesPrice.*tier;
        // Prices of 10, 10, 10 against 25, 4, 10 stars give 24 of 30: a surplus in one tier can't
        // cover another.
        progress.current += std::min(tiersProgression.*tier, TiersCurrenciesPrice.*tier);
    }
    return progress;
}

}  // namespace QFN
