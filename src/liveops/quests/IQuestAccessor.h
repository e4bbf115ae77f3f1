#pragma once

#include "liveops/quests/Quest.h"

namespace QFN {

/// What features ask of the quests. The quest manager.
class IQuestAccessor {
public:
    virtual ~IQuestAccessor() = default;

    /// Starts what may start and checks the objectives, until nothing changes (at most four passes).
    virtual void QuestsConditionsRefresh() = 0;
    [[nodiscard]] virtual bool HasQuest(std::string_view questUid) const = 0;
    /// Null, with a log line, for an unknown uid.
    [[nodiscard]] virtual Quest* GetQuest(std::string_view questUid) const = 0;
    /// The first quest that requires the given one.
    [[nodiscard]] virtual Quest* GetQuestByRequired(std::string_view questUid) const = 0;
    /// In start order.
    [[nodiscard]] virtual std::vector<Quest*> GetQuestsInProgress(std::string_view location) const = 0;
    [[nodiscard]] virtual std::vector<Quest*> GetQuestsInProgressByType(std::string_view location,
                                                                        QuestType questType) const = 0;
};

}  // namespace QFN
