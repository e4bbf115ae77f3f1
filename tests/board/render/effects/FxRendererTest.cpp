/*
 * Plays the board's effects through the effect renderer and checks that they show up, do their
 * work and return to their pools. A test shows a board, spawns an effect, lets time pass and then
 * reads the pool counts, the nodes on show or a counter raised by a callback. Effects can end by
 * running out, by Complete or by a release from outside, and several tests compare these ways.
 */
#include "EffectsFixture.h"
#include "assets/pools/GoPool.h"
#include "board/render/effects/LightningBoltEffect.h"
#include "board/render/effects/PropellerEffects.h"
#include "board/render/fx/BoardEffects.h"
#include "engine/render/Renderer.h"

namespace QFN::Match3 {
namespace {

using namespace testing;
using FxRendererTest = EffectsFixture;

TEST_F(FxRendererTest, EveryEffectHasATemplateThatIsHiddenInItsPool) {
    ShowSquare(3);
    for (const FxType type : EnumValues<FxType>()) {
        SCOPED_TRACE(ToString(type));
        Node& effect = Pools().GetFxPool(type).Spawn();
        Frames(2);
        EXPECT_TRUE(effect.IsActive());
        RenderPoolExtensions::Release(&effect);
        EXPECT_FALSE(effect.IsActive());
    }
    EXPECT_EQ(Pools().SpawnedEffects(), 0);
}

TEST_F(FxRendererTest, EveryOperationShowsSomethingThatComesBackByItself) {
    using enum TileKinds;
    constexpr Coords at{4, 4}, beside{5, 4};
    const std::vector<Coords> cells{at, {0, 0}, {8, 1}, {7, 8}, {1, 6}, beside};
    const auto match = std::array{Match{.Start = {3, 4}, .Length = 3, .Direction = CardinalDirections::E}};
    // A propeller pair takes two steps: the launch prepares the pair, then the flight starts from
    // it. The board's own views are hidden in between, since the effect shows the pieces.
    const auto carry = [&] {
        EXPECT_TRUE(Fx().LaunchPreSwapInitiatedEffect(at, beside, ViewAt(at), ViewAt(beside)));
        for (const Coords coords : {at, beside}) ViewAt(coords).Hide();
        EXPECT_TRUE(
            Fx().StartFlightForPropellerCombo(beside, at, {1, 7}, TrajectoryMultiplierDeterminer(Board()), 1.2f, {}));
    };
    const struct {
        const char* name;
        float seconds;
        std::function<void()> spawn;
        std::string first = "R", second = "G";
    } cases[] = {
        {"match", 0.5f,
         [&] {
             Fx().SpawnMatch(Board(), match);
             for (const Coords coords : match[0].GetAllCoords()) {
                 ViewAt(coords).Hide();
                 Fx().SpawnRemoveTile(coords, Red);
             }
             Fx().SpawnRemoveTileByBolt({1, 1}, Yellow);
             Fx().SpawnRemoveTileByBombBombEffect({7, 1});
             Fx().SpawnLitterDestroy({1, 7});
             Fx().SpawnPropelerDestroy({7, 7});
         }},
        {"bomb", 0.7f, [&] { Fx().SpawnBomb(Board(), at, 2, Red, true); }},
        {"bomb-bomb", 0.9f, [&] { Fx().SpawnBombBombCombine(beside, at, 0.9f); }},
        {"triple", 0.9f, [&] { Fx().SpawnTripleLineBreaker(at, None, None); }},
        {"bomb-line", 0.5f, [&] { Fx().SpawnBombLinebreakerCombine(&ViewAt(at), &ViewAt(beside)); }, "*", "-"},
        {"bolt-bolt", 2.1f, [&] { Fx().SpawnBoltBoltCombine(at, &ViewAt(at), &ViewAt(beside)); }, "@", "@"},
        {"whirlpool", 1.2f, [&] { Fx().SpawnWhirpool(at, beside); }},
        {"bolt", 1.2f,
         [&] {
             Fx().SpawnBoltRegularTileCombine(&ViewAt(at), 0.8f);
             Fx().SpawnLightningBoltsChain(cells, 0, 0.8f, 1, Red,
                                           [&](Coords target) { Fx().StartShake(target, 0.8f); });
         },
         "@"},
        {"propeller", 1,
         [&] {
             Fx().SpawnSmallCrossExplosion(at, CardinalDirections::N_S | CardinalDirections::E);
             Fx().SpawnPropellerFlight(-1, TrajectoryMultiplierDeterminer(Board()), at, {7, 8}, Fx().CellSize(), 0.9f,
                                       {});
         }},
        {"propeller-bomb", 1.2f, carry, "%", "*"},
        {"propeller-column", 1.2f, carry, "%", "|"},
        {"boosters", 1.3f,
         [&] {
             Fx().SpawnShovel({2, 2});
             Fx().SpawnBalloon(std::array<Coords, 3>{{{7, 0}, {5, 3}, {7, 6}}}, 1);
             Fx().SpawnWindLeaves(ViewAt({2, 7}));
             Fx().SpawnBoostRevealExplosion({5, 7});
             Fx().SpawnSkunkFx({0, 5}, at, {});
             Fx().SpawnAnticipationEffect({5, 0});
             Fx().SpawnDiscoRushCollect({4, 5}, 0.6f, 14);
         }},
        {"rain", 1.5f,
         [&] {
             Fx().SpawnRainCloud();
             Pass(0.6);
             Fx().SpawnLightningFromSky({2, 2}, Red, 0.6f, {});
             // The cloud and the dimming are stopped by these calls, 0.9 seconds into the film of
             // 1.5, so that it holds their ending too.
             CallAfter(&Fx(), 0.9, [] { RainEffect::StopRain(), DimEverythingEffect::StopDim(); });
         }},
        {"finale", 0.9f,
         [&] {
             Fx().SpawnCircleWave({4, 4});
             Fx().SpawnStars(Board(), {4, 4}, 0.3f);
             Fx().SpawnComet({6, 2}, 0.6f);
             Fx().SpawnStarExplosion(WorldOf({1, 1}));
         }},
    };
    for (const auto& [name, seconds, spawn, first, second] : cases) {
        SCOPED_TRACE(name);
        ShowSquare(9, {{at, first}, {beside, second}});
        spawn();
        // Looked at before the film, as a short effect may be over by its end. The five seconds
        // after the film are the grace for everything to come back.
        EXPECT_GT(Pools().SpawnedEffects(), 0);
        Film(fmt::format("fx-{}", name), seconds, 8);
        Pass(5);
        EXPECT_EQ(Pools().SpawnedEffects(), 0);
    }
}

TEST_F(FxRendererTest, ASkipCallsOffStrikesFromTheSkyAndReleasesWhatIsTimed) {
    ShowSquare(5);
    int strikes = 0;
    Fx().SpawnLightningFromSky({1, 1}, TileKinds::Red, 1, [&] { ++strikes; });
    // The strike falls about halfway through the one second asked for: not yet at 0.45, but by
    // 0.55.
    Pass(0.45);
    EXPECT_EQ(strikes, 0);
    Pass(0.1);
    EXPECT_EQ(strikes, 1);
    EXPECT_THAT(Shown(FxType::LightningHit), ElementsAre(IsAt(WorldOf({1, 1}))));

    Fx().SpawnLightningFromSky({2, 2}, TileKinds::Red, 1, [&] { ++strikes; });
    Fx().SpawnWhirpool({0, 0}, {1, 0});
    Pass(0.2);
    // The second strike would be due at about 0.5 seconds, and at 0.2 it is called off. The
    // counter must stay at 1 even after that moment has gone by.
    Fx().Complete();
    EXPECT_EQ(Pools().SpawnedEffects(), 0);
    Pass(1);
    EXPECT_EQ(strikes, 1);
    EXPECT_EQ(Pools().SpawnedEffects(), 0);
}

TEST_F(FxRendererTest, ABoltFromTheSkyThatIsCalledOffLaysNoMorePieces) {
    ShowSquare(5);
    for (int attempt = 0; attempt < 8; ++attempt) {
        Fx().SpawnLightningFromSky({2, 0}, TileKinds::Red, 1, {});
        // The bolt is stopped very early, and then a whole second goes by. A piece laid after the
        // stop would still be out of its pool and show in the count.
        Pass(0.05f);
        Fx().Complete();
        Pass(1);
        ASSERT_EQ(Pools().SpawnedEffects(), 0) << attempt;
    }
}

TEST_F(FxRendererTest, ABoltIsLaidFromWholePiecesThatMeetItsEnd) {
    ShowSquare(3);
    GoPool& pieces = Pools().GetFxPool(FxType::LightningBoltPiece);
    // A piece is 200 long, and the count is the length rounded to a whole number, with halves
    // going to the even one: 0.4 gives 0, 2.5 gives 2 and 3.5 gives 4. The pieces are then
    // stretched or squeezed to meet the end, so 2 cover 500 and 4 cover 700.
    for (const auto& [lengths, count] : {std::pair(0.4f, 0), {2.5f, 2}, {3.5f, 4}}) {
        auto& bolt = *Pools().SpawnFx<LightningBoltEffect>(FxType::LightningBolt);
        bolt.DrawLightning(pieces, {0, 0}, {0, 200 * lengths}, Color::White(), 1);
        const auto shown = Shown(FxType::LightningBoltPiece);
        EXPECT_THAT(shown, SizeIs(count));
        float top = 0;
        // The far end of a piece is at 200 on its own x axis. It is carried through world space
        // into the parent's space, where the bolt was drawn from 0 upwards.
        for (Node* piece : shown) top = std::max(top, piece->Parent()->ToLocal(piece->ToWorld(Vec2(200, 0))).y);
        EXPECT_NEAR(top, count > 0 ? 200 * lengths : 0, 0.1);
        ReleaseEffect(bolt);
    }
}

TEST_F(FxRendererTest, ABombIsScaledToItsRadiusAtEveryUse) {
    ShowSquare(5);
    // Radius 3 comes before 2, and both use the DoubleBomb template: a scale of 1.4 left over from
    // the first would show up in the second, which expects 1.
    for (const auto& [radius, scale] : {std::pair(3, 1.4f), {2, 1}, {1, 1}}) {
        Fx().SpawnBomb(Board(), {0, 0}, radius, TileKinds::None, false);
        const auto shown = Shown(radius == 1 ? FxType::BombActive : FxType::DoubleBomb);
        ASSERT_THAT(shown, ElementsAre(IsAt(WorldOf({0, 0}))));
        EXPECT_FLOAT_EQ(shown[0]->Scale().x, scale);
        EXPECT_TRUE(ViewAt({radius + 1, 1}).Animator().IsAnyPlaying(StateType::Shockwave));
        EXPECT_FALSE(ViewAt({radius, 0}).Animator().IsAnyPlaying(StateType::Shockwave));
        Pass(2);
    }
}

TEST_F(FxRendererTest, BorrowedViewsComeBackHoweverTheEffectEnds) {
    for (const bool early : {false, true}) {
        Show("@ @");
        TileView &first = ViewAt({0, 0}), &second = ViewAt({1, 0});
        Node* parent = first.GetNode().Parent();
        Fx().SpawnBoltBoltCombine({0, 0}, &first, &second);
        Pass(1);
        EXPECT_TRUE(first.ReleaseProcessBlocked({0, 0}));
        // Either the effect is released after one second or it runs to its end within 2.2. Both
        // ways must put the view back under its parent and lift the block on its release.
        early ? RenderPoolExtensions::Release(Shown(FxType::BoltBoltCombine).at(0)) : Pass(1.2);
        EXPECT_EQ(first.GetNode().Parent(), parent);
        EXPECT_THAT(&second.GetNode(), IsAt(WorldOf({1, 0})));
        EXPECT_FALSE(first.ReleaseProcessBlocked({0, 0}));
    }
}

TEST_F(FxRendererTest, AViewThatServesAnotherTileMeanwhileIsLeftAlone) {
    Show("* -");
    TileView& borrowed = Tiles().SpawnTileView();
    Fx().SpawnBombLinebreakerCombine(&borrowed, &ViewAt({1, 0}));
    borrowed.ReleaseItem();
    // The view is given back and taken out again while the effect is still running. When the
    // effect ends, it must not hide a view that has a new user; the assertion makes sure that it
    // is the same one.
    ASSERT_EQ(&Tiles().SpawnTileView(), &borrowed);
    Pass(1);
    EXPECT_TRUE(borrowed.LocalAnchor().IsActiveInTree());
    borrowed.ReleaseItem();
}

TEST_F(FxRendererTest, PropellersBendAwayFromTheEdgesAndElsewhereTakeTurns) {
    ShowSquare(9);
    const TrajectoryMultiplierDeterminer board(Board());
    const auto side = [&](Coords from, Coords to) {
        return PropellerFlightEffect::GetPerpPercentDeterminer(from, to, board);
    };
    EXPECT_EQ(side({1, 4}, {3, 4}), -1);
    EXPECT_EQ(side({1, 4}, {3, 3}), 1);
    EXPECT_EQ(side({7, 4}, {7, 8}), 1);
    // The initialisers in braces run from left to right, so the three results are in the order of
    // the calls. The arguments are the same each time, and only the turn differs.
    EXPECT_THAT((std::array{side({1, 0}, {8, 8}), side({1, 0}, {8, 8}), side({1, 0}, {8, 8})}), ElementsAre(1, -1, 1));
}

TEST_F(FxRendererTest, APropellerFliesLongerTheFartherItGoesAndALevelWithoutItsSettingsTakesAFixedTime) {
    const PropellerEffectSettings settings;
    EXPECT_FLOAT_EQ(GetPropellerFlightDuration(&settings, 0), settings.FlightDuration.min);
    EXPECT_GT(GetPropellerFlightDuration(&settings, 8), GetPropellerFlightDuration(&settings, 2));
    EXPECT_FLOAT_EQ(GetPropellerFlightDuration(nullptr, 8), 1.1f);
    EXPECT_THAT(TakeErrors(), ElementsAre("[Match3] PropellerEffectSettings not found"));
}

TEST_F(FxRendererTest, APropellerPairCallsBackOnceForEachLaunch) {
    Show("- % @ / R % G");
    const TrajectoryMultiplierDeterminer board(Board());
    const auto launch = [&](Coords first, Coords second) {
        return Fx().LaunchPreSwapInitiatedEffect(first, second, ViewAt(first), ViewAt(second));
    };
    int arrivals = 0;
    const auto fly = [&] {
        return Fx().StartFlightForPropellerCombo({0, 1}, {1, 1}, Coords::OutOfGrid, board, 1, [&] { ++arrivals; });
    };
    // The launch refuses the propeller with the @, with another propeller and with a plain gem;
    // one acceptance would make the whole condition true.
    EXPECT_FALSE(launch({1, 1}, {2, 1}) || launch({1, 1}, {1, 0}) || launch({1, 0}, {0, 0}));

    ASSERT_TRUE(launch({0, 1}, {1, 1}) && fly());
    Pass(0.5);
    EXPECT_THAT(Shown(FxType::PropellerComboFlight), ElementsAre(IsAt((WorldOf({0, 1}) + WorldOf({1, 1})) / 2.0f)));
    Pass(0.6);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(fly());

    // Launched the other way round, the pair is still found by the flight, which names the cells
    // in the first order. Its callback comes even though the pools are emptied under it, so the
    // count goes from 1 to 2.
    ASSERT_TRUE(launch({1, 1}, {0, 1}) && fly());
    Pools().ForceReleaseAllSpawned();
    Pass(2);
    EXPECT_EQ(arrivals, 2);
}

TEST_F(FxRendererTest, APropellerPairWithAPieceItCannotCarryStaysIdleUntilReleased) {
    ShowSquare(3);
    auto& pair = *Pools().SpawnFx<PropellerComboFlightEffect>(FxType::PropellerComboFlight);
    pair.LaunchRotation(TileSpeciality::Propeller, TileSpeciality::ColorBomb, CardinalDirections::E, {}, {}, {},
                        Vec3(1), Vec3(1));
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"[General] No place to carry a piece of speciality ColorBomb"});
    for (const Node* piece : pair.AllTransforms()) EXPECT_FALSE(piece->IsActive());
    ReleaseEffect(pair);
    EXPECT_EQ(Pools().SpawnedEffects(), 0);
}

