/*
 * Keeps the planned notifications in memory and mirrors them to a JSON file. The constructor fills
 * the list from that file, and Send, Cancel and CancelAll change the list first and then have
 * Store write all of it again. A file that is too large or is not a JSON list leaves the schedule
 * empty.
 */
#include "platform/notifications/DeviceNotifications.h"

#include <algorithm>

#include "base/Data.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/FileSystem.h"
#include "log/BDebug.h"

namespace QFN {

namespace {

FileSystem* Files() { return Runtime::Current().Find<FileSystem>(); }

}  // namespace

DeviceNotifications::DeviceNotifications() {
    FileSystem* files = Files();
    if (!files) return;
    const Path file = files->PersistentFolder() / FileName;
    try {
        // The size is asked before the read, so a file above 1 << 20 = 1048576 bytes is not
        // brought into memory; one of exactly that size still passes.
        if (files->Exists(file) && files->SizeOf(file) > LargestFile) {
            BDebug::LogWarning(LogCat::General, "The notification schedule {} is too large to be read; it starts empty",
                               file.string());
            return;
        }
    } catch (const FileError& error) {
        BDebug::LogWarning(LogCat::General, "{}; the notification schedule starts empty", error.what());
        return;
    }
    const auto bytes = files->TryRead(file);
    if (!bytes) return;
    const auto stored = Data::FromJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!stored || stored->GetKind() != Data::Kind::List) return;
    for (const Data& item : stored->AsList()) {
        if (item.GetKind() != Data::Kind::Map) continue;
        // Tested before each push: 500 entries are kept and the 501st map brings the warning.
        // Items that are not maps were skipped above and do not count.
        if (_entries.size() == MostEntries) {
            BDebug::LogWarning(LogCat::General,
                               "The notification schedule holds more than {} entries; the rest are dropped",
                               MostEntries);
            break;
        }
        const Data::Map& map = item.AsMap();
        // A key that is absent or of another kind reads as an empty string, and as 0 in `number`
        // below, so a damaged field does not cost the whole entry.
        const auto text = [&](const char* key) {
            const auto found = map.find(key);
            return found != map.end() && found->second.GetKind() == Data::Kind::String ? found->second.AsString()
                                                                                       : std::string();
        };
        const auto number = [&](const char* key) {
            const auto found = map.find(key);
            return found != map.end() && found->second.GetKind() == Data::Kind::Int ? found->second.AsInt() : 0;
        };
        // Positional, so the values must follow the order of the fields in Entry.
        _entries.push_back({static_cast<int32_t>(number("id")), text("title"), text("text"), text("smallIcon"),
                            text("largeIcon"), number("fireTime"), text("data"), text("channel")});
    }
}

void DeviceNotifications::Send(Entry entry) {
    // Must come before the move below, since the predicate reads entry.id. A replaced notification
    // ends up last in the list.
    std::erase_if(_entries, [&](const Entry& each) { return each.id == entry.id; });
    _entries.push_back(std::move(entry));
    Store();
}

void DeviceNotifications::Cancel(int32_t id) {
    // An unknown id removes nothing and spares the write.
    if (std::erase_if(_entries, [&](const Entry& each) { return each.id == id; }) > 0) Store();
}

void DeviceNotifications::CancelAll() {
    if (_entries.empty()) return;
    _entries.clear();
    Store();
}

int32_t DeviceNotifications::IdOf(std::string_view text) {
    // 32-bit FNV-1a: fixed by its definition, unlike the standard library's hash.
    uint32_t hash = 2166136261u;
    for (const char c : text) {
        // The cast keeps the result independent of whether char is signed: byte 0xC3 would
        // otherwise widen to 0xFFFFFFC3 and flip the upper bits too.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    // Large hashes come out negative: empty text keeps the start value 2166136261 and gives
    // -2128831035.
    return static_cast<int32_t>(hash);
}

// The keys written here are the ones the constructor looks up, so both must change together;
// intentData goes under "data". If the write fails, the list in memory stays as it is and the next
// change writes it whole again.
void DeviceNotifications::Store() const {
    FileSystem* files = Files();
    if (!files) return;
    Data::List list;
    for (const Entry& entry : _entries)
        list.push_back(Data::Map{{"id", entry.id},
                                 {"title", entry.title},
                                 {"text", entry.text},
                                 {"smallIcon", entry.smallIcon},
                                 {"largeIcon", entry.largeIcon},
                                 {"fireTime", entry.fireTime},
                                 {"data", entry.intentData},
                                 {"channel", entry.channel}});
    try {
        files->Replace(files->PersistentFolder() / FileName, AsBytes(Data(std::move(list)).ToJson()));
    } catch (const FileError& error) {
        BDebug::LogWarning(LogCat::General, "The notification schedule was not stored: {}", error.what());
    }
}

}  // namespace QFN
