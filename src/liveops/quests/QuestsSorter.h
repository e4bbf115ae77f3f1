#pragma once

#include "account/player/QuestStates.h"
#include "config/IConfig.h"
#include "config_tables/QuestTables.h"

namespace QFN {

class IPlayerManager;
class QuestManager;

/// Which objectives the quest views show for a category in the player's current city, and in which order: the city's
/// main quest (WL), its other quests (WC), and the captain's (LP, which is never filled). Made by the app object at
/// login and registered in the app context.
class QuestsSorter : public Object {
public:
    static constexpr std::string_view EMPTY_LOCATION = "Missing";
    static constexpr std::string_view EMPTY_CATEGORY = "Missing";

    void Init(QuestManager& questManager, IPlayerManager& playerManager, IConfig& config);
    void Cache(IConfig& config, const UpdatedConfigs& updatedConfigs);

    [[nodiscard]] std::vector<FBConfig::QuestObjectiveConfig> GetListOfObjectivesByCategory(
        QuestCategory questCategory);
    /// Seconds left of each expirable objective in progress of the category's list.
    [[nodiscard]] std::vector<int> GetExpirationTimingsOfActualQuestsByCategory(QuestCategory questCategory);
    [[nodiscard]] bool IsThereAnyWaitingForClaimSpecialQuests();
    [[nodiscard]] bool ShouldWeShowOtherObjective(const FBConfig::QuestObjectiveConfig& objective) const;
    [[nodiscard]] bool ShouldWeShowSpecialObjective(const FBConfig::QuestObjectiveConfig& objective) const;
    /// Done objectives sort first.
    [[nodiscard]] int GetProgressPriorityForObjective(const FBConfig::QuestObjectiveConfig& objective) const;
    [[nodiscard]] int GetQuestPriorityForObjective(const FBConfig::QuestObjectiveConfig& objective) const;
    [[nodiscard]] QuestCategory GetCategoryByQuestUid(std::string_view questUid) const;
    void Refresh();

    /// The WL quest that the last WL query chose; empty after any other query.
    [[nodiscard]] const FBConfig::QuestConfig& WlRelatedQuest() const { return _wlRelatedQuest; }

private:
    [[nodiscard]] const std::vector<FBConfig::QuestConfig>& ByLocation(std::string_view location) const;
    [[nodiscard]] std::vector<FBConfig::QuestObjectiveConfig> GetSpecialObjectives();
    [[nodiscard]] std::vector<FBConfig::QuestObjectiveConfig> GetCaptainsObjectives();
    [[nodiscard]] std::vector<FBConfig::QuestObjectiveConfig> GetOtherObjectives();

    ConfigDictionary<FBConfig::QuestConfig> _questConfigs;
    OrderedMap<std::string, std::vector<FBConfig::QuestConfig>> _questsByLocation;
    OrderedMap<std::string, std::vector<FBConfig::QuestConfig>> _questsByCategory;
    QuestManager* _questManager = nullptr;
    IPlayerManager* _playerManager = nullptr;
    FBConfig::QuestConfig _wlRelatedQuest;
};

}  // namespace QFN
