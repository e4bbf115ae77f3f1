#pragma once

#include <vector>

#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"
#include "ui/widgets/currency/UICurrencyComponents.h"

namespace QFN {

class LocalizedTextPro;
struct GoalViewData;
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
    /// A goal that cannot be reached while another is open (the grass under the bushes, the petals of the pots) is
    /// marked a zero goal.
    void Setup(const std::vector<GoalViewData>& goals);
    void CleanList();

    [[nodiscard]] size_t Count() const { return _items.size(); }
    /// What the second row adds to the list's height: nothing while it is hidden.
    [[nodiscard]] float SecondRowHeight() const;

protected:
    virtual void Create(const ItemListPanelViewData& item, size_t index);
    virtual void Create(const GoalViewData& goal, size_t index, bool isZeroGoal);
    Node& AddItem(Node* row);
    void OnWake() override;
    void SetRows();

    Ref<Node> _itemTemplate;
    Ref<Node> _firstRow;
    Ref<Node> _secondRow;
    std::vector<Ref<Node>> _items;
};

/// A goal of a list that shows how much of it is left, with a check mark once it is done.
class GoalItemWithStatusComponent : public UICurrencyBaseComponent {
public:
    static constexpr auto GOALS_REMAIN_TEXT = "GOALS_REMAIN_TEXT";

    static void Describe(TypeBuilder<GoalItemWithStatusComponent>& type);

    using UICurrencyBaseComponent::Setup;
    void Setup(Asset<QFN::Sprite> sprite, int leftCount, int totalCount, bool isZeroGoal);

private:
    Ref<Image> _statusImage;
    /// Done, then still open.
    std::vector<Asset<QFN::Sprite>> _applicableStatusImages;
    Ref<Node> _checkMark;
    Ref<Node> _incompleteMark;
    Ref<LocalizedTextPro> _localizedNumber;
    bool unlocalizedDisplay = false;
};

/// The goals with what is left of each, in rows of items-in-a-row.
class ItemsListPanelWithStatus : public ItemsListPanel {
public:
    static void Describe(TypeBuilder<ItemsListPanelWithStatus>& type);

protected:
    using ItemsListPanel::Create;
    void Create(const GoalViewData& goal, size_t index, bool isZeroGoal) override;

private:
    int _itemsInARow = 2;
};

}  // namespace QFN
