/*
 * Checks how tile views follow a small board that is drawn from a text picture. A test shows the
 * picture, takes a view by its coordinates, changes the tile data or plays a motion, and lets game
 * time run with Pass or Frames before it looks at the nodes. A change to the tile data reaches the
 * view through an update call on the tile system. The counts kept by the pools show whether layers
 * and views were given back.
 */
#include "board/render/RendererContainers.h"
#include "board/render/TileMotionController.h"
#include "board/render/TilesResources.h"
#include "board/render/layers/CoverRenderers.h"
#include "board/render/pieces/PieceViews.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Groups.h"
#include "support/BoardFixture.h"

namespace QFN::Match3 {
namespace {

constexpr Coords Left{0, 0}, Right{1, 0};

class TileViewTest : public BoardFixture {
protected:
    RendererContainers& Pools() { return Resolve<RendererContainers>(); }

    /// As the playback does it.
    void Remove(Coords coords, PreDestroyTweener first = {}) {
        // The tile must still be in its cell while the first two calls run, since the release
        // reads the id from it; the cell is emptied last.
        Cell& cell = *Board().GetCell(coords);
        Tiles().VisualizeTileDestruction(cell, TileLayerViewAnimParams::None, std::move(first));
        Tiles().ReleaseTileWhenCan(cell.Tile->Id, coords);
        Board().SetTile(cell, std::nullopt);
    }
};

TEST_F(TileViewTest, ARebuildKeepsTheLayersThatStay) {
    Show("* R");
    TileView& view = ViewAt(Left);
    // Kept to compare identity at the end: the bomb's layer must be the very same one after
    // another layer has come and gone, not a new one of the same kind.
    const auto bomb = view.LayerViews().at(0);
    Tile& tile = *Board().MutableTile(Left);
    tile.State |= TileState::TickingMod;
    tile.SetParam(TileParamEnum::TickingCount, 7);
    Tiles().Update(Board(), false);
    EXPECT_EQ(view.LayerState(), TileLayerState::Bomb | TileLayerState::Ticking);
    EXPECT_EQ(view.GetNode().GetInChildren<Text>()->GetText(), "7");

    tile.SetParam(TileParamEnum::TickingCount, 6);
    Tiles().UpdateCount(*Board().GetCell(Left));
    EXPECT_EQ(view.GetNode().GetInChildren<Text>()->GetText(), "6");

    tile.State &= ~TileState::TickingMod;
    Board().MutableTile(Right)->Kind = TileKinds::Blue;
    Tiles().Update(Board(), true);
    EXPECT_THAT(view.LayerViews(), testing::ElementsAre(bomb));
    EXPECT_EQ(ViewAt(Right).GetNode().GetInChildren<Image>()->sprite.Name(), "gem_Blue");
    // What is left is the bomb's layer and the gem's; the ticking layer went back, and the change
    // from red to blue took no second layer.
    EXPECT_EQ(Pools().SpawnedLayers(), 2);
}

/// The root of the layer's template, which its renderer sits on.
template <class R>
Node& FrameOf(TileView& view) {
    return view.GetNode().GetInChildren<R>()->GetNode();
}

TEST_F(TileViewTest, EachLayerHasTheFrameOfItsKind) {
    Show("| - Ri / l R .", {{'i', "IceCubeMod"}, {'l', "Litter"}});
    const Vec2 tile = Resolve<TilesResources>().TileSize();
    // The vertical line breaker is the horizontal one turned upright.
    EXPECT_EQ(FrameOf<IFormableTileRenderer>(ViewAt({0, 1})).Rotation(), 90);
    EXPECT_EQ(FrameOf<IFormableTileRenderer>(ViewAt({1, 1})).Rotation(), 0);
    EXPECT_EQ(FrameOf<IceCubeLayerRenderer>(ViewAt({2, 1})).Size(), tile * 1.5f);
    EXPECT_EQ(FrameOf<NormalTileRenderer>(ViewAt({2, 1})).Size(), tile);
    EXPECT_EQ(FrameOf<LitterRenderer>(ViewAt({0, 0})).Size(), tile * 2.0f);
}

TEST_F(TileViewTest, ARemovedTileWaitsForItsAnimationsAndItsLock) {
    Show("R G");
    const int id = Board().GetTile(Left)->Id;
    TileView& view = ViewAt(Left);
    int shrunk = 0;
    // Two things hold the view back here: the tween handed to Remove and this lock. After one
    // second the tween has ended and its callback has run, but the view is still found among the
    // destroyed ones until the lock is lifted.
    BoardView().LockForRemove(Left, true);
    Remove(Left, {view.ShrinkScaleTo(0.1f, 0.5f, Ease::Linear), [&] { ++shrunk; }});
    EXPECT_EQ(Tiles().GetExistingTileView(id), nullptr);
    Pass(1);
    EXPECT_EQ(shrunk, 1);
    EXPECT_EQ(Tiles().GetDestroyedTileViewById(id), &view);
    EXPECT_EQ(view.LocalAnchor().WorldScale().x, 0);

    BoardView().LockForRemove(Left, false);
    // Some frames are let by for the release to take place. After it the id still counts as
    // destroyed, but no longer leads to a view.
    Frames(3);
    EXPECT_TRUE(Tiles().IsTileViewDestroyed(id));
    EXPECT_EQ(Tiles().GetDestroyedTileViewById(id), nullptr);
    EXPECT_EQ(Pools().SpawnedTileViews(), 1);
}

TEST_F(TileViewTest, AReusedViewShowsNothingOfItsLastTile) {
    Show("R G");
    TileView& view = ViewAt(Left);
    const Vec3 restingScale = view.LocalAnchor().WorldScale();
    view.SetGlow(true);
    view.SetAlpha(0.2f);
    view.MoveLayersOnTop();
    view.AddToSortOrder(50);
    view.MoveToContainer(ContainerType::FormingBoosts);
    view.Animator().Shake();
    // An endless yoyo does not stop by itself, so if it is gone later, the return to the pool or
    // the reuse has ended it.
    view.Animator().StartYoyo(1.5f, 1, Tween::Endless);
    view.FindLayerView<NormalTileLayerView>()->ShakeWithSiblings();
    Frames(5);
    view.ReleaseItem();
    EXPECT_EQ(Pools().SpawnedLayers(), 1);

    // The pool must hand out the same view again, or the checks below would look at one that was
    // never changed; hence the assertion that stops the test.
    ASSERT_EQ(&Tiles().GetOrCreateTileView(*Board().GetTile(Left)), &view);
    Frames();
    Node& layer = view.GetNode().GetInChildren<NormalTileRenderer>()->GetNode();
    EXPECT_EQ(view.GetNode().Parent()->name, "Tiles");
    EXPECT_EQ(layer.WorldScale(), restingScale);
    EXPECT_EQ(layer.WorldPosition(), view.GetNode().WorldPosition());
    EXPECT_EQ(layer.Require<AlphaGroup>().alpha, 1);
    EXPECT_TRUE(layer.Require<MaterialGroup>().material.Empty());
    EXPECT_EQ(layer.Require<SortingGroup>().layer, SortingLayer::Default);
    EXPECT_EQ(layer.Require<SortingGroup>().order, ToSortOrder(TileLayerState::Normal));
    EXPECT_FALSE(view.Animator().IsAnyPlaying(StateType::All));
}

TEST_F(TileViewTest, ALayerThatGoesWhileItShakesFinishesFirst) {
    Show("*t R", {{'t', "TickingMod"}});
    int done = 0;
    ViewAt(Left).FindLayerView<SpecialTileLayerView>()->ShakeWithSiblings([&] { ++done; });
    // The shake is under way when the ticking flag goes. The layer stays out of the pool until the
    // shake is over: three layers are counted at first, with the gem's, and two after half a
    // second.
    Board().MutableTile(Left)->State &= ~TileState::TickingMod;
    Tiles().Update(Board(), false);
    EXPECT_EQ(Pools().SpawnedLayers(), 3);
    Pass(0.5);
    EXPECT_EQ(Pools().SpawnedLayers(), 2);
    EXPECT_EQ(done, 1);
}

TEST_F(TileViewTest, AnUpdateDropsTheViewsOfMissingTilesUnlessTheyArePending) {
    Show("R G");
    // Both tiles are taken away below, but this mark keeps the right view through the update, so
    // one view is left of two.
    ViewAt(Right).IsPendingTileCreation = true;
    for (Cell& cell : Board().Cells()) Board().SetTile(cell, std::nullopt);
    Tiles().Update(Board(), false);
    EXPECT_EQ(Tiles().GetAllTileViews().size(), 1u);
    EXPECT_EQ(Pools().SpawnedTileViews(), 1);
}

TEST_F(TileViewTest, ViewsAreOrderedByWhereTheyAre) {
    Show("R G B / Y P O");
    ViewAt(Left).TileMotionController().SetPosAndFreeze({1, 5});
    ViewAt({2, 1}).TileMotionController().SetPosAndFreeze({0, 0});
    std::vector<Coords> places;
    for (const TileView* view : Tiles().GetAllTileViewsOrdered()) places.push_back(view->Coords());
    EXPECT_TRUE(std::ranges::is_sorted(places));
}

TEST_F(TileViewTest, ATileFadesInAllTheWayToTheBottomRow) {
    Show("R");
    TileView& view = ViewAt(Left);
    // The fade runs over the last half cell above height 0. At 0.25 half of that way is left,
    // which gives an alpha of 0.5; at 0 the tile is opaque and the mode switches itself off.
    view.ActivateFadeIn(0.5f, 0);
    view.TileMotionController().SetPosAndFreeze({0, 0.25f});
    EXPECT_FLOAT_EQ(view.LayerViews()[0]->Alpha(), 0.5f);
    view.TileMotionController().SetPosAndFreeze({0, 0});
    EXPECT_EQ(view.LayerViews()[0]->Alpha(), 1);
    EXPECT_EQ(view.GetNode().Scale().x, 1);
    EXPECT_FALSE(view.FadeInModeActive());
}

TEST_F(TileViewTest, MotionsThatConflictAreDroppedAndAllEnd) {
    Show("R");
    TileAnimator& animator = ViewAt(Left).Animator();
    animator.Fall();
    // A falling tile ignores the shockwave. Once the settling has run out, the same kind of call
    // is accepted.
    animator.StartShockwaveEffect(CardinalDirections::W);
    EXPECT_FALSE(animator.IsAnyPlaying(StateType::Shockwave));
    animator.Settle();
    Pass(0.1);
    EXPECT_TRUE(animator.IsAnyPlaying(StateType::Settle));
    Pass(0.3);
    animator.StartShockwaveEffect(CardinalDirections::NE);
    Frames(2);
    EXPECT_TRUE(animator.IsAnyPlaying(StateType::Shockwave));
    animator.Hint({128, 0}, 0.2f, 1);
    Pass(1);
    EXPECT_FALSE(animator.IsAnyPlaying(StateType::All));
    EXPECT_EQ(ViewAt(Left).LocalAnchor().Position(), Vec2(0));
}

TEST_F(TileViewTest, ASecondTapDoesNotLeaveTheTileLifted) {
    Show("R");
    TileView& view = ViewAt(Left);
    auto& sorting = view.GetNode().GetInChildren<NormalTileRenderer>()->GetNode().Require<SortingGroup>();
    // The second tap comes three frames after the first, while the tile is still lifted. If it
    // took the Overlay layer for the one to go back to, the tile would stay there.
    for (int tap = 0; tap < 2; ++tap, Frames(3)) view.TriggerTapFeedbackAnimation();
    EXPECT_EQ(sorting.layer, SortingLayer::Overlay);
    EXPECT_TRUE(view.LayerViews()[0]->Glow());
    Pass(0.5);
    EXPECT_EQ(sorting.layer, SortingLayer::Default);
    EXPECT_FALSE(view.LayerViews()[0]->Glow());
}

TEST_F(TileViewTest, AShockwaveShakesATileByWhereItComesFromAndLeavesAloneAPieceThatStandsFirm) {
    Show("R Y B G P l h", {{'l', "Safe"}, {'h', "Hen AdjacentHp=2"}});
    const auto stateOf = [&](int x) -> const std::string& {
        return ViewAt({x, 0}).GetNode().Require<Animator>().CurrentState();
    };
    const std::pair<CardinalDirections, std::string_view> shocks[] = {{CardinalDirections::W, "HorizontalShock"},
                                                                      {CardinalDirections::E, "HorizontalShock"},
                                                                      {CardinalDirections::N, "VerticalShock"},
                                                                      {CardinalDirections::S, "VerticalShock"},
                                                                      {CardinalDirections::NE, "DiagonalShock"}};
    // Each shock goes to a gem of its own, from x 0 to 4, so no earlier animation is in its way.
    // The counter moves on inside the check, which still reads the old x.
    for (int x = 0; const auto& [from, state] : shocks) {
        ViewAt({x, 0}).Animator().StartShockwaveEffect(from);
        EXPECT_EQ(stateOf(x++), state) << ToString(from);
    }
    // A safe stands firm.
    TileAnimator& safe = ViewAt({5, 0}).Animator();
    safe.StartShockwaveEffect(CardinalDirections::W);
    safe.StartSubtleShockwaveEffect();
    EXPECT_EQ(stateOf(5), "Main");
    EXPECT_FALSE(safe.IsAnyPlaying(StateType::All));
    // A hen goes by her own animation: her tile does not pop as a gem's does.
    for (const int x : {0, 6}) QFN::StartRoutine(&ViewAt({x, 0}), ViewAt({x, 0}).Animator().AnimateDestroy({x, 0}));
    // One frame is let by for the routines to start. The gem at 0 and the hen at 6 went through
    // the same call, yet only the gem pops.
    Frames(1);
    EXPECT_TRUE(ViewAt({0, 0}).Animator().IsAnyPlaying(StateType::Destroy));
    EXPECT_FALSE(ViewAt({6, 0}).Animator().IsAnyPlaying(StateType::Destroy));
    Pass(0.3);
    EXPECT_FALSE(ViewAt({0, 0}).Animator().IsAnyPlaying(StateType::Destroy));
    EXPECT_FALSE(TileAnimator::PlayFeedbackOnTileView(ViewAt({1, 0}).GetNode(), 0, 1.2f));
}

}  // namespace
}  // namespace QFN::Match3
