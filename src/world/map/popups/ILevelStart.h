// What the map asks of the level to start one. The level implements both, and the app registers them: the pop-ups as
// `LevelStart` and `RoundStart`, the starter once in the app context.
#pragma once

#include <string>

namespace QFN {

struct TradingCardRemoteData;

/// The pop-up that starts a level of the current city, or a round of the current side-map event, as the map sets it up
/// before it shows it.
class IStartLevelForm {
public:
    virtual ~IStartLevelForm() = default;

    virtual void SetupAsStartLevel(const std::string& levelUid, bool isDailyEvent) = 0;
    /// Whether Play has started the level, until the pop-up is set up again.
    [[nodiscard]] virtual bool IsStartLevelRequested() const = 0;
};

/// Starts the level of a trading card on its own screen.
class ITradingCardLevelStarter {
public:
    virtual ~ITradingCardLevelStarter() = default;

    virtual void StartTradingCardLevel(TradingCardRemoteData card) = 0;
};

}  // namespace QFN
