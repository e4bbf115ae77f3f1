#pragma once

#include <string>
#include <vector>

namespace QFN {

class IConfig;
class IPlayerManager;
class IQuestAccessor;
class LevelStatesDependenciesManager;
class LevelsOrderingManager;
class IQuestWonders;
class Player;

/// Carries saved quest progress over to configs that changed: a completed quest that no longer exists finishes, in
/// its place, a current wonder quest of its city, and restores that wonder. Made by the quest manager, which runs it
/// at every start before anything else reads the quests.
class QuestManagerValidator {
public:
    QuestManagerValidator(IConfig& config, IPlayerManager& playerManager, IQuestWonders& wonders,
                          IQuestAccessor& questAccessor);

    void ValidateBackwardCampatibility();

private:
    [[nodiscard]] Player& _player() const;

    IConfig* _config;
    IPlayerManager* _playerManger;
    IQuestWonders* _wonders;
    IQuestAccessor* _questAccessor;
};

/// Repairs the level states of the current city for its completed wonder quests: the related level becomes playable,
/// and the hidden levels from there to nine after it become locked.
namespace QuestRelatedLevelsChecker {

void Validate(const std::vector<std::string>& completedQuests, IPlayerManager& playerManager, IConfig& config,
              LevelsOrderingManager& levelsOrderingManager,
              LevelStatesDependenciesManager& levelStatesDependenciesManager);

}  // namespace QuestRelatedLevelsChecker

}  // namespace QFN
