/*
 * Reads one stage of a level definition into a `LevelStage`, checking values on the way.
 * `LevelCommons` is built once from the shared definition and holds the defaults, the legend and
 * the spawners that the levels refer to. A `LevelSource` then looks a key up in the level first
 * and in those defaults second, and picks the stage's entry where a list is given. The helpers
 * call `Fail` on the value at fault, so that the error leads back to what the designer wrote.
 */
#include "content/levels/LevelSource.h"

#include "content/Values.h"
#include "match3/model/DataReader.h"

namespace QFN::Content {
namespace {

using namespace Match3;

constexpr std::size_t StageCount = 3;
constexpr int ScorePerMove = 600;
// A letter's place is its bit in the number given to `TileKindsFromInt`, so reordering the letters
// changes the colours of existing levels.
constexpr std::string_view ColorLetters = "GYBRPOW";
constexpr std::string_view SpawnerWord = "SpawnerUid=";
const std::vector<std::string> Keys = {"board",       "legend",    "colors",  "moves", "goals",
                                       "extraGoals",  "spawner",   "winRate", "score", "litterSkin",
                                       "stickerSkin", "tileSkins", "config",  "after"};

// Both bounds are allowed values. They are checked before the cast to int.
int ReadNumber(const Data& value, int least, int most) {
    if (value.AsInt() < least || value.AsInt() > most) value.Fail(fmt::format("expected {} to {}", least, most));
    return int(value.AsInt());
}

// A null value gives the enum's zero value, so the key may be left out.
template <class Enum>
Enum ReadOptional(const Data& value) {
    return value.IsNull() ? Enum{} : DataReader::As<Enum>(value);
}

// "GYR" sets bits 0, 1 and 3, which makes 11. A repeated letter sets the same bit again, so "GG"
// counts as one colour and fails.
std::vector<TileKinds> ReadColors(const Data& letters) {
    int bits = 0;
    for (const char letter : letters.AsString()) {
        const std::size_t index = ColorLetters.find(letter);
        if (index == ColorLetters.npos) letters.Fail(fmt::format("the colours are letters of {}", ColorLetters));
        bits |= 1 << index;
    }
    if (std::popcount(unsigned(bits)) < 2) letters.Fail("a level needs two colours or more");
    return TileKindsFromInt(bits);
}

// "all" is stored as 0. Written counts start at 1, so the two can't be confused.
OrderedMap<GoalType, int> ReadGoals(const Data& goals) {
    OrderedMap<GoalType, int> counts;
    for (const auto& [name, count] : goals.AsMap()) {
        const auto goal = DataReader::As<GoalType>(At(count.origin, name));
        // Rejects a name whose value is zero or a combination of several goals.
        if (!std::has_single_bit(ToUnderlying(goal))) count.Fail(fmt::format("'{}' is no single goal", name));
        counts[goal] = count == Data("all") ? 0 : ReadNumber(count, 1, INT32_MAX);
    }
    return counts;
}

// Marks the last cell of each column's range as a spawner. A column that is empty or has a
// teleport's end on top is skipped, and a cell that already names a spawner keeps it.
void AddSpawnersOnTop(Grid& grid, int spawnerUid) {
    for (int x = 0; x < grid.Width; ++x) {
        const CellRange<Cell> column = grid.GetCellsInColl(x);
        if (column.empty()) continue;
        Cell& top = column[column.size() - 1];
        if (top.Is(CellState::TeleportEnd)) continue;
        grid.AddState(top, CellState::Spawner);
        if (top.SpawnerUid == 0) top.SpawnerUid = spawnerUid;
    }
}

}  // namespace

LevelCommons::LevelCommons(const Data& common) {
    DataReader read(common);
    for (const Data& city : read["cities"].AsList()) cities.push_back(city.AsString());
    // Taken by value, because the entry is given its `Uid` and `Name` before it moves into the
    // asset.
    for (auto [name, spawner] : read["spawners"].AsMap()) {
        Data::List& listed = spawnerAsset.AsMap()["Spawners"].AsList();
        // The size before the push is the Uid: the first spawner gets 0, the second 1. `ReadBoard`
        // falls back to 0, so the first one serves levels that name none.
        spawner.Set("Uid", listed.size());
        spawner.Set("Name", name);
        listed.push_back(std::move(spawner));
    }
    spawners = SpawnerSettingsContainer::FromData(spawnerAsset).Spawners;
    if (spawners.empty()) common.Fail("levels need a spawner");
    // Must come after `spawners` is filled, since `Extend` looks names up there.
    Extend(legend, read["legend"]);
    defaults = read["defaults"];
    read.Finish();
}

int LevelCommons::SpawnerUid(std::string_view name, const Data& where) const {
    const auto spawner = std::ranges::find(spawners, name, &SpawnerSettings::Name);
    if (spawner == spawners.end()) where.Fail(fmt::format("there is no spawner '{}'", name));
    return spawner->Uid;
}

void LevelCommons::Extend(BoardLegend& target, const Data& symbols) const {
    for (const auto& [symbol, meaning] : symbols.AsMap()) {
        // The size is in bytes, so a character that takes several bytes in UTF-8 is refused too.
        if (symbol.size() != 1 || symbol == "#" || symbol == "/")
            meaning.Fail("a symbol is one character, and neither '#' nor '/'");
        std::string words;
        for (const std::string_view word : Split(meaning.AsString(), ' ')) {
            // Swaps a spawner's name for its number: if `fish` has Uid 2, "SpawnerUid=fish"
            // becomes "SpawnerUid=2". Other words pass unchanged.
            words += word.starts_with(SpawnerWord)
                         ? fmt::format("{}{} ", SpawnerWord, SpawnerUid(word.substr(SpawnerWord.size()), meaning))
                         : fmt::format("{} ", word);
        }
        // Assignment lets a later legend redefine a symbol of an earlier one.
        target[symbol.front()] = words;
    }
}

LevelSource::LevelSource(const Definition& level, Stage stage, const LevelCommons& commons)
    : _level(level), _stage(stage), _commons(commons) {
    // Checks the keys up front, so a misspelt one fails instead of silently giving way to a
    // default.
    for (const auto& [key, value] : level.value.AsMap()) {
        if (std::ranges::count(Keys, key) == 0)
            value.Fail(fmt::format("a level has no '{}'{}", key, Suggestion(key, Keys)));
        if (Items(value).empty() || Items(value).size() > StageCount)
            value.Fail(fmt::format("'{}' takes one value, or a list of one for each of the three stages", key));
    }
}

const Data& LevelSource::Get(std::string_view key) const {
    const Data& given = _level.value.Find(key) ? _level.value[key] : _commons.defaults[key];
    const std::span<const Data> stages = Items(given);
    // With [20, 18], stages 0, 1 and 2 get 20, 18 and 18. An empty span must return early, as
    // `stages.size() - 1` would wrap round.
    return stages.empty() ? given : stages[std::min(std::size_t(_stage), stages.size() - 1)];
}

const Data& LevelSource::Require(std::string_view key) const {
    // There is no value to blame, so the fault points at the whole level.
    if (Get(key).IsNull()) _level.value.Fail(fmt::format("the level needs '{}'", key));
    return Get(key);
}

Grid LevelSource::ReadBoard() const {
    const Data& spawner = Get("spawner");
    const int spawnerUid = spawner.IsNull() ? 0 : _commons.SpawnerUid(spawner.AsString(), spawner);
    BoardLegend legend = _commons.legend;
    // Set before the level's own legend is applied, which may therefore redefine '^'.
    legend['^'] = fmt::format("Spawner {}{}", SpawnerWord, spawnerUid);
    // Legends add up where other keys replace: stage 1 applies the first entry and then the
    // second. Hence the direct read instead of `Get`.
    for (const Data& symbols : Items(_level.value["legend"]) | std::views::take(int(_stage) + 1))
        _commons.Extend(legend, symbols);

    const Data& picture = Require("board");
    try {
        Grid grid = ParseBoardPicture(picture.AsString(), legend);
        // Thrown inside the try, so that it is reported at the picture like the parser's own
        // errors.
        if (grid.Cells().empty()) throw LevelFormatError("the board has no cells");
        if (!grid.Cells().Any([](const Cell& cell) { return cell.Is(CellState::Spawner); }))
            AddSpawnersOnTop(grid, spawnerUid);
        return grid;
    } catch (const LevelFormatError& error) {
        picture.Fail(error.what());
    }
}

LevelStage LevelSource::Read() const {
    LevelStage level;
    level.LevelUid = _level.name;
    level.Stage = _stage;
    level.Grid = ReadBoard();
    level.UsedKinds = ReadColors(Require("colors"));
    level.TurnsLimit = ReadNumber(Require("moves"), 1, 999);
    level.TargetWinRate = ReadNumber(Require("winRate"), 1, 100);
    level.TileKindGoals = ReadGoals(Get("goals"));
    level.OptionalGoals = ReadOptional<GoalType>(Get("extraGoals"));
    level.LitterSkin = ReadOptional<LitterSkin>(Get("litterSkin"));
    level.StickerSkin = ReadOptional<StickerSkin>(Get("stickerSkin"));
    for (const auto& [color, skin] : Get("tileSkins").AsMap()) {
        const auto kind = DataReader::As<TileKinds>(At(skin.origin, color));
        if (ToGoalType(kind) == GoalType::None) skin.Fail(fmt::format("'{}' is no colour", color));
        // The index is the kind's number less one, so the check above has to come first.
        level.TileSkinsMap[int(kind) - 1] = DataReader::As<TileSkins>(skin);
    }
    return level;
}

int LevelSource::Score() const {
    if (!Get("score").IsNull()) return ReadNumber(Get("score"), 1, INT32_MAX);
    // Multiplies before halving to keep the half steps: 20 moves give 12000, 18000 and 24000 for
    // stages 0, 1 and 2. `CompileLevel` calls `Read` first, which has checked the range of
    // `moves`.
    return int(Require("moves").AsInt()) * ScorePerMove * (2 + int(_stage)) / 2;
}

}  // namespace QFN::Content
