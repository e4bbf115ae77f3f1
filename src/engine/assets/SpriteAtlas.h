#pragma once

#include "base/OrderedMap.h"
#include "base/Strings.h"
#include "engine/render/Sprite.h"

namespace QFN {

/// Sprites that were packed together. An asset, shared by all who use it.
struct SpriteAtlas {
    /// Null if it has none of that name, whatever its case.
    [[nodiscard]] std::shared_ptr<const Sprite> GetSprite(std::string_view spriteName) const {
        return sprites.GetOr(ToLower(spriteName));
    }

    std::string name;
    /// By their names in lower case.
    OrderedMap<std::string, std::shared_ptr<const Sprite>> sprites;
};

}  // namespace QFN
