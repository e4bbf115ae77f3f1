#pragma once

#include <filesystem>

#include "config_tables/LevelTables.h"
#include "engine/assets/bundle/Bundle.h"
#include "level_tools/BotGame.h"

namespace QFN::Sim {

/// The levels and the rules' tuning, read from compiled content without the engine. Throws for what is missing.
class CompiledLevels {
public:
    explicit CompiledLevels(const std::filesystem::path& contentFolder);

    Match3::RulesTuning tuning;

    /// The uids that a text names: a level, a range such as "paris1-paris9", a city, or "all". Throws if it names none.
    [[nodiscard]] std::vector<std::string> Find(const std::string& levels) const;
    [[nodiscard]] Match3::LevelStage Load(const std::string& uid, Stage stage) const;

private:
    [[nodiscard]] Bytes ReadAsset(std::string_view name) const;

    std::vector<std::shared_ptr<Bundle>> _bundles;
    /// In the order of play.
    OrderedMap<std::string, FBConfig::LevelConfig> _levels;
};

}  // namespace QFN::Sim
