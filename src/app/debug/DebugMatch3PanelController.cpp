/*
 * Lets a debug panel start a chosen level and complete, reveal or unlock levels city by city.
 * OnInit sorts the cities by their order and fills the dropdowns, so an option or a level number
 * is a position in that sorted list. The buttons turn an option into city uids with GetLocations,
 * read the number of levels from the text field and change the level records that the city holds,
 * which are generated from the config when it has none. The bulk changes end by opening the way
 * through the earlier cities and making the last city they touched the current one. Several
 * managers of the screen may be null, and the steps that need them are then skipped.
 */
#include "app/debug/DebugMatch3PanelController.h"

#include <charconv>

#include "account/level/ILocation.h"
#include "account/level/LastLevelPlayedData.h"
#include "account/level/LevelConfigExtension.h"
#include "account/level/LevelsOrderingManager.h"
#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/profile/ProfileManager.h"
#include "account/profile/TamSprigProfile.h"
#include "account/profile/TrophiesValidator.h"
#include "app/debug/DebugScreenController.h"
#include "base/Log.h"
#include "base/Strings.h"
#include "config/IConfig.h"
#include "config_tables/QuestTables.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "level/screen/LevelHelper.h"
#include "level/start/LevelStarter.h"
#include "level/start/SideMapLevelStart.h"
#include "liveops/leaderboards/ILeaderboardManager.h"
#include "liveops/quests/Quest.h"
#include "liveops/quests/QuestManager.h"
#include "world/cities/LocationManager.h"
#include "world/wonders/MapPlaceable.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

// Reads a whole number and ignores white space around it. The entire trimmed text must be
// consumed: " 42 " gives 42 and "-3" gives -3, while "42a", "+5", an empty text and a number too
// large for an int give nullopt.
std::optional<int> ParseDecimal(std::string_view text) {
    const std::string trimmed(Trim(text));
    int value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) return std::nullopt;
    return value;
}

/// The city's own records, keyed by level, in the order that the city keeps them.
DebugMatch3PanelController::LevelStates StatesOf(const ILocation& city) {
    // The map holds shared pointers to the records, so a change made through it reaches the city's
    // data without being written back.
    DebugMatch3PanelController::LevelStates states;
    for (const auto& state : city.GetLevelStates()) states.try_emplace(std::string(state->SourceUid), state);
    return states;
}

}  // namespace

void DebugMatch3PanelController::Describe(TypeBuilder<DebugMatch3PanelController>& type) {
    type.Extends<DebugPanelController>();
    QFN_MEMBERS(showAllLevelsDropdown, unlockAllLevelsDropdown, completeGoodDropdown, completeBetterDropdown,
                completeBestDropdown, completeEverythingDropdown, _completeEverythingUpToDropdown, playOnlyDropdown,
                _resetDropdown, _weeklyTrophiesInputField, _numberOfLevelsToChange, _levelNumberInputField,
                _goToLevelButton, ResetOptionChangingHandler, OnCompleteGoodClicked, OnCompleteBetterClicked,
                OnCompleteBestClicked, OnResetLevels, OnShowAllLevels, OnUnlockAllLevels, OnCompleteEverythingClicked,
                OnCompleteEverythingUpToClicked, OnWeeklyTrophiesAddClicked);
    // OnInit skips a null selector for this reason; the template may lack this dropdown.
    type.Optional({"_resetDropdown"});
}