TEST_F(FxRendererTest, APropellerPairLoopsAcrossUntilReleasedAndRisesForTenLoopsFromWhereEachEnded) {
    ShowSquare(3);
    PropellerComboFlightEffectSettings settings;
    settings.IntroTime = settings.LoopTime = 0.1f;
    settings.IntroCurveForLeftHolderX = settings.IntroCurveForLeftHolderY = Curve::Constant(0);
    settings.IntroCurveForRightHolderX = settings.IntroCurveForRightHolderY = Curve::Constant(0);
    settings.LoopCurveForLeftHolderX = settings.LoopCurveForLeftHolderY = Curve::Linear();
    settings.LoopCurveForRightHolderX = settings.LoopCurveForRightHolderY = Curve::Constant(0);
    auto& pair = *Pools().SpawnFx<PropellerComboFlightEffect>(FxType::PropellerComboFlight);
    pair.LaunchRotation(TileSpeciality::Propeller, TileSpeciality::Bomb, CardinalDirections::E, settings, Vec3(0),
                        Vec3(100, 0, 0), Vec3(1), Vec3(1));
    const Node& left = *pair.AllTransforms()[0]->Parent();
    const Node& right = *pair.AllTransforms()[1]->Parent();
    const Vec2 start = left.LocalPosition();
    // The distance between the holders is the unit of the offsets below, so one loop of the linear
    // curves moves the left holder by 1.
    const float d = right.LocalPosition().x - start.x;
    ASSERT_GT(d, 0);
    // Through the intro, into the third loop by half of one, and far past the tenth.
    for (const auto& [seconds, across, upAndDown] : {std::tuple(0.35, 0.5f, 2.5f), std::tuple(1.0, 0.5f, 10.0f)}) {
        // The intro takes 0.1 seconds and so does a loop. At 0.35 that makes 2.5 loops: the way
        // across starts anew each time and stands at 0.5, while the height adds up to 2.5. At 1.35
        // it is 12.5 loops; across is again 0.5, but the height has stopped at 10.
        Pass(seconds);
        const Vec2 offset = (Vec2(left.LocalPosition()) - start) / d;
        EXPECT_NEAR(offset.x, across, 0.25f) << seconds;
        EXPECT_NEAR(offset.y, upAndDown, 0.25f) << seconds;
    }
    ReleaseEffect(pair);
}

