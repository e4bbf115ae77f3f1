#pragma once

// Rows and columns that lay out only when their set of children changes, or when they are told to. For those that
// follow every change of size, see engine/ui/LayoutGroups.h.

#include <array>
#include <vector>

#include "base/Enum.h"
#include "base/Math.h"
#include "engine/scene/Component.h"

namespace QFN {

QFN_ENUM(ChildAlignment, uint8_t, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
         LowerCenter, LowerRight);
QFN_ENUM(ChildHorAlignment, uint8_t, Left, Center, Right);
QFN_ENUM(ChildVerAlignment, uint8_t, Upper, Middle, Lower);
QFN_ENUM(FitOption, int, None, SizeDelta);

struct ChildAlignments {
    ChildHorAlignment HorAlignment;
    ChildVerAlignment VerAlignment;
};

struct FitParams {
    float Spacing = 0, Top = 0, Bottom = 0, Left = 0, Right = 0;
};

inline namespace ChildAlignmentExtensions {

/// Throws std::out_of_range for a value that is no member.
[[nodiscard]] ChildAlignments GetAlignments(ChildAlignment childAlignment);
[[nodiscard]] Vec2 GetHorizontalLayoutPivot(ChildAlignment alignment);
[[nodiscard]] Vec2 GetVerticalLayoutPivot(ChildAlignment alignment);
[[nodiscard]] Vec2 GetHorizontalOrigin(ChildAlignment alignment, Vec2 size);
[[nodiscard]] Vec2 GetVerticalOrigin(ChildAlignment alignment, Vec2 size);

}  // namespace ChildAlignmentExtensions

/// Marks the children that a CustomLayoutGroup places.
class CustomLayoutElement : public Component {
public:
    /// Anchors it to the parent's top left corner.
    void Setup();
};

using CustomLayoutElements = std::vector<Ref<CustomLayoutElement>>;

/// Sizes a group's node to its children. Each axis adds them up, whichever way the group runs.
class CustomContentSizeFitter : public Component {
public:
    static void Describe(TypeBuilder<CustomContentSizeFitter>& type);

    void Fit(const CustomLayoutElements& elements, const FitParams& params);

private:
    FitOption _horizontalFitOption = FitOption::None, _verticalFitOption = FitOption::None;
};

class CustomLayoutGroup : public Component {
public:
    static void Describe(TypeBuilder<CustomLayoutGroup>& type);

    void RefreshEverything();
    /// Refreshes late in the frame.
    void SetDirty() { _isDirty = true; }
    void SetManualRefreshOnly(bool manual) { _manualRefreshOnly = manual; }
    [[nodiscard]] const CustomLayoutElements& ActiveLayoutElements() const { return _activeLayoutElements; }

    float Spacing = 0;
    QFN::ChildAlignment ChildAlignment = QFN::ChildAlignment::UpperLeft;
    bool ChildExpandWidth = false, ChildExpandHeight = false;
    /// Spare room becomes equal gaps.
    bool ForceSpaceExpand = true;

protected:
    virtual void RefreshLayout() = 0;
    [[nodiscard]] virtual FitParams GetFitParams() const = 0;
    /// Lines the elements up along an axis (0 for x), between two paddings.
    void Arrange(int axis, float paddingBefore, float paddingAfter);

private:
    void Update() override;
    void LateUpdate() override;
    void OnEnable() override { _hasChildrenChanged = true; }
    void OnChildrenChanged() override { _hasChildrenChanged = true; }

    [[nodiscard]] CustomLayoutElements FindActiveElements() const;
    void ExpandOrRestore(int axis, bool expand, float size);

    bool _manualRefreshOnly = false;
    bool _isDirty = false, _hasChildrenChanged = true, _wasRefreshed = false;
    CustomLayoutElements _allLayoutElements, _activeLayoutElements;
    /// For each axis, the sizes from before the last expansion.
    std::array<std::vector<std::pair<Ref<CustomLayoutElement>, float>>, 2> _cachedOriginalSizes;
};

class CustomHorizontalLayoutGroup : public CustomLayoutGroup {
public:
    static void Describe(TypeBuilder<CustomHorizontalLayoutGroup>& type);

    float PaddingLeft = 0, PaddingRight = 0;

private:
    void RefreshLayout() override;
    [[nodiscard]] FitParams GetFitParams() const override { return {Spacing, 0, 0, PaddingLeft, PaddingRight}; }

    /// Is sized to lie around the row.
    Ref<Node> _wrapTransform;
    Vec2 _wrapTransformPivot{0.5f};
};

class CustomVerticalLayoutGroup : public CustomLayoutGroup {
public:
    static void Describe(TypeBuilder<CustomVerticalLayoutGroup>& type);

    float PaddingTop = 0, PaddingBottom = 0;

private:
    void RefreshLayout() override { Arrange(1, PaddingTop, PaddingBottom); }
    [[nodiscard]] FitParams GetFitParams() const override { return {Spacing, PaddingTop, PaddingBottom, 0, 0}; }
};

}  // namespace QFN
