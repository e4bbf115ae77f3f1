/*
 * Puts the current themes' objects into the places of a view. Each placement shows either its
 * default or an instance of the themed template, and the listed images take the theme's colour
 * adjustment. Apply can be repeated, for instance when the themes change.
 */
#include "ui/widgets/theme/ThemeablePlacements.h"

#include "core/scene/NodeExtensions.h"
#include "engine/scene/Template.h"
#include "ui/widgets/effects/MeshEffects.h"
#include "ui/widgets/theme/IThemeManager.h"

namespace QFN {

void ThemePlacement::Describe(TypeBuilder<ThemePlacement>& type) {
    QFN_MEMBERS(placementId, parent, defaultTheme);
    type.Optional({"defaultTheme"});
}

void ThemePlacement::Apply(const IThemeManager& themeManager, std::string_view additionalFilter) {
    const auto themed = themeManager.GetThemedObject<Template>(placementId, additionalFilter);
    SetActiveSafe(defaultTheme, !themed);
    // The same template as last time keeps its instance, so repeated calls neither restart nor
    // duplicate it.
    if (std::exchange(_shown, themed) == themed) return;
    if (_instance) _instance->Destroy();
    if (themed) _instance = &themed->Instantiate(parent);
}

void ThemeablePlacements::Describe(TypeBuilder<ThemeablePlacements>& type) {
    type.Extends<Component>()
        .Field("placements", &ThemeablePlacements::Placements)
        .Field("images", &ThemeablePlacements::Images);
    type.Optional({"images"});
}

void ThemeablePlacements::Apply(const IThemeManager& themeManager, std::string_view additionalFilter) {
    for (ThemePlacement& placement : Placements) placement.Apply(themeManager, additionalFilter);
    // Zero means no adjustment, and the images then keep what they have.
    const Vec4 adjustment = themeManager.GetHSVAdjust();
    for (HSVImage* image : Images)
        if (image && adjustment != Vec4(0)) image->HSVAAdjust = adjustment;
}

void ThemeablePlacement_Standalone::Describe(TypeBuilder<ThemeablePlacement_Standalone>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_placement);
}

// Applies without a filter, so only mappings with an empty one match.
void ThemeablePlacement_Standalone::InitWithContextInternal(IContext& context) {
    _placement.Apply(context.Resolve<IThemeManager>());
}

}  // namespace QFN
