/*
 * Records one attempt at a level as its start data, applied boosters and actions, and turns that
 * record into a base64 text and back. The Register methods fill the public fields. Writer lays
 * them out as little-endian bytes in a fixed order, and ReadInto must take them in that same
 * order, since no field carries a tag. ToBinaryData packs the bytes with LZF; SetFromBinaryData
 * undoes the base64, then the packing, then the layout. RegisterStartLevel comes first because it
 * clears everything, and until RegisterLevelEnded each added action rewrites the text that the
 * funnel holds.
 */
#include "level/reports/ReplayLevelSystem.h"

#include "account/level/Level.h"
#include "account/player/IPlayerManager.h"
#include "base/Strings.h"
#include "config/IConfig.h"
#include "core/analytics/FunnelTracker.h"
#include "currency/Currencies.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Compression.h"
#include "log/BDebug.h"
#include "util/ByteReader.h"

namespace QFN {
namespace {

using namespace Match3;
using Record = ReplayLevelSystem::Record;

constexpr uint8_t WrittenVersion = 2;
constexpr size_t ConfigHashSize = 20;
constexpr size_t LevelHashSize = 16;
// ToBinaryData sets this bit on the start ticks. ReadInto masks with UtcMark - 1, which keeps bits
// 0 to 61 and drops the mark and the bit above it.
constexpr uint64_t UtcMark = uint64_t{1} << 62;
/// Above what the most actions that the form can count come to.
constexpr size_t LargestRecord = 2 << 20;

// Searched both ways: GetBoosterUid looks for the type, RegisterAppliedAutoBoosters for the name.
constexpr std::array<std::pair<std::string_view, AutoBoosterType>, 3> AutoBoostersMapping{
    {{InventoryBoosters::LINECRUSH_BOOSTER, AutoBoosterType::LineBreaker},
     {InventoryBoosters::BOMB_BOOSTER, AutoBoosterType::Bomb},
     {InventoryBoosters::LIGHTNINGSTRIKE_BOOSTER, AutoBoosterType::ColorBomb}}};

/// Empty for the action that writes its own count.
std::optional<size_t> CellCountOf(PlayerAction action) {
    // Serialize and Deserialize both ask this, so they agree on when a count byte stands in the
    // stream. A new action falls to the default of one cell; one with another number of cells
    // needs a case here, or Serialize refuses it.
    switch (action) {
        case PlayerAction::SuperBoost: return std::nullopt;
        case PlayerAction::Swap: return 2;
        case PlayerAction::None:
        case PlayerAction::Plus5: return 0;
        default: return 1;
    }
}

/// Little-endian. Refuses whatever would not come back as it was.
struct Writer {
    void Number(uint64_t value, size_t size, std::string_view what = "A number") {
        // A value too large for its bytes is refused, not cut: 300 in one byte leaves 300 >> 8 = 1
        // and throws. A negative int arrives as a huge unsigned value and is refused the same way.
        // The test of size comes first because shifting 64 bits by 64 is undefined.
        if (size < 8 && value >> 8 * size) throw ReplayFormatError(fmt::format("{} does not fit a replay", what));
        for (size_t i = 0; i < size; ++i) Out.push_back(static_cast<uint8_t>(value >> 8 * i));
    }

    void Text(std::string_view text) {
        // The length takes one byte, so a text of more than 255 bytes throws, and the message
        // names the text itself.
        Number(text.size(), 1, text);
        Out.insert(Out.end(), text.begin(), text.end());
    }

    void Hash(std::string_view hex, size_t size) {
        // Two digits make a byte, so an odd length is refused. A shorter hash passes and is filled
        // up with zeros: four digits in a field of 16 bytes give two bytes and 14 zeros. Testing
        // the digits here also keeps std::stoi from throwing an error of its own kind.
        if (hex.size() % 2 != 0 || hex.size() > 2 * size || hex.find_first_not_of("0123456789abcdefABCDEF") != hex.npos)
            throw ReplayFormatError(fmt::format("The hash {} does not fit a replay", hex));
        for (size_t i = 0; i < size; ++i)
            Number(2 * i < hex.size() ? std::stoi(std::string(hex.substr(2 * i, 2)), nullptr, 16) : 0, 1);
    }

