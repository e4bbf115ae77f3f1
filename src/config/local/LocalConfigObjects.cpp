/*
 * Guards changes to an object's list of entries. Adding, removing and replacing first pass through
 * Accepts, which checks class and uid, and then work through AppendEntry and RemoveEntries. A
 * refusal is logged and not thrown, so the caller gets no sign of it.
 */
#include "config/local/LocalConfigObjects.h"

#include "base/Log.h"
#include "base/StackTrace.h"
#include "base/TypeName.h"
#include "engine/runtime/TypeRegistry.h"

namespace QFN::LocalConfigs {

void ILocalConfigObject::AddEntry(const LocalConfigEntryBase& entry) {
    if (!Accepts(entry)) return;
    if (!HasKey(entry.Uid)) return AppendEntry(entry);
    Log::Error("Entry with key {} already exists {}", entry.Uid, CurrentStackTrace());
}

void ILocalConfigObject::RemoveEntry(const LocalConfigEntryBase& entry) {
    if (Accepts(entry) && RemoveEntries(entry.Uid) == 0) Log::Error("Entry not found on remove");
}

void ILocalConfigObject::ReplaceEntry(const LocalConfigEntryBase& entry) {
    if (!Accepts(entry)) return;
    // The removal runs first and its count decides: at 0 the key was unknown and nothing is
    // appended.
    RemoveEntries(entry.Uid) == 0 ? Log::Error("Key {} not found on replace", entry.Uid) : AppendEntry(entry);
}

bool ILocalConfigObject::HasKey(std::string_view uid) const {
    // The match is exact. Accepts trims only to detect a blank uid, so "a" and " a" are two
    // different keys.
    return std::ranges::count(GetEntriesBase(), uid, &LocalConfigEntryBase::Uid) > 0;
}

bool ILocalConfigObject::Accepts(const LocalConfigEntryBase& entry) const {
    // The class is checked before the uid, so an entry wrong in both ways logs only its class.
    if (!TypeCheck(entry)) {
        Log::Error("Added entry is not {} but {}", GetEntryType().name, TypeName(typeid(entry)));
    } else if (Trim(entry.Uid).empty()) {
        Log::Error("Key should not be null, empty or white space");
    } else {
        return true;
    }
    return false;
}

void RegisterLocalConfigTypes(TypeRegistry& registry) {
    registry.Add<LevelConfigObject, POIContentConfigObject, POIEntityConfigObject, POILocationConfigObject>();
}

}  // namespace QFN::LocalConfigs
