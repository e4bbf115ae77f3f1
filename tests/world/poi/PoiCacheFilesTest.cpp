/*
 * Runs the start-up copy of shipped pictures into the player's folder and checks on disk what it
 * did. Each test ships files with a manifest, lets a new PoiCacheFiles initialize to its end, and
 * then looks into the data folder. The manifest copied there by one start is what the next start
 * is measured against, so the order of shipping and starting matters.
 */
#include <gmock/gmock.h>

#include "core/routines/CoroutineExecutor.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/FileSystem.h"
#include "world/poi/PoiCacheFiles.h"

namespace QFN {
namespace {

/// A shipped "Cached" folder of two pictures, and a data folder that starts empty.
class PoiCacheFilesTest : public testing::Test {
protected:
    // The file system goes in first, because Ship writes through it.
    PoiCacheFilesTest() {
        runtime.Install<FileSystem>(shipped.path, persistent.path);
        Ship("a.png", "first");
        Ship("b.png", "second");
        Ship("cache_manifest.txt", "a.png\nb.png\n");
    }

    void Ship(std::string_view name, std::string_view bytes) {
        System<FileSystem>().Write(PoiCacheFiles::BuildCachePath() / name, AsBytes(bytes));
    }
    void Start() {
        SyncCoroutineExeuctor executor;
        std::make_shared<PoiCacheFiles>()->Initialize(executor);
    }
    [[nodiscard]] bool Copied(std::string_view name) const {
        return System<FileSystem>().Exists(persistent.path / name);
    }

    // Declared before the runtime, so the folders are destroyed after the file system that works
    // in them.
    TemporaryFolder shipped, persistent;
    Runtime runtime;
};

TEST_F(PoiCacheFilesTest, CopiesOnlyWhatANewVersionAdds) {
    Start();
    EXPECT_TRUE(Copied("a.png"));
    EXPECT_EQ(AsText(System<FileSystem>().Read(persistent.path / "b.png")), "second");
    EXPECT_TRUE(Copied("cache_manifest.txt"));

    // The same version again copies nothing, even what the player's folder lost since.
    System<FileSystem>().Remove(persistent.path / "a.png");
    Start();
    EXPECT_FALSE(Copied("a.png"));

    Ship("c.png", "third");
    // The line ends change to CRLF along with the new name. Were the carriage return taken as part
    // of a name, a.png would look new and come back.
    Ship("cache_manifest.txt", "a.png\r\nb.png\r\nc.png\r\n");
    Start();
    EXPECT_TRUE(Copied("c.png"));
    EXPECT_FALSE(Copied("a.png"));
    EXPECT_EQ(AsText(System<FileSystem>().Read(PoiCacheFiles::CacheManifest())), "a.png\r\nb.png\r\nc.png\r\n");
}

TEST_F(PoiCacheFilesTest, KeepsTheOldManifestWhenACopyFails) {
    // The manifest names a picture that was not shipped. Without a copied manifest, a later start
    // has no record claiming that the set is complete.
    Ship("cache_manifest.txt", "a.png\nmissing.png\n");
    Start();
    EXPECT_TRUE(Copied("a.png"));
    EXPECT_FALSE(Copied("cache_manifest.txt"));
}

}  // namespace
}  // namespace QFN
