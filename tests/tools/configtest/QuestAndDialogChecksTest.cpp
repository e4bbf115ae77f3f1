/*
 * Runs the quest, objective and dialog checks over small YAML configs and compares what they log
 * with exact lists. A test hands its YAML to Tester, drives one routine with Run, then reads the
 * log directly or through Errors, which picks lines by a piece of their text. Well-formed records
 * sit beside broken ones, so a line that stays away counts as much as one that appears. The last
 * test leaves that path and calls the connections tester on a config of its own.
 */
#include "ConfigChecksTest.h"

#include "tools/configtest/ConnectionsQuestPlaceablesPOITester.h"

namespace QFN::Testers {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using QuestAndDialogChecksTest = ConfigChecksTest;

// A quest of the right shape: one level objective with everything it needs.
constexpr std::string_view GoodObjective =
    "{Uid: o, QuestId: {q}, Thumbnail: star, CompleteCondition: 'true', Reward: {regular: 1}, ObjectiveCategory: "
    "Level, "
    "TakeMeUid: FocusOnLevel, TakeMeParam: c1}";

TEST_F(QuestAndDialogChecksTest, QuestsNeedACategoryCityPriorityRequirementsAndConditions) {
    auto& checks = Tester(R"(LocationConfig: {c: {}}
QuestConfig:
  c_map_all_better: {}
  first: {Category: WL, Location: c, Priority: 3, CharacterIcon: x, RewardFb: {regular: 1}}
  second: {Category: WL, Location: c, Priority: 5, CharacterIcon: x, RewardFb: {regular: 1}, EnableCondition: 'true'}
  twin: {Category: WL, Location: c, Priority: 5, CharacterIcon: x, RewardFb: {regular: 1}, EnableCondition: 'true',
         Requirements: [first, gone]}
  lower: {Category: wl, Location: moon, Priority: -1}
  elder_achievement: {Category: LP}
  open: {Category: WC, Location: c, Priority: 1, CharacterIcon: x, RewardFb: {regular: 1}, CharacterText: NO_TEXT})");
    Run(checks.TestQuestConfig());
    // The record is named better, not best, so the quest that must exist is still missing.
    EXPECT_THAT(Errors("Couldn't find"), ElementsAre("Couldn't find c_map_all_best quest in QuestConfig"));
    // Categories are compared with their case: WL passes on first, while wl on lower is unknown.
    // The two spaces after "string" surround the empty category of the first record.
    EXPECT_THAT(Errors("Category is not defined"),
                ElementsAre(HasSubstr("string  on c_map_all_better"), HasSubstr("string wl on lower")));
    // Only the quest after the chain's first needs requirements; equal priorities conflict, and only the later twin
    // then lacks nothing but its lost requirement.
    EXPECT_THAT(Errors("Requirements are not set"),
                ElementsAre("Requirements are not set for QuestConfig c_map_all_better",
                            "Requirements are not set for QuestConfig lower",
                            "Requirements are not set for QuestConfig second"));
    // Both quests have category WL, city c and priority 5. The clash is reported from either side,
    // so one pair gives two lines. The priority 1 of open is in another category and the 3 of
    // first is free.
    EXPECT_THAT(Errors("in conflict"), ElementsAre("Priority for second is in conflict with twin",
                                                   "Priority for twin is in conflict with second"));
    EXPECT_THAT(Errors("RequirementUid"),
                ElementsAre("RequirementUid gone of QuestConfig twin is not found in QuestConfig"));
    // Five quests here have no EnableCondition, and first is the one of them that passes. The WL
    // quests after it set the condition, so they add no lines.
    EXPECT_THAT(Errors("EnableCondition is not set"),
                ElementsAre(HasSubstr("c_map_all_better"), HasSubstr("elder_achievement"), HasSubstr("lower"),
                            HasSubstr("open")));
    EXPECT_THAT(Errors("Priority for lower"), ElementsAre(HasSubstr("below 0")));
    // Only a missing Location is listed. The moon of lower draws no line although the
    // LocationConfig above holds just c, and elder_achievement, of category LP, may go without a
    // city.
    EXPECT_THAT(Errors("Location"), ElementsAre("Location is not set for QuestConfig c_map_all_better"));
    EXPECT_THAT(Errors("Character Text"), ElementsAre("Character Text NO_TEXT for QuestConfig open is not localized"));
    // The exempt quest needs no reward or objectives; the one of the local player needs no icon.
    EXPECT_THAT(Errors("elder_achievement"), ElementsAre(HasSubstr("EnableCondition")));
    EXPECT_FALSE(tester->Succeeded());
}

TEST_F(QuestAndDialogChecksTest, ObjectivesAreOneGoalOrABlueprintAndItsBuilding) {
    // The {q1} and {q3} marks are not meant as YAML. They are replaced by full objectives before
    // the text is parsed, which keeps the quests with good objectives short and leaves the faulty
    // ones written out.
    std::string yaml = R"(POIEntityConfig: {page: {}}
MapPlaceableConfig: {site: {}}
QuestConfig:
  one: {Category: LP, EnableCondition: 'true', ObjectivesFb: [{q1}]}
  pair: {Category: LP, EnableCondition: 'true', ObjectivesFb: [
    {Uid: a, QuestId: pair, ObjectiveCategory: Blueprint, ObjectiveCategoryParameter: page, Thumbnail: x,
     CompleteCondition: 'true', Reward: {regular: 1}},
    {Uid: b, QuestId: pair, Parent: a, ObjectiveCategory: Level, ObjectiveCategoryParameter: gone, Thumbnail: x,
     CompleteCondition: 'true', Reward: {regular: 1}}]}
  loose: {Category: LP, EnableCondition: 'true', ObjectivesFb: [
    {Uid: a, QuestId: other, Parent: z, ObjectiveCategory: Level, CompleteDesc: old, MessageFilter: m,
     StartProgress: 2, CarRewards: [{}]},
    {Uid: b, QuestId: loose, ObjectiveCategory: Level, ProgressCondition: '1', StartProgress: 1,
     ProgressiveObjective: 1, Thumbnail: x, CompleteCondition: 'true', Reward: {regular: 1}}]}
  three: {Category: LP, EnableCondition: 'true', ObjectivesFb: [{q3}, {q3}, {q3}]})";
    // Puts a good objective in place of the first mark still in the text, after writing the
    // quest's uid over its {q}, since an objective must name the quest that holds it. The mark has
    // to be present: without it find returns npos and replace throws.
    const auto fill = [&](std::string_view key, std::string_view quest) {
        std::string objective(GoodObjective);
        objective.replace(objective.find("{q}"), 3, quest);
        yaml.replace(yaml.find(key), key.size(), objective);
    };
    fill("{q1}", "one");
    // One call fills one mark, so the three marks of the quest take three calls. The inserted text
    // holds no mark itself, so the next call moves on to the next one.
    for (int i = 0; i < 3; ++i) fill("{q3}", "three");
    auto& checks = Tester(yaml);
    // The filter below drops the first letter so that it matches both "Objective" at the start of
    // a line and "objectives" within one. The quest one yields no line, which shows the template
    // is good, so the only thing wrong with three is its count. In loose, objective b is reported
    // because StartProgress and ProgressiveObjective are both 1, which leaves no distance to
    // cover.
    Run(checks.TestQuestConfig());
    // The records are walked by uid: loose, one, pair, three.
    EXPECT_THAT(
        Errors("bjective"),
        ElementsAre("Objective a has incorrect QuestId other, it should be loose", "Objective a has incorrect Parent z",
                    "Objective a has not thumbnail",
                    "Objective a has MessageFilter parameter, messaging isn't tested and shouldn't be used now",
                    "Objective a has not complete condition",
                    "Objective a has not ProgressCondition, but Progress number non-zero", "Objective a has not reward",
                    "Objective a has CarRewards configured, but we don't use them anymore. Should be cleaned up",
                    "Objective b has the same StartProgress and ProgressiveObjective",
                    "Objectives a and b have incorrect ObjectiveCategory. It should be a pair of Blueprint and "
                    "then Building",
                    "Objective b has incorrect ObjectiveCategoryParameter. Can't find it in MapPlaceableConfig",
                    "QuestConfig three has more than 2 objectives"));
}

