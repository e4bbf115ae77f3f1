/*
 * Checks which game events make the save monitor ask for a save, and whether that save is forced.
 * A small context holds an event dispatcher, the monitor and a player manager that merely notes
 * each request. A test triggers one event and compares the list of notes, so both a missing and a
 * doubled save show up.
 */
#include "account/level/LevelPlayEvents.h"
#include "account/player/IPlayerManager.h"
#include "app/login/PlayerSaveGameMonitor.h"
#include "core/context/ScopedContext.h"
#include "core/events/CoreEvents.h"
#include "core/events/EventDispatcher.h"
#include "core/events/PurchaseEvents.h"
#include "economy/store/StoreProduct.h"
#include "engine/runtime/Runtime.h"
#include "liveops/daily/IDailyEventManager.h"
#include "liveops/events/competition/CompetitionEventLeaderboard.h"
#include "liveops/quests/QuestEvents.h"
#include "social/ranks/LeagueExtensions.h"
#include "social/stealing/StealEvents.h"
#include "world/map/markers/LevelMarkerManager.h"
#include "world/poi/POIEntity.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Notes each save that is asked for, and whether it was forced.
struct SaveNotes : Object, IPlayerManager {
    bool HasPlayer() const override { return false; }
    IPlayer& Player() const override { throw std::logic_error("No player here"); }
    void Save(bool force) override { saves.push_back(force); }
    // Notes the request just as Save does; the list tells forced from unforced, but not
    // synchronous from asynchronous.
    void SaveSync(bool force) override { saves.push_back(force); }
    void SetIntentionalForceSave(bool) override {}
    std::string CurrentLocationUid() override { return {}; }
    std::shared_ptr<ILocation> CurrentLocation() override { return nullptr; }
    void SetCurrentLocation(std::string_view) override {}
    const std::shared_ptr<Level>& CurrentLevel() const override { return level; }
    void SetCurrentLevel(std::shared_ptr<Level>) override {}
    void OnLevelEnded(const Level&, LevelOutcome, int, int, const Match3::AssistParams&) override {}

    std::vector<bool> saves;
    // CurrentLevel() returns a reference, so it needs a member to refer to. It stays null
    // throughout.
    std::shared_ptr<Level> level;
};

class SaveMonitor : public testing::Test {
protected:
    // The services are put in place before RegisterContext(). The dispatcher is there already,
    // because the initialiser of events ran before this body.
    SaveMonitor() {
        context.AddServiceToRegister<IPlayerManager>(&player);
        context.Add<PlayerSaveGameMonitor>();
        context.RegisterContext();
    }

    // Returns the requests made while the event was being triggered. The notes are cleared first,
    // and no frame passes, so a save put off to a later frame would not be seen.
    std::vector<bool> SavesAfter(const auto& event) {
        player.saves.clear();
        events.TriggerEvent(event);
        return player.saves;
    }

    // Declaration order matters: members are destroyed in reverse, so the context goes before the
    // player it points to, and the runtime outlives them all.
    Runtime runtime;
    SaveNotes player;
    IncrementalContext context;
    EventDispatcher& events = context.Add<EventDispatcher, IEventDispatcher>();
};

TEST_F(SaveMonitor, SavesOnceForEachEventThatMattersAndForcesWhereALossWouldHurt) {
    // One element means exactly one save and its value tells whether it was forced: {true} is one
    // forced save, {false} one ordinary save.
    EXPECT_THAT(SavesAfter(LeagueChangeDone{}), ElementsAre(true));
    EXPECT_THAT(SavesAfter(LeaderboardMadeDirty{}), ElementsAre(true));
    EXPECT_THAT(SavesAfter(StolenFromMe{}), ElementsAre(true));
    EXPECT_THAT(SavesAfter(TutorialForceSaveEvent{}), ElementsAre(true));
    EXPECT_THAT(SavesAfter(QuestCompletedEvent(QuestData{})), ElementsAre(false));
    EXPECT_THAT(SavesAfter(PoiEntityUnlockedEvent(nullptr)), ElementsAre(false));
    EXPECT_THAT(SavesAfter(DailyEventRewardCollectedEvent{}), ElementsAre(false));
    EXPECT_THAT(SavesAfter(DailyEventUpdatedEvent{}), ElementsAre(false));
    EXPECT_THAT(SavesAfter(LevelPlayStateChanged{}), ElementsAre(false));
    // The city map's unlocking of levels is not among them.
    EXPECT_THAT(SavesAfter(UnlockedNewSetOfLevels{}), IsEmpty());
}

// Both conditions are needed: a successful purchase without a product saves nothing, and neither
// does a product whose purchase failed.
TEST_F(SaveMonitor, SavesAPurchaseOnlyWhenAProductWasCredited) {
    const auto product = std::make_shared<StoreProduct>();
    EXPECT_THAT(SavesAfter(IapPurchasedEvent(IapPurchaseData{.Product = product, .Success = true})), ElementsAre(true));
    EXPECT_THAT(SavesAfter(IapPurchasedEvent(IapPurchaseData{.Product = product, .Success = false})), IsEmpty());
    EXPECT_THAT(SavesAfter(IapPurchasedEvent(IapPurchaseData{.Product = nullptr, .Success = true})), IsEmpty());
}

TEST_F(SaveMonitor, ListensOnceWhenInitialisedAgainAndNotAtAllOnceReleased) {
    // RegisterContext() has initialised the monitor once already. If this second call subscribed
    // it again, the next event would give two saves instead of one.
    context.Resolve<PlayerSaveGameMonitor>().InitializeByContext(context);
    EXPECT_THAT(SavesAfter(LeagueChangeDone{}), ElementsAre(true));
    context.Resolve<PlayerSaveGameMonitor>().ReleaseByContext(context);
    EXPECT_THAT(SavesAfter(LeagueChangeDone{}), IsEmpty());
}

}  // namespace
}  // namespace QFN
