/*
 * Turns a text picture of a board into a grid, and a grid back into such a picture. When reading,
 * each cell's symbols are looked up in a legend, the words found there are gathered in a sketch,
 * and the finished sketch gives the cell and, if asked for, its tile. Teleports are linked only
 * after every cell has been read, since an entry may come before its exit. Drawing keeps just one
 * symbol per cell, so layers, modifiers and counts are lost on the way back.
 */
#include "match3/model/BoardPicture.h"

#include "base/Strings.h"
#include "match3/model/ColorSlots.h"
#include "match3/model/LevelData.h"
#include "match3/model/TileFactory.h"

namespace QFN::Match3 {
namespace {

// Symbols written together stack on one cell: "G~" applies Green and then Water. The '.' has no
// words and so leaves a cell without a tile, while '#', which stands for no cell, is handled
// before any lookup.
const BoardLegend BuiltIn = {
    {'G', "Green"},         {'Y', "Yellow"},    {'B', "Blue"},      {'R', "Red"},       {'P', "Purple"},
    {'O', "Orange"},        {'W', "White"},     {'?', "Undefined"}, {'.', ""},          {'-', "RowBreaker"},
    {'|', "ColumnBreaker"}, {'*', "Bomb"},      {'@', "ColorBomb"}, {'%', "Propeller"}, {'!', "DropItem"},
    {'^', "Spawner"},       {'_', "Despawner"}, {'~', "Water"},
};

// The words are views into `text`, which must outlive them. Empty words are dropped so that
// doubled spaces and empty meanings yield nothing to apply.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words = Split(Trim(text), ' ');
    std::erase(words, "");
    return words;
}

/// A member by its name alone, not by its number.
template <class Enum>
std::optional<Enum> Named(std::string_view word) {
    // A bare number thus fails every test in `ApplyName` and is refused, instead of being taken
    // for the first enum that has such a value.
    return ParseNumber<std::int64_t>(word) ? std::nullopt : ParseEnum<Enum>(word);
}

template <class T>
T Parse(std::string_view text) {
    std::optional<T> value;
    if constexpr (NamedEnum<T>) {
        value = ParseEnum<T>(text);
    } else {
        value = ParseNumber<T>(text);
    }
    // The error type matters: `ReadCell` catches it to add the position of the cell.
    if (!value) throw LevelFormatError(fmt::format("'{}' is not a valid value", text));
    return *value;
}

/// A number, or colour names packed into slots.
int ParseParamValue(std::string_view text) {
    if (const std::optional<int> number = ParseNumber<int>(text)) return *number;
    int packed = 0;
    int slot = 0;
    // The first name goes to slot 0, the next to slot 1 and so on: "Red,Blue" puts Red's code in
    // slot 0 and Blue's in slot 1.
    for (const std::string_view name : Split(text, ',')) {
        packed = SquidSlots.SetColorNumInState(packed, ColorSlots::ColorToEncodedNum(Parse<TileKinds>(name)), slot++);
    }
    return packed;
}

/// The piece as a level usually has it; `kind` colours every part of a piece with several.
Tile UsualTile(TileAsset asset, TileKinds kind) {
    using namespace TileFactory;
    // Pieces that cannot do without a colour fall back to Red when the picture names none.
    const TileKinds color = IsColored(kind) ? kind : TileKinds::Red;
    // The octal factor repeats the colour's number in four groups of three bits: 2 becomes 02222.
    // This holds for numbers below 8.
    const int four = int(color) * 01111;
    switch (asset) {
        case TileAsset::Sticker: return CreateSticker(0, {}, 1);
        case TileAsset::Litter: return CreateLitter(0, {});
        case TileAsset::Frame: return CreateFrame(0, {}, 1);
        case TileAsset::ColorCrate: return CreateColorCrate(0, {}, color, 1);
        case TileAsset::Watermelon: return CreateWatermelon(0, {}, 1);
        case TileAsset::Egg: return CreateEgg(0, {}, 1);
        case TileAsset::FlowerPot: return CreateFlowerPot(0, {}, 2);
        case TileAsset::Sheep: return CreateSheep(0, {}, 3);
        case TileAsset::Monkey: return CreateMonkey(0, {}, 3);
        case TileAsset::Hen: return CreateHen(0, {}, 3);
        case TileAsset::Mole: return CreateMole(0, {});
        case TileAsset::Squid: return CreateSquidTile(0, {}, 2, 2, 4, four, false);
        case TileAsset::Toad: return CreateToadTile(0, {}, 2, 2);
        case TileAsset::Bowling: return CreateBowlingTile(0, {}, 2);
        case TileAsset::Bush: return CreateBushTile(0, {}, 2);
        case TileAsset::Soda: return CreateSodaTile(0, {}, 2, four);
        case TileAsset::Safe: return CreateSafeTile(0, {}, 2);
        // Eight groups of three bits: the same four colours again, shifted past the first twelve
        // bits.
        case TileAsset::DynamiteBox: return CreateDynamiteBoxTile(0, {}, 2, four << 12 | four);
        case TileAsset::GiantPinata: return CreateGiantPinataTile(0, {}, 2);
        case TileAsset::JellyFish: return CreateJellyFishTile(0, {}, 2, color);
        case TileAsset::IceBar: return CreateIceBar(0, {}, 3, 1, 3, 0);
        case TileAsset::MetalBar: return CreateMetalBar(0, {}, 3, 1, 3, 0);
        case TileAsset::Shelf: return CreateShelf(0, {}, 3, 1, 3, 0);
        case TileAsset::GoldenScarab: return CreateGoldenScarabTile(0, {}, 1);
        case TileAsset::Gondola: return CreateGondolaTile(0, {}, 2, 1, 0);
        case TileAsset::TukTuk: {
            Tile tukTuk = CreateTukTukTile(0, {}, 2, 1, 5, 0);
            // Set only for a colour that the picture names; the Red fallback is not used here.
            if (IsColored(kind)) tukTuk.SetParam(TileParamEnum::TukTukColor, int(kind));
            return tukTuk;
        }
        default: return Tile(0, asset, {}, kind);
    }
}

/// Gathers the words of one cell.
class CellSketch {
public:
    Cell Result;
    // Kept beside the cell because the other end may not have been read yet; `LinkTeleports` pairs
    // an entry with the exit of the same number.
    std::optional<int> TeleportEntry;
    std::optional<int> TeleportExit;

