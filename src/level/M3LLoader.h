#pragma once

#include "account/level/Level.h"
#include "base/Data.h"
#include "core/context/IContext.h"
#include "engine/runtime/Promise.h"
#include "match3/model/SpawnerSettings.h"

namespace QFN {

/// Where the level loader gets its two assets. An asset that does not exist resolves empty.
class ILevelAssets {
public:
    virtual ~ILevelAssets() = default;
    virtual Promise<std::optional<Bytes>> LoadLevelFile(const std::string& assetName) = 0;
    virtual Promise<std::optional<Data>> LoadSpawnerSettings(const std::string& assetName) = 0;
};

class ILevelLoader {
public:
    virtual ~ILevelLoader() = default;
    /// `fullName` is the city's uid, a slash and the file's name. Resolves once the level is parsed and the global
    /// spawners are set; the caller logs a rejection.
    virtual Promise<> LoadLevel(const std::string& fullName) = 0;
    /// The level parsed last, even when a later load failed. Throws before the first.
    [[nodiscard]] virtual std::shared_ptr<Level> GetLoadedLevel() const = 0;
};

/// Turns a level's name into its board. Owned by the global context.
class M3LLoader final : public ILevelLoader, public ContextService {
public:
    void InitializeByContext(IContext& context) override;
    Promise<> LoadLevel(const std::string& fullName) override;
    std::shared_ptr<Level> GetLoadedLevel() const override;

private:
    Service<ILevelAssets> _assets;
    Service<Match3::SpawnerSettingsManager> _spawnerSettingsManager;
    std::shared_ptr<Level> _loadedLevel;
};

}  // namespace QFN
