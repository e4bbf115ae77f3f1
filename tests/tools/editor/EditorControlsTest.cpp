/*
 * Builds the editor's controls from their templates, types into them as a user would and checks
 * the values they give back. Make instantiates a template, lets one frame pass and returns the
 * wanted component; Fill then sets the text of child fields by node name. The expected numbers pin
 * the packed formats, so a changed digit or bit layout fails here. The last test needs no game and
 * converts plain records into configs.
 */
#include <gmock/gmock.h>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "match3/model/LevelData.h"
#include "support/GameFixture.h"
#include "tools/editor/EditorControls.h"
#include "tools/editor/EditorRecords.h"

namespace QFN::M3Editor {
namespace {

using testing::ElementsAre;

/// The editor's templates, with the game's content loaded.
class EditorControls : public GameFixture {
protected:
    void SetUp() override { Launch(); }

    template <class T>
    T& Make(std::string_view name) {
        // The frame run after instantiating comes before a test touches the component, which must
        // sit on the template's root node.
        Node& node = FindAsset<Template>(name)->Instantiate();
        Frames(1);
        return node.Require<T>();
    }
    // Every name must exist below root, since the found node is dereferenced straight away. Fields
    // not named keep their text, so a test can retype one of them later.
    static void Fill(Node& root, std::initializer_list<std::pair<const char*, const char*>> typed) {
        for (const auto& [name, text] : typed) root.Find(name)->Require<InputField>().SetText(text);
    }
};

TEST_F(EditorControls, SizeFieldsPackWhatIsTypedIntoOneNumber) {
    auto& ice = Make<M3IceBarSizeInputField>("M3IceBarSizeField");
    // The typed 0 and 15 are pulled to 1 and 11, and the parts share decimal places: 1 + 11 * 100
    // + 3 * 10'000, plus 10'000'000 for the toggle, is 10'031'101.
    Fill(ice.GetNode(), {{"sizeX", "0"}, {"sizeY", "15"}, {"count", "3"}});
    ice.GetNode().Find("single")->Require<Toggle>().SetOn(true);
    EXPECT_EQ(ice.GetCurrentValue(), 10'031'101);
    int x = 0, y = 0, count = 0;
    bool single = false;
    CustomInputField::DeserializeParamsFromInt(10'031'101, x, y, count, single);
    EXPECT_EQ(std::tuple(x, y, count, single), std::tuple(1, 11, 3, true));

    auto& squid = Make<M3SquidSizeInputField>("M3SquidSizeField");
    // Here 11 is cut to 10, and a count that is no number packs as 1: 10 + 2 * 100 + 1 * 10'000 =
    // 10'210.
    Fill(squid.GetNode(), {{"sizeX", "11"}, {"sizeY", "2"}, {"count", "many"}});
    EXPECT_EQ(squid.GetCurrentValue(), 10 + 200 + 10'000);

    auto& tnt = Make<M3TntSizeInputField>("M3TntSizeField");
    Fill(tnt.GetNode(), {{"sizeX", "2"}, {"sizeY", "3"}, {"count", "4"}});
    EXPECT_EQ(tnt.GetCurrentValue(), 40'302);
    // Unlike the squid's count, unreadable text packs as 0 here: 2 + 0 * 100 + 4 * 10'000 =
    // 40'002.
    Fill(tnt.GetNode(), {{"sizeY", "x"}});
    EXPECT_EQ(tnt.GetCurrentValue(), 40'002);

    auto& tukTuk = Make<M3TukTukInputField>("M3TukTukField");
    // This field gives each part a byte instead of decimal places, from the top: x, y, count,
    // toggle. The 5 is cut to 2, so the bytes are 02, 01, 03 and 01.
    Fill(tukTuk.GetNode(), {{"sizeX", "5"}, {"sizeY", "1"}, {"count", "3"}});
    tukTuk.GetNode().Find("single")->Require<Toggle>().SetOn(true);
    EXPECT_EQ(tukTuk.GetCurrentValue(), 0x02010301);
    M3TukTukInputField::DeSerialize(0x02010301, x, y, count, single);
    EXPECT_EQ(std::tuple(x, y, count, single), std::tuple(2, 1, 3, true));
}

TEST_F(EditorControls, ColourFieldsRepeatTheLastColourAndReplaceTheUnusable) {
    auto& soda = Make<M3SodaColorInputField>("M3SodaColorField");
    // Unpacks three bits a slot, the first colour lowest: 1,4,4,4 is 1 + (4 << 3) + (4 << 6) + (4
    // << 9) = 2337.
    const auto slots = [](int state, int count) {
        std::vector<int> colors;
        for (int i = 0; i < count; ++i) colors.push_back((state >> (3 * i)) & 7);
        return colors;
    };
    // A short list is filled up with its last colour. An empty entry, 0, 6 and -2 turn into 3,
    // while 7 stays. 9 does not fit three bits: its slot reads 0 and the next one is unharmed.
    for (const auto& [typed, expected] : {std::pair("1,4", std::vector{1, 4, 4, 4}),
                                          {"2,,5", {2, 3, 5, 5}},
                                          {"0,6,-2,7", {3, 3, 3, 7}},
                                          {"9,1", {0, 1, 1, 1}}}) {
        Fill(soda.GetNode(), {{"colors", typed}});
        EXPECT_EQ(slots(soda.GetCurrentValue(), 4), expected) << typed;
    }
    auto& box = Make<M3DynamiteBoxColorInputField>("M3DynamiteBoxColorField");
    Fill(box.GetNode(), {{"colors", "1,4"}});
    // The four filled slots are stored twice, so slots 4 to 7 repeat 0 to 3 and the state takes 24
    // bits.
    EXPECT_EQ(slots(box.GetCurrentValue(), 8), (std::vector{1, 4, 4, 4, 1, 4, 4, 4}));
}

TEST_F(EditorControls, ButtonsFollowTheLevelAndTheirFields) {
    auto& tile = Make<M3EditorAddTileButtonActiveState>("M3EditorTileButton");
    Match3::LevelData level;
    level.UsedKinds = {Match3::TileKinds::Blue};
    tile.RefreshState(&level);
    EXPECT_FALSE(tile.GetNode().Require<Button>().IsInteractable());
    // Passing no level turns the button on again, so an earlier level's restriction does not
    // stick.
    tile.RefreshState(nullptr);
    EXPECT_TRUE(tile.GetNode().Require<Button>().IsInteractable());

    auto& tool = Make<M3EditorUIActionButton>("M3EditorToolButton");
    EXPECT_EQ(tool.ParameterNumber(), 10101);
    // The action is read from the node's name at the time of the call, so the rename has to come
    // first.
    tool.GetNode().name = "Sand";
    tool.DebugSetToolActionFromObjectName();
    EXPECT_EQ(tool.ToolAction, "Sand");
}

TEST_F(EditorControls, TheTableShowsRowsAndReadsThemBack) {
    auto& table = Make<TableLayout>("M3EditorTable");
    // The second row lacks a Weight; a notice takes the place of the value and comes back as that
    // row's data.
    table.SetData({{{"Uid", "a"}, {"Weight", "2"}}, {{"Uid", "b"}}});
    EXPECT_THAT(table.GetData(),
                ElementsAre(TableLayoutElement::RowData{{"Uid", "a"}, {"Weight", "2"}},
                            TableLayoutElement::RowData{{"Uid", "b"}, {"Weight", "Weight not found"}}));
    table.AddRow();
    EXPECT_EQ(table.GetData().back(), (TableLayoutElement::RowData{{"Uid", "new"}, {"Weight", "1"}}));
    // Three rows stand here, two set and one added, so the fourth removal meets an empty table and
    // must do nothing. The SetData after it shows that an emptied table can still build rows.
    for (int i = 0; i < 4; ++i) table.RemoveRow();
    EXPECT_TRUE(table.GetData().empty());
    table.SetData({{{"Uid", "c"}, {"Weight", "3"}}});
    EXPECT_EQ(table.GetData().size(), 1u);
}

TEST_F(EditorControls, OverlaysShowWallsAndNumbers) {
    auto& walls = Make<DebugInvisibleWallRenderer>("DebugInvisibleWalls");
    // The directions are flags joined with |, and a side's node is active just when its flag is
    // set.
    walls.UpdateWalls(Match3::CardinalDirections::N | Match3::CardinalDirections::W);
    std::vector<bool> shown;
    for (const char* side : {"north", "east", "south", "west"}) shown.push_back(walls.GetNode().Find(side)->IsActive());
    EXPECT_THAT(shown, ElementsAre(true, false, false, true));
}

TEST(EditorRecords, ConvertIntoTheirConfigs) {
    BehaviorEditor::BehaviorEditorData behaviour{.Uid = "stroll", .Group = "park", .Weight = 2};
    behaviour.WalkTargets.push_back({.Type = PBConfig::WalkTargetType::IdleByTime, .Duration = 2.5f, .JumpCount = 3});
    behaviour.NextBehavior = {.Type = PBConfig::NextBehaviorType::Group, .NextGroup = "bench"};
    // Animations was never filled and converts to an empty list; the nested walk target and next
    // behaviour are converted along with their owner.
    const PBConfig::BehaviorConfig config = behaviour.ToConfig();
    EXPECT_EQ(std::string(config.Uid), "stroll");
    EXPECT_TRUE(config.Animations.empty());
    ASSERT_EQ(config.WalkTargets.size(), 1u);
    EXPECT_EQ(config.WalkTargets[0].Duration, 2.5f);
    EXPECT_EQ(config.WalkTargets[0].JumpCount, 3);
    EXPECT_EQ(config.WalkTargets[0].Type, PBConfig::WalkTargetType::IdleByTime);
    EXPECT_EQ(std::string(config.NextBehavior->NextGroup), "bench");

    const std::vector kinds{Match3::TileKinds::Green, Match3::TileKinds::Red};
    // The kinds fold into one number of flags: 9 is 8 + 1, two bits for two kinds.
    EXPECT_EQ(LevelGoalConfigDto(kinds).UsedKindsTypes, 9);
    const DropItemGoalDto drop(Match3::StashedDropItem{{{1, 2}, {3, 4}}, 5});
    EXPECT_EQ(drop.Moves, 5);
    EXPECT_EQ(drop.Spawners.at(1).Y, 4);
}

}  // namespace
}  // namespace QFN::M3Editor
