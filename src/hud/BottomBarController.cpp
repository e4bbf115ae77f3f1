/*
 * Runs the bottom bar: which button is selected, when the bar shows or hides, and how it rises
 * above pop-ups. Screen and modal events lead to RefreshForCurrentScreen or ApplyModalRule, which
 * select buttons and call Show or Hide. A tap goes from the button's controller to a handler here,
 * which closes the open pop-up and then passes its action to RunThroughRewardInterruption.
 * _currentlySelected ties these together, since it also tells which pop-up to close. A button that
 * overrides the sort order lifts the bar into a separate holder, and DropBack returns it.
 */
#include "hud/BottomBarController.h"

#include "economy/wheel/ITeamEntry.h"
#include "hud/ILeaderboardPages.h"

#include "account/level/ILocationProgress.h"
#include "account/player/IPlayerManager.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/analytics/DauInteractions.h"
#include "core/audio/AudioProxy.h"
#include "core/context/IContext.h"
#include "core/routines/Rx.h"
#include "core/screens/IScreensManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "hud/GenericHudManager.h"
#include "hud/ICityTravel.h"
#include "hud/IPoiScreenOpenings.h"
#include "hud/Notifiers.h"
#include "hud/RewardInterruption.h"
#include "log/BDebug.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/BaseScreensController.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/behaviours/MaterialSwapper.h"
#include "ui/widgets/text/FloatingTexts.h"
#include "ui/widgets/theme/PaletteApplier.h"

namespace QFN {

namespace Family = DauInteractions::TapOnHud;

void BottomBarButtonController::Describe(TypeBuilder<BottomBarButtonController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_bottomBarController, _button, _animator, _materialSwapper, _speechBubbleAnchor,
                _overrideSortOrderOnSelection, _selectedOrder, OnHideAnimationComplete);
    type.Optional({"_bottomBarController", "_speechBubbleAnchor"});
    type.NeedsTriggers("_animator", {"Selected", "Deselected"});
}

void BottomBarButtonController::Init(std::function<void(bool)> buttonAction) {
    _locked = false;
    _buttonAction = std::move(buttonAction);
    _materialSwapper.StoreOriginalValues();
    ReplaceOnClick(_button.Get(), this, &BottomBarButtonController::OnClick);
}

void BottomBarButtonController::OnClick() {
    // A locked button still reports its tap, so that the handler can show why it is locked.
    if (_buttonAction) _buttonAction(_locked);
}

void BottomBarButtonController::Highlight(bool highlighted) {
    // While the bar is inactive nothing is recorded, not even _selected; RestoreSelection repeats
    // the call once the bar is active.
    if (!GetNode().IsActiveInTree()) return;
    if (highlighted && !_selected) {
        _animator->SetTrigger("Selected");
        _selected = true;
    } else if (!highlighted && _selected) {
        _animator->SetTrigger("Deselected");
        _selected = false;
    }
    // Outside the branches above, so a button already selected still raises the bar again after
    // DropBack has lowered it.
    if (highlighted && _overrideSortOrderOnSelection && _bottomBarController)
        _bottomBarController->OverrideSortingOrder(_selectedOrder);
}

void BottomBarButtonController::Unlock(bool unlocked) {
    _locked = !unlocked;
    _materialSwapper.SetValue(!unlocked);
}

Node* BottomBarButtonController::SpeechBubbleAnchor() const {
    return _speechBubbleAnchor ? _speechBubbleAnchor.Get() : &GetNode();
}

void BottomBarButtonController::OnHideAnimationComplete() {
    if (_bottomBarController) _bottomBarController->ResetOverrideSortingOrder(*this);
}

void BottomBarController::Describe(TypeBuilder<BottomBarController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_leaderBoardsButton, _socialButton, _homeButton, _globeButton, _menuButton, _socialNotifier,
                _menuNotifier, _leaderboardNotifierWidget, _globeScreenFlowButtonsController,
                _mapScreenFlowButtonsController, _rootCanvas, _alphaGroup, _showEase, _hideEase, _showTime, _showDelay,
                _hideTime, _hideDelay, _delayBeforeReady, _delayBeforeHide, _animator, _paletteApplier,
                _floatingTextEffect, _lockReason);
    // References named here are checked for null wherever they are used. _animator is not, so it
    // must be set.
    type.Optional({"_socialNotifier", "_menuNotifier", "_leaderboardNotifierWidget",
                   "_globeScreenFlowButtonsController", "_mapScreenFlowButtonsController", "_rootCanvas",
                   "_paletteApplier"});
    type.NeedsTriggers("_animator", {"Show", "Hide"});
    type.NeedsSounds({"GenericButtonTap", "MenuButton_Menu"});
}

