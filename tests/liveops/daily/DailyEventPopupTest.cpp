#include <gmock/gmock.h>

#include "account/level/LevelPlayEvents.h"
#include "account/player/IPlayerManager.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "hud/GenericHudManager.h"
#include "level/helpinghands/DailyEventHelpingHandsAdapter.h"
#include "level/helpinghands/HelpingHandsContentController.h"
#include "liveops/daily/DailyEventManager.h"
#include "liveops/daily/ui/DailyEventContentViews.h"
#include "liveops/daily/ui/DailyEventPopupController.h"
#include "liveops/daily/ui/DailyEventWidgets.h"
#include "net/TimeManager.h"
#include "support/EveryLanguage.h"
#include "support/NamedLinks.h"
#include "support/PopupFixture.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"

namespace QFN::DailyEventPopupTests {
namespace {

using enum DailyEventLevelState;

class DailyTourPopup : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        SetClock(std::chrono::sys_days{std::chrono::year{2026} / 12 / 26} + std::chrono::hours{12});
        Resolve<LocationManager>().InitStateOfLocation("paris");
        WinParis(Resolve<LocationManager>(), Me(), 1, 40);
        Tours().UpdateCurrentDailyEvent();
        ASSERT_TRUE(Tours().DailyEvent());
        ASSERT_GE(Record().LevelCount(), 3);
        Tours().GetCurrentLevelUids(levels);
    }
    /// The device and the built-in server agree on it.
    void SetClock(DateTime time) {
        const auto seconds = static_cast<double>(ToUnixTimeSeconds(time));
        Runtime::Current().ShiftDate(seconds - Time::UnixNow());
        Resolve<TimeManager>().SetLastServerTimeStamp(seconds);
    }
    DailyEventManager& Tours() { return Resolve<DailyEventManager>(); }
    Player& Me() { return Resolve<IPlayerManager>().Player(); }
    DailyEventRecord& Record() { return Tours().DailyEvent()->Record(); }
    DailyEventLevelState StateOf(int index) { return Record().LevelProgress[index].State(); }
    void Finish(int level, LevelOutcome outcome) {
        Resolve<IEventDispatcher>().TriggerEvent(LevelFinishedEvent(levels[level], outcome));
    }
    DailyEventPopupController& Controller() { return Popup<DailyEventPopupController>(ModalsType::DailyEvent); }
    /// The menu with its tour's row scrolled into sight, as a player finds it below the rows that carry badges.
    void OpenTheMenuAtTheTour() {
        Resolve<IModalsBuilder>().ShowModal(ModalsType::Menu);
        Settle();
        Node& rows = *driver->FindVisible("MenuModal/rows").at(0);
        rows.Require<ScrollView>().Reveal(*rows.Find("viewport/content/dailyEvent"));
        Frames(1);
    }
    void Open() {
        Tours().ShowDailyEventModal(false, "", true, ShowMode::Immediate);
        Settle();
        ASSERT_TRUE(IsOpen(ModalsType::DailyEvent));
    }
    void Close() {
        Controller().HideModal();
        Settle();
    }
    /// The letters of the word that the pop-up shows, a dot for each hidden one.
    std::string ShownWord() {
        std::string shown;
        for (Node* node : driver->FindVisible("word")) {
            for (const auto& item : node->Require<DailyEventCharacterListSetter>().Items())
                shown += item->CharacterText->GetNode().IsActive() ? item->CharacterText->GetText() : ".";
        }
        return shown;
    }
    /// The map may show the city's story first, which the player closes.
    void AwaitTourBehindTheStory() {
        Await("the tour", [this] {
            if (IsOpen(ModalsType::Story)) Popup(ModalsType::Story).HideModal();
            return IsOpen(ModalsType::DailyEvent);
        });
    }
    int64_t Coins() { return Resolve<WalletManager>().Balance().GetValueFor("regular"); }

    std::vector<std::string> levels;
};

