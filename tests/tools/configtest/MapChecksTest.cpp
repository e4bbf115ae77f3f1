/*
 * Runs the tester's map checks one routine at a time over small configs written in YAML, then over
 * the shipped content. Tester builds a behaviour that starts no check by itself, Run drives one
 * routine to its end, and the findings gather in the fixture's log across all routines of a test.
 * The expected lists are ordered, so they follow the order in which the checks are run and, within
 * a check, the order of its findings.
 */
#include "ConfigChecksTest.h"
#include "config/IConfig.h"
#include "config_records/MapRecords.h"

namespace QFN::Testers {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using MapChecksTest = ConfigChecksTest;

// Gives each kind of building just the fields its check asks for, so that a line too many shows a
// rule that has spread from one kind to another. The wonder lacks only CollectImage, the house
// only its city, and the landmark has nothing but a city.
TEST_F(MapChecksTest, EachKindOfBuildingHasItsOwnRules) {
    // The prebuilding has no city, thumbnail or final image and still passes, while the landmark
    // is reported for its missing images. The house leaves LocationUid out, which is why its
    // expected line has two spaces where the uid would stand.
    auto& checks = Tester(R"(LocationConfig: {c: {}}
WonderConfig: {w: {LocationUid: gone, Footprint: [1], Thumbnail: '', FinalImage: x, FlagImage: x, Position: {},
                   CollectType: t, Collect: [{}], Levels: [{}], Animations: [{}]}}
HouseConfig: {h: {Footprint: [1], Thumbnail: x, FinalImage: x, Levels: [{}], Animations: [{}]}}
ShopConfig: {s: {Footprint: [1], Thumbnail: x, FinalImage: x, Levels: [{}], Animations: [{}]}}
LandmarkConfig: {l: {LocationUid: c}}
PrebuildingConfig: {p: {Footprint: [1], Levels: [{}], Animations: [{}]}})");
    using T = ConfigTesterBehaviour;
    // The order of this list is the order of the expected lines: wonder, house, landmark. The shop
    // and the prebuilding run too and must add nothing.
    for (const auto check : {&T::TestWondersConfig, &T::TestHouseConfig, &T::TestShopConfig, &T::TestLandmarksConfig,
                             &T::TestPrebuildingConfig})
        Run((checks.*check)());
    // A wonder's city is not checked, a shop's only when set; an empty thumbnail is one that is set.
    EXPECT_THAT(log.errors,
                ElementsAre("CollectImage is null or empty for WonderConfig w",
                            "LocationUid  of HouseConfig h is not found in LocationConfig",
                            "Footprint is null for LandmarkConfig l", "Thumbnail is null for LandmarkConfig l",
                            "FinalImage is null for LandmarkConfig l", "FlagImage is null for LandmarkConfig l",
                            "Position is null for LandmarkConfig l", "Levels is null or empty for LandmarkConfig l"));
}

// Pairs a record that is complete, or nearly so, with one that lacks fields or names something
// absent, to show both what is reported and what is let through.
TEST_F(MapChecksTest, ShelvesExpansionsSceneryAndResourcesNameWhatExists) {
    // Expansion e names the unknown x twice and gets two lines, since repeated references are not
    // merged. It has no RelatedLocation and passes, but f, which leaves out DistrictUid, is
    // reported as if it named an unknown district. The shelf cheap passes without any Locations.
    auto& checks = Tester(R"(LocationConfig: {c: {}}
DistrictConfig: {d: {}}
BuildingsShopCategoryConfig: {shelf: {Locations: [c, gone]}, cheap: {Thumbnail: x, FilterPredicate: 'true'}}
ExpansionConfig:
  e: {Areas: [1], FocusPoint: [1], Price: {}, FastFinishPrice: {}, DistrictUid: d, ConnectedExpansions: [x, x]}
  f: {RelatedLocation: gone}
AnimatedDecorationConfig: {a: {LocationUid: c, Position: {}, Size: {}, VisualBoxSize: {}, Prefab: p}}
MiscObjectDecorationConfig: {m: {LocationUid: moon}, n: {LocationUid: gone, Position: {}, Size: {}, VisualBoxSize: {}}}
ResourcesLocationConfig: {r: {Name: n, Icon: i, LocationUid: gone}})");
    using T = ConfigTesterBehaviour;
    for (const auto check :
         {&T::TestBuildingsShopCategoryConfig, &T::TestExpansionsConfig, &T::TestAnimatedDecorationConfig,
          &T::TestMiscObjectDecorationConfig, &T::TestResourcesLocationConfig})
        Run((checks.*check)());
    // Of shelf's two locations only gone is reported, as c exists. Record f fails on four empty
    // fields and two references.
    EXPECT_THAT(log.errors,
                ElementsAre("Thumbnail is null or empty for BuildingsShopCategoryConfig shelf",
                            "FilterPredicate is null or empty for BuildingsShopCategoryConfig shelf",
                            "Location gone of BuildingsShopCategoryConfig shelf is not found in LocationConfig",
                            "ExpansionConfig e has reference to non-existent ExpansionConfig",
                            "ExpansionConfig e has reference to non-existent ExpansionConfig",
                            "ExpansionConfig f areas is null or empty", "ExpansionConfig f FocusPoint is null or empty",
                            "ExpansionConfig f Price is null", "ExpansionConfig f FastFinishPrice is null",
                            "For ExpansionConfig f RelatedLocation is not found in LocationConfig",
                            "For ExpansionConfig f DistrictUid is not found in DistrictConfig",
                            "AnimationData is not set for AnimatedDecorationConfig a",
                            // The decoration on the moon is passed over.
                            "Location gone from MiscObjectDecorationConfig n was not found in LocationConfig",
                            "Prefab is not set for MiscObjectDecorationConfig n",
                            "LocationUid gone of ResourcesLocationConfig r is not found in LocationConfig"));
}

// Follows the references from an area to its walkers and behaviours, and checks the ranges of
// their numbers along the way.
TEST_F(MapChecksTest, WalkersAndTheirAreasNeedAnimationsPathsAndKnownKinds) {
    // Walker's first animation has only a Velocity of -1 and yields four lines; the second has the
    // three names but no Velocity and yields none. Ghost is both unknown and of negative weight,
    // so it is reported twice, while walker, known and without a weight, passes. In bare, Min and
    // Frequency are reported at -1, but the missing Max is not.
    auto& checks = Tester(R"(LocationConfig: {c: {}}
SpawnConfig: {walker: {Type: t, Prefab: p, Skins: [s], Animations: [{Velocity: -1}, {Forward: f, Backward: b, AnimationType: a}]}}
BehaviorConfig: {stroll: {}}
SpawnDecorationConfig:
  area: {LocationUid: c, Position: {}, Size: {}, VisualBoxSize: {}, Min: 5, Max: 1,
         Path: {Points: {0: {}}, Vertices: [{Tags: [SPAWN]}, {}]},
         Spawns: [{Uid: walker}, {Uid: ghost, Weight: -1}], Behaviors: [{Uid: stroll, Weight: 0}, {Uid: gone}]}
  bare: {Min: -1, Frequency: -1}
PeopleConfig: {baker: {Name: NO_TEXT, Location: gone}})");
    using T = ConfigTesterBehaviour;
    for (const auto check : {&T::TestSpawnConfig, &T::TestSpawnDecorationConfig, &T::TestPeopleConfig})
        Run((checks.*check)());
    // Errors keeps the lines that contain a space, which leaves out any single-word line. The
    // missing text is matched by its id alone, so the wording of that line does not matter here.
    EXPECT_THAT(
        Errors(" "),
        ElementsAre(
            "Forward animation of walker is not set", "Backward animation of walker is not set",
            "AnimationType of walker is not set", "Velocity of walker is negative",
            // Tags or lists left empty are none on the wire; Min above Max is not reported; a weight of 0 passes.
            "Vertices for Path are missing Tags for SpawnDecorationConfig area",
            "Spawn ghost from SpawnDecorationConfig area was not found in SpawnConfig",
            "Weight of Spawns with ID : ghost for area is below 0. Weight can't be negative in "
            "SpawnDecorationConfig",
            "Behavior gone from SpawnDecorationConfig area was not found in BehaviorConfig",
            "LocationUid is not set for SpawnDecorationConfig bare",
            "Position is not set for SpawnDecorationConfig bare", "Size is not set for SpawnDecorationConfig bare",
            "VisualBoxSize is not set for SpawnDecorationConfig bare", "Path is not set for SpawnDecorationConfig bare",
            "Spawns is not set for SpawnDecorationConfig bare", "Behaviors is not set for SpawnDecorationConfig bare",
            "Min for bare is below 0. Min can't be negative in SpawnDecorationConfig",
            "Frequency for bare is below 0. Frequency can't be negative in SpawnDecorationConfig", HasSubstr("NO_TEXT"),
            "Image is null or empty for PeopleConfig baker",
            "Location gone from PeopleConfig baker was not found in LocationConfig"));
}

// No run of the tester takes in these checks, so they are run over the shipped content here. What they report there on
// purpose, with the reason.
TEST_F(MapChecksTest, TheShippedMapPassesTheMapChecks) {
    // Each entry is the beginning of a line and covers every record whose line begins so. The
    // space at the end closes the config's name, so a config with a longer name is not covered by
    // accident; the last entry has none and therefore also takes in ids that go on after
    // walker_person. An entry that matches nothing does not fail the test.
    const char* const intended[] = {
        // Scenery and life are placed by their corner and drawn in their visual box; they take no room of their own.
        "Size is not set for AnimatedDecorationConfig ",
        "Size is not set for MiscObjectDecorationConfig ",
        // Where people walk is all in the path: its points are places on the map.
        "Position is not set for SpawnDecorationConfig ",
        "Size is not set for SpawnDecorationConfig ",
        "VisualBoxSize is not set for SpawnDecorationConfig ",
        // Only the ends of a walk are tagged, where walkers come and go; the way points between them need none.
        "Vertices for Path are missing Tags for SpawnDecorationConfig ",
        // A walker dresses in one of its figure's own skins.
        "Skins are not set for SpawnConfig walker_person",
    };
    const std::shared_ptr<IConfig> shipped = TestConfig::Shipped();
    // A check over an empty config has nothing to report and would pass, so the test stops here if
    // these records are missing.
    ASSERT_FALSE(shipped->Get<PBConfig::SpawnDecorationConfig>().empty());
    ASSERT_FALSE(shipped->Get<PBConfig::AnimatedDecorationConfig>().empty());
    // The pointer is passed as a copy, so the registry read above is the one the checks see.
    auto& checks = Tester(shipped);
    using T = ConfigTesterBehaviour;
    // The community and decoration checks are run in these tests only here, over the shipped
    // records. The order has no effect on the outcome, since the log is judged as a whole
    // afterwards.
    for (const auto check :
         {&T::TestWondersConfig, &T::TestLandmarksConfig, &T::TestHouseConfig, &T::TestShopConfig,
          &T::TestCommunityConfig, &T::TestDecorationConfig, &T::TestPrebuildingConfig,
          &T::TestBuildingsShopCategoryConfig, &T::TestExpansionsConfig, &T::TestAnimatedDecorationConfig,
          &T::TestMiscObjectDecorationConfig, &T::TestResourcesLocationConfig, &T::TestSpawnConfig,
          &T::TestSpawnDecorationConfig, &T::TestPeopleConfig})
        Run((checks.*check)());
    // The intended lines are removed from the captured log itself, so what stays is unexpected.
    // Matching at the start of the line keeps a finding of another kind from being dropped because
    // it mentions the same words further on.
    std::erase_if(log.errors, [&](const std::string& line) {
        return std::ranges::any_of(intended, [&](const char* reason) { return line.starts_with(reason); });
    });
    // The log is the only measure: the tester's own result is not asked for, so a finding counts
    // here whether or not it would fail a run.
    EXPECT_THAT(log.errors, IsEmpty());
}

}  // namespace
}  // namespace QFN::Testers
