/*
 * Checks that the level loader finishes only once both the level's file and its spawner settings
 * have come, and that a failed load leaves the earlier level in place. The fake assets answer for
 * files at once and hold the spawners back until the test releases them.
 */
#include "level/M3LLoader.h"

#include "core/context/ContextBase.h"
#include "engine/runtime/Runtime.h"
#include "match3/model/BoardPicture.h"
#include "match3/model/LevelBinarySerializer.h"

namespace QFN {
namespace {

struct FakeAssets : ILevelAssets {
    // Stays pending until the test resolves it, which is what keeps the first load waiting.
    Promise<std::optional<Data>> Spawners;

    Promise<std::optional<Bytes>> LoadLevelFile(const std::string& assetName) override {
        std::optional<Bytes> file;
        if (assetName == "Levels/paris/1")
            file = Match3::LevelBinarySerializer::Serialize({Match3::ParseBoardPicture("R G")});
        return Promise<std::optional<Bytes>>::Resolved(file);
    }
    Promise<std::optional<Data>> LoadSpawnerSettings(const std::string&) override { return Spawners; }
};

struct EmptyContext : ContextBase {
    void OnRegisterContext() override {}
};

TEST(M3LLoaderTest, WaitsForBothAssetsAndKeepsTheLastGoodLevel) {
    Runtime runtime;
    const auto assets = std::make_shared<FakeAssets>();
    const auto spawners = std::make_shared<Match3::SpawnerSettingsManager>();
    const auto loader = std::make_shared<M3LLoader>();
    EmptyContext context;
    context.RegisterInstance<ILevelAssets>(assets);
    context.RegisterInstance<Match3::SpawnerSettingsManager>(spawners);
    context.RegisterInstance<ILevelLoader>(loader);
    context.RegisterContext(nullptr);
    EXPECT_THROW((void)loader->GetLoadedLevel(), std::logic_error);

    const Promise<> load = loader->LoadLevel("paris/1");
    EXPECT_TRUE(load.IsPending());
    assets->Spawners.Resolve(Data::FromJson(R"({"Spawners": [{"Uid": 4}]})"));
    ASSERT_TRUE(load.IsResolved());
    EXPECT_EQ(spawners->SpawnerSettings->at(0).Uid, 4);

    // The spawners' promise is already resolved by now, so this load fails at once and on the
    // missing file alone; the grid read next is still that of paris/1.
    EXPECT_EQ(loader->LoadLevel("paris/2").Error(), "Cannot find Level: paris/2");
    EXPECT_EQ(Match3::DrawBoardPicture(*loader->GetLoadedLevel()->Grid), "R G");
}

}  // namespace
}  // namespace QFN
