#include <gmock/gmock.h>

#include "app/GameTypes.h"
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
using testing::HasSubstr;
using testing::IsEmpty;
using enum ConfigTester::TestType;

class ConfigTesterTest : public testing::Test {
protected:
    ConfigTesterTest() {
        RegisterGameTypes(TypeRegistry::Shared());
        System<Device>().language = "en";
    }

    /// Runs one mode over the registry and answers the result, or nothing if the done callback was not told.
    std::optional<bool> Run(std::shared_ptr<IConfig> config, ConfigTester::TestType type = Synchronous) {
        std::optional<bool> result;
        Node& node = Node::Create("ConfigTester");
        tester = &node.Add<ConfigTesterBehaviour>();
        tester->SetupAndStart(
            std::move(config), [&](bool success) { result = success; },
            [this](float progress, const std::string& name) { progress_.emplace_back(name, progress); }, type);
        return result;
    }

    /// The fractions reported with that config name.
    std::vector<float> Progress(std::string_view name) const {
        std::vector<float> fractions;
        for (const auto& [config, fraction] : progress_)
            if (config == name) fractions.push_back(fraction);
        return fractions;
    }

    /// The error lines that contain the text.
    std::vector<std::string> Errors(std::string_view text) const {
        std::vector<std::string> found;
        for (const std::string& line : log.errors)
            if (line.find(text) != std::string::npos) found.push_back(line);
        return found;
    }

    Engine engine{{.contentDir = Engine::BuiltContentDir()}};
    Log::Capture log;
    Ref<ConfigTesterBehaviour> tester;
    std::vector<std::pair<std::string, float>> progress_;
};

// What the shipped content does on purpose, though a check reports it.
const char* const IntendedFindings[] = {
    // The baker's page is open from the start, so no level unlocks it.
    "Couldn't find poi_match3level_paris_baker in LockItemConfig",
    // A wonder's page opens through its lock; the level it waits for shows the wonder on the map, not a page.
    " expected to have POIEntityUid paris_",
};

TEST_F(ConfigTesterTest, TheShippedConfigsPassEveryCheck) {
    for (const auto type : {Synchronous, Videos}) {
        log.errors.clear();
        EXPECT_EQ(Run(TestConfig::Shipped(), type), true) << ToString(type);
        std::erase_if(log.errors, [](const std::string& line) {
            return std::ranges::any_of(IntendedFindings,
                                       [&](const char* intended) { return line.find(intended) != std::string::npos; });
        });
        EXPECT_THAT(log.errors, IsEmpty()) << ToString(type);
    }
}

TEST_F(ConfigTesterTest, ARunTellsItsResultOnceAndRemovesItsObject) {
    EXPECT_EQ(Run(TestConfig::Of("LeadLevelConfig: {a: {}}")), true);
    EXPECT_FALSE(tester);

    bool told = false;
    Node& node = Node::Create("ConfigTester");
    node.Add<ConfigTesterBehaviour>().SetupAndStart(
        TestConfig::Of(), [&](bool) { told = true; }, nullptr, static_cast<ConfigTester::TestType>(7));
    EXPECT_FALSE(told);
    node.Destroy();

    // Without callbacks a run still ends.
    Node& quiet = Node::Create("ConfigTester");
    tester = &quiet.Add<ConfigTesterBehaviour>();
    tester->SetupAndStart(TestConfig::Of("LocationConfig: {a: {CityOrder: -1}}"), nullptr, nullptr, Synchronous);
    EXPECT_FALSE(tester);
}

TEST_F(ConfigTesterTest, OnlyLoggedErrorsFailTheRunAndProgressCountsRecords) {
    EXPECT_EQ(Run(TestConfig::Of(R"(LocationConfig:
  a: {CityOrder: 0, CityListImageName: x, CityListLockedImage: x, IconName: x, FlagImage: x, MarkerPoint: {}}
  b: {CityOrder: 1, CityListImageName: x, CityListLockedImage: x, IconName: x, FlagImage: x, MarkerPoint: {},
      LocationName: NO_SUCH_TEXT}
  c: {CityOrder: 2, CityListImageName: x, CityListLockedImage: x, IconName: x, FlagImage: x, MarkerPoint: {}}
  d: {CityOrder: 3, CityListImageName: x, CityListLockedImage: x, IconName: x, FlagImage: x, MarkerPoint: {}})")),
              true);
    EXPECT_THAT(Progress("LocationConfig"), ElementsAre(0.f, 0.25f, 0.5f, 0.75f));
    EXPECT_THAT(Errors("NO_SUCH_TEXT"), testing::SizeIs(1));

    EXPECT_EQ(Run(TestConfig::Of("LocationConfig: {e: {CityOrder: -2, IconName: x}}")), false);
    EXPECT_THAT(Errors("LocationConfig e"), ElementsAre("CityListImageName is not set for LocationConfig e",
                                                        "CityListLockedImage is not set for LocationConfig e",
                                                        "FlagImage is not set for LocationConfig e",
                                                        "MarkerPoint is not set for LocationConfig e"));
    EXPECT_THAT(Errors("CityOrder for e"), ElementsAre(HasSubstr("CityOrder can't be negative")));
}

TEST_F(ConfigTesterTest, ComposedMessagesFillTheirPlaceholders) {
    EXPECT_EQ(ConfigTesterBehaviour::Compose("{1} of {0}", "paris", 7), "7 of paris");
    EXPECT_EQ(ConfigTesterBehaviour::Compose("no {0} here"), "no {0} here");
}

}  // namespace
}  // namespace QFN::Testers
