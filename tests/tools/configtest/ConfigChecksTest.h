#pragma once

#include <gmock/gmock.h>

#include "app/GameTypes.h"
#include "base/Log.h"
#include "core/routines/CoroutineUtils.h"
#include "engine/Engine.h"
#include "engine/runtime/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/system/Device.h"
#include "support/TestConfig.h"
#include "tools/configtest/ConfigTester.h"

namespace QFN::Testers {

/// The checks of a tester over configs of the test's own, one routine at a time.
class ConfigChecksTest : public testing::Test {
protected:
    ConfigChecksTest() {
        RegisterGameTypes(TypeRegistry::Shared());
        System<Device>().language = "en";
    }

    /// A tester over the configs that runs nothing by itself; `Run` drives one of its routines.
    ConfigTesterBehaviour& Tester(std::string_view yaml) { return Tester(TestConfig::Of(yaml)); }
    ConfigTesterBehaviour& Tester(std::shared_ptr<IConfig> config) {
        Node& node = Node::Create("ConfigTester");
        tester = &node.Add<ConfigTesterBehaviour>();
        tester->SetupAndStart(std::move(config), nullptr, nullptr, static_cast<ConfigTester::TestType>(7));
        return *tester;
    }
    void Run(Routine routine) { CoroutineUtils::SyncRunCoroutine(std::move(routine)); }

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
};

}  // namespace QFN::Testers
