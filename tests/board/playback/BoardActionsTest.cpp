// What the actions that move, bring and hit tiles show, and how long they hold their cells.
#include "board/render/TileController.h"
#include "board/render/effects/EffectsFixture.h"
#include "core/audio/AudioProxy.h"
#include "match3/model/TileFactory.h"
#include "match3/support/LogPlayback.h"

namespace QFN::Match3 {
namespace {

using namespace Actions;

// Plays hand-written logs of actions on a small board and compares the model, the views and the
// sounds heard with what the log asked for. Tests that need exact timing set `_watch`, which
// samples the views while the log plays, because the state at the end cannot show who waited for
// whom.
class BoardActions : public LogPlayback {
protected:
    BoardActions() { AudioProxy::SetInstances(nullptr, nullptr, &heard); }
    // The proxy holds a pointer to `heard`, so it has to be cleared before that member is
    // destroyed; a destructor's body runs before the members go.
    ~BoardActions() override { AudioProxy::SetInstances(nullptr, nullptr, nullptr); }

    /// Empties the cells of the model and of the views.
    void Clear(std::initializer_list<Coords> cells) {
        // The model goes first, because the views are then brought in line with the board as it
        // stands.
        for (const Coords coords : cells) Board().HardRemoveTile(*Board().GetCell(coords), 0);
        Tiles().DestroyMissedTiles(Board());
    }
    [[nodiscard]] int IdAt(Coords coords) { return Board().GetTile(coords)->Id; }
    [[nodiscard]] bool Heard(std::string_view sound) const {
        return std::ranges::find(heard.ids, sound) != heard.ids.end();
    }