TEST_F(DailyTourPopup, OpeningStartsTheTourAndOffersItsLevels) {
    Open();
    EXPECT_EQ(Record().State(), DailyEventRecordState::InProgress);
    for (int i = 0; i < Record().LevelCount(); ++i) EXPECT_EQ(StateOf(i), Current) << i;
    EXPECT_EQ(DailyEventPopupViewModel::GetButtonType(Tours().CurrentDailyEvent()), DailyEventButtonType::Go);
    EXPECT_TRUE(Sees("cta"));
    EXPECT_EQ(TextOf("cta/go"), "Play");
    const auto word = Tours().CurrentDailyEvent()->Word();
    EXPECT_EQ(ShownWord(), std::string(DailyEventRecord::ToUtf16(word).size(), '.')) << word;
    EXPECT_EQ(driver->FindVisible("levels").front()->Require<DailyEventLevelsListSetter>().Buttons().size(),
              Record().LevelCount());
    // The views that follow the tour as values: the button's mark and a halo on every level that may be played.
    EXPECT_TRUE(Sees("kind/play"));
    EXPECT_FALSE(Sees("kind/gift"));
    EXPECT_EQ(driver->FindVisible("halo/open").size(), Record().LevelCount());
    EXPECT_FALSE(Sees("ended/flag"));
}

TEST_F(DailyTourPopup, ItsCloseButtonComesOnceTheWindowHasOpened) {
    Tours().ShowDailyEventModal(false, "", true, ShowMode::Immediate);
    Await("the pop-up", [this] { return IsOpen(ModalsType::DailyEvent) && Sees("DailyEventModal/window"); });
    EXPECT_FALSE(Sees("DailyEventModal/close")) << "the pop-up cannot be closed while it opens";
    Settle();
    EXPECT_TRUE(Sees("DailyEventModal/close"));
}

TEST_F(DailyTourPopup, ItsOwnBubbleWaitsUntilTheWeekendLessonHasExplainedTheTour) {
    Open();
    Pass(3);
    EXPECT_FALSE(Sees("info/bubble")) << "the lesson speaks over the first opening";
    Close();

    Me().TutorialPersistentData().DailyEventPopupVisited = true;
    Record().SetState(DailyEventRecordState::BrandNew);
    Open();
    Await("the tour's own bubble", [this] { return Sees("info/bubble"); });
}

TEST_F(DailyTourPopup, AWonLetterShowsInTheWordAndALostStreakHidesItAgain) {
    Open();
    Close();
    Finish(0, LevelOutcome::Win);
    ASSERT_EQ(StateOf(0), CurrentUnlocked);
    const char16_t letter = Record().LevelProgress[0].Char();

    Open();
    EXPECT_EQ(StateOf(0), Collected);
    const std::string shown = ShownWord();
    EXPECT_NE(shown.find(DailyEventRecord::ToUtf8(letter)), std::string::npos) << shown;
    EXPECT_FALSE(Controller().Model()->IsLostCurrentStreak);
    Close();

    // Losing another tour level takes the letter back; the pop-up shows the loss once, then offers the level again.
    Finish(1, LevelOutcome::OutOfMoves);
    ASSERT_EQ(StateOf(0), ResetFromCollected);
    Open();
    EXPECT_TRUE(Controller().Model()->IsLostCurrentStreak);
    EXPECT_EQ(StateOf(0), Current);
    EXPECT_EQ(ShownWord().find(DailyEventRecord::ToUtf8(letter)), std::string::npos);
}

