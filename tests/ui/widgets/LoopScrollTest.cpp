/*
 * Scrolls, drags and edits a list that keeps row nodes only for the entries near its viewport, and
 * checks that the right rows stand in the right places afterwards. Fill gives entry i the integer
 * i as its model, and the spawn handler writes that integer into the row's node name, which is how
 * a test tells rows apart. Most tests end a change with enough time for its animation to finish
 * and then call ExpectInOrder, which also demands that nothing is still animating.
 */
#include "WidgetFixture.h"
#include "engine/render/Groups.h"
#include "ui/widgets/list/LoopScrollAnimaionController.h"
#include "ui/widgets/list/LoopScrollSnappedItemVisibilitySwitcher.h"

namespace QFN {
namespace {

// The distance between the tops of neighbouring rows. ExpectInOrder turns scroll positions into
// indices with it, so it has to agree with the LoopRow template.
constexpr float RowHeight = 152;

class LoopScrollTest : public WidgetFixture {
protected:
    LoopScrollTest() {
        // The any_cast throws for a model that is not an int, so entries added by a test need int
        // models too.
        list.onItemSpawnedEvent.Add(engine, [this](LoopScrollListItem& item, const std::any& model, int) {
            item.GetNode().name = std::to_string(std::any_cast<int>(model));
            ++spawned;
        });
    }

    void Fill(int count) {
        list.contentModel.clear();
        for (int i = 0; i < count; ++i) list.contentModel.push_back({i, row});
        list.ReinitializeVisibleListItems();
        list.RefreshVisibleListItemsAndLayout();
        engine.Step();
    }

    /// Every entry in the viewport has one row, of its own model and in its own place.
    void ExpectInOrder() {
        // Pulled past its start, the list has a negative position, which counts as row 0 here. The
        // 1 taken off below leaves out a row whose top only touches the viewport's lower edge. An
        // empty model gives a last index of -1, and the loop does not run.
        const int first = std::max(list.contentPosition() / RowHeight, 0.0f);
        const int last = std::min<int>((list.contentPosition() + list.viewRect().Size().y - 1) / RowHeight,
                                       list.contentModel.size() - 1);
        for (int i = first; i <= last; ++i) {
            const auto& item = list.listInstances()[i]->listItem;
            // A failed ASSERT leaves only this helper; the calling test carries on.
            ASSERT_TRUE(item) << i;
            EXPECT_EQ(item->GetNode().name, std::to_string(std::any_cast<int>(list.contentModel[i].model)));
            EXPECT_EQ(item->GetNode().Position(), Vec2(0, -i * RowHeight)) << i;
        }
        const auto hasRow = [](const LoopScroll::Instance& instance) { return instance->isInitialized; };
        // A row node left behind after its entry was released would make the two counts differ.
        EXPECT_EQ(list.content().ChildCount(), std::ranges::count_if(list.listInstances(), hasRow));
        EXPECT_LE(list.content().ChildCount(), 12);
        EXPECT_FALSE(animations.IsPlayingAnimation());
    }