    /// A booster without a cell is written as [15,15].
    void WriteCoord(Coords cell) {
        if (cell != Coords::OutOfGrid && ((cell.X | cell.Y) & ~15) != 0)
            throw ReplayFormatError(fmt::format("The cell {} does not fit a replay", cell));
        // X takes the high four bits and Y the low four: {5, 10} becomes 0x5A, which ReadCoord
        // splits into 5 and 10 again.
        Number((cell.X & 15) << 4 | (cell.Y & 15), 1);
    }

    void Serialize(const Record& record) {
        const auto& [x, y, z, w] = record.RandomState;
        // A swap comes to 16 bytes of random state, one of action and two of cells, 19 in all.
        for (const uint32_t word : {x, y, z, w}) Number(word, 4);
        Number(ToUnderlying(record.PlayerAction), 1);

        // Where the action implies its number of cells, no count is written, so a record with a
        // different number must be refused: Reader would take the wrong bytes for everything after
        // it.
        const std::optional<size_t> count = CellCountOf(record.PlayerAction);
        if (!count) Number(record.Positions.size(), 1, "The number of cells");
        if (count && count != record.Positions.size())
            throw ReplayFormatError(fmt::format("A {} has {} cells", record.PlayerAction, *count));
        for (const Coords cell : record.Positions) WriteCoord(cell);
    }

    Bytes Out;
};

struct Reader : ByteReader {
    using ByteReader::ByteReader;

    uint32_t Word() { return LittleEndian(4); }

    std::string Text() {
        const ByteSpan text = Take(Byte());
        return {text.begin(), text.end()};
    }

    Coords ReadCoord() {
        const uint8_t cell = Byte();
        return {cell >> 4, cell & 15};
    }

