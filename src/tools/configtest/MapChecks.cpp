// The rules of what furnishes a city's map: the kinds of building, the building shop's shelves, the expansions, the
// scenery, the resources of a city, the walkers and where they walk, and the people of a city.
#include "config/IConfig.h"
#include "config_records/BuildingRecords.h"
#include "config_records/EconomyRecords.h"
#include "config_records/MapRecords.h"
#include "config_records/TravelRecords.h"
#include "config_tables/CityTables.h"
#include "tools/configtest/ConfigTester.h"

namespace QFN::Testers {
namespace {

/// The rules that the kinds of building share, by the names the kinds list them under.
template <class Building>
void ApplyBuildingRule(ConfigTesterBehaviour& tester, std::string_view rule, const std::string& configName,
                       const std::string& uid, const Building& building,
                       const ConfigDictionary<FBConfig::LocationConfig>& cities) {
    // The message is filled in two passes. The first puts in the rule's text and the table's name
    // and turns the doubled braces into single ones, as in "Footprint is null for HouseConfig
    // {0}"; LogError then gets the uid for {0}.
    const auto fail = [&](std::string_view what) {
        tester.LogError(fmt::format("{} {} {{0}}", what, configName), uid);
    };
    // The name must match exactly, as one that fits no branch ends without a message. These
    // branches are ordinary ifs, so they compile for each kind of building: a type needs
    // Footprint, Thumbnail, FinalImage, Position, Levels, Animations and LocationUid even when its
    // rule string leaves them out.
    if (rule == "Footprint") {
        // A list that is empty is none on the wire.
        if (building.Footprint.empty()) fail("Footprint is null for");
    } else if (rule == "Thumbnail") {
        if (!building.Thumbnail.HasValue()) fail("Thumbnail is null for");
    } else if (rule == "FinalImage") {
        if (!building.FinalImage.HasValue()) fail("FinalImage is null for");
    } else if (rule == "Position") {
        if (!building.Position) fail("Position is null for");
    } else if (rule == "Levels") {
        if (building.Levels.empty()) fail("Levels is null or empty for");
    } else if (rule == "Animations") {
        if (building.Animations.empty()) fail("Animations is null or empty for");
    } else if (rule == "Location" || (rule == "LocationIfSet" && !building.LocationUid.empty())) {
        // Under Location an empty uid is looked up like any other, while LocationIfSet lets an
        // empty one pass before it gets here. The message keeps two places for LogError: {0} is
        // the city and {1} the building.
        if (!cities.contains(building.LocationUid))
            tester.LogError(fmt::format("LocationUid {{0}} of {} {{1}} is not found in LocationConfig", configName),
                            building.LocationUid, uid);
    } else if constexpr (requires { building.FlagImage; }) {
        // The field is tested for at compile time, so kinds without a FlagImage still build. For
        // them a FlagImage rule would do nothing.
        if (rule == "FlagImage" && !building.FlagImage.HasValue()) fail("FlagImage is null for");
        // The Collect fields are read for WonderConfig alone. For other types this block is
        // discarded, and they need not have the fields.
        if constexpr (std::is_same_v<Building, PBConfig::WonderConfig>) {
            if (rule == "CollectType" && building.CollectType.empty()) fail("CollectType is null or empty for");
            if (rule == "Collect" && building.Collect.empty()) fail("Collect is null or empty for");
            if (rule == "CollectImage" && building.CollectImage.empty()) fail("CollectImage is null or empty for");
        }
    }
}

/// The rules of all scenery: a known city, a place and the sizes it takes.
void ApplyDecorationBaseRules(ConfigTesterBehaviour& tester, const std::string& configName, const std::string& uid,
                              const PBConfig::DecorationConfigBase& decoration,
                              const ConfigDictionary<FBConfig::LocationConfig>& cities) {
    // An unset city and an unknown one get different messages, and the else keeps an empty uid
    // from being reported twice.
    if (decoration.LocationUid.empty()) {
        tester.LogError(fmt::format("LocationUid is not set for {} {{0}}", configName), uid);
    } else if (!cities.contains(decoration.LocationUid)) {
        tester.LogError(fmt::format("Location {{0}} from {} {{1}} was not found in LocationConfig", configName),
                        decoration.LocationUid, uid);
    }
    // These three are tested apart from the city and from each other, so one record can give up to
    // four messages here.
    if (!decoration.Position) tester.LogError(fmt::format("Position is not set for {} {{0}}", configName), uid);
    if (!decoration.Size) tester.LogError(fmt::format("Size is not set for {} {{0}}", configName), uid);
    if (!decoration.VisualBoxSize)
        tester.LogError(fmt::format("VisualBoxSize is not set for {} {{0}}", configName), uid);
}

}  // namespace

// Runs one rule string over a whole table, one building a frame. configName is taken by value so
// that the coroutine owns it after the caller has returned. rules is a view, so its text must
// outlive the routine; the callers below pass string literals, which do.
template <class Building>
Routine ConfigTesterBehaviour::TestBuildings(std::string configName, std::string_view rules) {
    Log::Warning("Checking {}", configName);
    const auto buildings = _config->Get<Building>();
    const auto cities = _config->Get<FBConfig::LocationConfig>();
    float index = 0;
    for (const auto& [buildingUid, building] : buildings) {
        const std::string uid(buildingUid);
        // Rules run in the order they are written, split at single spaces: "Name Footprint Levels
        // Animations" gives four. Two spaces in a row would give an empty part, which fits no
        // rule.
        for (const auto part : std::views::split(rules, ' ')) {
            const std::string_view rule(part.begin(), part.end());
            // Name is handled here and not in ApplyBuildingRule, as it calls CheckLocalization on
            // this object. The log line before the call names the building, since the check itself
            // is passed just the text.
            if (rule == "Name") {
                Log::Warning("Checking Name localization for {} {}", configName, uid);
                CheckLocalization(building->Name);
            } else {
                ApplyBuildingRule(*this, rule, configName, uid, *building, cities);
            }
        }
        // index is raised after the report, so a table of 4 buildings passes 0, 1, 2 and 3 with a
        // size of 4. An empty table skips the loop and reports no progress.
        ReportProgress(index, buildings.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

// Not a coroutine itself: it hands on the routine that TestBuildings makes. Wonders are the one
// kind that lists the three Collect rules. The string has no Location rule, so a wonder's city is
// not looked up.
Routine ConfigTesterBehaviour::TestWondersConfig() {
    return TestBuildings<PBConfig::WonderConfig>(
        "WonderConfig",
        "Name Footprint Thumbnail FinalImage FlagImage Position CollectType Collect Levels Animations CollectImage");
}

// A landmark's LocationUid has to be a key of LocationConfig, and leaving it empty does not excuse
// it. Animations is not among the rules, so a landmark without them gives no message.
Routine ConfigTesterBehaviour::TestLandmarksConfig() {
    return TestBuildings<PBConfig::LandmarkConfig>(
        "LandmarkConfig", "Name Location Footprint Thumbnail FinalImage FlagImage Position Levels");
}

Routine ConfigTesterBehaviour::TestHouseConfig() {
    return TestBuildings<PBConfig::HouseConfig>("HouseConfig",
                                                "Name Footprint Thumbnail FinalImage Location Levels Animations");
}

// LocationIfSet lets a shop go without a city, but a city that is given must exist. Houses, under
// the plain Location rule, have no such choice.
Routine ConfigTesterBehaviour::TestShopConfig() {
    return TestBuildings<PBConfig::ShopConfig>("ShopConfig",
                                               "Name Footprint Thumbnail FinalImage LocationIfSet Levels Animations");
}

// The same rules as for shops, over another table; a rule meant for both has to be added to both
// strings.
Routine ConfigTesterBehaviour::TestCommunityConfig() {
    return TestBuildings<PBConfig::CommunityConfig>(
        "CommunityConfig", "Name Footprint Thumbnail FinalImage LocationIfSet Levels Animations");
}

Routine ConfigTesterBehaviour::TestDecorationConfig() {
    return TestBuildings<PBConfig::DecorationConfig>("DecorationConfig",
                                                     "Name Footprint Thumbnail Location Levels Animations");
}

// The shortest of the rule strings: neither images nor a city are asked for. PrebuildingConfig
// must still have those fields, as ApplyBuildingRule names them in code that is compiled for it.
Routine ConfigTesterBehaviour::TestPrebuildingConfig() {
    return TestBuildings<PBConfig::PrebuildingConfig>("PrebuildingConfig", "Name Footprint Levels Animations");
}

Routine ConfigTesterBehaviour::TestBuildingsShopCategoryConfig() {
    const std::string configName = "BuildingsShopCategoryConfig";
    Log::Warning("Checking {}", configName);
    const auto categories = _config->Get<PBConfig::BuildingsShopCategoryConfig>();
    const auto cities = _config->Get<FBConfig::LocationConfig>();
    float index = 0;
    for (const auto& [uid, category] : categories) {
        Log::Warning("Checking Name localization for BuildingsShopCategoryConfig {}", uid);
        CheckLocalization(category->Name);
        if (category->Thumbnail.empty())
            LogError("Thumbnail is null or empty for BuildingsShopCategoryConfig {0}", uid);
        // The predicate is Lua source. An empty one gets its own message and does not reach
        // ValidateLua.
        if (category->FilterPredicate.empty()) {
            LogError("FilterPredicate is null or empty for BuildingsShopCategoryConfig {0}", uid);
        } else {
            ValidateLua(category->FilterPredicate, "For BuildingShopCategoryConfig {0} FilterPrediate is wrong", uid);
        }
        // An empty list of cities passes without a message; each unknown city in the list is
        // logged by itself.
        for (const std::string& city : category->Locations)
            if (!cities.contains(city))
                LogError("Location {0} of BuildingsShopCategoryConfig {1} is not found in LocationConfig", city, uid);
        ReportProgress(index, categories.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

Routine ConfigTesterBehaviour::TestExpansionsConfig() {
    const std::string configName = "ExpansionConfig";
    Log::Warning("Checking {}", configName);
    const auto expansions = _config->Get<PBConfig::ExpansionConfig>();
    const auto cities = _config->Get<FBConfig::LocationConfig>();
    const auto districts = _config->Get<PBConfig::DistrictConfig>();
    float index = 0;
    for (const auto& [uid, expansion] : expansions) {
        if (expansion->Areas.empty()) LogError("ExpansionConfig {0} areas is null or empty", uid);
        if (expansion->FocusPoint.empty()) LogError("ExpansionConfig {0} FocusPoint is null or empty", uid);
        Log::Warning("Checking localization for Name of ExpansionConfig {}", uid);
        CheckLocalization(expansion->Name);
        Log::Warning("Checking localization for Description of ExpansionConfig {}", uid);
        CheckLocalization(expansion->Description);
        if (!expansion->Price) LogError("ExpansionConfig {0} Price is null", uid);
        if (!expansion->FastFinishPrice) LogError("ExpansionConfig {0} FastFinishPrice is null", uid);
        // RelatedLocation may be empty. DistrictUid below has no such way out and is looked up
        // even when it is empty.
        if (!expansion->RelatedLocation.empty() && !cities.contains(expansion->RelatedLocation))
            LogError("For ExpansionConfig {0} RelatedLocation is not found in LocationConfig", uid);
        if (!districts.contains(expansion->DistrictUid))
            LogError("For ExpansionConfig {0} DistrictUid is not found in DistrictConfig", uid);
        // Connected expansions are looked up in the table being walked, which is complete from the
        // start, so it does not matter whether they come before or after this record.
        for (const std::string& connected : expansion->ConnectedExpansions)
            if (!expansions.contains(connected))
                LogError("ExpansionConfig {0} has reference to non-existent ExpansionConfig", uid, connected);
        ReportProgress(index, expansions.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

Routine ConfigTesterBehaviour::TestAnimatedDecorationConfig() {
    const std::string configName = "AnimatedDecorationConfig";
    Log::Warning("Checking {}", configName);
    const auto decorations = _config->Get<PBConfig::AnimatedDecorationConfig>();
    const auto cities = _config->Get<FBConfig::LocationConfig>();
    float index = 0;
    for (const auto& [decorationUid, decoration] : decorations) {
        const std::string uid(decorationUid);
        ApplyDecorationBaseRules(*this, configName, uid, *decoration, cities);
        if (decoration->Prefab.empty()) LogError("Prefab is not set for AnimatedDecorationConfig {0}", uid);
        // AnimationData can be unset, so it is tested before StartAnimation is read through it;
        // without the else a missing one would be dereferenced.
        if (!decoration->AnimationData) {
            LogError("AnimationData is not set for AnimatedDecorationConfig {0}", uid);
        } else if (decoration->AnimationData->StartAnimation.empty()) {
            LogError("StartAnimation is not set for AnimationData in AnimatedDecorationConfig {0}", uid);
        }
        ReportProgress(index, decorations.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

Routine ConfigTesterBehaviour::TestMiscObjectDecorationConfig() {
    const std::string configName = "MiscObjectDecorationConfig";
    Log::Warning("Checking {}", configName);
    const auto decorations = _config->Get<PBConfig::MiscObjectDecorationConfig>();
    const auto cities = _config->Get<FBConfig::LocationConfig>();
    float index = 0;
    for (const auto& [decorationUid, decoration] : decorations) {
        // Scenery of the moon is passed over before any rule, so that uid need not be in
        // LocationConfig. The jump also leaves out the report, the frame and the raising of index,
        // so index counts checked records: with 10 records, 2 of them on the moon, the last report
        // passes 7 with a size of 10.
        if (decoration->LocationUid == "moon") continue;
        const std::string uid(decorationUid);
        ApplyDecorationBaseRules(*this, configName, uid, *decoration, cities);
        if (decoration->Prefab.empty()) LogError("Prefab is not set for MiscObjectDecorationConfig {0}", uid);
        ReportProgress(index, decorations.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

// Name and Icon are checked for being set. The name does not go through CheckLocalization here,
// unlike the names of buildings and expansions.
Routine ConfigTesterBehaviour::TestResourcesLocationConfig() {
    const std::string configName = "ResourcesLocationConfig";
    Log::Warning("Checking {}", configName);
    const auto resources = _config->Get<PBConfig::ResourcesLocationConfig>();
    const auto cities = _config->Get<FBConfig::LocationConfig>();
    float index = 0;
    for (const auto& [uid, resource] : resources) {
        if (resource->Name.empty()) LogError("Name is not set for ResourcesLocationConfig {0}", uid);
        if (resource->Icon.empty()) LogError("Icon is not set for ResourcesLocationConfig {0}", uid);
        if (resource->LocationUid.empty()) {
            LogError("LocationUid is not set for ResourcesLocationConfig {0}", uid);
        } else if (!cities.contains(resource->LocationUid)) {
            LogError("LocationUid {0} of ResourcesLocationConfig {1} is not found in LocationConfig",
                     resource->LocationUid, uid);
        }
        ReportProgress(index, resources.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

Routine ConfigTesterBehaviour::TestSpawnConfig() {
    const std::string configName = "SpawnConfig";
    Log::Warning("Checking {}", configName);
    const auto walkers = _config->Get<PBConfig::SpawnConfig>();
    float index = 0;
    for (const auto& [uid, walker] : walkers) {
        if (walker->Type.empty()) LogError("Type is not set for SpawnConfig {0}", uid);
        if (walker->Prefab.empty()) LogError("Prefab is not set for SpawnConfig {0}", uid);
        if (walker->Skins.empty()) LogError("Skins are not set for SpawnConfig {0}", uid);
        if (walker->Animations.empty()) LogError("Animations are not set for SpawnConfig {0}", uid);
        // The four tests are independent, so one pair can give four messages. They name the walker
        // and not the pair, so messages with the same uid may come from different pairs. A
        // velocity of 0 passes.
        for (const PBConfig::AnimationPairData& pair : walker->Animations) {
            if (pair.Forward.empty()) LogError("Forward animation of {0} is not set", uid);
            if (pair.Backward.empty()) LogError("Backward animation of {0} is not set", uid);
            if (pair.AnimationType.empty()) LogError("AnimationType of {0} is not set", uid);
            if (pair.Velocity < 0) LogError("Velocity of {0} is negative", uid);
        }
        ReportProgress(index, walkers.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

Routine ConfigTesterBehaviour::TestSpawnDecorationConfig() {
    const std::string configName = "SpawnDecorationConfig";
    Log::Warning("Checking {}", configName);
    const auto areas = _config->Get<PBConfig::SpawnDecorationConfig>();
    const auto cities = _config->Get<FBConfig::LocationConfig>();
    const auto walkers = _config->Get<PBConfig::SpawnConfig>();
    const auto behaviors = _config->Get<PBConfig::BehaviorConfig>();
    float index = 0;
    for (const auto& [areaUid, area] : areas) {
        const std::string uid(areaUid);
        ApplyDecorationBaseRules(*this, configName, uid, *area, cities);
        // Vertices and Points are reached through Path, so they are read just when it is set. An
        // area without a path gets a single message about it.
        if (!area->Path) {
            LogError("Path is not set for SpawnDecorationConfig {0}", uid);
        } else {
            // A list that is empty is none on the wire, so a vertex without tags is one whose tags are missing.
            if (area->Path->Vertices.empty())
                LogError("Vertices for Path are not set for SpawnDecorationConfig {0}", uid);
            // One message for each vertex without tags: a path with 5 vertices, 2 of them
            // untagged, logs the same line twice.
            for (const PBConfig::PathVertexData& vertex : area->Path->Vertices)
                if (vertex.Tags.empty())
                    LogError("Vertices for Path are missing Tags for SpawnDecorationConfig {0}", uid);
            if (area->Path->Points.empty()) LogError("Points for Path are not set for SpawnDecorationConfig {0}", uid);
        }
        if (area->Spawns.empty()) LogError("Spawns is not set for SpawnDecorationConfig {0}", uid);
        // Uid and weight are tested apart, so an unknown walker with a weight of -1 gives two
        // messages. A weight of 0 passes.
        for (const PBConfig::ItemWithWeight& spawn : area->Spawns) {
            if (!walkers.contains(spawn.Uid))
                LogError("Spawn {0} from SpawnDecorationConfig {1} was not found in SpawnConfig", spawn.Uid, uid);
            if (spawn.Weight < 0)
                LogError(
                    "Weight of Spawns with ID : {0} for {1} is below 0. Weight can't be negative in "
                    "SpawnDecorationConfig",
                    spawn.Uid, uid);
        }
        if (area->Behaviors.empty()) LogError("Behaviors is not set for SpawnDecorationConfig {0}", uid);
        // Behaviors follow the same rules as the spawns above but are looked up in BehaviorConfig,
        // so a change to how weights are judged concerns both loops.
        for (const PBConfig::ItemWithWeight& behavior : area->Behaviors) {
            if (!behaviors.contains(behavior.Uid))
                LogError("Behavior {0} from SpawnDecorationConfig {1} was not found in BehaviorConfig", behavior.Uid,
                         uid);
            if (behavior.Weight < 0)
                LogError(
                    "Weight of Behavior with ID : {0} for {1} is below 0. Weight can't be negative in "
                    "SpawnDecorationConfig",
                    behavior.Uid, uid);
        }
        // For Min, Max, Frequency and FrequencyRange alike, 0 is the lowest value that passes.
        if (area->Min < 0) LogError("Min for {0} is below 0. Min can't be negative in SpawnDecorationConfig", uid);
        if (area->Max < 0) LogError("Max for {0} is below 0. Max can't be negative in SpawnDecorationConfig", uid);
        if (area->Frequency < 0)
            LogError("Frequency for {0} is below 0. Frequency can't be negative in SpawnDecorationConfig", uid);
        if (area->FrequencyRange < 0)
            LogError("FrequencyRange for {0} is below 0. FrequencyRange can't be negative in SpawnDecorationConfig",
                     uid);
        ReportProgress(index, areas.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

Routine ConfigTesterBehaviour::TestPeopleConfig() {
    const std::string configName = "PeopleConfig";
    Log::Warning("Checking {}", configName);
    const auto people = _config->Get<PBConfig::PeopleConfig>();
    const auto cities = _config->Get<FBConfig::LocationConfig>();
    float index = 0;
    for (const auto& [uid, person] : people) {
        // The braces make a temporary list that lives until the loop ends. All five texts go
        // through CheckLocalization, empty ones included.
        for (const std::string& text : {person->Name, person->Title, person->Hashtags, person->Bio, person->FunFacts})
            CheckLocalization(text);
        if (person->Image.empty()) LogError("Image is null or empty for PeopleConfig {0}", uid);
        // A person must have a city: an empty Location and an unknown one are both logged, with
        // different messages.
        if (person->Location.empty()) {
            LogError("Location is null or empty for PeopleConfig {0}", uid);
        } else if (!cities.contains(person->Location)) {
            LogError("Location {0} from PeopleConfig {1} was not found in LocationConfig", person->Location, uid);
        }
        ReportProgress(index, people.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

}  // namespace QFN::Testers
