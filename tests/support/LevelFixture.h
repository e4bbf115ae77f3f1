#pragma once

#include "account/level/Level.h"
#include "level/GameController.h"
#include "level/LevelController.h"
#include "match3/model/BoardPicture.h"
#include "support/PopupFixture.h"

namespace QFN {

/// The real game on a level's screen, reached without the map. Every attempt starts from the same seed. Pictures are
/// drawn only when `LEVEL_SHOTS` names a folder for them.
///
///     Open("paris3");
///     Move();
///     OpenBoard({.Picture = "R G R / B R Y / G Y B", .Goals = {{GoalType::Red, 3}}, .Moves = 2});
///     Swap({1, 1}, {1, 2});
class LevelFixture : public PopupFixture {
protected:
    /// Takes the place of a shipped level's board, goals and moves. Its top row spawns.
    struct CustomBoard {
        std::string Picture;
        Match3::BoardLegend Legend{};
        Match3::GoalState Goals{{Match3::GoalType::Red, 999}};
        int Moves = 20;
        std::string LevelUid = "paris3";
        std::vector<Match3::TileKinds> UsedKinds{Match3::TileKinds::Green, Match3::TileKinds::Yellow,
                                                 Match3::TileKinds::Blue, Match3::TileKinds::Red};
    };

    LevelFixture();
    ~LevelFixture() override;

    /// Both return when the board takes input.
    void Open(std::string_view levelUid, Stage stage = Stage::Good);
    void OpenBoard(const CustomBoard& board);
    /// Counts the first levels of Paris as won, which opens the boosters that they lock.
    void PassLevels(int count);

    /// By touch. Each returns when the board rests.
    void Move() { Finger().Move(); }
    void Swap(Match3::Coords from, Match3::Coords to);
    void TapCell(Match3::Coords cell);
    /// The bot's moves, until the attempt is won or out of moves.
    void PlayOut();

    void Shot(std::string_view name);

    [[nodiscard]] LevelPlayer& Finger() { return driver->level; }
    [[nodiscard]] static LevelController& Controller() { return LevelPlayer::Controller(); }
    [[nodiscard]] static GameController& Attempt() { return LevelPlayer::Game(); }
    template <class T>
    [[nodiscard]] static T& InLevel() {
        return Controller().Context().Resolve<T>();
    }
    [[nodiscard]] PBGame::LevelState& StateOf(std::string_view levelUid);
};

}  // namespace QFN
