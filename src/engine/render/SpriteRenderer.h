#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Asset.h"

namespace QFN {

/// Shows a sprite at its natural size with its pivot on the node, whatever the node's rectangle is.
class SpriteRenderer : public Drawable {
public:
    static void Describe(TypeBuilder<SpriteRenderer>& type);

    void Fill(Mesh& mesh) override;

    /// In the node's space.
    [[nodiscard]] Rect LocalBounds() const;
    /// The upright rectangle around it in the world.
    [[nodiscard]] Rect WorldBounds() const;

    Asset<Sprite> sprite;
    /// Another size than the natural one, where it is not 0. A sprite with a border is sliced to it.
    Vec2 size{0, 0};
    bool flipX = false;
    bool flipY = false;
};

}  // namespace QFN