void DebugMatch3PanelController::OnInit() {
    const IConfig& config = *Screen().config;
    for (const auto& city : config.Get<FBConfig::LocationConfig>().Values()) _locationConfig.push_back(city);
    // The sort fixes what the numbers mean elsewhere: option n is _locationConfig[n - 1], and
    // level numbers count 100 for each city in this order. Cities of equal order keep the order of
    // the config.
    std::ranges::stable_sort(_locationConfig, {}, &FBConfig::LocationConfig::CityOrder);
    _levelConfig = config.Get<FBConfig::LevelConfig>();

    std::vector<std::string> uids;
    for (const auto& city : _locationConfig) uids.push_back(city.Uid());
    using Self = DebugMatch3PanelController;
    for (const auto& [selector, handler] :
         {std::pair{showAllLevelsDropdown.Get(), &Self::ShowAllOptionChangingHandler},
          {unlockAllLevelsDropdown.Get(), &Self::UnlockAllBestOptionChangingHandler},
          {completeGoodDropdown.Get(), &Self::CompleteGoodOptionChangingHandler},
          {completeBetterDropdown.Get(), &Self::CompleteBetterOptionChangingHandler},
          {completeBestDropdown.Get(), &Self::CompleteBestOptionChangingHandler},
          {completeEverythingDropdown.Get(), &Self::CompleteEverythingOptionChangingHandler},
          {_completeEverythingUpToDropdown.Get(), &Self::CompleteEverythingUpToOptionChangingHandler},
          {_resetDropdown.Get(), &Self::ResetOptionChangingHandler}}) {
        if (!selector) continue;
        // The dropdown's own options stay in front and the uids follow. With one such option, such
        // as one for all cities, the first city is option 1, which is how GetLocations counts.
        std::vector<std::string> options = selector->Options();
        options.insert(options.end(), uids.begin(), uids.end());
        selector->SetOptions(options);
        selector->onValueChanged.Add(this, handler);
    }

    playOnlyDropdown->onValueChanged.Clear();
    std::vector<std::string> stages{"None"};
    for (const Stage stage : EnumValues<Stage>()) stages.push_back(ToString(stage));
    playOnlyDropdown->SetOptions(stages);
    // "None" takes position 0, so each stage sits one position above its value: stage value 1
    // shows at position 2. OnPlayGoodDropDownChanged takes the 1 off again, and both must change
    // together.
    playOnlyDropdown->SetValueSilently(LevelHelper::PlayOnlyStage ? static_cast<int>(*LevelHelper::PlayOnlyStage) + 1
                                                                  : 0);
    playOnlyDropdown->onValueChanged.Add(this, &Self::OnPlayGoodDropDownChanged);
    ReplaceOnClick(_goToLevelButton, this, &Self::GoToLevelButtonHandler);
}

void DebugMatch3PanelController::OnPlayGoodDropDownChanged(int value) {
    if (value <= 0)
        LevelHelper::PlayOnlyStage.reset();
    else
        LevelHelper::PlayOnlyStage = static_cast<Stage>(value - 1);
}

// Accepts a level's uid, a uid with a stage such as "abc5:2", or a plain number that counts
// through all the cities. A stage of -1 means that none was given. The level must exist in the
// config, whose record also names the city, so the city is not derived from the typed uid.
void DebugMatch3PanelController::GoToLevelButtonHandler() {
    const std::string text = _levelNumberInputField->GetText();
    if (text.empty()) {
        Log::Error("Empty level field");
        return;
    }
    std::string uid = ToLower(Trim(text));
    int stage = -1;
    if (Contains(uid, ":")) {
        // The pieces are views into this copy. Splitting uid itself would leave them dangling once
        // uid is assigned below, and pieces[1] is still read after that.
        const std::string whole = uid;
        const std::vector<std::string_view> pieces = Split(whole, ':');
        uid = ToLower(Trim(pieces.at(0)));
        if (const auto parsed = pieces.size() > 1 ? ParseDecimal(pieces[1]) : std::nullopt) {
            stage = *parsed;
        } else {
            Log::Error("Couldn't parse stage index: {}", pieces.size() > 1 ? pieces[1] : std::string_view());
            // An unreadable stage does not stop the start: 0, like -1, makes StartLevel start the
            // level without a chosen stage.
            stage = 0;
        }
    }

    std::optional<int> levelNumber;
    if (const auto number = ParseDecimal(text)) {
        const int cities = static_cast<int>(_locationConfig.size());
        // The range check keeps the city index below inside the list. With 3 cities, 1 to 300
        // pass; with no cities, nothing does.
        if (*number < 1 || *number > 100 * cities) {
            Log::Error("Level number {} is out of range 1-{}", *number, 100 * cities);
            return;
        }
        // The number is shifted to start from 0 before it is divided, so that a city's hundredth
        // level stays in that city. 100 gives level 100 of the first city, 101 gives level 1 of
        // the second and 250 gives level 50 of the third.
        levelNumber = (*number - 1) % 100 + 1;
        uid = std::string(_locationConfig[(*number - 1) / 100].Uid()) + std::to_string(*levelNumber);
    }
    const auto level = _levelConfig.Find(uid);
    if (!level) {
        Log::Error("Couldn't find level with uid {}", uid);
        return;
    }
    StartLevel(uid, stage, levelNumber, std::string(level.LocationUid()));
}

