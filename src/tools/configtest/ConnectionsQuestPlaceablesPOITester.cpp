/*
 * Checks in four passes that uids held by one config table exist in another, and logs the result
 * of each pass. Every pass looks up its records' links in the dictionaries fetched at the start of
 * the test, collects the broken ones in its own Issues, and writes a single closing line. Passes
 * are independent, so a broken link in one does not stop the next.
 */
#include "tools/configtest/ConnectionsQuestPlaceablesPOITester.h"

#include "base/Log.h"
#include "config/IConfig.h"
#include "config_records/DailyRecords.h"
#include "config_records/MapRecords.h"
#include "config_tables/CityTables.h"
#include "config_tables/POITables.h"
#include "config_tables/QuestTables.h"

namespace QFN::Testers::ConnectionsQuestPlaceablesPOITester {
namespace {

/// Issues of one pass, each beginning with a line break, and their count.
struct Issues {
    std::string text;
    int count = 0;

    // The break goes in front of the line, so the issues can follow the count directly: two issues
    // end as "total issues: 2" with one issue on each of the next two lines.
    void Add(std::string line) {
        text += "\n" + std::move(line);
        ++count;
    }
    /// The end line, with the count and the issues. `alwaysInfo` keeps it at info level whatever the count.
    void Finish(std::string_view endLine, bool alwaysInfo = false) const {
        const auto level = count == 0 || alwaysInfo ? Log::Level::Info : Log::Level::Error;
        // The end line is a runtime string, which needs vformat. Its first placeholder takes the
        // count and its second the text, so every end line must hold both in that order.
        Log::Write(level, fmt::vformat(endLine, fmt::make_format_args(count, text)));
    }
};

}  // namespace

void Test(const IConfig& configs) {
    const auto placeables = configs.Get<FBConfig::MapPlaceableConfigT>();
    const auto entities = configs.Get<FBConfig::POIEntityConfigT>();
    const auto quests = configs.Get<FBConfig::QuestConfig>();

    Log::Info("Testing Background Masks started");
    Issues masks;
    for (const auto& [uid, mask] : configs.Get<PBConfig::MapBackgroundMaskConfig>()) {
        // Empty and unknown uids get separate messages, and the lookup is reached only for a uid
        // that is set.
        if (mask->PlaceableUid.empty()) {
            masks.Add("PlaceableUid is empty for background mask " + std::string(uid));
        } else if (!placeables.contains(mask->PlaceableUid)) {
            masks.Add("Couldn't find placeable " + mask->PlaceableUid + " for background mask " + std::string(uid));
        }
    }
    masks.Finish("Testing Background Masks finished, total issues: {}{}");

    Log::Info("Testing Placeables started");
    Issues links;
    for (const auto& [uid, placeable] : placeables) {
        const std::string name(uid);
        if (placeable->BlueprintUid.empty()) {
            links.Add("BlueprintUid is empty for placeable " + name);
        } else if (!entities.contains(placeable->BlueprintUid)) {
            links.Add("Couldn't find POIEntity " + placeable->BlueprintUid + " for placeable " + name);
        }
        // This chain is separate from the blueprint one above, so one placeable can add two
        // issues. The objective is searched only once the quest is found, since its objectives are
        // read from that quest.
        if (placeable->QuestUid.empty()) {
            links.Add("QuestUid is empty for placeable " + name);
        } else if (const auto quest = quests.Find(placeable->QuestUid); !quest) {
            links.Add("Couldn't find Quest " + placeable->QuestUid + " for placeable " + name);
        } else if (std::ranges::none_of(quest.ObjectivesFb(), [&](const FBConfig::QuestObjectiveConfig& objective) {
                       return objective.Uid() == placeable->BlueprintObjectiveUid;
                   })) {
            links.Add("Couldn't find Objective " + placeable->BlueprintObjectiveUid + " for placeable " + name);
        }
    }
    links.Finish("Testing Placeables finished, total issues: {}{}");

    Log::Info("Testing Quests started");
    Issues pairs;
    for (const auto& [uid, quest] : quests) {
        // Only quests with exactly two objectives are looked at, which also makes the fixed
        // indexes 0 and 1 valid below.
        if (quest.ObjectivesFbLength() != 2) continue;
        const auto blueprint = quest.ObjectivesFb(0);
        const auto building = quest.ObjectivesFb(1);
        // A quest is skipped only if neither objective has the expected category. One match is
        // enough to have both parameters checked.
        if (blueprint.ObjectiveCategory() != "Blueprint" && building.ObjectiveCategory() != "Building") continue;
        const std::string where = std::string(uid) + ":";
        if (const std::string entity = blueprint.ObjectiveCategoryParameter(); entity.empty()) {
            pairs.Add("ObjectiveCategoryParameter is empty for " + where + blueprint.Uid());
        } else if (!entities.contains(entity)) {
            pairs.Add("Couldn't find POI Entity " + entity + " for " + where + blueprint.Uid());
        }
        if (const std::string placeable = building.ObjectiveCategoryParameter(); placeable.empty()) {
            pairs.Add("ObjectiveCategoryParameter is empty for " + where + building.Uid());
        } else if (!placeables.contains(placeable)) {
            pairs.Add("Couldn't find Placeable " + placeable + " for " + where + building.Uid());
        }
    }
    pairs.Finish("Testing Quests finished, total issues: {}{}");

    Log::Info("Testing Daily Events started");
    Issues events;
    for (const auto& [uid, event] : configs.Get<PBConfig::DailyEventConfig>())
        if (!entities.contains(event->POIUid))
            events.Add("Couldn't find POI Entity " + event->POIUid + " for daily event " + std::string(uid));
    // Broken event links are listed and counted like the others, but the line stays at info level.
    events.Finish("Testing Daily Events finished, total issues: {}{}", true);
}

}  // namespace QFN::Testers::ConnectionsQuestPlaceablesPOITester
