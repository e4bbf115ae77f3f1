#pragma once

#include "base/OrderedMap.h"
#include "core/screens/ScreenType.h"
#include "engine/runtime/Asset.h"
#include "ui/framework/ModalsType.h"

namespace QFN {

class Template;
template <class T>
class TypeBuilder;

/// The name of each screen's and pop-up's template. A group of screens has none.
class IViewsResources {
public:
    virtual ~IViewsResources() = default;
    [[nodiscard]] virtual std::optional<std::string> GetPrefabName(ScreenType type) const = 0;
    [[nodiscard]] virtual std::optional<std::string> GetPrefabName(ModalsType type) const = 0;
};

/// Owned by the global context.
class ViewsResources : public IViewsResources {
public:
    static constexpr const char* EntityStatusPrefabName = "EntityStatusModal";

    [[nodiscard]] std::optional<std::string> GetPrefabName(ScreenType type) const override;
    [[nodiscard]] std::optional<std::string> GetPrefabName(ModalsType type) const override;
};

/// The same table as a data asset, for tools.
struct ScreenResources {
    static void Describe(TypeBuilder<ScreenResources>& type);

    [[nodiscard]] Asset<Template> GetPrefab(ScreenType type) const { return ScreenTypes.GetOr(type); }
    [[nodiscard]] Asset<Template> GetPrefab(ModalsType type) const { return ModalTypes.GetOr(type); }

    OrderedMap<ScreenType, Asset<Template>> ScreenTypes;
    OrderedMap<ModalsType, Asset<Template>> ModalTypes;
};

}  // namespace QFN
