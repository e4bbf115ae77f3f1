#include <gmock/gmock.h>

#include <fstream>

#include "account/player/PlayerManager.h"
#include "config/ConfigUtils.h"
#include "core/device/MultiDevice.h"
#include "engine/system/Settings.h"
#include "support/GameFixture.h"
#include "support/SavedStars.h"

namespace QFN {
namespace {

class Folders : public GameFixture {
protected:
    TemporaryFolder config, cache;

    /// The player's progress here: the stage of the first level.
    int& Stars() { return SavedStars(Resolve<PlayerManager>().Player().PlayerDO()); }
};

TEST_F(Folders, AnOlderGamesSettingsAndDownloadsMoveToTheirFoldersAndTheSavedGameStays) {
    // An older version kept all in the data folder.
    Start();
    System<Settings>().SetInt("Chosen", 7);
    Quit();
    const Path data = dataFolder.path;
    std::ofstream(data / "image42.qfnimg") << "a picture";
    std::filesystem::create_directories(data / "Bundles/Linux");
    std::ofstream(data / "Bundles/Linux/city") << "a bundle";
    ASSERT_TRUE(exists(data / "Game.bin"));
    ASSERT_TRUE(exists(data / "settings.json"));

    options.engine.configDir = config.path;
    options.engine.cacheDir = cache.path;
    Start();
    EXPECT_EQ(System<Settings>().GetInt("Chosen"), 7);
    EXPECT_TRUE(exists(config.path / "settings.json"));
    EXPECT_TRUE(exists(cache.path / "image42.qfnimg"));
    EXPECT_TRUE(exists(cache.path / "Bundles/Linux/city"));
    for (const char* moved : {"settings.json", "image42.qfnimg", "Bundles", "Configs"})
        EXPECT_FALSE(exists(data / moved)) << moved;
    EXPECT_TRUE(exists(data / "Game.bin"));
    EXPECT_TRUE(exists(data / "Server"));

    EXPECT_EQ(ConfigUtils::PersistentDataPath(System<FileSystem>()), cache.path / "Configs")
        << "where the configs that the server sends are kept";
}

TEST_F(Folders, AnOlderGameWithNoCopyIsKeptByTheSettingsThatMoveWithItThoughTheMoveOfTheDownloadsWasCutShort) {
    // An older version kept no copy of the game, and only the settings vouch for its file. Nor does the server
    // hold the game here, so that it cannot bring the progress back.
    Start();
    Stars() = 2;
    Resolve<PlayerManager>().Save(true);
    Pass(1);
    const std::string user = MultiDevice::GetUserId();
    Quit();
    const Path data = dataFolder.path;
    std::filesystem::remove(data / "Game.copy.bin");
    std::filesystem::remove_all(data / "Server");
    // A run that stopped halfway through the move of the downloads left some at each place.
    std::filesystem::create_directories(cache.path / "Configs");
    for (const auto& entry : std::filesystem::directory_iterator(data / "Configs"))
        if (entry.path().filename().string() < "F")
            rename(entry.path(), cache.path / "Configs" / entry.path().filename());

    options.engine.configDir = config.path;
    options.engine.cacheDir = cache.path;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(fmt::format("run {}", run));
        Start();
        Pass(1);
        EXPECT_EQ(MultiDevice::GetUserId(), user);
        EXPECT_EQ(Stars(), 2);
        Quit();
        EXPECT_TRUE(exists(data / "Game.copy.bin"));
        EXPECT_FALSE(exists(data / "Game.rejected-1.bin"));
    }
    EXPECT_FALSE(exists(data / "settings.json"));
}

}  // namespace
}  // namespace QFN
