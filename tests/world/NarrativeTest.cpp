/*
 * Drives the narrative popups through the fixture's scene and checks what the player would see,
 * with no rendering code of its own. The dialog tests open a dialog by its uid, tap through the
 * phrases and count how often the end callback runs. Later tests cover the popup that names the
 * next destination, then the two settings buttons that switch stored flags. Controllers are
 * resolved from shared services, so state changed in one step of a test is still there in the
 * next, and the order of steps matters.
 */
#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "account/player/PlayerProfileLocal.h"
#include "config/IConfig.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/PopupFixture.h"
#include "support/TestConfig.h"
#include "ui/framework/actions/SimpleActionController.h"
#include "ui/framework/modals/IModalsManager.h"
#include "world/cities/LocationManager.h"
#include "world/narrative/DialogModal.h"
#include "world/narrative/LevelNarrativeController.h"
#include "world/narrative/QuestModals.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

using testing::ElementsAre;

TEST(Dialog, KeepsTheOrderOfPhrasesOfOneOrder) {
    Dialog dialog;
    // The phrase of order 2 comes first in the input and must be spoken last, while "a" and "b"
    // share order 1 and must keep their input order. An unstable sort could swap those two.
    dialog.Generate({{.Order = 2, .Text = "c"}, {.Order = 1, .Text = "a"}, {.Order = 1, .Text = "b"}});
    // GetMessage has to use up the phrase it returns, or the loop below would never end.
    std::vector<std::string> spoken;
    while (dialog.IsNotEmpty()) spoken.push_back(dialog.GetMessage().Text);
    EXPECT_THAT(spoken, ElementsAre("a", "b", "c"));
}

/// The shipped dialogs, and a few of the test's own.
class NarrativeTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // Init also forgets which dialogs were already shown, so each test starts a new session.
        Narrative().Init(Resolve<IConfig>(), Resolve<IModalsBuilder>());
    }

    LevelNarrativeController& Narrative() { return Resolve<LevelNarrativeController>(); }
    // The callback holds a reference to the counter, so the caller's variable must outlive the
    // dialog. A counter, unlike a flag, also exposes an end that runs twice.
    void ShowDialog(std::string uid, int& ended) {
        Popup<DialogModalController>(ModalsType::DialogModal)
            .ShowModal(ShowMode::Immediate, ModalsTags::Quest,
                       std::make_shared<DialogModalSetupParams>(std::move(uid), [&ended] { ++ended; }));
        Settle();
    }
    /// After the phrase's entrance and the pause that follows it.
    void TapOn() {
        Pass(1);
        driver->Tap("DialogModal/tapArea");
    }
};

TEST_F(NarrativeTest, ALevelsDialogShowsOnceASessionAndRunsItsEndEachTime) {
    int ended = 0;
    const auto count = [&ended] { ++ended; };
    // Asking must not mark the dialog as shown, since the Setup that follows still has to succeed.
    EXPECT_TRUE(Narrative().CanShowDialogFor("paris1", NarrativeDialogsPlaces::Level_Start_Match3));
    EXPECT_TRUE(Narrative().Setup("paris1", NarrativeDialogsPlaces::Level_Start_Match3, count));
    Narrative().Show(ShowMode::Immediate);
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::DialogModal));
    EXPECT_FALSE(Narrative().CanShowDialogFor("paris1", NarrativeDialogsPlaces::Level_Start_Match3));

    // Setup returns false for a dialog already shown, but it still takes the callback. With
    // nothing to show, Show runs that callback at once. The first dialog was never tapped through,
    // so the single count comes from this second call.
    EXPECT_FALSE(Narrative().Setup("paris1", NarrativeDialogsPlaces::Level_Start_Match3, count));
    Narrative().Show(ShowMode::Immediate);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Narrative().Setup("paris2", NarrativeDialogsPlaces::Info, nullptr));

    Narrative().Init(Resolve<IConfig>(), Resolve<IModalsBuilder>());
    EXPECT_TRUE(Narrative().CanShowDialogFor("paris1", NarrativeDialogsPlaces::Level_Start_Match3));
}

