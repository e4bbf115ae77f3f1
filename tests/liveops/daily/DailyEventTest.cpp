/*
 * Tests the daily tour from the letters of its word up to its life in a running game. The first
 * tests call static helpers or build records by hand; those on DailyTourGame start the game, win
 * levels of Paris and then drive the DailyEventManager through events, served configs and the
 * clock. Their order of steps matters: the city is initialised before its levels are won, and the
 * wins come before UpdateCurrentDailyEvent, since a tour opens only after enough of them. Where
 * logged errors are part of the result, earlier ones are taken out first with TakeErrors.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "account/level/LevelPlayEvents.h"
#include "account/level/LevelsOrderingManager.h"
#include "account/player/IPlayerManager.h"
#include "core/events/IEventDispatcher.h"
#include "liveops/daily/DailyEventManager.h"
#include "net/TimeManager.h"
#include "support/GameFixture.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

TEST(DailyEventWord, LettersAreDistinctLowerCaseLetters) {
    struct Case {
        const char* word;
        std::u16string letters;
    };
    // "Big Ben!" keeps b, i, g, skips the space and the second b, then adds e and n, giving
    // "bigen". Digits and punctuation go too, while an accented capital stays as its lower-case
    // letter.
    for (const auto& [word, letters] : {Case{"Paris", u"paris"}, Case{"paris", u"paris"}, Case{"Big Ben!", u"bigen"},
                                        Case{"Élan 42", u"élan"}, Case{"", u""}}) {
        const auto found = DailyEventRecord::DistinctLetters(word);
        EXPECT_EQ(std::u16string(found.begin(), found.end()), letters) << word;
    }
}

TEST(DailyEventWord, WordListsSplitAtEachSeparatorAndDropEmptyItems) {
    EXPECT_THAT(DailyEventRecord::SplitWordsArray("art;;paint:museum,\nstatue\n"),
                ElementsAre("art", "paint", "museum", "statue"));
    // A list of nothing but separators holds no words, so the text itself comes back instead of an
    // empty result.
    EXPECT_EQ(DailyEventRecord::SelectFirstWord(";;"), ";;");
    // With one word in the list the random choice has one possible outcome, which makes it
    // testable.
    EXPECT_EQ(DailyEventRecord::SelectRandomWord("solo"), "solo");
    // Lower-casing has to cover letters beyond ASCII; a plain byte-wise conversion would leave the
    // É as it was.
    EXPECT_EQ(DailyEventRecord::ToLowerWord("ÉLAN Tour"), "élan tour");
}

TEST(DailyEventInterval, IdIsTheDayNumberOfTheStart) {
    using namespace std::chrono;
    const DateTime start = sys_days{2024y / 1 / 5} + hours{9};
    const auto interval = Interval::Make(start, 3, start + days{7});
    // 5 January 2024 is 19727 days after 1 January 1970. The nine hours past midnight do not count
    // towards the id.
    EXPECT_EQ(interval.EventRecordId, 19727);
    // The end is the start plus the duration of 3 days, at the same hour. The third argument,
    // seven days after the start, does not move it.
    EXPECT_EQ(interval.EndDateTime, sys_days{2024y / 1 / 8} + hours{9});
}

/// A record of three letters, none bound to a city.
std::shared_ptr<DailyEventRecord> ThreeLetters() {
    auto saved = std::make_shared<PBGame::PBDailyEventRecord>();
    for (const char16_t letter : u"abc")
        saved->LevelProgress.push_back({.Char = letter, .LevelHashCode = 0, .State = 0});
    saved->LevelProgress.pop_back();  // the string's terminator
    saved->State = static_cast<int>(DailyEventRecordState::BrandNew);
    return std::make_shared<DailyEventRecord>(saved, nullptr);
}

TEST(DailyEventRecordTest, LevelStatesDriveTheRecordFromNewToCompleted) {
    const auto record = ThreeLetters();
    std::vector<DailyEventRecordState> states;
    int levelChanges = 0;
    record->OnStateChangedEvent.Add(Owner::Forever(),
                                    [&states](DailyEventRecordState state) { states.push_back(state); });
    record->OnLevelStateChangedEvent.Add(Owner::Forever(), [&levelChanges] { ++levelChanges; });

    EXPECT_TRUE(record->IsBrandNewWithoutCurrentLevel());
    // One changed level is enough to take the record from BrandNew to InProgress.
    record->UpdateProgressState(record->LevelProgress[1], DailyEventLevelState::CurrentUnlocked);
    EXPECT_EQ(record->State(), DailyEventRecordState::InProgress);
    // The question ignores case: the level holds a small b. A letter outside the record, such as z
    // below, counts as not completed.
    EXPECT_TRUE(record->IsCharacterCompleted(u'B'));
    EXPECT_FALSE(record->IsCharacterCompleted(u'a'));
    EXPECT_FALSE(record->IsCharacterCompleted(u'z'));
    // A level that is CurrentUnlocked already counts as done, so one of three letters gives a
    // third.
    EXPECT_FLOAT_EQ(record->Progress(), 1.f / 3);
    int index = 0;
    EXPECT_TRUE(record->HasCurrentLevel(index));
    EXPECT_EQ(index, 0);

    for (int i = 0; i < 3; ++i) record->UpdateProgressState(record->LevelProgress[i], DailyEventLevelState::Collected);
    EXPECT_TRUE(record->IsCompleted());
    EXPECT_FLOAT_EQ(record->NextStepProgress(), 1);
    EXPECT_THAT(states, ElementsAre(DailyEventRecordState::InProgress, DailyEventRecordState::Completed));
    // One change for the middle letter earlier and three in the loop, where that letter changes
    // again from CurrentUnlocked to Collected. The record's own state, by contrast, was announced
    // just twice.
    EXPECT_EQ(levelChanges, 4);

    // A level of another record changes nothing.
    const auto other = ThreeLetters();
    // The other record's level has the same letter and hash code as this record's first one, so
    // neither value can be what tells them apart.
    record->UpdateProgressState(other->LevelProgress[0], DailyEventLevelState::Locked);
    EXPECT_EQ(levelChanges, 4);
}

TEST(DailyEventWord, AWordLostFromTheSaveIsFoundAgainByTheLettersOfItsLevels) {
    struct Case {
        const char* words;
        std::u16string letters;
        const char* word;
        int errors;
    };
    // The letters r, a, t match "Art" in any order and case, and it wins over "tar" because it
    // comes first in the list. When no word fits, or there are no letters to go by, the first word
    // is taken and a second error is logged.
    for (const auto& [words, letters, word, errors] :
         {Case{"paint;Art;tar", u"rat", "art", 1}, Case{"paint;tour", u"rat", "paint", 2},
          Case{"paint;Art", u"", "paint", 2}}) {
        auto saved = std::make_shared<PBGame::PBDailyEventRecord>();
        for (const char16_t letter : letters)
            saved->LevelProgress.push_back({.Char = letter, .LevelHashCode = 0, .State = 0});
        auto record = std::make_shared<DailyEventRecord>(saved, nullptr);
        auto config = std::make_shared<PBConfig::DailyEventConfig>();
        config->Word = words;
        // The candidate words come from the config, so the record has to be bound to it before the
        // tour looks for its word.
        record->Bind(config, {});
        // Opened before the tour is built, so that errors logged during construction are counted
        // as well.
        const Log::Capture log;
        const DailyEvent tour({}, record, [] { return DateTime{}; }, nullptr);
        EXPECT_EQ(tour.Word(), word) << words;
        // The word found is written back into the saved data, not just held by the tour.
        EXPECT_EQ(saved->Word, word) << "kept in the save";
        EXPECT_EQ(std::ssize(log.errors), errors) << words;
    }
}

TEST(DailyEventChoice, OneInstallDateReplaysOneSequenceThroughEveryConfig) {
    const std::vector<std::string> keys{"a", "b", "c", "d"};
    const double install = 1'700'000'000.5;
    std::vector<std::string> history, again;
    std::string current;
    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i) {
        // ChooseNextUid can change the history it is given, so the second call gets its own copy,
        // taken before the first call runs.
        auto copy = history;
        current = DailyEventManager::ChooseNextUid(keys, current, history, install);
        // The same keys, last uid, history and install date must give the same answer, so the
        // choice may not depend on any state kept between calls.
        EXPECT_EQ(DailyEventManager::ChooseNextUid(keys, order.empty() ? "" : order.back(), copy, install), current);
        order.push_back(current);
        // The caller records the choice; ChooseNextUid does not add it to the history.
        history.push_back(current);
    }
    EXPECT_THAT(order, UnorderedElementsAre("a", "b", "c", "d"));

    // Everything played: the history starts afresh, and the one config left may come again.
    EXPECT_NE(DailyEventManager::ChooseNextUid(keys, current, history, install), "");
    // Cleared and left empty, although a uid was just chosen: adding it is again up to the caller.
    EXPECT_TRUE(history.empty());
    std::vector<std::string> played{"solo"};
    EXPECT_EQ(DailyEventManager::ChooseNextUid({"solo"}, "solo", played, install), "solo");
    // With no configs at all the answer is an empty uid.
    EXPECT_EQ(DailyEventManager::ChooseNextUid({}, "", played, install), "");
    // An infinite install date must still yield a key. Converting infinity to an integer is
    // undefined in C++, so such a date cannot simply be cast to a seed.
    EXPECT_NE(DailyEventManager::ChooseNextUid(keys, "", again, std::numeric_limits<double>::infinity()), "");
}

// Runs the tours inside a started game. Tests that need an open window call OpenOnSaturday first;
// the others set up the city and clock themselves.
class DailyTourGame : public GameFixture {
protected:
    DailyEventManager& Tours() { return Resolve<DailyEventManager>(); }
    LocationManager& Cities() { return Resolve<ILocationManager>(); }
    Player& Me() { return Resolve<IPlayerManager>().Player(); }

    /// Paris won up to level 40, on a Saturday, with a fresh tour.
    void OpenOnSaturday() {
        Start();
        using namespace std::chrono;
        // The clock is set before the tour is made, because the tour's window follows from the
        // date. 26 December 2026 is a Saturday, so the window is open at noon.
        Resolve<TimeManager>().SetLastServerTimeStamp(
            static_cast<double>(ToUnixTimeSeconds(sys_days{2026y / 12 / 26} + hours{12})));
        Cities().InitStateOfLocation("paris");
        WinParis(Cities(), Me(), 1, 40);
        Tours().UpdateCurrentDailyEvent();
        ASSERT_TRUE(Tours().CurrentDailyEvent());
        ASSERT_TRUE(Tours().CurrentDailyEvent()->IsGoingOn());
        // The tests built on this use the first two levels, one to win and one to lose, so a tour
        // of one letter would not do.
        ASSERT_GE(Tours().TotalLevelsCountInCurrentEvent(), 2);
        // The uids come in the order of the record's LevelProgress, so levels[i] and StateOf(i)
        // speak of the same letter.
        Tours().GetCurrentLevelUids(levels);
    }
    // Reports the end of a level through the dispatcher, so the manager's own subscription is
    // tested along with its handling of the outcome.
    void Finish(const std::string& levelUid, LevelOutcome outcome) {
        Resolve<IEventDispatcher>().TriggerEvent(LevelFinishedEvent(levelUid, outcome));
    }
    DailyEventLevelState StateOf(int index) { return Tours().DailyEvent()->Record().LevelProgress[index].State(); }

    std::vector<std::string> levels;
};

TEST_F(DailyTourGame, OpensAfterParis40AndBindsEachLetterToALevelOfTheCity) {
    Start();
    Cities().InitStateOfLocation("paris");
    EXPECT_FALSE(Tours().IsReachedRequiredLevel());
    WinParis(Cities(), Me(), 1, 22);
    EXPECT_TRUE(Tours().HasReachedRequiredPreviewLevel());
    EXPECT_FALSE(Tours().IsReachedRequiredLevel());
    // The first 22 wins stay in place, so only the rest up to 40 are added.
    WinParis(Cities(), Me(), 23, 40);
    ASSERT_TRUE(Tours().IsReachedRequiredLevel());

    Tours().UpdateCurrentDailyEvent();
    IDailyEvent* tour = Tours().CurrentDailyEvent();
    ASSERT_TRUE(tour);
    const auto& record = tour->Record();
    EXPECT_EQ(record.State(), DailyEventRecordState::BrandNew);
    EXPECT_FALSE(record.LocalizedName().empty());
    const auto letters = DailyEventRecord::DistinctLetters(tour->Word());
    // One level for each distinct letter of the word, cut off at MaxCharacterNumber for long
    // words.
    EXPECT_EQ(record.LevelCount(), std::min<int>(letters.size(), DailyEventManager::MaxCharacterNumber));
    std::vector<std::string> levels;
    Tours().GetCurrentLevelUids(levels);
    ASSERT_EQ(levels.size(), record.LevelCount());
    for (const auto& level : levels) EXPECT_EQ(Cities().GetLocationUidByLevelUid(level), "paris") << level;
    EXPECT_EQ(Tours().GetCurrentDailyEventLocationUid(), "paris");
    EXPECT_TRUE(Tours().IsDailyTourAvailableForVisitFromCurrentLocation());
    // Outside the weekend the window is over, and the tour with it.
    EXPECT_EQ(Tours().IsUnfinishedPartOfCurrentDailyEvent(levels.front()), !tour->IsFinished());
    EXPECT_FALSE(Tours().IsLevelPartOfDailyEvent(levels.front()));  // not yet opened

    // The same window resumes the saved tour.
    const auto word = tour->Word();
    Tours().UpdateCurrentDailyEvent();
    // A second entry here would mean that the update had made a new tour instead of going on with
    // the saved one.
    EXPECT_EQ(Me().PlayerDO().DailyEventsHistory.size(), 1u);
    EXPECT_EQ(Tours().CurrentDailyEvent()->Word(), word);
}

TEST_F(DailyTourGame, WithoutItsLocksTheTourSaysSoAndOpensByTheLevelsOfParis) {
    Start();
    Cities().InitStateOfLocation("paris");
    // The only lock served is under another uid, so neither "dailytour" nor "dailytour_preview"
    // can be found and the manager has to fall back on the levels of Paris.
    ServeConfig("LockItemConfig",
                "{other_match3level_dailytrivia: {ItemType: Other, ConditionType: Match3Level, Args: "
                "[paris12]}}",
                true);
    (void)TakeErrors();
    const auto missing = [](std::string_view uid) {
        return fmt::format(
            "[General] Daily Tour lock config not set in LockItemConfig. Add item with uid='{}', "
            "type='DailyTour' and match3level unlock condition",
            uid);
    };
    struct Case {
        int won;
        bool preview, open;
    };
    // 21 wins is one short of the preview and 22 opens it, while the tour itself opens at 40.
    // These are the same limits that hold with the locks in place.
    for (const auto& [won, preview, open] : {Case{21, false, false}, Case{22, true, false}, Case{40, true, true}}) {
        WinParis(Cities(), Me(), 1, won);
        EXPECT_EQ(Tours().HasReachedRequiredPreviewLevel(), preview) << won;
        EXPECT_EQ(Tours().IsReachedRequiredLevel(), open) << won;
        // TakeErrors also empties the list, so each case counts only the errors of its own two
        // questions.
        const auto errors = TakeErrors();
        EXPECT_THAT(errors, testing::Contains(missing("dailytour"))) << won;
        // The preview asks its own lock only while the tour itself is shut.
        EXPECT_EQ(std::ranges::count(errors, missing("dailytour_preview")), open ? 0 : 1) << won;
    }
    Quit();
    (void)TakeErrors();  // what asks on the way out
}

TEST_F(DailyTourGame, ATourTakesHalfWonLevelsFirstThenTheNextNewOnesInMapOrder) {
    Start();
    Cities().InitStateOfLocation("paris");
    WinParis(Cities(), Me(), 1, 40, 3);
    // The last argument replaces the result that the line above gave these levels: 3 is a full
    // win, while 1 and 2 leave a level half won. That makes 10, 11, 12 and 30 the half-won ones;
    // asking for six then takes all four and adds 41 and 42.
    WinParis(Cities(), Me(), 10, 12, 1);
    WinParis(Cities(), Me(), 30, 30, 2);
    const auto uids = [this](const std::vector<int>& hashes) {
        std::vector<std::string> found;
        for (const int hash : hashes) found.push_back(Cities().GetLevelLocationByHashCode(hash).LevelUid);
        return found;
    };
    // The half-won levels, then the new ones from where the map goes on, unshuffled.
    EXPECT_THAT(uids(Tours().GetRandomLevels(6)),
                ElementsAre("paris10", "paris11", "paris12", "paris30", "paris41", "paris42"));
    // With four half-won levels and room for two, the pick may differ from call to call. The
    // checks therefore accept any two of the four, and repeating them tries several picks.
    for (int i = 0; i < 10; ++i) {
        const auto two = uids(Tours().GetRandomLevels(2));
        ASSERT_EQ(two.size(), 2u);
        EXPECT_THAT((std::vector<std::string>{"paris10", "paris11", "paris12", "paris30"}), testing::IsSupersetOf(two));
        const auto& order = Resolve<LevelsOrderingManager>();
        EXPECT_LT(order.GetLevelSortOrder(two[0]), order.GetLevelSortOrder(two[1])) << "in the map's order";
    }
    EXPECT_TRUE(Tours().GetRandomLevels(0).empty());
}

TEST_F(DailyTourGame, ANameThatTheTextsLackIsLoggedAndShownAsItsKey) {
    remindersEnabled = false;  // the reminder of the next tour would name it again
    Start();
    Cities().InitStateOfLocation("paris");
    WinParis(Cities(), Me(), 1, 40);
    // The config is served before the tour is made and holds a single tour, so this is the one the
    // manager must choose.
    ServeConfig("DailyEventConfig", "{tour_x: {Word: art, NameLocKey: NO_SUCH_TOUR_NAME}}");
    Tours().UpdateCurrentDailyEvent();
    ASSERT_TRUE(Tours().CurrentDailyEvent());
    EXPECT_EQ(Tours().DailyEvent()->Record().LocalizedName(), "NO_SUCH_TOUR_NAME");
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("NO_SUCH_TOUR_NAME")));
}

TEST_F(DailyTourGame, AWinUnlocksItsLetterAndALossOnAnotherTourLevelTakesItBack) {
    OpenOnSaturday();
    Finish(levels[0], LevelOutcome::Win);
    // The win leaves the letter CurrentUnlocked, not yet Collected, so it can still be taken back.
    EXPECT_EQ(StateOf(0), DailyEventLevelState::CurrentUnlocked);
    EXPECT_EQ(Tours().DailyEvent()->Record().State(), DailyEventRecordState::InProgress);
    EXPECT_EQ(Tours().LevelUidCompletedInLastPlay(), levels[0]);
    EXPECT_EQ(Tours().CurrentCompletedLevelsCount(), 1);

    // Winning again, or leaving without playing, changes nothing.
    Finish(levels[0], LevelOutcome::Win);
    Finish(levels[1], LevelOutcome::ExitWithoutPlaying);
    EXPECT_EQ(StateOf(0), DailyEventLevelState::CurrentUnlocked);

    // Making the second level Current puts it into the streak of unfinished levels, which the
    // check below confirms before the loss is reported.
    Tours().DailyEvent()->Record().UpdateProgressState(Tours().DailyEvent()->Record().LevelProgress[1],
                                                       DailyEventLevelState::Current);
    ASSERT_TRUE(Tours().IsLevelPartOfUnfinishedLevelsStreak(levels[1]));
    Finish(levels[1], LevelOutcome::OutOfMoves);
    // Losing the second level sends the first letter from CurrentUnlocked back to Current, and the
    // count of completed levels from 1 to 0.
    EXPECT_EQ(StateOf(0), DailyEventLevelState::Current);
    EXPECT_EQ(Tours().CurrentCompletedLevelsCount(), 0);

    // Collecting every letter completes the tour, once.
    auto& record = Tours().DailyEvent()->Record();
    for (int i = 0; i < record.LevelCount(); ++i)
        record.UpdateProgressState(record.LevelProgress[i], DailyEventLevelState::Collected);
    EXPECT_EQ(record.State(), DailyEventRecordState::Completed);
    // Each letter was updated in the loop, but the player's count goes up just once for the whole
    // tour.
    EXPECT_EQ(Me().PlayerDO().NumberOfCompletedDailyTours, 1);
}

TEST_F(DailyTourGame, QuittingTheAppDuringAStreakLevelLosesTheStreakAtTheNextStart) {
    OpenOnSaturday();
    auto& record = Tours().DailyEvent()->Record();
    // The first letter is Collected here, not just unlocked, so the lost streak shows as
    // ResetFromCollected.
    record.UpdateProgressState(record.LevelProgress[0], DailyEventLevelState::Collected);
    record.UpdateProgressState(record.LevelProgress[1], DailyEventLevelState::Current);
    ASSERT_TRUE(Tours().IsLevelPartOfUnfinishedLevelsStreak(levels[1]));
    // Marks a level as started, with no LevelFinishedEvent to follow. That is what quitting in
    // mid-level leaves behind; the call below then plays the part of the next start.
    Tours().MarkM3LevelStarted();
    EXPECT_TRUE(Tours().TryResetDailyEventIfExitedGameDuringMatch3Level());
    EXPECT_EQ(StateOf(0), DailyEventLevelState::ResetFromCollected);
    // The first call used up the mark, so one quit costs the streak only once.
    EXPECT_FALSE(Tours().TryResetDailyEventIfExitedGameDuringMatch3Level());
}

TEST_F(DailyTourGame, ATourMadeBetweenTwoWeekendsGivesWayToTheNextOnceItStarts) {
    Start();
    using namespace std::chrono;
    GoToNoonOf(Wednesday);
    Cities().InitStateOfLocation("paris");
    WinParis(Cities(), Me(), 1, 40);
    Tours().UpdateCurrentDailyEvent();
    ASSERT_TRUE(Tours().CurrentDailyEvent());
    EXPECT_FALSE(Tours().CurrentDailyEvent()->IsGoingOn()) << "a Wednesday";
    const auto wednesdays = Tours().DailyEvent()->Record().EventId();

    // Saturday comes while the game runs, and nothing else happens: the clock's check finds the weekend's tour.
    GoToNoonOf(Saturday);
    // The tour's clock checks once a second, so a second and a half is sure to include a check.
    Pass(1.5);
    ASSERT_TRUE(Tours().CurrentDailyEvent());
    EXPECT_TRUE(Tours().CurrentDailyEvent()->IsGoingOn());
    // A new id shows that another tour was made, not that Wednesday's had its window moved.
    EXPECT_NE(Tours().DailyEvent()->Record().EventId(), wednesdays);
    // More than 24 hours left at noon on Saturday means that the window runs on past noon on
    // Sunday.
    EXPECT_GT(Tours().CurrentDailyEvent()->RemainingTime(), hours{24}) << "what the map's button counts down";
}

TEST_F(DailyTourGame, ARelativeScheduleIsRefusedAndTheTourTakesToday) {
    Start();
    Cities().InitStateOfLocation("paris");
    WinParis(Cities(), Me(), 1, 40);
    ServeConfig("WeekendTourScheduleConfig", "{default: {SchedulingType: Relative, DurationInDays: 3}}", true);
    (void)TakeErrors();
    Tours().UpdateCurrentDailyEvent();
    EXPECT_TRUE(Tours().IsEventFinishedFromConfig()) << "a window of no days";
    // Counted after the first update, so today's tour is already included and any growth during
    // the wait would be an extra one.
    const auto tours = Me().PlayerDO().DailyEventsHistory.size();
    Pass(3);  // the map's button asks each frame, the tour's clock each second
    // ElementsAre demands exactly one message, although the schedule is asked for again and again:
    // the refusal is logged once, not on each frame or second.
    EXPECT_THAT(TakeErrors(), ElementsAre("[General] Weekend tour event does not allow relative scheduling type"));
    EXPECT_EQ(Me().PlayerDO().DailyEventsHistory.size(), tours) << "one tour a day";
}

}  // namespace
}  // namespace QFN
