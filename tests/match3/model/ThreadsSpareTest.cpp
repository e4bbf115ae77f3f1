#include "match3/model/ThreadsSpare.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace QFN::Match3 {
namespace {

struct Lists {
    std::vector<int> Memory;
};

/// Asks for the spare as it dies, as an object that its thread destroys after the spare does.
struct LateUser {
    Lists** Seen;
    explicit LateUser(Lists** seen) : Seen(seen) {}
    LateUser(const LateUser&) = delete;
    LateUser& operator=(const LateUser&) = delete;
    ~LateUser() { *Seen = ThreadsSpare<Lists>::Get(); }
};

TEST(ThreadsSpare, ServesTheCallersOfOneThreadAndIsGoneForWhatDiesAfterIt) {
    Lists* mine = ThreadsSpare<Lists>::Get();
    ASSERT_NE(mine, nullptr);
    mine->Memory.reserve(32);
    EXPECT_EQ(ThreadsSpare<Lists>::Get(), mine);

    bool othersIsItsOwn = false;
    Lists* seenLate = mine;
    std::thread([&] {
        thread_local LateUser late(&seenLate);  // made before the spare, and so destroyed after it
        Lists* others = ThreadsSpare<Lists>::Get();
        othersIsItsOwn = others != nullptr && others != mine && others->Memory.capacity() == 0;
    }).join();
    EXPECT_TRUE(othersIsItsOwn);
    EXPECT_EQ(seenLate, nullptr);
    EXPECT_EQ(ThreadsSpare<Lists>::Get(), mine);
    EXPECT_EQ(mine->Memory.capacity(), 32u);
}

TEST(ThreadsSpare, AKeptListTakesTheMemoryTheLastOneLeftButNoneOfItsContentsAndNoneThatALivingListHolds) {
    const int* memory = nullptr;
    {
        KeptList<std::vector<int>> first;
        first->assign(40, 7);
        memory = first->data();
    }
    KeptList<std::vector<int>> second;
    EXPECT_TRUE(second->empty());
    EXPECT_EQ(second->data(), memory);
    EXPECT_GE(second->capacity(), 40u);

    // A list made while the second lives, as a look-ahead's copy, has its own memory and the contents.
    second->push_back(3);
    const KeptList<std::vector<int>> copy = second;
    EXPECT_NE(copy->data(), memory);
    EXPECT_EQ(*copy, *second);
}

}  // namespace
}  // namespace QFN::Match3
