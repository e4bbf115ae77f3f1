#pragma once

#include <string_view>

namespace QFN {

/// What the quests need of the wonders that they build: whether one is open, and a wonder finished at once when its
/// quest is forced to its end. The wonders implement it, and the start-up gives it to the quests.
class IQuestWonders {
public:
    virtual ~IQuestWonders() = default;

    /// False for an unknown wonder.
    [[nodiscard]] virtual bool IsWonderInaugurated(std::string_view placeableUid) const = 0;
    /// Records the wonder as built and opens it, as if its quest had been played; nothing for an unknown wonder.
    virtual void InaugurateAtOnce(std::string_view placeableUid) = 0;
};

}  // namespace QFN
