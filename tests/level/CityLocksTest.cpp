/*
 * Checks how locks shape the order and neighbours of cities, which unlocks are announced when a
 * level ends, and how several lock records combine for one item. Some tests call Use first, which
 * builds a lock manager and a city manager over a small YAML registry while progress, scripts and
 * texts still come from the running game. The others skip Use and exercise the running game's own
 * records. Progress is moved by PassLevels, and Finish only sends the news of a level's end, so a
 * test can drive the two apart.
 */
#include "account/level/LevelPlayEvents.h"
#include "account/player/IPlayerManager.h"
#include "core/context/ScopedContext.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "expr/LuaManager.h"
#include "level/Match3LockListener.h"
#include "support/LevelFixture.h"
#include "support/TestConfig.h"
#include "ui/framework/locks/LockManager.h"
#include "world/cities/LevelLocationManager.h"
#include "world/cities/LocationManager.h"
#include "world/cities/LockEvaluationManager.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The level services of the cities, over a registry of the test's own and the running game's progress.
class CityLocksTest : public LevelFixture {
protected:
    // Builds the context that Cities and the lock tests resolve from, so it has to run before
    // them. The registry goes in first, because the lock manager reads it while being made, and
    // the context joins the application's only once it is filled.
    void Use(std::string_view yaml) {
        _config = TestConfig::Of(yaml);
        _context = std::make_unique<ScopedContext>();
        _context->AddServiceToRegister<IConfig>(_config);
        _context->Add<LockManager>(
            *_config,
            std::make_unique<LockEvaluationManager>(&Resolve<LuaManager>(), &Resolve<LocationManager>(),
                                                    &Resolve<IPlayerManager>(), &Resolve<MapPlaceableManager>()),
            LockReasonTextManager{&Resolve<ILocalizationManager>(), *_config});
        _context->Add<LevelLocationManager>();
        _context->RegisterContext(&App().Context());
    }

    // Usable only after Use, since the context is null until then.
    [[nodiscard]] LevelLocationManager& Cities() { return _context->Resolve<LevelLocationManager>(); }
    [[nodiscard]] static std::vector<std::string> UidsOf(const std::vector<FBConfig::LocationConfig>& cities) {
        std::vector<std::string> uids;
        for (const auto& city : cities) uids.emplace_back(city.Uid());
        return uids;
    }
    [[nodiscard]] std::vector<std::string> NeighboursOf(std::string_view city) {
        return UidsOf(Cities().GetNeighbourLocations(city));
    }

    /// From now on, every item that the event bus announces as unlocked is kept as "type:uid".
    void HearUnlocks() {
        // This resolves from the running game and not from the test's context, so it works with or
        // without Use.
        Resolve<IEventDispatcher>().AddListener<LockItemUnlockedEvent>(
            &_listener, [this](const LockItemUnlockedEvent& event) {
                _unlocks.push_back(fmt::format("{}:{}", event.Data.LockItemType, event.Data.Uid));
            });
    }
    /// What the level's end announced.
    std::vector<std::string> Finish(std::string_view levelUid, LevelOutcome outcome) {
        // The result is read straight after the trigger, so announcements have to arrive while the
        // event is being sent. Taking the list out leaves it empty, and each call therefore
        // returns only its own news.
        Resolve<IEventDispatcher>().TriggerEvent(LevelFinishedEvent(std::string(levelUid), outcome));
        return std::exchange(_unlocks, {});
    }

    std::shared_ptr<TestConfig> _config;
    std::unique_ptr<ScopedContext> _context;
    Object _listener;
    std::vector<std::string> _unlocks;
};

// The records are out of order on purpose: the expected sequences can come only from CityOrder.
// City b is still to come, and c_tc1 is the level of c that the count leaves out.
constexpr auto FiveCities = R"(
    LocationConfig:
      e: {CityOrder: 5}
      a: {CityOrder: 1}
      c: {CityOrder: 3}
      b: {CityOrder: 2, IsComingSoon: true}
      d: {CityOrder: 4, LocationName: PARIS_NAME}
    LevelConfig:
      c1: {LocationUid: c}
      c2: {LocationUid: c}
      c_tc1: {LocationUid: c}
      d1: {LocationUid: d}
)";

