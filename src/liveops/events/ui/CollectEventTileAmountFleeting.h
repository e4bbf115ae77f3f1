// The short "+ N" label with the tile's picture where the points of an event were collected on the board.
#pragma once

#include "core/scene/ActivePoolItem.h"
#include "engine/render/Material.h"
#include "engine/runtime/Asset.h"

namespace QFN {

class Image;
class Text;
struct Sprite;

/// A pooled board effect; its clip's end gives it back to the pool.
class CollectEventTileAmountFleeting : public ActivePoolItem {
public:
    static void Describe(TypeBuilder<CollectEventTileAmountFleeting>& type);

    void OnInstantiate() override;
    void OnRelease() override;
    void Setup(Asset<Sprite> sprite, int amount);
    void SetMaterial(const Material& material);
    void OnAnimationEnded();

private:
    Ref<Text> _amountText;
    Ref<Image> _sprite;
    Material _defaultMaterial;
};

}  // namespace QFN
