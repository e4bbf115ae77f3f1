/*
 * Decides which inner page of the point-of-interest screen is seen and keeps the stack of tabs
 * that leads back. SwitchScreen is the centre: it adjusts `_tabStack`, redraws the bar, shows the
 * chosen page, hides the others and then announces the change; the tabs' press actions and GoBack
 * end there too. The tab names come from `_entityUid` and `_locationUid`, so these must be set
 * before a switch that needs them. InitializeByContext has to run first, as it injects the
 * services the rest uses. The buttons controller at the end turns clicks and the back key into
 * GoBack and Exit.
 */
#include "world/poi/screens/POIScreensSystem.h"

#include <stdexcept>

#include "account/player/IPlayerManager.h"
#include "config/IConfig.h"
#include "config_tables/CityTables.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "hud/NavigationBar.h"
#include "hud/Notifiers.h"
#include "log/BDebug.h"
#include "ui/framework/actions/BackKeyRouter.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/globe/SafeMapOpener.h"
#include "world/poi/POIManager.h"
#include "world/poi/PoiParameterStack.h"
#include "world/poi/screens/POICityScreen.h"
#include "world/poi/screens/POIFullScreenPlayer.h"
#include "world/poi/screens/POIGlobeScreen.h"
#include "world/poi/screens/POIWanderfeedScreen.h"

namespace QFN {

void POIScreensSystem::Describe(TypeBuilder<POIScreensSystem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_navigationBar, _inputBlocker);
}

// May run again for a new visit: the uids, the tabs and the current type start afresh, while the
// pages are resolved only while the map is empty and their pointers are kept.
void POIScreensSystem::InitializeByContext(IContext& context) {
    _entityUid.clear();
    _locationUid.clear();
    _currentScreenType = POIScreenType::None;
    _context = &context;
    context.Inject(_eventDispatcher, _poiManager, _screensBuilder, _localizationManager, _config, _playerManager);
    if (_navigationBar) _navigationBar->Init(context);
    if (_screenControllers.empty()) {
        _screenControllers[POIScreenType::Globe] = &context.Resolve<POIGlobeScreen>();
        _screenControllers[POIScreenType::Location] = &context.Resolve<POICityScreen>();
        _screenControllers[POIScreenType::Wanderfeed] = &context.Resolve<POIWanderfeedScreen>();
    }
    _tabStack.clear();
    InitialScreenParameter = context.Resolve<PoiParameterStack>().PopParameter();
}

void POIScreensSystem::InitializeScreens() {
    for (const auto& [type, screen] : _screenControllers) screen->InitializeByScreenSystem();
}

IPOIScreen* POIScreensSystem::ScreenOf(POIScreenType type) const {
    const auto found = _screenControllers.find(type);
    return found == _screenControllers.end() ? nullptr : found->second;
}

void POIScreensSystem::SetEntityUid(std::string entityUid) {
    _entityUid = std::move(entityUid);
    // For an unknown entity the city set earlier stays as it was.
    if (const auto entity = _poiManager->GetEntity(_entityUid)) _locationUid = entity->LocationUid();
}

void POIScreensSystem::SetLocationUid(std::string locationUid) {
    _entityUid.clear();
    _locationUid = std::move(locationUid);
}

void POIScreensSystem::SetInputBlock(bool block) {
    if (_inputBlocker) _inputBlocker->SetActive(block);
}

// The current type is stored before the page's OnShow runs, so a nested call for the same type
// returns at once instead of showing the page twice.
void POIScreensSystem::SwitchScreen(POIScreenType type, bool allowNavigation, bool hideEntityText) {
    if (type == POIScreenType::Entity) type = POIScreenType::Wanderfeed;
    if (type == _currentScreenType) return;
    _currentScreenType = type;
    SetNavigationBar(type, hideEntityText);
    RefreshNavigationBar();
    // The page that shows is switched on first, so that it is awake when it fills itself.
    if (IPOIScreen* shown = ScreenOf(type)) {
        shown->ScreenNode().SetActive(true);
        shown->OnShow(allowNavigation);
    }
    // OnHide reaches every other page, not just the one that was showing, so each page must bear
    // it without ever having been shown.
    for (const auto& [screenType, screen] : _screenControllers) {
        if (screenType == type) continue;
        screen->OnHide();
        screen->ScreenNode().SetActive(false);
    }
    // What opened while the player was away has now been seen.
    _context->Resolve<NotifierAggregator>().ResetPoiUnlockerNotifier();
    _eventDispatcher->TriggerEvent(POIScreenChanged(type));
}

// Relies on the numeric order of POIScreenType. An empty stack is filled with the types from Globe
// up to the page, a later page is pushed on top by itself, and an earlier one pops whatever lies
// above it: from Globe, Location, Wanderfeed a switch to Globe leaves Globe alone.
void POIScreensSystem::SetNavigationBar(POIScreenType screen, bool hideEntityText) {
    if (_tabStack.empty()) {
        for (int type = static_cast<int>(POIScreenType::Globe); type <= static_cast<int>(screen); ++type) {
            if (hideEntityText && type == static_cast<int>(POIScreenType::Entity)) continue;
            _tabStack.push_back(static_cast<POIScreenType>(type));
        }
    } else if (_tabStack.back() < screen) {
        _tabStack.push_back(screen);
    } else {
        while (!_tabStack.empty() && _tabStack.back() > screen) _tabStack.pop_back();
    }
}

