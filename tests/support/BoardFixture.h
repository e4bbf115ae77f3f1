#pragma once

#include "base/Log.h"
#include "board/render/BoardServices.h"
#include "board/render/GridController.h"
#include "board/render/LevelHolder.h"
#include "board/render/TileController.h"
#include "engine/Engine.h"
#include "match3/model/BoardPicture.h"
#include "support/TestConfig.h"

namespace QFN::Match3 {

/// Shows any board picture with the real views and the shipped content, without the rest of the game. A test fails on
/// an error line that it did not take. Pictures are drawn only when `BOARD_SHOTS` names a folder for them.
///
///     Show("R c - / * @ %", {{'c', "Sticker AdjacentHp=2"}});
///     Shot("crates");
///     ViewAt({0, 0}).TriggerFormationIntroAnimation();
///     Film("forming", 0.6f);
class BoardFixture : public testing::Test {
protected:
    BoardFixture();
    ~BoardFixture() override;

    /// Sets the board up as a level does, in place of any earlier one, but makes no tiles.
    void Load(Grid grid);
    /// Loads it, and puts every tile in its place at once.
    void Show(Grid grid);
    void Show(std::string_view picture, const BoardLegend& legend = {}) { Show(ParseBoardPicture(picture, legend)); }
    /// Where a fixture adds more services, before each registration of the context.
    virtual void AddServices(ScopedContext& levelContext) {}

    void Frames(int count = 1) { engine.Step(count); }
    void Pass(double seconds) { Frames(static_cast<int>(std::ceil(seconds / Runtime::FixedStep))); }
    /// Writes NAME.png: the board and its surroundings, 1080 wide.
    void Shot(std::string_view name);
    /// Lets the time pass, and writes NAME.png: so many pictures of it, four in a row.
    void Film(std::string_view name, float seconds, int pictures = 12);

    template <class T>
    [[nodiscard]] T& Resolve() {
        return context.Resolve<T>();
    }
    /// The level's own, which the views read.
    [[nodiscard]] Grid& Board() { return holder->level->Grid.value(); }
    [[nodiscard]] GridController& BoardView() { return services->View(); }
    [[nodiscard]] TileController& Tiles() { return Resolve<TileController>(); }
    /// Throws where there is none.
    [[nodiscard]] TileView& ViewAt(Coords coords);
    [[nodiscard]] std::vector<std::string> TakeErrors();

private:
    [[nodiscard]] Bitmap Photograph(int width);

    Log::Capture _log;

protected:
    Engine engine;
    std::shared_ptr<TestConfig> config = TestConfig::Shipped();
    std::shared_ptr<LevelHolder> holder = std::make_shared<LevelHolder>();
    /// What the next Load plays with: the stage, and the skins.
    Stage stage = Stage::Good;
    LevelData looks;
    /// As large as the window; the board lies in its middle.
    Ref<Node> screen;
    std::optional<BoardServices> services;
    /// The game's services, and the level's on top of them.
    ScopedContext global;
    ScopedContext context;
};

}  // namespace QFN::Match3
