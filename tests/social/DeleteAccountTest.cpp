// The settings' panel that erases the account once the confirmation word is typed.
#include "engine/ui/InputField.h"
#include "social/settings/DeleteAccountPanel.h"
#include "social/settings/SettingsModalController.h"
#include "support/PopupFixture.h"

namespace QFN {
namespace {

class DeleteAccountTest : public PopupFixture {
protected:
    DeleteAccountPanel& Open() {
        Popup<SettingsModalController>(ModalsType::SettingsModal).ShowModal();
        Tap("SettingsModal/deleteAccount");
        return *driver->FindVisible("deletePanel").at(0)->Get<DeleteAccountPanel>();
    }
};

TEST_F(DeleteAccountTest, TheWordMatchesWhateverItsCaseAndBlanksUnlessTheCaseMatters) {
    DeleteAccountPanel panel;
    const struct {
        std::string_view typed;
        bool ignoringCase, exactly;
    } cases[] = {{"DELETE", true, true},  {"delete", true, false}, {"  Delete ", true, false},
                 {"DELET", false, false}, {"", false, false},      {"DELETE!", false, false}};
    for (const auto& [typed, ignoringCase, exactly] : cases) {
        panel._ignoreCapital = true;
        EXPECT_EQ(panel.Matches(typed), ignoringCase) << typed;
        panel._ignoreCapital = false;
        EXPECT_EQ(panel.Matches(typed), exactly) << typed;
    }
}

TEST_F(DeleteAccountTest, OpensFromTheSettingsKeepsAWrongWordAndHidesAfterItsAnimation) {
    Open();
    ASSERT_TRUE(Sees("deletePanel/card"));
    InputField& word = *driver->FindVisible("deletePanel/word").at(0)->Get<InputField>();
    // Typed as the driver's text commands type it: a field, more words, a key that ends the edit.
    EXPECT_FALSE(driver->Execute("type DE")["ok"].AsBool()) << "nothing has the focus yet";
    EXPECT_TRUE(driver->Execute("type-in deletePanel/word XX")["ok"].AsBool());
    EXPECT_TRUE(driver->Execute("type-in deletePanel/word D")["ok"].AsBool()) << "the field is cleared first";
    EXPECT_TRUE(driver->Execute("type E L E")["ok"].AsBool());
    EXPECT_EQ(word.GetText(), "DE L E");
    EXPECT_TRUE(driver->Execute("key backspace")["ok"].AsBool());
    EXPECT_FALSE(driver->Execute("key tab")["ok"].AsBool());
    EXPECT_EQ(word.GetText(), "DE L ");
    EXPECT_TRUE(driver->Execute("type-in deletePanel/word DELE")["ok"].AsBool());
    EXPECT_TRUE(driver->Execute("key enter")["ok"].AsBool());
    EXPECT_FALSE(word.IsFocused());
    Pass(0.5);
    EXPECT_EQ(word.GetText(), "DELE");
    EXPECT_TRUE(Sees("deletePanel/card")) << "a wrong word keeps the panel";

    Tap("deletePanel/close");
    Pass(1);
    EXPECT_FALSE(Sees("deletePanel"));
    Tap("SettingsModal/deleteAccount");
    EXPECT_TRUE(Sees("deletePanel/card"));
    EXPECT_EQ(word.GetText(), "DELE") << "the text stays until the panel starts anew";

    // The back key closes the panel, whose dim covers the settings' own close button, and then the settings.
    Back();
    Pass(1);
    EXPECT_FALSE(Sees("deletePanel"));
    EXPECT_TRUE(IsOpen(ModalsType::SettingsModal));
    Back();
    Pass(1);
    EXPECT_FALSE(IsOpen(ModalsType::SettingsModal));
}

}  // namespace
}  // namespace QFN
