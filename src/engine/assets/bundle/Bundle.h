#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "base/Enum.h"
#include "engine/assets/bundle/Hash128.h"

struct zip;

namespace QFN {

/// What an entry of a bundle holds. `Binary` is bytes that only the game understands, such as a level file.
QFN_ENUM(AssetKind, uint8_t, Template, Sprite, Atlas, Texture, Data, Sound, Font, Binary);

/// A bundle that is missing or damaged.
class BundleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A zip of compiled assets with an index. Opening reads the index alone. Shared by whoever may still read from it,
/// on any thread.
class Bundle {
public:
    static constexpr std::string_view Extension = ".bundle";

    struct Entry {
        AssetKind kind;
        std::string_view name;
        /// For a packed sprite, which has no bytes of its own: the atlas that describes it.
        std::string_view atlas;
    };

    /// Both throw BundleError.
    [[nodiscard]] static std::shared_ptr<Bundle> Open(const std::filesystem::path& file);
    [[nodiscard]] static std::shared_ptr<Bundle> FromBytes(Bytes bytes);
    ~Bundle();

    [[nodiscard]] std::string_view Name() const { return _name; }
    [[nodiscard]] const Hash128& Hash() const { return _hash; }

    /// Sorted by name.
    [[nodiscard]] std::span<const Entry> Entries() const { return _entries; }
    /// Every asset of that name, whatever its case.
    [[nodiscard]] std::span<const Entry> Find(std::string_view name) const;
    [[nodiscard]] const Entry* Find(AssetKind kind, std::string_view name) const;

    /// Throws BundleError if the entry is damaged.
    [[nodiscard]] Bytes Read(const Entry& entry) const;
    /// Reads everything and compares it with the hash: for bytes that were downloaded.
    [[nodiscard]] bool IsIntact() const;

private:
    Bundle() = default;

    void ReadIndex();
    [[nodiscard]] Bytes ReadFile(const std::string& path) const;

    Bytes _memory;
    zip* _archive = nullptr;
    mutable std::mutex _reading;
    Bytes _index;  // The entries' texts point into it.
    std::string_view _name;
    Hash128 _hash;
    std::vector<Entry> _entries;
};

/// Gathers assets into the bytes of a bundle. The same assets, in any order, give the same bytes.
class BundleWriter {
public:
    explicit BundleWriter(std::string name) : _name(std::move(name)) {}

    void Add(AssetKind kind, std::string name, Bytes bytes);
    void AddPackedSprite(std::string name, std::string atlas);

    [[nodiscard]] Hash128 Hash() const;
    [[nodiscard]] Bytes Write() const;

private:
    struct Item {
        AssetKind kind;
        std::string name;
        std::string atlas;
        Bytes bytes;

        [[nodiscard]] Bundle::Entry AsEntry() const { return {kind, name, atlas}; }
    };

    [[nodiscard]] std::vector<const Item*> Sorted() const;

    std::string _name;
    std::vector<Item> _items;
};

}  // namespace QFN
