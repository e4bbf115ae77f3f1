/*
 * Checks the rules by which a player moves through cities, levels, wonders and pals, and how a
 * city's assets are loaded. The level order is tested on a small config of its own; the other
 * tests start the game through the WorldTest fixture, and those that need progress enter Paris and
 * win ranges of its levels. Such wins go through WinParis, which changes the level states and then
 * tells the location manager, so that locks, stars and pals follow. Several tests restart the game
 * to see what the save keeps, and the last two drive a CityResourceAgent directly.
 */
#include <gmock/gmock.h>

#include "account/level/LevelConfigExtension.h"
#include "account/level/LevelsOrderingManager.h"
#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/profile/TamSprigProfile.h"
#include "core/context/ScopedContext.h"
#include "core/events/IEventDispatcher.h"
#include "economy/wallet/WalletManager.h"
#include "net/TimeManager.h"
#include "support/GameFixture.h"
#include "support/HeldAssets.h"
#include "support/TestConfig.h"
#include "ui/framework/locks/LockManager.h"
#include "world/WinParis.h"
#include "world/cities/CityResourceManager.h"
#include "world/cities/LevelSelection.h"
#include "world/cities/LocationManager.h"
#include "world/pals/FurryPalsManager.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

using testing::ElementsAre;

// Sort orders are 1, 2, 2.5 and 3, so rome3_tc stands between rome2 and oslo1. It is also the
// level that the trading card names, which makes it one that a search can be told to pass over.
constexpr auto TwoSmallCities = R"(
LevelConfig:
  rome1: {LocationUid: rome, SortOrder: 1, Name: "1", BetterReward: regular=5}
  rome2: {LocationUid: rome, SortOrder: 2, Name: "2"}
  rome3_tc: {LocationUid: rome, SortOrder: 2.5}
  oslo1: {LocationUid: oslo, SortOrder: 3, BetterReward: " "}
TradingCardConfig:
  card: {LocationUid: rome, LevelUid: rome3_tc}
)";

TEST(LevelOrder, WalksAcrossCitiesAndAroundCardLevels) {
    const auto config = TestConfig::Of(TwoSmallCities);
    LevelsOrderingManager order;
    order.SetupConfig(*config);

    // The first flag keeps the search inside the city and the second passes over card levels. From
    // rome2, staying in Rome finds rome3_tc, and skipping cards finds oslo1; with both set,
    // nothing is left and the answer is an empty string.
    EXPECT_EQ(order.GetNextLevelUid("rome2", true, false), "rome3_tc");
    EXPECT_EQ(order.GetNextLevelUid("rome2", false, true), "oslo1");
    EXPECT_EQ(order.GetNextLevelUid("rome2", true, true), "");
    EXPECT_EQ(order.GetNextLevelUid("oslo1", false, false), "");
    EXPECT_EQ(order.GetPreviousLevelUid("oslo1", false, true), "rome2");
    // Five levels are asked for but two follow rome2, so the list just ends early.
    EXPECT_THAT(order.GetLevelUidsAfterLevel("rome2", 5), ElementsAre("rome3_tc", "oslo1"));
    EXPECT_EQ(order.CompareLevels("", "oslo1"), -1);
    EXPECT_EQ(LevelConfigExtension::TrueBetterReward(config->GetFromDictionary<FBConfig::LevelConfig>("oslo1")),
              "regular=5");

    // Moves oslo1 from 3 to 0.5, ahead of rome1 at 1. The same `order` object must pick this up
    // from the update signal, with no second SetupConfig.
    config->Add("LevelConfig: {oslo1: {SortOrder: 0.5}}");
    config->TriggerOnConfigUpdated();
    EXPECT_TRUE(order.IsLevelAFurtherThanLevelB("rome1", "oslo1", false));
}

/// The shipped cities and wonders, with Paris entered.
class WorldTest : public GameFixture {
protected:
    // The game has to be started first, since Cities() resolves its manager from the running game.
    // A test that must see saved level states alone calls Start() instead.
    void Enter() {
        Start();
        Cities().InitStateOfLocation("paris");
    }

