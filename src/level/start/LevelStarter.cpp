/*
 * Turns a level uid or a trading card into a load command, and gives it to the screens builder
 * together with the screen to open. StartLevel takes the level's state from the player's current
 * city, and StartLevelWithStage makes do with a stage. ScreenFor chooses the screen for both,
 * while a trading card goes straight to the helping hands screen.
 */
#include "level/start/LevelStarter.h"

#include "account/level/LevelRemoteData.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "config/IConfig.h"
#include "level/LoadLevelCommands.h"
#include "level/boosters/BoostersManager.h"
#include "log/BDebug.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/cities/LocationManager.h"
#include "world/pals/FurryPalsManager.h"

namespace QFN {

void LevelStarter::InitializeByContext(IContext& context) {
    context.Inject(_furryPalsManager, _locationManager, _boosterManager, _screensBuilder, _config, _playerManager);
    _helpingHandsConfig = _config->Get<PBConfig::HelpingHandsConfig>();
}

void LevelStarter::StartLevel(const std::string& levelUid, bool isDailyEvent) {
    const auto levels = _config->Get<FBConfig::LevelConfig>();
    const auto city = _playerManager->CurrentLocation();
    // Having no current city counts as having no state, and ends in the same log below.
    const LevelStatePtr state = city ? city->GetLevelState(levelUid) : nullptr;
    if (!levels.contains(levelUid)) return BDebug::LogError(LogCat::General, "Level config {} not found", levelUid);
    if (!state) return BDebug::LogError(LogCat::General, "Level state {} not found", levelUid);

    const FBConfig::LevelConfig levelConfig = levels.Find(levelUid);
    LevelRemoteData data(levelConfig, state, isDailyEvent, _furryPalsManager->GetCurrentAnimalForLevel(levelUid));
    _locationManager->LastStartedLevelUidThisSession = levelConfig.Uid();
    // The command takes the data over, so nothing may read it after this line.
    _screensBuilder->ShowScreen(ScreenFor(levelConfig), std::make_shared<LoadLevelAsyncCommand>(std::move(data)));
    // The flag is only ever raised here: a start without boosters leaves it as it was.
    if (_boosterManager->StartedLevelWithBoosters(_playerManager->PlayerInventory().EquippedAutoBoosters()))
        _boosterManager->GameStarted = true;
}

// Doesn't touch the city's state, the last started uid or the booster manager, which StartLevel
// does.
void LevelStarter::StartLevelWithStage(const std::string& levelUid, Stage stage) {
    const FBConfig::LevelConfig levelConfig = _config->GetFromDictionary<FBConfig::LevelConfig>(levelUid);
    _screensBuilder->ShowScreen(ScreenFor(levelConfig),
                                std::make_shared<LoadLevelAsyncCommand>(LevelRemoteData(levelConfig, stage)));
}

void LevelStarter::StartTradingCardLevel(TradingCardRemoteData card) {
    _screensBuilder->ShowScreen(ScreenType::HelpingHands,
                                std::make_shared<LoadTradingCardLevelAsyncCommand>(std::move(card)));
}

// A point of interest alone isn't enough: it must also have a helping hands record, or the level
// opens on the plain screen.
ScreenType LevelStarter::ScreenFor(const FBConfig::LevelConfig& levelConfig) const {
    const std::string poi(levelConfig.PoiEntityUid());
    return !poi.empty() && _helpingHandsConfig.contains(poi) ? ScreenType::HelpingHands : ScreenType::LevelScreen;
}

}  // namespace QFN