    explicit CellSketch(Coords coords) : Result(coords) {}

    void Apply(std::string_view word) {
        const std::size_t equals = word.find('=');
        if (!(equals == word.npos ? ApplyName(word) : ApplyValue(word.substr(0, equals), word.substr(equals + 1)))) {
            throw LevelFormatError(fmt::format("'{}' means nothing on a board", word));
        }
    }

    // Call it once, after the last word, because the defaults depend on everything gathered.
    void Finish(int& nextTileId) {
        // A background state or petal without a count gets one layer, or two for `BackDouble`. A
        // count other than zero given in the picture stays.
        if (Result.BackgroundCount == 0 && (Result.IsBackState() || Result.IsPetal())) {
            Result.BackgroundCount = Result.Is(CellState::BackDouble) ? 2 : 1;
        }
        // A count alone is enough: "TntCount=2" also marks the cell.
        if (Result.TntCount > 0) Result.Add(CellState::Tnt);
        CompleteCellLayers(Result);
        // A cell described only by cell states stays without a tile and uses up no id, so tile ids
        // run without gaps in reading order. A modifier or a parameter alone does ask for a tile.
        if (_asset || _kind || _mods != TileState::None || !_params.empty())
            Result.SetTileOffBoard(MakeTile(nextTileId++));
    }

private:
    // The first enum that knows the name wins, so the order of the tests is part of the format.
    // The asset `Tnt` is passed over so that the word can reach the cell state of that name. A
    // later colour or asset replaces an earlier one, while states and modifiers add up. Tile
    // states outside `ModStates()` are refused.
    bool ApplyName(std::string_view word) {
        if (const auto kind = Named<TileKinds>(word)) {
            _kind = kind;
        } else if (const auto asset = Named<TileAsset>(word); asset && asset != TileAsset::Tnt) {
            _asset = asset;
        } else if (const auto state = Named<CellState>(word)) {
            Result.Add(*state);
        } else if (const auto mod = Named<TileState>(word); mod && HasAll(ModStates(), *mod)) {
            _mods |= *mod;
        } else {
            return false;
        }
        return true;
    }

