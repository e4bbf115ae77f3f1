#include "level/views/ItemsListPanel.h"

#include "core/log/BDebug.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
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

void ItemsListPanel::Create(const ItemListPanelViewData& item, size_t index) {
    Node* row = index < 2 || !_secondRow ? _firstRow.Get() : _secondRow.Get();
    Node& copy = _itemTemplate->Clone(row);
    copy.Require<UICurrencyBaseComponent>().Setup(item.Sprite, item.TotalCount);
    copy.SetActive(true);
    _items.emplace_back(&copy);
}

void ItemsListPanel::SetRows() {
    if (!_firstRow)
        BDebug::LogError(LogCat::General, "ItemListPanel: Row1 is null");
    else
        _firstRow->SetActive(!_items.empty());
    if (_secondRow) _secondRow->SetActive(_items.size() > 2);
}

void ItemsListPanel::CleanList() {
    for (Node* item : _items) {
        if (item) item->Destroy();
    }
    _items.clear();
}

}  // namespace QFN
