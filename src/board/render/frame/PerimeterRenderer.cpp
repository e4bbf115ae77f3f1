/*
 * Frames the board with pooled pieces, one for each edge that the grid's perimeter data lists. A
 * piece takes its set of sprites from the stage, and the picture and angle of its four quarters
 * from the edge's states. Rendering gives the old pieces back to the pool before it spawns new
 * ones.
 */
#include "board/render/frame/PerimeterRenderer.h"

#include "assets/pools/GoPool.h"
#include "board/render/IGridController.h"
#include "board/render/TilesResources.h"
#include "board/render/cells/CellOverlayView.h"
#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN::Match3 {
namespace {

constexpr int PreparedPieces = 20;

}  // namespace

void EdgeSprites::Describe(TypeBuilder<EdgeSprites>& type) {
    QFN_MEMBERS(EdgeCornerSprite, EdgeRecessSprite, EdgeFaceSprite);
}

// Sets the activity both ways, because a reused piece may still have a quarter hidden from its
// last edge.
void EdgeSprites::Show(Image& quarter, const std::optional<EdgeQuarterState>& state) const {
    quarter.SetActive(state.has_value());
    if (!state) return;
    quarter.sprite = state->QuarterType == EdgeQuarterType::Corner   ? EdgeCornerSprite
                     : state->QuarterType == EdgeQuarterType::Recess ? EdgeRecessSprite
                                                                     : EdgeFaceSprite;
    quarter.GetNode().SetRotation(state->Angle);
}

void EdgeRenderer::Describe(TypeBuilder<EdgeRenderer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_quarterImages, _stageEdgeSpritesPairs);
}

void EdgeRenderer::Init(const Edge& edge, const IGridController& gridController, Stage stage, Vec2 cellSize) {
    // With three entries, stage 5 uses index 2. The list needs at least one entry, as `at` throws
    // on an empty one.
    const EdgeSprites& sprites = _stageEdgeSpritesPairs.at(std::min(size_t(stage), _stageEdgeSpritesPairs.size() - 1));
    for (size_t quarter = 0; quarter < _quarterImages.size(); ++quarter) {
        sprites.Show(*_quarterImages[quarter], edge.States[quarter]);
    }
    GetNode().SetSize(cellSize);
    GetNode().SetPosition(gridController.ToDisplacedLocalPosition(edge.Coords));
    // Its last reveal may have been cut short.
    GetNode().GetOrAdd<AlphaGroup>().alpha = 1;
}

void EdgeRenderer::Reveal(float time) { RevealNode(GetNode(), time); }

void EdgeRenderer::Hide() { HideNode(GetNode()); }

Vec2 EdgeRenderer::GetPosition() const { return GetNode().WorldPosition(); }

void PerimeterRenderer::InitializeByContext(IContext& context) {
    RendererBase::InitializeByContext(context);
    // The pool is made once and kept when the renderer is initialized again.
    if (!_pool) _pool = std::make_shared<GoPool>(TilesResourcesRef->EdgePrefab, &GetNode(), PreparedPieces);
}

void PerimeterRenderer::Clear() {
    for (const auto& piece : std::exchange(_edgeRenderers, {})) {
        if (piece) _pool->Release(piece->GetNode());
    }
}

void PerimeterRenderer::RenderGrid(const Grid& grid, const IGridController& gridController, Stage stage) {
    Clear();
    // Declaring the perimeter in the loop's initializer keeps its edges alive for the whole walk.
    for (const GridPerimeterData perimeter(grid); const Edge& edge : perimeter.Edges) {
        _edgeRenderers.emplace_back(_pool->Spawn<EdgeRenderer>())->Init(edge, gridController, stage, CellSize());
    }
}

// Appends without clearing, so that a caller can collect from several containers in one list.
void PerimeterRenderer::InsertRevealablesInto(std::vector<IRevealableBoardElement*>& list) {
    for (const auto& piece : _edgeRenderers) list.push_back(piece.Get());
}

}  // namespace QFN::Match3
