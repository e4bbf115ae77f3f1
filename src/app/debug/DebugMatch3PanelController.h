#pragma once

#include <optional>
#include <string>
#include <vector>
#include "base/OrderedMap.h"

#include "app/debug/DebugPanelController.h"
#include "config/ConfigDictionary.h"
#include "config_tables/CityTables.h"
#include "config_tables/LevelTables.h"
#include "saved_game/WorldRecords.h"

namespace QFN {

class Button;
class Dropdown;
class InputField;

/// The debug screen's panel for match-3 progress: jump into any level, reveal, unlock or win the levels of one city or
/// of all, finish a city's quests, add weekly trophies, and force the stage that every level loads.
class DebugMatch3PanelController : public DebugPanelController {
public:
    using LevelStates = OrderedMap<std::string, std::shared_ptr<PBGame::LevelState>>;

    static void Describe(TypeBuilder<DebugMatch3PanelController>& type);

    void OnInit() override;

    /// A level number from 1, or a level uid with an optional ":stage".
    void GoToLevelButtonHandler();
    void ShowAllOptionChangingHandler(int value) { showAllOption = value; }
    void UnlockAllBestOptionChangingHandler(int value) { unlockAllOption = value; }
    void CompleteGoodOptionChangingHandler(int value) { completeGoodOption = value; }
    void CompleteBetterOptionChangingHandler(int value) { completeBetterOption = value; }
    void CompleteBestOptionChangingHandler(int value) { completeBestOption = value; }
    void CompleteEverythingOptionChangingHandler(int value) { completeEverythingOption = value; }
    void CompleteEverythingUpToOptionChangingHandler(int value) { completeEverythingUpToOption = value; }
    void ResetOptionChangingHandler(int value) { resetOption = value; }
    void OnPlayGoodDropDownChanged(int value);

    void OnCompleteGoodClicked();
    void OnCompleteBetterClicked();
    void OnCompleteBestClicked();
    void OnResetLevels();
    void OnShowAllLevels() { RevealOrUnlock(showAllOption, false); }
    void OnUnlockAllLevels() { RevealOrUnlock(unlockAllOption, true); }
    void OnCompleteEverythingClicked() { CompleteEverythingOnLocation(completeEverythingOption); }
    void OnCompleteEverythingUpToClicked();
    void OnWeeklyTrophiesAddClicked();

    /// Wins the first `numberOfLevels` levels of the city at `stage` at least (a negative count walks them all), and
    /// makes the city current. Saves nothing; touches no other city.
    static void ChangeStageOnLocationUpTo(const std::string& locationUid, int stage, int numberOfLevels,
                                          DebugScreenController& screen);
    /// Makes the city's level records from the configs, in level order.
    static LevelStates GenerateStatesAndPushToGameData(const std::string& locationUid, DebugScreenController& screen);
    /// None for a city that the game does not know.
    [[nodiscard]] std::optional<LevelStates> GetOrCreateLevelStatesForLocation(const std::string& locationUid) const;
    /// Marks the last level of every city before this one won.
    void UnlockLocationsByConditionUpTo(const std::string& lastLocationUid) const;
    /// 0 for all cities, else the one at that place from 1.
    [[nodiscard]] std::vector<std::string> GetLocations(int value) const;
    void ChangeStageOnLocations(int stage, const std::vector<std::string>& cities);
    void CompleteEverythingOnLocation(int value);

    int showAllOption = 0, unlockAllOption = 0, completeGoodOption = 0, completeBetterOption = 0,
        completeBestOption = 0, completeEverythingOption = 0, completeEverythingUpToOption = 0, resetOption = 0;

private:
    [[nodiscard]] int LevelsToChange() const;
    void RevealOrUnlock(int option, bool unlock);
    void StartLevel(const std::string& levelUid, int stage, std::optional<int> levelNumber, const std::string& city);

    Ref<Dropdown> showAllLevelsDropdown, unlockAllLevelsDropdown, completeGoodDropdown, completeBetterDropdown,
        completeBestDropdown, completeEverythingDropdown, _completeEverythingUpToDropdown, playOnlyDropdown,
        _resetDropdown;
    Ref<InputField> _weeklyTrophiesInputField, _numberOfLevelsToChange, _levelNumberInputField;
    Ref<Button> _goToLevelButton;
    std::vector<FBConfig::LocationConfig> _locationConfig;
    ConfigDictionary<FBConfig::LevelConfig> _levelConfig;
};

}  // namespace QFN
