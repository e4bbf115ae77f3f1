/*
 * Picks the background template for a level, either the current city's or one from an event's
 * theme. ShouldRefreshBg tells whether the picture may be out of date, and GetPrefab looks it up
 * and records what the next question is compared with. Both ShouldRefreshBg methods change state
 * as they answer, so asking twice can give two answers.
 */
#include "level/views/BackgroundImageGetters.h"

#include "account/player/IPlayerManager.h"
#include "assets/resources/ICityAssetsProvider.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/screens/IScreensManager.h"
#include "engine/scene/Template.h"
#include "liveops/events/GameEventSettings.h"
#include "liveops/events/IGameEventManager.h"
#include "ui/widgets/theme/ThemeDefinition.h"

namespace QFN {
namespace {

constexpr auto CityBackgroundName = "LevelBackgroundPrefab";

}  // namespace

void LocationBasedBackgroundImageGetter::InitializeByContext(IContext& context) {
    context.Inject(_playerManager, _cityAssetsProvider);
}

bool LocationBasedBackgroundImageGetter::ShouldRefreshBg() {
    const std::string city = _playerManager->CurrentLocationUid();
    // The exchange stores the new city while it compares the old one. While no background has been
    // found the answer stays true, so a city whose asset was missing is asked for again.
    return std::exchange(_currentLocationBg, city) != city || !_hasBackground;
}

std::shared_ptr<const Template> LocationBasedBackgroundImageGetter::GetPrefab() {
    const auto background = _cityAssetsProvider->GetGenericAsset<Template>(CityBackgroundName);
    _hasBackground = background != nullptr;
    return background;
}

void EventBasedBackgroundImageGetter::InitializeByContext(IContext& context) {
    context.Inject(_cityAssetsProvider, _screensManager);
    // The event services may be absent; their uses check for null and fall back to the city's
    // picture.
    _gameEventManager = context.TryResolve<IGameEventManager>();
    _gameEventResourceManager = context.TryResolve<IGameEventResourceManager>();
}

// During a transition the screen being entered counts, so its background is chosen before it
// becomes the current one.
ScreenType EventBasedBackgroundImageGetter::CurrentScreen() const {
    return _screensManager->IsTransitionInProgress() ? _screensManager->GetTransitionTargetScreenType()
                                                     : _screensManager->GetCurrentScreenType();
}

bool EventBasedBackgroundImageGetter::ShouldRefreshBg() {
    // The first question is answered with true whatever the events are.
    if (!std::exchange(_refreshed, true)) return true;
    if (!_gameEventManager) return false;
    const ScreenType screen = CurrentScreen();
    const GameEventBase* foremost = _gameEventManager->GetHighestPriorityEvent([screen](GameEventBase& gameEvent) {
        return gameEvent.Status() == GameEventStatus::Active && gameEvent.CanShowInScreen(screen);
    });
    return (foremost ? foremost->Uid() : std::string()) != _lastEventUid;
}

std::shared_ptr<const Template> EventBasedBackgroundImageGetter::GetPrefab() {
    if (HasAny(CurrentScreen(), ScreenType::SideMap | ScreenType::Mayor) && _gameEventManager &&
        _gameEventResourceManager)
        if (const GameEventBase* gameEvent = _gameEventManager->GetCurrentSideMapEvent()) {
            const auto settings = std::dynamic_pointer_cast<const EndGameEventSettings>(
                _gameEventResourceManager->GetSettings(gameEvent->Uid()));
            // The uid is remembered even if the settings hold no theme. While the settings are
            // missing it keeps its old value, so ShouldRefreshBg goes on reporting a newly
            // foremost event until they arrive.
            if (settings) _lastEventUid = gameEvent->Uid();
            if (settings && settings->Theme)
                if (auto themed = settings->Theme->GetThemedObject<Template>(ThemePlacementId::Level_BG)) return themed;
        }
    return _cityAssetsProvider->GetGenericAsset<Template>(CityBackgroundName);
}

}  // namespace QFN
