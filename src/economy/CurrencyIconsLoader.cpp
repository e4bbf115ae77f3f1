/*
 * Builds atlas names from a currency uid and returns either one still icon or the frames of its
 * animation.
 */
#include "economy/CurrencyIconsLoader.h"

#include "assets/resources/GenericResourceProvider.h"
#include "engine/render/Sprite.h"

namespace QFN {

std::shared_ptr<const Sprite> CurrencyIconsLoader::GetCurrencySprite(std::string_view currencyUid) const {
    return _genericResourceProvider->GetCurrencyAtlas().GetSprite(fmt::format("icon_{}", currencyUid));
}

std::vector<std::shared_ptr<const Sprite>> CurrencyIconsLoader::GetCurrencySprites(std::string_view currencyUid) const {
    std::vector<std::shared_ptr<const Sprite>> frames;
    // The number of frames found so far is the next index: for uid regular it asks for
    // icon_regular_animated_0, then _1, and a gap in the numbering ends the run.
    while (auto frame = GetCurrencySprite(fmt::format("{}_animated_{}", currencyUid, frames.size())))
        frames.push_back(std::move(frame));
    // A uid without frames yields one entry, its still icon, which may itself be null.
    if (frames.empty()) frames.push_back(GetCurrencySprite(currencyUid));
    return frames;
}

}  // namespace QFN
