#pragma once

#include <functional>
#include <vector>

#include "app/debug/DebugPanelController.h"
#include "app/debug/LocalSavesManager.h"

namespace QFN {

class Button;
class InputField;
class Text;

/// One slot of the saves panel: its name to edit, what it holds, and its four actions.
class DebugSavesManagerListItem : public Component {
public:
    static void Describe(TypeBuilder<DebugSavesManagerListItem>& type);

    void Refresh(const SlotDataContainer& saveSlot, std::function<void()> onSave, std::function<void()> onLoad,
                 std::function<void()> onClear, std::function<void()> onDelete,
                 std::function<void(std::string)> onMetaChanged);
    void OnSaveClick() { Call(_onSave); }
    void OnLoadClick() { Call(_onLoad); }
    void OnClearClick() { Call(_onClear); }
    void OnDeleteClick() { Call(_onDelete); }
    /// Not while the row fills itself.
    void OnNameEdit(const std::string& text);

    Ref<InputField> NameInput;
    Ref<Text> FileNameText, VersionText, LastLevelText, DateText;
    Ref<Button> SaveButton, LoadButton, ClearButton, DeleteButton;

private:
    void OnStart() override;
    static void Call(const std::function<void()>& callback) {
        if (callback) callback();
    }

    std::function<void()> _onSave, _onLoad, _onClear, _onDelete;
    std::function<void(std::string)> _onMetaChanged;
    bool _isRefreshing = false;
};

/// Named copies of the saved game in numbered slots on this device, and putting one back into the game.
class DebugSavesManagerController : public DebugPanelController {
public:
    static void Describe(TypeBuilder<DebugSavesManagerController>& type);

    void OnInit() override;
    void RefreshList();
    void AddSlot();

    void Save(int index);
    /// Puts the slot's copy into the game and quits.
    void Load(int index);
    void Clear(int index);
    void Delete(int index);
    void Rename(int index, std::string name);

    [[nodiscard]] const LocalSavesManager& Slots() const { return _savesManager; }

private:
    Ref<DebugSavesManagerListItem> _template;
    Ref<Button> _addSlotButton;
    Ref<Text> _saveStoragePathText;
    std::vector<Ref<DebugSavesManagerListItem>> _instances;
    LocalSavesManager _savesManager;
};

}  // namespace QFN
