/*
 * Shows the saved-game slots as a list of rows and carries out each row's actions on its slot.
 * OnInit loads the slots, then RefreshList makes the number of rows match the number of slots and
 * gives each row callbacks that carry its index. A click runs from the row through its stored
 * callback to the controller method for that index, which works on the slot and its files through
 * LocalSavesManager. Rows know their slot only by position, so whatever adds, removes, saves or
 * clears a slot ends in RefreshList.
 */
#include "app/debug/DebugSavesManagerController.h"

#include "app/debug/DebugScreenController.h"
#include "base/Log.h"
#include "core/device/PlatformUtil.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/system/Device.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "util/DateTime.h"

namespace QFN {

void DebugSavesManagerListItem::Describe(TypeBuilder<DebugSavesManagerListItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(NameInput, FileNameText, VersionText, LastLevelText, DateText, SaveButton, LoadButton, ClearButton,
                DeleteButton);
}

// Listeners are added once and look up the stored callback at click time, so Refresh can swap
// callbacks repeatedly without stacking listeners. A click before the first Refresh finds an empty
// callback and does nothing.
void DebugSavesManagerListItem::OnStart() {
    SaveButton->onClick.Add(this, &DebugSavesManagerListItem::OnSaveClick);
    LoadButton->onClick.Add(this, &DebugSavesManagerListItem::OnLoadClick);
    ClearButton->onClick.Add(this, &DebugSavesManagerListItem::OnClearClick);
    DeleteButton->onClick.Add(this, &DebugSavesManagerListItem::OnDeleteClick);
    NameInput->onEndEdit.Add(this, &DebugSavesManagerListItem::OnNameEdit);
}

void DebugSavesManagerListItem::Refresh(const SlotDataContainer& saveSlot, std::function<void()> onSave,
                                        std::function<void()> onLoad, std::function<void()> onClear,
                                        std::function<void()> onDelete,
                                        std::function<void(std::string)> onMetaChanged) {
    // Filling the name field may raise onEndEdit while _onMetaChanged still holds the callback
    // from the previous fill. OnNameEdit ignores events while this flag is set, so the flag must
    // stay up until the new callbacks are in place.
    _isRefreshing = true;
    NameInput->SetText(saveSlot.Name);
    NameInput->GetNode().SetActive(false);
    NameInput->GetNode().SetActive(true);
    FileNameText->SetText(saveSlot.FileNameV2);
    VersionText->SetText(saveSlot.Version);
    LastLevelText->SetText(saveSlot.MaxLevel);
    DateText->SetText(saveSlot.GetDateString());
    _onSave = std::move(onSave);
    _onLoad = std::move(onLoad);
    _onClear = std::move(onClear);
    _onDelete = std::move(onDelete);
    _onMetaChanged = std::move(onMetaChanged);
    // Save sets the version when it succeeds and Clear empties it, so an empty version means there
    // is no copy to load.
    LoadButton->SetInteractable(!saveSlot.Version.empty());
    _isRefreshing = false;
}

void DebugSavesManagerListItem::OnNameEdit(const std::string& text) {
    if (!_isRefreshing && _onMetaChanged) _onMetaChanged(text);
}

void DebugSavesManagerController::Describe(TypeBuilder<DebugSavesManagerController>& type) {
    type.Extends<DebugPanelController>();
    QFN_MEMBERS(_template, _addSlotButton, _saveStoragePathText);
}

void DebugSavesManagerController::OnInit() {
    ReplaceOnClick(_addSlotButton, this, &DebugSavesManagerController::AddSlot);
    // The template stays in the scene as the source of the clones and must not show as a row
    // itself.
    _template->GetNode().SetActive(false);
    _savesManager.LoadSlotsDataVer2(false);
    _saveStoragePathText->SetText(LocalSavesManager::SaveDir().string());
    RefreshList();
}

// Reuses rows by position instead of rebuilding them. With slots A, B and C, deleting B leaves two
// slots for three rows: the last row is destroyed, and the second is filled with C and given
// callbacks for index 1.
void DebugSavesManagerController::RefreshList() {
    // Rows destroyed from elsewhere leave null references; they have to go before the counts are
    // compared, or Refresh would be called through one.
    std::erase_if(_instances, [](const Ref<DebugSavesManagerListItem>& row) { return !row; });
    while (_instances.size() < _savesManager.Slots.size()) {
        Node& row = _template->GetNode().Clone(_template->GetNode().Parent());
        row.SetActive(true);
        _instances.emplace_back(row.Get<DebugSavesManagerListItem>());
    }
    while (_instances.size() > _savesManager.Slots.size()) {
        _instances.back()->GetNode().Destroy();
        _instances.pop_back();
    }
    for (int i = 0; i < std::ssize(_instances); ++i) {
        _instances[i]->Refresh(_savesManager.Slots[i], Bind(this, [this, i] { Save(i); }),
                               Bind(this, [this, i] { Load(i); }), Bind(this, [this, i] { Clear(i); }),
                               Bind(this, [this, i] { Delete(i); }),
                               Bind(this, [this, i](std::string name) { Rename(i, std::move(name)); }));
    }
}

void DebugSavesManagerController::AddSlot() {
    const int index = static_cast<int>(_savesManager.Slots.size());
    SlotDataContainer& slot = _savesManager.Slots.emplace_back();
    slot.SaveSlotIndex = index;
    slot.FileNameV2 = LocalSavesManager::GenerateUniqueSlotName(index);
    _savesManager.SaveSlotMetaData(slot);
    RefreshList();
}

// Copies the running game into the slot's data file and, if that works, updates what the row shows
// about it. The index must be a current position in Slots; at() throws otherwise.
void DebugSavesManagerController::Save(int index) {
    SlotDataContainer& slot = _savesManager.Slots.at(index);
    // The UTC offset is added up front and the sum is then converted as if it were UTC, so the
    // stored date reads as local time. At 12:00 UTC with an offset of 7200 seconds it becomes
    // 14:00.
    const double localSeconds = Runtime::Current().UnixNow() + System<Device>().utcOffsetSeconds;
    if (slot.FileNameV2.empty()) slot.FileNameV2 = LocalSavesManager::GenerateUniqueSlotName(slot.SaveSlotIndex);
    // Holds the last level on success. When it is empty, the slot keeps its earlier version, level
    // and date.
    if (const auto lastLevel =
            LocalSavesManager::TrySaveGameStateInFileName(Screen().Context(), slot.FileNameDataFile())) {
        Log::Info("Saving game in slot {}", slot.SaveSlotIndex);
        if (slot.Name.empty()) slot.Name = fmt::format("SaveSlot_{}", slot.SaveSlotIndex);
        slot.Version = PlatformUtil::GetAppVersion();
        slot.MaxLevel = *lastLevel;
        slot.SaveDate = ToTicks(FromUnixTimeSecondsUtc(localSeconds));
    }
    // Also runs after a failed save, so that a file name generated above is still recorded.
    _savesManager.SaveSlotMetaData(slot);
    RefreshList();
}

void DebugSavesManagerController::Load(int index) {
    const SlotDataContainer& slot = _savesManager.Slots.at(index);
    const Bytes bytes = LocalSavesManager::LoadBytesFromSaveFile(slot.FileNameDataFile(), false);
    // Returns before the game or local storage is touched, and without quitting.
    if (bytes.empty()) {
        Log::Error("Load failed: no save data with file name: {}", slot.FileNameV2);
        return;
    }
    // The result only picks the log message; local storage is written and the quit requested in
    // either case.
    const bool intoGame = LocalSavesManager::TryLoadSaveGameIntoRuntimeState(Screen().Context(), bytes);
    LocalSavesManager::TryLoadSaveGameToLocalStorage(bytes);
    Log::Info("{}", intoGame ? "Load save success" : "Load save local2 success");
    Runtime::Current().quitRequested = true;
}

// Empties the slot but keeps its place in the list and its file name, so a later Save writes to
// the same data file. The metadata file is rewritten rather than deleted, unlike in Delete.
void DebugSavesManagerController::Clear(int index) {
    SlotDataContainer& slot = _savesManager.Slots.at(index);
    slot.MaxLevel = slot.Name = slot.Version = "";
    slot.SaveDate = 0;
    LocalSavesManager::DeleteSaveFile(slot.FileNameDataFile());
    _savesManager.SaveSlotMetaData(slot);
    RefreshList();
}

void DebugSavesManagerController::Delete(int index) {
    // A copy, not a reference: the erase below would leave a reference pointing at the next slot
    // or past the end, and the wrong files would be deleted.
    const SlotDataContainer slot = _savesManager.Slots.at(index);
    _savesManager.Slots.erase(_savesManager.Slots.begin() + index);
    LocalSavesManager::DeleteSaveFile(slot.FileNameDataFile());
    LocalSavesManager::DeleteSaveFile(slot.FileNameMetaFile());
    RefreshList();
}

// Needs no RefreshList, because the edited field already shows the new name.
void DebugSavesManagerController::Rename(int index, std::string name) {
    SlotDataContainer& slot = _savesManager.Slots.at(index);
    slot.Name = std::move(name);
    _savesManager.SaveSlotMetaData(slot);
}

}  // namespace QFN