    Record Deserialize() {
        // The four words come in stream order because a braced list is evaluated from left to
        // right. As arguments of a plain function call they would have no set order.
        Record record{.RandomState = {Word(), Word(), Word(), Word()}};
        const uint8_t action = Byte();
        if (action < ToUnderlying(PlayerAction::SingleTap) || action > ToUnderlying(PlayerAction::Plus5)) {
            BDebug::LogError(LogCat::Match3, "ReplayLevelSystem.Record.Deserialize: Got unknown Player Action: '{}'",
                             action);
            return record;
        }
        record.PlayerAction = PlayerAction{action};
        const std::optional<size_t> count = CellCountOf(record.PlayerAction);
        record.Positions.resize(count ? *count : Byte());
        for (Coords& cell : record.Positions) cell = ReadCoord();
        return record;
    }
};

// Fills the replay as it goes, so bytes that end early leave it half filled. That is why
// SetFromBinaryData hands in a fresh object.
void ReadInto(ReplayLevelSystem& replay, Reader in) {
    replay.Version = in.Byte();
    replay.HasDebugInfo = in.Byte() != 0;
    replay.RandomSeed = in.Word();
    replay.LevelUId = in.Text();
    replay.LevelStage = in.Byte();
    replay.ConfigHash = ToHex(in.Take(ConfigHashSize));
    replay.LevelHash = ToHex(in.Take(LevelHashSize));
    // The low word needs a statement of its own: the operands of | have no set order of
    // evaluation, and both calls move the reader on.
    const uint64_t lowTicks = in.Word();
    replay.StartLevelUtc = FromTicks(static_cast<int64_t>((uint64_t{in.Word()} << 32 | lowTicks) & (UtcMark - 1)));
    replay.GameEvent = in.Text();

    for (int entries = in.Byte(); entries > 0; --entries) {
        auto& boosters = replay.AutoBoosters[in.Byte()];
        for (int count = in.Byte(); count > 0; --count)
            boosters.push_back({AutoBoosterType{in.Byte()}, in.ReadCoord()});
    }
    for (uint32_t count = in.LittleEndian(2); count > 0; --count) replay.Records.push_back(in.Deserialize());

    replay.GetOnAimToWinSkillModifier = std::bit_cast<float>(in.Word());
    replay.GetOnAimToLoseSkillModifier = std::bit_cast<float>(in.Word());
}

}  // namespace

std::string ReplayLevelSystem::GetBoosterUid(AutoBoosterType type) {
    const auto entry = std::ranges::find(AutoBoostersMapping, type, [](const auto& pair) { return pair.second; });
    return entry == AutoBoostersMapping.end() ? "" : std::string(entry->first);
}

// Resets every field, so no action or booster of the last attempt is left over, and then takes the
// new values. The funnel steps stay last, because StartFunnel is given the text of the fields as
// they are set here.
void ReplayLevelSystem::RegisterStartLevel(const Level& level, const IConfig& config, std::string_view gameEventUid,
                                           const IPlayerManager& playerManager, uint32_t randomSeed) {
    *this = {};
    RandomSeed = randomSeed;
    ConfigHash = config.GetHash<FBConfig::LevelConfig>();
    LevelHash = level.AssetHash;
    LevelUId = level.LevelUid();
    LevelStage = ToUnderlying(level.Stage());
    StartLevelUtc = FromUnixTimeSecondsUtc(Time::UnixNow());
    GameEvent = gameEventUid;
    GetOnAimToWinSkillModifier = playerManager.GetOnAimToWinSkillModifier();
    GetOnAimToLoseSkillModifier = playerManager.GetOnAimToLoseSkillModifier();

    _useFunnel = true;
    // An attempt that a restart cut short is still on record.
    if (FunnelTracker::IsRunning(Funnel::Match3Level)) FunnelTracker::SendFunnel(Funnel::Match3Level);
    FunnelTracker::StartFunnel(Funnel::Match3Level, GetReplayDataAsString());
}

void ReplayLevelSystem::RegisterLevelEnded() {
    // The exchange makes a second call do nothing, and actions added later leave the funnel alone.
    if (std::exchange(_useFunnel, false)) FunnelTracker::EndFunnel(Funnel::Match3Level);
}

void ReplayLevelSystem::Add(Record record) {
    Records.push_back(std::move(record));
    // The whole replay is encoded again for each action, so the cost of adding one grows with the
    // number already held.
    if (_useFunnel) FunnelTracker::ReplaceFunnel(Funnel::Match3Level, GetReplayDataAsString());
}

void ReplayLevelSystem::RegisterPlayerMove(RandomState state, PlayerInputType input, Coords source,
                                           std::optional<Coords> target) {
    switch (input) {
        // A swap needs its target: value() throws std::bad_optional_access without one. The taps
        // ignore it.
        case PlayerInputType::Swap: return Add({PlayerAction::Swap, {source, target.value()}, state});
        case PlayerInputType::Tap: return Add({PlayerAction::SingleTap, {source}, state});
        case PlayerInputType::DTap: return Add({PlayerAction::DoubleTap, {source}, state});
        default: BDebug::LogError(LogCat::Match3, "Unsupported player input type: {}", input);
    }
}

void ReplayLevelSystem::RegisterAppliedAutoBoosters(std::span<const AutoBoostInstance> boosters) {
    for (const AutoBoostInstance& booster : boosters) {
        if (booster.CellPos == Coords::OutOfGrid)
            return BDebug::LogError(LogCat::Match3, "Applied Booster {} is out of grid", booster.Name);

        // A booster without a CellPos gets past the test above, since an empty optional does not
        // equal OutOfGrid, and is kept with OutOfGrid as its cell.
        const Coords cell = booster.CellPos.value_or(Coords::OutOfGrid);
        const auto entry =
            std::ranges::find(AutoBoostersMapping, booster.Name, [](const auto& pair) { return pair.first; });
        if (entry == AutoBoostersMapping.end()) {
            BDebug::LogError(LogCat::Match3, "ReplaySystem: cannot register applied auto booster: {} at {}",
                             booster.Name, cell);
            continue;
        }
        // The mapping holds one type for the line breaker, so the direction decides here: Vertical
        // is stored as ColumnBreaker, anything else as LineBreaker.
        const bool isColumn =
            entry->second == AutoBoosterType::LineBreaker && booster.ExtraInfo == SimplifiedDirections::Vertical;
        // Boosters applied before any action share the key 0 with those applied after the first
        // one; after five actions the key is 4.
        AutoBoosters[std::max(static_cast<int>(Records.size()) - 1, 0)].push_back(
            {isColumn ? AutoBoosterType::ColumnBreaker : entry->second, cell});
    }
}

Bytes ReplayLevelSystem::ToBinaryData() const {
    Writer out;
    // A replay that was read with another Version is still written as this one, because only one
    // layout is written.
    out.Number(WrittenVersion, 1);
    out.Number(false, 1);
    out.Number(RandomSeed, 4);
    out.Text(LevelUId);
    out.Number(LevelStage, 1, "The stage");
    out.Hash(ConfigHash, ConfigHashSize);
    out.Hash(LevelHash, LevelHashSize);
    out.Number(ToTicks(StartLevelUtc) | UtcMark, 8);
    out.Text(GameEvent);

    out.Number(AutoBoosters.size(), 1, "The number of moves with boosters");
    for (const auto& [move, boosters] : AutoBoosters) {
        out.Number(move, 1, "The move of a booster");
        out.Number(boosters.size(), 1, "The number of boosters");
        for (const AutoBooster& booster : boosters) {
            out.Number(ToUnderlying(booster.Type), 1);
            out.WriteCoord(booster.Pos);
        }
    }
    // Two bytes hold up to 65535 actions, while the counts for boosters above have one byte and
    // stop at 255.
    out.Number(Records.size(), 2, "The number of actions");
    for (const Record& record : Records) out.Serialize(record);

    // The bits of the float are kept as they are, so the modifier comes back exactly equal, with
    // no rounding through text.
    out.Number(std::bit_cast<uint32_t>(GetOnAimToWinSkillModifier), 4);
    out.Number(std::bit_cast<uint32_t>(GetOnAimToLoseSkillModifier), 4);
    return Compression::PackLzf(out.Out);
}

std::string ReplayLevelSystem::GetReplayDataAsString() const {
    try {
        return ToBase64(ToBinaryData());
    } catch (const ReplayFormatError& error) {
        BDebug::LogError(LogCat::Match3, error.what());
        return {};
    }
}

void ReplayLevelSystem::SetFromBinaryData(std::string_view base64Data) {
    const std::optional<Bytes> packed = FromBase64(base64Data);
    const std::optional<Bytes> bytes = packed ? Compression::UnpackLzf(*packed, LargestRecord) : std::nullopt;
    if (!bytes) throw ReplayFormatError("The text holds no replay");

    ReplayLevelSystem read;
    try {
        ReadInto(read, Reader(*bytes));
    } catch (const std::out_of_range& error) {
        throw ReplayFormatError(error.what());
    }
    // The flag is not part of the text. Without this line, loading a replay during an attempt
    // would stop Add from updating the funnel.
    read._useFunnel = _useFunnel;
    *this = std::move(read);
}

std::string ReplayLevelSystem::ToString() const {
    std::string boosters;
    // Only the boosters under key 0 are listed, those applied before the second action.
    if (const auto first = AutoBoosters.find(0); first != AutoBoosters.end()) {
        for (const auto& [type, cell] : first->second) boosters += fmt::format("{} at {}; ", type, cell);
    }
    // The stage is shown one higher than it is stored: LevelStage 0 reads as 1.
    return fmt::format(
        "Replay data version: {}; Debug info: {}\nRandomSystem.Seed: {}\nLevel: {}.{}\nConfig hash: {}\nLevel hash: "
        "{}\n"
        "Start level UTC: {}\nGame Event: '{}'\nApplied boosters: {}\nAction count: {}"
        "Assist System Win: {}\nAssist System Lose: {}\n",
        Version, HasDebugInfo ? "True" : "False", RandomSeed, LevelUId, LevelStage + 1, ConfigHash, LevelHash,
        FormatDateTime(StartLevelUtc, "%m/%d/%Y %H:%M:%S"), GameEvent, boosters, Records.size(),
        GetOnAimToWinSkillModifier, GetOnAimToLoseSkillModifier);
}

}  // namespace QFN