    HeardSounds heard;
};

TEST_F(BoardActions, AFallOfATileThatWasRemovedIsOverAtOnce) {
    Start(Playable);
    const int id = IdAt({0, 2});
    // The id and a copy are taken before the play, since the cell has no tile to read them from
    // afterwards.
    const Tile removed = *Board().GetTile({0, 2});
    GameSimulation log;
    log.AddLogicalAction(0, ActionRemoveTile({0, 2}, removed, {}));
    // The removal comes twice and is followed by a fall of the same tile. Neither the repeat nor
    // the fall may log an error or bring the tile back.
    log.AddLogicalAction(0, ActionRemoveTile({0, 2}, removed, {}));
    log.AddLogicalAction(1, ActionPerformTileMovement{id, {0, 2}, {{0, 2}, {0, 1}}, Coords{0, 1}});
    (void)Play(std::move(log), 0.2);
    EXPECT_FALSE(Board().GetTile({0, 2}));
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(BoardActions, AShuffleWaitsForTheFallsAndFliesTheTilesToTheirCells) {
    Start(Playable);
    Clear({{0, 0}, {0, 1}});
    const int falling = IdAt({0, 2}), first = IdAt({1, 2}), second = IdAt({2, 1});
    GameSimulation log;
    // The movement gives the whole path at once, while each move takes the tile one cell further,
    // so both have to describe the same way: from y = 2 through 1 to 0.
    log.AddLogicalAction(0, ActionPerformTileMovement{falling, {0, 2}, {{0, 2}, {0, 1}, {0, 0}}, Coords{0, 0}});
    log.AddLogicalAction(0, ActionMove{{0, 2}, {0, 1}, falling});
    log.AddLogicalAction(0, ActionMove{{0, 1}, {0, 0}, falling});
    // `first` and `second` change places, and the third tile is sent to the cell it is already in.
    log.AddLogicalAction(1, ActionShuffle{{{first, {2, 1}}, {second, {1, 2}}, {IdAt({2, 2}), {2, 2}}}, false});

    // -1 means "not yet". Each time is noted only once, when its condition first holds, so later
    // frames cannot overwrite it.
    double landed = -1, shuffled = -1;
    const double start = Time::Now();
    _watch = [&] {
        if (landed < 0 &&
            Tiles().GetExistingTileView(falling)->TileMotionController().Mode() == TileTransformMode::Frozen)
            landed = Time::Now() - start;
        if (shuffled < 0 && Heard("ShuffleSimple")) shuffled = Time::Now() - start;
    };
    (void)Play(std::move(log));
    ASSERT_GT(shuffled, 0);
    EXPECT_GE(shuffled, landed);
    EXPECT_EQ(IdAt({2, 1}), first);
    EXPECT_EQ(IdAt({1, 2}), second);
    ExpectViewsAtRest();
}

TEST_F(BoardActions, ATukTukDrivesOnceItsHitHasComeAndShakesTheBoardAtOnce) {
    Start(Playable);
    GameSimulation log;
    // The tuk-tuk has this hit to wait for, and nothing in the log delivers it. Its sound and the
    // marker on the last cell of its way must appear nevertheless, while the tuk-tuk itself stays
    // where it is.
    HitWaitParams hit{.Coords = {0, 0}, .DamageSource = DamageSource::Bomb, .BoostInfo = BombInfo{3}};
    log.AddLogicalAction(0, ActionMoveTukTuk{{0, 0}, 1, CardinalDirections::E, 4, {{1, 0}, {2, 0}}, hit});
    (void)Play(std::move(log), 0.3, false);
    EXPECT_TRUE(Heard("TukTukMove"));
    EXPECT_TRUE(Resolve<TileTickPlayer>().BoardObjectFactory().Find(MarkerKind::TukTukTarget, 4, Coords{2, 0}));
    EXPECT_FALSE(Resolve<TileTickPlayer>().HasReached(MarkerKind::TukTukTarget, 4, {0, 0})) << "it has not started";
}

TEST_F(BoardActions, APowerUpThatIsFormedIsHeardAndAPlainTileIsNot) {
    Start(Playable);
    Clear({{0, 0}, {1, 0}});
    GameSimulation log;
    log.AddLogicalAction(0, ActionSpawn{{0, 0}, TileFactory::CreatePropeller(40, {})});
    log.AddLogicalAction(0, ActionSpawn{{1, 0}, TileFactory::CreateSimpleTile(41, {}, TileKinds::Red)});
    (void)Play(std::move(log));
    // The whole list is compared, so a sound for the plain tile would fail as an extra entry.
    EXPECT_EQ(heard.ids, std::vector<std::string>{"BombFormation"});
    // The count follows the highest id, 41 + 1 = 42, and not the number of spawns, which is two.
    EXPECT_EQ(Board().TilesSpawnedCount, 42);
    ExpectViewsAtRest();
}

TEST_F(BoardActions, ASpawnerWaitsForTheTileThatLeavesItsCellAndGivesItsTileTheColourDecidedLater) {
    Start(Playable);
    const int falling = IdAt({0, 1});
    Clear({{0, 0}});
    GameSimulation log;
    log.AddLogicalAction(0, ActionPerformTileMovement{falling, {0, 1}, {{0, 1}, {0, 0}}, Coords{0, 0}});
    log.AddLogicalAction(0, ActionMove{{0, 1}, {0, 0}, falling});
    // Tile 50 is created without a colour. The entry in DefinedTileKinds below supplies Purple,
    // which must have reached the model by the end.
    log.AddLogicalAction(0, ActionSpawnFromSpawner{{0, 1}, TileFactory::CreateUndefinedSimpleTile(50, {})});
    log.AddLogicalAction(1, ActionPerformTileMovement{50, {0, 1}, {{0, 1}}, Coords{0, 1}});
    log.DefinedTileKinds[50] = TileKinds::Purple;

    bool overlapped = false;
    _watch = [&] {
        const TileView* leaving = Tiles().GetExistingTileView(falling);
        // The leaving tile goes from y = 1 to y = 0. Above 0.9 it has covered less than a tenth of
        // the way and still fills the cell, so the new tile may not have a view yet.
        overlapped |= Tiles().GetExistingTileView(50) && leaving->TileMotionController().Position().y > 0.9f;
    };
    (void)Play(std::move(log));
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(Board().GetTile({0, 1})->Kind, TileKinds::Purple);
    EXPECT_EQ(IdAt({0, 0}), falling);
    ExpectViewsAtRest();
}

TEST_F(BoardActions, ATileFlyingInFromAnotherWaitsForTheTileAheadOfItAndHoldsItsCellUntilItLands) {
    Start(Playable);
    Clear({{0, 0}, {0, 1}});
    const int falling = IdAt({0, 2}), source = IdAt({2, 2});
    // The flight and the spawn that ends it get the same tile, so that the one that lands is the
    // one that was sent.
    const Tile bird = TileFactory::CreateBird(60, {});
    GameSimulation log;
    log.AddLogicalAction(0, ActionPerformTileMovement{falling, {0, 2}, {{0, 2}, {0, 1}, {0, 0}}, Coords{0, 0}});
    log.AddLogicalAction(0, ActionMove{{0, 2}, {0, 1}, falling});
    log.AddLogicalAction(0, ActionMove{{0, 1}, {0, 0}, falling});
    log.AddLogicalAction(0, ActionSpawnTileFromAnotherTile{source, {2, 2}, {0, 1}, bird});
    log.AddLogicalAction(0, ActionSpawn{{0, 1}, bird});

    BoardObjectFactory& objects = Resolve<TileTickPlayer>().BoardObjectFactory();
    std::optional<float> aheadWhenFlown;
    bool spawnedInFlight = false;
    _watch = [&] {
        // The invisible occupier on the target cell is the sign that the flight is under way, and
        // it is also what holds the cell.
        const bool flying = objects.Find(MarkerKind::StaticInvisibleOccupier, -1, Coords{0, 1});
        // Only the first moment of the flight counts. The falling tile starts at y = 2, so a
        // height below 2 shows that it had set off before the bird did.
        if (flying && !aheadWhenFlown)
            aheadWhenFlown = Tiles().GetExistingTileView(falling)->TileMotionController().Position().y;
        spawnedInFlight |= flying && Board().GetTile({0, 1});
    };
    (void)Play(std::move(log), 6);
    ASSERT_TRUE(aheadWhenFlown) << "the flight never started";
    EXPECT_LT(*aheadWhenFlown, 2) << "it flew before the falling tile had taken its turn at the cell";
    EXPECT_FALSE(spawnedInFlight) << "the cell was filled while the tile was still flying to it";
    EXPECT_EQ(IdAt({0, 1}), 60);
    EXPECT_EQ(IdAt({0, 0}), falling);
    ExpectViewsAtRest();
}

TEST_F(BoardActions, ATileAnimationHoldsItsCellForItsDelay) {
    Start(Playable);
    GameSimulation log;
    log.AddLogicalAction(0, ActionPlayTileAnim{{0, 0}, TileLayerViewAnims::TapFeedback, 0.5f});
    log.AddLogicalAction(0, ActionPauseForCoord{{0, 0}, 0.1f});
    const std::map<int, double> started = Play(std::move(log));
    // Both records want the same cell, so the start of the second, number 1 counting from 0, tells
    // when the first lets go: after its delay of 0.5.
    EXPECT_NEAR(started.at(1), 0.5, 0.05);
}

TEST_F(BoardActions, ARecordThatDoesNotFitTheBoardSaysWhyAndChangesNothing) {
    Start(Playable);
    // As the messages show, [0,0] holds tile 0 and [1,1] holds tile 4, so the id 99 does not fit
    // there. [7,0], [5,5], [7,7] and [0,7] are not cells of this board.
    const struct {
        std::function<void(GameSimulation&)> Add;
        std::string Error;
    } records[] = {
        {[](GameSimulation& log) { log.AddLogicalAction(0, ActionTeleport{{0, 0}, {1, 0}, 99}); },
         "[Match3] Teleport tile mismatch at cell [0,0]. Expected<99> found: <0>"},
        {[](GameSimulation& log) { log.AddLogicalAction(0, ActionTeleport{{0, 0}, {7, 0}, 0}); },
         "[Match3] Teleport ending cell is null [[7,0]]"},
        {[](GameSimulation& log) { log.AddLogicalAction(0, ActionRemoveHp{{1, 1}, 99}); },
         "[Match3] Removing tile<4> with unexpected id 99 at cell [1,1]"},
        {[](GameSimulation& log) { log.AddLogicalAction(0, ActionRemoveState{99, {5, 5}, TileState::SandMod}); },
         "[Match3] VisualActionAnimalHide: could not find cell at [5,5]"},
        {[](GameSimulation& log) {
             log.AddLogicalAction(0, ActionAddModifier{{0, 0}, Coords::OutOfGrid, 99, TileState::SandMod});
         },
         "[Match3] Trying to add mod to tile, but tile was not found. Mod=SandMod, tile at [0,0], id=<99>"},
        {[](GameSimulation& log) {
             log.AddLogicalAction(0, ActionReplace{{2, 2}, TileFactory::CreateSimpleTile(99, {}, TileKinds::Red)});
         },
         "[Match3] Cell [2,2] not found during replace"},
        {[](GameSimulation& log) { log.AddLogicalAction(0, ActionReduceTntCount{{7, 7}, {0, 0}, 1, 1, {}}); },
         "[Match3] Cell not found at [7,7]"},
        {[](GameSimulation& log) { log.AddLogicalAction(0, ActionReduceTukTukCount{{0, 7}, {0, 0}, {}}); },
         "[Match3] Cell not found at [0,7]"},
    };
    // Drawn once, before the first record, and compared after the last, so a change made by any of
    // them shows.
    const std::string before = DrawBoardPicture(Board());
    for (const auto& [add, error] : records) {
        // Each record gets a log of its own, because playing one moves it away.
        GameSimulation log;
        add(log);
        (void)Play(std::move(log), 0.2);
        // TakeErrors also empties the list, so each record answers for its own message only.
        EXPECT_EQ(TakeErrors(), std::vector{error});
    }
    GameSimulation gone;
    gone.AddLogicalAction(0, ActionReduceTukTukCount{{1, 1}, {0, 0}, {}});
    (void)Play(std::move(gone), 0.2);
    EXPECT_TRUE(TakeErrors().empty()) << "a tuk-tuk that has gone counts nothing";
    EXPECT_EQ(DrawBoardPicture(Board()), before);
}

TEST_F(BoardActions, APlayThatNeedsAViewSaysWhenTheTileHasNone) {
    const struct {
        std::function<void(GameSimulation&)> Add;
        // The number of errors expected, each of which must name tile 77.
        int Errors;
    } records[] = {
        {[](GameSimulation& log) { log.AddLogicalAction(0, ActionSwapElegant{{1, 1}, {0, 0}}); }, 1},
        {[](GameSimulation& log) { log.AddLogicalAction(0, ActionShuffle{{{77, {1, 1}}}, true}); }, 1},
        {[](GameSimulation& log) { log.AddLogicalAction(0, ActionRemoveState{77, {1, 1}, TileState::SandMod}); }, 1},
        {[](GameSimulation& log) { log.AddLogicalAction(0, ActionBombBombCombine{{1, 1}, {0, 0}}); }, 1},
        {[](GameSimulation& log) { log.AddLogicalAction(0, ActionBoltBoltCombine{{1, 1}, {0, 0}}); }, 1},
        {[](GameSimulation& log) { log.AddLogicalAction(0, ActionCombineBoltRegularTile{{1, 1}, 0.3f}); }, 1},
        {[](GameSimulation& log) {
             log.AddLogicalAction(0, ActionSpawnDiscoRushCollect{{1, 1}, 0.5f, 3, Coords{0, 0}});
         },
         1},
        // Once the comet has landed, while the playback goes on.
        {[](GameSimulation& log) {
             log.AddLogicalAction(0, ActionComet{{1, 1}});
             log.AddLogicalAction(0, ActionPauseForCoord{{0, 0}, 0.4f});
         },
         1},
        // Where a view is only looked for, its absence is no error.
        {[](GameSimulation& log) { log.AddLogicalAction(0, ActionChangeTileParam{77, {1, 1}, {}}); }, 0},
    };
    for (const auto& [add, errors] : records) {
        // A new start for each record keeps what one play did to the board from reaching the next.
        Start(Playable);
        Clear({{1, 1}});
        // The old tile has left both the model and the views. The new one is added to the model
        // alone, which is how tile 77 comes to exist without a view.
        Board().AddTile(*Board().GetCell({1, 1}), TileFactory::CreateSimpleTile(77, {}, TileKinds::Red));
        GameSimulation log;
        add(log);
        (void)Play(std::move(log), 2.5);
        const std::vector<std::string> taken = TakeErrors();
        // The count is checked apart from the texts, since the loop below checks nothing when the
        // list is empty.
        EXPECT_EQ(std::ssize(taken), errors) << testing::PrintToString(taken);
        for (const std::string& error : taken)
            EXPECT_THAT(error, testing::StartsWith("[Match3] TileView not found by id 77 StackTrace:"));
    }
}

TEST_F(BoardActions, AViewAskedForByAnUnknownIdTellsWhoAsked) {
    Start(Playable);
    EXPECT_EQ(Tiles().GetTileViewById(99), nullptr);
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    // The trace begins with GetTileViewById itself, written with its parameter types, so a change
    // to its name or signature changes this text.
    EXPECT_THAT(errors[0], testing::StartsWith("[Match3] TileView not found by id 99 StackTrace:   at "
                                               "QFN::Match3::TileController::GetTileViewById(int, bool) const ("));
    // With false as the second argument a missing view gives null without an error, for callers
    // that can do without one.
    EXPECT_EQ(Tiles().GetTileViewById(99, false), nullptr);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(BoardActions, AModifierThatATileHasAlreadyIsRefused) {
    // Rows are written from the top and y counts from the bottom, so the tile marked c in the last
    // row is at [1,0].
    Start("R R G / B Y R / G Bc Y", {{'c', "ChainMod"}});
    const Tile chained = *Board().GetTile({1, 0});
    GameSimulation log;
    log.AddLogicalAction(0, ActionAddModifier{{1, 0}, Coords::OutOfGrid, chained.Id, TileState::ChainMod});
    (void)Play(std::move(log));
    // The whole state is compared with the copy taken before, so the refusal must leave the other
    // modifiers as they were too.
    EXPECT_EQ(Board().GetTile({1, 0})->State, chained.State);
    EXPECT_EQ(TakeErrors(),
              std::vector<std::string>{
                  fmt::format("[Match3] Trying to add mod to tile, which already have this mod. Mod=ChainMod, tile at "
                              "[1,0], id=<{}>",
                              chained.Id)});
}

}  // namespace
}  // namespace QFN::Match3
