/*
 * Loads config assets by folder and name, and files their entries under entry type and uid for
 * lookup. Load turns each mapped name into a promise whose object goes to CacheEntries;
 * LoadGeneric and Reload differ in the folder, in how a missing object counts, and in whether the
 * entries are noted for removal. Reload drops the last city's entries first, so lookups find none
 * of them while the next city loads. InitializeByContext has to run before TryReload and
 * AreBundlesLoaded, which rely on what it sets.
 */
#include "assets/bundles/LocalConfig.h"

#include "assets/IAssetsManager.h"
#include "assets/bundles/BundleInfoProvider.h"
#include "assets/bundles/IBundleManager.h"
#include "assets/images/PersistantCacheController.h"
#include "base/TypeName.h"
#include "config/local/LocalConfigObjects.h"
#include "log/BDebug.h"

namespace QFN::LocalConfigs {
namespace {

using LoadedObject = Promise<std::shared_ptr<const ILocalConfigObjectRuntime>>;

/// Null if the asset is missing or of another class.
template <class ConfigObject>
LoadedObject LoadObject(IAssetsManager* assets, const std::string& asset) {
    // Without an assets manager the lookup happens at once, and the returned promise is already
    // settled.
    if (!assets) return LoadedObject::Resolved(FindAsset<ConfigObject>(asset));
    return assets->LoadAsync<ConfigObject>(asset).Then(assets, [](const IAssetLoaded<ConfigObject>& loaded) {
        return std::shared_ptr<const ILocalConfigObjectRuntime>(loaded.Get());
    });
}

struct EntryType {
    std::string_view name;
    const std::type_info& type;
    LoadedObject (*load)(IAssetsManager* assets, const std::string& asset);
};

// Ties a config name to the type that its entries are filed under and to the loader for its asset
// class. Load logs and skips a name that is not listed here.
constexpr EntryType NameToEntryTypeMap[] = {{"LevelConfig", typeid(LevelConfigEntry), LoadObject<LevelConfigObject>}};

}  // namespace

LocalConfig::LocalConfig(std::vector<std::string> genericConfigs, std::vector<std::string> locationConfigs)
    : _localGenericConfigsToLoad(std::move(genericConfigs)), _localLocationConfigsToLoad(std::move(locationConfigs)) {}

void LocalConfig::InitializeByContext(IContext& context) {
    _context = &context;
    context.Inject(_assetsManager, _bundleManager, _bundleInfoProvider);
}

// Each name is checked through the bundle that holds its asset: for the city "rome", LevelConfig
// is looked up as "rome/LevelConfig". An asset without a known bundle counts as not loaded, and an
// empty list of names gives true.
bool LocalConfig::AreBundlesLoaded(const std::string& locationUid) const {
    if (Trim(locationUid).empty() || locationUid == _loadedLocationUid) return true;
    // A name that no entry type maps is never loaded, so no bundle of it is awaited.
    return std::ranges::all_of(_localLocationConfigsToLoad, [&](const std::string& name) {
        if (std::ranges::find(NameToEntryTypeMap, name, &EntryType::name) == std::end(NameToEntryTypeMap)) return true;
        const auto info = _bundleInfoProvider->GetBundleFromAsset(fmt::format("{}/{}", locationUid, name));
        return info && _bundleManager->IsBundleLoadedAnywhere(info->Bundlename);
    });
}

Promise<> LocalConfig::LoadGeneric() { return WhenAll(Load("generic", _localGenericConfigsToLoad, false)); }

void LocalConfig::TryReload(const std::string& screenBeingLoaded, ScreenType screenType) {
    Reload(CurrentLocationUid(*_context));
}

void LocalConfig::Reload(const std::string& locationUid) {
    if (Trim(locationUid).empty() || locationUid == _loadedLocationUid) return;
    // Has to come before the load, because CacheEntries keeps the old entry when a uid is already
    // taken. It also clears _loadedLocationUid, so after a failed load the same city can be
    // requested again.
    DisposeLastLocationEntries();
    _isLoadingForLocation = true;
    _failedToLoadForLocation = false;
    _progress = 0;

    const Promise<> all = WhenAll(Load(locationUid, _localLocationConfigsToLoad, true));
    // The mean of the names' latest reports, each whole once loaded.
    all.OnProgress(this, [this](float progress) { _progress = progress; });
    // The city is recorded only on success, which is what makes the check at the top skip a
    // repeated request.
    all.Then(this,
             [this, locationUid] {
                 _loadedLocationUid = locationUid;
                 _progress = 1;
             })
        .Catch(this, [this](const std::exception&) { _failedToLoadForLocation = true; })
        .Finally(this, [this] { _isLoadingForLocation = false; });
}

std::vector<PromiseBase> LocalConfig::Load(std::string_view folder, std::span<const std::string> names,
                                           bool isForLocation) {
    std::vector<PromiseBase> loads;
    for (const std::string& name : names) {
        const EntryType* mapped = std::ranges::find(NameToEntryTypeMap, name, &EntryType::name);
        if (mapped == std::end(NameToEntryTypeMap)) {
            BDebug::LogError(LogCat::General, "Type not found for {}", name);
            continue;
        }
        // For a city, a missing object throws, which rejects the promise so that Reload ends as
        // failed; for the generic set it is only logged. The captured mapped points into a static
        // table and so outlasts the load.
        const auto take = [this, mapped, isForLocation](const ConfigObject& object) {
            if (object) return CacheEntries(mapped->type, object, isForLocation);
            const std::string message = fmt::format("Config object not found for {}", mapped->name);
            BDebug::LogError(LogCat::General, message);
            if (isForLocation) throw std::runtime_error(message);
        };
        const auto report = [](const std::exception& error) { BDebug::LogError(LogCat::Resources, error.what()); };
        loads.push_back(
            mapped->load(_assetsManager, fmt::format("{}/{}", folder, name)).Catch(this, report).Then(this, take));
    }
    return loads;
}

void LocalConfig::CacheEntries(std::type_index entryType, const ConfigObject& object, bool isForLocation) {
    Entries& entries = _dictOfConfigs[entryType];
    for (const LocalConfigEntryBase* entry : object->GetEntriesBase()) {
        // The first entry with a uid wins, and a refused duplicate is not noted for the city. If
        // the generic set already holds "a", a city's own "a" is logged and dropped, and leaving
        // that city does not erase the generic one.
        if (!entries.try_emplace(entry->Uid, object, entry).second) {
            BDebug::LogError(LogCat::General, "Argument exception while trying to add {}", entry->Uid);
        } else if (isForLocation) {
            _loadedForCurrentLocation.emplace_back(entryType, entry->Uid);
        }
    }
}

// Goes by the pairs that CacheEntries noted, so generic entries stay. A type's map remains even
// when it is emptied, and FindEntries still finds it.
void LocalConfig::DisposeLastLocationEntries() {
    for (const auto& [entryType, uid] : std::exchange(_loadedForCurrentLocation, {}))
        _dictOfConfigs[entryType].erase(uid);
    _loadedLocationUid.clear();
}

// A type is known from the first CacheEntries call for it, even if that object had no entries.
const LocalConfig::Entries* LocalConfig::FindEntries(const std::type_info& type) const {
    if (const auto found = _dictOfConfigs.find(type); found != _dictOfConfigs.end()) return &found->second;
    BDebug::LogError(LogCat::General, "Type {} not found", TypeName(type));
    return nullptr;
}

std::shared_ptr<const LocalConfigEntryBase> LocalConfig::FindEntry(const std::type_info& type,
                                                                   std::string_view key) const {
    const Entries* entries = FindEntries(type);
    if (!entries) return nullptr;
    // An unknown type has already returned null, so this reports a known type that lacks the key.
    if (!entries->contains(key)) BDebug::LogError(LogCat::General, "Key {} not found in dict {}", key, TypeName(type));
    return entries->GetOr(key);
}

}  // namespace QFN::LocalConfigs
