// What a hit waits for before it shows: the thing that causes it, found by the first rule that applies.
#include "board/playback/TileTickPlayer.h"
#include "board/playback/WaitConditions.h"
#include "board/render/TileController.h"
#include "support/PlaybackFixture.h"

namespace QFN::Match3 {
namespace {

class WaitConditions : public PlaybackFixture {
protected:
    WaitConditions() {
        Start("R R G / B Y R / G B Y");
        proxy.emplace(context);
    }

    // Asking can have an effect: for a bolt, the question itself starts the countdown of its
    // marker.
    [[nodiscard]] bool Waits(const WaitCondition& condition) const { return condition->WaitForExpectedState(*proxy); }
    [[nodiscard]] BoardObjectFactory& Objects() { return Resolve<TileTickPlayer>().BoardObjectFactory(); }

    // The proxy needs the context of a started board, so it is optional and made only after Start.
    std::optional<PlaySimulationActionProxy> proxy;
};

HitWaitParams Hit(DamageSource source, IBoostInfo info = {}, Coords coords = {1, 1}) {
    return {.Coords = coords, .DamageSource = source, .BoostInfo = info};
}

TEST_F(WaitConditions, ALinkOrAMatchComesBeforeTheShot) {
    // The sources and the bomb info alone would make this a wait for bomb 4. The link comes first,
    // so spawning the bomb changes nothing and only the triggered link ends the wait.
    HitWaitParams linked = Hit(DamageSource::Bomb | DamageSource::AutoMatch, BombInfo{4});
    linked.OptionalWaitLink = WaitLink{2, 3, 0};
    const WaitCondition link = ActionWaitConditionFactory::Create(linked, 5);
    EXPECT_TRUE(Waits(link));
    Objects().MarkBombAsSpawned(4);
    EXPECT_TRUE(Waits(link)) << "the bomb is not what it waits for";
    proxy->TriggeredLinks.insert(*linked.OptionalWaitLink);
    EXPECT_FALSE(Waits(link));

    TileView& falling = ViewAt({0, 2});
    HitWaitParams matched = Hit(DamageSource::Bomb | DamageSource::AutoMatch, BombInfo{6});
    matched.MatchIds.push_back(Board().GetTile({0, 2})->Id);
    const WaitCondition match = ActionWaitConditionFactory::Create(matched, 5);
    EXPECT_FALSE(Waits(match)) << "the bomb has not gone off, but the match's tiles rest";
    // A swap takes the tile out of rest, and a tile of the match that is in motion holds up the
    // hit.
    falling.TileMotionController().HandleSwapStart();
    EXPECT_TRUE(Waits(match));
    falling.TileMotionController().SetPosAndFreeze({0, 2});
}

TEST_F(WaitConditions, ABombHitWaitsForItsExplosion) {
    const WaitCondition bomb = ActionWaitConditionFactory::Create(Hit(DamageSource::MultiBomb, BombInfo{3}));
    EXPECT_TRUE(Waits(bomb));
    Objects().MarkBombAsSpawned(2);
    EXPECT_TRUE(Waits(bomb));
    Objects().MarkBombAsSpawned(3);
    EXPECT_FALSE(Waits(bomb));
}

TEST_F(WaitConditions, APropellerHitWaitsWhileItsTargetStandsAnywhere) {
    const WaitCondition propeller =
        ActionWaitConditionFactory::Create(Hit(DamageSource::PropellerCombo, PropellerInfo{8}, {0, 0}));
    EXPECT_FALSE(Waits(propeller));
    // Source 8 is looked for by its id on any cell: its marker on (2,2) holds up a hit on (0,0),
    // while the marker of source 9 on the hit's own cell does not count.
    Objects().Create({MarkerKind::PropellerTarget, {2, 2}, 0, 8});
    Objects().Create({MarkerKind::PropellerTarget, {0, 0}, 0, 9});
    EXPECT_TRUE(Waits(propeller));
    Objects().DeleteObjects(MarkerKind::PropellerTarget, 8);
    EXPECT_FALSE(Waits(propeller));
}

TEST_F(WaitConditions, AColourBombHitWaitsForTheBoltOnItsCellAndStartsItsCountdown) {
    const WaitCondition bolt =
        ActionWaitConditionFactory::Create(Hit(DamageSource::RemoveColorTiles, BoltInfo{5}, {2, 1}));
    Objects().Create({MarkerKind::BoltTarget, {2, 0}, 0, 5, 0.1f});
    EXPECT_FALSE(Waits(bolt)) << "a bolt on another cell";
    Objects().Create({MarkerKind::BoltTarget, {2, 1}, 0, 5, 0.1f});
    EXPECT_TRUE(Waits(bolt));
    EXPECT_TRUE(Objects().Find(MarkerKind::BoltTarget, 5, Coords{2, 1})->WaitConditionStarted);
    EXPECT_FALSE(Objects().Find(MarkerKind::BoltTarget, 5, Coords{2, 0})->WaitConditionStarted);
    // Only the marker on (2,1) was asked about, so its 0.1 s run out here. The one on (2,0) has
    // the same time but has not started, and outlives it.
    Pass(0.2);
    EXPECT_FALSE(Waits(bolt));
    EXPECT_TRUE(Objects().Find(MarkerKind::BoltTarget, 5, Coords{2, 0})) << "no hit started its countdown";
}

TEST_F(WaitConditions, ALineBreakerHitWaitsForItsRocketToPassOrToBeGone) {
    TileTickPlayer& objects = Resolve<TileTickPlayer>();
    const WaitCondition start = ActionWaitConditionFactory::Create(
        Hit(DamageSource::LineBreakerArrowHor, LineBreakerInfo{7, CardinalDirections::E, {0, 1}}, {0, 1}));
    // The rocket starts at x = 0 and flies to the right, so it cannot pass x = -3. This hit is let
    // go only when the rocket is gone, between 1 s and 4.1 s after its launch.
    const WaitCondition behind = ActionWaitConditionFactory::Create(
        Hit(DamageSource::LineBreakerArrowHor, LineBreakerInfo{7, CardinalDirections::E, {0, 1}}, {-3, 1}));
    EXPECT_TRUE(Waits(start)) << "before the rocket exists";
    objects.CreateRocket(7, {1, 0}, {0, 1});
    EXPECT_FALSE(Waits(start)) << "a cell where the rocket starts is passed at once";
    Pass(1);
    EXPECT_TRUE(Waits(behind));
    Pass(3.1);
    EXPECT_FALSE(Waits(behind)) << "the rocket has finished";
}

TEST_F(WaitConditions, WithoutAShotTheTileMustRest) {
    // A hit with nothing to wait for gets an empty condition, not one that answers false, so it
    // must be tested before it is asked.
    EXPECT_FALSE(ActionWaitConditionFactory::Create({}, -1));
    EXPECT_FALSE(ActionWaitConditionFactory::Create(Hit(DamageSource::Bomb))) << "a bomb hit that names no bomb";

    TileView& view = ViewAt({1, 0});
    const WaitCondition rest =
        ActionWaitConditionFactory::Create(Hit(DamageSource::Adjacent), Board().GetTile({1, 0})->Id);
    const WaitCondition cells = ActionWaitConditionFactory::Create(std::vector<Coords>{{2, 2}, {1, 0}});
    EXPECT_FALSE(Waits(rest));
    EXPECT_FALSE(Waits(cells));
    view.TileMotionController().SetToZeroGravity();
    EXPECT_TRUE(Waits(rest));
    EXPECT_TRUE(Waits(cells));
    const int id = Board().GetTile({1, 0})->Id;
    EXPECT_EQ(rest->GetTextData(Board(), *proxy), fmt::format("[ tileId={} (tile mode is ZeroGravity) ]", id));
    // The tile is taken out of the model and its view is destroyed, so the text gives id -1 for
    // its cell. The cells still appear in the order in which they were given.
    Board().HardRemoveTile(*Board().GetCell({2, 2}), 0);
    Tiles().DestroyMissedTiles(Board());
    EXPECT_EQ(cells->GetTextData(Board(), *proxy),
              fmt::format("[ tileId=-1 coords : [2,2](tile not found id=-1) [1,0](tile ZeroGravity id={})  ]", id));
    // No cells, no wait: an empty list must not hold up a hit for good.
    EXPECT_FALSE(Waits(ActionWaitConditionFactory::Create(std::vector<Coords>{})));
    view.TileMotionController().SetPosAndFreeze({1, 0});
}

}  // namespace
}  // namespace QFN::Match3