void BottomBarController::Init(IContext& context) {
    context.Inject(_screensBuilder, _modalsBuilder, _modalsManager, _screensManager, _playerManager, _locationManager,
                   _lockManager, _genericHudManager, _cityTravel);
    context.Inject(_poiOpenings, _leaderboardManager, _socialManager);
    auto& notifiers = context.Resolve<NotifierAggregator>();
    if (_socialNotifier) _socialNotifier->Init(notifiers.GetChatNotifier());
    if (_menuNotifier) _menuNotifier->Init(notifiers.GetNotifierByType(NotifierType::HudMenu));
    if (_leaderboardNotifierWidget)
        _leaderboardNotifierWidget->Init(notifiers.GetNotifierByType(NotifierType::AllLeaderboardsNotifier));
    Subscribe();

    // The bar starts inactive with its flags down, and transparent if it has a group;
    // OnScreenCreated later fades it in. DropBack matters when Init runs again on a lifted bar.
    GetNode().SetActive(false);
    IsReady = IsShown = _isInteractive = false;
    DropBack();
    if (_mapScreenFlowButtonsController) _mapScreenFlowButtonsController->Init(context);
    if (_globeScreenFlowButtonsController) _globeScreenFlowButtonsController->Init(context);
    if (_alphaGroup) _alphaGroup->alpha = 0;
}

void BottomBarController::Subscribe() {
    // Drops earlier handlers first, so a second Init does not make each event arrive twice.
    Unsubscribe();
    _modalsManager->ModalShown.Add(this, &BottomBarController::OnModalShown);
    _modalsManager->ModalHidden.Add(this, &BottomBarController::OnModalHidden);
    _screensManager->ScreenCreated.Add(this, &BottomBarController::OnScreenCreated);
    _screensManager->OnScreenChangingStarted.Add(this, &BottomBarController::OnScreenChangingStarted);

    const std::pair<ButtonType, Ref<BottomBarButtonController>*> buttons[] = {
        {ButtonType::LeaderBoards, &_leaderBoardsButton},
        {ButtonType::Social, &_socialButton},
        {ButtonType::Home, &_homeButton},
        {ButtonType::Globe, &_globeButton},
        {ButtonType::Menu, &_menuButton}};
    // Paired with the buttons by index, so both lists must keep the same order.
    void (BottomBarController::* handlers[])(bool) = {
        &BottomBarController::LeaderBoardsButtonClickHandler, &BottomBarController::SocialButtonClickHandler,
        &BottomBarController::HomeButtonClickHandler, &BottomBarController::GlobeButtonClickHandler,
        &BottomBarController::MenuButtonClickHandler};
    for (size_t i = 0; i < std::size(buttons); ++i) {
        const auto& [type, button] = buttons[i];
        if (*button)
            (*button)->Init(Bind(this, [this, handler = handlers[i]](bool locked) { (this->*handler)(locked); }));
        // Entered even when the reference is empty; GetButtonControllerByType treats such an entry
        // as missing.
        _buttonControllerByType[type] = *button;
    }
    // Their features come with the leaderboards and the teams; without them they are not shown at all.
    if (_leaderBoardsButton) _leaderBoardsButton->SetActive(_leaderboardManager);
    if (_socialButton) _socialButton->SetActive(_socialManager);
}

void BottomBarController::Unsubscribe() {
    if (_modalsManager) {
        _modalsManager->ModalShown.RemoveAll(this);
        _modalsManager->ModalHidden.RemoveAll(this);
    }
    if (_screensManager) {
        _screensManager->ScreenCreated.RemoveAll(this);
        _screensManager->OnScreenChangingStarted.RemoveAll(this);
    }
}

