/*
 * Checks the point-of-interest model against a small YAML config that is parsed afresh for every
 * fixture test. The config feeds a lock manager, both feed the POI manager, and the tests then ask
 * that manager for entities and cities by uid. Saved player state comes in separately through
 * SetupPlayerState, so the tests of unlocking call it first, while those of layout, types and
 * grouping do without it. Errors are collected rather than printed, and taking them empties the
 * list, so a test can state exactly which ones its own calls raised.
 */
#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "expr/LuaManager.h"
#include "liveops/quests/QuestEvents.h"
#include "support/GameFixture.h"
#include "support/TestConfig.h"
#include "ui/framework/locks/LockManager.h"
#include "world/cities/LocationManager.h"
#include "world/cities/LockEvaluationManager.h"
#include "world/poi/POIManager.h"
#include "world/poi/PoiParameterStack.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Two Paris entities and one of "special", each with a grid of items, and a lock on the tower until paris3.
constexpr std::string_view Configs = R"(
POILocationConfig: {paris: {Name: PARIS_START_1, TextUid: paris_quote, CountryName: PARIS_START_2},
                    rome: {Name: PARIS_WON_1, TextUid: none}}
POITextConfig: {paris_quote: {Citation: PARIS_START_1, Author: PARIS_START_1}}
POIEntityConfig:
  tower: {Name: PARIS_START_1, Category: landmark, PoiLocationUid: paris, SortOrder: 2}
  painter: {Name: PARIS_START_1, Category: People, PoiLocationUid: paris, SortOrder: 1, Icon: painter_face}
  museum: {Name: PARIS_START_1, Category: Museum, PoiLocationUid: special}
  croissant: {Name: PARIS_START_1, Category: DailyEvent, PoiLocationUid: paris, SortOrder: 3}
  odd: {Category: Pop, PoiLocationUid: special}
  rome_forum: {Name: PARIS_WON_1, Category: Wonder, PoiLocationUid: rome}
POIContentConfig:
  t3: {PoiEntityUid: tower, Category: Image, Row: 2, Column: 1}
  t1: {PoiEntityUid: tower, Category: Text, Row: 1, Column: 1}
  t2: {PoiEntityUid: tower, Category: Video, Row: 1, Column: 2, TitleText: PARIS_WON_1}
  p1: {PoiEntityUid: painter, Category: Image, Row: 1, Column: 1}
  p2: {PoiEntityUid: painter, Category: ArtSelfie, Row: 3, Column: 1}
  p3: {PoiEntityUid: painter, Category: Image, Row: 3, Column: 1}
  p4: {PoiEntityUid: painter, Category: Image, Row: 3, Column: 1}
  o2: {PoiEntityUid: odd, Category: Text, Row: 1, Column: 2}
  o1: {PoiEntityUid: odd, Category: Web, Row: 1, Column: 1}
  o3: {PoiEntityUid: odd, Category: Text, Row: 2, Column: 1}
  stray: {PoiEntityUid: nobody, Category: Image, Row: 1}
LockItemConfig: {lock_poi_tower: {ItemType: POI, ConditionType: Match3Level, Args: [paris3]}}
)";

class POIModelTest : public GameFixture {
protected:
    // The game starts first because the managers below are built from its services. Errors logged
    // while building are thrown away at the end, such as the one for the item stray, whose entity
    // nobody is not in the config; otherwise they would turn up in a test's own TakeErrors.
    void SetUp() override {
        Start();
        _config = TestConfig::Of(Configs);
        _locks.emplace(
            *_config,
            std::make_unique<LockEvaluationManager>(&Resolve<LuaManager>(), &Resolve<LocationManager>(),
                                                    &Resolve<IPlayerManager>(), &Resolve<MapPlaceableManager>()),
            LockReasonTextManager{&Resolve<ILocalizationManager>(), *_config});
        _manager.emplace(*_config, Resolve<IEventDispatcher>(), *_locks, Resolve<ILocalizationManager>());
        (void)TakeErrors();
    }

    // The uid must be in the config: GetEntity gives null for an unknown one, and the result is
    // used here unchecked.
    [[nodiscard]] std::vector<std::vector<std::string>> RowsOf(std::string_view entityUid) {
        std::vector<std::vector<std::string>> rows;
        for (const auto& row : _manager->GetEntity(entityUid)->ContentCollection()) {
            auto& uids = rows.emplace_back();
            for (const auto& item : row) uids.push_back(item->Uid());
        }
        return rows;
    }
    // A reference to the live saved data, so a test can change a record behind the model's back as
    // well as read it.
    [[nodiscard]] PBGame::PBPlayer& Saved() { return Resolve<IPlayerManager>().Player().PlayerDO(); }

