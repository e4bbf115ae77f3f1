/*
 * Brings saved player data into line with the present quest config in two passes that share no
 * state. The first drops completed uids that the config no longer holds, counts them by city, and
 * force-finishes up to that many Special quests of the same city. The second reads a list of
 * completed quests, leaves it unchanged, and opens or locks levels of the player's current city
 * through the level states it gets from there.
 */
#include "liveops/quests/QuestManagerValidator.h"

#include <charconv>

#include "account/level/ILocation.h"
#include "account/level/LevelsOrderingManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "config/IConfig.h"
#include "liveops/quests/IQuestAccessor.h"
#include "liveops/quests/IQuestWonders.h"

namespace QFN {
namespace {

// The city is the text before the first underscore, so "paris_quest1" gives "paris". A uid without
// an underscore is its own key, as `find` then answers npos and `substr` takes everything.
std::string CityKeyOf(std::string_view questUid) { return std::string(questUid.substr(0, questUid.find('_'))); }

std::optional<int> ParseNumber(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // `from_chars` stops quietly at the first character that is no digit, so the end has to be
    // checked as well: "12" gives 12, but "12a" gives nothing.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return number;
}

}  // namespace

QuestManagerValidator::QuestManagerValidator(IConfig& config, IPlayerManager& playerManager, IQuestWonders& wonders,
                                             IQuestAccessor& questAccessor)
    : _config(&config), _playerManger(&playerManager), _wonders(&wonders), _questAccessor(&questAccessor) {}

Player& QuestManagerValidator::_player() const { return _playerManger->Player(); }

void QuestManagerValidator::ValidateBackwardCampatibility() {
    if (!_playerManger->HasPlayer()) return;
    const auto quests = _config->Get<FBConfig::QuestConfig>();
    std::vector<std::string>& completed = _player().CompletedQuests();

    OrderedMap<std::string, int> removedByCity;
    std::vector<std::string> removed;
    // The uids are gathered first and erased afterwards, because erasing from `completed` inside
    // this loop would invalidate its iterators.
    for (const std::string& uid : completed) {
        if (quests.contains(uid)) continue;
        ++removedByCity[CityKeyOf(uid)];
        removed.push_back(uid);
    }
    for (const std::string& uid : removed) std::erase(completed, uid);

    for (const auto& [city, count] : removedByCity) {
        std::vector<Quest*> candidates;
        for (const auto& [uid, config] : quests) {
            if (config.Location() != city) continue;
            Quest* quest = _questAccessor->GetQuest(uid);
            if (quest && quest->GetState() != QuestState::AllObjectivesClaimed &&
                quest->GetQuestType() == QuestType::Special)
                candidates.push_back(quest);
        }
        std::ranges::stable_sort(candidates, {}, [](const Quest* quest) { return quest->QuestConfig().Priority(); });
        // Three removed quests with two candidates finish two; one removed quest with four
        // candidates finishes the one with the lowest priority number. The minimum also keeps
        // `resize` from adding null quests.
        candidates.resize(std::min<size_t>(candidates.size(), count));
        for (Quest* quest : candidates) {
            quest->ForceFinish();
            if (const std::string placeableUid = quest->GetPlaceable(); !placeableUid.empty())
                _wonders->InaugurateAtOnce(placeableUid);
        }
    }
}

void QuestRelatedLevelsChecker::Validate(const std::vector<std::string>& completedQuests, IPlayerManager& playerManager,
                                         IConfig& config, LevelsOrderingManager& levelsOrderingManager,
                                         LevelStatesDependenciesManager& levelStatesDependenciesManager) {
    const auto quests = config.Get<FBConfig::QuestConfig>();
    const auto city = playerManager.CurrentLocation();
    if (!city) return;
    for (const std::string& uid : completedQuests) {
        const auto quest = uid.empty() ? FBConfig::QuestConfig{} : quests.Find(uid);
        if (!quest || quest.Category() != "WL" || quest.Location() != playerManager.CurrentLocationUid() ||
            quest.ObjectivesFbLength() != 2)
            continue;
        const std::string relatedLevel = quest.ObjectivesFb(0).RelatedLevel();
        if (!city->GetLevelState(relatedLevel)) continue;
        // The level's name is used as a position in the city's list of states, so a name that is
        // no plain number from 0 to 90 skips the quest.
        const std::optional<int> number = ParseNumber(levelsOrderingManager.GetLevelName(relatedLevel));
        if (!number || *number < 0 || *number > 90) continue;

        const std::vector<LevelStatePtr>& states = city->GetLevelStates();
        if (*number >= std::ssize(states)) continue;
        states[*number]->SetStateType(LevelStateType::AvailableToPlay);
        // A related level at position 12 covers positions 12 to 21, cut at the end of the list.
        // States that are not Invisible are passed over, so progress already made in that stretch
        // is kept.
        for (int position = *number; position < *number + 10 && position < std::ssize(states); ++position) {
            const LevelStatePtr& state = states[position];
            if (state->StateType() != LevelStateType::Invisible) continue;
            const std::string card = levelStatesDependenciesManager.GetRelatedTradingCardLevelUid(state->SourceUid);
            if (!card.empty()) {
                if (const LevelStatePtr cardState = city->GetLevelState(card))
                    cardState->SetStateType(LevelStateType::Lock);
            }
            state->SetStateType(LevelStateType::Lock);
        }
    }
}

}  // namespace QFN