// The helping-hands picture serves the pop-up as the jigsaw does: a newly won letter's share of the sight is coloured
// in once the letters have had their turn, and a reveal cut off by the pop-up's closing is made up at once.
TEST_F(DailyTourPopup, TheHelpingHandsPictureUncoversTheWonShareAfterTheLettersAndMakesUpACutOffReveal) {
    Open();
    auto& switcher = *Controller().GetView()->GetNode().GetInChildren<DailyEventPopupVisualStateSwitcher>();
    Node& holder = Node::Create("sight", &switcher.GetNode(), false);
    auto& picture = FindAsset<Template>("HelpingHands")->Instantiate<HelpingHandsContentController>(&holder);
    auto& adapter = holder.Add<DailyEventHelpingHandsAdapter>();
    NamedLinks links;
    links.objects = {{"picture", &picture}};
    links.Bind(adapter, "DailyEventHelpingHandsAdapter", R"({"_helpingHandsAnimController": "$picture"})");
    holder.SetActive(true);
    Close();
    const auto shareOf = [&](int won) { return picture.TotalItemsCount() * won / Record().LevelCount(); };
    ASSERT_GT(shareOf(1), 0);

    Finish(0, LevelOutcome::Win);
    Open();
    Pass(3);
    EXPECT_EQ(picture.ActivePuzzleItemsCount(), 0) << "The letter has its turn first";
    Pass(3.5);
    EXPECT_EQ(picture.ActivePuzzleItemsCount(), shareOf(1));
    Close();

    Finish(1, LevelOutcome::Win);
    Open();
    Pass(2);
    Close();
    EXPECT_EQ(picture.ActivePuzzleItemsCount(), shareOf(2));
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(DailyTourPopup, AFoundWordLeadsToTheSightAndThenToTheReward) {
    Open();
    for (int i = 0; i < Record().LevelCount(); ++i) Record().UpdateProgressState(Record().LevelProgress[i], Collected);
    ASSERT_EQ(Record().State(), DailyEventRecordState::Completed);
    Close();
    Open();
    EXPECT_EQ(DailyEventPopupViewModel::GetButtonType(Tours().CurrentDailyEvent()), DailyEventButtonType::KnowMore);
    EXPECT_TRUE(Sees("kind/look"));
    EXPECT_TRUE(Sees("ended/flag")) << "The word is found";
    Tap("cta");
    EXPECT_EQ(Record().State(), DailyEventRecordState::POIVisited);
    EXPECT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::POIScreen);

    Open();
    const int64_t before = Coins();
    Tap("cta");
    EXPECT_EQ(Record().State(), DailyEventRecordState::EventIsOverPlayerSuccess);
    EXPECT_EQ(Coins(), before + Record().EventConfig().Reward.GetOr("regular"));
    EXPECT_TRUE(IsOpen(ModalsType::CurrenciesRewardModal));
}

// The count of levels left belongs to a tour being played: once the word is found or the tour is over it would
// contradict the caption above it.
TEST_F(DailyTourPopup, OnlyATourBeingPlayedCountsItsLevelsLeft) {
    Open();
    EXPECT_TRUE(Sees("footer/levelsLeft"));
    Close();
    for (const auto state : {DailyEventRecordState::Completed, DailyEventRecordState::EventIsOverPlayerFail}) {
        Record().SetState(state);
        Open();
        EXPECT_FALSE(Sees("footer/levelsLeft")) << static_cast<int>(state);
        EXPECT_EQ(Sees("captions/failed"), state == DailyEventRecordState::EventIsOverPlayerFail);
        Close();
    }
}