    // Members are destroyed from the last to the first, so the manager goes before the locks and
    // the config it was built from. Keep this order.
    std::shared_ptr<TestConfig> _config;
    std::optional<LockManager> _locks;
    std::optional<POIManager> _manager;
};

// The painter's rows 1, 3, 3, 3 trace the gap rule: p1 opens the first row, p2 and p3 each open
// another because fewer than three rows exist, and p4 joins p3 once there are three.
TEST_F(POIModelTest, LaysOutTheGridRowByRowAndRefusesUnknownKinds) {
    EXPECT_THAT(RowsOf("tower"), ElementsAre(ElementsAre("t1", "t2"), ElementsAre("t3")));
    // A gap in the rows closes each row after one item; equal places keep the config's order.
    // A gap in the rows makes each item open a row until there are as many rows as its number; equal places keep
    // the config's order.
    EXPECT_THAT(RowsOf("painter"), ElementsAre(ElementsAre("p1"), ElementsAre("p2"), ElementsAre("p3", "p4")));
    // An entity without content gives no rows at all, not one empty row.
    EXPECT_THAT(RowsOf("croissant"), IsEmpty());
    // An item of an unknown kind takes no place.
    EXPECT_THAT(RowsOf("odd"), ElementsAre(ElementsAre("o2"), ElementsAre("o3")));
    // SetUp has already emptied the errors, so this one was raised by reading the grid of odd, not
    // by building the manager.
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Content category is Web for content with uid o1")));

    const auto tower = _manager->GetEntity("tower");
    // The flat list follows the grid, not the config, which names t3 first.
    EXPECT_THAT(tower->AllContentUids(), ElementsAre("t1", "t2", "t3"));
    // Index 1 is t2, the tower's only video. The cast gives null for any other kind of content, so
    // a change in the order breaks this line.
    EXPECT_EQ(dynamic_cast<const POIVideoContent*>(tower->AllContentInstances()[1].get())->Title(),
              Resolve<ILocalizationManager>().getLocalizedText("PARIS_WON_1"));
    // Asking twice gives the same object, so state set through one pointer is seen through the
    // other.
    EXPECT_EQ(_manager->GetEntity("tower"), tower);
    EXPECT_EQ(_manager->GetEntity("nobody"), nullptr);
}

TEST_F(POIModelTest, ReadsTypesIconsAndPlaces) {
    const auto tower = _manager->GetEntity("tower");
    const auto museum = _manager->GetEntity("museum");
    const auto croissant = _manager->GetEntity("croissant");
    EXPECT_EQ(tower->Type(), FBConfig::POIEntityType::LandMark);
    EXPECT_EQ(_manager->GetEntity("painter")->IconName(), "painter_face");
    // The config's word Museum leads to the type None, without a failure.
    EXPECT_EQ(museum->Type(), FBConfig::POIEntityType::None);
    // With no Icon in the config the name follows from the type, here None and then DailyEvent;
    // the painter's own Icon wins over that.
    EXPECT_EQ(museum->IconName(), "Fauna_Icon");
    EXPECT_EQ(croissant->IconName(), "Blogger_Icon");
    EXPECT_EQ(POIEntityTypeExtensions::ToLocalizationKey(museum->Type()), "loc not found for 0");
    EXPECT_EQ(POIEntityTypeExtensions::ToExplanationLocalizationKey(FBConfig::POIEntityType::Pop),
              "type exp loc not found for Pop");

    // Being isolated and being connected are separate answers. The museum lies in special, which
    // has no location entry, and is isolated and unconnected; the croissant, a daily event in
    // Paris, is isolated yet connected.
    EXPECT_TRUE(museum->IsIsolated());
    EXPECT_FALSE(museum->IsConnectedToLocation());
    EXPECT_TRUE(croissant->IsIsolated());
    EXPECT_TRUE(croissant->IsConnectedToLocation());
    EXPECT_FALSE(tower->IsIsolated());
}

TEST_F(POIModelTest, GroupsACityInItsOrderWithItsQuotation) {
    const auto paris = _manager->GetLocation("paris");
    ASSERT_TRUE(paris);
    std::vector<std::string> uids;
    for (const auto& entity : paris->AllEntities()) uids.push_back(entity->Uid());
    // SortOrder 1, 2, 3 decides, although the config lists the tower before the painter.
    EXPECT_THAT(uids, ElementsAre("painter", "tower", "croissant"));
    EXPECT_EQ(paris->AllEntities()[1], _manager->GetEntity("tower"));
    EXPECT_EQ(paris->Citation(), Resolve<ILocalizationManager>().getLocalizedText("PARIS_START_1"));
    // The tower waits on its lock, so only the painter's items count as open.
    EXPECT_THAT(paris->AllUnlockedContentUids(), ElementsAre("p1", "p2", "p3", "p4"));

    // Rome's TextUid, none, matches no text entry, so a fixed marker comes back in place of a
    // quotation.
    EXPECT_EQ(_manager->GetLocation("rome")->Citation(), "TEXT_IS_NULL");
    EXPECT_EQ(_manager->GetLocation("berlin"), nullptr);
}