TEST_F(QuestAndDialogChecksTest, TheBuildingIsParentedToItsBlueprintAndBothNameWhatTheyBuild) {
    // Only the objectives' categories, parents and parameters differ from a well-formed quest.
    const auto objective = [](std::string_view quest, std::string_view uid, std::string_view fields) {
        // Doubled braces come out as single ones, so the result is a YAML flow map such as {Uid:
        // a, QuestId: built, ..., ObjectiveCategory: Blueprint, ...}. The fields go last, already
        // joined by commas.
        return fmt::format(
            "{{Uid: {}, QuestId: {}, Thumbnail: x, CompleteCondition: 'true', Reward: {{regular: 1}}, {}}}", uid, quest,
            fields);
    };
    // The page is what a Blueprint parameter must be found in, and the site is the same for a
    // Building. The two kinds are looked up in different tables.
    std::string yaml = "POIEntityConfig: {page: {}}\nMapPlaceableConfig: {site: {}}\nQuestConfig:\n";
    // One quest per row, with the fields of its objectives a and b. The row built is right
    // throughout and must stay silent; orphan lacks only the Parent, unnamed lacks both
    // parameters, and wrong names a page that does not exist.
    const std::tuple<std::string_view, std::string_view, std::string_view> pairs[] = {
        {"built", "ObjectiveCategory: Blueprint, ObjectiveCategoryParameter: page",
         "ObjectiveCategory: Building, ObjectiveCategoryParameter: site, Parent: a"},
        {"orphan", "ObjectiveCategory: Blueprint, ObjectiveCategoryParameter: page",
         "ObjectiveCategory: Building, ObjectiveCategoryParameter: site"},
        {"unnamed", "ObjectiveCategory: Blueprint", "ObjectiveCategory: Building, Parent: a"},
        {"wrong", "ObjectiveCategory: Blueprint, ObjectiveCategoryParameter: gone",
         "ObjectiveCategory: Building, ObjectiveCategoryParameter: site, Parent: a"},
    };
    // The objectives already contain single braces. That is harmless, because the formatter does
    // not read its arguments as format text; only the braces of this literal need doubling.
    for (const auto& [quest, first, second] : pairs)
        yaml += fmt::format("  {0}: {{Category: LP, EnableCondition: 'true', ObjectivesFb: [{1}, {2}]}}\n", quest,
                            objective(quest, "a", first), objective(quest, "b", second));
    // A Blueprint needs its Building beside it, so as the only objective it has the wrong
    // category.
    yaml += fmt::format("  single: {{Category: LP, EnableCondition: 'true', ObjectivesFb: [{}]}}\n",
                        objective("single", "s", "ObjectiveCategory: Blueprint"));
    // A Level may stand alone, but then its parameter must be empty, so c1 is reported even though
    // the category is right.
    yaml += fmt::format("  level: {{Category: LP, EnableCondition: 'true', ObjectivesFb: [{}]}}\n",
                        objective("level", "l", "ObjectiveCategory: Level, ObjectiveCategoryParameter: c1"));
    auto& checks = Tester(yaml);
    // Most of the expected lines name an objective and not its quest. Their order is what ties
    // them to a quest: the first b belongs to orphan, and the second b, after an a, belongs to
    // unnamed.
    Run(checks.TestQuestConfig());
    // By quest uid: built, level, orphan, single, unnamed, wrong.
    EXPECT_THAT(Errors("bjective"),
                ElementsAre("Objective l has not empty ObjectiveCategoryParameter. We don't need to configure it for "
                            "Levels",
                            "Objective b is not parented to a", "Objective s has incorrect ObjectiveCategory",
                            "Objective a has not ObjectiveCategoryParameter. It should be POIEntityConfig based",
                            "Objective b has not ObjectiveCategoryParameter. It should be MapPlaceableConfig based",
                            "Objective a has incorrect ObjectiveCategoryParameter. Can't find it in POIEntityConfig"));
}

