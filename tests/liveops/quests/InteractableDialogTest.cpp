/*
 * Checks a yes-or-no dialog: its texts, its optional header, the callback behind each button and
 * the highlight on the accept button. Texts and callbacks are set on the controller before the
 * modal is shown, then a button is tapped and the fixture's counters tell which callbacks ran.
 */
#include <gmock/gmock.h>

#include "liveops/quests/GenericInteractableDialog.h"
#include "support/PopupFixture.h"

namespace QFN {
namespace {

class InteractableDialogTest : public PopupFixture {
protected:
    GenericInteractableDialogController& Dialog() {
        return Popup<GenericInteractableDialogController>(ModalsType::InteractableDialog);
    }
    // The header is taken as a localization id, while the message and the two labels are shown as
    // given.
    void Open(std::optional<std::string> header) {
        Dialog().SetupDialogText("Submit 1,250 points?", "Yes", "No", std::move(header));
        Dialog().SetupCallbacks([this] { ++accepted; }, [this] { ++declined; }, [this] { ++closed; },
                                [this] { ++hidden; });
        Dialog().ShowModal(ShowMode::Immediate);
        Settle();
    }

    // These add up over the openings within a test, so after three answers the hide count is 3
    // while each answer's own count is 1.
    int accepted = 0, declined = 0, closed = 0, hidden = 0;
};

TEST_F(InteractableDialogTest, EachAnswerRunsItsOwnCallbackAndThenTheHide) {
    Open("DIALOG_SAMPLE_HEADER");  // set up before its view was made
    EXPECT_EQ(TextOf("GenericInteractableDialogModal/message"), "Submit 1,250 points?");
    EXPECT_EQ(TextOf("GenericInteractableDialogModal/accept/label"), "Yes");
    EXPECT_EQ(TextOf("GenericInteractableDialogModal/header"), "Submit your score?");
    Tap("GenericInteractableDialogModal/accept");
    EXPECT_FALSE(IsOpen(ModalsType::InteractableDialog));
    EXPECT_EQ(std::tie(accepted, declined, closed, hidden), std::tuple(1, 0, 0, 1));

    // Only a missing header hides the line.
    Open(std::nullopt);
    EXPECT_FALSE(Sees("GenericInteractableDialogModal/header"));
    Tap("GenericInteractableDialogModal/decline");
    EXPECT_EQ(std::tie(accepted, declined, closed, hidden), std::tuple(1, 1, 0, 2));

    Open("");
    EXPECT_TRUE(Sees("GenericInteractableDialogModal/header")) << "an empty id still shows the line";
    Tap("GenericInteractableDialogModal/close");
    EXPECT_EQ(std::tie(accepted, declined, closed, hidden), std::tuple(1, 1, 1, 3));
}

TEST_F(InteractableDialogTest, TheHighlightLastsOneShowing) {
    Dialog().SetupDialogLocalizationIds("DIALOG_SAMPLE_QUESTION", "DIALOG_SAMPLE_YES", "DIALOG_SAMPLE_NO",
                                        std::nullopt);
    // Asked for before showing, and not repeated for the second opening, which must therefore come
    // up without the shine.
    Dialog().HighlightAcceptButton();
    Dialog().ShowModal(ShowMode::Immediate);
    Settle();
    EXPECT_EQ(TextOf("GenericInteractableDialogModal/accept/label"), "Submit");
    EXPECT_TRUE(Sees("GenericInteractableDialogModal/shine"));
    Tap("GenericInteractableDialogModal/close");
    Open(std::nullopt);
    EXPECT_FALSE(Sees("GenericInteractableDialogModal/shine"));
}

}  // namespace
}  // namespace QFN
