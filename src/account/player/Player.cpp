/*
 * Brings a saved record into a complete state and then answers questions about it and changes it
 * in place. Repaired runs on each record before it is stored, whether through the constructor or
 * ReplaceRecord, which is why the methods dereference the optional parts without checks. The star
 * balance is not stored but worked out from the stars earned, a saved offset and the unsaved count
 * of stars spent.
 */
#include "account/player/Player.h"

#include "account/level/Level.h"
#include "account/player/OwedGifts.h"
#include "core/AppDefinesConverter.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

constexpr int EventIsOverPlayerSuccess = 5;
constexpr int EconomyScale = 10;

constexpr std::pair<const char*, int PBGame::PBTiersProgression::*> Tiers[] = {
    {"Classic", &PBGame::PBTiersProgression::Classic},
    {"Medium", &PBGame::PBTiersProgression::Medium},
    {"Difficult", &PBGame::PBTiersProgression::Difficult},
};

// Parts that are present keep their content; only empty ones are given a default value.
template <class... Parts>
void CreateMissing(std::optional<Parts>&... parts) {
    ((parts ? void() : void(parts.emplace())), ...);
}

/// An entry that was stored without a value gets an empty one.
template <class... Records>
void FillNulls(OrderedMap<std::string, std::shared_ptr<Records>>&... maps) {
    const auto fill = []<class Record>(std::pair<std::string, std::shared_ptr<Record>>& entry) {
        if (!entry.second) entry.second = std::make_shared<Record>();
    };
    (std::ranges::for_each(maps, fill), ...);
}

// A level counts once in each tier up to its stage: stage 2 adds one to Classic and one to Medium,
// stage 0 adds nothing. Trading cards share the level list but earn no stars. The cities are
// dereferenced unchecked, so FillNulls must have run.
PBGame::PBTiersProgression CountStars(const PBGame::PBPlayer& record) {
    PBGame::PBTiersProgression stars;
    for (const auto& [uid, city] : record.Locations) {
        for (const auto& level : city->LevelStates) {
            if (Level::IsTradingCardUid(level->SourceUid)) continue;
            stars.Classic += level->Stage >= 1;
            stars.Medium += level->Stage >= 2;
            stars.Difficult += level->Stage >= 3;
        }
    }
    return stars;
}

/// Before there were stars, cards were paid for and wonders needed no inauguration.
void StarSystemBackwardCompatibilityUpgrade(PBGame::PBPlayer& record) {
    for (auto& [uid, city] : record.Locations) {
        for (const auto& card : city->TradingCardStates) {
            if (card->StateType() == TradingCardStateType::AvailableToPay)
                card->SetStateType(TradingCardStateType::Accepted);
        }
    }
    for (auto& [uid, wonder] : record.Placeables) wonder->Inaugurated = true;
}

// An update moves the current version to the previous one. A record without a version gets the
// running one as both, and a restart of the same version leaves both alone.
void RecordVersion(PBGame::PBPlayer& record) {
    const std::string version = CurrentBundleVersion::GetVersion();
    if (record.CurrentVersion == version) return;
    record.PreviousVersion = record.CurrentVersion.empty() ? PBString(version) : record.CurrentVersion;
    record.CurrentVersion = version;
}

// The order matters: null entries are filled before CountStars and the upgrade walk the maps.
// Parts whose first value is not a plain default are left out of CreateMissing and handled one by
// one below.
PBGame::PBPlayer Repaired(PBGame::PBPlayer record) {
    CreateMissing(record.Wallet, record.WorldCity, record.Gacha, record.Inventory, record.TutorialPersistentData,
                  record.Stats, record.PromotionData, record.GameEventPersistentState, record.POIRewardsData,
                  record.PBTipJarData, record.StealState, record.VirtualTiersProgressionOffset,
                  record.LevelOutcomeStreaks);
    FillNulls(record.Locations, record.ObjectivesInProgress, record.POIEntityStates, record.Placeables,
              record.GameEventStates, record.RaceEventStates);
    if (record.FurryPalsData) FillNulls(record.FurryPalsData->FurryPalsStates);
    if (!record.SocialData) {
        // The ranks start at -1 rather than 0, so a rank never seen differs from a default number.
        record.SocialData = {.LastSeenRankFriends = -1,
                             .LastVisualizedRankWorld = -1,
                             .LastVisualizedRankCountry = -1,
                             .LastVisualizedRankFriends = -1};
    }
    if (!record.DailyLoginData) record.DailyLoginData = {.DailyTriviaSeed = record.DailyTriviaSeed};
    // A missing TiersProgression marks a record from before stars. Creating it earlier with the
    // other parts would skip the count and the upgrade; filling it here makes both run once.
    if (!record.TiersProgression) {
        record.TiersProgression = CountStars(record);
        StarSystemBackwardCompatibilityUpgrade(record);
    }
    if (!record.Ledger) record.Ledger.emplace();
    OwedGifts::AdoptOlderFields(record);
    RecordVersion(record);
    return record;
}

