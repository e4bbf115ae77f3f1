#include <gmock/gmock.h>

#include <fstream>

#include "config/ConfigUtils.h"
#include "engine/system/Settings.h"
#include "support/GameFixture.h"

namespace QFN {
namespace {

class Folders : public GameFixture {
protected:
    TemporaryFolder config, cache;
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

}  // namespace
}  // namespace QFN
