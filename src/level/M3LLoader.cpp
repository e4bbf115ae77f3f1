/*
 * Loads a level's file and the global spawner settings side by side, and keeps the parsed level
 * for GetLoadedLevel until a later load replaces it.
 */
#include "level/M3LLoader.h"

#include "match3/model/LevelBinarySerializer.h"

namespace QFN {

void M3LLoader::InitializeByContext(IContext& context) { context.Inject(_assets, _spawnerSettingsManager); }

Promise<> M3LLoader::LoadLevel(const std::string& fullName) {
    const auto parseLevel = [this, fullName](const std::optional<Bytes>& file) {
        if (!file) throw std::runtime_error(fmt::format("Cannot find Level: {}", fullName));
        // Assigned after parsing, so a missing or unreadable file leaves the former level in
        // place.
        _loadedLevel = std::make_shared<Level>(Match3::LevelBinarySerializer::Deserialize(*file));
    };
    const auto setSpawners = [this](const std::optional<Data>& asset) {
        if (!asset) throw std::runtime_error("Cannot find the spawner settings");
        _spawnerSettingsManager->SetGlobalSpawners(Match3::SpawnerSettingsContainer::FromData(*asset));
    };
    // Neither load waits for the other, so the spawners may already be replaced when the level's
    // file turns out to be missing.
    const PromiseBase loads[] = {
        _assets->LoadLevelFile("Levels/" + fullName).Then(this, parseLevel),
        _assets->LoadSpawnerSettings(std::string(Match3::SpawnerSettingsContainer::AssetName)).Then(this, setSpawners)};
    return WhenAll(loads);
}

std::shared_ptr<Level> M3LLoader::GetLoadedLevel() const {
    if (!_loadedLevel) throw std::logic_error("Level grid have not loaded yet!");
    return _loadedLevel;
}

}  // namespace QFN
