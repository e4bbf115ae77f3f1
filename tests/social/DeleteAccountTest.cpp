// The settings' panel that erases the account once the confirmation word is typed.
#include "account/login/ResetPlayer.h"
#include "engine/system/FileSystem.h"
#include "engine/system/Settings.h"
#include "engine/system/Window.h"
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

// A saved game that the disk will not let go of stops the reset's deletions, but only after the settings: they, with
// the player's identity, are gone, and the server's reset and the quit still follow.
TEST_F(DeleteAccountTest, AResetClearsTheSettingsBeforeASavedGameThatWillNotGoAndStillAsksTheServer) {
    System<Settings>().SetString("reset_probe", "set");
    System<FileSystem>().beforeOperation = [](FileSystem::Operation operation, const Path& path) {
        if (operation == FileSystem::Operation::Remove && path.filename() == "Game.bin")
            throw FileError("Device or resource busy");
    };
    ResetPlayer::Invoke();
    System<FileSystem>().beforeOperation = {};
    EXPECT_FALSE(System<Settings>().HasKey("reset_probe"));
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Reset save exception: Device or resource busy")));
    EXPECT_THAT(System<Window>().lastOpenedUrl, testing::HasSubstr("admin/reset_player?uid="));
    EXPECT_TRUE(Runtime::Current().quitRequested);
}

}  // namespace
}  // namespace QFN
