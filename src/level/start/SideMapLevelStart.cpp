/*
 * Starts the rounds of the current side-map event and dresses their pop-up in its look. The
 * pop-up's controller shows the round's state as the event holds it, then passes the uid to
 * SideMapLevelStarter, which chooses the screen by the event's gameplay type. Both ask the event
 * manager anew at each call and keep no event, so each call has to cope with there being none.
 * DebugLevelStarter needs no event, just the level's config.
 */
#include "level/start/SideMapLevelStart.h"

#include "account/level/LevelRemoteData.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "account/player/Player.h"
#include "config/IConfig.h"
#include "core/events/IGameEventResourceManager.h"
#include "level/LoadLevelCommands.h"
#include "level/boosters/BoostersManager.h"
#include "liveops/events/GameEventSettings.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/sidemap/SideMapGameEvent.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"
#include "ui/framework/screens/IScreensBuilder.h"

namespace QFN {
namespace {

/// The screens on which the round's pop-up wears its event's colours.
constexpr ScreenType EventScreens = ScreenType::SideMap | ScreenType::Mayor;

}  // namespace

void SideMapLevelStarter::InitializeByContext(IContext& context) {
    LevelStarter::InitializeByContext(context);
    // The manager may be absent from the context; StartLevel then logs and stops, as it does
    // without an event.
    _gameEventManager = context.TryResolve<IGameEventManager>();
}

void SideMapLevelStarter::StartLevel(const std::string& levelUid, bool isDailyEvent) {
    const auto levels = _config->Get<FBConfig::LevelConfig>();
    // A cast of null gives null, so a missing manager, no current event and an event of another
    // class all end in the one check below.
    auto* gameEvent =
        dynamic_cast<SideMapGameEvent*>(_gameEventManager ? _gameEventManager->GetCurrentSideMapEvent() : nullptr);
    if (!gameEvent) return BDebug::LogError(LogCat::General, "Game event for side map level {} not found", levelUid);
    if (!levels.contains(levelUid)) return BDebug::LogError(LogCat::General, "Level config {} not found", levelUid);

    LevelRemoteData data(levels.Find(levelUid), Stage::Good);
    // Any gameplay type other than SideMap opens the mayor screen, so a new type would land there
    // too.
    const ScreenType screen = gameEvent->GameplayType() == GameEventGameplayType::SideMap
                                  ? ScreenType::SideMapLevelScreen
                                  : ScreenType::MayorLevelScreen;
    _screensBuilder->ShowScreen(screen, std::make_shared<LoadLevelAsyncCommand>(std::move(data)), ScreenType::None);
    // Repeats the booster step of LevelStarter::StartLevel, because this override doesn't call the
    // base.
    if (_boosterManager->StartedLevelWithBoosters(_playerManager->PlayerInventory().EquippedAutoBoosters()))
        _boosterManager->GameStarted = true;
}

// Leaves the booster manager alone, so a debug start never raises its GameStarted flag.
void DebugLevelStarter::StartLevel(const std::string& levelUid, bool isDailyEvent) {
    const auto levels = _config->Get<FBConfig::LevelConfig>();
    if (!levels.contains(levelUid)) return BDebug::LogError(LogCat::General, "Level config {} not found", levelUid);
    _screensBuilder->ShowScreen(
        ScreenType::LevelScreen,
        std::make_shared<LoadLevelAsyncCommand>(LevelRemoteData(levels.Find(levelUid), Stage::Good)), ScreenType::None);
}

void SideMapStartLevelController::OnInitializeByContext(IContext& context) {
    StartLevelController::OnInitializeByContext(context);
    // Set after the base's own initialization, so that the side-map starter is the one that stays.
    _levelStarter = &context.Resolve<SideMapLevelStarter>();
    context.Inject(_timeManager, _screensBuilder);
    _gameEventManager = context.TryResolve<IGameEventManager>();
    _gameEventResourceManager = context.TryResolve<IGameEventResourceManager>();
}

PBGame::LevelState* SideMapStartLevelController::GetLevelState(const std::string&) {
    auto* gameEvent =
        dynamic_cast<SideMapGameEvent*>(_gameEventManager ? _gameEventManager->GetCurrentSideMapEvent() : nullptr);
    // The pointer is borrowed from the event's smart pointer, so it is good only while that state
    // is held elsewhere.
    return gameEvent ? gameEvent->CurrentLevelState().get() : nullptr;
}

void SideMapStartLevelController::SetupView() {
    StartLevelController::SetupView();
    // The base has filled the pop-up by now, and the event's look goes on top. On other screens,
    // or without an event manager, the plain look stays.
    if (!HasAny(_screensBuilder->CurrenScreenType(), EventScreens) || !_gameEventManager) return;
    GameEventBase* gameEvent = _gameEventManager->GetCurrentSideMapEvent();
    if (!gameEvent) return;
    View->SetupLevelDataForEvent(_config->GetFromDictionary<FBConfig::LevelConfig>(_levelUid), *gameEvent, _isRetry);
    // Without settings for the event the colours stay as they are, but the interaction time below
    // is still noted.
    if (_gameEventResourceManager)
        if (const auto settings = _gameEventResourceManager->GetSettings(gameEvent->Uid()))
            View->ApplyPalette(settings->Palette.Get());
    _playerManager->Player().UpdateLastInteractionTimestamp(gameEvent->Uid(), _timeManager->CurrentTimeStamp());
}

void SideMapStartLevelController::StartLevel() {
    _startLevelRequested = true;
    _levelStarter->StartLevel(_levelUid, false);
}

}  // namespace QFN
