#pragma once

#include <optional>

#include "match3/actions/PlayerInput.h"
#include "match3/model/RandomSystem.h"

namespace QFN {

class Driver;
class GameController;
class IContext;
class LevelController;
class Node;

/// Plays the level on screen with the driver's finger. Owned by the driver. Without a level, everything throws but
/// Open and FindController.
class LevelPlayer {
public:
    explicit LevelPlayer(Driver& driver) : _driver(driver) {}

    /// The one short cut that no player has: goes to any level at its saved stage, and waits for the reveal.
    void Open(IContext& appContext, std::string_view levelUid);

    /// Null unless a level is being shown.
    [[nodiscard]] static LevelController* FindController();
    [[nodiscard]] static LevelController& Controller();
    [[nodiscard]] static GameController& Game();
    /// The middle of a cell, on the screen.
    [[nodiscard]] static Vec2 PointOf(Match3::Coords cell);
    /// What a touch on the cell would reach in place of the board, if anything.
    [[nodiscard]] static const Node* CoverOf(Match3::Coords cell);

    /// Until the board takes input, or the attempt is over and the board has played it out.
    void AwaitRest();
    /// The bot's choice, which takes no draws from the game; with `plain`, an ordinary move in place of the best: a
    /// swap of plain tiles that makes a match away from the goals where the board has one, as a player who spends
    /// moves before finishing the level.
    [[nodiscard]] Match3::IPlayerInput PickMove(bool plain = false);
    /// Swipes or taps, and returns as the finger lifts.
    void Touch(const Match3::IPlayerInput& move);
    /// A booster that is up is put down by a tap on its button, as a player does before a swipe, or, with none in
    /// stock, by a tap off the board.
    void PutBoosterDown();
    /// A point of the screen, between `from` and the board, that neither the board nor any button takes.
    [[nodiscard]] static std::optional<Vec2> OffTheBoard(Vec2 from);
    /// Makes the bot's move (an ordinary one with `plain`), and waits for the board to rest, or with `awaitRest` false
    /// only for the game to take it, as a player who taps again while the board still plays. Throws if the game did not
    /// take it, or at once, naming the pop-up or the node, if one covers the board.
    Match3::IPlayerInput Move(bool awaitRest = true, bool plain = false);

private:
    Driver& _driver;
    Match3::RandomSystem _random;
};

}  // namespace QFN
