/*
 * Checks the containers and list helpers on small inputs whose results can be worked out by hand,
 * with most of the weight on the edges: emptied entries, full buffers, missing keys and indexes
 * out of range. Sorting and the octree are checked on seeded random data instead, against a plain
 * and slower way to the same answer. Seeds are set within the tests, so a failure comes back the
 * same on the next run.
 */
#include "util/BoundsOctree.h"
#include "util/CircularBuffer.h"
#include "util/Deque.h"
#include "util/DictionaryExtensions.h"
#include "util/EnumExtensions.h"
#include "util/FixedSizeQueue.h"
#include "util/Holders.h"
#include "util/Multimap.h"
#include "util/NamedMap.h"
#include "util/Pool.h"
#include "util/SortedNumberedMultiMap.h"

namespace QFN {
namespace {

using testing::ElementsAre;

// Copies the items in the order in which the range gives them, so that views and containers alike
// can be matched against a plain list.
std::vector<int> Listed(auto&& range) {
    std::vector<int> items;
    for (const int item : range) items.push_back(item);
    return items;
}

TEST(SortedNumberedMultiMap, KeepsNumbersAscendingAndItemsInOrder) {
    SortedNumberedMultiMap<int> map, other;
    map.Add(5, 50);
    map.Add(0, 1);
    other.Add(5, 51);
    other.Add(2, 20);
    // Items under a number that both maps have are joined, the other map's last: 5 holds 50 and
    // then 51. Reading in reverse turns the items round as well as the numbers.
    map.Append(other);
    EXPECT_THAT(Listed(map.ReversedElements()), ElementsAre(51, 50, 20, 1));
    EXPECT_FALSE(map.GetFromNumber(4));

    const Log::Capture log;
    // Every number goes down by one: 2 becomes 1 and 5 becomes 4. Nought would become -1, so its
    // entry is dropped and logged.
    map.Shift();
    EXPECT_THAT(Listed(map.Numbers()), ElementsAre(1, 4));
    EXPECT_TRUE(map.ContainsAt(4, 51));
    EXPECT_EQ(log.Count("Negative number"), 1);
}

TEST(SortedNumberedMultiMap, ReplacingLeavesOneOfTheTypeAndEmptiedEntries) {
    SortedNumberedMultiMap<std::variant<int, char>> map;
    map.Add(1, 10);
    map.Add(3, 'a');
    // The old int, 10, is taken out from under 1, and 30 goes in under 3 next to the char, which
    // is of another type. The emptied entry 1 still counts as the smallest number until it is
    // cleared away.
    map.ReplaceOfSameType(3, 30);
    EXPECT_THAT(*map.GetFromNumber(3), ElementsAre('a', 30));
    EXPECT_EQ(map.MinNumber(), 1);
    map.RemoveEmptyCollections();
    EXPECT_EQ(map.MinNumber(), 3);
}

TEST(Deque, GrowsChecksAndRolls) {
    Deque<int> deque(std::vector{1, 2, 3});
    // A full deque doubles, from 3 to 6. The insertion below needs room for 4 + 3 = 7, more than
    // the 6 there are, and gets exactly that.
    deque.AddToFront(0);
    EXPECT_EQ(deque.Capacity(), 6);
    deque.InsertRange(1, std::array{7, 8, 9});
    EXPECT_EQ(deque.Capacity(), 7);
    // The arguments are a start and a count: from 0, 7, 8, 9, 1, 2, 3 this takes out 8, 9 and 1.
    // The same call then fails, as only two items are left from index 2 on.
    deque.RemoveRange(2, 3);
    EXPECT_THAT(Listed(deque), ElementsAre(0, 7, 2, 3));
    EXPECT_THROW(deque.RemoveRange(2, 3), std::invalid_argument);
    EXPECT_THROW(Deque<int>().GetLast(), std::out_of_range);

    LoopDeque<int> ring(std::vector{1, 2, 3});
    // Looking for an item that is not there reports failure and leaves the ring fit for the next
    // roll.
    EXPECT_FALSE(ring.RollUntil(9));
    EXPECT_TRUE(ring.RollUntil(3));
    EXPECT_THAT(Listed(ring), ElementsAre(3, 1, 2));
}

TEST(BoundedQueues, DropWhatNoLongerFits) {
    CircularBuffer<int> ring(3);
    FixedSizeQueue<int> queue(3);
    std::vector<int> dropped;
    queue.OnElementDequeued = [&](int item) { dropped.push_back(item); };
    for (const int item : {1, 2, 3, 4}) {
        ring.PushBack(item);
        queue.Enqueue(item);
    }
    // Room is made at the far end: the ring holds 2, 3, 4, and a 0 at the front pushes out the 4.
    // At the back it was the oldest item, 1, that went.
    ring.PushFront(0);
    EXPECT_THAT(ring.ToArray(), ElementsAre(0, 2, 3));
    EXPECT_THROW(ring[-1], std::out_of_range);
    EXPECT_THAT(Listed(queue), ElementsAre(2, 3, 4));
    EXPECT_THAT(dropped, ElementsAre(1));
}

TEST(Multimap, AKeyLeavesWithItsLastValue) {
    Multimap<std::string, int> map;
    for (const auto& [key, value] : {std::pair{"j", 1}, {"j", 2}, {"k", 1}}) map.Add(key, value);
    // This empties "k", which leaves the map, while "j" keeps its 2.
    map.RemoveFromEverywhere(1);
    EXPECT_THAT(map.Keys(), ElementsAre("j"));
    // Removing by range keeps the key even when its last value goes. The later Remove finds no 7,
    // but it does find the list empty and drops the key.
    map.RemoveRange("j", 0, 1);
    EXPECT_TRUE(map.ContainsKey("j"));
    map.Remove("j", 7);
    EXPECT_EQ(map.Count(), 0);
}

TEST(NamedMap, AMissingNameGivesADefaultRecord) {
    NamedMap<NamedNumber> map({{"c", 3}, {"a", 1}});
    map.Add({"b", 2});
    EXPECT_EQ(map.BinarySearch("b").Number, 2);
    EXPECT_EQ(map.BinarySearch("bb").Number, 0);
}

TEST(Pool, KeepsAtMostItsLimitAndResetsWhatComesBack) {
    struct Item {
        int uses = 1;
        void Reset() { uses = 0; }
    };
    // The pool starts empty and keeps two items at most, so the third one freed is let go. The
    // first two obtained come back reset to 0 uses, and the third is new, with 1.
    Pool<Item> pool(0, 2);
    for (int i = 0; i < 3; ++i) pool.Free(std::make_unique<Item>());
    EXPECT_EQ(pool.Peak(), 2);
    EXPECT_THAT((std::array{pool.Obtain()->uses, pool.Obtain()->uses, pool.Obtain()->uses}), ElementsAre(0, 0, 1));
}

TEST(Sorting, TimSortAgreesWithAStableSort) {
    // Only the tens are compared, so among numbers below 60 there are many ties. The lists then
    // match only if equal items keep their first order.
    const auto byTens = [](int a, int b) { return a / 10 < b / 10; };
    Random::Seed(1);
    for (int size = 0; size < 70; ++size) {
        std::vector<int> list(size);
        for (int& item : list) item = Random::Range(0, 60);
        auto expected = list;
        std::ranges::stable_sort(expected, byTens);
        TimSort(list, byTens, 1 + size % 8);
        ASSERT_EQ(list, expected);
    }
    const std::vector sorted{11, 15, 12, 30};
    // The search goes by tens and then looks for the item itself among its equals: 12 is found at
    // 2. For 13 there are equals but not the item, which gives -1; for 20 there are none, which
    // gives the complement of the place where it would go, 3.
    EXPECT_EQ(BinarySearchReference(sorted, 12, byTens), 2);
    EXPECT_EQ(BinarySearchReference(sorted, 13, byTens), -1);
    EXPECT_EQ(BinarySearchReference(sorted, 20, byTens), ~3);
}

TEST(Lists, ItemsMoveAndMerge) {
    // Each row holds from, to, the place returned and the result. The target counts before the
    // item is taken out, so moving 0 to 2 lands at 1. A target past the end means the end, and a
    // source past the end moves nothing and returns -1.
    const std::tuple<int, int, int, std::string> moves[] = {
        {0, 2, 1, "bacd"}, {3, 1, 1, "adbc"}, {0, 4, 3, "bcda"}, {3, 10, 3, "abcd"}, {4, 0, -1, "abcd"}};
    for (const auto& [from, to, place, result] : moves) {
        std::string list = "abcd";
        EXPECT_EQ(MoveFromTo(list, from, to), place);
        EXPECT_EQ(list, result);
    }
    std::vector original{10, 20};
    // Items are the same if their tens are: 20 stays in the list as 21, 10 has no match and goes,
    // and the new 30 and 40 come before what was kept.
    UpdateListWithNewValuesAndKeepExistingItemsOrder(original, {30, 21, 40},
                                                     [](int a, int b) { return a / 10 == b / 10; });
    EXPECT_THAT(original, ElementsAre(30, 40, 21));
    // Of items that compare equal, the last one wins.
    EXPECT_EQ(WithMaxValue(std::vector{21, 22, 3}, [](int a, int b) { return a / 10 < b / 10; }), 22);
    // A null is printed, but it is neither numbered nor counted among the rows.
    EXPECT_EQ(ToText(std::vector<const char*>{"x", nullptr, "y"}, "H"), "H [rows: 2]\n1: x\nnull\n2: y");

    std::string swapped = "abcd";
    // The last item fills the gap, so "abcd" without its "b" becomes "adc" and the order is not
    // kept.
    EXPECT_TRUE(RemoveSwapBack(swapped, 'b'));
    EXPECT_FALSE(RemoveSwapBack(swapped, 'x'));
    EXPECT_EQ(swapped, "adc");
    std::string empty;
    EXPECT_THROW(RemoveAtSwapBack(empty, 0), std::out_of_range);
}

TEST(Draws, ASeededShuffleMovesEveryItemAndWeightsCount) {
    std::vector first{0, 1, 2, 3, 4, 5};
    auto second = first;
    Shuffle(first, 7);
    Shuffle(second, 7);
    EXPECT_EQ(first, second);
    for (int i = 0; i < 6; ++i) EXPECT_NE(first[i], i);
    // A seeded order, such as the day's trivia, leaves the shared generator where it was: the boards dealt after it
    // must not be the same for every player.
    Random::Seed(42);
    const uint64_t next = Random::Next();
    Random::Seed(42);
    Shuffle(second, 7);
    EXPECT_EQ(Random::Next(), next);

    std::map<int, int> drawn;
    // Each number is its own weight: 3 has three parts in four, about 750 of 1000 draws, and 0
    // must never come up.
    for (int i = 0; i < 1000; ++i) ++drawn[GetRandomItemByWeight(std::array{0, 1, 3}, std::identity{})];
    EXPECT_EQ(GetSafe(drawn, 0), 0);
    EXPECT_NEAR(drawn[3], 750, 50);
}

QFN_ENUM(Letter, int, Unknown, A);

TEST(Enums, UnknownKeysCompeteForTheDefaultMember) {
    // Both "a" and "Bad" are unknown, as case matters, and fall to the same member; the first of
    // them, 2, is kept.
    const auto parsed = ParseEnumDictionary<Letter>(OrderedMap<std::string, int>{{"A", 1}, {"a", 2}, {"Bad", 3}});
    EXPECT_EQ(parsed, (OrderedMap<Letter, int>{{Letter::A, 1}, {Letter::Unknown, 2}}));
}

TEST(BoundsOctree, AnswersLikeASearchOfEveryBoxWhileItGrowsAndShrinks) {
    Random::Seed(3);
    const auto point = [] { return Vec3{Random::Range(-60.0f, 60.0f), Random::Range(-60.0f, 60.0f), 0}; };
    BoundsOctree<int> tree(10, {}, 1, 1.2f);
    std::map<int, Bounds> boxes;
    // The centres reach 60 to each side while the tree starts with a size of 10, so adding them
    // makes it grow.
    for (int id = 0; id < 200; ++id) tree.Add(id, boxes[id] = {point(), Vec3(Random::Range(0.1f, 9.0f))});
    for (int id = 0; id < 200; ++id) {
        const Bounds probe{point(), Vec3(50)};
        std::vector<int> found, expected;
        tree.GetColliding(found, probe);
        for (const auto& [other, box] : boxes)
            if (box.Intersects(probe)) expected.push_back(other);
        ASSERT_THAT(found, testing::UnorderedElementsAreArray(expected));
        // Both ways of removing take turns, by the item alone and by the item with its box, and
        // each round searches a smaller tree.
        ASSERT_TRUE(id % 2 ? tree.Remove(id) : tree.Remove(id, boxes[id]));
        boxes.erase(id);
    }
    // A box without finite bounds is refused. The count of nought also shows that all 200 others
    // are gone.
    tree.Add(1, {{}, Vec3(INFINITY)});
    EXPECT_EQ(tree.Count(), 0);
}

TEST(BoundsOctree, AnswersRaysAndFrustums) {
    BoundsOctree<int> tree(10, {}, 1, 1);
    tree.Add(1, {{0.5f, 0, 0}, Vec3(0.2f)});
    tree.Add(2, {{4, 0, 0}, Vec3(1)});
    // The planes of the identity matrix enclose the cube from -1 to 1, which holds the first box
    // and not the second.
    EXPECT_THAT(tree.GetWithinFrustum(FrustumPlanes(Mat4(1))), ElementsAre(1));
    // The second box is 1 wide around x = 4, so its near side is at 3.5, exactly 1.5 from the
    // ray's start at 2.
    EXPECT_TRUE(tree.IsColliding(Ray{{2, 0, 0}, {1, 0, 0}}, 1.5f));
    EXPECT_FALSE(tree.IsColliding(Ray{{2, 0, 0}, {1, 0, 0}}, 1.4f));
}

}  // namespace
}  // namespace QFN
