/*
 * Pins down how a simulation log orders and answers for its actions, how a handler gathers single
 * tile steps into one fall record, and how a log takes over and gives back memory. The fall tests
 * build a handler on a log, feed it steps and read the records back through the log. Two helpers
 * share one formula for cells and colours, one writing it and the other checking it, so they have
 * to change together. The memory tests depend on the order in which logs are dropped and made, and
 * on which thread does it. The remaining tests cover player inputs, the salt of hits and the cells
 * chosen for auto boosters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "base/Log.h"
#include "match3/actions/AutoBoosterInputFactory.h"
#include "match3/actions/IRootSimulationHandler.h"
#include "match3/model/BoardPicture.h"

namespace QFN::Match3 {
namespace {

using namespace Actions;

// Writes each action as turn, colon, name and a space, so the expected strings end with a space
// too.
std::string Outline(const GameSimulation& log) {
    std::string text;
    for (const LoggedAction& action : log.GetAllSimulationSteps())
        text += fmt::format("{}:{} ", action.Turn(), action.Name());
    return text;
}

TEST(ActionLog, OrdersBySubStepAndKeepsOnlyTheLatestOfAReplacedKind) {
    GameSimulation log;
    EXPECT_FALSE(log.IsNotEmpty());
    // Added at turns 5, 2 and 5: the log has to sort by turn, yet keep the two actions of turn 5
    // in the order they were added.
    log.AddLogicalAction(5, ActionStarWave{});
    log.AddLogicalAction(2, ActionShuffle{{{1, {0, 0}}}});
    log.AddLogicalAction(5, ActionAssistLog{"a text too long to be kept inside the string"});
    EXPECT_EQ(Outline(log), "2:ActionShuffle 5:ActionStarWave 5:ActionAssistLog ");

    // The highest turn is 5, so the new shuffle lands on turn 6 and the one of turn 2 goes. The
    // address is kept to show below that moving the log leaves its records where they are.
    const auto* shuffle = &log.ReplaceLogicalActionOfSameType(log.MaxTurn() + 1, ActionShuffle{});
    GameSimulation moved;
    // Gives the target something to lose: the outline after the move must not show this action.
    moved.AddLogicalAction(0, ActionSyncCoords{{{1, 1}}});
    moved = std::move(log);
    EXPECT_EQ(Outline(moved), "5:ActionStarWave 5:ActionAssistLog 6:ActionShuffle ");
    EXPECT_EQ(moved.All<ActionShuffle>(), std::vector{shuffle});
}

TEST(ActionLog, OneFallGathersItsStepsUntilTheTileRests) {
    GameSimulation log;
    IRootSimulationHandler handler(log);
    Tile tile(7, TileAsset::Simple, {}, TileKinds::Red);
    handler.HandleMovementAction(tile, {0, 2}, 0);
    // The same cell again adds nothing to the path, which later holds {0,2} once.
    handler.HandleMovementAction(tile, {0, 2}, 0);
    // The last argument adds to the fall's teleportations: 0 + 0 + 1 gives the 1 expected below.
    handler.HandleMovementAction(tile, {0, 1}, 1);
    // The tile has not come to rest yet, and a log with such an open fall does not validate.
    EXPECT_FALSE(log.DebugValidate());
    // Closes the fall: {3,3} becomes both the last cell of the path and the settle cell.
    handler.FinalHandleMovementAction(tile, {3, 3});
    // After the close, a step of the same tile opens a second record, even though it starts from
    // the cell where the first one ended.
    handler.HandleMovementAction(tile, {3, 3}, 0);

    const auto falls = log.All<ActionPerformTileMovement>();
    ASSERT_EQ(falls.size(), 2);
    EXPECT_THAT(falls[0]->Path, testing::ElementsAre(Coords{0, 2}, Coords{0, 1}, Coords{3, 3}));
    EXPECT_EQ(falls[0]->SettleCoords, (Coords{3, 3}));
    EXPECT_EQ(falls[0]->Teleportations, 1);
    EXPECT_EQ(log.GetAllSimulationSteps()[0].ToString(),
              "ActionPerformTileMovement [startcoord=[0,2] settlecoords=[3,3] tileId=7 path=[0,2],[0,1],[3,3]] "
              "[ affectedCoords = [0,2]  ]");
}

TEST(ActionLog, AHandlerThatTakesAnothersMemoryFindsNoneOfItsFalls) {
    // Enough falls that the table grew, with ids that share their low bits.
    std::vector<Tile> tiles;
    // The ids run 3, 259, 515 and so on, all equal in their low eight bits, so a table that picks
    // slots by those bits alone would see them collide.
    for (int index = 0; index < 150; ++index)
        tiles.emplace_back(index * 256 + 3, TileAsset::Simple, TileOrigin{}, TileKinds::Red);
    // Declared outside the block because it has to outlive the log and the handler that filled it.
    IRootSimulationHandler::Memory memory;
    {
        GameSimulation log;
        IRootSimulationHandler handler(log);
        for (Tile& tile : tiles) handler.HandleMovementAction(tile, {0, 8}, 0);
        // Taken while 150 falls are still open, none of them finished, so the memory has entries
        // that could be mistaken for falls of the next log.
        memory = handler.Release();
    }
    GameSimulation log;
    IRootSimulationHandler handler(log);
    // Done before the first step, so that every fall of this log is looked up in the adopted
    // memory.
    handler.Adopt(std::move(memory));
    // The tiles are still marked as falling; their falls in this log are new ones.
    for (Tile& tile : tiles) handler.HandleMovementAction(tile, {1, 7}, 0);
    const auto falls = log.All<ActionPerformTileMovement>();
    ASSERT_EQ(falls.size(), tiles.size());
    // A path holding {0,8} as well would mean that a fall of the dropped log was carried on.
    for (const ActionPerformTileMovement* fall : falls) EXPECT_THAT(fall->Path, testing::ElementsAre(Coords{1, 7}));
}

TEST(ActionLog, EachOfManyFallsAtOnceExtendsItsOwnTile) {
    // More falls than the handler first makes room for, with ids that share their low bits.
    GameSimulation log;
    IRootSimulationHandler handler(log);
    std::vector<Tile> tiles;
    for (int index = 0; index < 150; ++index)
        tiles.emplace_back(index * 256 + 3, TileAsset::Simple, TileOrigin{}, TileKinds::Red);
    // Goes through all the tiles before taking the next step, so each lookup has to find one open
    // fall among 150. Tile 10, for example, visits {1,8}, {1,7} and {1,6}.
    for (int step = 0; step < 3; ++step) {
        for (int index = 0; index < 150; ++index) handler.HandleMovementAction(tiles[index], {index % 9, 8 - step}, 0);
    }
    // Only the 75 tiles of even index come to rest; the odd ones keep their falls open until the
    // end.
    for (int index = 0; index < 150; index += 2) handler.FinalHandleMovementAction(tiles[index], {index % 9, 5});
    // Tile 4 has already finished, so this step opens record 151, at index 150, behind the first
    // fall of each tile.
    handler.HandleMovementAction(tiles[4], {4, 5}, 1);
    handler.FinalHandleMovementAction(tiles[4], {4, 4});

    const auto falls = log.All<ActionPerformTileMovement>();
    ASSERT_EQ(falls.size(), 151);
    for (int index = 0; index < 150; ++index) {
        // Records stand in the order in which the falls began, which is why the first 150 can be
        // matched to the tiles by index.
        const ActionPerformTileMovement& fall = *falls[index];
        EXPECT_EQ(fall.TileId, tiles[index].Id);
        const int x = index % 9;
        if (index % 2 == 0) {
            EXPECT_THAT(fall.Path, testing::ElementsAre(Coords{x, 8}, Coords{x, 7}, Coords{x, 6}, Coords{x, 5}));
        } else {
            EXPECT_THAT(fall.Path, testing::ElementsAre(Coords{x, 8}, Coords{x, 7}, Coords{x, 6}));
            // Without the final call, a tile stays marked as falling.
            EXPECT_TRUE(tiles[index].Is(TileState::InTransition));
        }
    }
    EXPECT_THAT(falls[150]->Path, testing::ElementsAre(Coords{4, 5}, Coords{4, 4}));
    EXPECT_EQ(falls[150]->Teleportations, 1);
    // The teleportation belongs to the second fall alone and must not reach the finished record of
    // the same tile.
    EXPECT_EQ(falls[4]->Teleportations, 0);
}

TEST(ActionLog, AnswersTheRulesQuestionsAboutWhatItHolds) {
    GameSimulation log;
    // An empty log answers 0 for both ends, so a caller cannot tell it from a log holding only
    // turn 0 by these two values.
    EXPECT_EQ(log.MinTurn(), 0);
    EXPECT_EQ(log.MaxTurn(), 0);
    EXPECT_EQ(log.Result, SimulationResult::Fail);

    const Tile bomb(3, TileAsset::Bomb, {}, TileKinds::Undefined);
    Tile chained(4, TileAsset::Simple, {}, TileKinds::Red);
    // This tile is the only source of ChainMod in the log; SandMod comes from the state removal at
    // turn 6. The mask queries below thus have to look into both kinds of action.
    chained.State = TileState::ChainMod;
    log.AddLogicalAction(1, ActionPropellerFlight{1, {0, 0}, 7, {}, -1, Coords{2, 3}});
    log.AddLogicalAction(2, ActionPlaySkunkHit{9, {1, 1}, {}, 5, Coords{4, 4}});
    // Of the three changes to tile 12, two touch AdjacentHp and one the skin, so the query below
    // reports the tile twice.
    log.AddLogicalAction(3, ActionChangeTileParam{12, {1, 2}, {{TileParamEnum::AdjacentHp, 1}}});
    log.AddLogicalAction(3, ActionChangeTileParam{12, {1, 2}, {{TileParamEnum::Skin, 1}}});
    log.AddLogicalAction(4, ActionChangeTileParam{12, {1, 2}, {{TileParamEnum::AdjacentHp, 0}}});
    log.AddLogicalAction(4, ActionSpawn{{0, 1}, bomb});
    log.AddLogicalAction(5, ActionRemoveTile({0, 1}, bomb, HitWaitParams{.DamageSource = DamageSource::EndGame}));
    log.AddLogicalAction(5, ActionRemoveTile({2, 2}, chained, {}));
    log.AddLogicalAction(6, ActionRemoveState{8, {3, 3}, TileState::SandMod, {}, GoalType::None});
    EXPECT_EQ(log.MinTurn(), 1);
    EXPECT_EQ(log.MaxTurn(), 6);

    // Both parts must match: the flight's last coordinates and its number 7. The right cell with 8
    // is refused.
    EXPECT_TRUE(log.IsBreakPointForPropeller({2, 3}, 7));
    EXPECT_FALSE(log.IsBreakPointForPropeller({2, 3}, 8));
    EXPECT_TRUE(log.IsBreakPointForSkunk({4, 4}, 9));
    // {1,1} is in the same skunk action but is not the cell that counts; {4,4} is.
    EXPECT_FALSE(log.IsBreakPointForSkunk({1, 1}, 9));

    // Starts with an entry to show that the query appends to the caller's list and neither clears
    // it nor removes duplicates.
    std::vector<int> tiles{1};
    EXPECT_TRUE(log.HasReduceAdjacentHpFor(tiles));
    EXPECT_EQ(tiles, (std::vector{1, 12, 12}));

    // One shared bit is enough: nothing removes IceCubeMod, yet the combined mask matches through
    // ChainMod.
    EXPECT_TRUE(log.HasRemoveActionFor(TileState::ChainMod | TileState::IceCubeMod));
    EXPECT_TRUE(log.HasRemoveActionFor(TileState::SandMod));
    EXPECT_FALSE(log.HasRemoveActionFor(TileState::IceCubeMod));
    EXPECT_EQ(log.CountSpawnsFor(TileSpeciality::Bomb), 1);
    EXPECT_EQ(log.CountSpawnsFor(TileSpeciality::ColorBomb), 0);
    EXPECT_EQ(log.CountRemovesFor([](TileState state) { return HasAny(state, TileState::ChainMod); }), 1);

    std::vector<Coords> filled;
    // Two tiles are removed, but the bomb at {0,1} goes with the end game as its damage source, so
    // only {2,2} is passed on.
    log.VirtualApplyToSuperBoost([&](TileSpeciality, Coords coords) { filled.push_back(coords); });
    EXPECT_EQ(filled, (std::vector<Coords>{{2, 2}})) << "the end game fills no meter";

    const std::string text = log.ToString();
    EXPECT_TRUE(text.starts_with("\nPlayerInput: QFN::Match3::PlayerInputNone\nResult: Fail\nCreated simulation:\n"))
        << text;
    EXPECT_NE(text.find("\nTurn 3 =>\nActionChangeTileParam"), std::string::npos) << text;
}

/// Lets `count` tiles from `firstId` on fall `steps` cells each, and defines each one's colour.
void LetFall(GameSimulation& log, int firstId, int count, int steps) {
    // The handler goes away with its falls still open; their records stay in the log.
    IRootSimulationHandler handler(log);
    for (int index = 0; index < count; ++index) {
        // The kind is left undefined so that the colour reaches the log through the definition
        // below and not through the tile.
        Tile tile(firstId + index, TileAsset::Simple, {}, TileKinds::Undefined);
        for (int step = 0; step < steps; ++step) handler.HandleMovementAction(tile, {index % 9, step}, 0);
        // Cycles through the kinds 1 to 5. The tile of index 7 falls in column 7 and gets kind 1 +
        // 7 % 5 = 3.
        handler.OnTileKindDefined(tile.Id, TileKinds(1 + index % 5));
    }
}

/// Checks that the log holds what `LetFall(log, firstId, count, steps)` gave it, each record whole, and answers the
/// address of its first fall.
std::uintptr_t ExpectFallen(const GameSimulation& log, int firstId, int count, int steps) {
    const auto falls = log.All<ActionPerformTileMovement>();
    EXPECT_EQ(falls.size(), count);
    EXPECT_EQ(log.DefinedTileKinds.size(), count);
    // EXPECT does not stop the function, so this return keeps the loop from indexing past a short
    // list. The 0 then fails to match a real address too.
    if (falls.size() != std::size_t(count)) return 0;
    for (int index = 0; index < count; ++index) {
        const ActionPerformTileMovement& fall = *falls[index];
        EXPECT_EQ(fall.TileId, firstId + index);
        EXPECT_EQ(fall.Path.size(), steps) << index;
        // Bounded by the path's real length as well, because a wrong size was only reported above.
        for (int step = 0; step < steps && step < int(fall.Path.size()); ++step)
            EXPECT_EQ(fall.Path[step], (Coords{index % 9, step})) << index;
        const auto defined = log.DefinedTileKinds.find(fall.TileId);
        EXPECT_TRUE(defined != log.DefinedTileKinds.end() && defined->second == TileKinds(1 + index % 5)) << index;
        // Stops after the first bad record rather than reporting a thousand. It sees any failure
        // of the running test, so after an earlier one only the first record is compared.
        if (testing::Test::HasFailure()) break;
    }
    // Returned as a number, since callers compare it after the log and its records are gone. A
    // count of 0 would leave no front element to take.
    return reinterpret_cast<std::uintptr_t>(falls.front());
}

TEST(ActionLog, ALogMadeAfterAnotherIsDroppedStartsEmptyAndKeepsEachRecordApartInTheMemoryThatItTakesOver) {
    // The sanitised build keeps no memory from log to log, so only the records are compared there.
    constexpr bool Reused = !__has_feature(address_sanitizer);
    std::uintptr_t droppedsFirst = 0;
    {
        // The block ends this log's life before the next is made; two logs alive together could
        // not share the memory.
        GameSimulation dropped;
        LetFall(dropped, 1, 1000, 3);
        droppedsFirst = ExpectFallen(dropped, 1, 1000, 3);
    }
    // A log that outgrows the first block of the one before it many times over, with longer lists, then a small one.
    for (const auto& [firstId, count, steps] : {std::tuple{5000, 1500, 20}, std::tuple{9000, 10, 2}}) {
        // Made and dropped within each pass, so the second log in turn takes over what the first
        // one grew.
        GameSimulation log;
        EXPECT_FALSE(log.IsNotEmpty());
        EXPECT_TRUE(log.DefinedTileKinds.empty());
        LetFall(log, firstId, count, steps);
        const std::uintptr_t first = ExpectFallen(log, firstId, count, steps);
        if (Reused) EXPECT_EQ(first, droppedsFirst) << count << " falls take the memory of the log dropped before";
    }

    // A log dropped on another thread serves that thread's next log; one made there and dropped here, this one's.
    auto made = std::make_unique<GameSimulation>();
    // The loop's last log is gone by now, so this one takes the memory first seen in `dropped`;
    // that is why the other thread can expect the same address.
    LetFall(*made, 1, 300, 4);
    std::unique_ptr<GameSimulation> madeThere;
    std::jthread([&] {
        // Has to come before the log below is made, for that log takes up what this thread has
        // dropped.
        made.reset();
        GameSimulation log;
        LetFall(log, 100, 700, 6);
        const std::uintptr_t first = ExpectFallen(log, 100, 700, 6);
        if (Reused) EXPECT_EQ(first, droppedsFirst) << "the memory of the log dropped on this thread";
        // The move hands the records over in place, and the log thus outlives the thread that made
        // it.
        madeThere = std::make_unique<GameSimulation>(std::move(log));
    }).join();
    const std::uintptr_t madeTheresFirst = ExpectFallen(*madeThere, 100, 700, 6);
    // Dropped here before the next log is made, so its memory is the one this thread hands out
    // next.
    madeThere.reset();
    GameSimulation log;
    LetFall(log, 2000, 50, 30);
    const std::uintptr_t first = ExpectFallen(log, 2000, 50, 30);
    if (Reused) EXPECT_EQ(first, madeTheresFirst) << "the memory of the log that the other thread made";
}

/// Memory that counts the blocks that it gave out and has not taken back.
class CountedMemory final : public std::pmr::memory_resource {
public:
    // Counts blocks, not bytes. A block given back twice would take it below what is really held.
    int Held = 0;

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        ++Held;
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override {
        --Held;
        std::pmr::new_delete_resource()->deallocate(block, bytes, alignment);
    }
    // Equal only to itself, so a container never treats a block of another resource as one that
    // this one can free.
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

TEST(ActionLog, DestroysEachRecordThatHoldsMemoryOfItsOwnOnceWhenReplacedOrDropped) {
    CountedMemory memory;
    // Each path is allocated from the counted memory as one block, and a move passes that block
    // on, so a record in the log stands for exactly one in `Held`.
    const auto fallIn = [&](int tileId) {
        return ActionPerformTileMovement{tileId, {0, 2}, std::pmr::vector<Coords>({{0, 2}, {0, 1}}, &memory)};
    };
    {
        GameSimulation log;
        LetFall(log, 1, 40, 3);  // falls whose paths lie in the log's memory, around the others
        log.AddLogicalAction(0, fallIn(100));
        // Its text owns memory as well, but not from the counter, so it does not show in the 2
        // below.
        log.AddLogicalAction(1, ActionAssistLog{"a text too long to be kept inside the string"});
        log.AddLogicalAction(2, fallIn(101));
        LetFall(log, 50, 40, 3);
        EXPECT_EQ(memory.Held, 2);

        // Replaces all 82 falls, 80 from the two helper calls and the two counted ones, by a
        // single new one. Two counted blocks go and one comes, which leaves 1.
        log.ReplaceLogicalActionOfSameType(3, fallIn(102));
        EXPECT_EQ(log.All<ActionPerformTileMovement>().size(), 1u);
        EXPECT_EQ(memory.Held, 1) << "the falls replaced give their paths back";
    }
    // A negative count here would mean that some record was destroyed more than once.
    EXPECT_EQ(memory.Held, 0) << "the log dropped gives back the path of its last fall";
}

TEST(ActionLog, FindsTheColoursDefinedLateByTileIdInWhateverOrderTheyCame) {
    DefinedKinds defined;
    // A shuffle or a later definition may name tiles older than the last one defined.
    for (const auto& [id, kind] : std::vector<std::pair<int, TileKinds>>{
             {40, TileKinds::Red}, {42, TileKinds::Blue}, {7, TileKinds::Green}, {41, TileKinds::Yellow}}) {
        // The ids 7 and 41 arrive after 42, so appending alone would leave the entries out of
        // order.
        defined[id] = kind;
    }
    defined[42] = TileKinds::Purple;
    EXPECT_EQ(defined.size(), 4u) << "a tile defined again keeps one entry";
    for (const auto& [id, kind] : std::vector<std::pair<int, TileKinds>>{
             {7, TileKinds::Green}, {40, TileKinds::Red}, {41, TileKinds::Yellow}, {42, TileKinds::Purple}}) {
        // Through a const view, a lookup cannot add the id it is asked for.
        const auto found = std::as_const(defined).find(id);
        ASSERT_NE(found, defined.end()) << id;
        EXPECT_EQ(found->second, kind) << id;
    }
    // Covers a miss below the lowest id, two in the gap between 7 and 40, and one above the
    // highest.
    for (const int missing : {0, 8, 39, 43}) EXPECT_EQ(defined.find(missing), defined.end()) << missing;
}

TEST(PlayerInput, DescribesItself) {
    // The second cell only gives the direction: five cells away still becomes the neighbour {2,3}.
    // Likewise {0,2} becomes {1,2} further down.
    const IPlayerInput swap = PlayerInputSwap::CreateBasedOnDirection({2, 2}, {2, 7});
    const IPlayerInput bomb = PlayerInputItemCreateBomb{{1, 4}};
    EXPECT_EQ(swap.ToString(), "Swap: [2,2] [2,3]");
    EXPECT_EQ(bomb.ToString(), "Item: CreateBomb [1,4]");
    EXPECT_EQ(IPlayerInput(PlayerInputItemWind{{0, 1}, {5, 1}}).ToString(), "Item: Wind [0,1] [5,1]");
    EXPECT_EQ(IPlayerInput(PlayerInputItemRain{0.5f}).ToString(), "Item: Rain");
    EXPECT_EQ(IPlayerInput(PlayerInputNone{}).ToString(), "QFN::Match3::PlayerInputNone");
    EXPECT_EQ(IPlayerInput(PlayerInputSingleTap{{3, 4}}).ToString(), "QFN::Match3::PlayerInputSingleTap");
    EXPECT_EQ(IPlayerInput(PlayerInputDoubleTap{{3, 4}}).ToString(), "QFN::Match3::PlayerInputDoubleTap");
    EXPECT_TRUE(swap.ShouldEndSimulation());
    EXPECT_FALSE(bomb.ShouldEndSimulation());
    EXPECT_EQ(PlayerInputSwap::CreateBasedOnDirection({2, 2}, {0, 2}).CoordsPair.SecondCoords, (Coords{1, 2}));
    EXPECT_EQ(IPlayerInput(PlayerInputSwap{{{1, 1}, {1, 2}}}).AffectedCoordinates(),
              (std::vector<Coords>{{1, 1}, {1, 2}}));

    // Within the item type the answer differs: the items listed here that create a power-up do not
    // end the simulation, while the others do.
    const struct {
        IPlayerInput Input;
        PlayerInputType Type;
        bool EndsMove;
    } inputs[] = {
        {PlayerInputNone{}, PlayerInputType::None, true},
        {PlayerInputSingleTap{}, PlayerInputType::Tap, true},
        {PlayerInputDoubleTap{}, PlayerInputType::DTap, true},
        {PlayerInputItemReshuffle{}, PlayerInputType::Item, true},
        {PlayerInputItemShovel{}, PlayerInputType::Item, true},
        {PlayerInputItemBallon{}, PlayerInputType::Item, true},
        {PlayerInputItemWind{}, PlayerInputType::Item, true},
        {PlayerInputItemRain{}, PlayerInputType::Item, true},
        {PlayerInputItemCreateColorBomb{}, PlayerInputType::Item, false},
        {PlayerInputItemCreateLineBreaker{}, PlayerInputType::Item, false},
    };
    for (const auto& [input, type, endsMove] : inputs) {
        EXPECT_EQ(input.Type(), type) << input.ToString();
        EXPECT_EQ(input.ShouldEndSimulation(), endsMove) << input.ToString();
    }
}

TEST(HitWaitParams, TellsShotsApartAndSaltsLineBreakerHits) {
    // The direction tells two shots of the same number apart, whereas the flag of a bomb or a bolt
    // plays no part in equality.
    EXPECT_NE((LineBreakerInfo{1, CardinalDirections::N}), (LineBreakerInfo{1, CardinalDirections::S}));
    EXPECT_EQ((BombInfo{1, false}), (BombInfo{1, true}));
    EXPECT_EQ((BoltInfo{2, false}), (BoltInfo{2, true}));
    EXPECT_NE((TukTukInfo{1, CardinalDirections::W}), (TukTukInfo{1, CardinalDirections::E}));

    // The unequal coordinates 3 and 5 show which one was used as the salt. The horizontal arrow
    // gives 3; the vertical arrow, and even the bomb source, give 5. Without line breaker info the
    // salt is 0.
    const LineBreakerInfo arrow{1, CardinalDirections::W, {3, 5}};
    const struct {
        DamageSource Source;
        IBoostInfo Info;
        int Salt;
    } hits[] = {
        {DamageSource::LineBreakerArrowHor, arrow, 3},
        {DamageSource::LineBreakerArrowVer, arrow, 5},
        {DamageSource::Bomb, arrow, 5},
        {DamageSource::LineBreakerArrowHor, BombInfo{1}, 0},
        {DamageSource::LineBreakerArrowHor, {}, 0},
    };
    for (const auto& [source, info, salt] : hits) {
        EXPECT_EQ((HitWaitParams{.DamageSource = source, .BoostInfo = info}.GetAdditionalSaltValue()), salt)
            << QFN::ToString(source);
    }
}

TEST(AutoBoosters, TakeACellEachAwayFromPowerUps) {
    AutoBoosterInputFactory factory;
    factory.AddBooster("bomb", "CreateBomb");
    factory.AddBooster("bomb_unlimited", "CreateBomb");
    factory.AddBooster("shovel", "Shovel");
    const Log::Capture log;
    // A name that matches no kind is reported as an error and does not throw.
    factory.AddBooster("hammer", "Hammerr");
    ASSERT_EQ(log.errors.size(), 1);
    EXPECT_THAT(log.errors[0], testing::HasSubstr("Exception while parsing booster enum name for hammer no booster "
                                                  "kind is named \"Hammerr\" "));
    EXPECT_THAT(log.errors[0], testing::HasSubstr("  at ")) << "the stack that led to it";
    // The power-up stands at x = 2. Its neighbours 1 and 3 are ruled out with it, which leaves 0
    // and 4 for the boosters.
    const Grid board = ParseBoardPicture("R G * B Y");
    RandomSystem random;
    const AutoBoostInstance boosters[] = {{"unknown"}, {"bomb_unlimited"}, {"bomb"}, {"bomb"}};

    // A set, because the order of the inputs and the draw of the cells are not what is checked.
    // The unknown uid is passed over without an exception, and the unlimited bomb gets no cell.
    std::set<std::string> placed;
    for (const auto& [uid, input] : factory.GetInputForAutoBoost(boosters, board, true, random))
        placed.insert(uid + ' ' + input.ToString());
    EXPECT_EQ(placed, (std::set<std::string>{"bomb Item: CreateBomb [0,0]", "bomb Item: CreateBomb [4,0]"}));
    // The shovel is alone in this call, so the exception can only come from it.
    EXPECT_THROW((void)factory.GetInputForAutoBoost({{{"shovel"}}}, board, true, random), std::out_of_range);
}

TEST(AutoBoosters, DrawALineBreakersDirectionOnlyWhenNoneIsGiven) {
    AutoBoosterInputFactory factory;
    factory.AddBooster("rocket", "CreateLineBreaker");
    const Grid board = ParseBoardPicture("R G B Y");
    const AutoBoostInstance given{"rocket", Coords{2, 0}, SimplifiedDirections::Vertical};

    // Two generators of one seed stay in step as long as they draw equally often, so comparing
    // their next values shows how many draws the factory made.
    RandomSystem random(5), untouched(5);
    const auto inputs = factory.GetInputForAutoBoost({&given, 1}, board, false, random);
    ASSERT_EQ(inputs.size(), 1);
    const auto* rocket = inputs[0].Input.As<PlayerInputItemCreateLineBreaker>();
    ASSERT_TRUE(rocket);
    EXPECT_EQ(rocket->TargetCoord, (Coords{2, 0}));
    EXPECT_EQ(rocket->Direction, SimplifiedDirections::Vertical);
    // This draws once from each, so the two are still in step for the second half.
    EXPECT_EQ(random.Next(0, 1000000), untouched.Next(0, 1000000)) << "no draw was made";

    // The cell is given but not the direction, which costs one draw; the other generator makes one
    // by hand to match.
    const AutoBoostInstance drawn{"rocket", Coords{1, 0}};
    (void)factory.GetInputForAutoBoost({&drawn, 1}, board, false, random);
    (void)untouched.Next();
    EXPECT_EQ(random.Next(0, 1000000), untouched.Next(0, 1000000)) << "one draw was made";
}

TEST(AutoBoosters, FindNoCellAmongPowerUpsAndCrates) {
    AutoBoosterInputFactory factory;
    factory.AddBooster("bomb", "CreateBomb");
    const AutoBoostInstance bomb{"bomb"};
    RandomSystem random;
    // With no free cell the booster is left out and the result is empty; nothing is thrown.
    EXPECT_TRUE(factory.GetInputForAutoBoost({&bomb, 1}, ParseBoardPicture("* @ - %"), false, random).empty());
}

}  // namespace
}  // namespace QFN::Match3
