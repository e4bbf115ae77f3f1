// The model, and the window of rows over it. The scrolling is in LoopScrollMotion.cpp.

#include "ui/widgets/list/LoopScroll.h"

#include "assets/pools/SimpleGOPool.h"
#include "base/Log.h"
#include "core/scene/NodeExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/ui/Fitters.h"
#include "engine/ui/LayoutGroups.h"
#include "ui/widgets/list/LoopScrollListItem.h"
#include "util/Numeric.h"

namespace QFN {

void LoopScroll::Describe(TypeBuilder<LoopScroll>& type) {
    type.Extends<Component>().Field("_scrollStateObject", &LoopScroll::ScrollStateObject);
    QFN_MEMBERS(_content, _viewRect, _restrictionType, _inertia, _deAccelerationRate, _elasticity, _elasticicOffsetMlt,
                _spawnDistanceMultiplier);
    type.Optional({"_scrollStateObject"});
}

void LoopScroll::SetRects(Node& viewRect, Node& content) {
    _viewRect = &viewRect;
    _content = &content;
}

// Rows are placed by their distance below the content's top left corner, so its pivot must be
// there: a new height then moves only the bottom edge. A layout group or size fitter would
// overwrite what Spawn and RefreshVisibleLayout set.
void LoopScroll::OnStart() {
    if (_viewRect->Pivot() != Vec2(0.5f)) {
        Log::Info("Loop Scroll ViewRect' pivot must be (0.5;0.5)");
        _viewRect->SetPivot(Vec2(0.5f));
    }
    if (_content->Pivot() != Vec2(0, 1)) {
        Log::Info("LoopScroll Content' pivot must be (0, 1)");
        _content->SetPivot({0, 1});
    }
    if (auto* group = _content->Get<LayoutGroup>()) {
        Log::Error("LoopScroll Content should not contain layout group components");
        group->Destroy();
    }
    if (auto* fitter = _content->Get<SizeFitter>()) {
        Log::Error("LoopScroll Content should not contain size fitter component");
        fitter->Destroy();
    }
}

// The offsets are never empty, so the clamp has a valid range. Heights of 100 and 50 give 0, 100,
// 150: index 1 answers 100, and both 2 and 9 answer 150.
float LoopScroll::OffsetOf(int index) const {
    return _itemsOffsets[std::clamp<int>(index, 0, _itemsOffsets.size() - 1)];
}

// The first request for a prefab borrows a row from the pool to ask its height; later ones find
// the stored value. Entries with the same prefab therefore share one height in the offsets,
// whatever their models.
float LoopScroll::SizeOf(const Prefab& prefab) {
    if (!prefab) return 0;
    for (const auto& [known, size] : _prefabsSizes)
        if (known == prefab) return size;
    SimpleGOPool& pool = SimpleGOPool::Instance();
    Node& sample = pool.GetObjectFromPool(prefab);
    const float size = sample.Require<LoopScrollListItem>().listItemSize();
    pool.ReturnObjectToPool(sample);
    return _prefabsSizes.emplace_back(prefab, size).second;
}

void LoopScroll::MeasureEntries() {
    _itemsOffsets.assign(1, 0);
    for (const ListItemData& entry : contentModel) _itemsOffsets.push_back(_itemsOffsets.back() + SizeOf(entry.prefab));
    // The offsets are new but the content's height is not, so the flag stays up until
    // RefreshVisibleLayout has applied it.
    _isListLayoutDirty = true;
}

void LoopScroll::RefreshVisibleLayout() {
    MeasureEntries();
    // Lowered before the signal, so that a listener who changes the model can raise it again.
    _isListLayoutDirty = false;
    const float height = _itemsOffsets.back();
    if (FloatUtility::IsEqual(_content->Size().y, height, height * 1e-6f)) return;
    _content->SetHeight(height);
    onContentSizeChangedEvent(height);
}

void LoopScroll::RefreshVisibleLayoutIfNeeded() {
    // The count reveals entries pushed straight into contentModel. A change that keeps the count,
    // such as another prefab in an entry, goes unnoticed here and needs RefreshVisibleLayout.
    if (_isListLayoutDirty || std::ssize(_itemsOffsets) != Count() + 1) RefreshVisibleLayout();
}

// Keeps one record for each entry and the window within the model. Records are matched by
// position, so surplus ones go from the end. If the model shrinks to 10 entries, a window of 8 to
// 11 becomes 8 to 9.
void LoopScroll::AlignInstances() {
    while (std::ssize(_listInstances) > Count()) {
        const Instance surplus = _listInstances.back();
        _listInstances.pop_back();
        ReleaseItem(*surplus);
    }
    while (std::ssize(_listInstances) < Count()) _listInstances.push_back(std::make_shared<ListItemInstanceData>());
    visibleIndexStart = std::min(visibleIndexStart, Count());
    visibleItemsCount = std::min(visibleItemsCount, Count() - visibleIndexStart);
}

void LoopScroll::RefreshVisibleListItemsAndLayout() {
    const auto catchUp = [this] {
        RefreshVisibleLayoutIfNeeded();
        AlignInstances();
        RefreshBounds();
    };
    catchUp();
    SkipToViewport();
    // A listener of a row that came or went may have changed the model.
    do catchUp();
    while (StepWindow());
    SetActiveSafe(ScrollStateObject,
                  _contentBounds.height > _viewBounds.height && _viewBounds.y > _contentBounds.y + 1);
}

void LoopScroll::SkipToViewport() {
    const float viewTop = _contentBounds.Max().y - _viewBounds.Max().y;
    const float viewBottom = viewTop + _viewBounds.height;
    if (OffsetOf(WindowEnd()) >= viewTop && OffsetOf(visibleIndexStart) <= viewBottom) return;
    // The last entry whose top edge is not below the viewport's. With offsets 0, 100, 200, 300 and
    // viewTop 150, the first larger offset is at 2, which gives 1. Above the content this yields
    // -1, hence the clamp.
    const int first = std::ranges::upper_bound(_itemsOffsets, viewTop) - _itemsOffsets.begin() - 1;
    const int target = std::clamp(first, 0, Count());
    if (target >= visibleIndexStart && target <= WindowEnd()) return;
    // A copy, because releasing a row raises a signal and a listener may change the records. The
    // window is already empty by then, so listeners see a consistent list.
    const std::vector<Instance> left(_listInstances.begin() + visibleIndexStart, _listInstances.begin() + WindowEnd());
    visibleIndexStart = target;
    visibleItemsCount = 0;
    for (const Instance& instance : left)
        if (!instance->isAnimating) ReleaseItem(*instance);
}

// Moves one edge by at most one row. A row is added once an edge lies inside the viewport, but
// removed only when the edge is more than _spawnDistance outside. With rows of 100 and a distance
// of 210, the edge is still more than 110 outside after a removal, so the row is not added
// straight back.
bool LoopScroll::StepWindow() {
    const float contentTop = _contentBounds.Max().y;
    const float bottom = contentTop - OffsetOf(WindowEnd());
    if (bottom > _viewBounds.y && AddItemAtEnd()) return true;
    if (bottom < _viewBounds.y - _spawnDistance && DeleteEdgeItem(WindowEnd() - 1)) return true;

    const float top = contentTop - OffsetOf(visibleIndexStart);
    if (top < _viewBounds.Max().y) return AddItemAtStart();
    if (top <= _viewBounds.Max().y + _spawnDistance || !DeleteEdgeItem(visibleIndexStart)) return false;
    // DeleteEdgeItem only shortens the window, which by itself drops the last entry; to drop the
    // first, the start must move too.
    ++visibleIndexStart;
    return true;
}

bool LoopScroll::AddItemAtEnd() {
    if (WindowEnd() >= Count()) return false;
    ++visibleItemsCount;
    EnterWindow(WindowEnd() - 1);
    return true;
}

bool LoopScroll::AddItemAtStart() {
    if (visibleIndexStart <= 0) return false;
    ++visibleItemsCount;
    // Start and count change together, so the window's end stays: start 3 with 4 rows becomes
    // start 2 with 5.
    EnterWindow(--visibleIndexStart);
    return true;
}

bool LoopScroll::DeleteEdgeItem(int index) {
    if (visibleItemsCount == 0) return false;
    const Instance instance = _listInstances[index];
    // An animating row holds its edge of the window in place until the animation lets go.
    if (instance->isAnimating) return false;
    --visibleItemsCount;
    ReleaseItem(*instance);
    return true;
}

void LoopScroll::EnterWindow(int index) {
    const ListItemInstanceData& instance = *_listInstances[index];
    // A row made earlier outside the window is made anew, which puts it at its present offset.
    if (!instance.listItem || !instance.isAnimating) ForceSpawnItem(index, true);
}

void LoopScroll::ForceSpawnItem(int listIndex, bool reSpawnIfAlreadyExists) {
    if (listIndex < 0 || listIndex >= Count()) return Log::Error("Assert! isntance index out of range '{}'", listIndex);
    // Spawn reads both the offsets and the record at this index, so they must match the model
    // first.
    RefreshVisibleLayoutIfNeeded();
    AlignInstances();
    if (_listInstances[listIndex]->listItem && !reSpawnIfAlreadyExists) return;
    Spawn(listIndex);
    Announce(listIndex);
}

void LoopScroll::Spawn(int index) {
    // Both are copied because ReleaseItem raises a signal, and its listeners may change the two
    // lists.
    const Instance instance = _listInstances[index];
    const ListItemData entry = contentModel[index];
    ReleaseItem(*instance);
    instance->index = index;
    // The record stays empty, and Announce then raises nothing for it.
    if (!entry.prefab) return;

    Node& row = SimpleGOPool::Instance().GetObjectFromPool(entry.prefab);
    auto& item = row.Require<LoopScrollListItem>();
    const float size = item.listItemSize();
    item.ResetScale();
    row.SetParent(_content);
    row.SetAnchors({0, 1}, {0, 1});
    row.SetPivot({0, 1});
    row.SetPosition({0, -OffsetOf(index)});
    row.SetSize({_viewRect->Size().x, size});
    row.SetAngles(Vec3(0));
    row.SetActive(true);
    *instance = {entry.model, entry.prefab, &item, index, size, /*isInitialized=*/true};
    // Below the row's height, a row would be removed as soon as it was added, for ever.
    if (size > _spawnDistance) _spawnDistance = size * std::max(_spawnDistanceMultiplier, 1.0f);
}

// OnInit or a listener may release the row or change the list. The model is therefore copied, and
// the row is tested again before the signal.
void LoopScroll::Announce(int index) {
    if (index >= std::ssize(_listInstances)) return;
    const Ref<LoopScrollListItem> item = _listInstances[index]->listItem;
    const std::any model = _listInstances[index]->model;
    if (item) item->OnInit(index, model);
    if (item) onItemSpawnedEvent(*item, model, index);
}

void LoopScroll::ReleaseItem(ListItemInstanceData& instance) {
    const Ref<LoopScrollListItem> item = instance.listItem;
    // Cleared before the row goes back, so no listener finds a released row in its record. Index
    // and size survive; the animation flag does not.
    instance = {.index = instance.index, .size = instance.size};
    if (item) SimpleGOPool::Instance().ReturnObjectToPool(item->GetNode());
    if (item) onItemReleasedEvent(*item);
}

void LoopScroll::ReinitializeVisibleListItems() {
    RefreshVisibleLayout();
    AlignInstances();
    // The limit is read afresh each time, as Announce may change the list. Rows outside the window
    // are released, a changed prefab gets a new row, and other rows get the new model. The window
    // does not grow here.
    for (int index = 0; index < std::min<int>(Count(), _listInstances.size()); ++index) {
        const Instance instance = _listInstances[index];
        if (!IsInWindow(index)) {
            if (instance->isInitialized) ReleaseItem(*instance);
            continue;
        }
        if (instance->prefab != contentModel[index].prefab) {
            Spawn(index);
        } else if (instance->listItem) {
            instance->model = contentModel[index].model;
            if (!instance->isAnimating) instance->listItem->GetNode().SetY(-OffsetOf(index));
        }
        Announce(index);
    }
}

void LoopScroll::ClearAllVisibleListItems() {
    visibleIndexStart = visibleItemsCount = 0;
    for (const Instance& instance : std::exchange(_listInstances, {})) ReleaseItem(*instance);

    // No record holds a row any more, so what is left belongs to nobody in the list. A row handed
    // over by RemoveListItemFromModel can be among it.
    std::vector<Node*> leaked = _content->Children();
    std::erase_if(leaked, [](const Node* child) { return !child->IsAlive(); });
    if (!leaked.empty()) Log::Error("Found leaked list items '{}' in the list", leaked.size());
    for (Node* child : leaked) {
        if (child->Get<PooledItem>()) {
            SimpleGOPool::Instance().ReturnObjectToPool(*child);
        } else {
            child->Destroy();
        }
    }
    _isListLayoutDirty = true;
    _velocity = 0;
    SetContentPosition(0);
}

void LoopScroll::InsertListItemToModel(int index, std::any model, Prefab prefab, Instance instance) {
    if (index < 0) return;
    AlignInstances();
    index = std::min(index, Count());
    // With a window of 3 to 6, inserting at 3 shifts it to 4 to 7 over the same rows, inserting at
    // 7 extends it by one, and inserting at 8 leaves it alone. Appending to an empty list opens
    // the window.
    if (index < Count() && index <= visibleIndexStart) {
        ++visibleIndexStart;
    } else if (index <= WindowEnd()) {
        ++visibleItemsCount;
    }
    // A record passed in is taken as it is, even without a row.
    const bool needsRow = !instance && IsInWindow(index);
    contentModel.insert(contentModel.begin() + index, {std::move(model), std::move(prefab)});
    _listInstances.insert(_listInstances.begin() + index,
                          instance ? instance : std::make_shared<ListItemInstanceData>());
    _isListLayoutDirty = true;
    if (needsRow) ForceSpawnItem(index, false);
}

void LoopScroll::RemoveListItemFromModel(int index, bool releaseVisibleItemIfExists) {
    if (index < 0 || index >= Count()) return;
    contentModel.erase(contentModel.begin() + index);
    RemoveVisibleListItem(index, releaseVisibleItemIfExists);
    MeasureEntries();
}

void LoopScroll::RemoveVisibleListItem(int listIndex, bool releaseItem) {
    if (listIndex < 0 || listIndex >= std::ssize(_listInstances)) return;
    const Instance instance = _listInstances[listIndex];
    // The record leaves and the window adapts before the release, whose listeners then see the
    // shorter list. With a window of 3 to 6, removing 1 gives 2 to 5, and removing 5 gives 3 to 5.
    _listInstances.erase(_listInstances.begin() + listIndex);
    if (listIndex < visibleIndexStart) {
        --visibleIndexStart;
    } else if (listIndex < WindowEnd()) {
        --visibleItemsCount;
    }
    if (releaseItem) ReleaseItem(*instance);
}

void LoopScroll::ChangeModelItemListIndex(int index, int targetIndex) {
    for (const int checked : {index, targetIndex}) {
        if (checked < 0 || checked >= Count())
            return Log::Error("Assert! Model index out of range {} (total count={})", checked, Count());
    }
    AlignInstances();
    ListItemData entry = contentModel[index];
    const Instance instance = _listInstances[index];
    RemoveListItemFromModel(index, false);
    // The target counts positions after the removal, so the entry ends exactly there: moving 0 to
    // 2 turns A B C D into B C A D.
    InsertListItemToModel(targetIndex, std::move(entry.model), std::move(entry.prefab), instance);
    // Inserting only marks the layout as outdated; callers read the new offsets straight away.
    MeasureEntries();
}

}  // namespace QFN
