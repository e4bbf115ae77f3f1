#pragma once

#include <string_view>

namespace QFN {

/// Answers the level screen's questions about the lessons. Registered in the app context.
class ITutorialManager {
public:
    virtual ~ITutorialManager() = default;

    /// Whether an in-board lesson of that level is still to be played: never for a stage above the first, an empty
    /// uid, or while the tutorial is switched off.
    [[nodiscard]] virtual bool IsLevelBusyWithTutorial(std::string_view levelUid, int stage) const = 0;
};

}  // namespace QFN
