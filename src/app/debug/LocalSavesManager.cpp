/*
 * Keeps named copies of the saved game in one folder, each a data file with a JSON metadata file
 * beside it. LoadSlotsDataVer2 fills Slots from the metadata files and can first convert the older
 * single index file. It has to run before SaveSlotMetaData, which does nothing until the slots are
 * listed. The static functions work on files and on the running game, without touching Slots.
 */
#include "app/debug/LocalSavesManager.h"

#include "account/player/PlayerManager.h"
#include "account/save/LocalGameSave.h"
#include "config/serializers/ProtobufSerializer.h"
#include "core/Util.h"
#include "core/context/IContext.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Digest.h"
#include "log/BDebug.h"
#include "saved_game/GameSerializer.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

FileSystem& Files() { return System<FileSystem>(); }

bool SlotFileExists(std::string_view name) {
    return FileSystem::IsSafeRelative(name) && Files().Exists(LocalSavesManager::SaveDir() / name);
}

// A missing or wrongly typed field becomes "" or 0. The values follow the order of
// SlotDataContainer's fields, so both have to change together.
SlotDataContainer SlotFromJson(const Data& json) {
    const auto text = [&](const char* key) { return json[key].IsString() ? json[key].AsString() : ""; };
    const auto number = [&](const char* key) { return json[key].IsInt() ? json[key].AsInt() : 0; };
    return {text("Name"),      static_cast<int>(number("SaveSlotIndex")),
            text("FileName"),  text("FileNameV2"),
            text("Version"),   text("MaxLevel"),
            number("SaveDate")};
}

Data ReadJson(ByteSpan bytes) { return Data::FromJson(AsText(bytes)).value_or(Data()); }

/// Null unless the context's game has its player.
PlayerManager* RunningPlayerManager(IContext& context) {
    PlayerManager* playerManager = context.TryResolve<PlayerManager>();
    if (!playerManager) BDebug::LogDebugError("App controller not found.");
    return playerManager && playerManager->HasPlayer() ? playerManager : nullptr;
}

}  // namespace

std::string SlotDataContainer::FileNameDataFile() const {
    return FileNameV2 + std::string(LocalSavesManager::DATA_DOT_EXT);
}

std::string SlotDataContainer::FileNameMetaFile() const {
    return FileNameV2 + std::string(LocalSavesManager::META_DOT_EXT);
}

std::string SlotDataContainer::GetDateString() const {
    return SaveDate < 1 ? "" : FormatDateTime(SaveDateTime(), "%x %H:%M");
}

Path LocalSavesManager::SaveDir() { return Files().PersistentFolder() / SAVE_SUBFOLDER; }

std::string LocalSavesManager::GenerateUniqueSlotName(int slotIndex) {
    // Slot 3 gets "s3_" and ten hex digits. The random part keeps names apart when SortSlots gives
    // an index to another slot; the index is not read back from the name.
    return fmt::format("s{}_{}", slotIndex, ToHex(Digest::RandomBytes(5)));
}

void LocalSavesManager::LoadSlotsDataVer2(bool allowLoadV1) {
    // Set before the work is done, since SaveSlotMetaData at the end of this function checks it
    // and would otherwise write nothing.
    _isListed = true;
    Slots.clear();
    const bool converted = allowLoadV1 && TryLoadSlotsDataVer1AndConvertToVer2();
    for (const Path& file : Files().List(SaveDir())) {
        const std::string name = file.filename();
        if (!name.ends_with(META_DOT_EXT)) continue;
        const Data json = ReadJson(Files().TryRead(file).value_or(Bytes()));
        // The file's own name wins over the one stored inside: "s0_ab.dat.meta" gives "s0_ab".
        if (json.IsMap()) Slots.emplace_back(SlotFromJson(json)).FileNameV2 = name.substr(0, name.find('.'));
    }
    SortSlots();
    if (!converted) return;
    // Written only after the sort, so that the files hold the final indices. When nothing was
    // converted, the renumbering stays in memory.
    for (SlotDataContainer& slot : Slots) {
        slot.FileName.clear();
        SaveSlotMetaData(slot);
    }
}

bool LocalSavesManager::TryLoadSlotsDataVer1AndConvertToVer2() {
    // The old index file is deleted as it is read, so it is converted once.
    const Data listed = ReadJson(LoadBytesFromSaveFile("Slots.json", true))["Slots"];
    if (!listed.IsList()) return false;
    for (const Data& json : listed.AsList()) {
        SlotDataContainer& slot = Slots.emplace_back(SlotFromJson(json));
        BDebug::Log(LogCat::General, "Loading V1 slot data. Save file: {}", slot.FileName);
        slot.SaveSlotIndex = static_cast<int>(Slots.size()) - 1;
        slot.FileNameV2 = GenerateUniqueSlotName(slot.SaveSlotIndex);
        if (SlotFileExists(slot.FileName))
            Files().Rename(SaveDir() / slot.FileName, SaveDir() / slot.FileNameDataFile());
    }
    return !Slots.empty();
}

