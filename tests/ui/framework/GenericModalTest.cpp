/*
 * Shows message pop-ups through the factory and closes them by tap or back key. The recording
 * callback notes the number of each button in the order of the presses: 1 for ok and 0 for close.
 */
#include "support/PopupFixture.h"
#include "ui/framework/actions/GenericModalFactory.h"

namespace QFN {
namespace {

using testing::ElementsAre;

class GenericModalTest : public PopupFixture {
protected:
    GenericModalFactory& Messages() { return Resolve<GenericModalFactory>(); }

    std::vector<int> pressed;
    const GenericModalFactory::Callback record = [this](int button) { pressed.push_back(button); };
};

TEST_F(GenericModalTest, ReportsEachButtonOnceAndStaysAfterOkIfAsked) {
    // The final false keeps the message open after ok, so the same pop-up can still report close:
    // first 1, then 0.
    Messages().ShowWithOkCloseButton("Sure?", "There is no way back", record, false);
    Tap("GenericModal/ok");
    EXPECT_EQ(TextOf("GenericModal/message"), "There is no way back");

    Tap("GenericModal/close");
    EXPECT_FALSE(Sees("GenericModal"));
    EXPECT_THAT(pressed, ElementsAre(1, 0));
}

TEST_F(GenericModalTest, ShowsTheButtonsThatTheMessageAsksFor) {
    struct Case {
        std::function<void(GenericModalFactory&)> show;
        bool ok, close;
    };
    // The last case asks for the same buttons as the first, but follows a message without ok, so
    // ok has to come back and close has to go again.
    const Case cases[] = {
        {[](GenericModalFactory& messages) { messages.ShowWithOkButton("", "Saved"); }, true, false},
        {[](GenericModalFactory& messages) { messages.ShowWithOkCloseButton("Sure?", "Leave?"); }, true, true},
        {[](GenericModalFactory& messages) { messages.ShowWithCloseButton("", "Try later"); }, false, true},
        {[](GenericModalFactory& messages) { messages.ShowWithOkButton("", "Saved again"); }, true, false},
    };
    for (const Case& shown : cases) {
        shown.show(Messages());
        Settle();
        EXPECT_EQ(Sees("GenericModal/ok"), shown.ok) << TextOf("GenericModal/message");
        EXPECT_EQ(Sees("GenericModal/close"), shown.close) << TextOf("GenericModal/message");
        // Each message is closed before the next, so no case sees the buttons of the one before
        // it.
        Back();
    }
    EXPECT_FALSE(IsOpen(ModalsType::GenericModal));
}

// With ok alone the back key reports 1; with a close button beside it the key reports 0.
TEST_F(GenericModalTest, TheBackKeyClosesWhereItCanAndElseConfirms) {
    Messages().ShowWithOkButton("", "Done", record);
    Back();
    Messages().ShowWithOkCloseButton("Sure?", "", record);
    Back();
    EXPECT_FALSE(IsOpen(ModalsType::GenericModal));
    EXPECT_THAT(pressed, ElementsAre(1, 0));
}

TEST_F(GenericModalTest, AMessageShownByTheLastOnesCallbackStays) {
    // Second is asked for while First is still reporting its button, so the closing of First must
    // not take Second away with it.
    Messages().ShowWithOkButton("", "First", [this](int) { Messages().ShowWithOkButton("", "Second"); });
    Tap("GenericModal/ok");
    EXPECT_EQ(TextOf("GenericModal/message"), "Second");
}

TEST_F(GenericModalTest, NoConnectionHasItsOwnTextAndCanComeBackAtOnce) {
    // Only the inner message carries the recorder, so two taps on ok leave a single 1.
    Messages().ShowNoConnectionModal([this](int) { Messages().ShowNoConnectionModal(record); });
    Tap("NoConnectionModal/ok");
    EXPECT_THAT(TextOf("NoConnectionModal/secondLine"), testing::HasSubstr("connection"));

    Tap("NoConnectionModal/ok");
    EXPECT_FALSE(Sees("NoConnectionModal"));
    EXPECT_THAT(pressed, ElementsAre(1));
}

TEST_F(GenericModalTest, OnlyOkQuitsAtThePrompt) {
    Messages().ShowExitAppPrompt();
    Back();
    EXPECT_FALSE(Runtime::Current().quitRequested);
    Messages().ShowExitAppPrompt();
    Tap("GenericModal/ok");
    EXPECT_TRUE(Runtime::Current().quitRequested);
}

}  // namespace
}  // namespace QFN