TEST_F(QuestAndDialogChecksTest, ObjectiveActionsNeedParametersAndTheirMessagesTexts) {
    auto& checks = Tester(R"(QuestConfig:
  q: {ObjectivesFb: [{Uid: bare}, {Uid: o, Actions: [{Uid: empty}, {Uid: say, ActionParams: [{Key: message, Value: NO_TEXT}]}]}]})");
    Run(checks.TestQuestObjectiveConfig());
    // The whole log is compared. These objectives also lack thumbnails, rewards and conditions,
    // and nothing is said of that, so this routine looks at actions alone. A message parameter is
    // taken as a text uid, hence the line for NO_TEXT.
    EXPECT_THAT(log.errors,
                ElementsAre("Actions are not set for QuestConfig bare",
                            "ActionParams in empty are not set for QuestObjectiveConfig o", HasSubstr("NO_TEXT")));
}

TEST_F(QuestAndDialogChecksTest, UnusedDialogsAreListedByCityAndNeverFailTheRun) {
    // The dialogs cover the ways of being accounted for: by the name patterns of the first two, by
    // a quest's ShowDialog action, and by a level narrative. ROME_chat belongs to rome whatever
    // its case, and stray contains no city's uid. Action x is passed over because its ActionName
    // is not ShowDialog, while b is one without a dialogUid.
    auto& checks = Tester(R"(LocationConfig: {rome: {CityOrder: 2}, oslo: {CityOrder: 1}}
NarrativeDialogConfig:
  rome_location_finished: {}
  intro_city_dialog_oslo: {}
  shown_by_quest: {Dialog: [{Text: NO_TEXT}]}
  shown_by_level: {}
  ROME_chat: {}
  oslo_chat: {}
  stray: {}
  rome_inaugurated: {}
LevelNarrativeConfig: {n: {Dialog: shown_by_level}}
QuestConfig:
  q: {ObjectivesFb: [{Uid: o, Actions: [{Uid: x, ActionName: Other},
      {Uid: a, ActionName: ShowDialog, ActionParams: [{Key: dialogUid, Value: shown_by_quest}]},
      {Uid: b, ActionName: ShowDialog}]}]})");
    Run(checks.TestDialogsConfig());
    // The missing text is reported as a list with its total, and rome_inaugurated gets a line of
    // its own here instead of being counted among the unused dialogs of rome.
    EXPECT_THAT(log.errors, ElementsAre("List of missing localization uids, total: 1\nNO_TEXT\n",
                                        "Couldn't find dialog uid for q, o, b", "rome_inaugurated\n"));
    // The unused dialogs go to the ordinary lines, not the errors. The part from the first colon
    // up to the last line break is cut out, which keeps the heading and the last uid listed. With
    // one unused dialog per city that is the whole list; a second one in the same city would be
    // lost from view. A heading without a line break would make substr throw.
    std::vector<std::string> unused;
    for (const std::string& line : log.lines)
        if (line.starts_with("Total number of unused"))
            unused.push_back(line.substr(0, line.find(':')) + line.substr(line.rfind('\n')));
    EXPECT_THAT(unused, ElementsAre("Total number of unused dialogs for location missing_location\nstray",
                                    "Total number of unused dialogs for location oslo\noslo_chat",
                                    "Total number of unused dialogs for location rome\nROME_chat"));
    // Errors were logged above, yet the run still counts as passed, so the log alone does not
    // decide the outcome.
    EXPECT_TRUE(tester->Succeeded());
}

