#pragma once

#include "base/Enum.h"
#include "engine/ui/Layout.h"

namespace QFN {

/// Sizes its node to its content: the layout group on it or else its text or image, within what a LayoutElement allows.
class SizeFitter : public LayoutRule {
public:
    static void Describe(TypeBuilder<SizeFitter>& type);

private:
    void Apply() override;

    bool _width = false, _height = true;
};

QFN_ENUM(AspectMode, int, HeightFromWidth, WidthFromHeight, InsideParent, CoverParent);

/// Keeps its node at a ratio of width to height.
class AspectFitter : public LayoutRule {
public:
    static void Describe(TypeBuilder<AspectFitter>& type);

    void SetRatio(float ratio);

private:
    void Apply() override;
    void OnParentChanged() override { MarkDirty(); }

    AspectMode _mode = AspectMode::HeightFromWidth;
    float _ratio = 1;
};

}  // namespace QFN
