// The lock records: each trading card and point of interest of a playable city has its lock, whose level points back
// at it, and each lock names its item and condition and a level or placeable that exists. Findings are written to the
// log and leave the run's result as it is.
#include "config/IConfig.h"
#include "config_tables/CityTables.h"
#include "config_tables/LevelTables.h"
#include "config_tables/POITables.h"
#include "config_tables/SystemTables.h"
#include "config_tables/TradingCardTables.h"
#include "tools/configtest/ConfigTester.h"

namespace QFN::Testers {
namespace {

// A lock without arguments gives an empty string, which the callers test for instead of looking at
// ArgsLength themselves.
std::string FirstArg(const FBConfig::LockItemConfig& lock) {
    return lock.ArgsLength() > 0 ? std::string(lock.Args(0)) : "";
}

/// The records ordered by the city order of the city that `cityOf` names, unknown cities first.
template <class Record, class CityOf>
std::vector<Record> ByCityOrder(std::vector<Record> records, CityOf cityOf, auto getOrder) {
    // The records come in by value, so the sort works on its own vector. Being stable, it keeps
    // the records of one city in the order they arrived in.
    std::ranges::stable_sort(records, std::less{}, [&](const Record& record) { return getOrder(cityOf(record)); });
    return records;
}

}  // namespace

// Walks the cards, then the points of interest, then the locks, and gives up the frame after each
// record it checks. As a coroutine it keeps the tables, and the lambdas that capture them by
// reference, alive between those steps.
Routine ConfigTesterBehaviour::TestLockItemConfig() {
    const std::string configName = "LockItemConfig";
    const auto locks = _config->Get<FBConfig::LockItemConfig>();
    const auto placeables = _config->Get<FBConfig::MapPlaceableConfigT>();
    const auto levels = _config->Get<FBConfig::LevelConfig>();
    const auto cards = _config->Get<FBConfig::TradingCardConfig>();
    const auto entities = _config->Get<FBConfig::POIEntityConfigT>();
    const auto cities = _config->Get<FBConfig::LocationConfig>();
    // The total for all three loops, which share index. With 5 locks, 3 cards and 2 entities it is
    // 10, and the last lock reports 10 / 10 = 1. When all three are empty no loop body runs, so
    // report never divides by zero.
    const float max = static_cast<float>(locks.size() + cards.size() + entities.size());
    float index = 0;

    // An empty or unknown uid gives -1, which sorts ahead of orders from 0 up.
    const auto GetOrder = [&](const std::string& cityUid) {
        const auto city = cities.Find(cityUid);
        return cityUid.empty() || !city ? -1 : city.CityOrder();
    };
    const auto ShouldSkip = [&](const std::string& cityUid) {
        const auto city = cities.Find(cityUid);
        return cityUid.empty() || !city || city.IsComingSoon();
    };
    const auto report = [&] {
        if (_progressCallback) _progressCallback(index / max, configName);
    };
    // The level that a lock waits for, when it is one.
    const auto levelOf = [&](std::string_view lockUid) {
        // The first argument is tried as a level uid whatever the lock's condition type is, so
        // callers must test the result before they read from it.
        const auto lock = locks.Find(lockUid);
        const std::string arg = lock ? FirstArg(lock) : "";
        return arg.empty() ? FBConfig::LevelConfig() : levels.Find(arg);
    };

    const auto cardCity = [](const FBConfig::TradingCardConfig& card) { return std::string(card.LocationUid()); };
    for (const auto& card : ByCityOrder(cards.Values(), cardCity, GetOrder)) {
        // Counted before the skip, since max includes the skipped cards too.
        ++index;
        if (ShouldSkip(cardCity(card))) continue;
        const std::string uid(card.Uid());
        const std::string key = "vip_match3level_" + uid;
        // A lock whose argument names no level passes here without a message; the loop over the
        // locks reports it when the condition is Match3Level.
        if (!locks.contains(key)) {
            Log::Error("{}", "Couldn't find " + key + " in LockItemConfig");
        } else if (const auto level = levelOf(key); level && level.RelatedTradingCardUid() != uid) {
            Log::Error("{}",
                       "LevelConfig " + std::string(level.Uid()) + " expected to have RelatedTradingCardUid " + uid);
        }
        report();
        co_await NextFrame();
    }

    const auto entityCity = [](const std::shared_ptr<const FBConfig::POIEntityConfigT>& entity) {
        return std::string(entity->PoiLocationUid);
    };
    for (const auto& entity : ByCityOrder(entities.Values(), entityCity, GetOrder)) {
        ++index;
        // These two categories need no lock, whatever their city.
        if (entity->Category == "DailyEvent" || entity->Category == "WeeklyStory" || ShouldSkip(entityCity(entity)))
            continue;
        const std::string uid(entity->Uid);
        const std::string key = "poi_match3level_" + uid;
        if (!locks.contains(key)) {
            Log::Error("{}", "Couldn't find " + key + " in LockItemConfig");
        } else if (const auto level = levelOf(key); level && level.PoiEntityUid() != uid) {
            Log::Error("{}", "LevelConfig " + std::string(level.Uid()) + " expected to have POIEntityUid " + uid);
        }
        report();
        co_await NextFrame();
    }

    for (const auto& [lockUid, lock] : locks) {
        const std::string uid(lockUid);
        // Item type Vip with condition Match3Level gives vip_match3level, the same start as the
        // card keys above. The uid itself is not lowered, so one that begins with Vip_ is logged.
        const std::string prefix = ToLower(fmt::format("{}_{}", lock.ItemType(), lock.ConditionType()));
        if (!uid.starts_with(prefix)) Log::Error("{}", uid + " expected to have in the beginning " + prefix);
        const std::string arg = FirstArg(lock);
        if (lock.ConditionType() == "Match3Level") {
            if (arg.empty()) Log::Error("{}", uid + " has empty Args");
            if (!levels.contains(arg)) Log::Error("{}", uid + " has incorrect level uid as arg " + arg);
        } else if (lock.ConditionType() == "Placeable") {
            if (arg.empty()) Log::Error("{}", uid + " has empty Args");
            if (!placeables.contains(arg)) Log::Error("{}", uid + " has incorrect placeable uid as arg " + arg);
        }
        ++index;
        report();
        co_await NextFrame();
    }
}

}  // namespace QFN::Testers
