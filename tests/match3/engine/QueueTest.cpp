// The hit queue's timing, the equality of hits, and the areas that weigh targets.
#include <gtest/gtest.h>

#include "match3/engine/DamageArea.h"
#include "match3/engine/DamageCounter.h"
#include "match3/engine/Queue.h"
#include "match3/model/BoardPicture.h"

namespace QFN::Match3 {
namespace {

// Puts hits into a Queue with append calls, moves time on with Shift and reads back which hits
// come due, how many and in what order. HitOn supplies the hits and gives each a new id from a
// static counter; since equality ignores ids, two default hits on one cell still merge when they
// wait the same delay. Hits point at cells of the local board, which has to outlive the queue's
// use of them. The closing tests do without a queue: they check how a HitIdentifier matches, which
// cells a DamageArea covers and aims at, and when a DamageCounter forgets.
Hit HitOn(Cell& cell, DamageSource source = DamageSource::Bomb, int hitSourceUid = -1) {
    static int counter = 0;
    return {.Target = &cell,
            .Params = {.Coords = cell.Coords, .DamageSource = source, .HitSourceUid = hitSourceUid},
            .HitId = counter++};
}

// The three equal hits stay apart because their delays differ. The first shift brings the hit of
// delay 1 due and nobody takes it, so the second shift drops it and brings the hit of delay 2 due.
// The take after that finds one hit, not two, and the third shift leaves the queue empty.
TEST(Queue, HitsWaitTheirDelayAndThoseNotTakenWhenDueAreDropped) {
    Grid board = ParseBoardPicture("R G");
    Cell& red = *board.GetCell({0, 0});
    Queue queue;
    queue.AppendHit(0, HitOn(red));
    queue.AppendHit(1, HitOn(red));
    queue.AppendHit(2, HitOn(red));

    EXPECT_EQ(queue.GetCurrentHits().size(), 1);
    EXPECT_TRUE(queue.GetCurrentHits().empty()) << "taken once";
    queue.Shift(board);
    queue.Shift(board);
    EXPECT_EQ(queue.GetCurrentHits().size(), 1) << "the hit of delay 1 was due after the first shift and went";
    queue.Shift(board);
    EXPECT_FALSE(queue.HasSomething());
}

TEST(Queue, TakesTheDueHitsInTheirOrderInPlaceOfWhatTheBatchHeld) {
    Grid board = ParseBoardPicture("R G B");
    Queue queue;
    // Delay first, then column: the hits on columns 2, 0 and 1 are due at once, and the earlier
    // one on column 0 waits for a shift.
    for (const auto& [delay, x] : std::vector<std::pair<int, int>>{{0, 2}, {1, 0}, {0, 0}, {0, 1}})
        queue.AppendHit(delay, HitOn(*board.GetCell({x, 0})));

    // The batch starts with a stale hit on column 1. Had the take added to it, the columns would
    // read 1, 2, 0, 1.
    std::vector<Hit> batch{HitOn(*board.GetCell({1, 0}))};
    ASSERT_TRUE(queue.TakeCurrentHits(batch));
    std::vector<int> columns;
    for (const Hit& hit : batch) columns.push_back(hit.Target->Coords.X);
    EXPECT_EQ(columns, (std::vector<int>{2, 0, 1}));
    // A take that finds nothing due still empties the batch, so a caller cannot handle the last
    // batch twice.
    EXPECT_FALSE(queue.TakeCurrentHits(batch));
    EXPECT_TRUE(batch.empty());
    queue.Shift(board);
    ASSERT_TRUE(queue.TakeCurrentHits(batch)) << "the hit of delay 1 is due after a shift";
    EXPECT_EQ(batch.size(), 1u);

    // Those that waited come before those that arrive due after the shift, whatever order their queues were in.
    Queue waited;
    // The hit on column 2 waits in this queue, and the one on column 0 comes with the appended
    // queue, where it was added after a hit of longer delay. One shift brings both due, in the
    // order 2, 0.
    waited.AppendHit(1, HitOn(*board.GetCell({2, 0})));
    Queue late;
    late.AppendHit(2, HitOn(*board.GetCell({1, 0})));
    late.AppendHit(1, HitOn(*board.GetCell({0, 0})));
    waited.Append(std::move(late));
    waited.Shift(board);
    // This hit is due at once but arrives after the shift, so it stands last. Column 1 also has
    // the hit of delay 2, which still has one shift to wait and so does not merge with this one.
    waited.AppendHit(0, HitOn(*board.GetCell({1, 0})));
    ASSERT_TRUE(waited.TakeCurrentHits(batch));
    columns.clear();
    for (const Hit& hit : batch) columns.push_back(hit.Target->Coords.X);
    EXPECT_EQ(columns, (std::vector<int>{2, 0, 1}));
    waited.Shift(board);
    EXPECT_EQ(waited.GetCurrentHits().size(), 1u) << "the hit of delay 2";
}

TEST(Queue, EqualHitsMergeAtOneDelayOnly) {
    Grid board = ParseBoardPicture("R G");
    Cell& red = *board.GetCell({0, 0});
    Hit first = HitOn(red, DamageSource::Adjacent, 7);
    Hit other = HitOn(red, DamageSource::Adjacent, 7);
    other.Params.Coords = {5, 5};
    other.SourceKind = TileKinds::Blue;
    other.AdditionalEffect = AdditionalEffect::RowClearer;
    EXPECT_EQ(first, other) << "ids, places, colours and effects take no part";

    Hit otherSource = HitOn(red, DamageSource::Adjacent, 8);
    Hit otherTarget = HitOn(*board.GetCell({1, 0}), DamageSource::Adjacent, 7);
    Hit sameImmune = first;
    Hit copiedImmune = first;
    // The two lists hold the same number but are separate objects, which is enough to make the
    // hits differ.
    sameImmune.ImmuneTiles = std::make_shared<const std::vector<int>>(std::vector{1});
    copiedImmune.ImmuneTiles = std::make_shared<const std::vector<int>>(std::vector{1});
    EXPECT_NE(first, otherSource);
    EXPECT_NE(first, otherTarget);
    EXPECT_NE(sameImmune, copiedImmune) << "immune lists are told apart by identity";

    Queue queue;
    queue.AppendHit(0, Hit(first));
    queue.AppendHit(0, Hit(other));
    // The same hit at delay 1 does not merge with those at delay 0. The take below removes the due
    // one, so only this hit is left when the queue is appended.
    queue.AppendHit(1, Hit(other));
    EXPECT_EQ(queue.GetCurrentHits().size(), 1);
    Queue merged;
    merged.AppendHit(0, Hit(first));
    merged.Append(std::move(queue));
    // The shift drops the hit that was due in merged and brings the appended one due. Had the
    // append moved that hit to delay 0, it would be gone by now and the count would be 0.
    merged.Shift(board);
    EXPECT_EQ(merged.GetCurrentHits().size(), 1) << "an appended queue keeps its own delays";
}

TEST(Queue, NeighboursHitsStandAmongTheOthersInTheOrderOfTheirComing) {
    Grid board = ParseBoardPicture("R G B Y");
    const auto cell = [&](int x) { return board.GetCell({x, 0}); };
    // The helper takes the source uid before the id, while NeighbourHit is filled with the id
    // before the uid.
    const auto neighbourHit = [&](int x, int uid, int id) { return NeighbourHit{cell(x), id, uid, TileKinds::Red}; };
    const auto order = [](const std::vector<Hit>& hits) {
        std::vector<std::pair<int, int>> columnsAndIds;
        for (const Hit& hit : hits) columnsAndIds.emplace_back(hit.Target->Coords.X, hit.HitId);
        return columnsAndIds;
    };

    Queue queue;
    queue.AppendNeighbourHit(neighbourHit(1, 7, 10));
    Hit bomb = HitOn(*cell(0));
    bomb.HitId = 11;
    queue.AppendHit(0, std::move(bomb));
    queue.AppendNeighbourHit(neighbourHit(1, 7, 12));  // equal to the first: dropped
    queue.AppendNeighbourHit(neighbourHit(1, 8, 13));
    queue.AppendHit(0, neighbourHit(3, 9, 14).ToHit());
    queue.AppendHit(0, neighbourHit(1, 8, 15).ToHit());  // a hit like any, equal to a neighbour's: dropped
    Queue appended;
    appended.AppendHit(0, neighbourHit(2, 9, 16).ToHit());
    appended.AppendNeighbourHit(neighbourHit(3, 9, 17));  // equal to one of the other queue, which does not look
    queue.Append(std::move(appended));
    EXPECT_TRUE(queue.HasDueHits());

    const std::vector<std::pair<int, int>> expected{{1, 10}, {0, 11}, {1, 13}, {3, 14}, {2, 16}, {3, 17}};
    // GetCurrentHits takes the hits away, so the copy is spent on it and the queue itself stays
    // full for the take into two lists.
    Queue copy = queue;
    EXPECT_EQ(order(copy.GetCurrentHits()), expected);

    std::vector<Hit> batch;
    std::vector<NeighbourHit> neighbours;
    // The take splits the six by kind: ids 11, 14 and 16 go to the batch, and 10, 13 and 17 to the
    // neighbours. PutInPlace then weaves the neighbours back among the others, to the same order
    // that the copy gave.
    ASSERT_TRUE(queue.TakeCurrentHits(batch, neighbours));
    EXPECT_EQ(batch.size(), 3u);
    EXPECT_EQ(neighbours.size(), 3u);
    EXPECT_FALSE(queue.HasDueHits());
    Queue::PutInPlace(batch, neighbours);
    EXPECT_EQ(order(batch), expected);
    EXPECT_TRUE(neighbours.empty());
    const Hit& made = batch.front();
    EXPECT_EQ(made, (Hit{.Target = cell(1),
                         .Params = {.DamageSource = DamageSource::Adjacent, .HitSourceUid = 7},
                         .BusyWait = Match3Settings::BusyTimeOnStickerRemoval}));
    // Equality leaves out the place and the colour, so these two need checks of their own.
    EXPECT_EQ(made.Params.Coords, (Coords{1, 0}));
    EXPECT_EQ(made.SourceKind, TileKinds::Red);

    queue.AppendNeighbourHit(neighbourHit(0, 1, 20));
    queue.Shift(board);
    EXPECT_FALSE(queue.HasSomething()) << "a neighbour's hit not taken when due is dropped like any";
}

TEST(Queue, AHitMeetsItsEqualHoweverThatCameToBeDue) {
    Grid board = ParseBoardPicture("R G");
    Cell& red = *board.GetCell({0, 0});
    Cell& green = *board.GetCell({1, 0});
    // Starts with a green hit due, lets bringDue change what is due, then adds the same red hit
    // twice. The count tells whether the green hit is still there and whether the reds merged with
    // one another and with a red one already due.
    const auto dueAfter = [&](const std::function<void(Queue&)>& bringDue) {
        Queue queue;
        queue.AppendHit(0, HitOn(green));
        bringDue(queue);
        queue.AppendHit(0, HitOn(red));
        queue.AppendHit(0, HitOn(red));
        return queue.GetCurrentHits().size();
    };
    EXPECT_EQ(dueAfter([](Queue&) {}), 2u) << "the green hit and one red";
    EXPECT_EQ(dueAfter([&](Queue& queue) {
                  queue.AppendHit(1, HitOn(red));
                  queue.Shift(board);
              }),
              1u)
        << "a shift drops the green hit and brings the red one due";
    EXPECT_EQ(dueAfter([&](Queue& queue) {
                  Queue other;
                  other.AppendHit(0, HitOn(red));
                  queue.Append(std::move(other));
              }),
              2u)
        << "an appended queue's due hit";
    EXPECT_EQ(dueAfter([&](Queue& queue) {
                  // The take replaces this red hit with the green one, and AdoptRoom then gets the
                  // list with the green hit still in it. The count of 1 shows that only the list's
                  // memory is reused: the green hit does not come back, and the first new red one
                  // is not mistaken for a duplicate.
                  std::vector<Hit> batch{HitOn(red)};
                  queue.TakeCurrentHits(batch);
                  queue.AdoptRoom({std::move(batch), {}});
              }),
              1u)
        << "a taken batch leaves nothing due";
}

TEST(Queue, TheListsOfAQueueThatDiesServeTheNextWithTheirHitsGone) {
    Grid board = ParseBoardPicture("R G");
    Cell& red = *board.GetCell({0, 0});
    // Larger than any list that another queue of the thread left, so that it is the one found below.
    constexpr std::size_t Large = 1000;
    std::vector<Hit> batch;
    const Hit* memory = nullptr;
    {
        Queue effect;
        effect.ReserveDueHits(Large);
        effect.AppendHit(0, HitOn(red));
        ASSERT_TRUE(effect.TakeCurrentHits(batch));
        // The address is kept only to be compared below; it is never read through.
        memory = batch.data();
        ASSERT_FALSE(effect.TakeCurrentHits(batch)) << "with none due, the queue takes back the larger room";
        EXPECT_EQ(batch.capacity(), 0u) << "and the smaller goes to the spares";
    }

    Queue next;
    // The effect queue died at the end of its block and left its large list to the spares. Asking
    // for the same room finds that list, so the next take hands out the same address.
    next.ReserveDueHits(Large);
    next.AppendHit(0, HitOn(*board.GetCell({1, 0})));
    ASSERT_TRUE(next.TakeCurrentHits(batch));
    EXPECT_EQ(batch.data(), memory) << "the dead queue's room";
    ASSERT_EQ(batch.size(), 1u) << "and none of its hits";
    EXPECT_EQ(batch.front().Target->Coords, (Coords{1, 0}));
}

TEST(Queue, BusyCellsAreFreedAfterTheirCountOfShifts) {
    Grid board = ParseBoardPicture("R G");
    Cell& red = *board.GetCell({0, 0});
    Cell& green = *board.GetCell({1, 0});
    red.IsBusy = 1;
    green.IsBusy = 2;
    green.State |= CellState::InvinvibleWhileBusy;
    Queue queue;
    queue.AddBusyCell(red);
    queue.AddBusyCell(green);
    queue.Shift(board);
    EXPECT_EQ(red.IsBusy, 0);
    // The count of green has gone from 2 to 1, and the flag stays until it reaches 0.
    EXPECT_TRUE(green.Is(CellState::InvinvibleWhileBusy));
    queue.Shift(board);
    EXPECT_EQ(green.IsBusy, 0);
    EXPECT_FALSE(green.Is(CellState::InvinvibleWhileBusy));
    EXPECT_FALSE(queue.HasSomething());
}

TEST(Queue, AnEndHitFollowsItsTileAndGoesWithIt) {
    Grid board = ParseBoardPicture("* G |");
    Queue queue;
    queue.AppendSingleHitForEndTiles(HitOn(*board.GetCell({0, 0}), DamageSource::EndGame));
    queue.AppendSingleHitForEndTiles(HitOn(*board.GetCell({2, 0}), DamageSource::EndGame));
    queue.AddHitForEndCell(HitOn(*board.GetCell({1, 0}), DamageSource::EndGame));
    EXPECT_FALSE(queue.HasSomething()) << "end hits wait for a quiet board";
    EXPECT_TRUE(queue.HasEndTilesToBlow());

    // The bomb moves to column 1 and the rocket is removed, both after their hits were added. The
    // bomb's hit must now point at column 1, which is also where the hit on the bare cell was put,
    // so only the missing TileId tells that second hit from the bomb's.
    board.SwapTiles(*board.GetCell({0, 0}), *board.GetCell({1, 0}));
    board.HardRemoveTile(*board.GetCell({2, 0}), 0);
    const auto bomb = queue.GetEndHit(board);
    ASSERT_TRUE(bomb);
    EXPECT_EQ(bomb->Hit.Target->Coords, (Coords{1, 0}));
    const auto cell = queue.GetEndHit(board);
    ASSERT_TRUE(cell) << "the gone rocket's hit is dropped for the cell's";
    EXPECT_FALSE(cell->TileId);
    EXPECT_FALSE(queue.GetEndHit(board));
}

TEST(HitIdentifier, WithoutCoordinatesItStandsForEveryCellOfItsTile) {
    const HitIdentifier anywhere{DamageSource::Bomb, 3, 9, std::nullopt};
    const HitIdentifier here{DamageSource::Bomb, 3, 9, Coords{1, 1}};
    const HitIdentifier there{DamageSource::Bomb, 3, 9, Coords{2, 1}};
    EXPECT_TRUE(anywhere.Matches(here));
    EXPECT_TRUE(here.Matches(anywhere));
    EXPECT_FALSE(here.Matches(there));
    // These three differ from here in one field each, so every field has to agree for a match.
    EXPECT_FALSE(here.Matches({DamageSource::Bomb, 4, 9, Coords{1, 1}}));
    EXPECT_FALSE(here.Matches({DamageSource::Bomb, 3, 8, Coords{1, 1}}));
    EXPECT_FALSE(here.Matches({DamageSource::MultiBomb, 3, 9, Coords{1, 1}}));
}

TEST(DamageArea, ReachesPastTheBoardAndAimsShortOfALinesEnd) {
    const Grid board = ParseBoardPicture("R G B / G B R / B R G");
    const DamageArea bomb(TileSpeciality::Bomb, {0, 0}, board);
    const std::vector<Coords> all = bomb.GetAllCoords();
    // The bomb reaches two cells each way, 5 by 5 around the corner. Only x and y from 0 to 2 lie
    // on the board, which leaves 25 - 9 = 16 places without a cell.
    EXPECT_EQ(all.size(), 25);
    EXPECT_EQ(std::ranges::count_if(all, [&](Coords coords) { return !board.GetCell(coords); }), 16);
    EXPECT_EQ(all.front(), (Coords{-2, -2}));
    EXPECT_EQ(all[1], (Coords{-2, -1})) << "x outer, y inner";
    RandomSystem random;
    EXPECT_EQ(bomb.GetTargetCoords(random), (Coords{0, 0}));
    // A propeller's area has no aim of its own and answers with a place outside the grid.
    EXPECT_EQ(DamageArea(TileSpeciality::Propeller, {1, 1}, board).GetTargetCoords(random), Coords::OutOfGrid);

    const DamageArea row(TileSpeciality::RowBreaker, {1, 2}, board);
    EXPECT_TRUE(row.Contains({2, 2}));
    EXPECT_FALSE(row.Contains({2, 1}));
    // The row has columns 0 to 2, and the aim is drawn from 0 and 1 only. It is random, hence the
    // many draws.
    for (int draw = 0; draw < 50; ++draw) {
        const Coords target = row.GetTargetCoords(random);
        EXPECT_EQ(target.Y, 2);
        EXPECT_TRUE(target.X == 0 || target.X == 1) << target.ToString();
    }
}

TEST(DamageCounter, CountsByStepAndByTurn) {
    DamageCounter counter;
    EXPECT_EQ(counter.GetCountForDamagePerTurn(4, DamageSource::Bomb), 0);
    counter.IncrementDamageCountPerStep(4, DamageSource::Bomb);
    counter.IncrementDamageCountPerStep(4, DamageSource::Bomb);
    counter.IncrementDamageCountPerTurn(4, DamageSource::Bomb);
    counter.AddTileHitId(11);
    EXPECT_EQ(counter.GetCountForDamagePerStep(4, DamageSource::Bomb), 2);
    EXPECT_EQ(counter.GetCountForDamagePerStep(4, DamageSource::Adjacent), 0);
    // Ending a step clears the count of the step alone; the turn's count and the hit ids last
    // until ClearPerTurn.
    counter.ClearPerStep();
    EXPECT_EQ(counter.GetCountForDamagePerStep(4, DamageSource::Bomb), 0);
    EXPECT_EQ(counter.GetCountForDamagePerTurn(4, DamageSource::Bomb), 1);
    EXPECT_TRUE(counter.IsFiltered(11));
    counter.ClearPerTurn();
    EXPECT_FALSE(counter.IsFiltered(11));
    EXPECT_EQ(counter.GetCountForDamagePerTurn(4, DamageSource::Bomb), 0);
}

}  // namespace
}  // namespace QFN::Match3
