/*
 * Wraps a city's saved record and answers questions about its levels and trading cards. The
 * constructor filters the saved levels into a list and a dictionary, and the level queries read
 * those, while card queries search the saved list directly. Adding a level state has to update the
 * list, the dictionary and the saved record together. Wins and losses are counted straight in the
 * record.
 */
#include "account/level/ILocation.h"

#include "account/level/LevelsOrderingManager.h"
#include "base/TypeName.h"
#include "core/localization/ILocalizationManager.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

// Only an empty text gets the fallback reward. A text that is there but does not parse ends as an
// empty map.
RewardMap CompletionRewardOf(const FBConfig::LocationConfig& config) {
    std::string reward = config.CompletionReward();
    if (reward.empty()) {
        BDebug::LogError(LogCat::City, "No reward for location completion is not expected, fallback will be used");
        reward = "vip=10, regular=3000, lightningstrike=2, bomb=3, linecrush=5";
    }
    return RewardsUtility::RewardStringToDict(reward).value_or(RewardMap());
}

int Count(const auto& states, auto predicate) { return static_cast<int>(std::ranges::count_if(states, predicate)); }

}  // namespace

// The reward is read from the `_config` member, because the parameter has been moved from by then.
// This relies on `_config` being declared before `_completionReward`.
ILocation::ILocation(Service<ILocalizationManager> localizationManager, std::shared_ptr<PBGame::PBLocation> source,
                     FBConfig::LocationConfig config, Service<LevelsOrderingManager> levelsOrderingManager)
    : _source(std::move(source)),
      _config(std::move(config)),
      _localizationManager(localizationManager),
      _levelsOrderingManager(levelsOrderingManager),
      _completionReward(CompletionRewardOf(_config)) {
    // Null entries and levels unknown to the ordering manager are skipped here but stay in the
    // saved record. Without an ordering manager, every entry that is not null is taken.
    size_t lacking = 0;
    for (const LevelStatePtr& state : _source->LevelStates) {
        if (!state || (_levelsOrderingManager && !_levelsOrderingManager->Knows(state->SourceUid))) {
            ++lacking;
            continue;
        }
        _levelStates.push_back(state);
        _levelStatesDict[state->SourceUid] = state;
    }
    if (lacking > 0) {
        BDebug::LogWarning(LogCat::City, "The saved game has {} levels of {} that the content lacks; they are left out",
                           lacking, Uid());
    }
}

std::string ILocation::StickerThumbnail() const {
    const auto panel = _config.LocationsPanelSettings();
    return panel ? panel.Thumbnail() : CityImage();
}

std::string ILocation::LocalizedName() const { return _localizationManager->getLocalizedText(_config.LocationName()); }

void ILocation::AddState(LevelStatePtr state) {
    // The dictionary is tried first, so a duplicate throws before either list has changed.
    if (!_levelStatesDict.try_emplace(state->SourceUid, state).second) {
        throw std::invalid_argument(fmt::format("{} has a state for {} already", Uid(), state->SourceUid));
    }
    _levelStates.push_back(state);
    _source->LevelStates.push_back(std::move(state));
}

void ILocation::AddState(std::shared_ptr<PBGame::TradingCardState> state) {
    // This compares pointers: only the same object is taken out before it is added at the end, not
    // another card with an equal id.
    std::erase(_source->TradingCardStates, state);
    _source->TradingCardStates.push_back(std::move(state));
}

void ILocation::ThrowNotHeld(const std::type_info& kind) {
    throw std::invalid_argument(fmt::format("{} is not a available state type!", TypeName(kind)));
}

int ILocation::GetLevelStage(std::string_view levelUid) const {
    const LevelStatePtr state = GetLevelState(levelUid);
    return state ? state->Stage : -1;
}

bool ILocation::IsFirstTry(std::string_view levelUid) const {
    // This looks at the current streak, not at the whole history: a win sets the streak to 0, so a
    // level won before counts as a first try again. A level without a state does not.
    const LevelStatePtr state = GetLevelState(levelUid);
    return state && state->LossStreak == 0;
}

std::vector<LevelStatePtr> ILocation::GetAllLevelsPlayed() const {
    std::vector<LevelStatePtr> played = GetLevelStates();
    std::erase_if(played, [](const auto& state) { return state->Stage <= 0; });
    return played;
}

const std::vector<std::string>& ILocation::OrderedLevelUids() const {
    // The order is built on first use and kept until `IncWins` clears it. An empty result is not
    // kept apart from "not built yet", so a city without levels goes through the build on each
    // call.
    if (!_orderedLevelUids.empty()) return _orderedLevelUids;
    for (const LevelStatePtr& state : GetLevelStates()) _orderedLevelUids.push_back(state->SourceUid);
    // Levels that the comparer ranks as equal keep the order of the saved list.
    std::ranges::stable_sort(_orderedLevelUids, _levelsOrderingManager->GetLevelsComparer());
    return _orderedLevelUids;
}