// The pop-up keeps what it drew of a tour until another tour comes: one made after the tour it drew was let go must
// not pass for it, wherever it lies in memory.
TEST_F(DailyTourPopup, TheToursThatFollowAWonOneShowTheirOwnNameWordLevelsAndFlag) {
    const auto expectShown = [this](const std::string& when) {
        const auto& record = Record();
        EXPECT_EQ(TextOf("DailyEventModal/name"), record.LocalizedName()) << when;
        const auto word = DailyEventRecord::ToUtf16(record.Word());
        EXPECT_EQ(ShownWord().size(), word.size()) << when << ": " << record.Word();
        const auto& buttons = driver->FindVisible("levels").front()->Require<DailyEventLevelsListSetter>().Buttons();
        ASSERT_EQ(buttons.size(), record.LevelCount()) << when;
        for (int i = 0; i < record.LevelCount(); ++i)
            EXPECT_EQ(buttons[i]->CharacterText->GetText(), DailyEventRecord::ToUtf8(record.LevelProgress[i].Char()))
                << when << ", level " << i << " of " << record.Word();
        EXPECT_FALSE(Sees("ended/flag")) << when;
    };
    for (int round = 0; round < 3; ++round) {
        const std::string when = "the tour after " + std::to_string(round) + " won";
        SCOPED_TRACE(when);
        Open();
        expectShown("the tour");
        for (int i = 0; i < Record().LevelCount(); ++i)
            Record().UpdateProgressState(Record().LevelProgress[i], Collected);
        Close();
        // A found word flags the tour as over, in a pop-up that shows a tour object made afresh from its record too.
        Tours().UpdateCurrentDailyEvent();
        Open();
        EXPECT_TRUE(Sees("ended/flag"));
        Tap("cta");
        ASSERT_EQ(Record().State(), DailyEventRecordState::POIVisited);
        Open();
        Tap("cta");
        ASSERT_EQ(Record().State(), DailyEventRecordState::EventIsOverPlayerSuccess);
        Popup(ModalsType::CurrenciesRewardModal).HideModal();
        // The sight's screen holds pop-ups back: the next tour is opened on the globe.
        Resolve<IScreensBuilder>().ShowScreen(ScreenType::MainScreen);
        Settle();
        // Once a weekend's tour is paid, the manager makes the next one at once (as the map asks it to).
        Tours().UpdateCurrentDailyEvent();
        Open();
        if (DailyEventPopupViewModel::GetButtonType(Tours().CurrentDailyEvent()) == DailyEventButtonType::StartNext)
            Tap("cta");
        ASSERT_NE(Record().State(), DailyEventRecordState::EventIsOverPlayerSuccess);
        expectShown("the next tour");
        Close();
    }
}

TEST_F(DailyTourPopup, ARewardMissingFromTheConfigPaysSevenCoins) {
    Record().Bind(nullptr, "");
    const int64_t before = Coins();
    Tours().DoRewardTransaction();
    EXPECT_EQ(Coins(), before + 7);
    EXPECT_EQ(Record().State(), DailyEventRecordState::EventIsOverPlayerSuccess);
}

TEST_F(DailyTourPopup, AFinishedTourStartsAfreshOnceTheNextWindowHasCome) {
    Record().SetState(DailyEventRecordState::EventIsOverPlayerFail);
    Pass(1.5);
    EXPECT_EQ(Record().State(), DailyEventRecordState::EventIsOverPlayerFail);
    SetClock(Tours().DailyEvent()->Interval().StartDateTimeForNextEvent + std::chrono::minutes{1});
    Pass(1.5);
    EXPECT_EQ(Record().State(), DailyEventRecordState::BrandNew);
    // Showing it then replaces it by the tour of the new window.
    const auto* before = Tours().CurrentDailyEvent();
    Open();
    EXPECT_NE(Tours().CurrentDailyEvent(), before);
    EXPECT_EQ(Record().State(), DailyEventRecordState::InProgress);
}

// A change of screen closes all pop-ups and drops those that wait, which then never close: the tour must not go on
// waiting for the close of a pop-up that will never show.
TEST_F(DailyTourPopup, AFinishedTourStartsAfreshAfterItsWaitingPopupWasDropped) {
    Record().SetState(DailyEventRecordState::EventIsOverPlayerFail);
    Resolve<IModalsBuilder>().ShowModal(ModalsType::Menu);
    Settle();
    Tours().ShowDailyEventModal(false, "", true, ShowMode::Delayed);
    ASSERT_TRUE(Resolve<IModalsManager>().IsShowingModal(typeid(DailyEventPopupController), true));
    Resolve<IModalsManager>().HideAllModals();
    Settle();
    ASSERT_FALSE(Resolve<IModalsManager>().IsShowingModal(typeid(DailyEventPopupController), true));
    SetClock(Tours().DailyEvent()->Interval().StartDateTimeForNextEvent + std::chrono::minutes{1});
    Pass(1.5);
    EXPECT_EQ(Record().State(), DailyEventRecordState::BrandNew);
}

