/*
 * Checks how a ReplayLevelSystem turns a level's actions into a compact text and reads them back.
 * Started supplies a filled-in header, the Register calls add actions and boosters, and Unpacked
 * strips the base64 and LZF layers so that sizes and single bytes can be compared. One group of
 * cases pins the layout, one the round trip, and the last two the refusals: a value too big for
 * its field throws while writing, and a damaged text throws while reading and leaves the target as
 * it was.
 */
#include "level/reports/ReplayLevelSystem.h"

#include "base/Strings.h"
#include "currency/Currencies.h"
#include "engine/system/Compression.h"

namespace QFN {
namespace {

using namespace Match3;

constexpr ReplayLevelSystem::RandomState State{1, 2, 3, 0xDEADBEEF};

[[nodiscard]] ReplayLevelSystem Started() {
    ReplayLevelSystem replay;
    replay.RandomSeed = 77;
    replay.LevelUId = "ab";
    replay.LevelHash = "00112233445566778899aabbccddeeff";
    replay.StartLevelUtc = FromUnixTimeSecondsUtc(1'700'000'000);
    return replay;
}

// Both value() calls throw when a layer can't be undone, so a broken text fails the calling test
// instead of giving empty bytes.
[[nodiscard]] Bytes Unpacked(const ReplayLevelSystem& replay) {
    return Compression::UnpackLzf(FromBase64(replay.GetReplayDataAsString()).value()).value();
}

TEST(ReplayLevelSystemTest, AnEmptyRecordHasItsFixedSizeAndEachActionItsCells) {
    ReplayLevelSystem replay = Started();
    const Bytes empty = Unpacked(replay);
    // These numbers pin the format: texts already written could no longer be read if a field moved
    // or changed its width.
    ASSERT_EQ(empty.size(), 66u);
    EXPECT_EQ(empty[0], 2);
    // Byte 6 is the length of the level's id, "ab", and its letters follow from byte 7 without a
    // terminator.
    EXPECT_EQ(empty[6], 2);
    EXPECT_EQ(empty[7], 'a');
    // The start time is marked as a UTC time: bit 62 set, bit 63 clear.
    EXPECT_EQ(empty[53] & 0xC0, 0x40);

    replay.RegisterPlayerMove(State, PlayerInputType::Tap, {3, 10}, std::nullopt);
    EXPECT_EQ(Unpacked(replay).size(), 66u + 18);
    // The actions begin at byte 58, so this is the 18th byte of the first one: the tapped cell,
    // with X in the high four bits and Y in the low four. {3, 10} gives 0x3A.
    EXPECT_EQ(Unpacked(replay)[58 + 17], 0x3A);
    // A tap takes 18 bytes and a swap 19, since the second cell needs a byte of its own.
    replay.RegisterPlayerMove(State, PlayerInputType::Swap, {10, 3}, Coords{10, 4});
    EXPECT_EQ(Unpacked(replay).size(), 66u + 18 + 19);
    replay.RegisterSuperBoostActivated(State, {0, 0});
    EXPECT_EQ(Unpacked(replay).size(), 66u + 18 + 19 + 19);
    // An action without a cell is the shortest, at 17 bytes.
    replay.RegisterPlus5Used(State);
    EXPECT_EQ(Unpacked(replay).size(), 66u + 18 + 19 + 19 + 17);
    // A move of the Item type isn't recorded, so the count stays at the four actions above.
    replay.RegisterPlayerMove(State, PlayerInputType::Item, {0, 0}, std::nullopt);
    EXPECT_EQ(replay.Records.size(), 4u);
}

TEST(ReplayLevelSystemTest, ReadingBackGivesTheSameRecord) {
    ReplayLevelSystem replay = Started();
    replay.LevelStage = 3;
    replay.ConfigHash = "ABCDEF0123";
    replay.GameEvent = "summer-cup";
    replay.GetOnAimToWinSkillModifier = 0.25f;
    replay.GetOnAimToLoseSkillModifier = -1.5f;
    const std::string line = InventoryBoosters::LINECRUSH_BOOSTER;
    // The name "unknown" matches no booster and is dropped: the expected map has a single entry
    // from this call.
    replay.RegisterAppliedAutoBoosters(std::array<AutoBoostInstance, 2>{
        {{line, Coords{2, 3}, SimplifiedDirections::Vertical}, {"unknown", Coords{1, 1}}}});
    replay.RegisterPlayerMove(State, PlayerInputType::Swap, {1, 1}, Coords{1, 2});
    replay.RegisterAppliedAutoBoosters(std::array<AutoBoostInstance, 1>{{{InventoryBoosters::BOMB_BOOSTER}}});
    replay.RegisterPlayerMove({5, 6, 7, 8}, PlayerInputType::DTap, {10, 10}, std::nullopt);
    replay.RegisterBoosterActivated(State, {4, 4});
    // Three actions are recorded by now, so this booster goes under key 2, the index of the latest
    // action.
    replay.RegisterAppliedAutoBoosters(
        std::array<AutoBoostInstance, 1>{{{InventoryBoosters::LIGHTNINGSTRIKE_BOOSTER, Coords{5, 5}}}});

    ReplayLevelSystem read;
    read.SetFromBinaryData(replay.GetReplayDataAsString());
    EXPECT_EQ(read.Version, 2);
    EXPECT_FALSE(read.HasDebugInfo);
    EXPECT_EQ(read.RandomSeed, 77u);
    EXPECT_EQ(read.LevelUId, "ab");
    EXPECT_EQ(read.LevelStage, 3);
    // The hash is kept as bytes, not as letters: it comes back in lower case and filled with zeros
    // to 40 digits, here 10 given and 30 added.
    EXPECT_EQ(read.ConfigHash, "abcdef0123" + std::string(30, '0'));
    EXPECT_EQ(read.LevelHash, replay.LevelHash);
    EXPECT_EQ(read.StartLevelUtc, replay.StartLevelUtc);
    EXPECT_EQ(read.GameEvent, "summer-cup");
    EXPECT_EQ(read.Records, replay.Records);
    EXPECT_EQ(read.GetOnAimToWinSkillModifier, 0.25f);
    EXPECT_EQ(read.GetOnAimToLoseSkillModifier, -1.5f);
    // Boosters before and after the first action both go under key 0; a line breaker standing up is a column one.
    using Booster = ReplayLevelSystem::AutoBooster;
    std::map<int, std::vector<Booster>> boosters{
        {0, {{AutoBoosterType::ColumnBreaker, {2, 3}}, {AutoBoosterType::Bomb, Coords::OutOfGrid}}},
        {2, {{AutoBoosterType::ColorBomb, {5, 5}}}}};
    // The written record keeps OutOfGrid in memory. It is the trip through the text that changes
    // the cell, so the expectation is altered before the second comparison.
    EXPECT_EQ(replay.AutoBoosters, boosters);
    // A booster without a cell comes back at the last cell that the byte can hold.
    boosters[0][1].Pos = {15, 15};
    EXPECT_EQ(read.AutoBoosters, boosters);
}

TEST(ReplayLevelSystemTest, WhatDoesNotFitIsRefusedInsteadOfWrapped) {
    // Each entry goes just past one limit: 256 for a length or key held in one byte, 65536 for the
    // two-byte count of actions, 16 for a coordinate held in four bits. The hashes fail for an odd
    // number of digits, for 42 digits where 40 fit, and for letters that aren't hexadecimal.
    const std::vector<std::function<void(ReplayLevelSystem&)>> breaks{
        [](auto& replay) { replay.LevelUId = std::string(256, 'x'); },
        [](auto& replay) { replay.GameEvent = std::string(256, 'x'); },
        [](auto& replay) { replay.AutoBoosters[256].push_back({AutoBoosterType::Bomb, {1, 1}}); },
        [](auto& replay) { replay.AutoBoosters[0].resize(256, {AutoBoosterType::Bomb, {1, 1}}); },
        [](auto& replay) { replay.Records.resize(65536, {PlayerAction::Plus5}); },
        [](auto& replay) { replay.RegisterPlayerMove(State, PlayerInputType::Tap, {16, 0}, std::nullopt); },
        [](auto& replay) { replay.ConfigHash = "abc"; },
        [](auto& replay) { replay.ConfigHash = std::string(42, 'a'); },
        [](auto& replay) { replay.LevelHash = "not a hash"; },
    };
    for (size_t i = 0; i < breaks.size(); ++i) {
        ReplayLevelSystem replay = Started();
        // This runs outside the expectation, so registering the cell {16, 0} has to succeed; the
        // refusal comes when the record is written.
        breaks[i](replay);
        EXPECT_THROW((void)replay.ToBinaryData(), ReplayFormatError) << i;
    }

    // The largest values that fit must survive: 255, 65535 and the cell {15, 15} are each one
    // below a refused value.
    ReplayLevelSystem largest = Started();
    largest.LevelUId = std::string(255, 'x');
    largest.AutoBoosters[255].resize(255, {AutoBoosterType::Bomb, {15, 15}});
    largest.Records.resize(65535, {PlayerAction::Plus5});
    ReplayLevelSystem read;
    read.SetFromBinaryData(ToBase64(largest.ToBinaryData()));
    EXPECT_EQ(read.LevelUId.size(), 255u);
    EXPECT_EQ(read.AutoBoosters.at(255).size(), 255u);
    EXPECT_EQ(read.Records.size(), 65535u);
}

TEST(ReplayLevelSystemTest, ABadTextChangesNothing) {
    ReplayLevelSystem good = Started();
    good.RegisterPlayerMove(State, PlayerInputType::Swap, {1, 1}, Coords{1, 2});
    const Bytes bytes = Unpacked(good);

    ReplayLevelSystem replay = Started();
    replay.RegisterPlus5Used(State);
    const ReplayLevelSystem before = replay;
    // The last five bytes are missing but the packing is intact, so reading gets through the
    // header and the action before it fails. Fields must therefore not reach the target until the
    // whole text has been read.
    const Bytes cut(bytes.begin(), bytes.end() - 5);
    for (const std::string& text :
         {std::string("not base64!"), ToBase64(Bytes{1, 2, 3}), ToBase64(Compression::PackLzf(cut))}) {
        EXPECT_THROW(replay.SetFromBinaryData(text), ReplayFormatError) << text;
        EXPECT_EQ(replay.LevelUId, before.LevelUId);
        EXPECT_EQ(replay.Records, before.Records);
        // Version is filled in by reading. It is still 0 here, although a written text begins with
        // 2.
        EXPECT_EQ(replay.Version, 0);
    }
}

}  // namespace
}  // namespace QFN
