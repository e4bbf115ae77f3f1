// The zip holds "index" and a file "<kind>/<name>" for each asset. The index is text: the signature, the bundle's name
// and its hash on a line each, then a line "kind, name, atlas" (with tabs between) for each asset, sorted by name.
#include "engine/assets/bundle/Bundle.h"

#include <zip.h>

namespace QFN {
namespace {

constexpr std::string_view Signature = "Tamsprig bundle 1";
constexpr const char* IndexFile = "index";
constexpr size_t HeaderLines = 3;
// 256 MiB, compared with the size that the zip states before memory is set aside for it.
constexpr zip_uint64_t LargestFile = 256 << 20;

// Folds A to Z alone and compares other letters by their bytes, so "Coin" equals "coin" in any
// locale. The writer sorts with it and Find searches with it, so a change here makes existing
// bundles fail the order check or hides their entries.
bool NameBefore(std::string_view a, std::string_view b) {
    const auto fold = [](unsigned char letter) { return letter >= 'A' && letter <= 'Z' ? letter + 32 : +letter; };
    return std::ranges::lexicographical_compare(a, b, {}, fold, fold);
}

std::string FileOf(const Bundle::Entry& entry) { return fmt::format("{}/{}", entry.kind, entry.name); }

// Goes into the hash as well as the index, so a change of format changes the hash of each bundle
// that has assets.
std::string IndexLine(const Bundle::Entry& entry) {
    return fmt::format("{}\t{}\t{}\n", entry.kind, entry.name, entry.atlas);
}

/// An asset's share in the bundle's hash.
std::string Summary(const Bundle::Entry& entry, ByteSpan bytes) {
    // The bytes enter as their own hash, which keeps the summary of a bundle short however large
    // its assets are.
    return IndexLine(entry) + Hash128::Of(bytes).ToString();
}

/// On its first open, libzip works out what a source must support into statics that it does not guard, so that two
/// threads which open their first archives together may find a writable source read-only. This does it once, early.
void PrimeLibzip() {
    // The language lets one thread initialise a local static while others wait for it.
    static const bool primed = [] {
        zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, nullptr);
        zip_t* archive = source ? zip_open_from_source(source, ZIP_TRUNCATE, nullptr) : nullptr;
        // An opened archive owns the source, so just one of the two is freed.
        archive ? zip_discard(archive) : zip_source_free(source);
        return true;
    }();
    std::ignore = primed;
}

/// Takes the source, or frees it and answers null; `why` then tells the reason.
zip_t* OpenSource(zip_source_t* source, int flags, std::string* why = nullptr) {
    PrimeLibzip();
    zip_error_t error;
    zip_error_init(&error);
    zip_t* archive = source ? zip_open_from_source(source, flags, &error) : nullptr;
    if (!archive) {
        // The text belongs to the error, so it is copied before zip_error_fini.
        if (why) *why = source ? zip_error_strerror(&error) : "no memory";
        zip_source_free(source);
    }
    zip_error_fini(&error);
    return archive;
}

void AddFile(zip_t* archive, const std::string& path, ByteSpan bytes, bool deflate) {
    // The last 0 leaves the bytes with the caller. They are read as late as zip_close, so they
    // must live until then.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, path.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        throw BundleError(fmt::format("Can't add {} to a bundle: {}", path, zip_strerror(archive)));
    }
    zip_set_file_compression(archive, index, deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, deflate ? 1 : 0);
    // A DOS date has the day in its low five bits, the month from bit 5 and the years since 1980
    // above: 1 << 5 | 1 is 33, day 1 of month 1 of year 0. A fixed date keeps the clock out of the
    // bytes, so equal assets give equal bundles.
    constexpr zip_uint16_t FirstOfJanuary1980 = 1 << 5 | 1;
    zip_file_set_dostime(archive, index, 0, FirstOfJanuary1980, 0);
}

}  // namespace

