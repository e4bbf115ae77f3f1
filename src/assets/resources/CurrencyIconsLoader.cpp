/*
 * Finds currency icons by name in the currency atlas of GenericResourceProvider, as a still
 * picture or as a run of animation frames.
 */
#include "assets/resources/CurrencyIconsLoader.h"

#include "assets/resources/GenericResourceProvider.h"
#include "engine/render/Sprite.h"

namespace QFN {

std::shared_ptr<const Sprite> CurrencyIconsLoader::GetCurrencySprite(std::string_view currencyUid) const {
    return _genericResourceProvider->GetCurrencyAtlas().GetSprite(fmt::format("icon_{}", currencyUid));
}

std::vector<std::shared_ptr<const Sprite>> CurrencyIconsLoader::GetCurrencySprites(std::string_view currencyUid) const {
    const auto& atlas = _genericResourceProvider->GetCurrencyAtlas();
    // The number of frames found is the next one to ask for, so numbering starts at 0 and ends at
    // the first gap: with 0, 1 and 3 present, two are returned.
    std::vector<std::shared_ptr<const Sprite>> frames;
    // Most currencies have no frames: probe without counting each absent one as a missing sprite.
    for (std::string name; atlas.HasSprite(name = fmt::format("icon_{}_animated_{}", currencyUid, frames.size()));)
        frames.push_back(atlas.GetSprite(name));
    if (frames.empty()) frames.push_back(GetCurrencySprite(currencyUid));
    return frames;
}

}  // namespace QFN
