/*
 * Builds the prize tables of the two wheels from the config, draws a wheel's prizes from them,
 * keeps the free-roll timestamps in the player's record and credits a won prize. SetupGachaConfigs
 * fills two maps keyed by wheel, one with the config record and one with the tables by player
 * level, and refills both when the wheel config changes. GetPrizes picks a record through
 * GetProbConfigByPlayer and fills the slots in order. The time left, the price, Roll and ResetRoll
 * all rest on one stored timestamp per wheel. InitializeByContext has to run before prizes can be
 * drawn.
 */
#include "economy/wheel/GachaManager.h"

#include <cmath>

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "base/Random.h"
#include "config/IConfig.h"
#include "config_records/BoosterRecords.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "economy/lives/LivesManager.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "expr/LuaManager.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"

namespace QFN {
namespace {

// GetPrizes drops a type from the draw once it has come up this many times; at the largest int no
// type is held back.
constexpr int PerTypeCap = 2147483647;
// Checked at the end of a pass, with attempts counted from 0, so the loop ends at the latest after
// attempt 29, its thirtieth pass.
constexpr int MaxAttempts = 28;
// Attempt 21 is the first to exceed this and narrows the mask as it ends, so attempts 22 to 29
// draw only Regular entries.
constexpr int AttemptsBeforeCoinsOnly = 20;
// Seconds by which the time left may exceed the wheel's timer before it is reported: with a timer
// of 3600, 3660 is still quiet and 3661 is reported.
constexpr float UnusualTimerSlack = 60;

/// A [weight, win weight] list, as the life, moves and no-prize entries give it.
int At(const FBConfig::Vector<int>& list, size_t index) { return index < list.size() ? list[index] : 0; }

std::vector<int> ToVector(const FBConfig::Vector<int>& list) { return {list.begin(), list.end()}; }

}  // namespace

namespace GachaWheelAnalytics {

BaseEvent GachaWheelUnusualTimerDetected(const TimeManager* time, float timeRemaining, int configFreeRollTimer) {
    return BaseEvent("unusual_gacha_timer",
                     {{"category", "gacha_timer"},
                      {"family", "out_of_moves"},
                      {"item", "unusual_gacha_timer"},
                      {"last_server_timestamp", time ? time->LastServerTimeStampString() : ""},
                      {"current_running_timestamp", time ? time->CurrentTimeStampString() : ""},
                      {"device_timestamp", TimeManager::DeviceTimeStampString()},
                      {"time_remaining", fmt::format("{}", static_cast<int64_t>(std::nearbyint(timeRemaining)))},
                      {"config_free_roll_timer", fmt::format("{}", configFreeRollTimer)}});
}

}  // namespace GachaWheelAnalytics

// Static, so the report goes out once per run of the program, whichever wheel or manager instance
// sees it first.
bool GachaManager::gachaUnusualTimerReported = false;

GachaManager::GachaManager() = default;
// The event is static and outlives this object; a handler left on it would have the next config
// update call into a destroyed manager.
GachaManager::~GachaManager() { IConfig::OnConfigUpdated.Remove(this, &GachaManager::SetupGachaConfigs); }

void GachaManager::Init(std::shared_ptr<IRandomService> randomGen) {
    _randomGen = std::move(randomGen);
    // Removed before it is added, so that a second Init doesn't leave the handler subscribed
    // twice.
    IConfig::OnConfigUpdated.Remove(this, &GachaManager::SetupGachaConfigs);
    IConfig::OnConfigUpdated.Add(this, &GachaManager::SetupGachaConfigs);
}

void GachaManager::InitializeByContext(IContext& context) {
    context.Inject(_config, _timeManager, _playerManager, _luaManager);
    if (auto display = context.TryResolve<IUIWalletManager>()) _uiWalletManager = display;
    _walletManager = context.Link<IWalletManager>();
    _livesManager = context.Link<ILivesManager>();
    // Falls back to the system generator when Init gave none. This has to come before
    // SetupGachaConfigs, which hands the generator to the tables and entries it builds.
    if (!_randomGen) _randomGen = std::make_shared<SystemRandom>();
    // A record without timestamps gets 0 for both wheels, which GetFreeRollTimeLeft turns into no
    // time left, so both start out free.
    if (PBGame::PBGacha* gacha = SavedGacha(); gacha && gacha->FreeRollAvailableTimestamp.empty()) {
        gacha->FreeRollAvailableTimestamp[static_cast<int>(GachaType::FreeSpin)] = 0;
        gacha->FreeRollAvailableTimestamp[static_cast<int>(GachaType::OutOfMoves)] = 0;
    }
    SetupGachaConfigs(*_config, UpdatedConfigs::All());
}

// Drops the services alone. The tables, the random generator and the config subscription stay, the
// last until the destructor. Without a player manager SavedGacha gives null, so Roll and ResetRoll
// do nothing.
void GachaManager::ReleaseByContext(IContext&) {
    _config = {};
    _timeManager = {};
    _playerManager = {};
    _luaManager = {};
    _uiWalletManager = {};
    _walletManager = {};
    _livesManager = {};
}

void GachaManager::SetUIWalletManager(IUIWalletManager* uiWalletManager) {
    _uiWalletManager = Service<IUIWalletManager>(uiWalletManager);
}

// Null without a player, so callers have to check. The record is created on first access, even by
// a mere read of the time left, and writes through the pointer go straight into the player's data.
PBGame::PBGacha* GachaManager::SavedGacha() const {
    if (!_playerManager || !_playerManager->HasPlayer()) return nullptr;
    auto& record = _playerManager->Player().PlayerDO().Gacha;
    if (!record) record.emplace();
    return &*record;
}

double GachaManager::Now() const { return _timeManager ? _timeManager->CurrentTimeStamp() : 0; }

void GachaManager::SetupGachaConfigs(IConfig& config, const UpdatedConfigs& updated) {
    if (!updated.Overlaps<FBConfig::GachaConfig>()) return;
    // Ends the life of the records that GetProbConfigByPlayer has handed out, so such a pointer
    // must not be kept across a config update.
    _gachaConfigs.clear();
    _gachaTypesConfig.clear();
    const auto wheels = config.Get<FBConfig::GachaConfig>();
    for (const auto [type, uid] :
         {std::pair{GachaType::FreeSpin, FREE_SPIN_UID}, std::pair{GachaType::OutOfMoves, OUT_OF_MOVES_UID}}) {
        auto& byLevel = _gachaTypesConfig[type];
        const FBConfig::GachaConfig wheel = wheels.Find(uid);
        _gachaConfigs[type] = wheel;
        if (!wheel) continue;
        for (const FBConfig::GachaPrizeConfig record : wheel.PrizesConfigFb()) {
            PlayerLevelPrizeProb tables(_randomGen, record);
            for (int index = 0; index < record.SlotsLength(); ++index) {
                const FBConfig::GachaSlotPrizesConfig slot = record.Slots(index);
                auto& list = tables.SlotPrizes[static_cast<size_t>(index)];
                for (const FBConfig::PrizeProb entry : slot.Regular())
                    list.Add(PrizeProbability::Create(GachaPrizeType::Regular, entry.Weight(), entry.WinWeight(),
                                                      ToVector(entry.Range()), "", "", _randomGen),
                             static_cast<int>(GachaPrizeType::Regular));
                for (const FBConfig::PrizeProb entry : slot.Premium())
                    list.Add(PrizeProbability::Create(GachaPrizeType::Premium, entry.Weight(), entry.WinWeight(),
                                                      ToVector(entry.Range()), "", "", _randomGen),
                             static_cast<int>(GachaPrizeType::Premium));
                for (const FBConfig::DictStringListInt entry : slot.Booster())
                    list.Add(PrizeProbability::Create(GachaPrizeType::Booster, At(entry.Value(), 0),
                                                      At(entry.Value(), 1), {}, entry.Key(), "", _randomGen),
                             static_cast<int>(GachaPrizeType::Booster));
                for (const auto& [kind, weights] :
                     {std::pair{GachaPrizeType::Life, slot.Life()}, std::pair{GachaPrizeType::Moves, slot.Moves()},
                      std::pair{GachaPrizeType::NoPrize, slot.NoPrize()}}) {
                    // An empty list means that the slot doesn't have this kind at all; a list
                    // whose weight is 0 is still added as an entry.
                    if (weights.size() == 0) continue;
                    list.Add(PrizeProbability::Create(kind, At(weights, 0), At(weights, 1), {}, "", "", _randomGen),
                             static_cast<int>(kind));
                }
                // These entries alone get an ExtraUid, taken from the key; StoreGachaController
                // tells a gift card by it.
                for (const FBConfig::DictStringListInt entry : slot.Other())
                    list.Add(PrizeProbability::Create(GachaPrizeType::Other, At(entry.Value(), 0), At(entry.Value(), 1),
                                                      ToVector(entry.Value()), "BuddyGift", entry.Key(), _randomGen),
                             static_cast<int>(GachaPrizeType::Other));
            }
            byLevel[record.PlayerLevel()].push_back(std::move(tables));
        }
    }
}

PlayerLevelPrizeProb* GachaManager::GetProbConfigByPlayer(GachaType type) {
    const auto wheel = _gachaTypesConfig.find(type);
    if (wheel == _gachaTypesConfig.end()) return nullptr;
    // Only the records of player level 1 are drawn from, whatever the player's level.
    const auto records = wheel->second.find(1);
    if (records == wheel->second.end() || records->second.empty()) return nullptr;
    // The first record in config order whose predicate is empty or true wins, so a record without
    // a predicate hides those after it.
    for (auto& record : records->second) {
        const std::string predicate = record.Config.Predicate();
        if (predicate.empty() || (_luaManager && _luaManager->CachedEvaluateExpression(predicate))) return &record;
    }
    // With no match, as when there is no Lua manager and each record has a predicate, the first
    // record is the default.
    return &records->second.front();
}

// Fills the slots one after the other: the number of prizes so far is the index of the next slot,
// so a pass that draws nothing tries the same slot again. A slot that gives no entry in the passes
// left ends the list there.
ProbWeightedList<Prize> GachaManager::GetPrizes(GachaType type, int quantity) {
    ProbWeightedList<Prize> prizes(&Prize::WeightPredicate, _randomGen);
    PlayerLevelPrizeProb* tables = GetProbConfigByPlayer(type);
    if (!tables) {
        BDebug::LogWarning(LogCat::Gacha, "No prizes for the wheel {}", ToString(type));
        return prizes;
    }
    std::map<GachaPrizeType, int> countByType;
    int mask = static_cast<int>(GachaPrizeType::All);
    bool countingStopped = false;
    for (int attempt = 0; prizes.Count() < quantity; ++attempt) {
        const auto slot = static_cast<size_t>(prizes.Count());
        if (slot < tables->SlotPrizes.size()) {
            if (std::optional<PrizeProbability> entry = tables->SlotPrizes[slot].GetRandom(mask)) {
                entry->RandomGen = _randomGen;
                if (!countingStopped && ++countByType[entry->Type] >= PerTypeCap)
                    mask &= ~static_cast<int>(entry->Type);
                Prize prize;
                prize.Type = entry->Type;
                prize.Weight = entry->WinWeight;
                prize.Value = entry->GetRandomValue();
                // A "*" stands for a random booster and is settled here, once, so that the wheel,
                // the claim pop-up and the credit all see the same uid.
                prize.TypeData = entry->TypeData == "*" ? RandomBoosterUid() : entry->TypeData;
                prize.ExtraUid = entry->ExtraUid;
                prize.Prob = *entry;
                prizes.Add(std::move(prize), static_cast<int>(GachaPrizeType::All));
            }
        }
        if (attempt > AttemptsBeforeCoinsOnly || mask == 0) {
            mask = static_cast<int>(GachaPrizeType::Regular);
            // From here on types are no longer counted, so the cap can't take Regular out again
            // and leave the mask empty.
            countingStopped = true;
        }
        if (attempt > MaxAttempts) break;
    }
    return prizes;
}

std::string GachaManager::RandomBoosterUid() const {
    if (!_config) return "";
    const auto boosters = _config->Get<PBConfig::BoosterConfig>().Values();
    if (boosters.empty()) return "";
    return boosters[static_cast<size_t>(Random::Range(0, static_cast<int>(boosters.size())))]->Uid;
}

std::string GachaManager::BoosterUidOf(std::string_view key) const {
    if (!_config) return "";
    const auto booster = _config->Get<PBConfig::BoosterConfig>().Find(key);
    return booster ? std::string(booster->Uid) : "";
}

std::string GachaManager::GetPrizeNameLocalizedId(const Prize& prize) const {
    switch (prize.Type) {
        case GachaPrizeType::Regular: return "RESOURCE_REGULAR_NAME";
        case GachaPrizeType::Premium: return "RESOURCE_PREMIUM_NAME";
        case GachaPrizeType::Booster: {
            const auto booster = _config ? _config->Get<PBConfig::BoosterConfig>().Find(prize.TypeData) : nullptr;
            if (booster) return booster->Name;
            BDebug::LogError(LogCat::Resources, "Gotcha booster reward '{}' not found.", prize.TypeData);
            return "";
        }
        case GachaPrizeType::Moves: return MOVES_REWARD_NAME;
        case GachaPrizeType::Life: return LIFE_REWARD_NAME;
        default: return GOTCH_UNUSUAL_REWARD_NAME;
    }
}

// Coins, gems, boosters and moves become one wallet transaction; a life goes to the lives manager
// and an empty slot just to analytics, both returning before the wallet. Other has no case here,
// so a gift card has to become Regular or Premium first, as StoreGachaController sees to.
void GachaManager::ClaimPrize(const Prize* prize, std::string_view analyticsFamily, std::string_view analyticsItem,
                              std::string_view transactionTag) {
    if (!prize) return;
    std::string uid;
    int64_t amount = 0;
    bool flying = true;
    switch (prize->Type) {
        case GachaPrizeType::Regular: uid = "regular", amount = prize->Value; break;
        case GachaPrizeType::Premium: uid = "premium", amount = prize->Value; break;
        case GachaPrizeType::Booster:
            uid = BoosterUidOf(prize->TypeData);
            // Booster entries are built without a range, so a value below 1 is raised to one
            // booster, while a value of 3 stays 3.
            amount = std::max(prize->Value, 1);
            if (uid.empty())
                return BDebug::LogError(LogCat::Gacha, "Gotcha booster reward '{}' not found.", prize->TypeData);
            break;
        case GachaPrizeType::Moves: uid = "extra_moves_5", amount = 1, flying = false; break;
        case GachaPrizeType::Life:
            if (_livesManager)
                _livesManager->AddLife({.Count = 1,
                                        .Hidden = false,
                                        .IsIgnoreCap = true,
                                        .Category = "wheel",
                                        .Family = std::string(analyticsFamily),
                                        .Item = std::string(analyticsItem),
                                        .OverridenTransactionTag = std::string(transactionTag)});
            return;
        case GachaPrizeType::NoPrize:
            Analytics::LogEvent(CurrencyFlowEvent("wheel", analyticsFamily, analyticsItem, "Earn", "", 0));
            return;
        default: return BDebug::LogError(LogCat::Gacha, "Unhandled gacha prize type: {}", ToString(prize->Type));
    }
    if (!_walletManager || !_walletManager->IsBuilt()) return;
    _walletManager->TransactionController().MakeTransaction(
        Transaction()
            .Earn(uid, amount)
            .SetAnalyticsData("wheel", analyticsFamily, analyticsItem)
            .SetIsShowFlyingIcons(flying)
            .AddTag(transactionTag));
    if (_uiWalletManager) _uiWalletManager->VisualizeAllTransactionsWithTag(transactionTag);
}

double GachaManager::GetFreeRollTimeLeft(GachaType type) {
    const PBGame::PBGacha* gacha = SavedGacha();
    if (!gacha) return 0;
    const auto stored = gacha->FreeRollAvailableTimestamp.find(static_cast<int>(type));
    const double at = stored == gacha->FreeRollAvailableTimestamp.end() ? 0 : stored->second;
    // Subtracted as doubles and narrowed afterwards: a float holds whole numbers exactly only up
    // to 16777216, too few for a large timestamp. A time in the past gives 0.
    const float left = std::max(0.0f, static_cast<float>(at - Now()));
    const int timer = GetFreeRollTimer(type);
    if (left > static_cast<float>(timer) + UnusualTimerSlack && !gachaUnusualTimerReported) {
        gachaUnusualTimerReported = true;
        Analytics::LogEvent(GachaWheelAnalytics::GachaWheelUnusualTimerDetected(_timeManager, left, timer));
    }
    return left;
}

int GachaManager::GetFreeRollTimer(GachaType type) const {
    const auto wheel = _gachaConfigs.find(type);
    return wheel == _gachaConfigs.end() ? 0 : wheel->second.FreeRollTimer();
}

std::optional<PBConfig::Price> GachaManager::GetRollPrice(GachaType type) {
    if (type == GachaType::FreeSpin) return std::nullopt;
    const double left = GetFreeRollTimeLeft(type);
    if (left <= 0) return std::nullopt;
    const auto wheel = _gachaConfigs.find(type);
    if (wheel == _gachaConfigs.end() || !wheel->second || !wheel->second.SpinPriceFb()) return std::nullopt;
    PBConfig::Price price;
    const int timer = GetFreeRollTimer(type);
    for (const FBConfig::Currency currency : wheel->second.SpinPriceFb().Currencies()) {
        // A wheel without a timer asks the full price while time is left.
        const double share =
            timer > 0 ? left * static_cast<double>(currency.Value()) / timer : static_cast<double>(currency.Value());
        // The price falls with the time left: at 100 coins and a timer of 3600, 1800 seconds left
        // cost 51 and 35 seconds cost 1. The added 1 keeps a roll from costing 0 while the timer
        // still runs.
        price.Currencies[currency.Key()] = static_cast<int64_t>(std::floor(share)) + 1;
    }
    return price;
}

void GachaManager::Roll(GachaType type) {
    PBGame::PBGacha* gacha = SavedGacha();
    if (!gacha || GetFreeRollTimeLeft(type) > 0) return;
    gacha->FreeRollAvailableTimestamp[static_cast<int>(type)] = Now() + GetFreeRollTimer(type);
}

void GachaManager::ResetRoll(GachaType type) {
    // Puts the timestamp a full timer into the past, where the time left is clamped to 0: with a
    // timer of 3600 at time 10000 it stores 6400.
    if (PBGame::PBGacha* gacha = SavedGacha())
        gacha->FreeRollAvailableTimestamp[static_cast<int>(type)] = Now() - GetFreeRollTimer(type);
}

}  // namespace QFN
