/*
 * Checks that match-3 levels survive each form they are stored in, and that unsound input is
 * refused with a telling message. Boards start as text pictures with a legend, pass through the
 * binary serializer or the DTO and JSON forms, and are read back and compared by snapshot, bytes
 * or drawn picture. Where a test needs a file that the serializer might not write, it encodes the
 * wire records directly and feeds them to the same reader. The last tests cover equality of cells
 * and the records of player inputs. The tests share no state, since each builds its own boards.
 */
#include "codec/Codec.h"
#include "match3/actions/PlayerInputDto.h"
#include "match3/model/LevelBinarySerializer.h"
#include "match3/model/LevelDto.h"
#include "match3/model/PBLevel.h"
#include "match3/support/BoardPrinters.h"

namespace QFN::Match3 {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

LevelData RichLevel() {
    // The number after TeleportStart and TeleportEnd pairs the two cells, so i leads to o. A start
    // whose number has no matching end makes the parser throw.
    const BoardLegend legend = {{'i', "TeleportStart=2 Walls=N,E"},
                                {'o', "TeleportEnd=2 InvisibleWalls=S"},
                                {'c', "ChainLayerCount=2 BackDouble"},
                                {'t', "TntCount=4 TntKind=Red TntTarget=Bee TntSizeX=2"},
                                {'s', "Soda SodaColors=Red,Blue DestructibleWalls=W:2"},
                                {'b', "IceBar Ivy ShelfMugCount=1"}};
    // Pictures list the row with the highest Y first. In these four rows "?^" is therefore (0, 3)
    // and "b" is (0, 0), which matters for any test that addresses a cell by coordinates.
    return {ParseBoardPicture("?^ o . . / Rc # s . / t . *i !_ / b . . .", legend),
            {TileKinds::Green, TileKinds::Red},
            LitterSkin::Purple,
            StickerSkin::Slate,
            {TileSkins::Two}};
}

TEST(LevelFileTest, WritesTheKnownBytes) {
    // No skins are given, yet seven default entries (1800) are written, the same run that the test
    // of defaults builds in its loop. Comparing exact bytes catches a change of format that a
    // round trip would miss, because writer and reader could drift together.
    EXPECT_EQ(ToHex(LevelBinarySerializer::Serialize({ParseBoardPicture("# G"), {TileKinds::Green}})),
              "0a0a0a0808011a040801100118001800180018001800180018002001");
}

TEST(LevelFileTest, EveryFormReadsBackWhatItWrote) {
    LevelData level = RichLevel();
    const Data snapshot = GridDto::ToDto(*level.Grid);
    EXPECT_EQ(GridDto::ToDto(GridDto::FromDto(snapshot)), snapshot);
    EXPECT_EQ(GridDto::ToDto(*GridDto::ToGrid(snapshot)), snapshot);
    // The level goes through real JSON text here, not just the Data tree, and the results are
    // compared as serialized bytes.
    EXPECT_EQ(LevelBinarySerializer::Serialize(LevelDto::ToLevel(*Data::FromJson(LevelDto::FromLevel(level).ToJson()))),
              LevelBinarySerializer::Serialize(level));

    // The grid snapshot doesn't carry SpawnerUid: the one taken before this change still matches
    // afterwards. The binary form does keep it, so it needs its own check, and it also alters
    // AssetHash.
    level.Grid->GetCell({0, 3})->SpawnerUid = 7;
    const LevelData read = LevelBinarySerializer::Deserialize(LevelBinarySerializer::Serialize(level));
    EXPECT_EQ(GridDto::ToDto(*read.Grid), snapshot);
    EXPECT_EQ(read.Grid->GetCell({0, 3})->SpawnerUid, 7);
    EXPECT_EQ(LevelDto::FromLevel(read), LevelDto::FromLevel(level));
    EXPECT_NE(read.AssetHash,
              LevelBinarySerializer::Deserialize(LevelBinarySerializer::Serialize(RichLevel())).AssetHash);
}

// Encodes the records as given, without the serializer's own handling of a level, so tests can
// leave fields out or combine them in ways that no parsed board would.
Bytes FileOf(std::vector<PBLevel::PBCell> cells) {
    return Codec::Encode(PBLevel::PBLevel{.Grid = PBLevel::PBGrid{std::move(cells)}});
}

TEST(LevelFileTest, CompletesWhatAFileLeavesOut) {
    // The board's size comes from the largest coordinates, here 3 by 2 from the cell at (2, 1),
    // and positions with no record become "#".
    const LevelData level = LevelBinarySerializer::Deserialize(
        FileOf({{.X = 2, .Y = 1, .Tile = {{.Asset = 5, .Kind = 3}}, .BackgroundCount = 2, .State = int(CellState::Ivy)},
                {.Tile = {{.Kind = 4, .Mod = 1}}}}));
    const Cell& bomb = *level.Grid->GetCell({2, 1});
    EXPECT_EQ(DrawBoardPicture(*level.Grid), "# # * / R # #");
    // BackgroundCount = 2 adds BackDouble to the stored Ivy flag, and Ivy without a count gets a
    // count of 1.
    EXPECT_EQ(bomb.State, CellState::Ivy | CellState::BackDouble);
    EXPECT_EQ(bomb.IvyCount, 1);
    // The stored kind 3 is dropped for this asset, so a bomb has no colour even if its file gives
    // one.
    EXPECT_EQ(bomb.Tile->Kind, TileKinds::None);
    // Ids follow the order of records, not of positions: the tile at (0, 0) comes second in the
    // file and gets 1.
    EXPECT_EQ(level.Grid->Cells()[0].Tile->Id, 1);
    EXPECT_EQ(level.Grid->Cells()[0].Tile->State, TileState::Chained);
    EXPECT_EQ(level.TileSkinsMap.size(), 7u);
    // A board record with no cells is accepted and leaves Grid empty, whereas a file of zero bytes
    // throws.
    EXPECT_FALSE(LevelBinarySerializer::Deserialize(FileOf({})).Grid);
}

TEST(LevelFileTest, ReadsRunsMergesAndPackedSkinsAsTheWireFormatAllows) {
    const auto encode = [](PBLevel::PBLevel record) { return Codec::Encode(record); };
    Bytes file = encode({.Grid = PBLevel::PBGrid{{{.Tile = {{.Kind = 1}}}}}, .LitterSkin = 1});
    // A second occurrence of the board merges into the first, and a repeated scalar keeps its last value.
    const Bytes more = encode({.Grid = PBLevel::PBGrid{{{.X = 1, .Tile = {{.Kind = 4}}}}}, .LitterSkin = 2});
    // The order of joining matters: the later LitterSkin = 2 wins over 1, and the later tile gets
    // id 1. The cells of both boards are kept, which widens the board from one column to two.
    file.insert(file.end(), more.begin(), more.end());
    // A packed run of skins, an unpacked entry, and a field that no version of the format names.
    for (const std::uint8_t byte : {0x1A, 0x03, 0x01, 0x02, 0x03, 0x18, 0x04, 0x48, 0x05}) file.push_back(byte);

    const LevelData level = LevelBinarySerializer::Deserialize(file);
    EXPECT_EQ(DrawBoardPicture(*level.Grid), "G R");
    EXPECT_EQ(level.Grid->GetTile({1, 0})->Id, 1);
    EXPECT_EQ(level.Grid->TilesSpawnedCount, 2);
    EXPECT_EQ(level.LitterSkin, LitterSkin::Purple);
    // Four skins in the file stay four. The default set of seven is used when a file names none,
    // and doesn't pad a shorter list.
    EXPECT_EQ(level.TileSkinsMap, (std::vector{TileSkins::One, TileSkins::Two, TileSkins::Three, TileSkins::Four}));
}

TEST(LevelFileTest, WritesDefaultsAsEmptyRecordsAndNegativesInTenBytes) {
    std::string skins;
    // Skins are entries of a repeated field, so a zero must still be written to keep its place in
    // the list, unlike the zero coordinates of the bare cell below.
    for (int skin = 0; skin < 7; ++skin) skins += "1800";
    // A bare cell at (0, 0) is an empty record, and it reads back as that cell.
    const Bytes bare = LevelBinarySerializer::Serialize({ParseBoardPicture(".")});
    EXPECT_EQ(ToHex(bare), "0a020a00" + skins);
    EXPECT_EQ(DrawBoardPicture(*LevelBinarySerializer::Deserialize(bare).Grid), ".");

    Grid grid = ParseBoardPicture("R");
    grid.MutableTile({0, 0})->Kind = TileKinds::Undefined;
    // A negative varint is sign-extended to 64 bits and sent in groups of seven, which takes ten
    // bytes; the ten after the key 10 spell -2.
    EXPECT_THAT(ToHex(LevelBinarySerializer::Serialize({grid})), HasSubstr("10feffffffffffffffff01"));

    // A teleport into (0, 0) keeps that end as an empty record rather than losing it.
    const Grid teleport = ParseBoardPicture("o . i", {{'i', "TeleportStart=0"}, {'o', "TeleportEnd=0"}});
    const LevelData read = LevelBinarySerializer::Deserialize(LevelBinarySerializer::Serialize({teleport}));
    EXPECT_EQ(read.Grid->GetCell({2, 0})->Teleport->EndCoords, Coords::Zero);
    EXPECT_TRUE(read.Grid->GetCell({0, 0})->Is(CellState::TeleportEnd));
}

TEST(LevelFileTest, RefusesUnsoundFiles) {
    // Stands for a teleport end that isn't set. In the "without an exit" case the start names (1,
    // 0) as its exit, and that cell exists but isn't flagged TeleportEnd.
    const PBLevel::PBCoords nowhere{-1, -1};
    // Each reason is a fragment of the expected message, so a file refused on other grounds fails
    // the test. Omitted coordinates are zero, which is why two empty cells count as repeated at
    // (0, 0).
    const std::pair<Bytes, const char*> cases[] = {
        {{}, "Null or empty data argument"},
        {{0x0A, 0x05, 0x0A}, "damaged"},
        {FileOf({{.X = 11}}), "outside"},
        {FileOf({{.Y = -1}}), "outside"},
        {FileOf({{}, {}}), "repeated"},
        {FileOf({{.CellDestructibleWalls = {{0, 1}}}}), "four sides"},
        {FileOf({{.Teleport = {{.StartCoords = nowhere}}}}), "lacks one of its ends"},
        {FileOf({{.State = int(CellState::TeleportEnd)}}), "without an entry"},
        {FileOf({{.State = int(CellState::TeleportStart), .Teleport = {{nowhere, {{1, 0}}}}}, {.X = 1}}),
         "without an exit"},
        {FileOf({{.Tile = {{.Kind = 9}}}}), "unknown colour"},
        {FileOf({{.Tile = {{.TileParams = std::vector<PBLevel::PBTileParam>(13)}}}}), "parameters"},
    };
    for (const auto& [bytes, reason] : cases) {
        EXPECT_THAT([&] { (void)LevelBinarySerializer::Deserialize(bytes); },
                    ThrowsMessage<LevelFormatError>(HasSubstr(reason)));
    }
}

TEST(LevelFileTest, RefusesUnsoundText) {
    // Cells are spliced into the CellDtos array, so "{}, {}" makes two of them. An unknown member
    // is an error here, while the binary reader skips a field it doesn't know.
    for (const auto& [cells, reason] : {std::pair{R"({"X": 11})", "outside"},
                                        {"{}, {}", "repeated"},
                                        {R"({"Tile": {}})", "unknown member"},
                                        {R"({"DestructibleWalls": {"DestructibleWall": [{}]}})", "four sides"}}) {
        const Data dto = *Data::FromJson(fmt::format(R"({{"CellDtos": [{}]}})", cells));
        EXPECT_THAT([&] { (void)GridDto::FromDto(dto); }, ThrowsMessage<std::runtime_error>(HasSubstr(reason)));
    }
    // All four pictures share a legend holding the bad word "Stiker", but only the one that uses x
    // fails on it: legend entries are interpreted when a cell calls for them. Rows in messages
    // count from 1.
    for (const auto& [picture, reason] : {std::pair{"R G / B", "Row 2"},
                                          {"R z", "Cell [1,0] ('z'): the legend has no 'z'"},
                                          {"x", "'Stiker' means nothing"},
                                          {"t", "without an exit"}}) {
        EXPECT_THAT([&] { (void)ParseBoardPicture(picture, {{'x', "Stiker"}, {'t', "TeleportStart=1"}}); },
                    ThrowsMessage<LevelFormatError>(HasSubstr(reason)));
    }
}

TEST(LevelFileTest, SnapshotsOfCellsCompareByWhatTheyHold) {
    const Grid grid = ParseBoardPicture("x", {{'x', "Soda SodaColors=Red,Blue"}});
    const Cell& original = *grid.GetCell({0, 0});
    Cell other = original;
    EXPECT_TRUE(IntegrationEqualityCompare(original, other));

    // Neither the order of the parameters nor the TNT's target counts.
    Tile reordered(original.Tile->Id, original.Tile->Asset, {}, original.Tile->Kind);
    // Sets the same parameters from last to first, so the two tiles differ only in their order.
    for (auto param = original.Tile->Params().end(); param-- != original.Tile->Params().begin();)
        reordered.SetParam(param->Param, param->Value);
    other.SetTileOffBoard(reordered);
    other.TntTarget = TntTargetType::Bee;
    EXPECT_TRUE(IntegrationEqualityCompare(original, other));

    reordered.SetParam(TileParamEnum::Skin, 1);
    other.SetTileOffBoard(reordered);
    EXPECT_FALSE(IntegrationEqualityCompare(original, other)) << "a parameter more";
    Tile changed = *original.Tile;
    changed.Hp = 2;
    other.SetTileOffBoard(changed);
    EXPECT_FALSE(IntegrationEqualityCompare(original, other));
    // Putting the original tile back leaves AssistMarker as the only difference that counts; the
    // changed TntTarget is still there but is ignored.
    other.SetTileOffBoard(original.Tile);
    other.Add(CellState::AssistMarker);
    EXPECT_FALSE(IntegrationEqualityCompare(original, other));

    // A dead tile is no tile, whatever is left of it.
    const auto holding = [&](auto change) {
        Cell cell = original;
        Tile tile = *original.Tile;
        change(tile);
        cell.SetTileOffBoard(tile);
        return cell;
    };
    const Cell dead = holding([](Tile& tile) { tile.Hp = 0; });
    const Cell gone = holding([](Tile& tile) {
        tile.Hp = -1;
        tile.Kind = TileKinds::Green;
    });
    Cell empty = original;
    empty.SetTileOffBoard(std::nullopt);
    EXPECT_TRUE(IntegrationEqualityCompare(dead, gone));
    EXPECT_TRUE(IntegrationEqualityCompare(dead, empty));
    // Checked both ways round, because a comparison that looked only at the left cell's tile could
    // miss one held by the right.
    EXPECT_FALSE(IntegrationEqualityCompare(original, empty));
    EXPECT_FALSE(IntegrationEqualityCompare(empty, original));
}

TEST(PlayerInputDtoTest, InputsSurviveTheirRecord) {
    // Inputs are held by value as IPlayerInput, whatever their kind. Each is compared by its text
    // and then by a second record, so a field missing from one may still show in the other.
    for (const IPlayerInput& input : std::initializer_list<IPlayerInput>{
             PlayerInputSwap{{{1, 2}, {1, 3}}}, PlayerInputDoubleTap{{4, 5}}, PlayerInputItemRain{0.5f},
             PlayerInputItemReshuffle{}, PlayerInputItemCreateLineBreaker{{3, 1}, SimplifiedDirections::Vertical}}) {
        const Data dto = PlayerInputDto::ToDto(input);
        const IPlayerInput read = PlayerInputDto::FromDto(dto).value();
        EXPECT_EQ(read.ToString(), input.ToString());
        EXPECT_EQ(PlayerInputDto::ToDto(read), dto);
    }
    // Fields that an item doesn't use are still written, with zero or false: this one has a single
    // position, so x1 and y1 are 0.
    EXPECT_EQ(
        PlayerInputDto::ToDto(PlayerInputItemBallon{{2, 5}}),
        Data::FromJson(
            R"({"x0":2,"y0":5,"x1":0,"y1":0,"inputType":2,"itemType":"ballon","percent":0.0,"orientation":false})"));
    // An item name that isn't recognised gives an empty result, not an exception, so callers must
    // test it before use.
    EXPECT_FALSE(PlayerInputDto::FromDto(*Data::FromJson(R"({"inputType": 2, "itemType": "Ballon"})")));
}

}  // namespace
}  // namespace QFN::Match3
