/*
 * Builds a mesh of thin quads along the outer sides of the given cells and hands it to the
 * particle systems as the shape they emit from. The effect node is off from Clear until a usable
 * mesh has been handed over.
 */
#include "board/render/frame/HintPerimeterRenderer.h"

#include "board/render/IGridController.h"
#include "engine/animation/Particles.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "log/BDebug.h"
#include "match3/model/Grid.h"

namespace QFN::Match3 {

void HintPerimeterRenderer::Describe(TypeBuilder<HintPerimeterRenderer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_perimeterWidth, _perimeterEffect, _band);
}

void HintPerimeterRenderer::InitializeByContext(IContext& context) {
    RendererBase::InitializeByContext(context);
    Clear();
}

void HintPerimeterRenderer::Clear() { _perimeterEffect->SetActive(false); }

void HintPerimeterRenderer::SetupSize() { GetNode().SetSize(GridSize()); }

void HintPerimeterRenderer::RenderGrid(const Grid& grid, const IGridController& gridController) {
    Clear();
    Mesh& mesh = _band->mesh;
    mesh.Clear();
    const Vec2 halfCell = CellSize() / 2.0f;
    for (const Cell& cell : grid.Cells()) {
        for (const CardinalDirections side : GetAllStraight()) {
            // A side shared by two cells of the grid gets no quad, so the group is outlined as a
            // whole.
            if (grid.Contains(cell.Coords + ToXY(side))) continue;
            const Vec2 outwards = ToXY(side).ToVector2();
            const Vec2 middle = gridController.ToDisplacedLocalPosition(cell.Coords) + outwards * halfCell;
            // Half a cell plus the width along the side, the width alone across it. With cells of
            // 100, a width of 5 and a side facing (1, 0), the reach is (5, 55): a quad of 10 by
            // 110 that also covers the corners.
            const Vec2 reach = (1.0f - glm::abs(outwards)) * halfCell + _perimeterWidth;
            mesh.AddQuad(Rect::FromMinMax(middle - reach, middle + reach));
        }
    }
    // Clear has already run, so this return leaves the effect switched off.
    if (mesh.Empty() || _perimeterWidth <= 0) {
        return BDebug::LogError(LogCat::Match3, "Generated hint particle mesh has zero surface area");
    }
    for (Particles* particles : _perimeterEffect->GetAllInChildren<Particles>(true)) {
        particles->shape = EmitterShape::Mesh;
        particles->SetShapeMesh(mesh);
    }
    _perimeterEffect->SetActive(true);
}

}  // namespace QFN::Match3
