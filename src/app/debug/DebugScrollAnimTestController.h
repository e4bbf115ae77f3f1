#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "app/debug/DebugPanelController.h"
#include "engine/scene/Template.h"
#include "ui/widgets/list/LoopScrollListItem.h"

namespace QFN {

class Button;
class InputField;
class LoopScroll;
class LoopScrollAnimaionController;
class Text;

/// One row of the scroll test: its name, and buttons that remove it, send it to the end, move it to the selected row
/// or select it.
class DebugScrollAnimTestListItem : public LoopScrollListItem, public IScrollable {
public:
    using Action = std::function<void(std::string)>;

    static void Describe(TypeBuilder<DebugScrollAnimTestListItem>& type);

    void Init(std::string uid, Action onDelete, Action onMoveToLast, Action onMoveUp, Action onSelect);
    void InitItem(int) override {}
    void UninitItem() override {}

    Ref<Button> DeleteSelfBtn, MoveToLastBtn, MoveWithFocusToSelected, SelectBtn;
    Ref<Text> NameText;

private:
    void OnStart() override;
    void Call(const Action& action) const {
        if (action) action(_uid);
    }

    std::string _uid;
    Action _onDeletePressed, _onMoveToLastPressed, _onMoveUpPressed, _onSelected;
};

/// Tries out the recycling list and its animations against a model of row names that it shows beside the list.
class DebugScrollAnimTestController : public DebugPanelController {
public:
    static void Describe(TypeBuilder<DebugScrollAnimTestController>& type);

    void ClearAndRefreshList();
    void AddItem();
    void InitItem(LoopScrollListItem& item, const std::any& model, int index);
    void OnSelect(std::string uid);
    void OnRemoveClick(std::string uid);
    void MoveToEndOnClick(std::string uid);
    void OnMoveUpClick(std::string uid);
    void FocusInstant();
    void FocusSmooth();

    [[nodiscard]] const std::vector<std::string>& Profiles() const { return _profiles; }

private:
    void OnStart() override;
    void Update() override;
    [[nodiscard]] int FocusIndex() const;

    Ref<LoopScroll> ScrollRect;
    Ref<LoopScrollAnimaionController> ScrollRectAnim;
    Asset<Template> ListItemTemplate;
    Ref<Button> AddBtn, RefreshBtn, FocusInstantBtn, FocusSmoothBtn;
    Ref<Text> ModelOutput;
    Ref<InputField> SelectedItem, FocusOnItemInput;
    std::vector<std::string> _profiles;
    int _profilesCreated = 0;
    int _lastFocusedItem = 0;
};

}  // namespace QFN