// Prepares the player's records so that the level can be reached, then starts it. The stage counts
// from 1 here; values below 1 leave the choice to the starter.
void DebugMatch3PanelController::StartLevel(const std::string& levelUid, int stage, std::optional<int> levelNumber,
                                            const std::string& city) {
    UnlockLocationsByConditionUpTo(city);
    const std::optional<LevelStates> states = GetOrCreateLevelStatesForLocation(city);
    // No city was found, or there is no location manager. The level then starts through the debug
    // starter, if there is one, without changing the current city.
    if (!states) {
        if (Screen().debugStarter) Screen().debugStarter->StartLevel(levelUid, false);
        return;
    }
    // A numbered level raises only the levels before it: number 50 raises the first 49 records. A
    // typed uid has no number, so all the records of the city are raised.
    const size_t raised = levelNumber ? static_cast<size_t>(*levelNumber - 1) : states->size();
    size_t index = 0;
    for (const auto& [uid, state] : *states) {
        if (index++ >= raised) break;
        // The maximum keeps a better stage already reached; only untouched levels rise to 1.
        state->Stage = std::max(state->Stage, 1);
        state->SetStateType(LevelStateType::AvailableToPlay);
    }
    Screen().playerManager->SetCurrentLocation(city);
    // Stages above 3 count as 3, and the enum counts from 0: an input of 2 starts Stage value 1,
    // and 7 starts value 2.
    const int chosen = std::min(stage, 3);
    if (chosen >= 1)
        Screen().starter->StartLevelWithStage(levelUid, static_cast<Stage>(chosen - 1));
    else
        Screen().starter->StartLevel(levelUid, false);
}

// An empty or unreadable field counts as 0, and with 0 the bulk changes touch no level.
int DebugMatch3PanelController::LevelsToChange() const {
    return ParseDecimal(_numberOfLevelsToChange->GetText()).value_or(0);
}

void DebugMatch3PanelController::OnCompleteGoodClicked() {
    // The choice of this button's own dropdown becomes the shared option. The three buttons differ
    // only in that choice and in the stage: 1 for good, 2 for better, 3 for best.
    unlockAllOption = completeGoodOption;
    ChangeStageOnLocations(1, GetLocations(unlockAllOption));
}

void DebugMatch3PanelController::OnCompleteBetterClicked() {
    unlockAllOption = completeBetterOption;
    ChangeStageOnLocations(2, GetLocations(unlockAllOption));
}

void DebugMatch3PanelController::OnCompleteBestClicked() {
    unlockAllOption = completeBestOption;
    ChangeStageOnLocations(3, GetLocations(unlockAllOption));
}

void DebugMatch3PanelController::OnResetLevels() { ChangeStageOnLocations(0, GetLocations(resetOption)); }

void DebugMatch3PanelController::OnCompleteEverythingUpToClicked() {
    // This dropdown counts from 0, while the options of CompleteEverythingOnLocation count from 1.
    // A choice of 2 completes options 1, 2 and 3, the first three cities. Starting at 1 matters,
    // since option 0 would stand for all cities.
    for (int option = 1; option <= completeEverythingUpToOption + 1; ++option) CompleteEverythingOnLocation(option);
}

// Option 0 or less means all cities in sorted order, each uid once. A higher option means the one
// city at that position, and one past the end gives an empty list, which the callers handle.
std::vector<std::string> DebugMatch3PanelController::GetLocations(int value) const {
    std::vector<std::string> cities;
    if (value >= 1) {
        if (value <= std::ssize(_locationConfig)) cities.push_back(_locationConfig[value - 1].Uid());
        return cities;
    }
    for (const auto& city : _locationConfig)
        if (std::ranges::find(cities, city.Uid()) == cities.end()) cities.push_back(city.Uid());
    return cities;
}

void DebugMatch3PanelController::ChangeStageOnLocations(int stage, const std::vector<std::string>& cities) {
    const int count = LevelsToChange();
    // The count applies to each city separately: 5 with two cities changes up to 5 levels in each.
    for (const std::string& city : cities) ChangeStageOnLocationUpTo(city, stage, count, Screen());

    IPlayerManager& players = *Screen().playerManager;
    // Trophies and the profile are brought up to date once, after the stages of all chosen cities
    // have changed.
    if (IAccountManager* account = Screen().accountManager)
        TrophiesValidator(players.Player().PlayerDO(), account->Profile(), true);
    if (IProfileManager* profiles = Screen().profileManager) profiles->UpdateLocalUserProfileIfNeeded();
    if (cities.empty()) return;
    // The list is in city order, so its last entry is the furthest city, and opening the way to it
    // covers the cities before it.
    UnlockLocationsByConditionUpTo(cities.back());
    players.SetCurrentLocation(cities.back());
}

