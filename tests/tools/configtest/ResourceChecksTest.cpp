/*
 * Drives the resource checks over the shipped assets, with YAML records that name both art that
 * exists and art that does not. Tester must come first: it sets the YAML over the shipped config,
 * starts the tester on a node and builds the asset stack that Assets and Run use. Run then ticks
 * the loaders and the engine together until the routine ends. The tests compare the captured
 * errors in order.
 */
#include <gmock/gmock.h>

#include "app/GameTypes.h"
#include "assets/AssetsManager.h"
#include "assets/AssetsManagerFactory.h"
#include "assets/bundles/PriorityLoader.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/runtime/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/system/Device.h"
#include "support/TestConfig.h"
#include "tools/configtest/ConfigTester.h"

namespace QFN::Testers {
namespace {

using testing::ElementsAre;

/// The routines that no run starts, each driven over the shipped assets with configs of the test's own.
class ResourceChecksTest : public testing::Test {
protected:
    ResourceChecksTest() {
        RegisterGameTypes(TypeRegistry::Shared());
        System<Device>().language = "en";
    }

    ConfigTesterBehaviour& Tester(std::string_view yaml) {
        // The asset stack takes references to the config and the tester, so both have to exist
        // before it is made, and the fixture keeps them for as long as the stack.
        config = TestConfig::Shipped();
        config->Set(yaml);
        Node& node = Node::Create("ConfigTester");
        tester = &node.Add<ConfigTesterBehaviour>();
        tester->SetupAndStart(config, nullptr, nullptr, static_cast<ConfigTester::TestType>(7));
        stack = AssetsManagerFactory::CreateStandardAssetsManager(*config, *tester, {}, {});
        return *tester;
    }
    /// Runs the routine to its end over frames, as the asset run does.
    void Run(Routine routine) {
        RoutineHandle handle = tester->StartCoroutine(tester.Get(), std::move(routine));
        // Loading moves on only as the loader and the manager are ticked, and the routine as the
        // engine steps, so all three happen in a frame. The limit of 1000 turns a routine that
        // never ends into a failed expectation instead of a hang.
        for (int frame = 0; frame < 1000 && handle.IsRunning(); ++frame) {
            stack.PriorityLoader->Tick();
            stack.AssetsManager->Tick();
            engine.Step();
        }
        EXPECT_FALSE(handle.IsRunning());
    }
    // Null until Tester has built the stack.
    IAssetsManager* Assets() const { return stack.AssetsManager.get(); }

    // Declared first, so the engine is there before the constructor body asks for the Device
    // system, and is destroyed after the members below it.
    Engine engine{{.contentDir = Engine::BuiltContentDir()}};
    Log::Capture log;
    std::shared_ptr<TestConfig> config;
    Ref<ConfigTesterBehaviour> tester;
    // Declared last, so the stack is destroyed before the tester reference and the config it was
    // built from.
    AssetBundleConfig stack;
};

TEST_F(ResourceChecksTest, BuildingsTryTheirImagesThenTheirLevelsThenTheirAnimationsAndSitesTheirLevelsOnly) {
    // The names star and Popup exist among the shipped assets and must stay silent; those starting
    // with gone_ do not. An AnimationsPrefab that is empty or left out counts as a null name, not
    // as a missing asset.
    auto& checks = Tester(R"(WonderConfig:
  w: {Thumbnail: star, FinalImage: gone_final, FlagImage: star, CollectImage: gone_collect,
      Levels: [{Prefab: Popup}, {Prefab: gone_level}], Animations: [{AnimationsPrefab: ''}]}
HouseConfig: {h: {Thumbnail: star, FinalImage: star, Animations: [{}]}}
CommunityConfig: {c: {Thumbnail: star, FinalImage: star, Animations: [{}]}}
PrebuildingConfig: {p: {Thumbnail: gone_thumbnail, Levels: [{Prefab: gone_site}],
    Animations: [{AnimationsPrefab: gone_motion}, {}]}})");
    Run(checks.TestWondersConfigResources(Assets()));
    Run(checks.TestHouseConfigResources(Assets()));
    Run(checks.TestCommunityConfigResources(Assets()));
    // The house and community records are alike, but only the house reports its unnamed animation.
    // For the site, gone_thumbnail and gone_motion draw no line either; its levels are all that is
    // tried.
    Run(checks.TestPrebuildingConfigResources(Assets()));
    EXPECT_THAT(log.errors,
                ElementsAre("Asset gone_final is not found for config WonderConfig entry w and field FinalImage",
                            "Asset gone_collect is not found for config WonderConfig entry w and field "
                            "CollectImage",
                            "Asset gone_level is not found for config WonderConfig entry w and field Levels",
                            "Asset name is null for config WonderConfig entry w field Animations",
                            "Asset name is null for config HouseConfig entry h field Animations",
                            "Asset gone_site is not found for config PrebuildingConfig entry p and field Levels"));
}

TEST_F(ResourceChecksTest, QuestsWalkersAndPeopleNameTheirArtByKind) {
    // The kind of objective decides which asset a Thumbnail means. For a Vip it is a character, so
    // Mayor is looked up as CharacterMayor; for the Level with parameter Spine, Popup is found
    // under its own name. Of the action parameters only the one keyed character names an asset, so
    // x under other is ignored.
    auto& checks = Tester(R"(QuestConfig:
  q: {CharacterIcon: star, ObjectivesFb: [
      {Uid: card, ObjectiveCategory: Vip, Thumbnail: Mayor},
      {Uid: rig, ObjectiveCategory: Level, ObjectiveCategoryParameter: Spine, Thumbnail: Popup},
      {Uid: acts, Actions: [{Uid: a, ActionParams: [{Key: character, Value: gone_character}, {Key: other, Value: x}]},
                            {Uid: b}]}]}
SpawnConfig: {walker: {Prefab: Popup, Icon: Popup, Skins: [gone_skin], Animations: [{Forward: pulse, Backward: gone_walk}]}}
PeopleConfig: {baker: {Image: gone_portrait}})");
    Run(checks.TestQuestConfigResources(Assets()));
    Run(checks.TestQuestObjectiveConfigResources(Assets()));
    // Skins are looked up by their plain name, but a walk's animations under motion/, which is why
    // gone_walk is reported with that prefix and pulse passes.
    Run(checks.TestSpawnConfigResources(Assets()));
    // A portrait is a sprite of an atlas and not an asset by itself, so its error has a different
    // form.
    Run(checks.TestPeopleConfigResources(Assets()));
    EXPECT_THAT(
        log.errors,
        ElementsAre("Asset CharacterMayor is not found for config QuestConfig entry card and field Thumbnail "
                    "(Spine)",
                    "Asset name is null for config QuestConfig entry acts field Thumbnail",
                    "Actions are not set for QuestConfig card", "Actions are not set for QuestConfig rig",
                    "Asset gone_character is not found for config QuestConfig entry acts and field "
                    "gone_character",
                    "ActionParams in b are not set for QuestObjectiveConfig acts",
                    "Asset gone_skin is not found for config SpawnConfig entry walker and field gone_skin",
                    "Asset motion/gone_walk is not found for config SpawnConfig entry walker and field gone_walk",
                    "Sprite gone_portrait not found in CharactersAtlas for PeopleConfig baker"));
    // Unlike some content problems, missing art fails the run.
    EXPECT_FALSE(tester->Succeeded());
}

}  // namespace
}  // namespace QFN::Testers
