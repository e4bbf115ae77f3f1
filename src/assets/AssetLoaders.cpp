/*
 * Finds the bundle that holds an asset, loads it and wraps the asset in a record.
 * DefaultAssetLoader::Load sets the path, and the sprite and level loaders change it by overriding
 * BundleKey or Extract.
 */
#include "assets/AssetLoaders.h"

#include "assets/bundles/BundleInfoProvider.h"
#include "assets/bundles/IBundleManager.h"
#include "engine/assets/SpriteAtlas.h"
#include "log/BDebug.h"

namespace QFN {

using Untyped = std::shared_ptr<const void>;

IAssetsManager::RecordPromise DefaultAssetLoader::Load(const std::type_info& type, const std::string& assetName) {
    // The key comes first, so a level is sought under its city's key and then under its own name.
    auto info = _bundleInfoProvider->GetBundleFromAsset(BundleKey(assetName));
    if (!info) info = _bundleInfoProvider->GetBundleFromAsset(assetName);
    if (!info) return IAssetsManager::RecordPromise::Resolved();
    const auto takeAsset = [this, type = &type, assetName](const std::shared_ptr<LoadedBundle>& bundle) {
        // Extraction may finish later, so the callback holds the bundle until the record receives
        // it.
        return Extract(*bundle, *type, assetName).Then(this, [type, assetName, bundle](const Untyped& asset) {
            return std::make_shared<AssetInBundle>(assetName, *type, asset, bundle);
        });
    };
    return _bundleManager->Load(info, LoadPriority::Immediate).Then(this, takeAsset);
}

Promise<Untyped> DefaultAssetLoader::Extract(LoadedBundle& bundle, const std::type_info& type,
                                             const std::string& assetName) {
    return bundle.GetAsset(type, assetName);
}

bool SpriteInAtlasLoader::CanLoad(const std::type_info& type, const std::string& assetName) const {
    // A sprite without a known atlas is refused here and left to another loader.
    return type == typeid(Sprite) && !BundleKey(assetName).empty();
}

std::string SpriteInAtlasLoader::BundleKey(const std::string& assetName) const {
    return _atlases->GetAtlasForSprite(assetName);
}

Promise<Untyped> SpriteInAtlasLoader::Extract(LoadedBundle& bundle, const std::type_info&,
                                              const std::string& assetName) {
    const std::string atlasName = BundleKey(assetName);
    const auto takeSprite = [assetName, atlasName](const std::shared_ptr<const SpriteAtlas>& atlas) -> Untyped {
        // A missing atlas yields a null asset, yet Load still makes a record around it.
        if (atlas) return atlas->GetSprite(assetName);
        BDebug::LogError(LogCat::AssetBundle, "[SpriteInAtlasLoader] Failed to load sprite :{} in _atlasName: {}",
                         assetName, atlasName);
        return nullptr;
    };
    return bundle.GetAsset<SpriteAtlas>(atlasName).Then(this, takeSprite);
}

bool Match3LevelsLoader::IsLevelAsset(std::string_view assetName) { return Contains(ToLower(assetName), ".m3l"); }

std::string Match3LevelsLoader::GetLevelAssetName(std::string_view assetName) {
    // "Levels/Paris/7.m3l" matches at 0, so start is 7 and the result "levels_Paris": only the
    // search ignores case. Clamping start to the name's length keeps substr from throwing on short
    // names.
    const size_t found = ToLower(assetName).find(LevelSubstring);
    const size_t start = found == std::string::npos ? LevelSubstring.size() - 1 : found + LevelSubstring.size();
    return fmt::format("levels_{}", Split(assetName.substr(std::min(start, assetName.size())), '/').front());
}

bool Match3LevelsLoader::CanLoad(const std::type_info& type, const std::string& assetName) const {
    return type == typeid(Bytes) && IsLevelAsset(assetName);
}

}  // namespace QFN
