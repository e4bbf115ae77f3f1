#pragma once

#include <any>
#include <memory>
#include <vector>

#include "assets/pools/Prefab.h"
#include "base/Enum.h"
#include "engine/input/Pointer.h"
#include "engine/runtime/Signal.h"
#include "ui/widgets/list/LoopScrollListItem.h"

namespace QFN {

QFN_ENUM(ScrollRestrictionType, int, None, Clamped, Elastic);

struct ListItemData {
    std::any model;
    /// The row's template. An entry without one has no height and no row.
    Prefab prefab;
};

/// What the list knows of one entry of its model.
struct ListItemInstanceData {
    std::any model;
    Prefab prefab;
    Ref<LoopScrollListItem> listItem;
    int index = 0;
    float size = 0;
    bool isInitialized = false;
    /// An animation owns the row, so the list neither takes it away nor replaces it.
    bool isAnimating = false;
};

/// A vertical list of any length that has rows only for the entries in and near its viewport.
///
///     _list->onItemSpawnedEvent.Add(this, &Ranks::FillRow);
///     for (const Rank& rank : ranks) _list->contentModel.push_back({rank, _rowTemplate});
///     _list->ReinitializeVisibleListItems();
///     _list->RefreshVisibleListItemsAndLayout();
///
/// The entries are measured when the model changes, so that scrolling costs the same however many there are.
class LoopScroll : public Component, public IDragHandler {
public:
    using Instance = std::shared_ptr<ListItemInstanceData>;

    static void Describe(TypeBuilder<LoopScroll>& type);

    /// Binds the rows that are there to the model as it is now.
    void ReinitializeVisibleListItems();
    /// Adds and removes rows until they cover the viewport. Also runs in every frame.
    void RefreshVisibleListItemsAndLayout();
    /// Measures every entry, and sizes the content. Rows that were placed stay where they are.
    void RefreshVisibleLayout();
    void RefreshVisibleLayoutIfNeeded();
    /// Gives back every row and scrolls to the top. The model stays.
    void ClearAllVisibleListItems();

    /// Gives an entry a row, even outside the window.
    void ForceSpawnItem(int listIndex, bool reSpawnIfAlreadyExists);
    void ReleaseItem(ListItemInstanceData& instance);
    void InsertListItemToModel(int index, std::any model, Prefab prefab, Instance instance = {});
    /// A row that is not released is the caller's from then on.
    void RemoveListItemFromModel(int index, bool releaseVisibleItemIfExists);
    void RemoveVisibleListItem(int listIndex, bool releaseItem);
    /// Moves an entry with its record; no row moves on the screen.
    void ChangeModelItemListIndex(int index, int targetIndex);
    [[nodiscard]] const std::vector<Instance>& listInstances() const { return _listInstances; }
    [[nodiscard]] bool IsInWindow(int index) const { return index >= visibleIndexStart && index < WindowEnd(); }

    [[nodiscard]] Vec2 GetListItemContentTargetAnchoredPosition(int listIndex) const;
    /// Where the content is when the entry's top edge lies that far below the viewport's.
    [[nodiscard]] float CalcContentLocalPositionWhenListItemAtPosition(int itemIndex, float itemLocalPosition) const;
    /// The position, from 0 at the top to 1 at the bottom, that centres the entry, moved by less than a row so that the
    /// viewport's top edge cuts no row where the entry stays whole.
    [[nodiscard]] float CalcNormalizedItemPosition(int listIndex) const;
    /// The height of all entries before that one; past the last, the content's height.
    [[nodiscard]] float OffsetOf(int index) const;
    [[nodiscard]] float CalcContentLocalPositionAtNormalizedPosition(float normalizedPosition) const;
    void SetContentNormalizedPosition(float normalizedPosition);
    void SetVelocity(float velocity) { _velocity = velocity; }

    [[nodiscard]] Node& content() const { return *_content; }
    [[nodiscard]] Node& viewRect() const { return *_viewRect; }
    void SetRects(Node& viewRect, Node& content);
    [[nodiscard]] float contentPosition() const;
    void SetContentPosition(float y);
    /// Both in the viewport's space.
    [[nodiscard]] const Rect& viewBounds() const { return _viewBounds; }
    [[nodiscard]] const Rect& contentBounds() const { return _contentBounds; }
    void RefreshBounds();
    void RefreshContentBounds();
    /// How far the content has been pulled past an end: negative at the top.
    [[nodiscard]] float CalcContentOutOfBoundsOffset() const;

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override { _isDragging = false; }

    std::vector<ListItemData> contentModel;
    /// The window: the entries that have rows.
    int visibleIndexStart = 0;
    int visibleItemsCount = 0;
    /// Shown while there is more below.
    Ref<Node> ScrollStateObject;

    /// The row, its entry's model and its index.
    Signal<LoopScrollListItem&, const std::any&, int> onItemSpawnedEvent;
    Signal<LoopScrollListItem&> onItemReleasedEvent;
    Signal<float> onContentSizeChangedEvent;
    Signal<> onDragStarted;

private:
    void OnStart() override;
    void OnDisable() override { _isDragging = false; }
    void LateUpdate() override;
    void UpdateContentVelocityStep(float seconds);

    [[nodiscard]] int Count() const { return static_cast<int>(contentModel.size()); }
    [[nodiscard]] int WindowEnd() const { return visibleIndexStart + visibleItemsCount; }
    [[nodiscard]] float ViewHeight() const;
    [[nodiscard]] float SizeOf(const Prefab& prefab);
    void MeasureEntries();
    void AlignInstances();
    /// Moves a window that the viewport has left behind, without making a row for each entry on the way.
    void SkipToViewport();
    /// These answer whether the window changed.
    bool StepWindow();
    bool AddItemAtEnd();
    bool AddItemAtStart();
    bool DeleteEdgeItem(int index);
    void EnterWindow(int index);
    void Spawn(int index);
    void Announce(int index);

    Ref<Node> _content, _viewRect;
    ScrollRestrictionType _restrictionType = ScrollRestrictionType::Elastic;
    bool _inertia = true;
    /// The share of a glide's speed that is left after a second.
    float _deAccelerationRate = 0.135f;
    float _elasticity = 0.1f;
    float _elasticicOffsetMlt = 1;
    float _spawnDistanceMultiplier = 2.1f;

    std::vector<Instance> _listInstances;
    /// The top edge of each entry below the content's, and last the content's height.
    std::vector<float> _itemsOffsets{0};
    std::vector<std::pair<Prefab, float>> _prefabsSizes;
    bool _isListLayoutDirty = false;
    float _spawnDistance = 0;
    Rect _viewBounds, _contentBounds;

    bool _isDragging = false;
    float _velocity = 0, _previousPosition = 0;
    float _dragStartPos = 0, _contentStartPos = 0, _offsetAtStartPos = 0;
};

}  // namespace QFN
