/*
 * Gathers the sources, faults and results of one compiler run and turns them into bundles and
 * loose files. Definitions reads YAML on several threads and yields named values; the Add methods
 * claim each name under the mutex and file the asset in its bundle in memory. WriteBundles then
 * writes those bundles and their list, and WriteFile writes loose files directly. Both record
 * paths in the set by which RemoveStaleOutputs decides what to delete, so that one has to run
 * last. Failures are thrown, and Attempt turns them into entries of the fault list.
 */
#include "content/Build.h"

#include <unistd.h>

#include <fstream>

#include "content/Values.h"
#include "content/Yaml.h"
#include "content/art/SpriteCatalog.h"
#include "content/configs/ConfigSources.h"

namespace fs = std::filesystem;

namespace QFN::Content {
namespace {

constexpr std::string_view Downloadable = "downloadable/";
constexpr std::string_view BundleSettings = "bundles.yaml";

}  // namespace

// The catalog receives this object before the members declared after it, the mutex among them, are
// constructed, so its constructor must not call back into the build. Style files merge in sorted
// order, so on the same key the later path wins. A broken sheet becomes a fault, and Compile then
// runs no step.
Build::Build(Folders where)
    : folders(std::move(where)),
      _style(Data::Map{}),
      _sprites(std::make_unique<SpriteCatalog>(*this)),
      _configs(std::make_unique<ConfigSources>()) {
    for (const fs::path& file : Files("style", ".yaml")) {
        Attempt([&] {
            const Data sheet = ReadYaml(file);
            Merge(_style, sheet.AsMap());
        });
    }
}

Build::~Build() = default;

// A folder that does not exist gives an empty list, since the error code keeps the iterator from
// throwing. Directory order is unspecified, so sorting is what makes merges and fault messages the
// same on each run.
std::vector<fs::path> Build::Files(std::string_view folder, std::string_view extension) const {
    std::vector<fs::path> files;
    std::error_code missing;
    for (const auto& entry : fs::recursive_directory_iterator(folders.source / folder, missing)) {
        if (entry.path().extension() == extension) files.push_back(entry.path().lexically_relative(folders.source));
    }
    std::ranges::sort(files);
    return files;
}

std::string Build::ReadText(const fs::path& file) const {
    const auto bytes = ReadBytes(folders.source / file);
    if (!bytes) At(OriginOf(file), {}).Fail("can't be read");
    return std::string(AsText(*bytes));
}

Data Build::ReadYaml(const fs::path& file) const { return ParseYaml(ReadText(file), *OriginOf(file).file); }

// Puts the source folder's own name in front: with a source of "/work/content", "levels/a.yaml" is
// reported as "content/levels/a.yaml".
Data::Origin Build::OriginOf(const fs::path& file) const {
    return Data::Origin::At((folders.source.filename() / file).string(), 1);
}

fs::path Build::Installed(const Data& path) const {
    const std::string& text = path.AsString();
    // substr(4) drops "npm/", so "npm/pkg/a.svg" is looked for at "npm/node_modules/pkg/a.svg" in
    // the cache.
    const fs::path file =
        text.starts_with("npm/") ? folders.cache / "npm/node_modules" / text.substr(4) : fs::path(text);
    if (!fs::is_regular_file(file)) path.Fail(fmt::format("{} is not installed; run scripts/setup", file.string()));
    return file;
}

std::vector<Definition> Build::Definitions(std::string_view folder) {
    const auto files = Files(folder, ".yaml");
    std::vector<Data::Map> members(files.size());
    // Each thread writes only its own slot, so no lock is needed. A file that can't be parsed
    // leaves its slot empty and adds a fault, while the others are still read.
    ForEachIndex(files.size(), [&](size_t index) { members[index] = std::move(ReadYaml(files[index]).AsMap()); });

    std::vector<Definition> definitions;
    std::map<std::string, Data::Origin> seen;
    // Duplicates are sought on one thread in file order, so it is the later file that gets blamed.
    // Names are compared in lower case: "Gem" and "gem" clash.
    for (size_t index = 0; index < files.size(); ++index) {
        for (auto& [name, value] : members[index]) {
            Attempt([&] {
                // A pattern such as "gem_<variant>" may recur; what it stands for is checked when it is added.
                const auto [first, isNew] = seen.try_emplace(ToLower(name), value.origin);
                if (!isNew && !Contains(name, "<")) {
                    value.Fail(fmt::format("'{}' is already defined at {}", name, first->second.ToString()));
                }
                // An explicit `bundle` key beats the folder. It is erased afterwards so that it
                // doesn't end up in the asset.
                const std::string bundle = value.Find("bundle") ? value["bundle"].AsString() : BundleOf(files[index]);
                if (value.IsMap()) value.AsMap().erase("bundle");
                definitions.push_back({name, std::move(value), bundle, files[index]});
            });
        }
    }
    return definitions;
}

// "levels/a.yaml" belongs to "levels", but "levels/downloadable/north/a.yaml" to
// "downloadable/north". A file directly in "levels/downloadable" still belongs to "levels",
// because the prefix includes the slash.
std::string Build::BundleOf(const fs::path& file) {
    const std::string top = file.begin()->string();
    const std::string below = file.parent_path().lexically_relative(top).string();
    return below.starts_with(Downloadable) ? below : top;
}

void Build::ForEachIndex(size_t count, const std::function<void(size_t)>& work) {
    // Must be declared before the workers: they are destroyed first, and a jthread joins on
    // destruction, so the counter outlives them and the method returns only when all work is done.
    std::atomic<size_t> next = 0;
    std::vector<std::jthread> workers;
    // hardware_concurrency may return 0, hence the minimum of one. Three items on eight cores
    // start three threads.
    while (workers.size() < std::min<size_t>(count, std::max(1u, std::thread::hardware_concurrency()))) {
        workers.emplace_back([&] {
            for (size_t index = next++; index < count; index = next++) Attempt([&] { work(index); });
        });
    }
}

void Build::Attempt(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& fault) {
        // The mutex is not recursive. When Claim throws inside Add, unwinding releases Add's lock
        // before this handler takes it; work run through Attempt must therefore not be started
        // with the lock held.
        const std::scoped_lock lock(_mutex);
        _faults.insert(fault.what());
    }
}