TEST_F(NarrativeTest, EachPhraseWaitsForATapAndTheLastClosesTheDialog) {
    int ended = 0;
    ShowDialog("paris_level1_start", ended);
    EXPECT_EQ(TextOf("DialogModal/message0/bubble/label"),
              "Bienvenue à Paris! The city of light has lost a little of its shine.");
    EXPECT_EQ(TextOf("DialogModal/message0/tag/label"), "Fennec");

    TapOn();
    Settle();
    EXPECT_THAT(TextOf("DialogModal/message0/bubble/label"), testing::StartsWith("Each level you win"));
    TapOn();
    Settle();
    // The first two phrases both used slot 0. The third has another speaker and takes slot 1, so
    // the slot number is not the phrase number.
    EXPECT_TRUE(Sees("DialogModal/figure1"));
    EXPECT_EQ(TextOf("DialogModal/message1/tag/label"), "Chef Amélie");
    // Having the last phrase on screen is not yet the end; it needs its own tap.
    EXPECT_EQ(ended, 0);

    TapOn();
    Pass(2);
    EXPECT_FALSE(IsOpen(ModalsType::DialogModal));
    EXPECT_EQ(ended, 1);
}

TEST_F(NarrativeTest, ADialogCutShortLeavesNoBubbleToTheNext) {
    int ended = 0;
    ShowDialog("paris_level1_start", ended);
    // Without a bubble on screen at this point, the later check for leftovers would prove nothing.
    ASSERT_TRUE(Sees("DialogModal/message0/bubble"));
    // As a change of screen does: hidden before its outro.
    Popup<DialogModalController>(ModalsType::DialogModal).HideModal();
    Pass(1);
    ASSERT_FALSE(IsOpen(ModalsType::DialogModal));

    ShowDialog("pastrycup_won", ended);
    Await("the chef's bubble", [&] { return Sees("DialogModal/messages/bubble/label"); });
    // This dialog's bubble sits directly under "messages", so none of the numbered slots may be
    // visible, slot 0 above all, which the interrupted dialog had filled.
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_FALSE(Sees(fmt::format("DialogModal/message{}", slot))) << "slot " << slot;
}

TEST_F(NarrativeTest, ASpeakerWhoWalksInAsksForATapAsTheOthersDo) {
    int ended = 0;
    ShowDialog("pastrycup_won", ended);
    Await("the chef's bubble", [&] { return Sees("DialogModal/messages/bubble/label"); });
    EXPECT_EQ(TextOf("DialogModal/messages/bubble/hint"), "Tap to continue");
}

TEST_F(NarrativeTest, ADialogThatTheConfigLacksEndsAtOnce) {
    int ended = 0;
    // An unknown uid opens nothing, yet the callback still runs once, so whoever waits for the end
    // is not left hanging.
    ShowDialog("no_such_dialog", ended);
    EXPECT_FALSE(IsOpen(ModalsType::DialogModal));
    EXPECT_EQ(ended, 1);
    // The same holds for the action: its promise is already resolved on return, with no frames
    // passed.
    EXPECT_TRUE(Resolve<SimpleActionController>().ExecuteAction("ShowDialog", {{"dialogUid", "none"}}).IsResolved());
}

// Pushed while its view still loads, the dialog would hold the screen behind the lock meanwhile.
TEST_F(NarrativeTest, TheDialogActionPushesItsDialogOnceItsViewIsReady) {
    // One entry is stored per push, so the later match against a single true checks both that the
    // dialog was pushed once and that it was ready by then.
    std::vector<bool> readyWhenPushed;
    Resolve<IModalsManager>().ModalPushed.Add(Owner::Forever(), [&](IController& pushed) {
        // The event reports any modal, so the cast picks out the dialogs.
        if (auto* dialog = dynamic_cast<DialogModalController*>(&pushed)) readyWhenPushed.push_back(dialog->IsReady());
    });
    const Promise<> ended =
        Resolve<SimpleActionController>().ExecuteAction("ShowDialog", {{"dialogUid", "paris_level1_start"}});
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::DialogModal));
    EXPECT_THAT(readyWhenPushed, ElementsAre(true));
    EXPECT_FALSE(ended.IsResolved());
    // Three matches the phrases tapped through in the earlier test of this same dialog. The
    // promise resolves only after they have been heard.
    EXPECT_EQ(HearOutDialog(), 3);
    EXPECT_TRUE(ended.IsResolved());
}

TEST_F(NarrativeTest, TheNextDestinationNamesItsLevelAndRunsItsCallbackOnce) {
    Resolve<ILocationManager>().InitStateOfLocation("paris");
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    int closed = 0;
    auto& popup = Popup<NextDestinationModalController>(ModalsType::NextDestinationModal);
    // The callback is set again for each opening. If the popup kept the old one as well, the
    // second close would bring the count to 3 instead of 2.
    const auto open = [&](bool play) {
        if (play) popup.SetupAsPlay();
        popup.SetupCloseCallback([&closed] { ++closed; });
        popup.ShowModal();
        Settle();
    };

    open(true);
    EXPECT_EQ(TextOf("ObjectiveLevelsUnlockedModal/go/label"), "Play");
    EXPECT_EQ(TextOf("ObjectiveLevelsUnlockedModal/levels/label"), "Play up to level 10");
    Tap("ObjectiveLevelsUnlockedModal/go");
    EXPECT_EQ(closed, 1);

    // Opened without SetupAsPlay, the button must return to its other label, so the play setting
    // lasts for one opening only.
    open(false);
    EXPECT_EQ(TextOf("ObjectiveLevelsUnlockedModal/go/label"), "Let's go!");
    Tap("ObjectiveLevelsUnlockedModal/close");
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(IsOpen(ModalsType::NextDestinationModal));
}

