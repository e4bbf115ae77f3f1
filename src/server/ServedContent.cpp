/*
 * Looks up configs and bundles on disk for each request and keeps no copy between them. Configs
 * are found through the manifest, downloads by their path, and both end in Read, where a refused
 * name looks the same as a missing file.
 */
#include "server/ServedContent.h"

#include "config_catalog/ConfigKeys.h"
#include "config_tables/ManifestTables.h"
#include "engine/assets/bundle/BundleList.h"

namespace QFN::Server {

ConfigsAnswer ServedContent::ChangedConfigs(const ConfigHashes& clientConfigs) const {
    std::optional<Bytes> listing = Read(ConfigUtils::FolderName, ConfigUtils::ManifestFileName);
    if (!listing) return {};
    ConfigsAnswer changed;
    for (const auto& entry : FBConfig::GetRootAs<FBConfig::ConfigsManifest>(std::move(*listing)).Metadata()) {
        const std::string key(entry.Uid()), hash(entry.Hash());
        // A key that the client didn't name falls back to the server's own hash and is skipped:
        // for a client with A at 1, a manifest with A at 2 and B at 3 yields A alone.
        if (clientConfigs.GetOr(key, hash) == hash) continue;
        const std::string fileName = ConfigUtils::FileName(key, hash);
        if (auto data = Read(ConfigUtils::FolderName, fileName)) changed[key] = {fileName, hash, key, std::move(*data)};
    }
    return changed;
}

std::optional<Bytes> ServedContent::Config(const std::string& key) const {
    ConfigsAnswer found = ChangedConfigs({{key, ""}});
    return found.empty() ? std::nullopt : std::optional(std::move(found[key].Data));
}

std::optional<Bytes> ServedContent::Download(std::string_view path) const {
    if (path.starts_with("/images/")) return Read(BundleList::ServedFolder, path.substr(1));

    const std::vector<std::string_view> parts = Split(path, '/');
    if (parts.size() < 5 || !path.starts_with("/bundles/v")) return std::nullopt;
    // Runs from the fifth part to the path's end, so "/bundles/v1/ios/a/b" gives "a/b"; version
    // and platform play no part in the lookup.
    const std::string_view name(parts[4].begin(), path.end());
    std::optional<Bytes> bundle = Read(BundleList::ServedFolder, name);
    // A served bundle takes precedence over a shipped one of the same name.
    return bundle ? std::move(bundle) : Read(BundleList::ShippedFolder, name);
}

std::optional<Bytes> ServedContent::Read(std::string_view folder, std::string_view name) const {
    // Must come before the join, since joining an absolute name would discard the folder.
    if (!FileSystem::IsSafeRelative(name)) return std::nullopt;
    return _files.TryRead(_files.ShippedFolder() / folder / name);
}

}  // namespace QFN::Server
