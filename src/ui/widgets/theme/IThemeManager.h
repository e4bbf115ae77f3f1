#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/context/Service.h"
#include "engine/runtime/Signal.h"
#include "ui/widgets/theme/ThemeDefinition.h"

namespace QFN {

class LockManager;
class IContext;
class Template;

/// The seasonal looks that are scheduled now and that the player has unlocked. Where two fill the same place, the one
/// that loaded first wins. In the global context.
class IThemeManager : public Object {
public:
    /// After the configs are loaded.
    virtual void Initialize(IContext& context) = 0;
    virtual void SetLockManager(Service<LockManager> lockManager) = 0;

    /// Null where no theme has anything.
    template <class T>
    [[nodiscard]] std::shared_ptr<const T> GetThemedObject(ThemePlacementId placementId,
                                                           std::string_view additionalFilter = {}) const {
        for (const ThemeDefinition* theme : UnlockedThemes())
            if (auto object = theme->GetThemedObject<T>(placementId, additionalFilter)) return object;
        return nullptr;
    }
    [[nodiscard]] std::shared_ptr<const Template> GetThemedTransition(std::string_view prefabName) const;
    [[nodiscard]] Vec4 GetHSVAdjust() const;

    /// A theme has loaded, or has been unlocked.
    Signal<> OnThemeUnlocked;

private:
    [[nodiscard]] virtual std::vector<const ThemeDefinition*> UnlockedThemes() const = 0;
};

}  // namespace QFN