void LocalSavesManager::SortSlots() {
    // The date breaks ties of the index, older first. Indices 0, 2, 2, 5 then become 0, 1, 2, 3.
    std::ranges::stable_sort(Slots, {}, [](const auto& slot) { return std::pair(slot.SaveSlotIndex, slot.SaveDate); });
    for (int index = 0; SlotDataContainer & slot : Slots) slot.SaveSlotIndex = index++;
}

void LocalSavesManager::SaveSlotMetaData(SlotDataContainer& slot) const {
    if (!IsInitialized()) return;
    // The new name is put into the caller's slot, which has to be read afterwards to find the data
    // file.
    if (!FileSystem::IsSafeRelative(slot.FileNameV2)) slot.FileNameV2 = GenerateUniqueSlotName(slot.SaveSlotIndex);
    BDebug::Log(LogCat::General, "Save slot data at file: {}", slot.FileNameMetaFile());
    Data::Map json{{"Name", slot.Name},         {"SaveSlotIndex", slot.SaveSlotIndex},
                   {"FileName", slot.FileName}, {"FileNameV2", slot.FileNameV2},
                   {"Version", slot.Version},   {"MaxLevel", slot.MaxLevel},
                   {"SaveDate", slot.SaveDate}};
    if (slot.FileName.empty()) json.erase("FileName");
    Files().Replace(SaveDir() / slot.FileNameMetaFile(), AsBytes(Data(json).ToJson()));
}

std::optional<std::string> LocalSavesManager::TrySaveGameStateInFileName(IContext& context, std::string_view fileName) {
    if (!Runtime::Exists()) {
        BDebug::LogDebugError("Save working only in play mode.");
        return std::nullopt;
    }
    const PlayerManager* playerManager = RunningPlayerManager(context);
    if (!playerManager || !FileSystem::IsSafeRelative(fileName)) return std::nullopt;
    // A reference to the running player's record, so the new time changes the live game as well as
    // the copy.
    PBGame::PBPlayer& record = playerManager->Player().PlayerDO();
    // A Unix time, as every save's: the next start moves the game's clock forward to it.
    record.SaveTime = Time::UnixNow();
    Files().Replace(SaveDir() / fileName, GameSerializer::Serialize(record));
    const auto cities = context.TryResolve<ILocationManager>();
    // The file is written by now, so a missing location manager answers the word "null"; an empty
    // optional is left for a save that did not happen.
    return cities ? cities->GetLastUnlockedLevel(cities->GetLastUnlockedLocation()) : "null";
}

Bytes LocalSavesManager::LoadBytesFromSaveFile(std::string_view fileName, bool deleteAfter) {
    if (!SlotFileExists(fileName)) return {};
    Bytes bytes = Files().Read(SaveDir() / fileName);
    if (deleteAfter) Files().Remove(SaveDir() / fileName);
    BDebug::Log(LogCat::General, "Load bytes from file {}", fileName);
    return bytes;
}

bool LocalSavesManager::TryLoadSaveGameIntoRuntimeState(IContext& context, ByteSpan bytes) {
    PlayerManager* playerManager = RunningPlayerManager(context);
    auto record = ProtobufSerializer::DeserializeBytes<PBGame::PBPlayer>(bytes);
    // Both are checked before the record is replaced, so a failure here leaves the running game as
    // it was.
    if (!playerManager || !record) return false;
    playerManager->ReplaceRecord(std::move(*record));
    return true;
}

bool LocalSavesManager::TryLoadSaveGameToLocalStorage(ByteSpan bytes) {
    auto record = ProtobufSerializer::DeserializeBytes<PBGame::PBPlayer>(bytes);
    if (!record) return false;
    // Backdated by a minute, so the stamp is already past when the next start reads it.
    record->SaveTime = Time::UnixNow() - 60;
    LocalGameSave::Supersede(GameSerializer::Serialize(*record));
    return true;
}

// Removes one file: a slot's data and metadata need a call each.
void LocalSavesManager::DeleteSaveFile(std::string_view fileName) {
    if (!SlotFileExists(fileName)) return;
    BDebug::Log(LogCat::General, "Delete file {}", fileName);
    Files().Remove(SaveDir() / fileName);
}

}  // namespace QFN