void BottomBarController::OnDestroy() {
    _showTimer.Kill();
    _hideTimer.Kill();
    _fade.Kill();
    Unsubscribe();
    // The holder is no child of the bar, so it does not go with it. While the bar is lifted, the
    // holder is the bar's own parent and is left alone.
    if (_lift && !_liftedFrom) _lift->Destroy();
}

void BottomBarController::FadeTo(float from, float to, float time, float delay, const Curve& ease) {
    if (!_alphaGroup) return;
    _fade.Kill();
    // Set now as well as in the tween, so that the starting alpha already holds during the delay.
    _alphaGroup->alpha = from;
    _fade = Tweens::Fade(*_alphaGroup, to, time).From(from).SetDelay(delay).SetEase(ease);
}

void BottomBarController::OnScreenChangingStarted(ScreenType, IScreensController*) {
    FadeTo(1, 0, _hideTime, _hideDelay, _hideEase);
}

void BottomBarController::OnScreenCreated(ScreenType screenType, IScreensController*) {
    // Must be stored first, since the refresh below reads it.
    _currentScreenType = screenType;
    RefreshForCurrentScreen();
    FadeTo(0, 1, _showTime, _showDelay, _showEase);
}

void BottomBarController::RefreshForCurrentScreen() {
    // When a tap on another button closes a pop-up, the refresh for its ModalHidden is skipped
    // once, or the bar would select the screen's own button in between. With the menu open, for
    // example, a tap on Social sets both flags, and the menu's closing ends here.
    if (_willShowAnotherModal && _intentionalDisable) {
        _willShowAnotherModal = false;
        return;
    }
    if (_globeScreenFlowButtonsController) _globeScreenFlowButtonsController->OnShow();
    if (_mapScreenFlowButtonsController) _mapScreenFlowButtonsController->OnShow();
    // Four screens change only the selection and leave showing the bar to Show; any other screen
    // hides it.
    switch (_currentScreenType) {
        case ScreenType::MainScreen: return SelectButton(ButtonType::Globe, true);
        case ScreenType::MapScreen: return SelectButton(ButtonType::Home, true);
        case ScreenType::SideMapScreen:
        case ScreenType::MayorScreen: return DeselectCurrentButton();
        default: return Hide();
    }
}

// Names the same four screens as the switch in RefreshForCurrentScreen, and the two must stay in
// step. It asks the screens manager instead of _currentScreenType, which changes only when a
// screen has been created.
bool BottomBarController::CanShowBottomBarOnCurrentScreen() const {
    const ScreenType screen = _screensManager->GetCurrentScreenType();
    return screen == ScreenType::MapScreen || screen == ScreenType::SideMapScreen ||
           screen == ScreenType::MayorScreen || screen == ScreenType::MainScreen;
}

bool BottomBarController::IsMenuShown() const { return _modalsManager->IsShowingModal(typeid(MenuController), true); }

bool BottomBarController::IsSocialShown() const { return _socialManager && _socialManager->IsSocialModalOpen(); }

bool BottomBarController::IsLeaderBoardsShown() const {
    return _leaderboardManager && _leaderboardManager->IsLeaderboardShown();
}

bool BottomBarController::IsShowingAModal() const { return _modalsManager->IsShowingAModal(true); }

void BottomBarController::OnModalShown(IController&) {
    if (CanShowBottomBarOnCurrentScreen()) ApplyModalRule();
}

void BottomBarController::ApplyModalRule() {
    ButtonType target = ButtonType::None;
    // The first match wins: menu, then social, then leaderboards.
    if (IsMenuShown())
        target = ButtonType::Menu;
    else if (IsSocialShown())
        target = ButtonType::Social;
    else if (IsLeaderBoardsShown())
        target = ButtonType::LeaderBoards;
    if (target != ButtonType::None) {
        // Show goes before SelectButton because Highlight ignores a button whose node is inactive.
        // A pop-up that is none of these three makes the bar hide.
        Show();
        SelectButton(target, true);
    } else if (IsShown) {
        Hide();
    }
}

