/*
 * Runs the point-of-interest screen: the controller provides services and settings, and the view
 * decides which inner screen opens first. The view registers its inner screens, switches the
 * globe, city and feed off, and waits for OnShow. One frame later the start parameter is tried as
 * an entity, then as a city, and the globe is the fallback. Each way in gives POIScreensSystem its
 * entity or city uid before telling it to switch. Fresh like counts travel from POILikesManager
 * through RefreshLikes to the widgets in the view.
 */
#include "world/poi/POIScreen.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "assets/images/ImageContentCacheSystem.h"
#include "assets/loadable/AsyncLoadable.h"
#include "config/IConfig.h"
#include "config_tables/SystemTables.h"
#include "core/audio/AudioProxy.h"
#include "core/device/PlatformUtil.h"
#include "core/events/IEventDispatcher.h"
#include "engine/input/Input.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "hud/Notifiers.h"
#include "log/BDebug.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/globe/SafeMapOpener.h"
#include "world/poi/POILikesManager.h"
#include "world/poi/POIManager.h"
#include "world/poi/PoiParameterStack.h"
#include "world/poi/screens/POICityScreen.h"
#include "world/poi/screens/POIFullScreenPlayer.h"
#include "world/poi/screens/POIGlobeScreen.h"
#include "world/poi/screens/POIResourceProvider.h"
#include "world/poi/screens/POIScreensSystem.h"
#include "world/poi/screens/POIWanderfeedScreen.h"
#include "world/poi/ui/LikesWidget.h"
#include "world/poi/ui/ShareButton.h"