std::shared_ptr<Bundle> Bundle::Open(const std::filesystem::path& file) {
    // A pipe or a device would keep the opening waiting for ever.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw BundleError(fmt::format("{} is missing or is not a bundle", file.string()));
    // Owned from the start, so that a throw in ReadIndex still runs the destructor and frees the
    // archive.
    std::shared_ptr<Bundle> bundle(new Bundle);
    PrimeLibzip();
    bundle->_archive = zip_open(file.c_str(), ZIP_RDONLY, nullptr);
    if (!bundle->_archive) throw BundleError(fmt::format("{} is missing or is not a bundle", file.string()));
    bundle->ReadIndex();
    return bundle;
}

std::shared_ptr<Bundle> Bundle::FromBytes(Bytes bytes) {
    std::shared_ptr<Bundle> bundle(new Bundle);
    // The archive reads from the member without copying it, so the bytes move there before the
    // source is made.
    const Bytes& memory = bundle->_memory = std::move(bytes);
    bundle->_archive = OpenSource(zip_source_buffer_create(memory.data(), memory.size(), 0, nullptr), ZIP_RDONLY);
    if (!bundle->_archive) throw BundleError("The bytes are not a bundle");
    bundle->ReadIndex();
    return bundle;
}

Bundle::~Bundle() {
    // Runs before the members are destroyed, so the archive goes before the memory it may read
    // from.
    if (_archive) zip_discard(_archive);
}

void Bundle::ReadIndex() {
    _index = ReadFile(IndexFile);
    const auto lines = Split(AsText(_index), '\n');
    // An index without assets still has a fourth, empty line after the last line break, so more
    // than three lines are expected before lines[2] is read.
    const auto hash = lines.size() > HeaderLines ? Hash128::Parse(lines[2]) : std::nullopt;
    if (!hash || lines[0] != Signature) throw BundleError("The bundle's index is damaged or of another version");
    _name = lines[1];
    _hash = *hash;
    for (const std::string_view line : std::span(lines).subspan(HeaderLines)) {
        if (line.empty()) continue;
        const auto fields = Split(line, '\t');
        const auto kind = ParseEnum<AssetKind>(fields[0]);
        if (fields.size() != 3 || !kind) throw BundleError(fmt::format("The index of bundle {} is damaged", _name));
        _entries.push_back({*kind, fields[1], fields[2]});
    }
    // Find searches by halves and would silently miss entries in an unsorted index. Equal names
    // may stand side by side, as a sprite and its texture do.
    if (!std::ranges::is_sorted(_entries, NameBefore, &Entry::name)) {
        throw BundleError(fmt::format("The index of bundle {} is out of order", _name));
    }
}

std::span<const Bundle::Entry> Bundle::Find(std::string_view name) const {
    const auto found = std::ranges::equal_range(_entries, name, NameBefore, &Entry::name);
    return {found.begin(), found.end()};
}

// The pointer is good for as long as the bundle lives, since the entries do not change after
// ReadIndex. AssetLibrary uses it as a key.
const Bundle::Entry* Bundle::Find(AssetKind kind, std::string_view name) const {
    const auto named = Find(name);
    const auto found = std::ranges::find(named, kind, &Entry::kind);
    return found == named.end() ? nullptr : &*found;
}

// A packed sprite gives no bytes and no error, which matches the empty bytes that the writer
// hashed for it.
Bytes Bundle::Read(const Entry& entry) const { return entry.atlas.empty() ? ReadFile(FileOf(entry)) : Bytes{}; }

