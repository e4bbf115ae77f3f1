/*
 * Saves a small level into a temporary folder, loads it back and checks which path is remembered
 * as the last one edited. That path links the calls: a save or load told to remember sets it, and
 * SaveLevelToLastLoadedFile writes there. The tracker's tests work on names, since its order comes
 * from the digits in them.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "account/level/M3SaveLoadUtility.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/system/Settings.h"
#include "match3/model/BoardPicture.h"
#include "match3/model/LevelBinarySerializer.h"

namespace QFN::M3Editor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
namespace Files = M3SaveLoadUtility;

class LevelFiles : public testing::Test {
protected:
    LevelFiles() {
        level.Grid = Match3::ParseBoardPicture("R G B\nG B R\nB R G");
        level.UsedKinds = {Match3::TileKinds::Red, Match3::TileKinds::Green, Match3::TileKinds::Blue};
    }

    [[nodiscard]] std::string File(std::string_view name) const { return (folder.path / name).string(); }
    // The content is no valid level, so these files serve tests that go by names and never load
    // them.
    void Touch(std::string_view name) const { std::ofstream(File(name)) << "x"; }
    [[nodiscard]] static std::string Contents(const std::string& path) {
        // Binary mode keeps line ends untranslated, so the bytes can be compared with the
        // serialiser's output.
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    // Declared first, the engine is built before the log capture, the folder and the level, and
    // outlives them.
    Engine engine;
    Log::Capture log;
    TemporaryFolder folder;
    Match3::LevelData level;
};

TEST_F(LevelFiles, HoldExactlyTheSerialisedLevelAndReadItBack) {
    const std::string path = File("level_01_01.M3L.bytes");
    // The file already holds 5000 bytes. A save that did not truncate it would leave any of them
    // past the level's end, and the comparison would fail.
    std::ofstream(path) << std::string(5000, 'x');
    Files::SaveLevelIntoFile(level, path, false);
    const Bytes expected = Match3::LevelBinarySerializer::Serialize(level);
    EXPECT_EQ(Contents(path), std::string(expected.begin(), expected.end()));
    EXPECT_EQ(Files::LastEditedLevelPath(), "");

    std::optional<Level> loaded;
    EXPECT_EQ(Files::LoadLevelFromFile(path, loaded, false), path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Match3::DrawBoardPicture(*loaded->Grid), Match3::DrawBoardPicture(*level.Grid));
    EXPECT_EQ(Files::LastEditedLevelPath(), "");
    // Nothing was remembered, so there is no last file to save into.
    EXPECT_EQ(Files::SaveLevelToLastLoadedFile(level), std::nullopt);

    // The same load with true remembers the path, which gives the save without a path its target.
    EXPECT_EQ(Files::LoadLevelFromFile(path, loaded, true), path);
    EXPECT_EQ(Files::LastEditedLevelPath(), path);
    EXPECT_EQ(Files::SaveLevelToLastLoadedFile(level), path);
}

TEST_F(LevelFiles, RefuseWhatTheyCannotWriteOrFind) {
    Match3::LevelData empty;
    const std::string path = File("empty.M3L.bytes");
    // A level without a board throws before anything reaches the disk: no file is left behind and
    // the path is not remembered.
    EXPECT_ANY_THROW(Files::SaveLevelIntoFile(empty, path, true));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(Files::LastEditedLevelPath(), "");
    Files::SaveLevelIntoFile(level, "", true);

    // Starts out holding a level, to show that a failed load clears it instead of leaving the old
    // one.
    std::optional<Level> loaded = Level();
    EXPECT_EQ(Files::LoadLevelFromFile(File("missing.M3L.bytes"), loaded, true), std::nullopt);
    EXPECT_FALSE(loaded);
    // The missing file's error is the sole entry, so neither save above logged one.
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("missing.M3L.bytes does not exist")));
}

TEST_F(LevelFiles, KeepTheEditorsTextFormOnOneLine) {
    const std::string path = File("level.json");
    Files::SaveLevelIntoFile_TEXT(level, path);
    const std::string text = Contents(path);
    EXPECT_EQ(std::ranges::count(text, '\n'), 1);
    // The text form takes no flag for it: saving remembers the path by itself.
    EXPECT_EQ(Files::LastEditedLevelPath(), path);
    std::optional<Level> loaded;
    EXPECT_EQ(Files::LoadLevelFromFile_TEXT(path, loaded), path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Match3::DrawBoardPicture(*loaded->Grid), Match3::DrawBoardPicture(*level.Grid));
}

TEST_F(LevelFiles, ShortenPathsFromTheLevelsFolderOn) {
    // Backslashes become slashes and all before Assets is cut off. A path without the levels
    // folder comes back unchanged, backslashes included, with an error logged.
    EXPECT_EQ(Files::GetShortPath(R"(C:\Work\Game\Assets\Levels\paris\level_01_01.M3L.bytes)"),
              "Assets/Levels/paris/level_01_01.M3L.bytes");
    EXPECT_EQ(Files::GetShortPath(R"(C:\Work\level_01_01.M3L.bytes)"), R"(C:\Work\level_01_01.M3L.bytes)");
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("/Assets/Levels is not found in level path")));
}

TEST_F(LevelFiles, TrackTheSameStageOfTheNeighbouringLevels) {
    // Created out of order on purpose. Sorted by key they are 01_01, 01_02, 01_03, 02_01, 02_02,
    // 02_03 and the tc level, at indices 0 to 6; notes.txt is not counted, so index 7 is empty.
    for (const char* name :
         {"level__tc101_01", "level_02_03", "level_01_02", "level_02_01", "level_01_01", "level_02_02", "level_01_03"})
        Touch(std::string(name) + ".M3L.bytes");
    Touch("notes.txt");
    FileTracker tracker;
    tracker.Setup(File("level_01_02.M3L.bytes"));
    EXPECT_EQ(tracker.GetCurrentFileName(), File("level_01_02.M3L.bytes"));
    // Neighbours are three files apart: from index 1 the next is 1 + 3 = 4, level_02_02, and the
    // previous would be -2, which gives nothing.
    EXPECT_EQ(tracker.GetNextFileName(), File("level_02_02.M3L.bytes"));
    EXPECT_EQ(tracker.GetPreviousFileName(), std::nullopt);
    EXPECT_EQ(tracker.GetFileName(6), File("level__tc101_01.M3L.bytes"));
    EXPECT_EQ(tracker.GetFileName(7), std::nullopt);

    tracker.Setup(File("elsewhere.M3L.bytes"));
    EXPECT_EQ(tracker.GetCurrentFileName(), std::nullopt);
    // A file not in the folder has no current index, yet a next one is still found: counting from
    // -1, -1 + 3 = 2 is level_01_03.
    EXPECT_EQ(tracker.GetNextFileName(), File("level_01_03.M3L.bytes"));
}

TEST(FileTrackerKeys, ReadTheDigitsOfTheWholeName) {
    // The 3 of M3L counts too: 05, 01 and 3 join to 05013, which is 5013. It ends each such key
    // alike, so the order holds.
    EXPECT_EQ(FileTracker::SortKey("level_05_01.M3L.bytes"), 5013);
    EXPECT_EQ(FileTracker::SortKey("level_06_01.M3L.bytes"), 6013);
    // A name without digits gets 1000, and so does one whose number is too long to read.
    EXPECT_EQ(FileTracker::SortKey("custom.bytes"), 1000);
    EXPECT_EQ(FileTracker::SortKey("level_99999999999.bytes"), 1000);
    // The added 1'000'000'000 puts this level behind the plainly numbered ones; its own digits
    // 101, 01 and 3 make 101013.
    EXPECT_EQ(FileTracker::SortKey("level__tc101_01.M3L.bytes"), 1'000'000'000 + 101013);
}

}  // namespace
}  // namespace QFN::M3Editor
