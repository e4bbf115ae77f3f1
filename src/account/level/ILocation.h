#pragma once

#include "account/level/ILocationProgress.h"
#include "config_tables/CityTables.h"
#include "core/context/Service.h"
#include "match3/model/Stage.h"
#include "saved_game/WorldRecords.h"
#include "util/RewardsUtility.h"

namespace QFN {

class ILocalizationManager;
class LevelsOrderingManager;

/// One city: its config joined with its saved record, which it changes in place. Made and shared by the city registry.
///
/// A level state's `Stage` counts the stages won. VIP levels, those of trading cards, are left out of the counts that
/// say so.
class ILocation {
public:
    struct StagesProgress {
        /// The stages won of the city's 300 (Good, Better and Best of its 100 levels): the globe's card, the cities
        /// panel, the passport's page and the map's Level button all show this one number.
        [[nodiscard]] float Fraction() const { return static_cast<float>(good + better + best) / 300; }
        /// Whole percent, rounded down, so that no city reads 100% before its last stage is won.
        [[nodiscard]] int Percent() const { return (good + better + best) * 100 / 300; }

        int good = 0, better = 0, best = 0;
    };
    struct StageProgress {
        [[nodiscard]] float Fraction() const { return total == 0 ? 0 : static_cast<float>(progress) / total; }
        int progress = 0, total = 0;
    };

    ILocation(Service<ILocalizationManager> localizationManager, std::shared_ptr<PBGame::PBLocation> source,
              FBConfig::LocationConfig config, Service<LevelsOrderingManager> levelsOrderingManager);

    [[nodiscard]] const std::string& Uid() const { return _source->UId; }
    [[nodiscard]] PBGame::PBLocation& GetSource() const { return *_source; }
    [[nodiscard]] const FBConfig::LocationConfig& Config() const { return _config; }
    [[nodiscard]] int CityOrder() const { return _config.CityOrder(); }
    [[nodiscard]] std::string CityImage() const { return _config.CityListImageName(); }
    [[nodiscard]] std::string StickerThumbnail() const;
    [[nodiscard]] std::string LocalizedName() const;
    /// Empty if the config's text is malformed.
    [[nodiscard]] const RewardMap& CompletionReward() const { return _completionReward; }

    /// Throws for a second level state of one uid. A trading card that is there already moves to the end.
    void AddState(LevelStatePtr state);
    void AddState(std::shared_ptr<PBGame::TradingCardState> state);
    void AddState(std::shared_ptr<PBGame::MysteryBoxState> state) {
        _source->MysteryBoxStates.push_back(std::move(state));
    }

    /// Throws if the city does not hold it.
    template <class State>
    void RemoveState(std::shared_ptr<State> state) {
        if (std::erase(GetStates<State>(), state) == 0) ThrowNotHeld(typeid(State));
    }

    /// The saved list itself, of LevelState, TradingCardState or MysteryBoxState.
    template <class State>
    [[nodiscard]] std::vector<std::shared_ptr<State>>& GetStates() const {
        return std::get<std::vector<std::shared_ptr<State>>&>(
            std::tie(_source->LevelStates, _source->TradingCardStates, _source->MysteryBoxStates));
    }

    template <class State>
    [[nodiscard]] std::vector<std::shared_ptr<State>> GetUnlockedStates() const {
        auto states = GetStates<State>();
        std::erase_if(states, [](const auto& state) { return state->Type <= 0; });
        return states;
    }

    /// Those of the levels that the content has.
    [[nodiscard]] const std::vector<LevelStatePtr>& GetLevelStates() const { return _levelStates; }
    [[nodiscard]] LevelStatePtr GetLevelState(std::string_view levelUid) const {
        return _levelStatesDict.GetOr(levelUid);
    }
    /// -1 for a level without a state.
    [[nodiscard]] int GetLevelStage(std::string_view levelUid) const;
    [[nodiscard]] bool IsFirstTry(std::string_view levelUid) const;
    /// Those that were won at least once.
    [[nodiscard]] std::vector<LevelStatePtr> GetAllLevelsPlayed() const;
    [[nodiscard]] const std::vector<std::string>& OrderedLevelUids() const;
    /// The first level that is open and one stage short of `minStage`; else the last at that stage; else the first.
    [[nodiscard]] std::string GetLastUnlockedLevel(int minStage) const;
    [[nodiscard]] std::string GetFallbackLevelUid() const { return Uid() + "1"; }

    [[nodiscard]] int GetTotalLevelsAtStage(int stage) const;
    [[nodiscard]] int GetTotalLevelsAtMinStage(int stage) const;

    /// These five leave the VIP levels out.
    [[nodiscard]] StageProgress GetStageProgress(Stage stage) const;
    [[nodiscard]] StagesProgress GetStagesProgress() const;
    [[nodiscard]] int GetFirstStagesCompletedCount() const { return GetStageProgress(Stage::Good).progress; }
    [[nodiscard]] Stage GetLowestStage() const;
    /// False before the city has any level states: it was never entered.
    [[nodiscard]] bool IsCompleted() const;

    [[nodiscard]] bool IsTradingCardLevelOptimized(std::string_view levelUid) const;
    [[nodiscard]] std::shared_ptr<PBGame::TradingCardState> GetCardState(std::string_view cardId) const;
    /// The state's type, or -1 without one.
    [[nodiscard]] int GetCardStatus(std::string_view cardId) const;
    /// Empty if the level has no card.
    [[nodiscard]] std::string GetCardForLevel(std::string_view levelUid) const;
    [[nodiscard]] bool HasTradeCard(std::string_view cardId) const;
    /// How many cards were accepted.
    [[nodiscard]] int GetCardsStates() const;

    [[nodiscard]] int GetTotalWins() const { return _source->TotalWins; }
    [[nodiscard]] int GetTotalLoses() const { return _source->TotalLoses; }
    /// These two answer the count as it was before.
    int IncWins();
    int IncLoses() { return _source->TotalLoses++; }

private:
    [[noreturn]] static void ThrowNotHeld(const std::type_info& kind);

    std::shared_ptr<PBGame::PBLocation> _source;
    FBConfig::LocationConfig _config;
    Service<ILocalizationManager> _localizationManager;
    Service<LevelsOrderingManager> _levelsOrderingManager;
    /// A saved level that the content lacks has no place on the map nor in the order, which would wait for it for
    /// ever: it stays in the saved game, in case the content has it again, but out of this list.
    std::vector<LevelStatePtr> _levelStates;
    OrderedMap<std::string, LevelStatePtr> _levelStatesDict;
    mutable std::vector<std::string> _orderedLevelUids;
    RewardMap _completionReward;
};

using Location = ILocation;

}  // namespace QFN
