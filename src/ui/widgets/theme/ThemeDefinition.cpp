/*
 * Finds what a theme puts in a place or uses for a transition, by a linear search in which the
 * first match wins.
 */
#include "ui/widgets/theme/ThemeDefinition.h"

#include "engine/scene/Template.h"

namespace QFN {

void ThemeMapping::Describe(TypeBuilder<ThemeMapping>& type) { QFN_MEMBERS(placementId, obj, additionalFilter); }

void TransitionMapping::Describe(TypeBuilder<TransitionMapping>& type) { QFN_MEMBERS(name, themedPrefab); }

void ThemeDefinition::Describe(TypeBuilder<ThemeDefinition>& type) {
    QFN_MEMBERS(themeMapping, transitionMappings, HSVAdjust);
}

// The filter must match exactly: a mapping with filter "a" is not found by a lookup without one,
// nor the other way round.
std::string ThemeDefinition::GetThemedName(ThemePlacementId placementId, std::string_view additionalFilter) const {
    for (const ThemeMapping& mapping : themeMapping)
        if (mapping.placementId == placementId && mapping.additionalFilter == additionalFilter) return mapping.obj;
    return {};
}

std::shared_ptr<const Template> ThemeDefinition::GetTransitionPrefab(std::string_view name) const {
    const auto found = std::ranges::find(transitionMappings, name, &TransitionMapping::name);
    return found == transitionMappings.end() ? nullptr : found->themedPrefab.Shared();
}

}  // namespace QFN
