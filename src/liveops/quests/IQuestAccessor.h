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
    /// Pays the restoration that a wonder's quest waits for, once the map has shown the wonder's opening, under `tag`
    /// and without flying it: the caller shows it with the wonder's own reward. Answers what it paid.
    virtual OrderedMap<std::string, int> ClaimRestoration(std::string_view placeableUid, std::string_view tag) = 0;
};

}  // namespace QFN
