#pragma once

#include "board/render/RendererBase.h"
#include "engine/render/Shapes.h"

namespace QFN::Match3 {

class IGridController;

class IHintPerimeterRenderer {
public:
    virtual ~IHintPerimeterRenderer() = default;

    virtual void Clear() = 0;
    /// The grid holds only the hinted cells.
    virtual void RenderGrid(const Grid& grid, const IGridController& gridController) = 0;
    /// Once the cell size is known.
    virtual void SetupSize() = 0;
};

/// Outlines the cells of a hint with a band of light, from which its particles rise.
class HintPerimeterRenderer : public RendererBase, public IHintPerimeterRenderer {
public:
    static void Describe(TypeBuilder<HintPerimeterRenderer>& type);

    void InitializeByContext(IContext& context) override;
    void Clear() override;
    void RenderGrid(const Grid& grid, const IGridController& gridController) override;
    void SetupSize() override;

private:
    /// Half the band's thickness.
    float _perimeterWidth = 1;
    Ref<Node> _perimeterEffect;
    Ref<MeshRenderer> _band;
};

}  // namespace QFN::Match3
