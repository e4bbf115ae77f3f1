/*
 * Resolves a type and a name to an entry of a mounted bundle, builds the asset from it and keeps
 * the shared result in a cache. A request goes from Load to Find, which picks the bundle, then to
 * Read, which runs the reader registered for the type or builds a registered class from its
 * fields. Readers and data assets may call Load again, so one request can fill several slots of
 * the cache. Slots are keyed by entry address and type, and are dropped by bundle in Unmount or by
 * use count in the unload methods.
 */
#include "engine/assets/AssetLibrary.h"

#include "base/Log.h"
#include "base/TypeName.h"
#include "engine/assets/bundle/BundleList.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeRegistry.h"

namespace QFN {
namespace {

// Holds the library by reference, so the library has to outlive it.
class LibrarySource : public IAssetSource {
public:
    explicit LibrarySource(AssetLibrary& library) : _library(library) {}

    std::shared_ptr<const void> Load(const std::type_info& type, std::string_view name) override {
        return _library.Load(type, name);
    }

private:
    AssetLibrary& _library;
};

}  // namespace

AssetLibrary::AssetLibrary() { AddEngineReaders(); }

void AssetLibrary::MountShipped(const std::filesystem::path& contentFolder) {
    // OpenShipped finishes before the first Mount, so if it throws, the mounted bundles stay as
    // they were.
    for (std::shared_ptr<const Bundle>& bundle : OpenShipped(contentFolder)) Mount(std::move(bundle));
}

std::vector<std::shared_ptr<const Bundle>> AssetLibrary::OpenShipped(const std::filesystem::path& contentFolder) {
    std::vector<std::shared_ptr<const Bundle>> bundles;
    for (const BundleList::Item& item : BundleList::Read(contentFolder).bundles) {
        if (item.isShipped) bundles.push_back(Bundle::Open(contentFolder / item.Path()));
    }
    return bundles;
}

void AssetLibrary::Mount(std::shared_ptr<const Bundle> bundle) {
    // Mounting a bundle again moves it to the end, where Find looks first, instead of listing it
    // twice.
    std::erase(_bundles, bundle);
    _bundles.push_back(std::move(bundle));
}

void AssetLibrary::Unmount(const Bundle& bundle) {
    // The address alone is compared, as the second erase may drop the last owner. Loaded slots own
    // their bundle too, so they go first.
    const Bundle* const leaving = &bundle;
    std::erase_if(_loaded, [&](const auto& loaded) { return loaded.second.bundle.get() == leaving; });
    std::erase_if(_bundles, [&](const auto& mounted) { return mounted.get() == leaving; });
}

AssetLibrary::Shared AssetLibrary::Load(const std::type_info& type, std::string_view name,
                                        const std::shared_ptr<const Bundle>& from) {
    const AssetKind kind = KindOf(type);
    const Source source = Find(kind, name, from);
    if (!source.entry) {
        // An empty name asks for none.
        if (!name.empty() && (kind == AssetKind::Sprite || kind == AssetKind::Sound))
            _missed.insert(fmt::format("{} {}", kind, name));
        return nullptr;
    }
    // One entry can have a slot for each type it was asked for, such as Data and Material. A name
    // in another case finds the same entry and shares its slot.
    const std::pair key(source.entry, std::type_index(type));
    if (const auto loaded = _loaded.find(key); loaded != _loaded.end()) return loaded->second.asset;
    Shared asset = Read(type, source);
    // A null from Read is stored as well, so a damaged asset is logged once and then answered with
    // null until its slot is dropped.
    _loaded.insert_or_assign(key, Loaded{source.bundle, asset});
    return asset;
}

// The last mounted bundle is tried first: with A then B mounted and "coin" in both, B's entry
// wins. With a given bundle the answer carries that bundle even if the entry is null, so callers
// test the entry.
AssetLibrary::Source AssetLibrary::Find(AssetKind kind, std::string_view name,
                                        const std::shared_ptr<const Bundle>& from) const {
    if (from) return {from, from->Find(kind, name)};
    for (const auto& bundle : _bundles | std::views::reverse) {
        if (const Bundle::Entry* entry = bundle->Find(kind, name)) return {bundle, entry};
    }
    return {};
}

AssetLibrary::Shared AssetLibrary::Read(const std::type_info& type, const Source& source) {
    try {
        const auto format = _readers.find(type);
        return format == _readers.end() ? ReadDataAsset(type, source) : format->second.read(source);
    } catch (const std::exception& error) {
        Log::Error("Can't load '{}' from bundle '{}': {}", source.entry->name, source.bundle->Name(), error.what());
        return nullptr;
    }
}

AssetLibrary::Shared AssetLibrary::ReadDataAsset(const std::type_info& type, const Source& source) {
    const TypeRegistry& registry = TypeRegistry::Shared();
    Data fields = Data::FromBinary(source.Read());
    const Data declared = fields["type"];
    const TypeInfo* own = declared.IsNull() ? registry.Find(type) : registry.Find(declared.AsString());
    if (!own || !own->createShared) {
        throw DataError(
            fmt::format("the class {} is not registered", declared.IsNull() ? TypeName(type) : declared.AsString()));
    }
    // An entry of class Derived that is asked for as Base is loaded under Derived first, so both
    // requests share one object, and the slot of Base holds a pointer into it. Passing the bundle
    // on keeps a later bundle's asset of the same name from taking its place.
    if (own->id != type) {
        const Shared whole = Load(own->id, source.entry->name, source.bundle);
        return whole ? PartOf<void>(whole, own->Upcast(const_cast<void*>(whole.get()), type)) : nullptr;
    }
    const std::shared_ptr<void> object = own->createShared();
    // It has already picked the class above, so the class's own Read does not get to see it.
    fields.AsMap().erase("type");
    own->Read(object.get(), fields);
    return object;
}

std::vector<std::string> AssetLibrary::Names(AssetKind kind) const {
    // Lists a name once however many bundles have it, but names that differ in case stay apart,
    // though Find treats them alike.
    std::set<std::string> names;
    for (const auto& bundle : _bundles) {
        for (const Bundle::Entry& entry : bundle->Entries()) {
            if (entry.kind == kind) names.emplace(entry.name);
        }
    }
    return {names.begin(), names.end()};
}

AssetKind AssetLibrary::KindOf(const std::type_info& type) const {
    const auto format = _readers.find(type);
    return format == _readers.end() ? AssetKind::Data : format->second.kind;
}

// The slot itself counts as one holder, so 1 means that nobody else has the asset, and 0 is a
// stored null, which goes too and is tried again by the next Load.
void AssetLibrary::UnloadUnused() {
    // An asset may be all that holds another: an atlas its sprites, and those their texture.
    while (std::erase_if(_loaded, [](const auto& loaded) { return loaded.second.asset.use_count() <= 1; }) > 0) {
    }
}

void AssetLibrary::UnloadUnused(AssetKind kind) {
    std::erase_if(_loaded, [kind](const auto& loaded) {
        return loaded.first.first->kind == kind && loaded.second.asset.use_count() <= 1;
    });
}

bool AssetLibrary::UnloadIfUnused(const std::type_info& type, std::string_view name) {
    // This is the entry that a plain Load would find now, so a loaded asset that a later bundle
    // hides is left alone.
    const Source source = Find(KindOf(type), name, {});
    if (!source.entry) return false;
    const auto loaded = _loaded.find({source.entry, std::type_index(type)});
    if (loaded == _loaded.end() || loaded->second.asset.use_count() > 1) return false;
    _loaded.erase(loaded);
    return true;
}

size_t AssetLibrary::LoadedCount(AssetKind kind) const {
    return std::ranges::count_if(_loaded, [kind](const auto& loaded) { return loaded.first.first->kind == kind; });
}

AssetLibrary& InstallAssetLibrary(Runtime& runtime) {
    AssetLibrary& library = runtime.Install<AssetLibrary>();
    runtime.Install<IAssetSource, LibrarySource>(library);
    return library;
}

}  // namespace QFN
