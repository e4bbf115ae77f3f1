/*
 * Builds plain boxes under the fixture's root, adds one layout component to them and compares the
 * resulting positions and sizes with numbers that can be worked out by hand. Layout mostly runs in
 * an engine step, so a test changes something, steps or refreshes, and only then reads the nodes.
 * Several tests make a second change, because what sets off a new layout matters as much as its
 * result. The last test follows a scroll over time instead.
 */
#include "WidgetFixture.h"
#include "engine/ui/ScrollView.h"
#include "ui/widgets/layout/CustomLayoutGroup.h"
#include "ui/widgets/layout/LayoutAdapters.h"
#include "ui/widgets/layout/ScrollToAction.h"
#include "ui/widgets/orientation/SafeAreaCorrection.h"

namespace QFN {
namespace {

using LayoutsTest = WidgetFixture;

TEST_F(LayoutsTest, CustomGroupsAlignTheirChildren) {
    struct Case {
        bool isRow;
        Data::Map fields;
        Vec2 first, second;
    };
    // Two children of 100 by 50 count, 10 apart. Forced space, on unless a case turns it off,
    // gives each a slot of (500 - 10) / 2 = 245, where a centred child starts at (245 - 100) / 2 =
    // 72.5 and the next at 255 + 72.5 = 327.5. Without it the block of 210 is centred whole, from
    // 145. A right-aligned row reports right edges: 500 - 20 = 480, then 480 - 110 = 370.
    const Case cases[] = {
        {true, {{"ChildAlignment", "MiddleCenter"}}, {72.5f, -200}, {327.5f, -200}},
        {true, {{"ChildAlignment", "MiddleCenter"}, {"ForceSpaceExpand", false}}, {145, -200}, {255, -200}},
        {true,
         {{"ChildAlignment", "UpperRight"}, {"ForceSpaceExpand", false}, {"PaddingRight", 20}},
         {370, 0},
         {480, 0}},
        {true, {{"ChildExpandWidth", true}, {"PaddingLeft", 30}}, {30, 0}, {270, 0}},
        {false,
         {{"ChildAlignment", "LowerLeft"}, {"ForceSpaceExpand", false}, {"PaddingBottom", 5}},
         {0, -335},
         {0, -395}},
        {false, {{"ChildAlignment", "MiddleRight"}}, {500, -72.5f}, {500, -277.5f}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(Data(test.fields).ToJson());
        Node& group = Box("group", &root, {500, 400});
        for (const char* name : {"a", "hidden", "b"}) Box(name, &group, {100, 50}).Add<CustomLayoutElement>();
        if (test.isRow) Add<CustomHorizontalLayoutGroup>(group, test.fields).Spacing = 10;
        if (!test.isRow) Add<CustomVerticalLayoutGroup>(group, test.fields).Spacing = 10;
        engine.Step();
        // Hiding a child must close its gap without any call that marks the group dirty.
        group.Child(1).SetActive(false);
        engine.Step();
        EXPECT_EQ(group.Child(0).Position(), test.first);
        EXPECT_EQ(group.Child(2).Position(), test.second);
    }
}

TEST_F(LayoutsTest, ACustomGroupFitsItsChildrenButDoesNotFollowTheirSizes) {
    Node& group = Box("group", &root, {500, 400});
    for (const float width : {50, 60, 70}) Box("child", &group, {width, 50}).Add<CustomLayoutElement>();
    Add<CustomContentSizeFitter>(group, {{"_horizontalFitOption", "SizeDelta"}});
    auto& row = Add<CustomHorizontalLayoutGroup>(group, {{"Spacing", 5}, {"PaddingLeft", 10}, {"PaddingRight", 20}});
    engine.Step();
    group.Child(0).SetWidth(150);
    engine.Step();
    // 10 + 50 + 5 + 60 + 5 + 70 + 20 = 220, the width from before the first child grew: a child's
    // new size alone starts no layout. SetDirty then brings in the extra 100.
    EXPECT_EQ(group.Size(), Vec2(220, 400));
    row.SetDirty();
    engine.Step();
    EXPECT_EQ(group.Size(), Vec2(320, 400));
}

TEST_F(LayoutsTest, AnExpandedRowGivesItsChildrenBackTheWidthsTheyHadBefore) {
    Node& group = Box("group", &root, {500, 400});
    for (const float width : {50, 70}) Box("child", &group, {width, 40}).Add<CustomLayoutElement>();
    auto& row = Add<CustomHorizontalLayoutGroup>(group, {{"ChildExpandWidth", true}, {"Spacing", 10}});
    engine.Step();
    EXPECT_EQ(group.Child(0).Size(), Vec2(245, 40));
    EXPECT_EQ(group.Child(1).Position().x, 255);

    row.ChildExpandWidth = false;
    // RefreshEverything lays out at once, so no engine step is needed before the checks.
    row.RefreshEverything();
    EXPECT_EQ(group.Child(0).Size(), Vec2(50, 40));
    EXPECT_EQ(group.Child(1).Size(), Vec2(70, 40));

    // A second refresh while expanded records the expanded widths, which are then what comes back.
    row.ChildExpandWidth = true;
    row.RefreshEverything();
    row.RefreshEverything();
    row.ChildExpandWidth = false;
    row.RefreshEverything();
    EXPECT_EQ(group.Child(0).Size().x, 245);
}

TEST_F(LayoutsTest, AnArcIsCentredOnItsRange) {
    // Three active children share 90 degrees in steps of at most 90 / 3 = 30, centred on 45. A
    // cellAngle of 0 takes that full step: 15, 45, 75. With 20 they stand at 25, 45 and 65. With
    // 40 the step is held to 30, so the first is back at 15.
    for (const auto [cellAngle, first] : {std::pair(0, 15), {20, 25}, {40, 15}}) {
        Node& arc = Box("arc", &root, {0, 0});
        for (int i = 0; i < 4; ++i) Box("child", &arc, {10, 10}).SetActive(i < 3);
        Add<CircularLayout>(arc, {{"radius", 100}, {"MaxAngle", 90}, {"cellAngle", cellAngle}});
        engine.Step();
        const Vec2 place = arc.Child(0).Position();
        EXPECT_NEAR(glm::degrees(std::atan2(place.x, place.y)), first, 0.01f);
    }
}

TEST_F(LayoutsTest, AdaptersFollowTheirParent) {
    Node& parent = Box("parent", &root, {700, 100});
    Node& limited = Box("limited", &parent, {0, 40});
    Node& scaled = Box("scaled", &parent, {0, 0});
    limited.Add<WidthStretchAnchoringWithLimit>();
    scaled.Add<ScaleToAbsoluteSize>();
    // The stretch applies as soon as the component is added, without a step, and stops at 640
    // although the parent has 700.
    EXPECT_EQ(limited.Size(), Vec2(640, 40));
    parent.SetWidth(320);
    engine.Step();
    EXPECT_EQ(limited.Size(), Vec2(320, 40));
    EXPECT_EQ(scaled.Scale().x, 0.5f);
}

TEST_F(LayoutsTest, ACorrectionMovesANodeBelowTheCutOut) {
    System<Screen>().unsafeMargins.top = 47;
    root.Add<Canvas>();
    Node& bar = Box("bar", &root, {100, 100});
    bar.Add<SafeAreaCorrection>();
    engine.Step();
    EXPECT_NEAR(bar.Position().y, -94, 0.01f);
    EXPECT_EQ(SafeAreaProvider::OverrideSafeArea({}, {1125, 2436}), (Rect{0, 102, 1125, 2240}));
}

// A list of twenty rows of 100 in a viewport of 400: the row asked for comes to the middle, at once from the row
// where it starts, then in a glide of at least half a second, or of its length at 2000 a second; the ends hold.
TEST_F(LayoutsTest, AScrollCentresTheRowAskedForAndGlidesAtLeastHalfASecond) {
    ScrollView& list = Box("list", &root, {600, 400}).Add<ScrollView>();
    Node& content = Box("content", &list.GetNode(), {600, 2000});
    // With anchor and pivot at the top, the content's y is the distance scrolled, from 0 to 2000 -
    // 400 = 1600.
    content.SetAnchors({0.5f, 1}, {0.5f, 1});
    content.SetPivot({0.5f, 1});
    list.content = &content;
    std::vector<Node*> rows;
    for (int i = 0; i < 20; ++i) {
        Node& row = Box("row", &content, {600, 100});
        row.SetAnchors({0.5f, 1}, {0.5f, 1});
        row.SetPivot({0.5f, 1});
        row.SetPosition({0, -100.f * i});
        rows.push_back(&row);
    }
    engine.Step();
    // Row i's middle is 100 i + 50 down the content, which centres it when the content stands that much less 200 up.
    const auto centring = [](int row) { return std::clamp(100.f * row + 50 - 200, 0.f, 1600.f); };

    ScrollToAction scroll(list);
    int completed = 0;
    // The call itself puts the content at row 3, at 300 + 50 - 200 = 150. The 200 from there to
    // row 5 would take 0.1 s at full speed, so the half second applies: under way at 0.25 s, over
    // by 0.55 s.
    scroll.DoScrollVertical(rows[3], rows[5], 1, [&] { ++completed; });
    EXPECT_FLOAT_EQ(content.Position().y, centring(3));
    Pass(0.25);
    EXPECT_GT(content.Position().y, centring(3));
    EXPECT_LT(content.Position().y, centring(5));
    EXPECT_EQ(completed, 0);
    Pass(0.3);
    EXPECT_FLOAT_EQ(content.Position().y, centring(5));
    EXPECT_EQ(completed, 1);

    // A long way takes its length at 2000 a second: 1500 takes 0.75 s.
    scroll.DoScrollVertical(nullptr, rows[19], 1);
    Pass(0.6);
    EXPECT_LT(content.Position().y, centring(19));
    Pass(0.2);
    EXPECT_FLOAT_EQ(content.Position().y, centring(19));

    // No time jumps; no row to go to only completes.
    scroll.DoScrollVertical(rows[19], rows[0], 0, [&] { ++completed; });
    EXPECT_FLOAT_EQ(content.Position().y, centring(0));
    scroll.DoScrollVertical(rows[0], nullptr, 1, [&] { ++completed; });
    EXPECT_EQ(completed, 3);
}

}  // namespace
}  // namespace QFN