    bool ApplyValue(std::string_view name, std::string_view value) {
        // Plain integer fields, written through member pointers. They are tried before the tile
        // parameters, and a repeated name overwrites the earlier value.
        static constexpr std::pair<std::string_view, int Cell::*> counters[] = {
            {"BackgroundCount", &Cell::BackgroundCount},
            {"IvyCount", &Cell::IvyCount},
            {"ShelfMugCount", &Cell::ShelfMugCount},
            {"SpawnerUid", &Cell::SpawnerUid},
            {"TntCount", &Cell::TntCount},
            {"TntSizeX", &Cell::SizeX},
            {"TntSizeY", &Cell::SizeY},
        };
        for (const auto& [counterName, counter] : counters) {
            if (name != counterName) continue;
            Result.*counter = Parse<int>(value);
            return true;
        }
        if (const auto param = Named<TileParamEnum>(name)) {
            _params.push_back({*param, ParseParamValue(value)});
        } else if (name == "State") {
            // Reaches a cell state even when a colour or an asset of the same name would win as a
            // bare word.
            Result.Add(Parse<CellState>(value));
        } else if (name == "TntKind") {
            Result.TntKind = Parse<TileKinds>(value);
        } else if (name == "TntTarget") {
            Result.TntTarget = Parse<TntTargetType>(value);
        } else if (name == "Walls") {
            Result.AddWall(Parse<CardinalDirections>(value));
        } else if (name == "InvisibleWalls") {
            Result.AddInvisibleWall(Parse<CardinalDirections>(value));
        } else if (name == "DestructibleWalls") {
            // Each entry is a direction with an optional count after ':', and 1 is taken when it
            // is left out. A direction listed twice keeps its last count.
            for (const std::string_view wall : Split(value, ',')) {
                const std::vector<std::string_view> parts = Split(wall, ':');
                Result.DestructibleWalls[Parse<CardinalDirections>(parts[0])] =
                    parts.size() > 1 ? Parse<int>(parts[1]) : 1;
            }
        } else if (name == "TeleportStart" || name == "TeleportEnd") {
            (name == "TeleportStart" ? TeleportEntry : TeleportExit) = Parse<int>(value);
            // The name of the value is also the name of the cell state, so this serves both ends.
            Result.Add(Parse<CellState>(name));
        } else {
            return false;
        }
        return true;
    }

    // Values are laid down from general to specific: the usual piece, then a default count for
    // each named modifier, then the picture's own parameters, which overwrite both. Only the
    // colour and the parameters of the usual piece are passed on to the stored tile.
    [[nodiscard]] Tile MakeTile(int id) const {
        const TileAsset asset = _asset.value_or(TileAsset::Simple);
        Tile usual =
            UsualTile(asset, _kind.value_or(asset == TileAsset::Simple ? TileKinds::Undefined : TileKinds::None));
        for (const TileParamEnum count :
             {TileParamEnum::ChainLayerCount, TileParamEnum::IceLayerCount, TileParamEnum::VaseLayerCount}) {
            // A modifier named without a count gets one layer, so that it is not stored without
            // any.
            if (HasAny(_mods, ParamToModState(count))) usual.SetParam(count, 1);
        }
        if (HasAny(_mods, TileState::TickingMod))
            usual.SetParam(TileParamEnum::TickingCount, TileFactory::MaxTickingTimer);
        TileState mods = _mods;
        for (const auto& [param, value] : _params) {
            // Counts what the tile will hold after the next line: with four parameters stored, a
            // new one is checked as five and an overwritten one as four.
            CheckStoredParamCount(usual.Params().size() + !usual.HasParam(param));
            usual.SetParam(param, value);
            // A positive count brings its modifier along, so "IceLayerCount=2" needs no further
            // word. Zero neither adds a modifier nor takes away one that was named.
            if (value > 0) mods |= ParamToModState(param);
        }
        return TileFactory::CreateStoredTile(id, asset, mods, usual.Kind, usual.Params());
    }

