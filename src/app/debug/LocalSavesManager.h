#pragma once

#include "base/Data.h"
#include "engine/system/FileSystem.h"
#include "util/DateTime.h"

namespace QFN {

class IContext;

/// What is known of one slot, as its metadata file holds it.
struct SlotDataContainer {
    [[nodiscard]] std::string FileNameDataFile() const;
    [[nodiscard]] std::string FileNameMetaFile() const;
    [[nodiscard]] DateTime SaveDateTime() const { return FromTicks(SaveDate); }
    void SetSaveDateTime(DateTime time) { SaveDate = ToTicks(time); }
    /// Empty for an empty slot.
    [[nodiscard]] std::string GetDateString() const;

    std::string Name;
    int SaveSlotIndex = 0;
    /// Only in the first format.
    std::string FileName;
    std::string FileNameV2;
    std::string Version;
    std::string MaxLevel;
    /// In ticks.
    int64_t SaveDate = 0;
};

/// Named copies of the saved game, for developers and testers. Owned by the debug screen's saves panel. A file name
/// that would lead out of the slots' folder counts as missing.
class LocalSavesManager {
public:
    static constexpr std::string_view SAVE_SUBFOLDER = "SaveSlots";
    static constexpr std::string_view DATA_DOT_EXT = ".dat";
    static constexpr std::string_view META_DOT_EXT = ".dat.meta";

    [[nodiscard]] static Path SaveDir();
    [[nodiscard]] static std::string GenerateUniqueSlotName(int slotIndex);
    /// Whether the slots have been listed.
    [[nodiscard]] bool IsInitialized() const { return _isListed; }

    /// Lists the slots, after converting those of the first format if that is allowed.
    void LoadSlotsDataVer2(bool allowLoadV1);
    void SortSlots();
    /// Names the slot's files if they have no name yet.
    void SaveSlotMetaData(SlotDataContainer& slot) const;

    /// Stores the game that the context runs, and answers the last level that it has unlocked.
    static std::optional<std::string> TrySaveGameStateInFileName(IContext& context, std::string_view fileName);
    [[nodiscard]] static Bytes LoadBytesFromSaveFile(std::string_view fileName, bool deleteAfter);
    static bool TryLoadSaveGameIntoRuntimeState(IContext& context, ByteSpan bytes);
    /// The game takes it up at its next start.
    static bool TryLoadSaveGameToLocalStorage(ByteSpan bytes);
    static void DeleteSaveFile(std::string_view fileName);

    std::vector<SlotDataContainer> Slots;

private:
    bool TryLoadSlotsDataVer1AndConvertToVer2();

    bool _isListed = false;
};

}  // namespace QFN
