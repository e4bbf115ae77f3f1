/*
 * Mounts a bundle in the asset library while this object has it loaded, and answers asset requests
 * from it. GetAsset decides when the work runs, and Extract does the lookup, first in this bundle
 * and then by name alone. A missing asset resolves with null, while a missing source rejects.
 */
#include "assets/bundles/LoadedBundle.h"

#include "assets/AssetsManager.h"
#include "base/Log.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/runtime/Runtime.h"

namespace QFN {

LoadedBundle::LoadedBundle(QFN::BundleInfo info, std::shared_ptr<const Bundle> source)
    : _info(std::move(info)), _source(std::move(source)) {
    AssetLibrary& library = System<AssetLibrary>();
    // Records whether this object did the mounting. With a null or already mounted source the flag
    // stays false, and Unload then leaves the library as it was.
    _hasMounted = _source && std::ranges::count(library.Mounted(), _source) == 0;
    if (_hasMounted) library.Mount(_source);
}

// The destructor runs this too, so the flag is cleared to keep a second call from unmounting
// again.
void LoadedBundle::Unload() {
    _unloaded = true;
    // A shipped bundle was mounted by the engine, and stays for those who find assets without the index.
    if (!std::exchange(_hasMounted, false) || !Runtime::Exists()) return;
    if (auto* library = Runtime::Current().Find<AssetLibrary>()) library->Unmount(*_source);
}

Promise<std::shared_ptr<const void>> LoadedBundle::GetAsset(const std::type_info& type, const std::string& assetName) {
    const Promise<std::shared_ptr<const void>> asset;
    // The name is copied because the lambda may run a frame later, when the caller's string can be
    // gone. The type_info lives as long as the program, so a reference to it is enough.
    const auto extract = [this, &type = type, assetName, asset] {
        if (_source) return asset.Resolve(Extract(type, assetName));
        const std::string reason = fmt::format("the bundle {} could not be read", _info.Bundlename);
        if (AssetsManager::LoadMode == LoadMode::Speed) {
            Log::Error("[AssetBundle] Failing to load sync asset: {} exception:{}", assetName, reason);
        } else {
            Log::Error("[AssetBundle] Failing to load asset: {} exception:{}", assetName, reason);
        }
        asset.Reject(reason);
    };
    if (AssetsManager::LoadMode == LoadMode::Speed) {
        extract();
    } else {
        CallNextFrame(this, extract);
    }
    return asset;
}

std::shared_ptr<const void> LoadedBundle::Extract(const std::type_info& type, const std::string& assetName) const {
    AssetLibrary& library = System<AssetLibrary>();
    auto asset = library.Load(type, assetName, _source);
    // The index has one bundle for a name, which assets of several kinds may share.
    if (!asset) asset = library.Load(type, assetName);
    if (!asset) {
        Log::Error("[AssetBundle] Failing to load asset: {} it's null from bundle: {} hash:{}", assetName,
                   _info.Bundlename, _info.Hash.ToString());
    }
    return asset;
}

}  // namespace QFN
