// The driver's finger on the board.
#include "level/GameController.h"
#include "support/PopupFixture.h"

namespace QFN {
namespace {

using namespace Match3;

class TouchTest : public PopupFixture {
protected:
    TouchTest() { tutorialEnabled = true; }
};

TEST_F(TouchTest, DragsATileIntoAnEmptyCellFromTheTile) {
    driver->level.Open(App().Context(), "paris5");
    GameController& game = LevelPlayer::Game();
    Grid& grid = game.Grid();
    // A row of four plain tiles: the second from the right is emptied, and the right one, stepping into it, completes
    // three of its colour.
    const auto plain = [&](Coords cell) {
        const Tile* tile = grid.GetTile(cell);
        return tile && IsSimple(*tile);
    };
    std::optional<Coords> hole;
    for (int y = 0; y < grid.Height && !hole; ++y) {
        for (int x = 2; x + 1 < grid.Width && !hole; ++x) {
            if (plain({x - 2, y}) && plain({x - 1, y}) && plain({x, y}) && plain({x + 1, y})) hole = Coords{x, y};
        }
    }
    ASSERT_TRUE(hole) << "paris5 has no row of four plain tiles";
    const Coords tile = *hole + Coords{1, 0};
    const TileKinds kind = grid.GetTile(tile)->Kind;
    grid.MutableTile(*hole - Coords{1, 0})->Kind = grid.MutableTile(*hole - Coords{2, 0})->Kind = kind;
    grid.SetTile(*grid.GetCell(*hole), std::nullopt);

    const int moves = game.MovesMade();
    driver->level.Touch(PlayerInputSwap{{*hole, tile}});
    driver->Await("the game to take the move", [&] { return game.MovesMade() > moves; }, 600);
}

}  // namespace
}  // namespace QFN
