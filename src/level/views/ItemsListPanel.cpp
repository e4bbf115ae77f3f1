/*
 * Fills one or two rows with clones of an item template, from plain items or from goals. Each
 * Setup destroys the former clones, creates the new ones through the virtual Create, and then
 * shows or hides the rows by the number of clones. The status variant overrides the goal version
 * of Create, so the same Setup yields items with a remaining count, a check mark and a status
 * image.
 */
#include "level/views/ItemsListPanel.h"

#include <algorithm>
#include <utility>

#include "core/scene/NodeExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "level/screen/GoalPanel.h"
#include "log/BDebug.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/currency/UICurrencyComponents.h"

namespace QFN {

void ItemsListPanel::Describe(TypeBuilder<ItemsListPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_itemTemplate, _firstRow, _secondRow);
    type.Optional({"_secondRow"});
}

void ItemsListPanel::OnWake() { _itemTemplate->SetActive(false); }

void ItemsListPanel::Setup(const std::vector<ItemListPanelViewData>& items) {
    CleanList();
    for (size_t index = 0; index < items.size(); ++index) Create(items[index], index);
    SetRows();
}

void ItemsListPanel::Setup(const std::vector<GoalViewData>& goals) {
    using Match3::GoalType;
    const auto isOpen = [&](GoalType type) {
        return std::ranges::any_of(goals,
                                   [&](const GoalViewData& goal) { return goal.Type == type && goal.LeftCount > 0; });
    };
    // Worked out from the whole list before anything is created, so it does not matter whether the
    // bushes come before or after the backgrounds. With 3 bushes left, a Backgrounds goal is a
    // zero goal; with 0 left it is an ordinary one.
    const bool bushOpen = isOpen(GoalType::Bush), flowerPotOpen = isOpen(GoalType::FlowerPot);
    CleanList();
    for (size_t index = 0; index < goals.size(); ++index) {
        const GoalType type = goals[index].Type;
        Create(goals[index], index,
               (type == GoalType::Backgrounds && bushOpen) || (type == GoalType::Petal && flowerPotOpen));
    }
    SetRows();
}

void ItemsListPanel::Create(const ItemListPanelViewData& item, size_t index) {
    // Items 0 and 1 go to the first row and the rest to the second. A layout without a second row
    // takes them all in the first.
    Node& copy = AddItem(index < 2 || !_secondRow ? _firstRow.Get() : _secondRow.Get());
    copy.Require<UICurrencyBaseComponent>().Setup(item.Sprite, item.TotalCount);
}

// The plain list has no use for the zero goal flag; the override in ItemsListPanelWithStatus
// passes it on to the item.
void ItemsListPanel::Create(const GoalViewData& goal, size_t index, bool) { Create(goal.ToItemListViewData(), index); }

Node& ItemsListPanel::AddItem(Node* row) {
    Node& copy = _itemTemplate->Clone(row);
    // OnWake switched the template off, so the clone has to be switched on.
    copy.SetActive(true);
    _items.emplace_back(&copy);
    return copy;
}

void ItemsListPanel::SetRows() {
    if (!_firstRow)
        BDebug::LogError(LogCat::General, "ItemListPanel: Row1 is null");
    else
        _firstRow->SetActive(!_items.empty());
    if (_secondRow) _secondRow->SetActive(_items.size() > 2);
}

float ItemsListPanel::SecondRowHeight() const {
    return _secondRow && _secondRow->IsActive() ? _secondRow->Size().y : 0;
}

void ItemsListPanel::CleanList() {
    for (Node* item : _items) {
        // An item can be gone already, when something else destroyed its node, so its reference is
        // checked first.
        if (item) item->Destroy();
    }
    _items.clear();
}

void GoalItemWithStatusComponent::Describe(TypeBuilder<GoalItemWithStatusComponent>& type) {
    type.Extends<UICurrencyBaseComponent>();
    QFN_MEMBERS(_statusImage, _applicableStatusImages, _checkMark, _incompleteMark, _localizedNumber,
                unlocalizedDisplay);
    type.Optional({"_statusImage", "_checkMark", "_incompleteMark", "_localizedNumber"});
}

void GoalItemWithStatusComponent::Setup(Asset<QFN::Sprite> sprite, int leftCount, int totalCount, bool isZeroGoal) {
    // The base fills in the sprite and the total first; the lines below then adjust the number and
    // the marks for the goal's status.
    UICurrencyBaseComponent::Setup(sprite, totalCount);
    const bool done = leftCount == 0;
    // The images are used only as a pair, index 0 for done and 1 for open. With another count the
    // image keeps its sprite.
    if (_statusImage && _applicableStatusImages.size() == 2)
        _statusImage->sprite = _applicableStatusImages[done ? 0 : 1];
    // A zero goal never gets the check mark, even with nothing left: it keeps its number and the
    // incomplete mark, because the goal that blocks it is still open. Its status image still
    // follows leftCount alone.
    if (done && !isZeroGoal) {
        SetActiveSafe(_number, false);
        SetActiveSafe(_checkMark, true);
        SetActiveSafe(_incompleteMark, false);
        return;
    }
    SetActiveSafe(_number, true);
    if (!unlocalizedDisplay && _localizedNumber)
        _localizedNumber->SetTextId(GOALS_REMAIN_TEXT, {Data(leftCount), Data(totalCount)});
    SetActiveSafe(_checkMark, false);
    SetActiveSafe(_incompleteMark, true);
}

void ItemsListPanelWithStatus::Describe(TypeBuilder<ItemsListPanelWithStatus>& type) {
    type.Extends<ItemsListPanel>();
    type.Field("_itemsInARow", &ItemsListPanelWithStatus::_itemsInARow);
}

void ItemsListPanelWithStatus::Create(const GoalViewData& goal, size_t index, bool isZeroGoal) {
    // The index is unsigned and _itemsInARow is signed, so cmp_less compares them by value. With
    // the default of 2, goal 1 goes to the first row and goal 2 to the second.
    Node& copy = AddItem(std::cmp_less(index, _itemsInARow) || !_secondRow ? _firstRow.Get() : _secondRow.Get());
    copy.Require<GoalItemWithStatusComponent>().Setup(goal.Sprite, goal.LeftCount, goal.TotalCount, isZeroGoal);
}

}  // namespace QFN
