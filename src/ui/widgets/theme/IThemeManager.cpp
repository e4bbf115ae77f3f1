/*
 * Asks the unlocked themes in order and returns the first answer, else null or zero.
 */
#include "ui/widgets/theme/IThemeManager.h"

#include "core/context/IContext.h"
#include "engine/scene/Template.h"

namespace QFN {

std::shared_ptr<const Template> IThemeManager::GetThemedTransition(std::string_view prefabName) const {
    for (const ThemeDefinition* theme : UnlockedThemes())
        if (auto prefab = theme->GetTransitionPrefab(prefabName)) return prefab;
    return nullptr;
}

// An all-zero theme has no adjustment, so the search passes on.
Vec4 IThemeManager::GetHSVAdjust() const {
    for (const ThemeDefinition* theme : UnlockedThemes())
        if (theme->HSVAdjust != Vec4(0)) return theme->HSVAdjust;
    return Vec4(0);
}

}  // namespace QFN