void DebugMatch3PanelController::ChangeStageOnLocationUpTo(const std::string& locationUid, int stage,
                                                           int numberOfLevels, DebugScreenController& screen) {
    IPlayerManager& players = *screen.playerManager;
    // The city is fetched as the current one, so it must be made current first.
    players.SetCurrentLocation(locationUid);
    const std::shared_ptr<ILocation> city = players.CurrentLocation();
    if (!city) return;

    OrderedMap<std::string, std::shared_ptr<PBGame::TradingCardState>> cards;
    for (const auto& card : city->GetStates<PBGame::TradingCardState>())
        cards.try_emplace(std::string(card->LevelUid), card);
    LevelStates states = StatesOf(*city);
    if (states.empty()) states = GenerateStatesAndPushToGameData(locationUid, screen);

    for (const auto& [uid, state] : states) {
        if (numberOfLevels == 0) break;
        --numberOfLevels;
        // Only a locked marker is unlocked. A level whose marker state is None, as generated for
        // one without a point of interest, keeps it.
        if (state->POIMarkerState == POIMarkerStateType::Lock) state->POIMarkerState = POIMarkerStateType::Unlock;
        state->SetStateType(LevelStateType::AvailableToPlay);
        state->FinishAllStages = stage == 3;
        state->Stage = std::max(state->Stage, stage);

        // A level may have a trading card tied to it, which has a level record of its own.
        // Completing the level also finishes the card's level and accepts the card. Both are
        // looked up in this city only, and a missing one is logged without stopping the loop.
        const std::string card = screen.levelStatesDependenciesManager
                                     ? screen.levelStatesDependenciesManager->GetRelatedTradingCardLevelUid(uid)
                                     : "";
        if (!card.empty()) {
            if (const auto* cardLevel = states.Find(card)) {
                (*cardLevel)->Stage = 1;
                (*cardLevel)->FinishAllStages = true;
            } else {
                Log::Error("Couldn't find vip state with uid: {}", card);
            }
            if (const auto* cardState = cards.Find(card))
                (*cardState)->SetStateType(TradingCardStateType::Accepted);
            else
                Log::Error("Couldn't find vip state with uid: {}", card);
        }

        if (numberOfLevels == 1) {
            LastLevelPlayedData last;
            last.AnimationsBaseLevelUid = last.LastPlayedMarkerUid = last.LevelUid = uid;
            last.LevelStage = state->Stage;
            last.ProgressUpdate = false;
            last.LevelOutcome = LevelOutcome::Win;
            last.Location = locationUid;
            last.Save();
            if (LocationManager* cities = screen.locationManager) cities->OnLevelPassed(uid, true, 0, true);
        }
    }
    // Runs once after the loop, when the stages of the city are final.
    players.Player().RefreshTiersProgression();
}

DebugMatch3PanelController::LevelStates DebugMatch3PanelController::GenerateStatesAndPushToGameData(
    const std::string& locationUid, DebugScreenController& screen) {
    LevelStates states;
    const std::shared_ptr<ILocation> city =
        screen.locationManager ? screen.locationManager->GetLocationByUid(locationUid) : nullptr;
    if (!city) return states;
    std::vector<FBConfig::LevelConfig> levels;
    for (const auto& level : screen.config->Get<FBConfig::LevelConfig>().Values())
        if (level.LocationUid() == locationUid) levels.push_back(level);
    // The index order matters: it is the order in which the records are added to the city and
    // returned, and the callers take the first so many from it.
    std::ranges::stable_sort(levels, {},
                             [](const FBConfig::LevelConfig& level) { return LevelConfigExtension::GetIndex(level); });
    for (const auto& level : levels) {
        auto state = std::make_shared<PBGame::LevelState>();
        state->SourceUid = std::string(level.Uid());
        state->LocationUid = locationUid;
        state->POIMarkerState = level.PoiEntityUid().empty() ? POIMarkerStateType::None : POIMarkerStateType::Lock;
        // The city must get its pointer before the next line moves it into the map; afterwards
        // state is null.
        city->AddState(state);
        states.try_emplace(std::string(level.Uid()), std::move(state));
    }
    return states;
}