void BottomBarController::OnModalHidden(IController&) {
    const auto flowButtonSets = {static_cast<Component*>(_mapScreenFlowButtonsController.Get()),
                                 static_cast<Component*>(_globeScreenFlowButtonsController.Get())};
    for (Component* flowButtons : flowButtonSets)
        if (flowButtons && !flowButtons->GetNode().IsActive()) flowButtons->SetActive(true);
    // A pop-up that remains open decides about the bar; only when none is left does the screen
    // decide.
    if (_modalsManager->IsShowingAModal(false)) {
        if (CanShowBottomBarOnCurrentScreen()) ApplyModalRule();
    } else {
        RefreshForCurrentScreen();
    }
    // Cleared after the refresh, which reads it, so that it covers one closing only.
    _intentionalDisable = false;
}

void BottomBarController::Show() {
    // Done on every call, even for a bar already shown, so locks opened meanwhile take effect.
    RefreshLocks();
    if (_paletteApplier && _genericHudManager) _paletteApplier->Apply(_genericHudManager->GetCurrentPalette());
    if (!IsShown) {
        // The node must be active before the selection is restored, or Highlight would return at
        // once.
        GetNode().SetActive(true);
        _animator->ResetTrigger("Hide");
        _animator->SetTrigger("Show");
        IsShown = true;
        RestoreSelection();
        _showTimer.Kill();
        // Without this, a hide still waiting would deactivate the bar that has just returned.
        _hideTimer.Kill();
        // Until this delay has passed, _isInteractive stays false and the five buttons open
        // nothing.
        _showTimer = Rx::Invoke(this, _delayBeforeReady, &BottomBarController::OnShow);
    }
    ShowFlowButtons();
}

void BottomBarController::ShowFlowButtons() {
    if (_mapScreenFlowButtonsController) _mapScreenFlowButtonsController->OnShow();
    if (_globeScreenFlowButtonsController) _globeScreenFlowButtonsController->OnShow();
}

void BottomBarController::HideFlowButtons() {
    if (_mapScreenFlowButtonsController) _mapScreenFlowButtonsController->OnHide();
    if (_globeScreenFlowButtonsController) _globeScreenFlowButtonsController->OnHide();
}

void BottomBarController::OnShow() { _isInteractive = IsReady = true; }

void BottomBarController::Hide() {
    // The bar stays while its own pop-ups, social, menu or leaderboards, are open. The flow
    // buttons below are hidden in any case.
    if (IsShown && !IsSocialShown() && !IsMenuShown() && !IsLeaderBoardsShown()) {
        _animator->ResetTrigger("Show");
        _animator->SetTrigger("Hide");
        IsShown = _isInteractive = IsReady = false;
        _showTimer.Kill();
        _hideTimer.Kill();
        // The node is deactivated later, so that the slide has time to play. _currentlySelected is
        // kept for the next Show.
        _hideTimer = Rx::Invoke(this, _delayBeforeHide, &BottomBarController::OnHide);
        // It slides away under whatever pop-up made it go.
        DropBack();
    }
    HideFlowButtons();
}

void BottomBarController::OnHide() { GetNode().SetActive(false); }

void BottomBarController::RefreshLocks() {
    // Without a manager the feature counts as locked.
    const bool socialUnlocked = _socialManager && _socialManager->IsSocialUnlocked();
    // Looked up only when the reference is set, so a bar built without a social button does not
    // log an error.
    if (auto* button = _socialButton ? GetButtonControllerByType(ButtonType::Social) : nullptr)
        button->Unlock(socialUnlocked);
    if (_socialNotifier) _socialNotifier->SetActive(socialUnlocked);
    const bool leaderboardsUnlocked = _leaderboardManager && _leaderboardManager->IsTrophiesUnlocked();
    if (auto* button = GetButtonControllerByType(ButtonType::LeaderBoards)) button->Unlock(leaderboardsUnlocked);
    if (_leaderboardNotifierWidget) _leaderboardNotifierWidget->SetActive(leaderboardsUnlocked);
    const bool menuUnlocked = !_lockManager->IsLocked(MENU_LOCK_UID, LockItemType::Other);
    if (_menuButton) _menuButton->Unlock(menuUnlocked);
    if (_menuNotifier) _menuNotifier->SetActive(menuUnlocked);
}

