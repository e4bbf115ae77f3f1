#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <typeindex>

#include "engine/assets/bundle/Bundle.h"
#include "engine/runtime/Asset.h"

namespace QFN {

class Runtime;

/// Finds assets by name in the mounted bundles, reads each when it is first asked for, and keeps it until it is told to
/// unload. A system of the runtime, behind every `Asset<T>`.
///
/// It reads Template, Sprite, SpriteAtlas, Texture, Material, Font, AudioClip, Bytes and Data, and any registered class
/// as a data asset. A damaged asset is logged, and counts as missing.
class AssetLibrary {
public:
    using Shared = std::shared_ptr<const void>;

    /// Where an asset lies.
    struct Source {
        std::shared_ptr<const Bundle> bundle;
        const Bundle::Entry* entry = nullptr;

        [[nodiscard]] Bytes Read() const { return bundle->Read(*entry); }
    };

    /// May throw.
    using Reader = std::function<Shared(const Source&)>;

    AssetLibrary();
    AssetLibrary(const AssetLibrary&) = delete;

    /// Teaches it to make a `T` from the entries of one kind.
    template <class T>
    void AddReader(AssetKind kind, std::function<std::shared_ptr<const T>(const Source&)> read) {
        _readers.insert_or_assign(typeid(T), Format{kind, std::move(read)});
    }

    /// Mounts every shipped bundle of a content folder. Throws BundleError if one, or their list, is missing or
    /// damaged.
    void MountShipped(const std::filesystem::path& contentFolder);
    /// Opens them in the order in which they are mounted, on any thread, for `Mount`. Throws as `MountShipped` does.
    [[nodiscard]] static std::vector<std::shared_ptr<const Bundle>> OpenShipped(
        const std::filesystem::path& contentFolder);
    /// A later bundle hides the assets of earlier ones that have the same names.
    void Mount(std::shared_ptr<const Bundle> bundle);
    /// What was loaded from it stays good for whoever holds it.
    void Unmount(const Bundle& bundle);
    [[nodiscard]] std::span<const std::shared_ptr<const Bundle>> Mounted() const { return _bundles; }

    /// Null if there is none, or if the data asset is of another class. With `from`, only that bundle is searched.
    template <class T>
    [[nodiscard]] std::shared_ptr<const T> Load(std::string_view name, const std::shared_ptr<const Bundle>& from = {}) {
        return std::static_pointer_cast<const T>(Load(typeid(T), name, from));
    }
    [[nodiscard]] Shared Load(const std::type_info& type, std::string_view name,
                              const std::shared_ptr<const Bundle>& from = {});

    /// These two read nothing.
    [[nodiscard]] bool Contains(AssetKind kind, std::string_view name) const { return Find(kind, name, {}).entry; }
    [[nodiscard]] std::vector<std::string> Names(AssetKind kind) const;
    [[nodiscard]] AssetKind KindOf(const std::type_info& type) const;

    /// Lets go of every asset that nobody else holds.
    void UnloadUnused();
    /// Only of one kind, which holds no other: a sound read again costs a little, a picture decoded again a lot.
    void UnloadUnused(AssetKind kind);
    /// Lets go of one asset if nobody else holds it, as a view that streams large pictures does with each that it
    /// drops. True if it did.
    bool UnloadIfUnused(const std::type_info& type, std::string_view name);
    template <class T>
    bool UnloadIfUnused(std::string_view name) {
        return UnloadIfUnused(typeid(T), name);
    }
    [[nodiscard]] size_t LoadedCount() const { return _loaded.size(); }
    [[nodiscard]] size_t LoadedCount(AssetKind kind) const;
    /// The sprites and sounds that were asked for by a name, not empty, that no bundle has, as "Sprite name", once
    /// each.
    [[nodiscard]] const std::set<std::string>& MissedSpritesAndSounds() const { return _missed; }

private:
    struct Format {
        AssetKind kind;
        Reader read;
    };
    struct Loaded {
        std::shared_ptr<const Bundle> bundle;  // Keeps the entry that is its key from being reused.
        Shared asset;
    };

    /// A pointer to a part that keeps the whole loaded, and whose own holders can still be counted.
    template <class Part>
    static std::shared_ptr<const Part> PartOf(Shared whole, const Part* part) {
        return part ? std::shared_ptr<const Part>(std::make_shared<Shared>(std::move(whole)), part) : nullptr;
    }

    void AddEngineReaders();
    [[nodiscard]] Source Find(AssetKind kind, std::string_view name, const std::shared_ptr<const Bundle>& from) const;
    [[nodiscard]] Shared Read(const std::type_info& type, const Source& source);
    [[nodiscard]] Shared ReadDataAsset(const std::type_info& type, const Source& source);

    std::map<std::type_index, Format> _readers;
    std::vector<std::shared_ptr<const Bundle>> _bundles;
    std::map<std::pair<const Bundle::Entry*, std::type_index>, Loaded> _loaded;
    std::set<std::string> _missed;
};

/// Gives the runtime an empty library, as its source of assets.
AssetLibrary& InstallAssetLibrary(Runtime& runtime);

}  // namespace QFN
