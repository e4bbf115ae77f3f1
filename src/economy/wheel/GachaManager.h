#pragma once

// The game service behind the two prize wheels: their prize tables, the draw of a wheel's prizes, the free-roll timers
// in the saved game, the price of a paid roll and the credit of a won prize.

#include <map>
#include <optional>

#include "config_records/Values.h"
#include "core/analytics/BaseEvent.h"
#include "core/context/IContext.h"
#include "core/context/Service.h"
#include "economy/wheel/PrizeProbability.h"

namespace PBGame {
struct PBGacha;
}

namespace QFN {

class IConfig;
class IPlayerManager;
class IUIWalletManager;
class LivesManager;
class LuaManager;
class TimeManager;
class UpdatedConfigs;
class WalletManager;

QFN_ENUM(GachaType, int, FreeSpin = 0, OutOfMoves = 1);

namespace GachaWheelAnalytics {
/// The report of a free-roll timer that runs longer than the wheel's own.
[[nodiscard]] BaseEvent GachaWheelUnusualTimerDetected(const TimeManager* time, float timeRemaining,
                                                       int configFreeRollTimer);
}  // namespace GachaWheelAnalytics

/// One slot of a wheel, as drawn.
struct Prize {
    GachaPrizeType Type = GachaPrizeType::None;
    int Value = 0;
    int Weight = 0;
    /// The booster's uid, or "BuddyGift" for a buddy gift card.
    std::string TypeData;
    /// For a buddy gift card, the gift pack's store item.
    std::string ExtraUid;
    PrizeProbability Prob;

    static int WeightPredicate(const Prize& prize) { return prize.Weight; }
};

/// The prizes of a wheel that look alike, one of them standing for all, and their share of the wheel.
struct PrizeOdds {
    Prize Sample;
    /// A fraction of 1.
    float Chance = 0;
};

/// An app-context service, made at login and given its random service before the context is registered.
class GachaManager : public ContextService {
public:
    static constexpr auto GOTCH_UNUSUAL_REWARD_NAME = "SPECIAL_GOTCHA_REWARD_NAME";
    /// What the moves and the life that a spin wins are called: the wheel tells of both, and its claim names them.
    static constexpr auto MOVES_REWARD_NAME = "GACHA_PRIZE_MOVES", LIFE_REWARD_NAME = "GACHA_PRIZE_LIFE";
    static constexpr const char* FREE_SPIN_UID = "free_spin";
    static constexpr const char* OUT_OF_MOVES_UID = "out_of_moves";

    GachaManager();
    ~GachaManager() override;

    void Init(std::shared_ptr<IRandomService> randomGen);
    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;
    void SetUIWalletManager(IUIWalletManager* uiWalletManager);

    void SetupGachaConfigs(IConfig& config, const UpdatedConfigs& updated);

    /// The prizes of one wheel, slot by slot; there may be fewer than asked for.
    [[nodiscard]] ProbWeightedList<Prize> GetPrizes(GachaType type, int quantity);
    [[nodiscard]] std::string GetPrizeNameLocalizedId(const Prize& prize) const;
    void ClaimPrize(const Prize* prize, std::string_view analyticsFamily, std::string_view analyticsItem,
                    std::string_view transactionTag);

    /// Seconds, never below 0.
    [[nodiscard]] double GetFreeRollTimeLeft(GachaType type);
    [[nodiscard]] int GetFreeRollTimer(GachaType type) const;
    /// None while the roll is free, for the store wheel, and when the wheel has no price.
    [[nodiscard]] std::optional<PBConfig::Price> GetRollPrice(GachaType type);
    void Roll(GachaType type);
    /// Makes the next roll free at once.
    void ResetRoll(GachaType type);

    /// The prize record that a wheel draws from now, if any.
    [[nodiscard]] PlayerLevelPrizeProb* GetProbConfigByPlayer(GachaType type);

private:
    [[nodiscard]] ::PBGame::PBGacha* SavedGacha() const;
    [[nodiscard]] double Now() const;
    [[nodiscard]] std::string RandomBoosterUid() const;
    [[nodiscard]] std::string BoosterUidOf(std::string_view key) const;

    static bool gachaUnusualTimerReported;

    std::shared_ptr<IRandomService> _randomGen;
    Service<IConfig> _config;
    Service<TimeManager> _timeManager;
    Service<IPlayerManager> _playerManager;
    Service<LuaManager> _luaManager;
    Service<IUIWalletManager> _uiWalletManager;
    Service<WalletManager> _walletManager;
    Service<LivesManager> _livesManager;
    std::map<GachaType, FBConfig::GachaConfig> _gachaConfigs;
    std::map<GachaType, std::map<int, std::vector<PlayerLevelPrizeProb>>> _gachaTypesConfig;
};

}  // namespace QFN
