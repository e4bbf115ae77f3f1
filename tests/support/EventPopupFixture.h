#pragma once

#include <chrono>
#include <string>

#include "support/PopupFixture.h"

namespace QFN {

class GameEventManager;

/// The city map at noon of a Monday, with no pop-up open, for a player who has passed the level named at
/// construction. Counts the requests to play on to the next level.
class EventPopupFixture : public PopupFixture {
protected:
    explicit EventPopupFixture(std::string highestPassedLevel) : _highestPassedLevel(std::move(highestPassedLevel)) {}

    void SetUp() override;

    /// Noon of that day, with the events stepped.
    void GoTo(std::chrono::weekday day);
    void GoToMonday() { GoTo(std::chrono::Monday); }

    [[nodiscard]] GameEventManager& Events();
    [[nodiscard]] int64_t Coins();

    Object flowOwner;
    int nextLevels = 0;

private:
    std::string _highestPassedLevel;
};

}  // namespace QFN
