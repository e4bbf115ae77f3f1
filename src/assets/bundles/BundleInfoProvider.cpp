/*
 * Answers which bundle holds an asset and which version of a bundle to load, from two pairs of
 * tables: the shipped pair given at construction and the server's pair, which each merge replaces
 * whole. An asset lookup goes through an index to a bundle name and on to GetBundleInfo, where
 * ChooseEntry picks the table and the answer is cached until the next merge. The sprite atlas
 * provider at the end is a separate map from sprite to atlas.
 */
#include "assets/bundles/BundleInfoProvider.h"

#include "engine/assets/bundle/Bundle.h"
#include "engine/system/FileSystem.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

void ReportIfEmpty(const auto& config, std::string_view what) {
    if (config.empty()) BDebug::LogError(LogCat::AssetBundle, "[CachedBundleInfoProvider] No local {} found", what);
}

bool IsRemote(const auto& entry) { return entry && entry->BundleType == BundleInfo::BundleTypeRemote; }

}  // namespace

CachedBundleInfoProvider::CachedBundleInfoProvider(BundleIndex localBundleIndex,
                                                   BundleInfoConfigs localBundleInfoConfigs)
    : _localBundleIndexConfig(std::move(localBundleIndex)), _localBundleInfoConfig(std::move(localBundleInfoConfigs)) {
    ReportIfEmpty(_localBundleIndexConfig, "bundle index configs");
    ReportIfEmpty(_localBundleInfoConfig, "bundle info configs");
    AddNames(_localBundleIndexConfig, _localBundleInfoConfig);
}

void CachedBundleInfoProvider::MergeConfigs(BundleIndex bundleIndex, BundleInfoConfigs bundleInfoConfigs) {
    ReportIfEmpty(bundleIndex, "bundle index config");
    ReportIfEmpty(bundleInfoConfigs, "bundle info config");
    // Must come before the moves below, which give the tables away. The name sets only grow, so a
    // name from an earlier merge stays listed even when the new tables lack it.
    AddNames(bundleIndex, bundleInfoConfigs);
    _remoteBundleIndexConfig = std::move(bundleIndex);
    _remoteBundleInfoConfig = std::move(bundleInfoConfigs);
    // The cached answers were chosen against the old server tables, so keeping them would hide new
    // versions.
    _configByBundle.clear();
}

void CachedBundleInfoProvider::AddNames(const BundleIndex& bundleIndex, const BundleInfoConfigs& bundleInfoConfigs) {
    for (const auto& [name, entry] : bundleIndex) _allAssetNames.insert(name);
    for (const auto& [name, entry] : bundleInfoConfigs) _allBundleNames.insert(name);
}

std::shared_ptr<const FBConfig::BundleInfoConfigT> CachedBundleInfoProvider::ChooseEntry(
    const std::string& bundleName) const {
    const auto local = _localBundleInfoConfig.Find(bundleName), remote = _remoteBundleInfoConfig.Find(bundleName);
    // A server entry counts only if its type is "remote". Otherwise the shipped entry is the
    // answer, and it is null for a name that was not shipped.
    if (!IsRemote(remote)) return local;
    // Shipped at version 3 and served at version 3 with the same hash gives the shipped entry, so
    // nothing is fetched for it. A server version 4, or another hash, gives the server's.
    return local && local->Hash == remote->Hash && local->Version == remote->Version ? local : remote;
}

std::optional<BundleInfo> CachedBundleInfoProvider::GetBundleInfo(const std::string& bundleName) {
    if (const BundleInfo* cached = _configByBundle.Find(bundleName)) return *cached;
    const auto entry = ChooseEntry(bundleName);
    if (!entry) {
        BDebug::LogError(LogCat::AssetBundle, "[CacheBundleInfoProvider] Can't find bundle info with name {}",
                         bundleName);
        return std::nullopt;
    }
    // The name becomes a path in the player's data folder.
    if (!FileSystem::IsSafeRelative(bundleName)) {
        BDebug::LogError(LogCat::AssetBundle, "Refusing the bundle name {}: it leaves the bundle folder", bundleName);
        return std::nullopt;
    }
    // A hash that does not parse becomes the default Hash128 and does not fail the lookup. Only
    // successes are cached, so an unknown or refused name is looked up and logged again on each
    // call.
    return _configByBundle[bundleName] = {.Bundlename = bundleName,
                                          .Hash = Hash128::Parse(entry->Hash).value_or(Hash128{}),
                                          .Version = static_cast<uint32_t>(entry->Version),
                                          .Dependencies = entry->Dependencies,
                                          .BundleType = entry->BundleType};
}

std::optional<BundleInfo> CachedBundleInfoProvider::GetBundleFromAsset(std::string_view assetName) {
    const std::string key = ToLower(assetName);
    auto entry = _remoteBundleIndexConfig.Find(key);
    // This choice is made apart from the one in ChooseEntry: the shipped index may name the bundle
    // while its version still comes from the server's table.
    if (!IsRemote(entry)) entry = _localBundleIndexConfig.Find(key);
    return entry ? GetBundleInfo(entry->Bundlename) : std::nullopt;
}

std::vector<std::string> CachedBundleInfoProvider::GetBundleNamesFor(
    const std::function<bool(const std::string&)>& predicate) const {
    std::vector<std::string> names;
    std::ranges::copy_if(_allBundleNames, back_inserter(names), predicate);
    return names;
}

std::vector<std::string> CachedBundleInfoProvider::GetAllAssetNames() const {
    return {_allAssetNames.begin(), _allAssetNames.end()};
}

bool CachedBundleInfoProvider::ContainsAssetName(std::string_view assetName) const {
    // The content compiler writes every name in lower case.
    return _allAssetNames.contains(assetName) || _allAssetNames.contains(ToLower(assetName));
}

std::vector<std::string> CachedBundleInfoProvider::GetAllBundles() const {
    OrderedMap<std::string, std::string> hashes;
    // The server's table comes second so that its hash overwrites the shipped one: a bundle
    // shipped with hash AA and served with BB is listed once, with bb.
    for (const BundleInfoConfigs& config : {_localBundleInfoConfig, _remoteBundleInfoConfig}) {
        for (const auto& [name, entry] : config) hashes[name] = ToLower(entry->Hash);
    }
    std::vector<std::string> files;
    for (const auto& [name, hash] : hashes) files.push_back(fmt::format("{}_{}{}", name, hash, Bundle::Extension));
    return files;
}

void DefaultSpriteAtlasInfoProvider::Initialize() {
    // Also drops what later merges added, so those tables have to be merged again after a second
    // call.
    SpritesByAtlas.clear();
    MergeConfig(_spriteAtlasConfig);
}

void DefaultSpriteAtlasInfoProvider::MergeConfig(const SpriteAtlasIndex& spriteAtlasConfig) {
    for (const auto& [uid, atlas] : spriteAtlasConfig) {
        // try_emplace leaves an existing entry alone: if the configured index puts a sprite in
        // atlas A and a later merge lists it under B, it stays in A. A merge can add sprites but
        // not move them.
        for (const std::string& sprite : atlas->Sprites) SpritesByAtlas.try_emplace(sprite, uid);
    }
}

}  // namespace QFN
