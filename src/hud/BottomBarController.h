#pragma once

#include <functional>
#include <optional>

#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "core/context/Service.h"
#include "core/screens/ScreenType.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "hud/FlowButtons.h"
#include "hud/HudMenu.h"
#include "ui/widgets/behaviours/MaterialSwapper.h"

namespace QFN {

class ICityTravel;
class IPoiScreenOpenings;
class AlphaGroup;
class Animator;
class BaseNotifierWidget;
class BottomBarController;
class Button;
class FloatingTextEffect;
class GenericHudManager;
class IController;
class IContext;
class ILeaderboardPages;
class ITeamEntry;
class IModalsBuilder;
class IModalsManager;
class IPlayerManager;
class IScreensBuilder;
class IScreensController;
class IScreensManager;
class LocalizedTextPro;
class ILocationProgress;
class LockManager;
class MenuController;
class NotifierAggregator;
class PaletteApplier;
class SortingGroup;

/// One button of the bottom bar. It reports taps with its lock state, and shows the selected and the locked looks.
class BottomBarButtonController : public Component {
public:
    static void Describe(TypeBuilder<BottomBarButtonController>& type);

    void Init(std::function<void(bool)> buttonAction);
    virtual void Highlight(bool highlighted);
    void Unlock(bool unlocked);
    [[nodiscard]] bool IsSelected() const { return _selected; }
    [[nodiscard]] bool IsLocked() const { return _locked; }
    [[nodiscard]] Node* SpeechBubbleAnchor() const;
    /// Whether selecting it lifts the bar above the pop-ups.
    [[nodiscard]] bool RisesOnSelection() const { return _overrideSortOrderOnSelection; }

private:
    void OnDisable() override { _selected = false; }
    void OnClick();
    /// Called by the end of the button's deselect animation.
    void OnHideAnimationComplete();

    Ref<BottomBarController> _bottomBarController;
    Ref<Button> _button;
    Ref<Animator> _animator;
    MaterialSwapper _materialSwapper;
    Ref<Node> _speechBubbleAnchor;
    bool _overrideSortOrderOnSelection = false;
    int _selectedOrder = 0;

    bool _selected = false, _locked = false;
    std::function<void(bool)> _buttonAction;
};

QFN_ENUM(BottomBarButtonType, int, None = 0, LeaderBoards = 1, Social = 2, Home = 3, Globe = 4, Menu = 5);

/// The strip of the HUD with the five main buttons, over the globe, the city maps and the event maps. The HUD manager
/// shows and hides it; it follows screen changes and the bar's own pop-ups by itself, keeps the button of the current
/// screen or pop-up selected, and owns the flow buttons above it.
class BottomBarController : public Component {
public:
    using ButtonType = BottomBarButtonType;
    static constexpr const char* MENU_LOCK_UID = "settings";

    static void Describe(TypeBuilder<BottomBarController>& type);

    void Init(IContext& context);
    void Show();
    void Hide();

    void SelectButton(ButtonType buttonType, bool highlightButton);
    void DeselectCurrentButton();
    void RestoreSelection();
    [[nodiscard]] BottomBarButtonController* GetButtonControllerByType(ButtonType type) const;
    [[nodiscard]] ButtonType CurrentlySelected() const { return _currentlySelected; }

    void LeaderBoardsButtonClickHandler(bool locked);
    void SocialButtonClickHandler(bool locked);
    void HomeButtonClickHandler(bool locked);
    void GlobeButtonClickHandler(bool locked);
    void MenuButtonClickHandler(bool locked);
    void POIButtonClickHandler();
    void ShowScreenWithType(ScreenType screenType, bool force);

    void OverrideSortingOrder(int sortingOrder);
    void ResetOverrideSortingOrder(BottomBarButtonController& buttonController);
    [[nodiscard]] bool IsAvailableToClickOn(ButtonType) const { return IsShown && _isInteractive; }
    void OnShow();
    void OnHide();

    bool IsShown = false;
    bool IsReady = false;

private:
    void OnDestroy() override;
    void Subscribe();
    void Unsubscribe();
    void RefreshForCurrentScreen();
    void RefreshLocks();
    void OnModalShown(IController& controller);
    void OnModalHidden(IController& controller);
    [[nodiscard]] std::vector<Component*> FlowButtonSets() const;
    void ApplyModalRule();
    void OnScreenCreated(ScreenType screenType, IScreensController* controller);
    void OnScreenChangingStarted(ScreenType target, IScreensController* leaving);
    void FadeTo(float from, float to, float time, float delay, const Curve& ease);
    [[nodiscard]] bool CanShowBottomBarOnCurrentScreen() const;
    [[nodiscard]] bool IsMenuShown() const;
    [[nodiscard]] bool IsSocialShown() const;
    [[nodiscard]] bool IsLeaderBoardsShown() const;
    [[nodiscard]] bool IsShowingAModal() const;
    ButtonType DisableCurrentlyOpenedPopups(ButtonType target);
    /// Runs the action once a level reward still playing on a map is cut short.
    void RunThroughRewardInterruption(std::function<void()> action);
    void ShowLockReason(ButtonType type, std::string_view lockUid, int lockKind);
    void OpenMenu();
    void ShowFlowButtons();
    void HideFlowButtons();
    /// The HUD is sealed under the pop-ups, so the bar leaves it for a layer of its own to rise above them.
    void LiftAbovePopups();
    void DropBack();

    Ref<BottomBarButtonController> _leaderBoardsButton, _socialButton, _homeButton, _globeButton, _menuButton;
    Ref<BaseNotifierWidget> _socialNotifier, _menuNotifier, _leaderboardNotifierWidget;
    Ref<ScreenFlowButtonsBase> _globeScreenFlowButtonsController;
    Ref<ScreenFlowButtonsBase> _mapScreenFlowButtonsController;
    /// Raised above the screen's other layers while a button set to do so is selected.
    Ref<SortingGroup> _rootCanvas;
    Ref<AlphaGroup> _alphaGroup;
    Curve _showEase, _hideEase;
    float _showTime = 0.25f, _showDelay = 0, _hideTime = 0.2f, _hideDelay = 0;
    float _delayBeforeReady = 0.3f, _delayBeforeHide = 1.5f;
    Ref<Animator> _animator;
    Ref<PaletteApplier> _paletteApplier;
    Ref<FloatingTextEffect> _floatingTextEffect;
    Ref<LocalizedTextPro> _lockReason;

    OrderedMap<ButtonType, Ref<BottomBarButtonController>> _buttonControllerByType;
    ButtonType _currentlySelected = ButtonType::None;
    bool _isInteractive = false;
    ScreenType _currentScreenType = ScreenType::None;
    bool _willShowAnotherModal = false, _intentionalDisable = false;
    Ref<MenuController> _menuController;
    Tween _showTimer, _hideTimer, _fade;
    Service<ICityTravel> _cityTravel;
    std::optional<int> _rootOrder;
    Ref<Node> _lift, _liftedFrom;
    int _liftedIndex = 0;

    Service<IPoiScreenOpenings> _poiOpenings;
    Service<IScreensBuilder> _screensBuilder;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IModalsManager> _modalsManager;
    Service<IScreensManager> _screensManager;
    Service<IPlayerManager> _playerManager;
    Service<ILocationProgress> _locationManager;
    Service<LockManager> _lockManager;
    Service<GenericHudManager> _genericHudManager;
    Service<NotifierAggregator> _notifierAggregator;
    Service<ILeaderboardPages> _leaderboardManager;
    Service<ITeamEntry> _socialManager;
};

}  // namespace QFN
