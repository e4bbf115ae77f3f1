// The dialogs: every line has its text, and every dialog is shown somewhere. Both are written to the log for a writer
// to act on, and leave the run's result as it is: a dialog may be shown from somewhere these checks cannot see.
#include "config/IConfig.h"
#include "config_records/LevelRecords.h"
#include "config_tables/CityTables.h"
#include "config_tables/QuestTables.h"
#include "tools/configtest/ConfigTester.h"

namespace QFN::Testers {

// Waits for one frame, then runs both checks in one go without yielding between them.
Routine ConfigTesterBehaviour::TestDialogsConfig() {
    co_await NextFrame();
    TestDialogsLocalization();
    TestDialogUids();
}

// Collects the text uid of each phrase that HasText rejects. A uid used by several phrases is
// listed and counted once for each of them, so the total counts phrases rather than distinct uids.
void ConfigTesterBehaviour::TestDialogsLocalization() {
    std::string missing;
    int count = 0;
    for (const auto& [uid, dialog] : _config->Get<PBConfig::NarrativeDialogConfig>()) {
        for (const PBConfig::Phrase& phrase : dialog->Dialog) {
            if (HasText(phrase.Text)) continue;
            missing += phrase.Text + "\n";
            ++count;
        }
    }
    // The line is written even when nothing is missing, then with a total of 0 and at warning
    // level.
    Log::Write(count == 0 ? Log::Level::Warning : Log::Level::Error,
               fmt::format("List of missing localization uids, total: {}\n{}", count, missing));
}

// Works by elimination: it gathers the dialogs named by quest actions and level narratives, then
// reports each configured dialog that is neither among them nor named after a city's intro or
// finish. The leftovers are grouped by city.
void ConfigTesterBehaviour::TestDialogUids() {
    const auto quests = _config->Get<FBConfig::QuestConfig>();
    const auto cities = _config->Get<FBConfig::LocationConfig>();
    // Both lists must be filled before the loop over the dialogs, because IsLocationFinishedDialog
    // and IsLocationIntroDialog only search what was generated here.
    GenerateLocationFinishedDialogs();
    GenerateLocationIntroDialogs();

    OrderedSet<std::string> used;
    for (const auto& [questUid, quest] : quests) {
        for (const FBConfig::QuestObjectiveConfig& objective : quest.ObjectivesFb()) {
            for (const FBConfig::ObjectiveAction& action : objective.Actions()) {
                if (action.ActionName() != "ShowDialog") continue;
                // A later key replaces an earlier one, as when the action runs.
                std::optional<std::string> dialog;
                for (const FBConfig::DictStringString& param : action.ActionParams())
                    if (param.Key() == "dialogUid") dialog = param.Value();
                // The optional tells a missing key from an empty value: an action with an empty
                // dialogUid is not logged, one without the key is.
                if (dialog) {
                    used.insert(*dialog);
                } else {
                    Log::Error("Couldn't find dialog uid for {}, {}, {}", questUid, objective.Uid(), action.Uid());
                }
            }
        }
    }
    for (const auto& [uid, narrative] : _config->Get<PBConfig::LevelNarrativeConfig>()) used.insert(narrative->Dialog);

    OrderedMap<std::string, std::vector<std::string>> groups;
    std::vector<std::string> inaugurated;
    for (const auto& [dialogUid, dialog] : _config->Get<PBConfig::NarrativeDialogConfig>()) {
        const std::string uid(dialogUid);
        if (IsLocationFinishedDialog(uid) || IsLocationIntroDialog(uid) || used.contains(uid)) continue;
        // These are kept out of the city groups and end in one list of their own, logged as an
        // error after the warnings.
        if (uid.find("inaugurated") != std::string::npos) {
            inaugurated.push_back(uid);
            continue;
        }
        // Stays the group's name if no city uid occurs in the dialog's uid.
        std::string group = MISSING_LOCATION;
        for (const auto& [city, location] : cities) {
            // The city uid may stand anywhere in the dialog's uid, as written or in capitals: for
            // a city paris, both paris_bridge and PARIS_bridge match. The first match in config
            // order wins.
            if (uid.find(city) != std::string::npos || uid.find(ToUpper(city)) != std::string::npos) {
                group = std::string(city);
                break;
            }
        }
        groups[group].push_back(uid);
    }

    std::vector<std::string> names;
    for (const auto& [name, uids] : groups) names.push_back(name);
    // Sorts by city order. A name that is no city uid gets -1 and so comes before cities whose
    // order is 0 or more; names with equal order keep their sequence.
    std::ranges::stable_sort(names, std::less{}, [this](const std::string& name) { return GetLocationOrder(name); });
    for (const std::string& name : names) {
        const auto& uids = groups.at(name);
        std::string line = fmt::format(
            "Total number of unused dialogs for location {}: {}\nPart of them can be in use from unknown source or "
            "temporary disabled so be careful with removing\n",
            name, uids.size());
        for (const std::string& uid : uids) line += "\n" + uid;
        Log::Write(Log::Level::Warning, line);
    }
    if (!inaugurated.empty()) {
        std::string line;
        for (const std::string& uid : inaugurated) line += uid + "\n";
        Log::Write(Log::Level::Error, line);
    }
}

// Builds one expected uid per city, such as paris_location_finished for paris. The list is cleared
// first, so a repeated run does not pile up entries.
void ConfigTesterBehaviour::GenerateLocationFinishedDialogs() {
    _locationFinishedDialogs.clear();
    for (const auto& [city, location] : _config->Get<FBConfig::LocationConfig>())
        _locationFinishedDialogs.push_back(std::string(city) + "_location_finished");
}

// Here the city comes last, as in intro_city_dialog_paris.
void ConfigTesterBehaviour::GenerateLocationIntroDialogs() {
    _locationIntroDialogs.clear();
    for (const auto& [city, location] : _config->Get<FBConfig::LocationConfig>())
        _locationIntroDialogs.push_back("intro_city_dialog_" + std::string(city));
}

// Needs an exact match with a generated uid; a longer uid that merely contains one does not count.
bool ConfigTesterBehaviour::IsLocationFinishedDialog(std::string_view dialogUid) const {
    return std::ranges::find(_locationFinishedDialogs, dialogUid) != _locationFinishedDialogs.end();
}

bool ConfigTesterBehaviour::IsLocationIntroDialog(std::string_view dialogUid) const {
    return std::ranges::find(_locationIntroDialogs, dialogUid) != _locationIntroDialogs.end();
}

// Returns -1 for an empty or unknown uid, which lets callers sort group names that are not cities.
int ConfigTesterBehaviour::GetLocationOrder(std::string_view locationUid) const {
    if (locationUid.empty()) return -1;
    const auto city = _config->Get<FBConfig::LocationConfig>().Find(locationUid);
    return city ? city.CityOrder() : -1;
}

}  // namespace QFN::Testers
