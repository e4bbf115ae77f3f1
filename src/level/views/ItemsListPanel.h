#pragma once

#include <vector>

#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"

namespace QFN {

struct Sprite;

/// One item of a list of goals or rewards.
struct ItemListPanelViewData {
    Asset<QFN::Sprite> Sprite;
    int TotalCount = 0;
    int LeftCount = 0;
};

/// Goals or rewards in one or two rows: the first two items in the first row, the others in the second. Owned by a node
/// of a view.
class ItemsListPanel : public Component {
public:
    static void Describe(TypeBuilder<ItemsListPanel>& type);

    void Setup(const std::vector<ItemListPanelViewData>& items);
    void CleanList();

    [[nodiscard]] size_t Count() const { return _items.size(); }

protected:
    virtual void Create(const ItemListPanelViewData& item, size_t index);
    void OnWake() override;
    void SetRows();

    Ref<Node> _itemTemplate;
    Ref<Node> _firstRow;
    Ref<Node> _secondRow;
    std::vector<Ref<Node>> _items;
};

}  // namespace QFN
