// The rules of the quests: a known category and city, a priority that no sibling shares, requirements, an enable
// condition, a reward and texts, and either one objective of a level, a card or a special goal, or a blueprint followed
// by the building parented to it. Every city also has its two map achievements.
#include "config/IConfig.h"
#include "config_tables/CityTables.h"
#include "config_tables/POITables.h"
#include "config_tables/QuestTables.h"
#include "tools/configtest/ConfigTester.h"

namespace QFN::Testers {
namespace {

// The comparison is exact and case-sensitive. A new category has to be added here and then
// considered in each rule of TestQuestConfig that branches on the category.
bool IsQuestCategory(std::string_view category) { return category == "WL" || category == "WC" || category == "LP"; }

/// The quest that opens a city's wonder chain: the "WL" quest of its city with the lowest priority, the first among
/// equals.
bool IsFirstOfChain(const ConfigDictionary<FBConfig::QuestConfig>& quests, const FBConfig::QuestConfig& quest) {
    // Starts as an empty handle that tests false, which marks that no candidate has been seen yet.
    FBConfig::QuestConfig first;
    for (const auto& [uid, other] : quests) {
        if (other.Category() != "WL" || other.Location() != quest.Location()) continue;
        // The strict comparison keeps the earlier quest on a tie. With priorities 3, 1 and 1 in
        // table order, the second quest wins and the third does not replace it.
        if (!first || other.Priority() < first.Priority()) first = other;
    }
    return first && first.Uid() == quest.Uid();
}

}  // namespace

// Checks each quest in turn: first its own fields, then its place among the other quests, then its
// objectives one by one, and last the shape that the objectives form together. Rules add messages
// without stopping, so later steps must cope with fields that an earlier step has already
// reported.
Routine ConfigTesterBehaviour::TestQuestConfig() {
    const std::string configName = "QuestConfig";
    Log::Warning("Checking TestQuestConfig");
    const auto quests = _config->Get<FBConfig::QuestConfig>();
    const auto entities = _config->Get<FBConfig::POIEntityConfigT>();
    const auto placeables = _config->Get<FBConfig::MapPlaceableConfigT>();
    const auto cities = _config->Get<FBConfig::LocationConfig>();
    // Runs to its end before the first quest is looked at, as a plain call without giving up a
    // frame.
    TestAchievementsExisting();

    float index = 0;
    for (const auto& [questUid, quest] : quests) {
        const std::string uid(questUid);
        const std::string category = quest.Category();
        const std::string location = quest.Location();
        // Quests in Exceptions are excused from having a location, a reward and objectives. Their
        // category, priority, requirements, conditions and texts are still checked.
        const bool isException = std::ranges::find(Exceptions, uid) != Exceptions.end();
        // An "LP" quest may lack a character icon, location, requirements and reward, and its
        // objectives need no TakeMeUid. It still needs an EnableCondition.
        const bool isLocalPlayer = category == "LP";
        // The category is tested first, so the walk through all quests in IsFirstOfChain runs for
        // "WL" quests alone.
        const bool opensChain = category == "WL" && IsFirstOfChain(quests, quest);

        if (!IsQuestCategory(category))
            LogError("Category is not defined for string {0} on {1}. The enum is string defined for QuestConfig",
                     category, uid);
        if (!isLocalPlayer && quest.CharacterIcon().empty())
            LogError("CharacterIcon is not set for QuestConfig {0}", uid);
        if (location.empty() && !isLocalPlayer && !isException)
            LogError("Location is not set for QuestConfig {0}", uid);
        // A location that is given must exist, also for the quests that were allowed to leave it
        // out. "moon" passes without a record.
        if (!location.empty() && location != "moon" && !cities.contains(location))
            LogError("Location {0} of QuestConfig {1} is not found in LocationConfig", location, uid);
        // Zero is a valid priority; just negative values are reported.
        if (quest.Priority() < 0)
            LogError("Priority for {0} is below 0. Priority can't be negative in QuestConfig", uid);
        // Compares the quest with all others, so the work grows with the square of the table: 500
        // quests mean up to 499 comparisons for each.
        for (const auto& [otherUid, other] : quests) {
            if (otherUid == questUid) continue;
            // Priorities clash only within the same city and category, so two cities may both use
            // priority 1. Both sides of a clash are reported: if A, B and C share a priority, in
            // that order, A names B, while B and C name A. The break limits each quest to one
            // message.
            if (other.Location() == location && other.Category() == category && other.Priority() == quest.Priority()) {
                LogError("Priority for {0} is in conflict with {1}", uid, otherUid);
                break;
            }
        }
        // "WC" quests skip both requirement rules: theirs may be empty, and uids given there are
        // not looked up.
        if (category != "WC") {
            for (const std::string requirement : quest.Requirements())
                if (!quests.contains(requirement))
                    LogError("RequirementUid {0} of QuestConfig {1} is not found in QuestConfig", requirement, uid);
            // A "WL" quest needs a requirement unless it opens its city's chain, since nothing
            // comes before the first one. "LP" quests are free of the rule and "WC" quests do not
            // get here, so the second half applies to quests with an unrecognised category.
            if (quest.RequirementsLength() == 0 &&
                ((category == "WL" && !opensChain) || (category != "WL" && !isLocalPlayer)))
                LogError("Requirements are not set for QuestConfig {0}", uid);
        }
        const std::string enableCondition = quest.EnableCondition();
        // The opening quest of a chain is the one kind that may go without a condition.
        if (enableCondition.empty() && !opensChain) LogError("EnableCondition is not set for QuestConfig {0}", uid);
        // The message and its arguments are passed along so that a script failure names the quest
        // and shows the condition.
        if (!enableCondition.empty())
            ValidateLua(enableCondition, "For QuestConfig {0} EnableCondition {1}", uid, enableCondition);
        if (!isLocalPlayer && !isException && quest.RewardFbLength() == 0)
            LogError("Reward is not set for QuestConfig {0}", uid);
        // Character text and subtitle are optional. Only a key that is set but has no localized
        // text is reported.
        if (const std::string text = quest.CharacterText(); !text.empty() && !HasText(text))
            LogError("Character Text {0} for QuestConfig {1} is not localized", text, uid);
        if (const std::string subtitle = quest.QuestSubtitle(); !subtitle.empty() && !HasText(subtitle))
            LogError("Quest Subtitle {0} for QuestConfig {1} is not localized", subtitle, uid);

        if (!isException) {
            const auto objectives = quest.ObjectivesFb();
            if (objectives.size() == 0) LogError("Objectives are not set for QuestConfig {0}", uid);
            for (const FBConfig::QuestObjectiveConfig& objective : objectives) {
                const std::string objectiveUid = objective.Uid();
                // Each objective repeats the uid of the quest that holds it, and the two have to
                // agree. This catches an objective copied from another quest with its old QuestId.
                if (objective.QuestId() != uid)
                    LogError("Objective {0} has incorrect QuestId {1}, it should be {2}", objectiveUid,
                             objective.QuestId(), uid);
                // Parent refers to an objective of the same quest. Counting instead of searching
                // also catches a uid used twice: zero matches means an unknown parent, two means
                // an ambiguous one, and one passes.
                if (const std::string parent = objective.Parent(); !parent.empty()) {
                    const auto sameUid = std::ranges::count_if(
                        objectives, [&](const FBConfig::QuestObjectiveConfig& other) { return other.Uid() == parent; });
                    if (sameUid != 1) LogError("Objective {0} has incorrect Parent {1}", objectiveUid, parent);
                }
                if (!objective.CompleteDesc().empty() && !isLocalPlayer)
                    LogError("Objective {0} has non-empty CompleteDesc. It is not used anymore, should be cleaned up",
                             objectiveUid);
                if (objective.Thumbnail().empty()) LogError("Objective {0} has not thumbnail", objectiveUid);
                if (!objective.MessageFilter().empty())
                    LogError(
                        "Objective {0} has MessageFilter parameter, messaging isn't tested and shouldn't be used "
                        "now",
                        objectiveUid);
                // Unlike the texts above, a completion condition is required, and it goes through
                // the same script validation as EnableCondition.
                const std::string completeCondition = objective.CompleteCondition();
                if (completeCondition.empty()) {
                    LogError("Objective {0} has not complete condition", objectiveUid);
                } else {
                    ValidateLua(completeCondition, "For Objective {0} CompleteCondition {1}", objectiveUid,
                                completeCondition);
                }
                // With a progress condition, start and goal must differ: 0 to 5 passes, 5 to 5 is
                // reported, and so is 0 to 0. Without one, both numbers must be zero, as there
                // would be nothing to measure them by.
                if (!objective.ProgressCondition().empty()) {
                    if (objective.StartProgress() == objective.ProgressiveObjective())
                        LogError("Objective {0} has the same StartProgress and ProgressiveObjective", objectiveUid);
                } else if (objective.StartProgress() != 0 || objective.ProgressiveObjective() != 0) {
                    LogError("Objective {0} has not ProgressCondition, but Progress number non-zero", objectiveUid);
                }
                if (objective.RewardLength() == 0) LogError("Objective {0} has not reward", objectiveUid);
                // Car, people and decoration rewards must stay empty; the ordinary reward checked
                // before them is the one that is required.
                if (objective.CarRewardsLength() > 0)
                    LogError(
                        "Objective {0} has CarRewards configured, but we don't use them anymore. Should be "
                        "cleaned up",
                        objectiveUid);
                if (objective.PeopleRewardsLength() > 0)
                    LogError(
                        "Objective {0} has PeopleRewards configured, but we don't use them anymore. Should be "
                        "cleaned up",
                        objectiveUid);
                if (objective.DecorationRewardsLength() > 0)
                    LogError(
                        "Objective {0} has DecorationRewards configured, but we don't use them anymore. Should "
                        "be cleaned up",
                        objectiveUid);
                if (objective.ObjectiveCategory().empty())
                    LogError("Objective {0} has not ObjectiveCategory", objectiveUid);
                // A "Building" objective and the objectives of an "LP" quest need no take me
                // target.
                if (objective.ObjectiveCategory() != "Building" && !isLocalPlayer) {
                    const std::string takeMe = objective.TakeMeUid();
                    if (takeMe.empty()) {
                        LogError("Objective {0} has not take me uid parameter", objectiveUid);
                    } else if (objective.TakeMeParam().empty() && objective.TakeMeParamsLength() == 0) {
                        LogError("Objective {0} has not any type of parameters for {1}", objectiveUid, takeMe);
                    }
                }
            }

            // The number of objectives decides the expected shape: one stands alone, two form a
            // pair, and more than two are reported. An empty list matches no branch here, having
            // been reported before the loop.
            if (objectives.size() == 1) {
                const FBConfig::QuestObjectiveConfig only = objectives[0];
                const std::string kind = only.ObjectiveCategory();
                if (kind != "Level" && kind != "Vip" && kind != "Special")
                    LogError("Objective {0} has incorrect ObjectiveCategory", only.Uid());
                // A "Level" objective must leave the parameter empty. "Vip" and "Special" may
                // carry one, which this branch does not look at.
                if (kind == "Level" && !only.ObjectiveCategoryParameter().empty())
                    LogError(
                        "Objective {0} has not empty ObjectiveCategoryParameter. We don't need to configure it "
                        "for Levels",
                        only.Uid());
            } else if (objectives.size() == 2) {
                // Order matters: the first objective is read as the blueprint and the second as
                // the building.
                const FBConfig::QuestObjectiveConfig blueprint = objectives[0];
                const FBConfig::QuestObjectiveConfig building = objectives[1];
                if (blueprint.ObjectiveCategory() != "Blueprint" && building.ObjectiveCategory() != "Building") {
                    LogError(
                        "Objectives {0} and {1} have incorrect ObjectiveCategory. It should be a pair of "
                        "Blueprint and then Building",
                        blueprint.Uid(), building.Uid());
                } else if (building.Parent() != blueprint.Uid()) {
                    LogError("Objective {0} is not parented to {1}", building.Uid(), blueprint.Uid());
                } else {
                    // The blueprint's parameter is a uid from POIEntityConfig, whereas the
                    // building's parameter is a uid from MapPlaceableConfig. The variable declared
                    // in the condition stays visible in the else branch, which looks it up.
                    if (const std::string entity = blueprint.ObjectiveCategoryParameter(); entity.empty()) {
                        LogError("Objective {0} has not ObjectiveCategoryParameter. It should be POIEntityConfig based",
                                 blueprint.Uid());
                    } else if (!entities.contains(entity)) {
                        LogError(
                            "Objective {0} has incorrect ObjectiveCategoryParameter. Can't find it in "
                            "POIEntityConfig",
                            blueprint.Uid());
                    }
                    if (const std::string placeable = building.ObjectiveCategoryParameter(); placeable.empty()) {
                        LogError(
                            "Objective {0} has not ObjectiveCategoryParameter. It should be MapPlaceableConfig "
                            "based",
                            building.Uid());
                    } else if (!placeables.contains(placeable)) {
                        LogError(
                            "Objective {0} has incorrect ObjectiveCategoryParameter. Can't find it in "
                            "MapPlaceableConfig",
                            building.Uid());
                    }
                }
            } else if (objectives.size() > 2) {
                LogError("QuestConfig {0} has more than 2 objectives", uid);
            }
        }
        ReportProgress(index, quests.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

// Builds two uids from each city's key and looks them up: a city "paris" needs
// "paris_map_all_better" and "paris_map_all_best". Adding a city to LocationConfig therefore calls
// for two quests as well.
void ConfigTesterBehaviour::TestAchievementsExisting() {
    const auto quests = _config->Get<FBConfig::QuestConfig>();
    for (const auto& [city, location] : _config->Get<FBConfig::LocationConfig>()) {
        for (const char* suffix : {"_map_all_better", "_map_all_best"}) {
            const std::string uid = std::string(city) + suffix;
            if (!quests.contains(uid)) LogError("Couldn't find {0} quest in QuestConfig", uid);
        }
    }
}

// Checks the actions of the objectives, which it reaches through their quests. Progress counts
// quests, so one with five objectives advances it by a single step.
Routine ConfigTesterBehaviour::TestQuestObjectiveConfig() {
    const std::string configName = "QuestObjectiveConfig";
    const auto quests = _config->Get<FBConfig::QuestConfig>();
    float index = 0;
    for (const auto& [questUid, quest] : quests) {
        for (const FBConfig::QuestObjectiveConfig& objective : quest.ObjectivesFb()) {
            const std::string objectiveUid = objective.Uid();
            if (objective.ActionsLength() == 0) {
                LogError("Actions are not set for QuestConfig {0}", objectiveUid);
                // Goes on to the next objective of the same quest; the rest of the quest is still
                // checked.
                continue;
            }
            for (const FBConfig::ObjectiveAction& action : objective.Actions()) {
                // An empty parameter list needs no skip here, because the loop that follows has
                // nothing to walk.
                if (action.ActionParamsLength() == 0)
                    LogError("ActionParams in {0} are not set for QuestObjectiveConfig {1}", action.Uid(),
                             objectiveUid);
                for (const FBConfig::DictStringString& param : action.ActionParams()) {
                    // Only the value under the key "message" is a localization key. Other
                    // parameters hold names or settings and would be reported wrongly if they were
                    // looked up as texts.
                    if (param.Key() != "message") continue;
                    Log::Warning("Checking Message localization for QuestObjectiveConfig {}", action.Uid());
                    CheckLocalization(param.Value());
                }
            }
        }
        ReportProgress(index, quests.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

}  // namespace QFN::Testers