TEST_F(POIModelTest, UnlocksOnlyWhatTheLockLetsGoAndTellsTheQuests) {
    std::vector<std::string> heard;
    Object listener;
    auto& events = Resolve<IEventDispatcher>();
    events.AddListener<PoiEntityUnlockedEvent>(
        &listener, [&heard](const PoiEntityUnlockedEvent& event) { heard.push_back(event.Data->Uid()); });
    // The cast throws unless the parameter holds exactly a std::string. The lambda adds just the
    // space, so the quotes around 'painter' expected below are part of the value sent.
    events.AddListener<TrackObjectiveProgressEvent>(&listener, [&heard](const TrackObjectiveProgressEvent& event) {
        heard.push_back(event.Data.EventName + " " + std::any_cast<std::string>(event.Data.Params.at("entity")));
    });
    _manager->SetupPlayerState(Resolve<IPlayerManager>());

    const auto tower = _manager->GetEntity("tower");
    EXPECT_EQ(tower->LockState(), POIEntityLockState::Locked);
    // The new player has not won paris3, so the lock still holds. The refused call changes nothing
    // and sends no event: heard ends up with the painter's two entries alone.
    EXPECT_THROW(tower->Unlock(), std::logic_error);
    EXPECT_FALSE(tower->IsUnlocked());

    const auto painter = _manager->GetEntity("painter");
    // Unlocking writes the saved record at once and does not count as a visit.
    painter->Unlock();
    EXPECT_TRUE(painter->IsUnlocked());
    EXPECT_FALSE(painter->IsVisited());
    EXPECT_TRUE(Saved().POIEntityStates.at("painter")->Unlocked);
    EXPECT_THAT(heard, ElementsAre("painter", "poi_entity_unlocked 'painter'"));
}

TEST_F(POIModelTest, ANewStartDerivesTheFlagsFromTheLock) {
    _manager->SetupPlayerState(Resolve<IPlayerManager>());
    (void)_manager->GetEntity("tower")->IsUnlocked();
    // Looking up a missing record with at() throws, which is why the tower is read first.
    Saved().POIEntityStates.at("tower")->Unlocked = true;
    _manager->GetEntity("painter")->Unlock();

    // A config refresh builds new entities, bound afresh to the saved records.
    _config->Add("POIEntityConfig: {tower: {SortOrder: 5}}");
    // The stray item is reported again because the content is assigned anew; o1 is not, since
    // nobody reads the grid of odd here.
    _manager->SetupPOIConfig(*_config, UpdatedConfigs::All());
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("add content stray to entity nobody")));
    const auto painter = _manager->GetEntity("painter");
    // The saved flag alone does not decide. The painter has no lock and comes back visited too,
    // though only Unlock was called; the tower's record says unlocked, yet its lock still holds it
    // shut.
    EXPECT_TRUE(painter->IsUnlocked());
    EXPECT_TRUE(painter->IsVisited());
    EXPECT_FALSE(_manager->GetEntity("tower")->IsUnlocked());
}

TEST(PoiParameterStackTest, GivesTheNewestOpeningFirst) {
    PoiParameterStack stack;
    POIScreenParameter city;
    city.SetLocation("paris");
    stack.PushTransition(city);
    stack.PushTransition(std::nullopt);
    // This is the pushed nullopt, whereas the last pop finds the stack empty. Both look alike to
    // the caller.
    EXPECT_EQ(stack.PopParameter(), std::nullopt);
    EXPECT_EQ(stack.PopParameter()->ToString(), "City: paris PoiEntityName: ");
    EXPECT_EQ(stack.PopParameter(), std::nullopt);
}

TEST_F(POIModelTest, FindsTheCityOfAnOpening) {
    POIScreenParameter opening;
    EXPECT_EQ(opening.GetLocationUid(*_manager), std::nullopt);
    // With an entity alone, the city is looked up through the manager from the entity's config.
    opening.SetEntity("painter");
    EXPECT_EQ(opening.GetLocationUid(*_manager), "paris");
    // A location set outright wins over the entity's own: the painter is still set, and lives in
    // Paris.
    opening.SetLocation("rome");
    EXPECT_EQ(opening.GetLocationUid(*_manager), "rome");
}

}  // namespace
}  // namespace QFN
