#pragma once

namespace QFN {

/// The loot box that a rewarded video opens, as the preloader of videos asks about it. The loot box implements it, and
/// the app registers it.
class IAdLootbox {
public:
    virtual ~IAdLootbox() = default;

    /// The levels still to win before the loot box can be opened again.
    [[nodiscard]] virtual int GetRemainingNumberOfLevelsToPass() const = 0;
};

}  // namespace QFN
