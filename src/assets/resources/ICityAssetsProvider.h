#pragma once

#include <string>

#include "base/OrderedMap.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"

namespace QFN {

/// The assets that the current city brings, by key. In the global context.
class ICityAssetsProvider {
public:
    virtual ~ICityAssetsProvider() = default;

    /// Null if the city has none, or one of another class.
    template <class T>
    [[nodiscard]] std::shared_ptr<const T> GetGenericAsset(std::string_view key) const {
        return std::static_pointer_cast<const T>(FindGenericAsset(typeid(T), key));
    }
    /// What is loaded, for an error report.
    [[nodiscard]] virtual std::string GetStateDetails() const = 0;
    [[nodiscard]] virtual std::shared_ptr<const Sprite> GetSprite(std::string_view key) const = 0;

protected:
    [[nodiscard]] virtual std::shared_ptr<const void> FindGenericAsset(const std::type_info& type,
                                                                       std::string_view key) const = 0;
};

/// Stands in for a city where there is none, as in the level editor: its template lists the assets.
class EditorCityAssetsProvider : public Component, public ICityAssetsProvider {
public:
    static void Describe(TypeBuilder<EditorCityAssetsProvider>& type);

    std::string GetStateDetails() const override { return ""; }
    std::shared_ptr<const Sprite> GetSprite(std::string_view key) const override {
        return _namedSpritesList.GetOr(key).Shared();
    }

private:
    std::shared_ptr<const void> FindGenericAsset(const std::type_info& type, std::string_view key) const override;

    OrderedMap<std::string, Asset<Sprite>> _namedSpritesList;
    OrderedMap<std::string, Asset<Template>> _namedObjectsList;
    OrderedMap<std::string, Asset<Template>> _cityBackgrounds;
};

}  // namespace QFN