    LocationManager& Cities() { return Resolve<ILocationManager>(); }
    ILocation& Paris() { return *Cities().GetLocationByUid("paris"); }
    Player& Me() { return Resolve<IPlayerManager>().Player(); }

    // Sets the stage outright rather than raising it by one, so calling it again over won levels
    // takes them straight to the new stage.
    void Win(int first, int last, int stage = 1) { WinParis(Cities(), Me(), first, last, stage); }
};

// A saved game that names a level the content lacks, as one from another version of it may, loads without it: the map
// and the choice of the next level find only the content's own.
TEST_F(WorldTest, ALevelThatTheContentLacksIsLeftOutOfTheSavedGame) {
    Enter();
    Win(1, 3);
    auto& states = Me().PlayerDO().Locations["paris"]->LevelStates;
    const auto gone = std::make_shared<PBGame::LevelState>();
    gone->SourceUid = std::string("paris_gone");
    gone->LocationUid = std::string("paris");
    gone->SetStateType(LevelStateType::AvailableToPlay);
    // Index 3 puts the unknown state in the middle of the list, right behind the first three, so
    // the states after it must survive its removal too.
    states.insert(states.begin() + 3, gone);
    Resolve<IPlayerManager>().Save(true);
    Pass(1);
    Quit();
    // Start and not Enter: the states of Paris must come from the save, without
    // InitStateOfLocation filling them in.
    Start();

    EXPECT_FALSE(Paris().GetLevelState("paris_gone"));
    EXPECT_EQ(Paris().GetLevelStage("paris3"), 1) << "the rest is kept";
    EXPECT_THAT(Paris().OrderedLevelUids(), testing::Not(testing::Contains("paris_gone")));
    EXPECT_EQ(Paris().GetLastUnlockedLevel(1), "paris3");
}

TEST_F(WorldTest, TheLastLevelOfParisOpensNewYork) {
    Enter();
    std::vector<std::string> unlocked;
    Cities().LocationUnlocked.Add(Owner::Forever(), [&](const std::string& uid) { unlocked.push_back(uid); });
    const auto& locks = Resolve<ILockManager>();

    // One level short of the end: New York is still locked, but can already be previewed.
    Win(1, 99);
    EXPECT_EQ(locks.LockedReasonText("newyork", LockItemType::Location), "Win level 100 to unlock");
    EXPECT_EQ(locks.GetLocationUidOfLockingCondition("newyork", LockItemType::Location), "paris");
    EXPECT_TRUE(Cities().IsLocationAvailableForPreview("newyork"));
    EXPECT_EQ(Resolve<IAccountManager>().Profile().HighestPassedLevelId(), "paris99");

    Win(100, 100);
    EXPECT_THAT(unlocked, ElementsAre("newyork"));
    EXPECT_EQ(Cities().GetLastUnlockedLocation(), "newyork");
    EXPECT_EQ(Cities().GetFirstUnclaimedLocation(), nullptr);
    EXPECT_FALSE(Cities().AreAllLocationsPassed());

    Restart();
    EXPECT_EQ(Cities().GetElderPoints(), 100);
    // Stage 3 also sets FinishAllStages. At stage 1 throughout, Paris was passed but not yet there
    // to be claimed, hence the null above; now it is the first unclaimed city.
    Win(1, 100, 3);
    EXPECT_EQ(Cities().GetFirstUnclaimedLocation().get(), &Paris());
}

TEST_F(WorldTest, EachFlowLeadsToItsLevel) {
    Enter();
    const auto& flows = Resolve<ILevelByFlowProvider>();
    const auto uid = [](const LevelStatePtr& state) { return state ? std::string(state->SourceUid) : "none"; };

    // Leaves paris1 at stage 2, paris2 and paris3 at stage 1, and paris4 open but not won. The
    // passport flow picks the unwon paris4, while the manual flow goes from paris1 to its
    // neighbour paris2.
    Win(1, 3);
    Win(1, 1, 2);
    Paris().GetLevelState("paris4")->SetStateType(LevelStateType::AvailableToPlay);
    EXPECT_EQ(uid(flows.GetNextLevelInPassportFlow(Paris())), "paris4");
    EXPECT_EQ(uid(flows.GetNextLevelInManualFlow(Paris(), "paris1", 2)), "paris2");
    // paris100 ends the city, so no level follows it.
    EXPECT_EQ(uid(flows.GetNextLevelInManualFlow(Paris(), "paris100", 1)), "none");

    Win(1, 100, 3);
    EXPECT_EQ(uid(flows.GetNextLevelInEventFlow(Paris())), "none");
    EXPECT_EQ(uid(flows.GetNextLevelInPassportFlow(Paris())), "paris1");
    // paris1 is at stage 3 already, so WinParis reports the win as not new. The passport flow must
    // still move on to paris2, or it would offer paris1 for ever.
    Win(1, 1, 3);
    EXPECT_EQ(uid(flows.GetNextLevelInPassportFlow(Paris())), "paris2");
}

