#pragma once

#include <fmt/args.h>

#include <functional>
#include <memory>
#include <string>

#include "base/Enum.h"
#include "base/Log.h"
#include "base/OrderedMap.h"
#include "core/routines/CoroutineExecutor.h"
#include "engine/scene/Component.h"

namespace FBConfig {
class AnimationData;
}

namespace QFN {

class IAssetsManager;
class IConfig;
class LocalizationManager;
class LuaManager;
struct AssetBundleConfig;

namespace Testers {

namespace Mocks {
class MockPlayer;
class MockLocationManager;
}  // namespace Mocks

using TestDoneCallback = std::function<void(bool)>;
using TestProgressCallback = std::function<void(float, const std::string&)>;

namespace ConfigTester {

/// Asynchronous probes the assets that the configs name, over frames; Synchronous checks the rules of the configs and
/// Videos the video links of the points of interest, each within one frame.
QFN_ENUM(TestType, int32_t, Asynchronous = 0, Synchronous = 1, Videos = 2);

/// Loads the configs afresh, apart from the game's, and checks them on an object of its own. Returns at once; either
/// callback may be empty. The done callback hears whether no rule failed.
void Test(TestType type, TestDoneCallback doneCallback, TestProgressCallback progressCallback);

}  // namespace ConfigTester

/// One run of the config check, on the object "ConfigTester", which it destroys when it ends. Every finding is a line
/// in the log; those that go through LogError also fail the run.
class ConfigTesterBehaviour : public Component, public ICoroutineExecutor {
public:
    static constexpr const char* MISSING_LOCATION = "missing_location";

    ConfigTesterBehaviour();
    ~ConfigTesterBehaviour() override;

    void SetupAndStart(std::shared_ptr<IConfig> config, TestDoneCallback doneCallback,
                       TestProgressCallback progressCallback, ConfigTester::TestType type);

    RoutineHandle StartCoroutine(Owner host, Routine routine) override;

    /// Fails the run and writes the message, whose {0}, {1} … are the arguments, as an error.
    template <class... Args>
    void LogError(std::string_view msg, const Args&... param) {
        _success = false;
        Log::Write(Log::Level::Error, Compose(msg, param...));
    }
    /// Evaluates a condition against the mock player and cities. `msg` and `param` tell where it comes from.
    template <class... Args>
    void ValidateLua(const std::string& condition, std::string_view msg, const Args&... param) {
        ValidateCondition(condition, Compose(msg, param...));
    }
    /// Probes one asset of type T once a run. Its findings are logged and do not fail the run.
    template <class T>
    Routine CheckIfAssetIsMissing(IAssetsManager* assetsManager, std::string assetName, std::string configName,
                                  std::string entryUid, std::string fieldName) {
        return ProbeAsset(assetsManager, typeid(T), std::move(assetName), std::move(configName), std::move(entryUid),
                          std::move(fieldName));
    }

    [[nodiscard]] bool Succeeded() const { return _success; }

    // The three runs.
    Routine TestResourcesRoutine(IAssetsManager* assetsManager);
    Routine TestConfigsRoutine();
    Routine TestVideosRoutine();

    // Cities and levels.
    Routine TestLocationConfig();
    Routine TestLevelConfig();
    Routine TestLeadLevelConfig();
    void ValidateLevelsNames();
    void ValidateSortOrder();
    void ValidateLevelsInCityStructure();
    void ValidateMarkersDistances();

    // Lock items.
    Routine TestLockItemConfig();

    // Quests and their objectives.
    Routine TestQuestConfig();
    void TestAchievementsExisting();
    Routine TestQuestObjectiveConfig();

    // Dialogs: written to the log, never failing the run.
    Routine TestDialogsConfig();
    void TestDialogsLocalization();
    void TestDialogUids();
    void GenerateLocationFinishedDialogs();
    void GenerateLocationIntroDialogs();
    [[nodiscard]] bool IsLocationFinishedDialog(std::string_view dialogUid) const;
    [[nodiscard]] bool IsLocationIntroDialog(std::string_view dialogUid) const;
    /// The city's order, or -1 for no city or one that the configs do not know.
    [[nodiscard]] int GetLocationOrder(std::string_view locationUid) const;

