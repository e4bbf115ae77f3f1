/*
 * Checks the pop-up's model against real tours built in memory, without starting the game. TourOf
 * fills a saved record, wraps it in a DailyEventRecord and then in a DailyEvent; the tests pass
 * the raw pointer to SetDailyEvent, change the record or the model, and read the model's fields.
 * The test owns the tour throughout, and one test destroys it early on purpose. Letters folds the
 * character list into one string, so a single comparison covers order, case and both flags.
 */
#include <gtest/gtest.h>

#include "liveops/daily/ui/DailyEventPopupVM.h"

namespace QFN {
namespace {

/// A tour of the word whose levels hold the given letters and states.
std::unique_ptr<DailyEvent> TourOf(std::string word, std::vector<std::pair<char, DailyEventLevelState>> levels) {
    auto saved = std::make_shared<PBGame::PBDailyEventRecord>();
    saved->Word = std::move(word);
    // Hash codes count up from 100 in list order, so the level at index i has 100 + i and a test
    // can tell from a hash which level it belongs to.
    int hash = 100;
    for (const auto& [letter, state] : levels) {
        saved->LevelProgress.push_back({.Char = std::uint16_t(letter), .LevelHashCode = hash++, .State = int(state)});
    }
    auto record = std::make_shared<DailyEventRecord>(saved, nullptr);
    return std::make_unique<DailyEvent>(Interval{}, record, [] { return DateTime{}; }, nullptr);
}

// A letter prints as itself, then ~ if it is no puzzle character, then + when complete or - when
// not. So "e~+ " is a complete letter outside the puzzle.
std::string Letters(const DailyEventPopupVM& model) {
    std::string text;
    for (const CharacterProgressVM& letter : model.CharacterList) {
        text += letter.Character + (letter.IsPuzzleCharacter ? "" : "~") + (letter.IsComplete ? "+ " : "- ");
    }
    return text;
}

TEST(DailyEventPopupVM, ListsTheWordInLowerCaseAndALetterWithoutALevelIsComplete) {
    const auto tour = TourOf("Rome", {{'r', DailyEventLevelState::Collected},
                                      {'o', DailyEventLevelState::Current},
                                      {'m', DailyEventLevelState::Locked}});
    DailyEventPopupVM model;
    model.SetDailyEvent(tour.get());
    EXPECT_EQ(Letters(model), "r+ o- m- e~+ ");
    // Three entries for a word of four letters: the e has no level, so it appears among the
    // characters but not here.
    ASSERT_EQ(model.LevelList.size(), 3u);
    EXPECT_EQ(model.LevelList[1]->Character, "o");

    std::vector<int> clicked;
    model.OnLevelClicked.Add(&model, [&](int hash) { clicked.push_back(hash); });
    model.LevelList[2]->OnClick();
    // The handler gets the level's hash code, not its index: the third level has 100 + 2.
    EXPECT_EQ(clicked, std::vector{102});
}

TEST(DailyEventPopupVM, FollowsOnlyTheRecordOfItsLastTour) {
    const auto first = TourOf("ab", {{'a', DailyEventLevelState::Locked}});
    const auto second = TourOf("cd", {{'c', DailyEventLevelState::Locked}});
    DailyEventPopupVM model;
    model.SetDailyEvent(first.get());
    model.SetDailyEvent(second.get());
    // The model must have dropped its subscription to the first record, or this change would end
    // the event it now shows.
    first->Record().SetState(DailyEventRecordState::EventIsOverPlayerSuccess);
    EXPECT_FALSE(model.IsEventOver);
    second->Record().SetState(DailyEventRecordState::EventIsOverPlayerSuccess);
    EXPECT_TRUE(model.IsEventOver);
    EXPECT_TRUE(model.IsRewardCollected);
}

// The tours' owner lets a tour go when the next one comes, while a pop-up's model may still hold it.
TEST(DailyEventPopupVM, ForgetsATourThatIsGone) {
    auto first = TourOf("ab", {{'a', DailyEventLevelState::Locked}});
    DailyEventPopupVM model;
    model.SetDailyEvent(first.get());
    first.reset();
    EXPECT_EQ(model.DailyEvent(), nullptr);
    // With the tour destroyed there is nothing to update; the check is that the call returns
    // without touching it.
    model.UpdateWordCharsAndLevelStatus();

    const auto second = TourOf("cd", {{'c', DailyEventLevelState::Locked}});
    model.SetDailyEvent(second.get());
    EXPECT_EQ(model.DailyEvent(), second.get());
    second->Record().SetState(DailyEventRecordState::EventIsOverPlayerSuccess);
    EXPECT_TRUE(model.IsEventOver);
}

TEST(DailyEventPopupVM, TheButtonChoosesTheTimers) {
    const auto tour = TourOf("ab", {{'a', DailyEventLevelState::Collected}});
    DailyEventPopupVM model;
    model.SetDailyEvent(tour.get());
    tour->Record().SetState(DailyEventRecordState::Completed);
    struct Case {
        DailyEventButtonType type;
        bool header, nextEvent, nextEventActive, collect, notCollected;
    };
    using enum DailyEventButtonType;
    // In each row exactly one of the header and next-event timers is shown. Being active is
    // separate from being shown: Collect hides the next-event timer but keeps it active.
    for (const auto& [type, header, nextEvent, nextEventActive, collect, notCollected] :
         {Case{KnowMoreSmall, false, true, true, false, false}, Case{StartNext, true, false, false, false, true},
          Case{Collect, true, false, true, true, false}, Case{NoButton, false, true, true, false, false}}) {
        model.SetButtonType(type);
        EXPECT_EQ(model.ShowHeaderTimer, header) << ToString(type);
        EXPECT_EQ(model.ShowNextEventTimer, nextEvent) << ToString(type);
        EXPECT_EQ(model.IsNextEventTimerActive, nextEventActive) << ToString(type);
        EXPECT_EQ(model.IsCollectStateActive, collect) << ToString(type);
        EXPECT_EQ(model.IsNotCollectedStateActive, notCollected) << ToString(type);
        EXPECT_EQ(model.IsMainCTAButtonActive, type != NoButton) << ToString(type);
    }
}

TEST(DailyEventPopupVM, MovingTheLevelsOnRevealsTheLettersOfWonLevels) {
    const auto tour = TourOf("abc", {{'a', DailyEventLevelState::CurrentUnlocked},
                                     {'b', DailyEventLevelState::Locked},
                                     {'c', DailyEventLevelState::Current}});
    DailyEventPopupVM model;
    model.SetDailyEvent(tour.get());
    EXPECT_EQ(Letters(model), "a+ b- c- ");
    // This writes to the record itself: the won level becomes Collected, the locked one becomes
    // Current, and the one already Current stays as it is.
    model.UpdateWordCharsAndLevelStatus();
    const auto& levels = tour->Record().LevelProgress;
    EXPECT_EQ(levels[0].State(), DailyEventLevelState::Collected);
    EXPECT_EQ(levels[1].State(), DailyEventLevelState::Current);
    EXPECT_EQ(levels[2].State(), DailyEventLevelState::Current);
    EXPECT_EQ(Letters(model), "a+ b- c- ");

    int updated = 0;
    model.OnLevelStatesUpdated.Add(&model, [&] { ++updated; });
    model.SetLevelStates(levels);
    EXPECT_EQ(model.LevelList[0]->Status, DailyEventLevelState::Collected);
    // One notice for the whole list of three levels, not one for each.
    EXPECT_EQ(updated, 1);
}

}  // namespace
}  // namespace QFN