TEST_F(FxRendererTest, ASkunksTrailCallsBackOnceEvenWhenCutShort) {
    ShowSquare(4);
    for (const double seconds : {0.1, 1.0}) {
        int hits = 0;
        Fx().SpawnSkunkFx({0, 0}, {3, 3}, [&] { ++hits; });
        Pass(seconds);
        // The comparison turns into 0 or 1. Cut short at 0.1 seconds, nothing has hit yet and
        // Complete makes the call; after a full second the call has come and Complete adds none.
        EXPECT_EQ(hits, seconds > 0.5);
        Fx().Complete();
        EXPECT_EQ(hits, 1);
    }
}

TEST_F(FxRendererTest, SweepingTheLargestBoardTakesFewDrawCalls) {
    ShowSquare(11);
    Fx().SpawnWhirpool({5, 5}, {6, 5});
    // With 11 by 11 cells this makes 121 effects besides the whirlpool; 40 draw calls can only be
    // enough if effects share them.
    for (const Cell& cell : Board().Cells()) Fx().SpawnRemoveTileByBombBombEffect(cell.Coords);
    Pass(0.2);
    System<Renderer>().Prepare();
    EXPECT_LE(System<Renderer>().DrawCalls(), 40);
}

}  // namespace
}  // namespace QFN::Match3