    std::optional<TileAsset> _asset;
    std::optional<TileKinds> _kind;
    TileState _mods = TileState::None;
    std::vector<TileParam> _params;
};

// The handler encloses the whole body, so a failure in any symbol, word or value is reported with
// the cell's position and symbols.
CellSketch ReadCell(std::string_view symbols, Coords coords, const BoardLegend& legend, int& nextTileId) try {
    CellSketch sketch(coords);
    for (const char symbol : symbols) {
        // An entry of the caller's legend replaces the built-in meaning of its symbol entirely;
        // the two are not merged.
        const std::string* meaning = legend.contains(symbol) ? legend.Find(symbol) : BuiltIn.Find(symbol);
        if (!meaning) throw LevelFormatError(fmt::format("the legend has no '{}'", symbol));
        for (const std::string_view word : Words(*meaning)) sketch.Apply(word);
    }
    sketch.Finish(nextTileId);
    return sketch;
} catch (const LevelFormatError& error) {
    throw LevelFormatError(fmt::format("Cell {} ('{}'): {}", coords.ToString(), symbols, error.what()));
}

// Works on the whole board at once. An entry whose number no exit has stays unlinked, and of
// several exits with one number the first in reading order is taken.
void LinkTeleports(std::vector<CellSketch>& sketches) {
    for (CellSketch& entry : sketches) {
        if (!entry.TeleportEntry) continue;
        const auto exit = std::ranges::find(sketches, entry.TeleportEntry, &CellSketch::TeleportExit);
        if (exit == sketches.end()) continue;
        for (Cell* end : {&entry.Result, &exit->Result}) {
            // A cell may be the exit of one pair and the entry of another. Its data is then
            // created once, so the second link adds its coordinates without wiping the first, and
            // the colour number of the first link stays.
            if (!end->Teleport) end->Teleport = CellTeleport{.ColorId = *entry.TeleportEntry};
        }
        entry.Result.Teleport->EndCoords = exit->Result.Coords;
        exit->Result.Teleport->StartCoords = entry.Result.Coords;
    }
}

// Names a plain tile by its colour and any other by its asset; a cell without a tile is '.', and a
// missing cell '#'.
char SymbolOf(const Cell* cell, const BoardLegend& legend) {
    if (!cell || !cell->Tile) return cell ? '.' : '#';
    const Tile& tile = *cell->Tile;
    const std::string name = tile.Asset == TileAsset::Simple ? QFN::ToString(tile.Kind) : QFN::ToString(tile.Asset);
    for (const BoardLegend* symbols : {&BuiltIn, &legend}) {
        for (const auto& [symbol, meaning] : *symbols) {
            // One matching word is enough: a symbol that means "Hen IceLayerCount=2" is drawn for
            // any hen.
            if (std::ranges::count(Words(meaning), name) > 0) return symbol;
        }
    }
    // The built-in legend has no 'X', so a picture with one can be read back only with a legend
    // that defines it.
    return 'X';
}

}  // namespace

Grid ParseBoardPicture(std::string_view picture, const BoardLegend& legend) {
    // The rows hold views into this string, so it must live until the cells are read. Slashes
    // become line breaks here and therefore cannot serve as symbols.
    const std::string lines = ReplaceAll(picture, "/", "\n");
    std::vector<std::vector<std::string_view>> rows;
    for (const std::string_view line : Split(lines, '\n')) {
        // Inserting at the front makes the last line row 0, because y grows upwards. Blank lines
        // do not count as rows.
        if (!Trim(line).empty()) rows.insert(rows.begin(), Words(line));
    }

    std::vector<CellSketch> sketches;
    int nextTileId = 0;
    for (int y = 0; y < int(rows.size()); ++y) {
        // The top line, which is last in `rows`, sets the width. The message counts from the top
        // as the picture is written: of three rows, y = 0 is reported as row 3.
        if (rows[y].size() != rows.back().size()) {
            throw LevelFormatError(fmt::format("Row {} from the top has {} cells, not {}", rows.size() - y,
                                               rows[y].size(), rows.back().size()));
        }
        for (int x = 0; x < int(rows[y].size()); ++x) {
            // A '#' adds no cell but still takes up its column, so the cells after it keep their
            // x.
            if (rows[y][x] != "#") sketches.push_back(ReadCell(rows[y][x], {x, y}, legend, nextTileId));
        }
    }
    // Must come before the cells are copied out, as it writes to the cells inside the sketches.
    LinkTeleports(sketches);

    std::vector<Cell> cells;
    for (const CellSketch& sketch : sketches) cells.push_back(sketch.Result);
    return BuildGrid(cells);
}

std::string DrawBoardPicture(const Grid& grid, const BoardLegend& legend) {
    std::string picture;
    // Rows go from the top down, the order in which `ParseBoardPicture` expects them.
    for (int y = grid.Height - 1; y >= 0; --y) {
        for (int x = 0; x < grid.Width; ++x) {
            // Only the very first cell has no separator before it; two rows of two give "G R / .
            // #".
            if (!picture.empty()) picture += x == 0 ? " / " : " ";
            picture += SymbolOf(grid.GetCell({x, y}), legend);
        }
    }
    return picture;
}

}  // namespace QFN::Match3
