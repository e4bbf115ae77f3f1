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
    Messages().ShowWithOkCloseButton("Sure?", "There is no way back", record, false);
    Tap("GenericModal/ok");
    EXPECT_EQ(TextOf("GenericModal/message"), "There is no way back");

    Tap("GenericModal/close");
    EXPECT_FALSE(Sees("GenericModal"));
    EXPECT_THAT(pressed, ElementsAre(1, 0));
}

TEST_F(GenericModalTest, TheBackKeyClosesWhereItCanAndElseConfirms) {
    Messages().ShowWithOkButton("", "Done", record);
    Back();
    Messages().ShowWithOkCloseButton("Sure?", "", record);
    Back();
    EXPECT_FALSE(IsOpen(ModalsType::GenericModal));
    EXPECT_THAT(pressed, ElementsAre(1, 0));
}

TEST_F(GenericModalTest, AMessageShownByTheLastOnesCallbackStays) {
    Messages().ShowWithOkButton("", "First", [this](int) { Messages().ShowWithOkButton("", "Second"); });
    Tap("GenericModal/ok");
    EXPECT_EQ(TextOf("GenericModal/message"), "Second");
}

TEST_F(GenericModalTest, NoConnectionHasItsOwnTextAndCanComeBackAtOnce) {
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
