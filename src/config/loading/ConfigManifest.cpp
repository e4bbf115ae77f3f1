/*
 * Holds two manifests in memory: the one in use and the shipped one, which supplies fallback
 * versions. Load and LoadAsync read the cached and the shipped copy and hand both to Choose, which
 * picks one, merges in shipped entries and starts a check on a worker for versions without a file.
 * File loaders then ask for candidates and report back through UpdateHash and Discard. Those
 * changes stay in memory until Save writes the manifest in use; the shipped one is never written.
 */
#include "config/loading/ConfigManifest.h"

#include "base/Log.h"
#include "config/ConfigUtils.h"
#include "config/serializers/FlatbufferSerializer.h"
#include "config_catalog/ConfigList.h"
#include "core/AppDefinesConverter.h"
#include "engine/runtime/Tasks.h"

namespace QFN {
namespace {

using Contents = ConfigManifest::Contents;

/// Const if the contents are.
auto* FindEntry(auto& contents, std::string_view key) {
    // A linear search. If a uid were listed twice, the first entry would be the one found and
    // changed.
    const auto found = std::ranges::find_if(contents.Metadata, [&](const auto& entry) { return entry.Uid == key; });
    return found == contents.Metadata.end() ? nullptr : &*found;
}

/// Empty, and so lower than any version, for a text that is not two to four dotted numbers.
std::vector<int> ParseVersion(std::string_view text) {
    std::vector<int> numbers;
    for (const std::string_view part : Split(text, '.')) {
        // A part that is no number becomes -1, so one test refuses it together with negative
        // numbers: "1.x.3" gives an empty list.
        numbers.push_back(ParseNumber<int>(part).value_or(-1));
        if (numbers.back() < 0) return {};
    }
    return numbers.size() >= 2 && numbers.size() <= 4 ? numbers : std::vector<int>{};
}

bool IsOutdated(const Contents& cached, const Contents& shipped) {
    const std::vector<int> version = ParseVersion(cached.Version);
    // Tested apart from the comparison, because two unreadable versions would count as equal and
    // leave the decision to the version codes. Otherwise the numbers are compared from left to
    // right and the code breaks a tie: 1.9.0 is older than 1.10.0 because 9 < 10, and 1.2 is older
    // than 1.2.0 because it is shorter. A cached copy with the same version and code is not
    // outdated.
    return version.empty() ||
           std::pair(version, cached.VersionCode) < std::pair(ParseVersion(shipped.Version), shipped.VersionCode);
}

std::optional<Contents> ReadTables(Bytes bytes) {
    const auto root = FlatbufferSerializer::DeserializeBytes<FBConfig::ConfigsManifest>(std::move(bytes));
    return root ? std::optional(root.UnPack()) : std::nullopt;
}

}  // namespace

ConfigManifest::ConfigManifest()
    : _format{ConfigUtils::ManifestFileName, ReadTables,
              [](const Contents& contents) { return contents.SerializeToBinary(); },
              " was not found on Config Manifest"} {}

void ConfigManifest::CheckShipped(const FileSystem& files) {
    const Path folder = ConfigUtils::BundleDataPath(files);
    const auto refuse = [](const Path& file) {
        return FileError(fmt::format("The game's file {} is missing or damaged; build it with ./play", file.string()));
    };
    const Path manifestFile = folder / ConfigUtils::ManifestFileName;
    std::optional<Bytes> bytes = files.TryRead(manifestFile);
    const std::optional<Contents> manifest = bytes ? ReadTables(std::move(*bytes)) : std::nullopt;
    // A manifest without entries is refused too, as the loop below would pass without checking a
    // single file.
    if (!manifest || manifest->Metadata.empty()) throw refuse(manifestFile);
    for (const FBConfig::ConfigMetadataT& entry : manifest->Metadata) {
        const Path file = folder / ConfigUtils::FileName(entry.Uid, entry.Hash);
        // The name is vetted before the read, and an unsafe one is reported like a missing file.
        const std::optional<Bytes> config =
            ConfigUtils::IsSafeFileName(entry.Uid, entry.Hash) ? files.TryRead(file) : std::nullopt;
        if (!config || !ConfigUtils::FitsHash(*config, entry.Hash)) throw refuse(file);
    }
}

void ConfigManifest::Load() { Choose(Read(System<FileSystem>(), _format)); }

Promise<> ConfigManifest::LoadAsync() {
    // The format is copied and the file system is captured by pointer, so the worker reads no
    // member of the manifest. Choose, which changes them, runs only once both copies have been
    // read.
    return RunTask([files = &System<FileSystem>(), format = _format] { return Read(*files, format); }, Lane::Files)
        .Then(this, &ConfigManifest::Choose);
}

ConfigManifest::Copies ConfigManifest::Read(const FileSystem& files, const Format& format) {
    const auto readIn = [&](const Path& folder) {
        // A file that is missing and one that the format cannot read both end as an empty
        // optional, so Choose need not tell them apart.
        std::optional<Bytes> bytes = files.TryRead(folder / format.fileName);
        return bytes ? format.read(std::move(*bytes)) : std::nullopt;
    };
    return {readIn(ConfigUtils::PersistentDataPath(files)), readIn(ConfigUtils::BundleDataPath(files))};
}

void ConfigManifest::Choose(const Copies& copies) {
    // Set first, since the version comparison and the merge below both read it.
    _shipped = copies.shipped.value_or(Contents{});
    // The cached copy is kept only if both copies were read. Without a shipped one there is no
    // version to compare with, and the manifest in use starts empty.
    const bool keepsCached = copies.cached && copies.shipped && !IsOutdated(*copies.cached, _shipped);
    _configsManifest = keepsCached ? *copies.cached : _shipped;
    // A shipped config that the kept manifest lacks is listed as well, whatever its type: its file is at hand, and
    // it would not load until the server sent it.
    for (const FBConfig::ConfigMetadataT& shipped : _shipped.Metadata) {
        // Looked up afresh on each pass, because push_back can move the entries and leave an older
        // pointer dangling. A Fixed config takes over the whole shipped entry, so a different hash
        // cached for it does not survive a load.
        FBConfig::ConfigMetadataT* listed = FindEntry(_configsManifest, shipped.Uid);
        if (!listed) {
            _configsManifest.Metadata.push_back(shipped);
        } else if (shipped.ConfigType == ToUnderlying(ConfigTypes::Fixed)) {
            *listed = shipped;
        }
    }
    // Must come after the merge, so that the entries just added are checked as well.
    StartFileCheck();
}

void ConfigManifest::StartFileCheck() {
    // The worker gets its own copy of the entries and erases those whose file verifies; what is
    // left is the missing ones.
    auto findMissing = [files = &System<FileSystem>(), entries = _configsManifest.Metadata]() mutable {
        std::erase_if(entries,
                      [&](const auto& entry) { return ConfigUtils::VerifyFile(*files, entry.Uid, entry.Hash); });
        return entries;
    };
    RunTask(findMissing, Lane::Files).Then(this, [this](const std::vector<FBConfig::ConfigMetadataT>& missing) {
        // The list may have changed while the worker ran. Discard compares the hash, so a finding
        // about an old version leaves a newer one listed.
        for (const FBConfig::ConfigMetadataT& entry : missing) Discard(entry.Uid, entry.Hash);
    });
}

void ConfigManifest::Save() {
    // This stamp is what IsOutdated compares on a later load. A build code that is not a number is
    // stored as 0.
    _configsManifest.Version = CurrentBundleVersion::GetVersion();
    _configsManifest.VersionCode = ParseNumber<int>(CurrentBundleVersion::GetBuildCode()).value_or(0);
    // Sorts the list in use and not a copy, so a pointer from GetConfigInfo may refer to another
    // entry afterwards.
    std::ranges::stable_sort(_configsManifest.Metadata, std::less<std::string>(), &FBConfig::ConfigMetadataT::Uid);
    ConfigUtils::SaveConfigBytes(System<FileSystem>(), _format.fileName, _format.write(_configsManifest));
}

std::vector<std::string> ConfigManifest::GetConfigNames() const {
    std::vector<std::string> names;
    for (const FBConfig::ConfigMetadataT& entry : _configsManifest.Metadata) names.push_back(entry.Uid);
    return names;
}

const FBConfig::ConfigMetadataT* ConfigManifest::GetConfigInfo(std::string_view key) const {
    return FindEntry(_configsManifest, key);
}

std::string ConfigManifest::GetHash(std::string_view key) const {
    const FBConfig::ConfigMetadataT* entry = GetConfigInfo(key);
    return entry ? entry->Hash : "";
}

ConfigHashes ConfigManifest::GetHashes(std::span<const std::string> keys) const {
    ConfigHashes hashes;
    // A key that is not listed still gets an item, with an empty hash.
    for (const std::string& key : keys) hashes[key] = GetHash(key);
    return hashes;
}

std::vector<std::string> ConfigManifest::GetCandidates(std::string_view key) const {
    // The shipped version alone is not enough: a key missing from the manifest in use has no
    // candidates. A list that is not empty therefore starts with the listed hash, which Discard
    // relies on. With A listed and B shipped the result is {A, B}; with A in both it is {A}.
    if (!HasConfig(key)) return {};
    std::vector<std::string> hashes{GetHash(key)};
    if (const auto* shipped = FindEntry(_shipped, key); shipped && shipped->Hash != hashes.front())
        hashes.push_back(shipped->Hash);
    return hashes;
}

void ConfigManifest::UpdateHash(std::string_view configName, std::string_view hash) {
    if (!HasConfig(configName)) _configsManifest.Metadata.push_back({.Uid = configName});
    // Searched again after the push_back, so the pointer is valid for a new entry too. A new entry
    // has only its uid and hash set.
    FindEntry(_configsManifest, configName)->Hash = hash;
}

void ConfigManifest::Remove(std::string_view key) {
    auto& entries = _configsManifest.Metadata;
    // The entry's address is turned into an index, as erase needs an iterator.
    if (const FBConfig::ConfigMetadataT* entry = GetConfigInfo(key))
        entries.erase(entries.begin() + (entry - entries.data()));
}

void ConfigManifest::Discard(std::string_view key, std::string_view hash) {
    // The shipped version has to go first, or a listed version that is also the shipped one would
    // not be removed cleanly from both. With A listed and B shipped, discarding A lists B, and
    // discarding B after that removes the entry. Discarding B while A is listed only drops the
    // fallback.
    std::erase_if(_shipped.Metadata, [&](const auto& entry) { return entry.Uid == key && entry.Hash == hash; });
    const std::vector<std::string> candidates = GetCandidates(key);
    if (candidates.empty() || candidates.front() != hash) return;
    candidates.size() > 1 ? UpdateHash(key, candidates.back()) : Remove(key);
}

void ConfigManifest::ValidateAllConfigsPresent(const Contents& configsManifest, const Path& configsStreamingAssetsPath,
                                               std::span<const std::string> keys) const {
    // Collected first, so that the exception names all the missing configs at once.
    std::vector<std::string> missing;
    for (const std::string& key : keys) {
        const FBConfig::ConfigMetadataT* entry = FindEntry(configsManifest, key);
        if (!entry) {
            Log::Error("{}{}", key, _format.notListedText);
        } else if (!System<FileSystem>().Exists(configsStreamingAssetsPath / ConfigUtils::FileName(key, entry->Hash))) {
            missing.push_back(key);
        }
    }
    if (!missing.empty())
        throw std::runtime_error(fmt::format("Some configs are missing from bundle: {}", fmt::join(missing, ", ")));
}

void ConfigManifest::ValidateAllConfigsPresent(const Contents& configsManifest,
                                               const Path& configsStreamingAssetsPath) const {
    std::vector<std::string> keys;
    for (const ConfigListing& config : ConfigListing::AppList()) keys.push_back(config.Key());
    ValidateAllConfigsPresent(configsManifest, configsStreamingAssetsPath, keys);
}

}  // namespace QFN
