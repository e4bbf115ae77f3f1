/*
 * Answers template lookups by key from the lists that the component's own template fills in.
 */
#include "assets/resources/ICityAssetsProvider.h"

#include "engine/runtime/TypeBuilder.h"

namespace QFN {

void EditorCityAssetsProvider::Describe(TypeBuilder<EditorCityAssetsProvider>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_namedSpritesList, _namedObjectsList, _cityBackgrounds);
    type.Optional({"_namedSpritesList", "_namedObjectsList", "_cityBackgrounds"});
}

std::shared_ptr<const void> EditorCityAssetsProvider::FindGenericAsset(const std::type_info& type,
                                                                       std::string_view key) const {
    // GetGenericAsset casts the result unchecked, so every other class must get null here.
    if (type != typeid(Template)) return nullptr;
    // A background wins over a named object of the same key.
    return _cityBackgrounds.GetOr(key, _namedObjectsList.GetOr(key)).Shared();
}

}  // namespace QFN