void BottomBarController::SelectButton(ButtonType buttonType, bool highlightButton) {
    // Without this return, a repeated event would deselect the button and select it again.
    if (buttonType == _currentlySelected) return;
    if (_currentlySelected != ButtonType::None)
        if (auto* selected = GetButtonControllerByType(_currentlySelected)) selected->Highlight(false);
    if (buttonType != ButtonType::None && highlightButton)
        if (auto* button = GetButtonControllerByType(buttonType)) button->Highlight(true);
    _currentlySelected = buttonType;
}

void BottomBarController::DeselectCurrentButton() {
    if (_currentlySelected != ButtonType::None)
        if (auto* selected = GetButtonControllerByType(_currentlySelected)) selected->Highlight(false);
    _currentlySelected = ButtonType::None;
}

void BottomBarController::RestoreSelection() {
    if (_currentlySelected == ButtonType::None) return;
    // Applies a selection made while the bar was inactive, such as Home chosen on MapScreen, and
    // raises the bar again for a button that overrides the order.
    if (auto* selected = GetButtonControllerByType(_currentlySelected)) selected->Highlight(true);
}

BottomBarButtonController* BottomBarController::GetButtonControllerByType(ButtonType type) const {
    if (const auto* button = _buttonControllerByType.Find(type); button && *button) return button->Get();
    BDebug::LogError(LogCat::General, "Couldn't find bottom bar button controller with type: {}", ToString(type));
    return nullptr;
}

// Closes the pop-up of the selected button and returns that button, or None for Home, Globe or no
// selection. A handler compares the result with its own type: equal means that the tap was on the
// open pop-up's button, so it only closes.
BottomBarController::ButtonType BottomBarController::DisableCurrentlyOpenedPopups(ButtonType target) {
    const ButtonType selected = _currentlySelected;
    // Both flags are set before the pop-up is closed, so they hold even if ModalHidden arrives
    // during that call.
    _intentionalDisable =
        selected == ButtonType::LeaderBoards || selected == ButtonType::Social || selected == ButtonType::Menu;
    _willShowAnotherModal = target != selected;
    switch (selected) {
        case ButtonType::LeaderBoards:
            if (_leaderboardManager) _leaderboardManager->HideLeaderboard();
            return ButtonType::LeaderBoards;
        case ButtonType::Menu:
            if (_menuController && _menuController->IsVisible()) _menuController->HideModal();
            return ButtonType::Menu;
        case ButtonType::Social:
            if (_socialManager) _socialManager->HideSocialModal();
            return ButtonType::Social;
        default: return ButtonType::None;
    }
}

void BottomBarController::RunThroughRewardInterruption(std::function<void()> action) {
    RunAfterLevelReward(*_screensManager, this, std::move(action));
}

void BottomBarController::ShowLockReason(ButtonType type, std::string_view lockUid, int lockKind) {
    auto* button = GetButtonControllerByType(type);
    if (!button || !_floatingTextEffect) return;
    const std::string reason =
        _lockManager->LockedReasonText(lockUid, static_cast<LockItemType>(lockKind), LockReasonTextType::Short);
    if (_lockReason) _lockReason->FormatSetArgs({reason});
    _floatingTextEffect->PlayFloatingAnimation(button->SpeechBubbleAnchor());
}

void BottomBarController::LeaderBoardsButtonClickHandler(bool locked) {
    // A locked Ranks button says what opens the teams: the boards come with them.
    if (locked) return ShowLockReason(ButtonType::LeaderBoards, "social", static_cast<int>(LockItemType::Social));
    AudioProxy::PlaySound("GenericButtonTap");
    Analytics::LogEvent(DauInteractionsEvent(Family::Name, Family::LeaderBoards, ""));
    // The call stands first in the condition so that it always runs: an open pop-up closes even
    // while the bar is not yet interactive.
    if (DisableCurrentlyOpenedPopups(ButtonType::LeaderBoards) == ButtonType::LeaderBoards || !IsShown ||
        !_isInteractive)
        return;
    RunThroughRewardInterruption([this] {
        // Selected here before the boards appear, while social and menu leave that to
        // ApplyModalRule when their modal is shown.
        SelectButton(ButtonType::LeaderBoards, true);
        if (_leaderboardManager)
            _leaderboardManager->ShowLeaderboard(LeaderboardFilter::PlayersCountry, ShowMode::Delayed,
                                                 ModalsTags::Social);
    });
}

