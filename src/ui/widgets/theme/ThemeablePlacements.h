#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ui/ContextedUiBehaviour.h"
#include "ui/widgets/theme/ThemeDefinition.h"

namespace QFN {

class HSVImage;
class IThemeManager;
class Template;

/// A place in a view that a theme may fill.
class ThemePlacement {
public:
    static void Describe(TypeBuilder<ThemePlacement>& type);

    /// Shows what the themes have for it, in place of what it showed before.
    void Apply(const IThemeManager& themeManager, std::string_view additionalFilter = {});

    ThemePlacementId placementId{};
    Ref<Node> parent;
    /// Shown while no theme fills the place.
    Ref<Node> defaultTheme;

private:
    std::shared_ptr<const Template> _shown;
    Ref<Node> _instance;
};

/// Beside a view's presenter, which applies it: the view's places and the images that take a theme's colours.
class ThemeablePlacements : public Component {
public:
    static void Describe(TypeBuilder<ThemeablePlacements>& type);

    void Apply(const IThemeManager& themeManager, std::string_view additionalFilter);

    std::vector<ThemePlacement> Placements;
    std::vector<Ref<HSVImage>> Images;
};

/// A place that fills itself, once.
class ThemeablePlacement_Standalone : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<ThemeablePlacement_Standalone>& type);

private:
    void OnStart() override { LazyInit(); }
    void InitWithContextInternal(IContext& context) override;

    ThemePlacement _placement;
};

}  // namespace QFN