void POIScreensSystem::RefreshNavigationBar() {
    std::vector<NavigationTabParams> tabs;
    for (const POIScreenType type : _tabStack) {
        NavigationTabParams tab{.ScreenType = type};
        switch (type) {
            case POIScreenType::Globe: tab.Name = _localizationManager->getLocalizedText("EARTH_LOC"); break;
            case POIScreenType::Location:
                // A city without a record leaves the name empty, which the check after the switch
                // handles.
                if (const auto city = _config->Get<FBConfig::LocationConfig>().Find(_locationUid)) {
                    tab.Name = _localizationManager->getLocalizedText(city.LocationName());
                    tab.IconImageName = city.IconName();
                }
                break;
            case POIScreenType::Entity: {
                const auto entity = _poiManager->GetEntity(_entityUid);
                if (!entity)
                    throw std::logic_error("Trying to open tab for entity " + _entityUid + " but it is not found");
                tab.Name = entity->Name();
                if (!Trim(entity->LocationUid()).empty()) tab.IconImageName = entity->IconName();
                break;
            }
            // The feed gets no tab of its own; this `continue` goes on with the loop over the
            // stack and skips the code below the switch.
            case POIScreenType::Wanderfeed: continue;
            default: throw std::out_of_range("POIScreenType");
        }
        tab.PressAction = [this, type] { SwitchScreen(type, false, false); };
        // A place without a name cannot be gone back to, nor can what lies before it.
        if (Trim(tab.Name).empty()) {
            // Only the tabs after the nameless one survive: Globe, a nameless city and a named
            // entity give a bar with the entity alone.
            tabs.clear();
            continue;
        }
        tabs.push_back(std::move(tab));
    }
    // With no tab left the bar keeps what it showed before.
    if (!tabs.empty() && _navigationBar) _navigationBar->Setup(tabs);
}

void POIScreensSystem::GoBack() {
    // One tab or none means there is no earlier page, so going back leaves the screen.
    if (_tabStack.size() < 2) {
        Exit();
        return;
    }
    _tabStack.pop_back();
    SwitchScreen(_tabStack.back(), false, false);
}

void POIScreensSystem::Exit() {
    _eventDispatcher->TriggerEventNextFrame(POIScreenSystemExitEvent());
    // Without a chosen city the map opens at the player's current one. The city and the context
    // are copied into locals, so the callback does not reach into this object.
    std::string city = _locationUid.empty() ? _playerManager->CurrentLocationUid() : _locationUid;
    IContext* context = _context;
    _screensBuilder->ShowPreviousIfAnyOf([context, city] { SafeMapOpener(*context).OpenMapScreen(city); },
                                         {ScreenType::MapScreen, ScreenType::MainScreen, ScreenType::MayorScreen});
    // Without this reset, the next SwitchScreen to the page that was last shown would return early
    // and show nothing.
    _currentScreenType = POIScreenType::None;
    for (const auto& [type, screen] : _screenControllers) screen->OnExit();
}

void POIGeneralButtonsController::Describe(TypeBuilder<POIGeneralButtonsController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_backButton, _closeButton, OnBack, OnClose);
}

void POIGeneralButtonsController::Init(IContext& context) {
    context.Inject(_screenSystem, _player);
    ReplaceOnClick(_backButton.Get(), this, &POIGeneralButtonsController::OnBack);
    ReplaceOnClick(_closeButton.Get(), this, &POIGeneralButtonsController::OnClose);
}

// The screen's way back, asked after what lies over the screen: a pop-up over these pages keeps the key.
void POIGeneralButtonsController::OnEnable() {
    // The handler answers true whatever OnBack did. It captures `this`, so it has to be removed
    // again in OnDisable under the same owner.
    System<BackKeyRouter>().Add(BackKeyStage::Screen, this, [this] {
        OnBack();
        return true;
    });
}

void POIGeneralButtonsController::OnDisable() {
    // Looks the router up instead of demanding it, since it may be gone already when this node is
    // disabled.
    if (auto* router = Runtime::Current().Find<BackKeyRouter>()) router->Remove(this);
}

void POIGeneralButtonsController::SetBackButtonActive(bool active) {
    if (_backButton) _backButton->GetNode().SetActive(active);
}

void POIGeneralButtonsController::SetCloseButtonActive(bool active) {
    if (_closeButton) _closeButton->GetNode().SetActive(active);
}

// One press does one thing: while a video plays, the press only stops it, and it takes another to
// go back.
void POIGeneralButtonsController::OnBack() {
    // The back key first ends a video that plays full screen, as its corner stop button does.
    if (POIFullScreenPlayer* player = _player; player && player->IsPlaying()) {
        player->OnStopButton();
        return;
    }
    if (_screenSystem) _screenSystem->GoBack();
}

void POIGeneralButtonsController::OnClose() {
    if (_screenSystem) _screenSystem->Exit();
}

}  // namespace QFN