Bytes Bundle::ReadFile(const std::string& path) const {
    // An archive must not be used by two threads at once. The lock is declared before the file, so
    // the file is closed while it is still held.
    const std::scoped_lock lock(_reading);
    const auto damaged = [&] { return BundleError(fmt::format("{} of bundle '{}' is damaged", path, _name)); };
    zip_stat_t facts;
    if (zip_stat(_archive, path.c_str(), 0, &facts) != 0 || facts.size > LargestFile) throw damaged();
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(_archive, facts.index, 0),
                                                                  zip_fclose);
    // Asking for a byte too many reaches the end of the file, where its checksum is compared.
    Bytes bytes(facts.size + 1);
    if (!file || zip_fread(file.get(), bytes.data(), facts.size) != zip_int64_t(facts.size)) throw damaged();
    // 0 is the end with a matching checksum, 1 a file longer than stated, and -1 a failed check.
    // For 100 bytes the buffer has 101, and pop_back takes the spare one away.
    if (zip_fread(file.get(), &bytes.back(), 1) != 0) throw damaged();
    bytes.pop_back();
    return bytes;
}

bool Bundle::IsIntact() const {
    try {
        // Must be put together just as in BundleWriter::Hash: the name, then each entry in the
        // order of the index.
        std::string summary(_name);
        for (const Entry& entry : _entries) summary += Summary(entry, Read(entry));
        return Hash128::Of(AsBytes(summary)) == _hash;
    } catch (const BundleError&) {
        return false;
    }
}

void BundleWriter::Add(AssetKind kind, std::string name, Bytes bytes) {
    _items.push_back({kind, std::move(name), {}, std::move(bytes)});
}

void BundleWriter::AddPackedSprite(std::string name, std::string atlas) {
    _items.push_back({AssetKind::Sprite, std::move(name), std::move(atlas), {}});
}

std::vector<const BundleWriter::Item*> BundleWriter::Sorted() const {
    std::vector<const Item*> sorted;
    for (const Item& item : _items) sorted.push_back(&item);
    // The second sort keeps the order of the first among equal names, so items go by name and then
    // by kind: the sprite "Coin" comes before the texture "coin" whichever was added first.
    std::ranges::stable_sort(sorted, {}, &Item::kind);
    std::ranges::stable_sort(sorted, NameBefore, &Item::name);
    return sorted;
}

Hash128 BundleWriter::Hash() const {
    std::string summary = _name;
    for (const Item* item : Sorted()) summary += Summary(item->AsEntry(), item->bytes);
    return Hash128::Of(AsBytes(summary));
}

Bytes BundleWriter::Write() const {
    const auto items = Sorted();
    std::string index = fmt::format("{}\n{}\n{}\n", Signature, _name, Hash().ToString());
    for (const Item* item : items) index += IndexLine(item->AsEntry());

    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> memory(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    // The archive takes one reference to the source, and OpenSource frees that one if it fails.
    // The other keeps the written bytes readable once the archive is gone.
    zip_source_keep(memory.get());
    std::string why;
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(OpenSource(memory.get(), ZIP_TRUNCATE, &why), zip_discard);
    if (!archive) throw BundleError(fmt::format("Can't write bundle {}: {}", _name, why));
    AddFile(archive.get(), IndexFile, AsBytes(index), false);
    for (const Item* item : items) {
        // A packed sprite has its line in the index but no file.
        if (!item->atlas.empty()) continue;
        const bool isBulky =
            item->kind == AssetKind::Texture || item->kind == AssetKind::Sound || item->kind == AssetKind::Font;
        AddFile(archive.get(), FileOf(item->AsEntry()), item->bytes, !isBulky);
    }
    if (zip_close(archive.get()) != 0) {
        throw BundleError(fmt::format("Can't write bundle {}: {}", _name, zip_strerror(archive.get())));
    }
    // A successful zip_close has freed the archive, so it must not be discarded again. After a
    // failed one it still exists, and the throw above leaves it to zip_discard.
    std::ignore = archive.release();

    // The source holds the finished zip only after the close, so its size is asked for here.
    zip_stat_t facts;
    zip_source_stat(memory.get(), &facts);
    Bytes bytes(facts.size);
    zip_source_open(memory.get());
    zip_source_read(memory.get(), bytes.data(), bytes.size());
    zip_source_close(memory.get());
    return bytes;
}

}  // namespace QFN
