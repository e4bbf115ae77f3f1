/*
 * Loads a separate set of configs for tools, searches config records for a text, and shortens
 * asset paths. A load fills the registry locally first, then queries the server, and hands the
 * registry to the callback when the request reports back. A search walks each record as nested
 * maps and gathers the matches in one description string.
 */
#include "tools/configtest/ConfigTools.h"

#include "base/TypeName.h"
#include "config/Config.h"
#include "config/ConfigsLoader.h"
#include "core/GameSettings.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/FileSystem.h"
#include "net/json/RPCService.h"

namespace QFN {

void ConfigLoaderTool::Load(std::function<void(std::shared_ptr<IConfig>)> callback) {
    // The loader is built from config, so config must be declared first: members are initialised
    // in declaration order and destroyed in reverse.
    struct Loaded {
        Config config;
        ConfigsLoader loader{config, GetConfigTypesToLoad()};
    };
    const auto loaded = std::make_shared<Loaded>();
    loaded->config.Init(loaded->loader);
    loaded->loader.Init();
    loaded->loader.LoadVitalConfigs();
    const auto channel = std::make_shared<RPCService>();
    channel->SetServerUrl(GameSettings::RPCServerURL());
    loaded->loader.AddLoadRequest(*channel);
    // The pointer handed over points at the config but shares ownership of the whole Loaded, so
    // the loader lives as long as the registry does.
    channel->ExecuteRequests([channel, loaded, callback](const auto&) { callback({loaded, &loaded->config}); });
}

bool ConfigChecker::ContainsString(const IConfig& config, std::string_view str, std::string& desc) {
    desc.clear();
    for (const auto& records : config.GetAllConfigDicts()) {
        const std::string className = TypeName(records->type);
        for (const auto& [uid, record] : records->byUid)
            if (ConfigObjContainsString(className, records->toData(record), str, desc))
                desc += fmt::format("(Config {} Uid {})\n", className, uid);
    }
    return !desc.empty();
}

bool ConfigChecker::ConfigObjContainsString(std::string_view className, const Data& record, std::string_view str,
                                            std::string& desc) {
    if (!record.IsMap()) return false;
    bool found = false;
    for (const auto& [field, value] : record.AsMap()) {
        found |= ConfigObjContainsString(fmt::format("{}.{}", className, field), value, str, desc);
        if (!value.IsString() || value.AsString().empty()) continue;
        // The slash makes only whole last path parts match: tower matches ui/tower but not
        // ui/watchtower.
        if (value.AsString() != str && !value.AsString().ends_with(fmt::format("/{}", str))) continue;
        desc += fmt::format("Class {} property {} ", className, field);
        found = true;
    }
    return found;
}

std::string CleanupUtilityExtentions::PrunePath(std::string_view path) {
    const std::string shipped = System<FileSystem>().ShippedFolder().generic_string();
    // Slashes are unified before the folder is replaced, because the shipped folder is in its
    // forward-slash form and would not match a path with backslashes.
    const std::string forward = ReplaceAll(path, "\\", "/");
    return shipped.empty() ? forward : ReplaceAll(forward, shipped, "Assets");
}

}  // namespace QFN