std::vector<std::string> Build::Faults() const {
    const std::scoped_lock lock(_mutex);
    return {_faults.begin(), _faults.end()};
}

Bytes Build::Cached(std::initializer_list<std::string_view> inputs, const std::function<Bytes()>& make) const {
    std::string hashes;
    // Hashing each input by itself gives pieces of equal length, so that "ab", "c" and "a", "bc"
    // get different keys.
    for (const std::string_view input : inputs) hashes += Hash128::Of(AsBytes(input)).ToString();
    const std::string key = Hash128::Of(AsBytes(hashes)).ToString();
    const fs::path file = folders.cache / "content" / key.substr(0, 2) / key;

    // The result is followed by its own hash, so that a file cut short by a crash is made again.
    constexpr size_t Seal = sizeof(Hash128::bytes);
    if (auto stored = ReadBytes(file); stored && stored->size() >= Seal) {
        const ByteSpan all = *stored;
        if (std::ranges::equal(Hash128::Of(all.first(all.size() - Seal)).bytes, all.last(Seal))) {
            stored->resize(all.size() - Seal);
            return std::move(*stored);
        }
    }
    // If this throws, nothing is stored, and the next call tries again.
    Bytes made = make();
    const Hash128 seal = Hash128::Of(made);
    made.insert(made.end(), seal.bytes.begin(), seal.bytes.end());
    WriteBytes(file, made);
    made.resize(made.size() - Seal);
    return made;
}

// Call it with the mutex held, and use the returned writer under the same lock. A name is taken
// per kind and regardless of case, so a sprite and another kind of asset may share one.
BundleWriter& Build::Claim(const Definition& definition, AssetKind kind) {
    const auto& [name, value, bundle, file] = definition;
    if (name.empty() || name.find_first_of("\t\n<") != name.npos)
        value.Fail(fmt::format("'{}' can't name an asset", name));
    // Bundle names become paths below the output; without dots or a leading slash they can't climb
    // out of it.
    if (bundle.empty() || bundle.starts_with('/') || bundle.find_first_of(".<\n") != bundle.npos) {
        value.Fail(fmt::format("'{}' can't name a bundle", bundle));
    }
    const auto [first, isNew] = _claimed.try_emplace({kind, ToLower(name)}, value.origin);
    if (!isNew) value.Fail(fmt::format("the {} '{}' is also defined at {}", kind, name, first->second.ToString()));
    return _bundles.try_emplace(bundle, bundle).first->second;
}

