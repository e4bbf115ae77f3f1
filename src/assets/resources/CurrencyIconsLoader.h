#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/context/Service.h"

namespace QFN {

class GenericResourceProvider;
struct Sprite;

/// The icon of every currency and item: the sprite "icon_" and its uid. Resolved from the context.
class CurrencyIconsLoader : public Object {
public:
    explicit CurrencyIconsLoader(Service<GenericResourceProvider> genericResourceProvider)
        : _genericResourceProvider(std::move(genericResourceProvider)) {}

    /// Null if there is none.
    [[nodiscard]] std::shared_ptr<const Sprite> GetCurrencySprite(std::string_view currencyUid) const;
    /// The frames of its animation or, without any, the icon alone, which may be null.
    [[nodiscard]] std::vector<std::shared_ptr<const Sprite>> GetCurrencySprites(std::string_view currencyUid) const;

private:
    Service<GenericResourceProvider> _genericResourceProvider;
};

}  // namespace QFN
