/*
 * Lays a bolt out of pooled, stretched pieces between two points, either at once or as a zigzag
 * whose stretches appear one after another. Both ways of playing end in DrawLightning, which
 * appends its pieces to one list, so the stretches of a zigzag add up until the effect is released
 * and hands them all back.
 */
#include "board/render/effects/LightningBoltEffect.h"

#include "base/Random.h"
#include "core/routines/Rx.h"
#include "engine/ui/Image.h"

namespace QFN::Match3 {

void LightningBoltEffect::OnRelease() {
    StandardPoolItem::OnRelease();
    for (const Ref<Node>& piece : _lightningPieces) RenderPoolExtensions::Release(piece);
    _lightningPieces.clear();
}

void LightningBoltEffect::PlayAsStraightLine(GoPool& piecePool, Coords from, Coords to, Vec2 cellSize, Color color,
                                             float widthMlt) {
    DrawLightning(piecePool, GetPositionOfCoordinate(from, cellSize), GetPositionOfCoordinate(to, cellSize), color,
                  widthMlt);
}

void LightningBoltEffect::PlayAsBrokenLine(float time, GoPool& piecePool, Coords from, Coords to,
                                           const std::function<Vec2(Coords)>& coordsTransform, float widthMlt) {
    // At least two, because the delays below divide by segments - 1.
    const int segments = Random::Range(2, 7);
    const Vec2 origin = coordsTransform(from), target = coordsTransform(to), way = target - origin;
    Vec2 bend = Vec2(-way.y, way.x) * (Random::Value() > 0.5f ? 0.05f : -0.05f);
    Vec2 start = origin;
    float progress = 0;
    for (int segment = 0; segment < segments; ++segment, bend = -bend) {
        Vec2 end = target;
        if (segment < segments - 1) {
            // A step is at most 1 / segments, so the last joint stays short of the target: with 4
            // segments it lies at 0.375 to 0.75 of the way, before the small overshoot below.
            progress += Random::Range(0.5f, 1.0f) / segments;
            end = origin + way * progress + bend * Random::Range(0.5f, 3.0f);
            end += (end - start) * Random::Range(0.0f, 0.2f);
        }
        Rx::Invoke(this, time * segment / (segments - 1), [this, pool = Ref(&piecePool), start, end, widthMlt] {
            if (pool) DrawLightning(*pool, start, end, Color::White(), widthMlt);
        });
        start = end;
    }
}

void LightningBoltEffect::DrawLightning(GoPool& piecePool, Vec2 fromLocalPos, Vec2 toLocalPos, Color color,
                                        float widthMlt) {
    // Only a piece knows how long pieces are.
    Node& first = piecePool.Spawn();
    const Vec2 way = toLocalPos - fromLocalPos;
    // The rounded count is stretched to fit: 2.6 lengths become 3 pieces scaled to about 0.87.
    // Below half a length nothing is drawn, and the measuring piece goes back.
    const float lengths = glm::length(way) / first.Size().y;
    const int count = int(std::nearbyint(lengths));
    if (count < 1) return piecePool.Release(first);

    for (int i = 0; i < count; ++i) {
        Node& piece = i == 0 ? first : piecePool.Spawn();
        piece.SetLocalPosition(fromLocalPos + way * (float(i) / count));
        piece.SetScale(Vec2(lengths / count, widthMlt));
        piece.SetRotation(glm::degrees(std::atan2(way.y, way.x)));
        if (Image* image = piece.GetInChildren<Image>()) image->color = color;
        _lightningPieces.emplace_back(&piece);
    }
}

}  // namespace QFN::Match3