TEST_F(CityLocksTest, NeighboursAreTheNearestCitiesThatMayBeLookedAtInTheirOrder) {
    Use(FiveCities);
    // The result is a window of three that includes the city asked for. In the middle it takes one
    // from each side; at either end it shifts inwards, so a gets b and c, and e gets c and d. City
    // b appears here although the accessible list below omits it.
    EXPECT_THAT(NeighboursOf("c"), ElementsAre("b", "c", "d"));
    EXPECT_THAT(NeighboursOf("a"), ElementsAre("a", "b", "c"));
    EXPECT_THAT(NeighboursOf("e"), ElementsAre("c", "d", "e"));
    EXPECT_THAT(UidsOf(Cities().GetAccessibleLocations()), ElementsAre("a", "c", "d", "e")) << "b is still to come";
    EXPECT_EQ(Cities().GetPrevLocation("c").Uid(), "b") << "one to come still counts in the order";
    EXPECT_FALSE(Cities().GetPrevLocation("a"));
    EXPECT_EQ(Cities().GetLevelsNumber("c"), 2) << "a trading card's level is not counted";

    // An unknown city gives an empty list and one logged error, which the test collects here.
    EXPECT_THAT(NeighboursOf("nowhere"), IsEmpty());
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Location nowhere not found")));
}

TEST_F(CityLocksTest, LockedCitiesAreSkippedButParisAndNewYorkAreAlwaysAllowed) {
    Use(R"(
        LocationConfig:
          paris: {CityOrder: 1}
          b: {CityOrder: 2}
          c: {CityOrder: 3}
          d: {CityOrder: 4}
          newyork: {CityOrder: 5}
        LockItemConfig:
          lock_city_paris: {ItemType: Location, ConditionType: Match3Level, Args: [paris100]}
          lock_city_b: {ItemType: Location, ConditionType: Match3Level, Args: [paris100]}
          lock_city_d: {ItemType: Location, ConditionType: Match3Level, Args: [paris100]}
          lock_city_newyork: {ItemType: Location, ConditionType: Match3Level, Args: [paris100]}
    )");
    // b itself is locked, and the search goes on past the locked d.
    EXPECT_THAT(NeighboursOf("b"), ElementsAre("paris", "c", "newyork"));
    // Both nearer ones are locked, and the second round brings two at once.
    EXPECT_THAT(NeighboursOf("c"), ElementsAre("paris", "c", "newyork"));
    // Both cities carry the same unmet paris100 condition, so the different answers come from the
    // city itself and not from its lock.
    EXPECT_TRUE(Cities().IsAllowedForExamination("newyork"));
    EXPECT_FALSE(Cities().IsAllowedForExamination("d"));

    PassLevels(100);
    // Once paris100 is won every lock is met, and the nearest cities on each side, b and d, take
    // the places of paris and newyork.
    EXPECT_THAT(NeighboursOf("c"), ElementsAre("b", "c", "d"));
}

TEST_F(CityLocksTest, TheTextOfThePreviousCityNamesIt) {
    Use(FiveCities);
    // City e is fifth, so the one before it is d. The text shows d's localized LocationName and
    // not its uid. City a has none before it and gets an empty text.
    EXPECT_EQ(Cities().GetFinishPrevLocationText("e"), "Finish Paris first!");
    EXPECT_EQ(Cities().GetFinishPrevLocationText("a"), "");
}

TEST_F(CityLocksTest, AWonLevelAnnouncesWhatItUnlocksOnce) {
    HearUnlocks();
    PassLevels(7);
    // The loss must not use up the news either: the win that follows still announces the shovel,
    // and only a repeated win is silent.
    EXPECT_THAT(Finish("paris7", LevelOutcome::OutOfMoves), IsEmpty()) << "a loss announces nothing";
    EXPECT_THAT(Finish("paris7", LevelOutcome::Win), ElementsAre("Booster:shovel"));
    EXPECT_THAT(Finish("paris7", LevelOutcome::Win), IsEmpty());

    PassLevels(13);
    EXPECT_THAT(Finish("paris13", LevelOutcome::Win),
                testing::UnorderedElementsAre("Booster:linecrush", "Booster:bomb", "Booster:lightningstrike"));
}

TEST_F(CityLocksTest, ItemsUnlockedBeforeTheStartAreNeverAnnounced) {
    // Level 7 is the one that announces the shovel in the test above. Here it is passed before the
    // restart, so the shovel counts as known from the start. The listener is added afterwards, to
    // hear the restarted game.
    PassLevels(9);
    Restart();
    HearUnlocks();
    EXPECT_THAT(Finish("paris7", LevelOutcome::Win), IsEmpty());
    EXPECT_THAT(Finish("paris9", LevelOutcome::Win), IsEmpty());
}