TEST_F(QuestAndDialogChecksTest, BrokenLinksBetweenWondersQuestsAndEventsAreCountedByKind) {
    // The temporary config lives until the end of this statement, which is enough because the call
    // is finished by then. The placeable linked agrees with its page, quest and objective, and
    // mask m1 points to it, so neither is reported. The placeable lost finds quest q but no
    // objective z in it.
    ConnectionsQuestPlaceablesPOITester::Test(*TestConfig::Of(R"(POIEntityConfig: {page: {}}
MapPlaceableConfig:
  bare: {}
  linked: {BlueprintUid: page, QuestUid: q, BlueprintObjectiveUid: a}
  lost: {BlueprintUid: gone, QuestUid: q, BlueprintObjectiveUid: z}
MapBackgroundMaskConfig: {m1: {PlaceableUid: linked}, m2: {}, m3: {PlaceableUid: gone}}
QuestConfig:
  q: {ObjectivesFb: [{Uid: a, ObjectiveCategory: Blueprint}, {Uid: b, ObjectiveCategoryParameter: gone}]}
DailyEventConfig: {d: {POIUid: gone}})"));
    // Problems are gathered per kind and written as one entry with a total, so a single entry may
    // hold several lines: bare and lost have two problems apiece, which makes the 4 for
    // placeables.
    EXPECT_THAT(log.errors,
                ElementsAre("Testing Background Masks finished, total issues: 2\nPlaceableUid is empty for background "
                            "mask m2\nCouldn't find placeable gone for background mask m3",
                            "Testing Placeables finished, total issues: 4\nBlueprintUid is empty for placeable bare\n"
                            "QuestUid is empty for placeable bare\nCouldn't find POIEntity gone for placeable lost\n"
                            "Couldn't find Objective z for placeable lost",
                            "Testing Quests finished, total issues: 2\nObjectiveCategoryParameter is empty for q:a\n"
                            "Couldn't find Placeable gone for q:b"));
    // The daily events' summary is looked for among all lines, since the exact match above shows
    // that it is not written as an error.
    EXPECT_THAT(log.lines, testing::Contains("Testing Daily Events finished, total issues: 1\nCouldn't find POI Entity "
                                             "gone for daily event d"));
}

}  // namespace
}  // namespace QFN::Testers