    const Asset<Template> row = "LoopRow";
    LoopScroll& list = Make<LoopScroll>("LoopList");
    // Has to stay below list, whose node it is taken from: members are initialised in the order of
    // declaration.
    LoopScrollAnimaionController& animations = list.GetNode().Require<LoopScrollAnimaionController>();
    int spawned = 0;
};

TEST_F(LoopScrollTest, AJumpMakesOnlyTheRowsThatAreSeen) {
    Fill(10000);
    for (const float position : {1.5f, 0.5f, 0.0f}) {
        spawned = 0;
        list.SetContentNormalizedPosition(position);
        engine.Step();
        ExpectInOrder();
        EXPECT_LE(spawned, 8);
        EXPECT_EQ(list.ScrollStateObject->IsActive(), position < 1);
    }
}

TEST_F(LoopScrollTest, GlidesAfterADragAndSpringsBackFromTheEnd) {
    Fill(100);
    Drag({0, -300}, {0, 300}, 10);
    const float released = list.contentPosition();
    Pass(6);
    EXPECT_GT(list.contentPosition(), released + 500);
    ExpectInOrder();

    Fill(2);
    Pass(2);
    Drag({0, 300}, {0, -300}, 10);
    // Two rows leave nothing to scroll, so the drag pulls the list past its start, and the
    // position must return to 0 by itself.
    EXPECT_LT(list.contentPosition(), -20);
    Pass(2);
    EXPECT_NEAR(list.contentPosition(), 0, 0.1f);
    EXPECT_EQ(list.CalcNormalizedItemPosition(1), 0);
    ExpectInOrder();
}

TEST_F(LoopScrollTest, RemovalsAndMovesEndWithEveryRowInPlace) {
    Fill(40);
    animations.AnimatedRemoveItem(0);
    Pass(0.1);
    // Starts 0.1 s after the first removal, without waiting for that one to be reported as
    // finished.
    animations.AnimatedRemoveItem(2);
    Pass(2);
    ExpectInOrder();
    for (const auto [from, to] : {std::pair(1, 4), {4, 0}, {0, 3}, {2, 30}, {30, 1}}) {
        SCOPED_TRACE(fmt::format("{} to {}", from, to));
        const int moved = std::any_cast<int>(list.contentModel[from].model);
        animations.AnimatedMoveItemToPosition(from, to);
        Pass(2);
        EXPECT_EQ(std::any_cast<int>(list.contentModel[to].model), moved);
        ExpectInOrder();
    }
    // Two removals from 40 leave indices 0 to 37, so 38 is just past the end. Each of the three
    // calls must log one error, and taking them keeps the fixture's destructor from failing the
    // test.
    animations.AnimatedRemoveItem(38);
    animations.AnimatedMoveItemToPosition(0, 38);
    list.ChangeModelItemListIndex(-1, 99);
    EXPECT_EQ(TakeErrors(), 3);
}

TEST_F(LoopScrollTest, AnAnimatedRowIsKeptAndInsertionsMoveTheWindow) {
    Fill(100);
    const LoopScroll::Instance top = list.listInstances()[0];
    const Ref<LoopScrollListItem> kept = top->listItem;
    // While this flag is set, the row must keep its node under the content, however far the window
    // moves away.
    top->isAnimating = true;
    for (const float position : {0.02f, 0.1f, 0.5f}) {
        list.SetContentNormalizedPosition(position);
        engine.Step();
    }
    EXPECT_GT(list.visibleIndexStart, 0);
    EXPECT_EQ(top->listItem, kept);
    EXPECT_EQ(kept->GetNode().Parent(), &list.content());
    top->isAnimating = false;

    const int start = list.visibleIndexStart, count = list.visibleItemsCount;
    // An entry put in at the window's first index pushes the window down by one and leaves its
    // size alone. The next one, at start + 3, falls inside the window that now begins at start +
    // 1, so the window grows by one instead.
    list.InsertListItemToModel(start, -1, row);
    EXPECT_EQ(std::pair(list.visibleIndexStart, list.visibleItemsCount), std::pair(start + 1, count));
    list.InsertListItemToModel(start + 3, -2, row);
    EXPECT_EQ(std::pair(list.visibleIndexStart, list.visibleItemsCount), std::pair(start + 1, count + 1));
    list.ReinitializeVisibleListItems();
    list.RefreshVisibleListItemsAndLayout();
    ExpectInOrder();

    list.SetContentNormalizedPosition(0);
    engine.Step();
    ExpectInOrder();
    EXPECT_EQ(list.listInstances()[0]->listItem->GetNode().name, "0");
}

TEST_F(LoopScrollTest, AHighlightedRowTravelsToItsNewRank) {
    Fill(200);
    for (const auto [from, to] : {std::pair(10, 3), {3, 150}, {150, 0}}) {
        SCOPED_TRACE(fmt::format("{} to {}", from, to));
        int passed = 0;
        LoopScrollListItem* traveller = nullptr;
        animations.AnimatedMoveItemHighlightedWithAutofocus(
            from, to, [&](LoopScrollListItem* item) { traveller = item; }, [this](auto*) { heard.push_back("back"); },
            [&](auto*) { ++passed; }, [this] { heard.push_back("done"); });
        Pass(5);
        EXPECT_EQ(Heard(), (std::vector<std::string>{"back", "done"}));
        // The callback runs once for each rank passed, seen or not: 10 to 3 gives 7, and 3 to 150
        // gives 147.
        EXPECT_EQ(passed, std::abs(to - from));
        EXPECT_EQ(list.listInstances()[to]->listItem.Get(), traveller);
        ExpectInOrder();
    }
}

TEST_F(LoopScrollTest, HidingOrClearingEndsAHighlightedMove) {
    Fill(50);
    animations.AnimatedMoveItemHighlightedWithAutofocus(30, 2, {}, {}, {}, [this] { heard.push_back("hidden"); });
    Pass(0.1);
    // Hiding the list cuts the move short, yet its last callback must still come, and just once.
    // Clearing the model during the second move is held to the same rule.
    list.SetActive(false);
    list.SetActive(true);
    Pass(2);
    animations.AnimatedMoveItemHighlightedWithAutofocus(2, 40, {}, {}, {}, [this] { heard.push_back("cleared"); });
    Pass(0.4);
    list.contentModel.clear();
    list.ClearAllVisibleListItems();
    Pass(2);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"hidden", "cleared"}));
    EXPECT_EQ(list.content().ChildCount(), 0);
    EXPECT_FALSE(animations.IsPlayingAnimation());
}