bool Lists(const std::vector<std::string>& names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

/// Wraps where a damaged total would overflow.
void Scale(int64_t& amount) { amount = static_cast<int64_t>(static_cast<uint64_t>(amount) * EconomyScale); }

}  // namespace

// The repair must come first: the header's member initializers dereference parts of _playerDO
// right after it is built.
Player::Player(PBGame::PBPlayer record) : _playerDO(Repaired(std::move(record))) {}

// Assigning to an optional that already has a value keeps that value's address, so companions
// bound to parts of _playerDO remain bound. This holds because both the old and the new record are
// repaired.
void Player::ReplaceRecord(PBGame::PBPlayer record) { _playerDO = Repaired(std::move(record)); }

// Made on first use, unlike the parts that Repaired creates, so a record may go without one.
PBGame::PBBasketData& Player::BasketData() {
    CreateMissing(_playerDO.BasketData);
    return *_playerDO.BasketData;
}

bool Player::HasUnlockedPOI(std::string_view entityUid) const {
    const auto state = _playerDO.POIEntityStates.GetOr(entityUid);
    return state && state->Unlocked;
}

// The first entry with this uid decides; later entries for the same event are not looked at.
bool Player::IsDailyEventCompleted(std::string_view eventUid) const {
    for (const auto& tour : _playerDO.DailyEventsHistory) {
        if (tour->EventConfigUid == eventUid) return tour->State == EventIsOverPlayerSuccess;
    }
    return false;
}

void Player::AddIAPRecord(std::string_view uid, double priceUSD, double timestamp, std::string_view orderId) {
    PBGame::PBIAPRecord& record = _playerDO.IAPHistory.emplace_back(PBGame::PBIAPRecord{uid, priceUSD, timestamp});
    if (!orderId.empty()) record.OrderId = std::string(orderId);
    _playerDO.TotalIAPUSD += priceUSD;
    // An equal price does not replace the record purchase, so the earliest of the dearest ones is
    // kept.
    if (priceUSD <= _playerDO.MaxIAPUSD) return;
    _playerDO.MaxIAPUSD = priceUSD;
    _playerDO.MaxIAPBought = uid;
}

bool Player::HasPurchased(std::string_view iapConfigUid) const {
    return std::ranges::any_of(_playerDO.IAPHistory, [=](const auto& bought) { return bought.Uid == iapConfigUid; });
}

// Records added without an order id leave it empty, so an empty id has to be refused before the
// search or it would match them.
bool Player::HasCreditedOrder(std::string_view orderId) const {
    return !orderId.empty() &&
           std::ranges::any_of(_playerDO.IAPHistory, [=](const auto& bought) { return bought.OrderId == orderId; });
}

bool Player::HasPurchasedAnyOf(std::string_view productFamilyUid) const {
    return std::ranges::any_of(_playerDO.IAPHistory,
                               [=](const auto& bought) { return Contains(bought.Uid, productFamilyUid); });
}

void Player::UpdateEconomy() {
    // The flag is set before the work and saved with the record, so a second call returns here.
    // Without it, 120 would become 1200 and then 12000.
    if (std::exchange(_playerDO.UpdatedEconomy, true)) return;
    for (const char* uid : {"regular", "premium"}) {
        PBGame::PBWalletCurrency* currency = Wallet().WalletCurrency.Find(uid);
        if (!currency) continue;
        Scale(currency->Earned);
        Scale(currency->Spent);
    }
}