TEST_F(DailyTourPopup, TheMenuAndTheMapsButtonOpenTheTourWhereItIsPlayed) {
    OpenMap();
    OpenTheMenuAtTheTour();
    EXPECT_EQ(TextOf("MenuModal/dailyEvent/playIn"), "Play in Paris");
    Tap("MenuModal/dailyEvent");
    AwaitTourBehindTheStory();
    Controller().HideModal();
    Settle();

    Await("the tour's button", [this] { return Sees("DailyEventWidget/content"); });
    Tap("DailyEventWidget/content");
    AwaitTourBehindTheStory();
}

TEST_F(DailyTourPopup, TheMapsButtonCountsDownToTheNextTourOnceTheDaysRanOut) {
    OpenMap();
    OpenTheMenuAtTheTour();
    Tap("MenuModal/dailyEvent");
    AwaitTourBehindTheStory();
    Close();
    Await("the tour's button", [this] { return Sees("DailyEventWidget/content"); });
    // The Saturday's tour, never played, is over by Tuesday noon; the next starts on Friday at midnight.
    Record().SetStateSilently(DailyEventRecordState::BrandNew);
    SetClock(std::chrono::sys_days{std::chrono::year{2026} / 12 / 29} + std::chrono::hours{12});
    Pass(1.5);
    EXPECT_EQ(TextOf("DailyEventWidget/time/label"), "2d 11h");
}

TEST_F(DailyTourPopup, TheStreakRowTicksTheWonLevelsAndCrossesTheOneAtStake) {
    Node& root = FindAsset<Template>("DailyEventStreakRow")->Instantiate();
    auto& row = root.Require<DailyEventStreakPanel>();
    const auto look = [&] {
        std::string seen;
        for (const auto& item : row.Items()) {
            const Node& icon = item->GetNode();
            const auto shown = [&](const char* name) { return icon.Find(name)->IsActive(); };
            seen += shown("won") && shown("tick") && !shown("number") && !shown("open") ? "+"
                    : shown("open") && shown("number") ? icon.Find("number")->Require<Text>().GetText()
                                                       : "?";
            if (shown("cross")) seen += "x";
            seen += " ";
        }
        return seen;
    };
    row.SetupStreaksIcons(5, 2);
    EXPECT_EQ(look(), "+ + 3x 4 5 ");
    row.SetupStreaksIcons(3, 3);
    EXPECT_EQ(look(), "+ + + ");
    // Left to right with the gap between them, in a holder just as wide.
    const float width = row.Items()[0]->GetNode().Size().x;
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(row.Items()[i]->GetNode().Position().x, i * (width + 14));
    EXPECT_FLOAT_EQ(root.Find("icons")->Size().x, 3 * width + 2 * 14);
    row.SetupStreaksIcons(-1, 0);
    EXPECT_TRUE(row.Items().empty());
    root.Destroy();
}

TEST_F(DailyTourPopup, TheMapsButtonOfAPlayerWithoutATourCountsDownTheSchedule) {
    OpenMap();
    OpenTheMenuAtTheTour();
    Tap("MenuModal/dailyEvent");
    AwaitTourBehindTheStory();
    Close();
    Await("the tour's button", [this] { return Sees("DailyEventWidget/content"); });
    Tours().DebugDeleteDailyEvent();
    using namespace std::chrono;
    // The weekend's tour runs from Friday to Monday at midnight.
    const struct {
        const char* when;
        sys_days day;
        const char* shown;
    } cases[] = {
        {"a Tuesday, before Friday's tour", year{2026} / 12 / 29, "2d 11h"},
        {"a Saturday, in the weekend's", year{2027} / 1 / 2, "1d 11h"},
    };
    for (const auto& [when, day, shown] : cases) {
        SetClock(day + hours{12});
        Pass(1.5);
        ASSERT_FALSE(Tours().CurrentDailyEvent()) << "no tour started";
        EXPECT_EQ(TextOf("DailyEventWidget/time/label"), shown) << when;
    }
}