// Returns nullopt only when the city cannot be found. A city without levels in the config gives an
// empty map instead, so callers must tell the two apart.
std::optional<DebugMatch3PanelController::LevelStates> DebugMatch3PanelController::GetOrCreateLevelStatesForLocation(
    const std::string& locationUid) const {
    LocationManager* cities = Screen().locationManager;
    const std::shared_ptr<ILocation> city = cities ? cities->GetLocationByUid(locationUid) : nullptr;
    if (!city) return std::nullopt;
    LevelStates states = StatesOf(*city);
    if (states.empty()) states = GenerateStatesAndPushToGameData(locationUid, Screen());
    return states;
}

void DebugMatch3PanelController::UnlockLocationsByConditionUpTo(const std::string& lastLocationUid) const {
    // Raises the hundredth level of each city before the given one to at least stage 1. For the
    // third city, that touches the first two and leaves the third alone. An unknown uid changes
    // nothing, since the loop does not run when the search reaches the end.
    const auto last = std::ranges::find(_locationConfig, lastLocationUid, &FBConfig::LocationConfig::Uid);
    for (auto city = _locationConfig.begin(); city != last && last != _locationConfig.end(); ++city) {
        const std::optional<LevelStates> states = GetOrCreateLevelStatesForLocation(city->Uid());
        if (!states) continue;
        if (const auto* final = states->Find(std::string(city->Uid()) + "100"))
            (*final)->Stage = std::max((*final)->Stage, 1);
    }
}

// Revealing turns only invisible levels into locked ones, so levels already open stay open.
// Unlocking makes the first levels playable whatever their state, but does not raise their stage.
void DebugMatch3PanelController::RevealOrUnlock(int option, bool unlock) {
    const int count = LevelsToChange();
    const std::vector<std::string> cities = GetLocations(option);
    for (const std::string& city : cities) {
        const std::optional<LevelStates> states = GetOrCreateLevelStatesForLocation(city);
        if (!states) continue;
        // The count starts afresh for each city.
        int left = count;
        for (const auto& [uid, state] : *states) {
            if (left-- <= 0) break;
            if (unlock)
                state->SetStateType(LevelStateType::AvailableToPlay);
            else if (state->StateType() == LevelStateType::Invisible)
                state->SetStateType(LevelStateType::Lock);
        }
    }
    if (cities.empty()) return;
    UnlockLocationsByConditionUpTo(cities.back());
    Screen().playerManager->SetCurrentLocation(cities.back());
}

void DebugMatch3PanelController::CompleteEverythingOnLocation(int value) {
    unlockAllOption = value;
    const std::string remembered = _numberOfLevelsToChange->GetText();
    // ChangeStageOnLocations reads its count from this field, so the field is set to 150, above
    // the 100 levels that the level numbers allow a city, and gets the typed text back afterwards.
    // Both writes are silent so that listeners do not see the temporary value.
    _numberOfLevelsToChange->SetTextSilently("150");
    const std::vector<std::string> cities = GetLocations(value);
    ChangeStageOnLocations(3, cities);
    _numberOfLevelsToChange->SetTextSilently(remembered);

    QuestManager* quests = Screen().questManager;
    MapPlaceableManager* wonders = Screen().mapPlaceableManager;
    // Without a quest manager the levels are still completed; only the quests and their wonders
    // are left out.
    if (!quests) return;
    for (const std::string& city : cities) {
        for (const auto& config : Screen().config->Get<FBConfig::QuestConfig>().Values()) {
            if (config.Location() != city) continue;
            Quest* quest = quests->GetQuest(config.Uid());
            if (!quest) continue;
            quest->ForceFinish();
            const std::string placeable = quest->GetPlaceable();
            if (placeable.empty() || !wonders) continue;
            // A finished quest may name a placeable, which is then inaugurated if the manager
            // knows it. The update follows the change of state so that it works with the new one.
            if (const auto wonder = wonders->GetPlaceable(placeable)) wonder->State = MapPlaceableState::Inaugurated;
            wonders->UpdateAllPlaceables();
        }
    }
}

void DebugMatch3PanelController::OnWeeklyTrophiesAddClicked() {
    const std::optional<int> trophies = ParseDecimal(_weeklyTrophiesInputField->GetText());
    ILeaderboardManager* leaderboards = Screen().leaderboardManager;
    if (!trophies || !leaderboards) return;
    // Nothing is submitted unless the manager reports at least 1, and the player is saved only
    // once the submission has succeeded.
    if (leaderboards->TryAddWeeklyTrophy(*trophies) < 1) return;
    leaderboards->TrySubmitToWeeklyLeaderboard(Bind(this, [this](bool success) {
        if (success) Screen().playerManager->Save(true);
    }));
}

}  // namespace QFN