    // Buildings, decorations and what walks the map.
    Routine TestWondersConfig();
    Routine TestLandmarksConfig();
    Routine TestHouseConfig();
    Routine TestShopConfig();
    Routine TestCommunityConfig();
    Routine TestDecorationConfig();
    Routine TestPrebuildingConfig();
    Routine TestBuildingsShopCategoryConfig();
    Routine TestExpansionsConfig();
    Routine TestAnimatedDecorationConfig();
    Routine TestMiscObjectDecorationConfig();
    Routine TestResourcesLocationConfig();
    Routine TestSpawnConfig();
    Routine TestSpawnDecorationConfig();
    Routine TestPeopleConfig();

    // The store, offers and the match-3 economy.
    Routine TestIAPStoreMarketItemConfig();
    Routine TestIAPCategoryConfig();
    Routine TestIAPStoreCategoryConfig();
    Routine TestIAPStoreVirtualItemConfig();
    Routine TestIAPStoreVirtualItemPackConfig();
    Routine TestOffersConfig();
    Routine TestResourceExchangeConfig();
    Routine TestBoosterConfig();
    Routine TestGoalScoreConfig();
    Routine TestHelpingHandsConfig();
    Routine TestGachaConfig();
    Routine TestIAPPromotionConfig();

    // Points of interest and trading cards.
    Routine TestPOILocationConfig();
    Routine TestPOIEntityConfig();
    Routine TestPOIContentConfig();
    Routine TestPOITextConfig();
    Routine TestPOICategoryConfig();
    Routine TestPOIContentConfigVideos();
    Routine TestTradingCardConfig();
    Routine TestVideoCaptionsConfig();

    // The assets that the configs name, each probed once a run.
    Routine TestLocationConfigResources(IAssetsManager* assetsManager);
    Routine TestNarrativeDialogConfigResources(IAssetsManager* assetsManager);
    Routine TestQuestConfigResources(IAssetsManager* assetsManager);
    Routine TestQuestObjectiveConfigResources(IAssetsManager* assetsManager);
    Routine TestTradingCardConfigResources(IAssetsManager* assetsManager);
    Routine TestHelpingHandsConfigResources(IAssetsManager* assetsManager);
    Routine TestLevelConfigResources(IAssetsManager* assetsManager);
    Routine TestPOIEntityConfigResources(IAssetsManager* assetsManager);
    Routine TestPOICategoryConfigResources(IAssetsManager* assetsManager);
    Routine TestIAPStoreMarketItemConfigResources(IAssetsManager* assetsManager);
    Routine TestIAPCategoryConfigResources(IAssetsManager* assetsManager);
    Routine TestIAPPromotionConfigResources(IAssetsManager* assetsManager);
    Routine TestIAPStoreVirtualItemConfigResources(IAssetsManager* assetsManager);
    Routine TestIAPStoreVirtualItemPackConfig(IAssetsManager* assetsManager);
    Routine TestOffersConfigResources(IAssetsManager* assetsManager);
    Routine TestWondersConfigResources(IAssetsManager* assetsManager);
    Routine TestLandmarksConfigResources(IAssetsManager* assetsManager);
    Routine TestHouseConfigResources(IAssetsManager* assetsManager);
    Routine TestShopConfigResources(IAssetsManager* assetsManager);
    Routine TestCommunityConfigResources(IAssetsManager* assetsManager);
    Routine TestDecorationConfigResources(IAssetsManager* assetsManager);
    Routine TestPrebuildingConfigResources(IAssetsManager* assetsManager);
    Routine TestAnimatedDecorationConfigResources(IAssetsManager* assetsManager);
    Routine TestMiscObjectDecorationConfigResources(IAssetsManager* assetsManager);
    Routine TestBuildingsShopCategoryConfigResources(IAssetsManager* assetsManager);
    Routine TestBoosterConfigResources(IAssetsManager* assetsManager);
    Routine TestLeadLevelConfigResources(IAssetsManager* assetsManager);
    Routine TestSpawnConfigResources(IAssetsManager* assetsManager);
    Routine TestResourcesLocationConfigResources(IAssetsManager* assetsManager);
    Routine TestPeopleConfigResources(IAssetsManager* assetsManager);
    /// Writes a line for a card's animation that is missing or lacks its skin or first animation.
    static void CheckAnimation(std::string_view fieldName, const FBConfig::AnimationData& animation,
                               std::string_view uid);

