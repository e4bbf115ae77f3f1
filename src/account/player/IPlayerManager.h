#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "account/level/LevelOutcome.h"

namespace QFN {

class ILocation;
class Inventory;
class Level;
class Player;
using IInventory = Inventory;
using IPlayer = Player;

namespace Match3 {
struct AssistParams;
}

/// The way to the current player, city and level, and to saving. Resolved from the global context.
class IPlayerManager {
public:
    virtual ~IPlayerManager() = default;

    /// True from the moment that the start-up has read the saved game.
    [[nodiscard]] virtual bool HasPlayer() const = 0;
    /// Throws without a player.
    [[nodiscard]] virtual IPlayer& Player() const = 0;
    [[nodiscard]] IInventory& PlayerInventory() const;

    /// Writes the game to the disk and sends it to the server, off the main thread. Unless forced, saves are five
    /// seconds apart: one that comes sooner waits for its turn.
    virtual void Save(bool force = false) = 0;
    /// Returns once the game is on the disk; unless forced, only its upload is throttled.
    virtual void SaveSync(bool force = false) = 0;
    /// Tells the server to take the coming saves whatever it holds, until it has taken one.
    virtual void SetIntentionalForceSave(bool value) = 0;

    /// Without a current city, these two make the last unlocked one current.
    [[nodiscard]] virtual std::string CurrentLocationUid() = 0;
    [[nodiscard]] virtual std::shared_ptr<ILocation> CurrentLocation() = 0;
    virtual void SetCurrentLocation(std::string_view locationUid) = 0;

    /// The level being started or played; null before the first.
    [[nodiscard]] virtual const std::shared_ptr<Level>& CurrentLevel() const = 0;
    virtual void SetCurrentLevel(std::shared_ptr<Level> level) = 0;

    /// Adjusts the two skill modifiers. `plus5MovesUsed` counts the purchases of extra moves.
    virtual void OnLevelEnded(const Level& level, LevelOutcome outcome, int movesLeft, int plus5MovesUsed,
                              const Match3::AssistParams& assistParams) = 0;
    [[nodiscard]] float GetOnAimToWinSkillModifier() const;
    [[nodiscard]] float GetOnAimToLoseSkillModifier() const;
    void SetOnAimToWinSkillModifier(float value);
    void SetOnAimToLoseSkillModifier(float value);
};

}  // namespace QFN