namespace QFN {

void POIScreenViewPresenter::Describe(TypeBuilder<POIScreenViewPresenter>& type) {
    type.Extends<ViewPresenter>();
    QFN_MEMBERS(_generalButtonsController, _poiUiVisualSettings, _poiScreensSystem, _poiGlobeScreen, _poiCityScreen,
                _poiWanderfeedScreen, _fullScreenPlayer, _videoControls);
}

void POIScreenViewPresenter::OnContextInitialization(ScopedContext& context) {
    context.AddServiceToRegister<POIUIVisualSettings>(_poiUiVisualSettings.Get());
    context.AddServiceToRegister<POIScreensSystem>(_poiScreensSystem.Get());
    context.AddServiceToRegister<POIGlobeScreen>(_poiGlobeScreen.Get());
    context.AddServiceToRegister<POICityScreen>(_poiCityScreen.Get());
    context.AddServiceToRegister<POIWanderfeedScreen>(_poiWanderfeedScreen.Get());
    // The feed screen is registered under its own type and under two interfaces, so code that
    // needs just scrolling or view spawning can ask for that alone. The casts pick the matching
    // base of the object.
    context.AddServiceToRegister<IScrollableScreen>(static_cast<IScrollableScreen*>(_poiWanderfeedScreen.Get()));
    context.AddServiceToRegister<IWanderfeedViewSpawner>(
        static_cast<IWanderfeedViewSpawner*>(_poiWanderfeedScreen.Get()));
    context.AddServiceToRegister<POIGeneralButtonsController>(_generalButtonsController.Get());
    context.AddServiceToRegister<POIFullScreenPlayer>(_fullScreenPlayer.Get());
    context.AddServiceToRegister<POIVideoControls>(_videoControls.Get());
}

void POIScreenViewPresenter::OnContextInitialized(IContext& context) {
    context.Inject(_poiManager, _playerManager, _resourceProvider);
    // These three stay off until a screen is chosen, which happens no earlier than the frame after
    // OnShow.
    _poiGlobeScreen->GetNode().SetActive(false);
    _poiCityScreen->GetNode().SetActive(false);
    _poiWanderfeedScreen->GetNode().SetActive(false);
}

void POIScreenViewPresenter::OnShow() {
    _poiScreensSystem->InitializeScreens();
    // Every inner screen has set itself up by the next frame.
    CallNextFrame(this, [this] { ApplyInitialParameter(); });
}

void POIScreenViewPresenter::ApplyInitialParameter() {
    const auto& parameter = _poiScreensSystem->InitialScreenParameter;
    if (!parameter) {
        OpenGlobe();
        return;
    }
    // From the most specific target to the least: a refused entity falls back to its parameter's
    // city, and a refused city falls back to the globe.
    if (TryOpenEntity(parameter->PoiEntityUid, parameter->HideEntityText)) return;
    const auto city = parameter->GetLocationUid(*_poiManager);
    // A parameter without a city becomes an empty uid, which TryOpenLocation refuses, so the globe
    // opens.
    if (TryOpenLocation(city.value_or(""))) return;
    OpenGlobe();
}

bool POIScreenViewPresenter::TryOpenEntity(const std::string& entityUid, bool hideEntityText) {
    if (entityUid.empty()) return false;
    const auto entity = _poiManager->GetEntity(entityUid);
    if (!entity) {
        BDebug::LogError(LogCat::Poi, "TryOpenEntity: entity {} not found", entityUid);
        return false;
    }
    // An unvisited entity that belongs to a city is refused without an error, which lets
    // ApplyInitialParameter try the city instead. One without a city opens even when unvisited, as
    // there is no city page to lead to it.
    if (!entity->IsVisited() && entity->IsConnectedToLocation()) return false;
    _poiScreensSystem->SetEntityUid(entityUid);
    _poiScreensSystem->SwitchScreen(POIScreenType::Wanderfeed, false, hideEntityText);
    return true;
}

bool POIScreenViewPresenter::TryOpenLocation(const std::string& locationUid) {
    // An empty uid is the one case refused here; after any other, the caller stops looking for a
    // screen to open.
    if (locationUid.empty()) return false;
    _poiScreensSystem->SetLocationUid(locationUid);
    _poiScreensSystem->SwitchScreen(POIScreenType::Location, false, false);
    return true;
}

// The last resort of ApplyInitialParameter, so it depends on no parameter: the globe starts from
// the player's current city. The globe is told that it may show before the switch makes it the
// current screen.
void POIScreenViewPresenter::OpenGlobe() {
    _poiScreensSystem->SetLocationUid(_playerManager->CurrentLocationUid());
    _poiGlobeScreen->SetReadyToInitialShow();
    _poiScreensSystem->SwitchScreen(POIScreenType::Globe, false, false);
}

void POIScreenViewPresenter::RefreshPOILikeCount() {
    // The widgets are searched for at each call instead of being kept, so ones added since the
    // last refresh are included.
    for (LikesWidget* widget : GetNode().GetAllInChildren<LikesWidget>()) widget->Refresh();
}

void POIScreenViewPresenter::CacheResources(IResourceCache& cache) {
    // The provider arrives with OnContextInitialized; the check lets a call that comes without one
    // pass without effect.
    if (_resourceProvider) _resourceProvider->CacheResources(cache);
}

void POIScreenViewPresenter::DisposeResources() {
    if (_resourceProvider) _resourceProvider->DisposeResources();
}

void POIScreenController::OnInitializeByContext(ScreenContext& context) {
    // Made once and then kept by the controller, so a repeated initialization registers the same
    // provider again. The view injects it from the context.
    if (!_poiResourceProvider) _poiResourceProvider = std::make_shared<POIResourceProvider>();
    context.AddServiceToRegister<POIResourceProvider>(_poiResourceProvider);
    context.AddServiceToRegister<POIScreenController>(this);
    // Registered as the interface too, so that the ads code can ask its question without knowing
    // this controller.
    context.AddServiceToRegister<IPOIAdsCondition>(static_cast<IPOIAdsCondition*>(this));
}

void POIScreenController::OnContextInitialized() {
    Context->Inject(_playerManager, _poiLikesManager, _lockManager);
    const auto system = Context->Resolve<IConfig>().TryGetDefaultFromDictionary<FBConfig::SystemConfig>();
    if (!system) BDebug::LogWarning(LogCat::General, "systemConfig is null");
    // Without a system config the name stays empty and just the first warning is logged; the
    // second is for a config that is there but names no view.
    const std::string name = system ? std::string(system.WanderfeedVideoView()) : std::string();
    if (system && name.empty()) BDebug::LogWarning(LogCat::General, "wanderfeedVideoView is null");
    // A name that does not parse and an explicit None are treated alike: both are logged and end
    // as WebView, so None never remains after this method.
    _wanderfeedViewType = ParseEnum<POIWanderfeedViewType>(name).value_or(POIWanderfeedViewType::None);
    if (_wanderfeedViewType == POIWanderfeedViewType::None) {
        BDebug::Log(LogCat::Poi, "Wanderfeed view type is None");
        _wanderfeedViewType = POIWanderfeedViewType::WebView;
    }
}

void POIScreenController::RefreshLikes(const std::vector<std::string>& contentUids) {
    _poiLikesManager->GetAllLikeInfo(contentUids, Bind(this, [this](bool loaded) {
                                         // The answer can come after the screen was hidden or its
                                         // view is gone, so both are checked again here. Skipping
                                         // the refresh loses nothing, because the likes manager
                                         // has already stored the counts.
                                         if (loaded && View && IsVisible()) View->RefreshPOILikeCount();
                                     }));
}

POIScreenType POIScreenController::GetCurrentTabType() const {
    return View ? View->ScreensSystem().GetCurrentTabType() : POIScreenType::Globe;
}

// Three conditions must all hold: the "poibanners" lock is open, the player is not a payer, and
// the game runs outside the editor. The checks are made anew at each call, so a purchase or an
// opened lock counts from the next one.
bool POIScreenController::AreAdsActive() {
    if (_lockManager->IsLocked("poibanners", LockItemType::Ads)) return false;
    if (_playerManager->Player().IsPayer()) return false;
    return PlatformUtil::GetPlatform() != PlatformUtil::EDITOR_IDENTIFIER;
}

void POIScreenController::OnHide() {
    // The image cache is optional here: if the context has none, there is nothing to drop.
    // Otherwise the images tagged "POIContent" leave memory when the screen hides.
    if (const auto images = Context->TryResolve<ImageContentCacheSystem>()) images->CleanRamCacheForTag("POIContent");
}

void POIScreenController::OnTransitionCompleted() { AudioProxy::PlayMusic("Main", true); }

}  // namespace QFN
