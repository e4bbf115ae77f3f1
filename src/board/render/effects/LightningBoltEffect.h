#pragma once

#include "assets/pools/GoPool.h"
#include "base/Math.h"
#include "match3/model/Coords.h"

namespace QFN::Match3 {

/// A bolt laid from pooled pieces, which go back with it. Positions are in the space of the pieces' container. A piece
/// is square and has its pivot at the left.
class LightningBoltEffect : public StandardPoolItem {
public:
    void OnRelease() override;

    /// From the centre of one cell to that of the other, at once.
    void PlayAsStraightLine(GoPool& piecePool, Coords from, Coords to, Vec2 cellSize, Color color, float widthMlt);
    /// A white zigzag that grows for `time` seconds.
    void PlayAsBrokenLine(float time, GoPool& piecePool, Coords from, Coords to,
                          const std::function<Vec2(Coords)>& coordsTransform, float widthMlt);
    void DrawLightning(GoPool& piecePool, Vec2 fromLocalPos, Vec2 toLocalPos, Color color, float widthMlt);

private:
    std::vector<Ref<Node>> _lightningPieces;
};

}  // namespace QFN::Match3