void Build::Add(const Definition& definition, AssetKind kind, Bytes bytes) {
    const std::scoped_lock lock(_mutex);
    Claim(definition, kind).Add(kind, definition.name, std::move(bytes));
}

void Build::Add(const Definition& definition, AssetKind kind, const Data& value) {
    // Comes before the lock, which the other Add takes for itself.
    _sprites->DeclareMentioned(value);
    Add(definition, kind, value.ToBinary());
}

void Build::AddPackedSprite(const Definition& definition, const std::string& atlas) {
    const std::scoped_lock lock(_mutex);
    Claim(definition, AssetKind::Sprite).AddPackedSprite(definition.name, atlas);
}

void Build::WriteFile(const fs::path& file, ByteSpan bytes) {
    const auto before = ReadBytes(folders.output / file);
    // An unchanged file keeps its modification time. It is still recorded below, or
    // RemoveStaleOutputs would delete it.
    if (!before || !std::ranges::equal(*before, bytes)) WriteBytes(folders.output / file, bytes);
    const std::scoped_lock lock(_mutex);
    _written.insert(file);
}

void Build::WriteBundles() {
    const Data settings = fs::exists(folders.source / BundleSettings) ? ReadYaml(BundleSettings) : Data();
    for (const auto& [name, writer] : _bundles) {
        const auto lists = [&](const Data& pattern) { return MatchesGlob(pattern.AsString(), name); };
        // Bundles outside "downloadable/" are shipped regardless; a downloadable one needs a
        // matching pattern under `shipped`.
        const bool isShipped =
            !name.starts_with(Downloadable) || std::ranges::any_of(Items(settings["shipped"]), lists);
        _list.bundles.push_back({.name = name, .isShipped = isShipped});
    }
    // The list is complete before the threads start, because growing the vector would move the
    // items they fill in. The hash is set before the path is asked for, and a file already at that
    // path is kept.
    ForEach(_list.bundles, [&](BundleList::Item& item) {
        const BundleWriter& writer = _bundles.at(item.name);
        item.hash = writer.Hash();
        if (!fs::exists(folders.output / item.Path())) WriteBytes(folders.output / item.Path(), writer.Write());
    });
    for (const BundleList::Item& item : _list.bundles) _written.insert(item.Path());
    WriteFile(BundleList::File, _list.ToBinary());
}

void Build::RemoveStaleOutputs() const {
    // Paths are collected first, since deleting while iterating leaves it unspecified what the
    // iterator still visits.
    std::vector<fs::path> stale;
    for (const auto& entry : fs::recursive_directory_iterator(folders.output)) {
        if (entry.is_regular_file() && !_written.contains(entry.path().lexically_relative(folders.output))) {
            stale.push_back(entry.path());
        }
    }
    for (const fs::path& file : stale) fs::remove(file);
}

std::string Fingerprint(const Data& value) { return std::string(AsText(value.ToBinary())); }

std::optional<Bytes> ReadBytes(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error) return std::nullopt;
    Bytes bytes(size);
    std::ifstream stream(file, std::ios::binary);
    // An empty file gives empty bytes, not nothing. A file that shrank since its size was taken
    // counts as unreadable.
    if (!stream.read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

void WriteBytes(const fs::path& file, ByteSpan bytes) {
    fs::create_directories(file.parent_path());
    // The thread id keeps two writers of the same file from sharing a draft. The draft lies in the
    // target's folder, so the rename stays within one file system and replaces the file in one
    // step.
    const fs::path draft = fmt::format("{}.{}.tmp", file.string(), gettid());
    std::ofstream stream(draft, std::ios::binary);
    stream << AsText(bytes);
    // Closing flushes the buffer, so a full disk may only show here; the check has to follow it.
    stream.close();
    if (!stream) throw std::runtime_error(fmt::format("{} can't be written", file.string()));
    fs::rename(draft, file);
}

}  // namespace QFN::Content