std::optional<PlayerAdData> Player::TryGetAdCooldownState(std::string_view key) const {
    const PBGame::PBPlayerAdData* state = _playerDO.AdData.Find(key);
    if (!state) return std::nullopt;
    return PlayerAdData{.CooldownEndTime = state->CooldownEndTime, .NumWatched = state->NumWatched};
}

void Player::SetAdCooldownState(std::string_view key, PlayerAdData state) {
    _playerDO.AdData[key] = {.NumWatched = state.NumWatched, .CooldownEndTime = state.CooldownEndTime};
}

bool Player::IsNuxStepCompleted(std::string_view name) const { return Lists(_playerDO.CurrentNuxStep, name); }

bool Player::HasCompletedTutorialStep(std::string_view step) const {
    return _playerDO.TutorialPersistentData->StepsCompletedDict.contains(step);
}

bool Player::IsVisited(std::string_view name) const {
    return Lists(_playerDO.TutorialPersistentData->VisitedModals, name);
}

// The name is stored before the signal is raised, so a listener that asks IsVisited gets true.
// Empty and repeated names raise nothing.
void Player::MarkAsVisited(std::string_view name) {
    if (name.empty() || IsVisited(name)) return;
    TutorialPersistentData().VisitedModals.emplace_back(name);
    ModalVisited(std::string(name));
}

void Player::IncCurrentWinStreak() {
    PBGame::PBStats& stats = *_playerDO.Stats;
    // The increment returns the new streak: with a current streak of 4 and a longest of 4, both
    // become 5.
    stats.LongestWinStreak = std::max(stats.LongestWinStreak, ++stats.CurrentWinStreak);
}

// Earned plus offset minus spent, for each tier. SpentTiersCurrencies is not saved and starts at
// zero, so the balance is right only after it has been worked out.
PBGame::PBTiersProgression Player::GetTiersCurrenciesBalance() const {
    PBGame::PBTiersProgression balance = *_playerDO.TiersProgression;
    for (const auto& [name, tier] : Tiers)
        balance.*tier += *_playerDO.VirtualTiersProgressionOffset.*tier - SpentTiersCurrencies.*tier;
    return balance;
}

// Raises the saved offset by exactly the shortfall: 10 earned, offset 0 and 13 spent give -3, so
// the offset becomes 3 and the balance 0. Call it only once the spent stars are known and the
// earned ones are up to date, because the offset stays in the record.
void Player::ValidateStarsBalance() {
    const PBGame::PBTiersProgression balance = GetTiersCurrenciesBalance();
    for (const auto& [name, tier] : Tiers) {
        if (balance.*tier >= 0) continue;
        int& offset = *_playerDO.VirtualTiersProgressionOffset.*tier;
        offset -= balance.*tier;
        BDebug::LogError(LogCat::General, "Fixed negative {} balance by: {}", name, offset);
    }
}

void Player::RefreshTiersProgression() { TiersProgression() = CountStars(_playerDO); }

void Player::RemoveMissingAbTestGroups(const std::function<bool(const std::string&)>& isPresent) {
    // Walks a copy, because RemoveAbTestGroup erases from the map itself; `test` refers to the
    // copy's key and outlives the erase.
    for (const auto& [test, group] : OrderedMap(GetActiveAbTestGroups())) {
        if (!isPresent(test)) RemoveAbTestGroup(test);
    }
}

std::optional<std::string> Player::GetActiveGroupFor(std::string_view test) const {
    const std::string* group = GetActiveAbTestGroups().Find(test);
    return group ? std::optional(*group) : std::nullopt;
}

// A player without a group for the test gives an empty optional, which equals no group name, not
// even an empty one.
bool Player::BelongsToAbTestGroup(std::string_view test, std::string_view group) const {
    return GetActiveGroupFor(test) == group;
}

double Player::GetLastInteractionTimestamp(std::string_view system) const {
    return _playerDO.LastInteractionTimestamps.GetOr(system, -1);
}

void Player::UpdateLastInteractionTimestamp(std::string_view system, double timestamp) {
    _playerDO.LastInteractionTimestamps[system] = timestamp;
}

}  // namespace QFN
