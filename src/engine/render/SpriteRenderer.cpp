/*
 * Turns a sprite into mesh vertices around the node's origin, which is where the pivot falls.
 * `LocalBounds` ignores the flips, so `Fill` and `WorldBounds` each apply them afterwards,
 * mirroring about the pivot.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/View.h"
#include "engine/scene/Node.h"

namespace QFN {

void SpriteRenderer::Fill(Mesh& mesh) {
    const Sprite* shown = sprite.Get();
    if (!shown) return;
    if (shown->border == Insets{}) {
        mesh.AddSprite(*shown, LocalBounds());
    } else {
        mesh.AddSliced(*shown, LocalBounds());
    }
    if (!flipX && !flipY) return;
    // This goes over the whole mesh, including vertices that were in it before the call.
    for (Vertex& vertex : mesh.vertices) vertex.position *= Vec3(flipX ? -1 : 1, flipY ? -1 : 1, 1);
}

Rect SpriteRenderer::LocalBounds() const {
    const Sprite* shown = sprite.Get();
    if (!shown) return {};
    // Each axis falls back by itself: size (200, 0) on a 100 by 40 sprite gives 200 by 40.
    const Vec2 extent(size.x != 0 ? size.x : shown->size.x, size.y != 0 ? size.y : shown->size.y);
    return Rect::FromMinMax(-shown->pivot * extent, (1.0f - shown->pivot) * extent);
}

Rect SpriteRenderer::WorldBounds() const {
    const Rect local = LocalBounds();
    const Vec2 flip(flipX ? -1 : 1, flipY ? -1 : 1);
    // A flip turns x from -20..80 into 20..-80; `BoundsAround` sorts the corners again.
    return BoundsAround(Rect::FromMinMax(local.Min() * flip, local.Max() * flip),
                        [&](Vec2 corner) { return Vec2(GetNode().ToWorld(corner)); });
}

}  // namespace QFN
