#pragma once

#include "board/render/RendererBase.h"
#include "board/render/frame/Revealable.h"
#include "engine/ui/Image.h"
#include "match3/model/GridPerimeterData.h"
#include "match3/model/Stage.h"

namespace QFN {
class GoPool;
}

namespace QFN::Match3 {

class IGridController;

/// The pictures for the three kinds of quarter, each drawn for the angle 0.
struct EdgeSprites {
    static void Describe(TypeBuilder<EdgeSprites>& type);

    /// Shows the state's picture at the state's angle; without a state, nothing.
    void Show(Image& quarter, const std::optional<EdgeQuarterState>& state) const;

    Asset<Sprite> EdgeCornerSprite, EdgeRecessSprite, EdgeFaceSprite;
};

/// The piece of the frame in one position beside the board. Pooled by the perimeter renderer.
class EdgeRenderer : public Component, public IRevealableBoardElement {
public:
    static void Describe(TypeBuilder<EdgeRenderer>& type);

    void Init(const Edge& edge, const IGridController& gridController, Stage stage, Vec2 cellSize);
    void Reveal(float time) override;
    void Hide() override;
    Vec2 GetPosition() const override;

private:
    /// From the lower left, clockwise.
    std::array<Ref<Image>, 4> _quarterImages;
    /// By stage; the last serves all later ones.
    std::vector<EdgeSprites> _stageEdgeSpritesPairs;
};

class IPerimeterRenderer : public IRevealablesContainer {
public:
    virtual void Clear() = 0;
    virtual void RenderGrid(const Grid& grid, const IGridController& gridController, Stage stage) = 0;
};

/// Draws the frame around a board of any shape, and around its holes.
class PerimeterRenderer : public RendererBase, public IPerimeterRenderer {
public:
    void InitializeByContext(IContext& context) override;
    void Clear() override;
    void RenderGrid(const Grid& grid, const IGridController& gridController, Stage stage) override;
    void InsertRevealablesInto(std::vector<IRevealableBoardElement*>& list) override;

private:
    std::shared_ptr<GoPool> _pool;
    std::vector<Ref<EdgeRenderer>> _edgeRenderers;
};

}  // namespace QFN::Match3