TEST_F(WorldTest, AWonderCostsStarsPaysOnceAndReadiesTheNext) {
    options.offline = true;
    Enter();
    // Resolved anew at each call, as is the wallet in `coins`, so that after Restart the checks
    // ask the game that runs then.
    const auto wonders = [&]() -> auto& { return Resolve<MapPlaceableManager>(); };
    const auto coins = [&] { return Resolve<IWalletManager>().Balance().GetValueFor("regular"); };
    const MapPlaceablePtr first = wonders().GetCurrentPlaceableOnLocation("paris");
    const std::string second = wonders().GetPlaceablesByLocation("paris").at(1)->Uid();
    int refusals = 0;
    wonders().NotEnoughToStartConstructionAction.Add(Owner::Forever(), [&] { ++refusals; });

    // No level is won yet, so there are no stars to pay with and the request is refused once.
    wonders().ApplyActionForPlaceable(first->Uid());
    EXPECT_EQ(refusals, 1);

    Win(1, 10);
    const int64_t before = coins();
    for (int tap = 0; tap < 2; ++tap) wonders().ApplyActionForPlaceable(first->Uid());
    Frames(40);
    EXPECT_THAT(Me().NotValidatedVIPWonders(), ElementsAre(first->Uid()));

    Restart();
    constexpr int Restoration = 100;  // What the wonder's quest pays as it ends.
    EXPECT_EQ(coins(), before + first->Reward.at("regular") + Restoration);
    // Ten wins gave ten stars, and the price is taken off once although the wonder was tapped
    // twice.
    EXPECT_EQ(Me().GetTiersCurrenciesBalance().Classic, 10 - first->TiersCurrenciesPrice.Classic);
    EXPECT_THAT(wonders().GetPlaceablesInState(MapPlaceableState::Inaugurated), ElementsAre(first->Uid()));
    EXPECT_THAT(wonders().GetPlaceablesInState(MapPlaceableState::ReadyForConstruction), ElementsAre(second));
}

TEST_F(WorldTest, AWonderWaitsForItsCityItsLevelAndTheWonderBeforeIt) {
    options.offline = true;
    Enter();
    Win(1, 5);  // The stars that the record says were spent on it.
    Me().Placeables()["newyork_brooklynbridge"] = std::make_shared<PBGame::PBMapPlaceable>("newyork_brooklynbridge");
    Restart();
    auto& wonders = Resolve<MapPlaceableManager>();
    std::vector<std::string> ready;
    Resolve<IEventDispatcher>().AddListener<PlaceableReadyToConstructionEvent>(
        Owner::Forever(), [&](const auto& event) { ready.push_back(event.Data); });
    // Updates before it reads, so that a check sees the state that follows from the levels as they
    // are now.
    const auto state = [&](std::string_view uid) {
        wonders.UpdateAllPlaceables();
        return wonders.GetPlaceable(uid)->State;
    };
    using enum MapPlaceableState;

    EXPECT_EQ(state("newyork_brooklynbridge"), LockedByLevel) << "its record waits for New York";
    Win(6, 100);
    EXPECT_EQ(state("newyork_brooklynbridge"), WaitingForInauguration);
    EXPECT_EQ(state("newyork_flatiron"), LockedByLevel) << "New York has no level states yet";
    Cities().InitStateOfLocation("newyork");
    EXPECT_EQ(state("newyork_flatiron"), LockedByLevel) << "its level, newyork10, is still to be won";
    // Writes the stage directly, without OnLevelPassed; the update inside `state` is what notices
    // it.
    Cities().GetLevelState("newyork10")->Stage = 1;
    EXPECT_EQ(state("newyork_flatiron"), WaitingForPreviousPlaceable);

    wonders.Inaugurate("newyork_brooklynbridge");
    EXPECT_EQ(state("newyork_flatiron"), ReadyForConstruction);
    // The wonders were updated again and again above, yet readiness is announced once for each of
    // the two.
    EXPECT_EQ(std::ranges::count(ready, "newyork_brooklynbridge"), 1);
    EXPECT_EQ(std::ranges::count(ready, "newyork_flatiron"), 1);
}