void BottomBarController::SocialButtonClickHandler(bool locked) {
    if (locked) return ShowLockReason(ButtonType::Social, "social", static_cast<int>(LockItemType::Social));
    AudioProxy::PlaySound("GenericButtonTap");
    Analytics::LogEvent(DauInteractionsEvent(Family::Name, Family::Social, ""));
    if (DisableCurrentlyOpenedPopups(ButtonType::Social) == ButtonType::Social || !IsShown || !_isInteractive) return;
    RunThroughRewardInterruption([this] {
        // Checked inside the action, so it sees what is open when the action runs, not at the tap.
        if (IsShowingAModal()) return;
        if (_socialManager) _socialManager->ShowSocialModal({});
    });
}

void BottomBarController::MenuButtonClickHandler(bool locked) {
    if (locked) return ShowLockReason(ButtonType::Menu, MENU_LOCK_UID, static_cast<int>(LockItemType::Other));
    AudioProxy::PlaySound("MenuButton_Menu");
    Analytics::LogEvent(DauInteractionsEvent(Family::Name, Family::Menu, ""));
    if (DisableCurrentlyOpenedPopups(ButtonType::Menu) == ButtonType::Menu || !IsShown || !_isInteractive) return;
    RunThroughRewardInterruption([this] {
        if (!IsShowingAModal()) OpenMenu();
    });
}

void BottomBarController::OpenMenu() {
    const auto menu = _modalsBuilder->CreateModalView<MenuController>(ModalsType::Menu);
    // Kept so that DisableCurrentlyOpenedPopups can close the menu later.
    _menuController = menu;
    menu->ShowModal(ShowMode::Delayed, "Menu");
}

void BottomBarController::HomeButtonClickHandler(bool locked) {
    // Unlike the pop-up buttons, Home checks readiness before closing anything, and a locked tap
    // gives no reason.
    if (locked || !IsShown || !_isInteractive) return;
    DisableCurrentlyOpenedPopups(ButtonType::Home);
    Analytics::LogEvent(DauInteractionsEvent(Family::Name, Family::Home, ""));
    AudioProxy::PlaySound("GenericButtonTap");
    SelectButton(ButtonType::Home, true);
    const std::string lastUnlocked = _locationManager->GetLastUnlockedLocation();
    const std::string current = _playerManager->CurrentLocationUid();
    switch (_currentScreenType) {
        case ScreenType::MainScreen:
        case ScreenType::SideMapScreen:
        case ScreenType::MayorScreen: {
            // From MainScreen, Home leads to the last unlocked city; from a side map or the mayor
            // screen it goes back to the current one.
            const std::string city = _currentScreenType == ScreenType::MainScreen ? lastUnlocked : current;
            // The city is captured by value, so the action does not depend on locals of a handler
            // that may have returned.
            return RunThroughRewardInterruption([this, city] {
                if (!IsShowingAModal()) _cityTravel->OpenMapScreen(city);
            });
        }
        case ScreenType::MapScreen:
            // Already on the map, Home flies to the last unlocked city, and has nothing to do when
            // that is the current one.
            if (current == lastUnlocked) return;
            return _cityTravel->FlyToCity(current, lastUnlocked);
        default: return;
    }
}

void BottomBarController::GlobeButtonClickHandler(bool locked) {
    if (locked || _currentlySelected == ButtonType::Globe || !IsShown || !_isInteractive) return;
    DisableCurrentlyOpenedPopups(ButtonType::Globe);
    Analytics::LogEvent(DauInteractionsEvent(Family::Name, Family::Globe, ""));
    AudioProxy::PlaySound("GenericButtonTap");
    SelectButton(ButtonType::Globe, true);
    // The screen that Globe opens is already there, so closing the pop-up and selecting the button
    // is enough.
    if (_currentScreenType == ScreenType::MainScreen) return;
    RunThroughRewardInterruption([this] {
        if (!IsShowingAModal()) _screensBuilder->ShowScreen(ScreenType::MainScreen);
    });
}

void BottomBarController::POIButtonClickHandler() {
    // Neither a lock nor _isInteractive is tested on this path. Globe is selected, as none of the
    // five buttons stands for POIScreen.
    RunThroughRewardInterruption([this] {
        AudioProxy::PlaySound("GenericButtonTap");
        SelectButton(ButtonType::Globe, true);
        Analytics::LogEvent(DauInteractionsEvent(Family::Name, Family::Wanderfeed, ""));
        if (_poiOpenings) _poiOpenings->PushEntity("");
        ShowScreenWithType(ScreenType::POIScreen, false);
    });
}

