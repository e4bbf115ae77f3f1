#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "base/Data.h"
#include "engine/assets/bundle/Bundle.h"
#include "engine/assets/bundle/BundleList.h"

namespace QFN::Content {

class ConfigSources;
class SpriteCatalog;

/// One named thing of a content file.
struct Definition {
    std::string name;
    /// As written, less its `bundle` key.
    Data value;
    std::string bundle;
    /// The file, from the content's root.
    std::filesystem::path file;
};

struct Folders {
    std::filesystem::path source;
    std::filesystem::path output;
    /// Shared by all checkouts: results by their inputs' hash, and the npm packages.
    std::filesystem::path cache;
};

/// One run of the content compiler, as its steps see it: the sources, the cache and the outputs. Steps run one after
/// another; inside ForEach every method may be called from any thread. A step reports a fault with `Data::Fail`.
class Build {
public:
    explicit Build(Folders folders);
    ~Build();

    /// The files below a folder that have this extension, sorted, each from the content's root.
    [[nodiscard]] std::vector<std::filesystem::path> Files(std::string_view folder, std::string_view extension) const;
    [[nodiscard]] std::string ReadText(const std::filesystem::path& file) const;
    [[nodiscard]] Data ReadYaml(const std::filesystem::path& file) const;
    /// A file's first line, for faults.
    [[nodiscard]] Data::Origin OriginOf(const std::filesystem::path& file) const;
    /// A file outside the content: an absolute path, or "npm/<package>/…".
    [[nodiscard]] std::filesystem::path Installed(const Data& path) const;

    /// The members of every YAML file below a folder. A name that is given twice is a fault.
    [[nodiscard]] std::vector<Definition> Definitions(std::string_view folder);
    /// The bundle that a file's folder stands for.
    [[nodiscard]] static std::string BundleOf(const std::filesystem::path& file);

    /// Every file of style/, merged. `Values` reads it.
    [[nodiscard]] const Data& Style() const { return _style; }
    [[nodiscard]] SpriteCatalog& Sprites() { return *_sprites; }
    [[nodiscard]] ConfigSources& Configs() { return *_configs; }

    /// Works in parallel. A fault ends the work on that item only.
    template <class Range, class Work>
    void ForEach(Range&& items, Work work) {
        ForEachIndex(std::size(items), [&](size_t index) { work(items[index]); });
    }
    void ForEachIndex(size_t count, const std::function<void(size_t)>& work);
    /// Runs the work and notes the fault that it throws, if any.
    void Attempt(const std::function<void()>& work);
    /// Sorted, each once.
    [[nodiscard]] std::vector<std::string> Faults() const;

    /// What `make` returned when any checkout last ran it for the same inputs. The first should be a tag with a number
    /// that changes whenever the code's result does.
    [[nodiscard]] Bytes Cached(std::initializer_list<std::string_view> inputs,
                               const std::function<Bytes()>& make) const;

    void Add(const Definition& definition, AssetKind kind, Bytes bytes);
    /// Also has the emoji and flags drawn that the value names.
    void Add(const Definition& definition, AssetKind kind, const Data& value);
    void AddPackedSprite(const Definition& definition, const std::string& atlas);
    /// A loose file of the content folder.
    void WriteFile(const std::filesystem::path& file, ByteSpan bytes);

    /// Writes the bundles and their list. Nothing can be added afterwards.
    void WriteBundles();
    /// Known to the steps that follow WriteBundles.
    [[nodiscard]] const BundleList& Bundles() const { return _list; }
    /// Deletes what earlier runs wrote and this one did not.
    void RemoveStaleOutputs() const;

    const Folders folders;

private:
    /// The bundle that the asset goes into, once its name is known to be free.
    BundleWriter& Claim(const Definition& definition, AssetKind kind);

    Data _style;
    std::unique_ptr<SpriteCatalog> _sprites;
    std::unique_ptr<ConfigSources> _configs;
    mutable std::mutex _mutex;
    std::set<std::string> _faults;
    std::map<std::pair<AssetKind, std::string>, Data::Origin> _claimed;
    std::map<std::string, BundleWriter> _bundles;
    BundleList _list;
    std::set<std::filesystem::path> _written;
};

/// A value as an input of `Build::Cached`.
[[nodiscard]] std::string Fingerprint(const Data& value);

/// Nothing if the file can't be read.
[[nodiscard]] std::optional<Bytes> ReadBytes(const std::filesystem::path& file);
/// Replaces the file at once, so that nobody reads half of it, and makes its folders. Throws if it can't.
void WriteBytes(const std::filesystem::path& file, ByteSpan bytes);

}  // namespace QFN::Content