TEST_F(LoopScrollTest, PinsARowToTheEdgeThatItLeftBy) {
    auto& pins = list.GetNode().Require<LoopScrollSnappedItemVisibilitySwitcher>();
    pins.SetPrefab(row);
    Fill(5);
    pins.SetTargetListItemsIndex(4, true, true);
    EXPECT_FALSE(pins.IsEnabled());

    Fill(41);
    // Row 20 is the middle one of 41, so at 0.5 it is in view and neither copy shows. At 0 it lies
    // below the viewport and at 1 above it.
    pins.SetTargetListItemsIndex(20, true, true);
    for (const float position : {0.0f, 0.5f, 1.0f}) {
        list.SetContentNormalizedPosition(position);
        engine.Step();
        EXPECT_EQ(pins.bottomSnappedItemInstance()->IsActive(), position == 0);
        EXPECT_EQ(pins.topSnappedItemInstance()->IsActive(), position == 1);
        // The rows end above a copy at the bottom and below one at the top, and never lie under it.
        const Node& rows = *list.content().Parent();
        const Insets cut = rows.Require<RectClip>().padding;
        EXPECT_EQ(cut.bottom > RowHeight / 2, position == 0) << position;
        EXPECT_EQ(cut.top > RowHeight / 2, position == 1) << position;
        // At either end the rows beside the copy show whole: the cut lies on a row's edge, clear of the copy.
        const float height = rows.Size().y;
        // Adding 0.5 accepts a height up to half a unit on either side of a row's edge. Without it
        // 455.9, just short of 3 * 152 = 456, would leave a remainder of 151.9 and fail.
        const auto onAnEdge = [](float shown) { return std::fmod(shown + 0.5f, RowHeight) < 1; };
        if (position == 0) {
            EXPECT_TRUE(onAnEdge(height - cut.bottom)) << height - cut.bottom;
            // The copy's edge goes through world space so that it can be compared with the clip in
            // the rows' own coordinates.
            const float copyTop = rows.ToLocal(pins.bottomSnappedItemInstance()->ToWorld(
                                                   Vec2(0, pins.bottomSnappedItemInstance()->LocalRect().Max().y)))
                                      .y;
            EXPECT_GT(rows.LocalRect().y + cut.bottom, copyTop);
        }
        if (position == 1) {
            EXPECT_TRUE(onAnEdge(height - cut.top)) << height - cut.top;
            const float copyFoot = rows.ToLocal(pins.topSnappedItemInstance()->ToWorld(
                                                    Vec2(0, pins.topSnappedItemInstance()->LocalRect().y)))
                                       .y;
            EXPECT_LT(rows.LocalRect().Max().y - cut.top, copyFoot);
        }
    }
    pins.SetTargetListItemsIndex(-1, true, true);
    EXPECT_FALSE(pins.topSnappedItemInstance());
    EXPECT_LT(list.content().Parent()->Require<RectClip>().padding.bottom, 0);
}

}  // namespace
}  // namespace QFN
