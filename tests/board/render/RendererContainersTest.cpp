/*
 * Loads boards one after another and counts what the pools hold, to check how many views, layers
 * and effects a level gets ready and how much of that outlives it. Loading a board both fills the
 * pools for its cells and trims what the board before left behind. ForceReleaseAllSpawned only
 * hands copies back to their pools, so the tests call it before the next load to turn spawned
 * copies into free ones.
 */
#include "assets/pools/GoPool.h"
#include "board/render/RendererContainers.h"
#include "engine/assets/AssetLibrary.h"
#include "support/BoardFixture.h"

namespace QFN::Match3 {
namespace {

class RendererContainersTest : public BoardFixture {
protected:
    // Adds the free and the spawned copies, so the sum stays the same when the board takes one out
    // of the pool.
    [[nodiscard]] static int Made(const GoPool& pool) { return pool.FreeCount() + pool.SpawnedCount(); }
    [[nodiscard]] RendererContainers& Containers() { return Resolve<RendererContainers>(); }
};

TEST_F(RendererContainersTest, ALevelIsPreparedForWhatItsCellsHold) {
    // Thirty cells of grass and two colour crates.
    Load(ParseBoardPicture(R"(Rg Gg Bg Yg Rg Gg
                              Gg Bg Yg Rg Gg Bg
                              Bg Yg Rg Gg Bg Yg
                              Yg Rg Gg Bg Yg Rg
                              Rg Gg Bg Yg cg cg)",
                           {{'g', "BackOne"}, {'c', "ColorCrate Red"}}));
    // The two crates stand on grass as well, so all thirty cells can need this effect.
    EXPECT_GE(Containers().GetFxPool(FxType::BackgroundRemove).FreeCount(), 30);
    EXPECT_GE(Made(Containers().GetLayersPool(TileLayerState::ColorCrate)), 2);
    EXPECT_GE(Made(Containers().GetLayersPool(TileLayerState::Normal)), 30);
    EXPECT_EQ(Made(Containers().GetFxPool(FxType::BoltTileDestroy)), 1) << "an effect that nothing counts gets one";
}

TEST_F(RendererContainersTest, ARarePoolIsCappedByTheCellsAndEmptiedForTheNextLevel) {
    // A colour crate counts twice, by its kind and by its flag, but never past the number of cells.
    Load(ParseBoardPicture("c c / c c", {{'c', "ColorCrate Blue"}}));
    // Four crates counted twice ask for 8 copies, and the cap of four cells brings that down to 4.
    EXPECT_EQ(Made(Containers().GetLayersPool(TileLayerState::ColorCrate)), 4);
    Node* effect = Containers().SpawnFx(FxType::TileRemove);
    ASSERT_TRUE(effect);
    // A spawned effect starts at scale zero, so it shows nothing until something scales it up.
    EXPECT_EQ(effect->Scale(), Vec3(0));

    Containers().ForceReleaseAllSpawned();
    EXPECT_EQ(Containers().SpawnedEffects(), 0);
    // Measured after the release and before the next load, to tell what the load itself takes
    // away.
    const int normal = Made(Containers().GetLayersPool(TileLayerState::Normal));
    Load(ParseBoardPicture("R G B / B Y R"));
    EXPECT_EQ(Containers().GetLayersPool(TileLayerState::ColorCrate).FreeCount(), 0);
    EXPECT_GE(Made(Containers().GetLayersPool(TileLayerState::Normal)), normal) << "a common layer keeps its pool";
}

TEST_F(RendererContainersTest, TheCopiesThatOneBigCascadeMadeAreNotKeptForEveryLevelAfterIt) {
    const auto plain = [] { return ParseBoardPicture("R G B Y / B Y R G / G R Y B"); };
    Load(plain());
    const int tiles = Containers().TilesViewPool().FreeCount(),
              removals = Made(Containers().GetFxPool(FxType::TileRemove));
    // Many more views and effects at once than the board has cells, as in a cascade that clears it over and over.
    for (int i = 0; i < 10 * tiles; ++i) Containers().TilesViewPool().Spawn();
    for (int i = 0; i < 10 * removals; ++i) Containers().SpawnFx(FxType::TileRemove);
    Containers().ForceReleaseAllSpawned();
    // The release trims nothing: all the extra copies are still there, free, until the next load.
    EXPECT_GE(Containers().TilesViewPool().FreeCount(), 10 * tiles);

    Load(plain());
    Frames();
    // With 12 views ready at first, the cascade leaves 120 or more, and the next load has to end
    // between 12 and 24. The lower bound matters as much as the upper: emptying the pool would
    // leave the new board unprepared.
    EXPECT_GE(Containers().TilesViewPool().FreeCount(), tiles) << "the next board is still prepared for";
    EXPECT_LE(Containers().TilesViewPool().FreeCount(), 2 * tiles);
    EXPECT_GE(Containers().GetFxPool(FxType::TileRemove).FreeCount(), removals);
    EXPECT_LE(Made(Containers().GetFxPool(FxType::TileRemove)), 2 * removals);
    EXPECT_EQ(Containers().SpawnedTileViews() + Containers().SpawnedEffects(FxType::TileRemove), 0);
}

TEST_F(RendererContainersTest, WhatABoardCannotUseIsLetGoForTheNext) {
    const auto plain = [] { return ParseBoardPicture("R G B Y / B Y R G / G R Y B"); };
    const auto kinds = ParseBoardPicture("c a F D / H J K R / R G B Y", {{'c', "ColorCrate Red"},
                                                                         {'a', "Sticker"},
                                                                         {'F', "Penguin"},
                                                                         {'D', "MoneyBag"},
                                                                         {'H', "Bird"},
                                                                         {'J', "Bee"},
                                                                         {'K', "Chicken"}});
    const auto held = [] {
        return std::pair(Object::LiveCount(), System<AssetLibrary>().LoadedCount(AssetKind::Template));
    };
    Show(plain());
    // The same steps, a Show and then Frames, precede both readings that are compared for
    // equality, so they are taken at the same stage.
    Frames();
    const auto afterPlain = held();

    Show(kinds);
    Containers().ForceReleaseAllSpawned();
    Frames();
    // Shows that the special pieces did add objects; without this, the equality at the end could
    // hold for a board that never loaded anything more.
    EXPECT_GT(held().first, afterPlain.first);
    Show(plain());
    Frames();
    EXPECT_EQ(held(), afterPlain) << "the objects and templates of the pieces and effects of the board before";
}

}  // namespace
}  // namespace QFN::Match3
