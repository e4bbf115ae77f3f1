#pragma once

#include "assets/pools/Prefab.h"
#include "engine/render/Sprite.h"

namespace QFN {

class LoopScroll;

/// Pins a copy of one row to the top or bottom edge of a LoopScroll while the row itself is scrolled out past it. The
/// list's owner fills the copies as it fills any row.
class LoopScrollSnappedItemVisibilitySwitcher : public Component {
public:
    /// A list this short needs no pinned row.
    static constexpr int MIN_ITEMS_COUNT = 5;

    static void Describe(TypeBuilder<LoopScrollSnappedItemVisibilitySwitcher>& type);

    void SetPrefab(Prefab prefab) { _prefab = std::move(prefab); }
    /// A negative index clears.
    void SetTargetListItemsIndex(int targetListIndex, bool snapToTop, bool snapToBottom);
    void Clear();
    void RecalculateContentPositionThresholds();
    void RefreshSnappedItemsVisibilityState();

    [[nodiscard]] bool isInitialized() const;
    /// Null for a side that has no copy.
    [[nodiscard]] Node* topSnappedItemInstance() const { return _top.copy; }
    [[nodiscard]] Node* bottomSnappedItemInstance() const { return _bottom.copy; }
    /// Heights in the world; without a copy, no limit.
    [[nodiscard]] float GetTopAnchor() const;
    [[nodiscard]] float GetBottomAnchor() const;

    /// The copies keep their state meanwhile.
    bool isPaused = false;

private:
    struct Side {
        bool isAllowed = false;
        Ref<Node> copy;
        /// The content's height at which the row passes under the copy.
        float threshold = 0;
    };

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    [[nodiscard]] bool FindList();
    void Prepare(Side& side, Node* root);
    [[nodiscard]] float GetContentSnapPosition(const Node& snapPivotRect) const;
    [[nodiscard]] static Node& InstantiateSnappedItem(const Prefab& prefab, Node& root);
    /// Where the content's parent clips, the rows end above a copy at the bottom and below one at the top, so that
    /// none of them lies half hidden under it.
    void ClipRowsAtCopies();
    /// How far below the top of the rows' area, at most `depth`, a row ends while the list rests at its top.
    [[nodiscard]] float RowEdgeFromTop(float depth) const;
    /// How far above the bottom of the rows' area, at most `height`, a row begins while the list rests at its end.
    [[nodiscard]] float RowEdgeFromBottom(float height) const;

    Asset<Template> _listItemPrefab;
    Ref<Node> _topSnappedItemRoot, _bottomSnappedItemRoot;
    Ref<LoopScroll> _loopScroll;

    Prefab _prefab;
    Side _top, _bottom;
    int _currentListIndex = 0;
    /// The clip's margins while no copy shows.
    std::optional<Insets> _restingClip;
};

}  // namespace QFN