TEST_F(WorldTest, PalsArriveOneADayOnceTheStartLevelIsWon) {
    Enter();
    auto& pals = Resolve<FurryPalsManager>();
    const auto arrived = [&] {
        pals.ProcessFurryPals();
        return std::ranges::count_if(pals.Pals(), &FurryPal::IsOpened);
    };
    Win(1, 11);
    EXPECT_EQ(arrived(), 0);
    // Level 12 is the start level: eleven wins bring no pal, and the twelfth brings the first at
    // once.
    Win(12, 12);
    EXPECT_EQ(arrived(), 1);

    // Two days later two more have come: 1 + 2 = 3, the newest at index 2. The one at index 3 is
    // therefore due tomorrow.
    Resolve<TimeManager>().Update(2 * 86400);
    EXPECT_EQ(arrived(), 3);
    EXPECT_TRUE(pals.ReadyForManualCheck());
    EXPECT_EQ(pals.GetCurrentAnimalForLevel(pals.GetNextAnimalLevelUid()), pals.Pals()[2]);
    EXPECT_EQ(pals.Pals()[3]->GetDayName(pals.StartDayTime(), pals.TodaysDayNumber()), "Tomorrow");
    // Counted from 1 January 1970 as the first day, the pal at index 6 falls on 7 January.
    EXPECT_EQ(pals.Pals()[6]->GetDayName(FromUnixTimeSecondsUtc(0), 1), "Jan 7");
}

TEST_F(WorldTest, APlayerPastTheStartLevelGetsThePalsSinceInstallAndFindsTheNewestOnTheNextAnimalLevel) {
    Enter();
    auto& pals = Resolve<FurryPalsManager>();
    Win(1, 20);
    // As if the pals came with an update, to a player installed three days ago.
    auto& saved = *Me().PlayerDO().FurryPalsData;
    // Winning level 12 above has already started the deliveries, so the start time, the waiting
    // pal and the opened flags are all wiped.
    saved.AnimalDeliveryStartTimeUtc = -1;
    saved.WaitingAnimalUid.clear();
    for (const auto& [uid, state] : saved.FurryPalsStates) state->Opened = state->Dirty = false;
    auto& clock = Resolve<TimeManager>();
    clock.InstallDate = clock.CurrentTimeStamp() - 3 * 86400;

    pals.Preprocess();
    const auto now = static_cast<int>(clock.CurrentTimeStamp());
    // The start is set back to the install date. A second of leeway allows for the clock moving on
    // between the two readings.
    EXPECT_NEAR(saved.AnimalDeliveryStartTimeUtc, now - 3 * 86400, 1);
    // One pal on the first day and one for each of the three days since: four, of which the
    // newest, at index 3, waits on the next animal level.
    EXPECT_EQ(std::ranges::count_if(pals.Pals(), &FurryPal::IsOpened), 4);
    EXPECT_EQ(saved.WaitingAnimalUid, "panda");
    EXPECT_EQ(pals.GetNextAnimalLevelUid(), "paris25");
    EXPECT_EQ(pals.GetCurrentAnimalForLevel("paris25")->Uid(), "panda");

    const auto plans = pals.GetNotificationPlans();
    ASSERT_EQ(plans.size(), 7u);
    for (int pal = 0; pal < 4; ++pal) EXPECT_EQ(plans[pal].seconds, INT32_MIN) << plans[pal].palUid;
    // The pig comes tomorrow at noon, local time, and the rabbit a day later.
    EXPECT_GT(plans[4].seconds, 43200);
    // Noon tomorrow is 12 hours past the coming midnight, which is itself at most a day away: more
    // than 43200 seconds and no more than 129600.
    EXPECT_LE(plans[4].seconds, 43200 + 86400);
    EXPECT_EQ(plans[5].seconds - plans[4].seconds, 86400);

    Win(21, 25);
    EXPECT_EQ(saved.WaitingAnimalUid, "");
    // Winning paris25 ends the wait, and the level keeps the index of the pal that was found
    // there.
    EXPECT_EQ(Paris().GetLevelState("paris25")->FixedAnimalIndex, pals.Pals()[3]->Index());
}

