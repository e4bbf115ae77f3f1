/*
 * Runs one pass of checks over freshly loaded configs and reports the result through a callback.
 * Test loads the configs and puts a tester on a node of its own; SetupAndStart builds the texts,
 * mocks and script manager that the checks share, then starts the pass for the chosen mode. Each
 * pass goes through RunChecks, which turns an escaping exception into a failed run and always
 * finishes with EndRun. Asset probes need the tester's Update to move their loads along, so that
 * mode spreads over frames while the others finish inside the starting call.
 */
#include "tools/configtest/ConfigTester.h"

#include "assets/AssetsManager.h"
#include "assets/AssetsManagerFactory.h"
#include "assets/bundles/PriorityLoader.h"
#include "base/TypeName.h"
#include "config/IConfig.h"
#include "core/routines/CoroutineUtils.h"
#include "economy/lives/LivesLuaBindings.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "expr/IBuilder.h"
#include "expr/LuaManager.h"
#include "tools/configtest/ConfigTools.h"
#include "tools/configtest/ConnectionsQuestPlaceablesPOITester.h"
#include "tools/configtest/Mocks.h"
#include "ui/localization/LocalizationManager.h"

namespace QFN::Testers {

void ConfigTester::Test(TestType type, TestDoneCallback doneCallback, TestProgressCallback progressCallback) {
    // The callbacks are captured by value, so the caller's own copies need not live until the
    // configs arrive.
    ConfigLoaderTool::Load([type, doneCallback, progressCallback](std::shared_ptr<IConfig> config) {
        Node::Create("ConfigTester")
            .Add<ConfigTesterBehaviour>()
            .SetupAndStart(std::move(config), doneCallback, progressCallback, type);
    });
}

ConfigTesterBehaviour::ConfigTesterBehaviour() = default;
// Defined here and not in the header, because the owned pointers need the complete types that the
// header just declares.
ConfigTesterBehaviour::~ConfigTesterBehaviour() = default;

void ConfigTesterBehaviour::SetupAndStart(std::shared_ptr<IConfig> config, TestDoneCallback doneCallback,
                                          TestProgressCallback progressCallback, ConfigTester::TestType type) {
    _config = std::move(config);
    _localization = std::make_unique<LocalizationManager>();
    // Read before a mode starts, since the checks look their texts up here.
    _localization->ReadFrom(*_config);
    _doneCallback = std::move(doneCallback);
    _progressCallback = std::move(progressCallback);

    _mockPlayer = std::make_unique<Mocks::MockPlayer>();
    _mockLocations = std::make_unique<Mocks::MockLocationManager>();
    auto builder = std::make_unique<FakeBuilder>();
    auto lives = std::make_unique<FakeLivesLuaBindings>();
    // The script manager gets plain pointers to the mocks and fakes, so the tester must own them
    // for as long as it is used. Moving the two owners into members below does not move the
    // objects, and the manager, declared after them, is destroyed before them.
    _luaManager = std::make_unique<LuaManager>(ConditionBindings{
        .builder = static_cast<IBuilder*>(builder.get()),
        .locationManager = _mockLocations.get(),
        .livesLuaBindings = static_cast<ILivesLuaBindings*>(lives.get()),
    });
    _luaManager->SetPlayer(Expr::BoundObject(_mockPlayer.get()));
    _builder = std::move(builder);
    _lives = std::move(lives);

    using enum ConfigTester::TestType;
    switch (type) {
        case Asynchronous: {
            // This mode alone creates an asset stack, and it hands the tester itself over to run
            // the stack's routines.
            _assets = std::make_unique<AssetBundleConfig>(
                AssetsManagerFactory::CreateStandardAssetsManager(*_config, *this, {}, {}));
            StartRoutine(TestResourcesRoutine(_assets->AssetsManager.get()));
            break;
        }
        // Ends the run before it returns, which destroys the node, so nothing may be added after
        // the switch that still uses the tester.
        case Synchronous: CoroutineUtils::SyncRunCoroutine(TestConfigsRoutine()); break;
        case Videos: CoroutineUtils::SyncRunCoroutine(TestVideosRoutine()); break;
    }
}

RoutineHandle ConfigTesterBehaviour::StartCoroutine(Owner, Routine routine) {
    // The tester's own routines end with it, whoever asked.
    std::erase_if(_routines, std::not_fn(&RoutineHandle::IsRunning));
    return _routines.emplace_back(StartRoutine(std::move(routine)));
}

void ConfigTesterBehaviour::Update() {
    // The other modes have no asset stack and nothing to tick.
    if (!_assets) return;
    if (_assets->PriorityLoader) _assets->PriorityLoader->Tick();
    if (_assets->AssetsManager) _assets->AssetsManager->Tick();
}

void ConfigTesterBehaviour::OnDestroy() {
    // The list is emptied before the handles are stopped, so the loop does not walk a member that
    // a stopping routine could change.
    for (RoutineHandle& handle : std::exchange(_routines, {})) handle.Stop();
}

void ConfigTesterBehaviour::EndRun() {
    // The result is handed over while the tester still exists; the node goes afterwards.
    if (_doneCallback) _doneCallback(_success);
    GetNode().Destroy();
}

void ConfigTesterBehaviour::ReportProgress(float index, size_t count, const std::string& configName) const {
    // Passes a share of the whole: index 3 of 12 gives 0.25. An empty config reports nothing,
    // which also avoids a division by zero.
    if (_progressCallback && count > 0) _progressCallback(index / static_cast<float>(count), configName);
}

void ConfigTesterBehaviour::CheckLocalization(std::string_view textId) const {
    std::ignore = _localization->getLocalizedText(textId);
}

bool ConfigTesterBehaviour::HasText(std::string_view textId) const {
    return _localization->containsLocalizableText(textId);
}

void ConfigTesterBehaviour::ValidateCondition(const std::string& condition, const std::string& where) {
    // The evaluation logs a condition that fails to compile or to run, and answers false, as it does for one that is
    // merely false for the mock player; only an error that escapes it is reported here.
    try {
        std::ignore = _luaManager->EvaluateExpressionTest(condition);
    } catch (const std::exception& error) {
        // The condition is passed as an argument and not joined into the format, so braces in its
        // script text are not taken for placeholders.
        LogError("{0} Condition:{1} \n error {2}", where, condition,
                 fmt::format("{}: {}", TypeName(typeid(error)), error.what()));
    }
}

Routine ConfigTesterBehaviour::ProbeAsset(IAssetsManager* assetsManager, const std::type_info& type,
                                          std::string assetName, std::string configName, std::string entryUid,
                                          std::string fieldName) {
    // The first record to name an asset is the one that its log line blames; later records that
    // name it are passed over, even if they expect another type.
    if (_checkedAssetNames.contains(assetName)) co_return;
    if (assetName.empty()) {
        // Empty names are not remembered, so each field without a name gets its own line. The wait
        // spreads a config with many of them over frames.
        Log::Error("Asset name is null for config {} entry {} field {}", configName, entryUid, fieldName);
        co_await NextFrame();
        co_return;
    }
    // Remembered before the load, so an asset that fails is not tried again either.
    _checkedAssetNames.insert(assetName);
    const std::string missing = fmt::format("Asset {} is not found for config {} entry {} and field {}", assetName,
                                            configName, entryUid, fieldName);
    const auto load = assetsManager->LoadAsync(type, assetName, AssetLoadPriority::InQueue);
    // An asset that loads but cannot be converted to the expected type counts as missing. The type
    // is held by reference, which works because type_info objects live as long as the program.
    load.Then(this, [missing, &type](const std::shared_ptr<AssetInBundle>& record) {
        if (!record || !record->ConvertAsset(type)) Log::Error("{}", missing);
    });
    load.Catch(this, [missing](const std::exception&) { Log::Error("{}", missing); });
    // Waits for this load before the caller goes on, so a walk that awaits its probes loads one
    // asset at a time.
    co_await WaitForPromiseDone(load);
}

Routine ConfigTesterBehaviour::RunChecks(Routine checks) {
    co_await NextFrame();
    try {
        co_await checks;
    } catch (const std::exception& error) {
        // Marks the run as failed before EndRun reads the result. The checks after the one that
        // threw are not run.
        LogError("The config check stopped at an error: {0}", error.what());
    }
    // Stands outside the try block so that a normal end and a caught error both reach it, and the
    // done callback hears of either.
    EndRun();
}

Routine ConfigTesterBehaviour::TestResourcesRoutine(IAssetsManager* assetsManager) {
    return RunChecks(ResourceChecks(assetsManager));
}

Routine ConfigTesterBehaviour::ResourceChecks(IAssetsManager* assetsManager) {
    // The groups run one after another and share the set of checked names, so their order decides
    // which config is named for an asset that several use.
    co_await TestLocationConfigResources(assetsManager);
    co_await TestNarrativeDialogConfigResources(assetsManager);
    co_await TestQuestConfigResources(assetsManager);
    co_await TestTradingCardConfigResources(assetsManager);
    co_await TestHelpingHandsConfigResources(assetsManager);
    co_await TestLevelConfigResources(assetsManager);
    co_await TestPOIEntityConfigResources(assetsManager);
    co_await TestIAPStoreMarketItemConfigResources(assetsManager);
    co_await TestIAPCategoryConfigResources(assetsManager);
    co_await TestIAPPromotionConfigResources(assetsManager);
    co_await TestIAPStoreVirtualItemConfigResources(assetsManager);
    co_await TestIAPStoreVirtualItemPackConfig(assetsManager);
    co_await TestOffersConfigResources(assetsManager);
}

Routine ConfigTesterBehaviour::TestConfigsRoutine() { return RunChecks(ConfigChecks()); }

Routine ConfigTesterBehaviour::ConfigChecks() {
    co_await TestLocationConfig();
    co_await TestLevelConfig();
    co_await TestTradingCardConfig();
    co_await TestHelpingHandsConfig();
    co_await TestQuestConfig();
    // A plain call between routines: it runs to its end before the next check starts, and an
    // exception from it ends the run like any other.
    ConnectionsQuestPlaceablesPOITester::Test(*_config);
    co_await TestPOILocationConfig();
    co_await TestPOIEntityConfig();
    co_await TestPOIContentConfig();
    co_await TestPOITextConfig();
    co_await TestPOICategoryConfig();
    co_await TestIAPStoreMarketItemConfig();
    co_await TestIAPCategoryConfig();
    co_await TestIAPStoreCategoryConfig();
    co_await TestIAPStoreVirtualItemConfig();
    co_await TestIAPStoreVirtualItemPackConfig();
    co_await TestOffersConfig();
    co_await TestResourceExchangeConfig();
    co_await TestBoosterConfig();
    co_await TestGoalScoreConfig();
    co_await TestDialogsConfig();
    co_await TestLockItemConfig();
}

// Wraps a single routine, so that this mode reports and ends the same way as the two longer ones.
Routine ConfigTesterBehaviour::TestVideosRoutine() { return RunChecks(TestPOIContentConfigVideos()); }

}  // namespace QFN::Testers