std::string ILocation::GetLastUnlockedLevel(int minStage) const {
    const auto order = [&](const LevelStatePtr& state) {
        return _levelsOrderingManager->GetLevelSortOrder(state->SourceUid);
    };
    // One pass looks for both candidates. With `minStage` 1 and levels in order at stages 1, 1, 0
    // and 0, the last two available to play, the third is returned as the earliest open one. With
    // all four at stage 1 nothing is open, and the fourth is returned. Levels that have a card are
    // passed over.
    LevelStatePtr firstOpen, lastReached;
    for (const LevelStatePtr& state : GetLevelStates()) {
        if (!GetCardForLevel(state->SourceUid).empty()) continue;
        const bool isOpen = state->Stage == minStage - 1 && state->StateType() == LevelStateType::AvailableToPlay;
        if (isOpen && (!firstOpen || order(state) < order(firstOpen))) firstOpen = state;
        if (state->Stage == minStage && (!lastReached || order(state) >= order(lastReached))) lastReached = state;
    }
    const LevelStatePtr& found = firstOpen ? firstOpen : lastReached;
    return found ? std::string(found->SourceUid) : GetFallbackLevelUid();
}

int ILocation::GetTotalLevelsAtStage(int stage) const {
    return Count(GetLevelStates(), [&](const auto& state) { return state->Stage == stage; });
}

int ILocation::GetTotalLevelsAtMinStage(int stage) const {
    return Count(GetLevelStates(), [&](const auto& state) { return state->Stage >= stage; });
}

ILocation::StageProgress ILocation::GetStageProgress(Stage stage) const {
    StageProgress result;
    for (const LevelStatePtr& state : GetLevelStates()) {
        if (IsTradingCardLevelOptimized(state->SourceUid)) continue;
        ++result.total;
        // The comparison is strict because the state counts stages won: a level whose count equals
        // the value of Better has won Good, but not yet Better.
        result.progress += state->Stage > ToUnderlying(stage);
    }
    return result;
}

ILocation::StagesProgress ILocation::GetStagesProgress() const {
    return {GetStageProgress(Stage::Good).progress, GetStageProgress(Stage::Better).progress,
            GetStageProgress(Stage::Best).progress};
}

Stage ILocation::GetLowestStage() const {
    // The search starts from the top and goes down, so levels with 3, 2 and 3 stages won give 2.
    // If the city has only VIP levels, nothing lowers the start value and the answer is Complete.
    int lowest = GetLevelStates().empty() ? 0 : ToUnderlying(Stage::Complete);
    for (const LevelStatePtr& state : GetLevelStates()) {
        if (!IsTradingCardLevelOptimized(state->SourceUid)) lowest = std::min(lowest, state->StagesWon());
    }
    return static_cast<Stage>(lowest);
}

bool ILocation::IsCompleted() const {
    // A city gets its level states when the player first enters it; one that was never entered is not done.
    if (GetLevelStates().empty()) return false;
    // VIP levels pass whatever their state, so they cannot hold a city back.
    return std::ranges::all_of(GetLevelStates(), [&](const auto& state) {
        return state->FinishAllStages || IsTradingCardLevelOptimized(state->SourceUid);
    });
}

bool ILocation::IsTradingCardLevelOptimized(std::string_view levelUid) const {
    return _levelsOrderingManager->VipHashset().contains(levelUid);
}

std::shared_ptr<PBGame::TradingCardState> ILocation::GetCardState(std::string_view cardId) const {
    for (const auto& card : _source->TradingCardStates) {
        if (std::string_view(card->SourceUid) == cardId) return card;
    }
    return nullptr;
}

int ILocation::GetCardStatus(std::string_view cardId) const {
    const auto card = GetCardState(cardId);
    return card ? card->Type : -1;
}

std::string ILocation::GetCardForLevel(std::string_view levelUid) const {
    for (const auto& card : _source->TradingCardStates) {
        if (std::string_view(card->LevelUid) == levelUid) return card->SourceUid;
    }
    return "";
}

bool ILocation::HasTradeCard(std::string_view cardId) const {
    // A missing card gives -1, which does not match Accepted, so no separate null check is needed.
    return GetCardStatus(cardId) == ToUnderlying(TradingCardStateType::Accepted);
}

int ILocation::GetCardsStates() const {
    return Count(_source->TradingCardStates,
                 [](const auto& card) { return card->StateType() == TradingCardStateType::Accepted; });
}

int ILocation::IncWins() {
    // Dropping the kept order makes the next `OrderedLevelUids` sort again. Losses leave it in
    // place.
    _orderedLevelUids.clear();
    return _source->TotalWins++;
}

}  // namespace QFN