TEST_F(NarrativeTest, TheNextDestinationShowsThePictureAndNameOfTheCitysNextWonder) {
    // Restored wonders stay restored for the following rows, so a city's row with none restored
    // must come before its others. Picture names are listed separately because they don't always
    // equal the wonder's uid, as the New York rows show.
    const struct {
        std::string_view city;
        std::vector<std::string_view> restored;
        std::string_view name, picture, levels;
    } cases[] = {
        {"paris", {}, "Notre-Dame", "paris_notredame", "Play up to level 10"},
        {"paris", {"paris_notredame"}, "The Louvre", "paris_louvre", "Play up to level 20"},
        {"newyork", {}, "Brooklyn Bridge", "poi_newyork_brooklynbridge", "Play up to level 10"},
        {"newyork",
         {"newyork_brooklynbridge", "newyork_flatiron"},
         "Central Park",
         "poi_newyork_centralpark",
         "Play up to level 40"},
    };
    auto& wonders = Resolve<MapPlaceableManager>();
    for (const auto& [city, restored, name, picture, levels] : cases) {
        SCOPED_TRACE(fmt::format("{} after {}", city, fmt::join(restored, ", ")));
        Resolve<IPlayerManager>().SetCurrentLocation(std::string(city));
        for (const std::string_view uid : restored) {
            const MapPlaceablePtr wonder = wonders.GetPlaceable(uid);
            wonder->Inaugurate();
            // Setting the state outright makes the wonder count as restored whatever state the
            // call above leaves it in.
            wonder->State = MapPlaceableState::Inaugurated;
        }
        Popup<NextDestinationModalController>(ModalsType::NextDestinationModal).ShowModal();
        Settle();
        EXPECT_EQ(TextOf("ObjectiveLevelsUnlockedModal/name"), name);
        EXPECT_EQ(TextOf("ObjectiveLevelsUnlockedModal/levels/label"), levels);
        EXPECT_FALSE(Sees("ObjectiveLevelsUnlockedModal/site")) << "the wonder stands in its place";
        // The picture may arrive after the popup has settled, so this polls. A missing node, a
        // disabled image or an absent sprite counts as not yet, not as a failure.
        Await("its picture", [&] {
            const auto shown = driver->FindVisible("ObjectiveLevelsUnlockedModal/thumbnail");
            const Image* image = shown.empty() ? nullptr : shown.at(0)->Get<Image>();
            return image && image->IsEnabled() && image->sprite && image->sprite->name == picture;
        });
        Tap("ObjectiveLevelsUnlockedModal/close");
    }
}

// With the settings as a new player has them.
class SettingSwitchesTest : public NarrativeTest {
protected:
    // The constructor runs before SetUp, so the flag is already in place when the base fixture
    // prepares the test.
    SettingSwitchesTest() { tutorialEnabled = true; }
};

TEST_F(SettingSwitchesTest, TheNarrativeAndTutorialSwitchesStoreTheirSettingsAndHideUntilShown) {
    const struct {
        std::string_view name;
        bool (*read)();
        std::string_view enableText;
    } switches[] = {{"NarrativeEnabledButton", &PlayerProfileLocal::IsNarrativeEnabled, "Enable Narrative"},
                    {"TutorialEnabledButton", &PlayerProfileLocal::IsTutorialEnabled, "Enable tutorial"}};
    for (const auto& [name, read, enableText] : switches) {
        SCOPED_TRACE(name);
        Node& node = FindAsset<Template>(name)->Instantiate();
        Frames(1);
        EXPECT_FALSE(node.IsActive());
        // The flag must start out true, because a click toggles it: the first click is expected to
        // give false and the second true.
        ASSERT_TRUE(read());
        node.Require<Button>().Click();
        EXPECT_FALSE(read());
        // The label names what the next click would do, so it offers to enable once the setting is
        // off.
        EXPECT_EQ(node.Find("label")->Require<Text>().GetText(), enableText);
        node.Require<Button>().Click();
        EXPECT_TRUE(read());
        EXPECT_NE(node.Find("label")->Require<Text>().GetText(), enableText);
        node.Destroy();
    }
}

}  // namespace
}  // namespace QFN
