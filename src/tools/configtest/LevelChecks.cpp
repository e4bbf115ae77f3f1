// The rules of the cities and their levels: every level in a known city, numbered without gaps, with a uid, name and
// sort order that agree, trading-card levels half a step behind the level they follow, and markers neither too close
// nor too far apart on the map.

#include "config/IConfig.h"
#include "config_records/BoosterRecords.h"
#include "config_records/BuildingRecords.h"
#include "config_records/LevelRecords.h"
#include "config_tables/CityTables.h"
#include "config_tables/LevelTables.h"
#include "config_tables/POITables.h"
#include "config_tables/QuestTables.h"
#include "config_tables/TradingCardTables.h"
#include "tools/configtest/ConfigTester.h"
#include "util/TextPattern.h"

namespace QFN::Testers {
namespace {

// Highest number written in the plain form. Numbers from 101 on use the _tc form of a trading-card
// level.
constexpr int LastRegularLevel = 100;
// Distances between neighbouring markers, in the units of the level positions. Below 50 is an
// error, from 50 up to but not including 220 a warning, 220 to 1200 passes, and above 1200 is an
// error again.
constexpr float OverlapDistance = 50;
constexpr float NearDistance = 220;
constexpr float FarDistance = 1200;

// Accepts a text only if all of it is one integer that fits an int. Empty and overflowing texts
// set an error and give no value.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit without reporting an error, so the
    // end must be compared too: 12a would otherwise parse as 12.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Gives the uid a level must have: paris and 100 make paris100, paris and 101 make paris_tc101.
std::string LevelUidOf(std::string_view city, int number) {
    return number <= LastRegularLevel ? fmt::format("{}{}", city, number) : fmt::format("{}_tc{}", city, number);
}

/// The levels of a city in the order of their sort order, ties as the config lists them.
std::vector<FBConfig::LevelConfig> LevelsOf(const ConfigDictionary<FBConfig::LevelConfig>& levels,
                                            std::string_view city) {
    std::vector<FBConfig::LevelConfig> found;
    for (const auto& [uid, level] : levels)
        if (level.LocationUid() == city) found.push_back(level);
    std::ranges::stable_sort(found, std::less{}, &FBConfig::LevelConfig::SortOrder);
    return found;
}

}  // namespace

// Checks one city per frame, so a long table does not hold up a single frame. Problems are logged
// and the loop goes on, so one run shows them all.
Routine ConfigTesterBehaviour::TestLocationConfig() {
    const std::string configName = "LocationConfig";
    Log::Warning("Checking {}", configName);
    const auto cities = _config->Get<FBConfig::LocationConfig>();
    float index = 0;
    for (const auto& [uid, city] : cities) {
        if (city.CityOrder() < 0)
            LogError("CityOrder for {0} is below 0. CityOrder can't be negative in LocationConfig", uid);
        CheckLocalization(city.LocationName());
        CheckLocalization(city.LocationText());
        if (city.CityListImageName().empty()) LogError("CityListImageName is not set for LocationConfig {0}", uid);
        if (city.CityListLockedImage().empty()) LogError("CityListLockedImage is not set for LocationConfig {0}", uid);
        if (city.IconName().empty()) LogError("IconName is not set for LocationConfig {0}", uid);
        if (city.FlagImage().empty()) LogError("FlagImage is not set for LocationConfig {0}", uid);
        if (!city.MarkerPoint()) LogError("MarkerPoint is not set for LocationConfig {0}", uid);
        // Reported before index is raised, so the values run from 0 to one less than the number of
        // cities.
        ReportProgress(index, cities.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

// Runs the four checks that compare levels with each other first, without yielding, and then
// follows each level's links into the other tables, one level per frame.
Routine ConfigTesterBehaviour::TestLevelConfig() {
    const std::string configName = "LevelConfig";
    const auto cities = _config->Get<FBConfig::LocationConfig>();
    const auto levels = _config->Get<FBConfig::LevelConfig>();
    const auto boosters = _config->Get<PBConfig::BoosterConfig>();
    const auto entities = _config->Get<FBConfig::POIEntityConfigT>();
    const auto cards = _config->Get<FBConfig::TradingCardConfig>();
    const auto decorations = _config->Get<PBConfig::DecorationConfig>();
    const auto quests = _config->Get<FBConfig::QuestConfig>();
    Log::Warning("Checking {}", configName);
    ValidateLevelsNames();
    ValidateSortOrder();
    ValidateLevelsInCityStructure();
    ValidateMarkersDistances();

    float index = 0;
    for (const auto& [uid, level] : levels) {
        // Both booster lists get the same lookup. The message names the booster but not the level
        // that holds it.
        for (const auto& list : {level.StartupBoosts(), level.EligibleBoosts()})
            for (const std::string booster : list)
                if (!boosters.contains(booster)) LogError("Booster {0} not found in booster config", booster);
        // Levels placed in moon and the level special0 are exempt from needing a known city.
        if (!cities.contains(level.LocationUid()) && level.LocationUid() != "moon" && uid != "special0")
            LogError("Location {0} for level {1} not found in LocationConfig", level.LocationUid(), uid);
        // This link and the three after it are optional: an empty uid passes, and only a uid that
        // is set must exist in its table.
        if (const std::string card = level.RelatedTradingCardUid(); !card.empty() && !cards.contains(card))
            LogError("TradingCardUid {0} not found in TradingCardConfig for LevelConfig {1}", card, uid);
        if (const std::string entity = level.PoiEntityUid(); !entity.empty() && !entities.contains(entity))
            LogError("POIEntityUid {0} not found in POIEntityConfig for LevelConfig {1}", entity, uid);
        if (const std::string decoration = level.DecorationUid();
            !decoration.empty() && !decorations.contains(decoration))
            LogError("DecorationUid {0} not found in DecorationConfig for LevelConfig {1}", decoration, uid);
        if (const std::string quest = level.WonderGoalId(); !quest.empty() && !quests.contains(quest))
            LogError("WonderGoalId {0} not found in QuestConfig for LevelConfig {1}", quest, uid);
        ReportProgress(index, levels.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

Routine ConfigTesterBehaviour::TestLeadLevelConfig() {
    const std::string configName = "LeadLevelConfig";
    Log::Warning("Checking {}", configName);
    const auto records = _config->Get<PBConfig::LeadLevelConfig>();
    float index = 0;
    for (const auto& [uid, record] : records) {
        if (record->DropItemSprite.empty()) LogError("DropItemSprite is not set for LeadLevelConfig {0}", uid);
        ReportProgress(index, records.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

// Derives the uid a level should have from its own number and city, and compares it with the real
// one. The name is checked by a different rule on each side of LastRegularLevel, since a VIP level
// carries the number of the level it follows.
void ConfigTesterBehaviour::ValidateLevelsNames() {
    static const TextPattern digits(R"(\d+)");
    for (const auto& [uid, level] : _config->Get<FBConfig::LevelConfig>()) {
        const std::string name = level.Name();
        // A uid without a number, or a number or name that is no integer, can follow none of the rules.
        const std::optional<std::string> digitsOfUid = digits.First(uid);
        // The number is taken from the uid's digits, so paris_tc101 gives 101. Digits too large
        // for an int give no number and are reported like a uid without digits.
        const auto number = digitsOfUid ? ParseInt(*digitsOfUid) : std::nullopt;
        if (!number) {
            LogError("Level uid {0} holds no level number", uid);
            continue;
        }
        const auto named = ParseInt(name);
        if (*number > LastRegularLevel) {
            const std::string expected = fmt::format("{}_tc{}", level.LocationUid(), *number);
            if (uid != expected) LogError("Typo in VIP level {0}, expected {1}", uid, expected);
            // The name must be an integer of at most 100. For paris_tc101 the name 40 passes,
            // while 101 or a word is reported. Whether level 40 exists is checked in
            // ValidateSortOrder.
            if (!named || *named >= LastRegularLevel + 1)
                LogError("VIP level uid {0} with name {1} should have name of previous actual level", uid, name);
        } else {
            const std::string expected = fmt::format("{}{}", level.LocationUid(), *number);
            if (uid != expected) LogError("Typo in level {0}, expected {1}", uid, expected);
            // The digits are compared as text, not as numbers: 07 in the uid and 7 as the name are
            // a mismatch.
            if (*digitsOfUid != name) LogError("Mismatch of level uid {0} and its name {1}", uid, name);
        }
    }
}

// Makes two passes: the first reports sort orders shared by several levels, the second checks that
// each VIP level sorts half a step after the level whose name it shares.
void ConfigTesterBehaviour::ValidateSortOrder() {
    const auto levels = _config->Get<FBConfig::LevelConfig>();
    std::vector<float> orders;
    for (const auto& [uid, level] : levels) orders.push_back(level.SortOrder());
    // unique drops only neighbouring duplicates, so the orders must be sorted first. What remains
    // has each value once, which gives one error per shared order instead of one per level.
    std::ranges::sort(orders);
    const auto [last, end] = std::ranges::unique(orders);
    orders.erase(last, end);
    for (const float order : orders) {
        std::vector<std::string> same;
        for (const auto& [uid, level] : levels)
            if (level.SortOrder() == order) same.emplace_back(uid);
        // Each order came from some level, so one match is that level alone; a clash needs two.
        if (same.size() < 2) continue;
        LogError(
            fmt::format("There are multiple levels ({}) with the same sort order: {}. Update LevelConfig! Levels:{}",
                        same.size(), order, fmt::join(same, ", ")));
    }

    for (const auto& [uid, level] : levels) {
        if (uid.find("tc") == std::string_view::npos) continue;
        // Stays empty, and so tests as false, until a match is found.
        FBConfig::LevelConfig previous;
        for (const auto& [otherUid, other] : levels) {
            // The level followed has the same name and city but no tc in its uid. For paris_tc101
            // with the name 40, that is the level named 40 in paris.
            if (other.Name() == level.Name() && other.LocationUid() == level.LocationUid() &&
                otherUid.find("tc") == std::string_view::npos) {
                previous = other;
                break;
            }
        }
        if (!previous) {
            LogError("VIP level uid {0} with name {1} should have name of previous actual level", uid, level.Name());
            // Without a previous level there is no sort order to compare with.
            continue;
        }
        const float expected = previous.SortOrder() + 0.5f;
        // Compares after rounding to whole tenths, so small float errors do not count. After a
        // level at 40, 40.5 is expected: both sides give 405, while a level at 40.4 gives 404 and
        // is reported.
        const auto tenths = [](float value) { return std::nearbyint(static_cast<double>(10.f * value)); };
        if (tenths(level.SortOrder()) != tenths(expected))
            LogError(
                "VIP level uid {0} with sort order {1} expected to have sort order {2} based on previous level {3} "
                "with sort order {4}",
                uid, level.SortOrder(), expected, previous.Uid(), previous.SortOrder());
    }
}

// Checks that a city with N levels has exactly the numbers 1 to N. Each expected uid found is
// crossed off the list; those not found are missing, and whatever is left over is unexpected.
void ConfigTesterBehaviour::ValidateLevelsInCityStructure() {
    const auto levels = _config->Get<FBConfig::LevelConfig>();
    for (const auto& [cityUid, city] : _config->Get<FBConfig::LocationConfig>()) {
        // Cities marked as coming soon may have gaps in their numbering.
        if (city.IsComingSoon()) continue;
        std::vector<std::string> left;
        for (const auto& [uid, level] : levels)
            if (level.LocationUid() == cityUid) left.emplace_back(uid);
        // The count is taken before the loop removes entries, so the range stays fixed. With
        // paris1, paris2 and paris4 it is 3: paris3 is reported as missing and paris4 as
        // unexpected, two errors for one gap. A city without levels reports nothing.
        const int count = static_cast<int>(left.size());
        for (int number = 1; number <= count; ++number) {
            // Past 100 the expected uid changes to the _tc form, so trading-card levels continue
            // the same numbering.
            const std::string expected = LevelUidOf(cityUid, number);
            if (const auto found = std::ranges::find(left, expected); found != left.end()) {
                left.erase(found);
            } else {
                LogError("Expected to find level " + expected + " of " + std::string(cityUid) + " in LevelConfig");
            }
        }
        for (const std::string& uid : left)
            LogError("Did not expected to find level " + uid + " of " + std::string(cityUid) + " in LevelConfig");
    }
}

// Walks each city's levels in sort order and measures the distance from each marker to the one
// before it. Only neighbours are compared, so two markers that are close but not adjacent in the
// order go unnoticed.
void ConfigTesterBehaviour::ValidateMarkersDistances() {
    const auto levels = _config->Get<FBConfig::LevelConfig>();
    OrderedMap<std::string, glm::vec2> cardPositions;
    for (const auto& [uid, card] : _config->Get<FBConfig::TradingCardConfig>())
        if (card.Position())
            cardPositions.try_emplace(std::string(card.LevelUid()), card.Position().X(), card.Position().Y());

    std::vector<FBConfig::LocationConfig> cities = _config->Get<FBConfig::LocationConfig>().Values();
    // Cities are measured separately, so this order decides only the sequence of the log lines.
    std::ranges::stable_sort(cities, std::less{}, &FBConfig::LocationConfig::CityOrder);
    for (const FBConfig::LocationConfig& city : cities) {
        if (city.IsComingSoon()) continue;
        // Sort order puts a VIP level between its neighbours: 40, 40.5, 41. The distances measured
        // are then from 40 to the VIP level and from there to 41.
        const std::vector<FBConfig::LevelConfig> ordered = LevelsOf(levels, city.Uid());
        // A city without levels has no front element to start from.
        if (ordered.empty()) continue;
        const auto own = [](const FBConfig::LevelConfig& level) {
            return glm::vec2(level.Position().X(), level.Position().Y());
        };
        std::string previousUid(ordered.front().Uid());
        glm::vec2 previous = own(ordered.front());
        for (const FBConfig::LevelConfig& level : ordered | std::views::drop(1)) {
            const std::string uid(level.Uid());
            // A trading card's position takes precedence over the level's own.
            const glm::vec2 marker = cardPositions.contains(uid) ? cardPositions.at(uid) : own(level);
            const float distance = glm::distance(previous, marker);
            if (distance < NearDistance) {
                const std::string line = fmt::format("Possible overlap of level markers: {} and {} distance: {}",
                                                     previousUid, uid, distance);
                // The limit itself is only a warning: markers at (0, 0) and (30, 40) are exactly
                // 50 apart, which is not below OverlapDistance.
                Log::Write(distance < OverlapDistance ? Log::Level::Error : Log::Level::Warning, line);
            } else if (distance > FarDistance) {
                Log::Error("Too big distance between level markers: {} and {} distance: {}", previousUid, uid,
                           distance);
            }
            // Moves on even after a bad distance, so each level is measured against its direct
            // predecessor.
            previousUid = uid;
            previous = marker;
        }
    }
}

}  // namespace QFN::Testers