TEST_F(WorldTest, ACityWhoseLoadFailedIsLoadedAgainWhenAskedForOnceMore) {
    Start();
    CityResourceAgent level(App().Context());
    level.AssignSprites({"CityGenericDropItemSprite"});
    const auto load = [&](const std::string& city) {
        // No promise comes back when the city is already loaded, so callers test for null before
        // they look at the outcome.
        auto promise = level.TryReloadForCity(city);
        if (!promise) return promise;
        promise->Catch(Owner::Forever(), [](const std::exception&) {});
        Await("the city's assets", [&] { return !promise->IsPending(); });
        return promise;
    };

    const auto paris = load("paris");
    ASSERT_TRUE(paris && paris->IsResolved());
    EXPECT_TRUE(level.GetSprite("CityGenericDropItemSprite"));
    EXPECT_FALSE(load("paris")) << "loaded twice";

    const auto nowhere = load("atlantis");
    ASSERT_TRUE(nowhere && nowhere->IsRejected());
    EXPECT_FALSE(level.GetSprite("CityGenericDropItemSprite"));
    // An asset is asked for by the city's name, an underscore and the assigned name, which is how
    // the logged error names it.
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("atlantis_CityGenericDropItemSprite")));

    // The failed load released Paris, so Paris must come back rather than count as loaded.
    const auto again = load("paris");
    ASSERT_TRUE(again && again->IsResolved());
    EXPECT_TRUE(level.GetSprite("CityGenericDropItemSprite"));
    EXPECT_FALSE(level.IsLoading());
}

TEST_F(WorldTest, ACityPackTellsTheMeanOfItsDownloadsSoFar) {
    Start();
    HeldAssets assets;
    ScopedContext context;
    // The agent gets `assets` in place of the game's own manager, so its loads stay pending until
    // the test moves them. Both are declared before `level` and so outlive it.
    context.AddServiceToRegister<IAssetsManager>(&assets);
    context.RegisterContext(&App().Context());
    CityResourceAgent level(context);
    level.AssignGenerics({"FennecSpine", "LevelBackgroundPrefab"}).AssignSprites({"CityGenericDropItemSprite"});
    EXPECT_EQ(level.Progress(), 1) << "idle";

    auto load = level.TryReloadForCity("paris");
    ASSERT_TRUE(load);
    load->Catch(Owner::Forever(), [](const std::exception&) {});
    // Two generics and one sprite make three loads, and progress is the mean over all three, with
    // a load not yet begun counting as 0.
    ASSERT_EQ(assets.loads.size(), 3u);
    EXPECT_TRUE(level.IsLoading());
    EXPECT_EQ(level.Progress(), 0);

    // One bundle half down and another three quarters: less than one whole load has come, yet the pack is on its way.
    assets.loads[0].ReportProgress(0.5f);
    assets.loads[2].ReportProgress(0.75f);
    // 1.25 / 3 is about 0.42; once the first load is whole it is 1.75 / 3, about 0.58.
    EXPECT_FLOAT_EQ(level.Progress(), (0.5f + 0 + 0.75f) / 3);
    assets.loads[0].ReportProgress(1);
    EXPECT_FLOAT_EQ(level.Progress(), (1 + 0 + 0.75f) / 3);

    // One rejection ends the whole pack, though the third load is still at three quarters, and
    // progress returns to its idle value of 1.
    assets.loads[1].Reject("Bundle of paris_LevelBackgroundPrefab cannot be had");
    EXPECT_FALSE(level.IsLoading());
    EXPECT_EQ(level.Progress(), 1);
}

}  // namespace
}  // namespace QFN