TEST(DailyEventMenuText, TheCityGoesWhereTheTextSays) {
    EXPECT_EQ(DailyEventMenuItem::PlaceCity("Play in {0}!", "Paris"), "Play in Paris!");
    EXPECT_EQ(DailyEventMenuItem::PlaceCity("Play in", "Paris"), "Play in Paris");
    EXPECT_EQ(DailyEventMenuItem::PlaceCity("Play in ", "Paris"), "Play in Paris");
}

TEST(DailyEventButtons, EachStateHasOneCallToAction) {
    auto saved = std::make_shared<PBGame::PBDailyEventRecord>();
    saved->Word = "a";
    saved->LevelProgress.push_back({.Char = u'a', .LevelHashCode = 0, .State = 0});
    auto record = std::make_shared<DailyEventRecord>(saved, nullptr);
    DateTime now{};
    const DateTime start = DateTime{} + std::chrono::days{10};
    DailyEvent tour(Interval::Make(start, 3, start + std::chrono::days{7}), record, [&now] { return now; }, nullptr);
    using enum DailyEventRecordState;
    using enum DailyEventButtonType;
    struct Case {
        DailyEventRecordState state;
        bool nextStarted;
        DailyEventButtonType button;
    };
    for (const auto& [state, nextStarted, button] :
         {Case{BrandNew, false, NoButton}, Case{InProgress, false, Go}, Case{Completed, false, KnowMore},
          Case{POIVisited, false, Collect}, Case{EventIsOverPlayerSuccess, false, KnowMoreSmall},
          Case{EventIsOverPlayerSuccess, true, StartNext}, Case{EventIsOverPlayerFail, false, NoButton},
          Case{EventIsOverPlayerFail, true, StartNext}}) {
        now = nextStarted ? start + std::chrono::days{8} : start;
        record->SetStateSilently(state);
        EXPECT_EQ(DailyEventPopupViewModel::GetButtonType(&tour), button) << ToString(state) << nextStarted;
    }
    record->SetStateSilently(InProgress);
    record->UpdateProgressState(0, DailyEventLevelState::CurrentUnlocked);
    EXPECT_EQ(DailyEventPopupViewModel::GetButtonType(&tour), NoButton);
    tour.SetIsNextTourButtonState(true);
    EXPECT_EQ(DailyEventPopupViewModel::GetButtonType(&tour), StartNext);
}

/// In a laptop's window.
class DailyTourPopupInAWideWindow : public DailyTourPopup {
protected:
    void SetUp() override {
        options.engine.window.size = {960, 540};
        DailyTourPopup::SetUp();
    }
};

// A wide window lays the tour's picture beside its word, its levels and its call-to-action, where it drew the one
// column for the window's height and its words some 10 pixels high; in every language the caption and the count of
// levels left read, and the pop-up is whole on the screen.
TEST_F(DailyTourPopupInAWideWindow, ThePictureStandsBesideThePlayAndTheWordsReadInEveryLanguage) {
    Open();
    Pass(1);
    const auto window = driver->Bounds("DailyEventModal/window");
    const auto tour = driver->Bounds("DailyEventModal/tourSide");
    const auto play = driver->Bounds("DailyEventModal/playSide");
    ASSERT_TRUE(window && tour && play);
    EXPECT_TRUE(IsWholeOnScreen(*window)) << "the pop-up is whole on the screen";
    EXPECT_LE(tour->Max().x, play->x) << "the picture beside the play";
    Node& caption = *driver->FindVisible("DailyEventModal/captions/play").at(0);
    InEveryLanguage([&](LocalizationManager& texts, std::string_view code) {
        caption.Require<Text>().SetText(texts.getLocalizedText("DAILY_EVENT_POPUP_PLAY_LEVELS"));
        Layout::Flush();
        EXPECT_GE(FontPixels("DailyEventModal/captions/play"), 13) << code;
        EXPECT_FALSE(caption.Require<Text>().CheckFit().overflows) << code;
    });
    EXPECT_GE(FontPixels("DailyEventModal/levelsLeft"), 13);
}

}  // namespace
}  // namespace QFN::DailyEventPopupTests
