/*
 * Declares the explore entry of the HUD menu, whose lock state comes from the lock manager and
 * whose tap leads to the points-of-interest screen.
 */
#pragma once

#include "core/screens/ScreenType.h"
#include "hud/HudMenu.h"

namespace QFN {

class GenericModalFactory;
class IModalsBuilder;
class INetworkStatusObserver;
class IScreensBuilder;
class IScreensController;
class IScreensManager;
class LockManager;
class PoiParameterStack;
class ViewPresenter;

/// The menu's way to the points of interest. The menu opens again when the player leaves them.
class ExploreMenuItem : public HudMenuItemBase {
public:
    // Must equal the uid of the entry in the lock configuration, which is looked up under the
    // Quests type. With no such entry the item counts as unlocked.
    static constexpr std::string_view POI_UNLOCKATION_CONDITION_UID = "poibutton";
    static constexpr std::string_view EXPLORE_LOCK_REASON = "MENU_EXPLORE_LOCK_REASON";

    static void Describe(TypeBuilder<ExploreMenuItem>& type);

    void Init(IContext& context) override;
    void DeInit() override;
    // Asks the lock manager on each call, so a change in the lock shows without a new Init.
    [[nodiscard]] bool IsLocked() override { return !IsPOIUnlocked(); }
    [[nodiscard]] std::string GetLocalizedLockReason() override;
    void OnClickAction() override;

private:
    [[nodiscard]] bool IsPOIUnlocked() const;
    void OnScreenChangedExploreMenu(ScreenType screen, IScreensController* controller, ViewPresenter* view);

    Service<ILocalizationManager> _localizationManager;
    Service<IScreensBuilder> _screensBuilder;
    Service<IScreensManager> _screensManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<LockManager> _lockManager;
    Service<PoiParameterStack> _poiParameterStack;
    Service<INetworkStatusObserver> _networkObserver;
    Service<GenericModalFactory> _genericModalFactory;
    // True from the tap that opens the POI screen until the next change to a different screen.
    bool _isRequiredToOpenHudMenu = false;
};

}  // namespace QFN
