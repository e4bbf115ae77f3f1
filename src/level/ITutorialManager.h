#pragma once

#include <string_view>

namespace QFN {

/// What the level screen asks of the lessons, which the tutorial answers. Registered in the app context.
class ITutorialManager {
public:
    virtual ~ITutorialManager() = default;

    /// Whether an in-board lesson of that level is still to be played: never for a stage above the first, an empty
    /// uid, or while the tutorial is switched off.
    [[nodiscard]] virtual bool IsLevelBusyWithTutorial(std::string_view levelUid, int stage) const = 0;
};

}  // namespace QFN