TEST_F(CityLocksTest, AnItemIsAnnouncedOnceTheLockManagerFindsItUnlocked) {
    Use(R"(
        LockItemConfig:
          lock_booster_comet: {ItemType: Booster, ConditionType: Match3Level, Args: [paris3]}
          also_booster_comet: {ItemType: Booster, ConditionType: Match3Level, Args: [paris4]}
          lock_booster_kite: {ItemType: Booster, ConditionType: Match3Level, Args: [paris4]}
          lock_odd_thing: {ItemType: NoSuchType, ConditionType: Match3Level, Args: [paris3]}
    )");
    // Drops whatever loading the registry logged, so that the next check sees only what Init
    // reports.
    std::ignore = TakeErrors();
    Match3LockListener listener;
    listener.Init(*_context);
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Please check category of lock_odd_thing")));
    HearUnlocks();

    // Nothing that ships waits for these two levels. The lock manager, not the news, says whether a level is won.
    EXPECT_THAT(Finish("paris3", LevelOutcome::Win), IsEmpty());
    // The same news is sent again after the progress has moved, which shows that the earlier,
    // premature win did not mark comet as announced.
    PassLevels(3);
    EXPECT_THAT(Finish("paris3", LevelOutcome::Win), ElementsAre("Booster:comet"));
    PassLevels(4);
    EXPECT_THAT(Finish("paris4", LevelOutcome::Win), ElementsAre("Booster:kite")) << "comet was announced already";
}

TEST_F(CityLocksTest, AnItemsRecordsAreAlternativesAndItsReasonIsTheLowestConditionStillUnmet) {
    // The item's uid is what remains of a record's name without its prefixes: lock_wonder_arch and
    // arch both lock arch, wonder_gate locks gate, and lock_poi_far_away locks far_away.
    Use(R"(
        LevelConfig:
          paris2: {LocationUid: paris, Name: "2"}
        LockItemConfig:
          lock_wonder_arch: {ItemType: Wonder, ConditionType: Match3Level, Args: [paris2]}
          arch: {ItemType: Wonder, ConditionType: Predicate, Args: ["locs:GetUnlockedLocationsCount() > 5"]}
          wonder_gate: {ItemType: Wonder, ConditionType: Match3Level, Args: [paris2]}
          lock_poi_far_away: {ItemType: POI, ConditionType: Expansion, Args: [east]}
          lock_poi_hall: {ItemType: POI, ConditionType: Building, Args: [hall]}
          lock_poi_ghost: {ItemType: None, ConditionType: Expansion}
          lock_poi_odd: {ItemType: Nonsense, ConditionType: Expansion}
    )");
    std::ignore = TakeErrors();
    const auto& locks = _context->Resolve<LockManager>();

    EXPECT_TRUE(locks.IsLocked("arch", LockItemType::Wonder));
    // Both of arch's records are unmet here, and the reason comes from the Predicate one, although
    // the level's record is listed first.
    EXPECT_EQ(locks.GetLockReasonFor("arch", LockItemType::Wonder).ConditionType(), "Predicate");
    // The 2 is the Name of paris2 in LevelConfig, and the city returned below is that same
    // record's LocationUid.
    EXPECT_EQ(locks.LockedReasonText("gate", LockItemType::Wonder), "Win level 2 to unlock");
    EXPECT_EQ(locks.LockedReasonText("gate", LockItemType::Wonder, LockReasonTextType::Short), "Level 2");
    EXPECT_EQ(locks.GetLocationUidOfLockingCondition("gate", LockItemType::Wonder), "paris");
    EXPECT_TRUE(locks.IsLocked("far_away", LockItemType::POI)) << "four parts keep the last two";
    EXPECT_FALSE(locks.IsLocked("hall", LockItemType::POI));
    EXPECT_EQ(locks.LockedReasonText("hall", LockItemType::POI), "");
    // None of these has a usable record: ghost and odd have no valid item type, arch is recorded
    // only as a wonder, and the last uid is empty. An item without a record counts as unlocked.
    // The first pair is spelled out because the list takes its element type from it.
    for (const auto& [uid, type] : {std::pair{"ghost", LockItemType::POI},
                                    {"odd", LockItemType::POI},
                                    {"arch", LockItemType::POI},
                                    {"", LockItemType::Wonder}}) {
        EXPECT_FALSE(locks.IsLocked(uid, type)) << uid;
        EXPECT_FALSE(locks.IsExistConfig(uid, type)) << uid;
    }

    PassLevels(2);
    EXPECT_FALSE(locks.IsLocked("arch", LockItemType::Wonder)) << "one record met is enough";
    EXPECT_FALSE(locks.IsLocked("gate", LockItemType::Wonder));
    EXPECT_EQ(locks.LockedReasonText("gate", LockItemType::Wonder), "");
}

}  // namespace
}  // namespace QFN