void BottomBarController::ShowScreenWithType(ScreenType screenType, bool force) {
    // Without force, a screen that is already current is not opened again.
    if (force || _screensBuilder->CurrenScreenType() != screenType) _screensBuilder->ShowScreen(screenType);
}

void BottomBarController::OverrideSortingOrder(int sortingOrder) {
    if (!_rootCanvas) return;
    if (!_rootCanvas->IsActiveAndEnabled()) {
        _rootCanvas->GetNode().SetActive(true);
        _rootCanvas->SetEnabled(true);
    }
    // Saved only on the first override. With an order of 5, overrides of 20 and then 30 still
    // leave 5 to return to; saving each time would keep 20.
    if (!_rootOrder) _rootOrder = _rootCanvas->order;
    _rootCanvas->order = sortingOrder;
    LiftAbovePopups();
}

// The argument is not used: by the time one button's animation ends another may be selected, and
// only the selected one decides.
void BottomBarController::ResetOverrideSortingOrder(BottomBarButtonController&) {
    // A button that rises keeps the bar up while it is the selected one.
    if (_currentlySelected != ButtonType::None)
        if (const auto* button = _buttonControllerByType.Find(_currentlySelected);
            button && *button && (*button)->RisesOnSelection())
            return;
    DropBack();
}

void BottomBarController::LiftAbovePopups() {
    // _liftedFrom doubles as the mark of a lifted bar, so a second lift cannot overwrite the
    // remembered place with the holder itself.
    if (_liftedFrom || !GetNode().Parent()) return;
    // Created once and reused for later lifts.
    if (!_lift) {
        Node& lift = Node::Create("BottomBarOnTop");
        lift.Add<Canvas>();
        lift.Add<SortingGroup>().layer = SortingLayer::Modal;
        _lift = &lift;
    }
    // The flow buttons keep the layer that the bar stands in at home, so that they stay in sight under the pop-up
    // while the bar's buttons rise above it.
    SortingLayer home = SortingLayer::Default;
    // Climbs to the nearest ancestor group whose layer is not Default. This must happen before the
    // bar moves, as the holder's group would otherwise be found.
    for (const Node* node = GetNode().Parent(); node && home == SortingLayer::Default; node = node->Parent())
        if (const auto* group = node->Get<SortingGroup>()) home = group->layer;
    for (Component* flowButtons : FlowButtonSets()) {
        auto& canvas = flowButtons->GetNode().GetOrAdd<SortingGroup>();
        canvas.SetEnabled(true);
        canvas.layer = home;
    }
    // Parent and index are read before SetParent changes both.
    _liftedFrom = GetNode().Parent();
    _liftedIndex = GetNode().SiblingIndex();
    GetNode().SetParent(_lift.Get(), /*keepWorld=*/true);
}

std::vector<Component*> BottomBarController::FlowButtonSets() const {
    std::vector<Component*> sets;
    for (Component* flowButtons : {static_cast<Component*>(_mapScreenFlowButtonsController.Get()),
                                   static_cast<Component*>(_globeScreenFlowButtonsController.Get())})
        if (flowButtons) sets.push_back(flowButtons);
    return sets;
}

void BottomBarController::DropBack() {
    // Each part has its own check, so calling this on a bar that was never raised does nothing.
    // The exchange clears the saved order, so that the next override saves a fresh one.
    if (_rootCanvas && _rootOrder) _rootCanvas->order = *std::exchange(_rootOrder, std::nullopt);
    if (!_liftedFrom) return;
    for (Component* flowButtons : FlowButtonSets())
        if (auto* canvas = flowButtons->GetNode().Get<SortingGroup>()) canvas->layer = SortingLayer::Default;
    Node* home = _liftedFrom.Get();
    _liftedFrom = {};
    GetNode().SetParent(home, /*keepWorld=*/true);
    // The index counts among the children of the old parent, so it is set only after the move.
    GetNode().SetSiblingIndex(_liftedIndex);
}

}  // namespace QFN