    /// One asset that a record names: its name, the kind that it must be, the label of the field and, for a part of
    /// the record with a uid of its own, that uid.
    struct AssetProbe {
        std::string name;
        const std::type_info* type;
        std::string label;
        std::string entry;
    };
    struct RecordProbes {
        std::string uid;
        std::vector<AssetProbe> probes;
    };

    template <class... Args>
    static std::string Compose(std::string_view format, const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return std::string(format);
        } else {
            fmt::dynamic_format_arg_store<fmt::format_context> store;
            (store.push_back(args), ...);
            try {
                return fmt::vformat(format, store);
            } catch (const fmt::format_error&) {
                return std::string(format);
            }
        }
    }

protected:
    void OnDestroy() override;
    /// The run's own asset stack is in no tick list of the game's: the tester ticks it, so that queued loads start.
    void Update() override;

private:
    /// Tells the progress callback, if there is one, that `index` of `count` records have been checked.
    void ReportProgress(float index, size_t count, const std::string& configName) const;
    /// Asks the run's texts for an id, as a text widget would: the localization service writes its own line for one
    /// that is missing, which does not fail the run. An empty id passes.
    void CheckLocalization(std::string_view textId) const;
    /// Whether the run's texts of the current language hold the id.
    [[nodiscard]] bool HasText(std::string_view textId) const;
    /// The shared walk of the building checks; `rules` names the rules of the kind in their order.
    template <class Building>
    Routine TestBuildings(std::string configName, std::string_view rules);
    /// The walk of an asset routine: the records' probes one after another, progress after each record. The records
    /// are read when the walk starts.
    Routine ProbeRecords(IAssetsManager* assetsManager, std::string configName, bool writesChecking,
                         std::function<std::vector<RecordProbes>()> records);
    /// Which entries of a building's animations its probes try.
    enum class BuildingAnimations { All, NotEmpty, None };
    /// The probes of the kinds of building, by the image fields that each kind has: its images, its levels, then the
    /// animations that `animations` keeps.
    template <class Building>
    Routine TestBuildingResources(IAssetsManager* assetsManager, std::string configName,
                                  std::vector<std::string> images, BuildingAnimations animations);
    void ValidateCondition(const std::string& condition, const std::string& where);
    /// Runs one mode's checks after an empty step, and then ends the run. A check that throws, which no config should
    /// make it do, fails the run and ends it there.
    Routine RunChecks(Routine checks);
    Routine ResourceChecks(IAssetsManager* assetsManager);
    Routine ConfigChecks();
    Routine ProbeAsset(IAssetsManager* assetsManager, const std::type_info& type, std::string assetName,
                       std::string configName, std::string entryUid, std::string fieldName);
    void EndRun();

    std::shared_ptr<IConfig> _config;
    /// Reads the texts of this run's registry; the game's texts stay those of its own service.
    std::unique_ptr<LocalizationManager> _localization;
    TestDoneCallback _doneCallback;
    TestProgressCallback _progressCallback;
    bool _success = true;
    std::unique_ptr<Mocks::MockPlayer> _mockPlayer;
    std::unique_ptr<Mocks::MockLocationManager> _mockLocations;
    std::unique_ptr<Object> _builder;
    std::unique_ptr<Object> _lives;
    std::unique_ptr<LuaManager> _luaManager;
    std::unique_ptr<AssetBundleConfig> _assets;
    OrderedSet<std::string> _checkedAssetNames;
    std::vector<RoutineHandle> _routines;
    std::vector<std::string> _locationFinishedDialogs;
    std::vector<std::string> _locationIntroDialogs;

public:
    /// Quests exempt from some quest rules.
    std::vector<std::string> Exceptions{"elder_achievement", "travel_badge"};
};

}  // namespace Testers
}  // namespace QFN
