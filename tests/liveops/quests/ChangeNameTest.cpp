/*
 * Exercises the pop-up where a player changes name and avatar. Open shows it and returns its view,
 * through which tests submit names and pick avatars. The view holds these choices as a selection
 * of its own; the done button writes them into the profile, and closing leaves the profile as it
 * was. The last test covers the way in from the settings and back.
 */
#include <gmock/gmock.h>

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "liveops/quests/ChangeNameModal.h"
#include "support/PopupFixture.h"

namespace QFN {
namespace {

class ChangeNameTest : public PopupFixture {
protected:
    // Tests set the profile's name and avatar before calling this, because the view takes its
    // starting selection from them.
    ChangeNameViewPresenter& Open() {
        auto& modal = Popup<ChangeNameModalController>(ModalsType::ChangeName);
        modal.ShowModal(ShowMode::Immediate);
        Settle();
        return *dynamic_cast<ChangeNameViewPresenter*>(modal.GetView());
    }
    Profile& Me() { return Resolve<IAccountManager>().Profile(); }
    // The field is looked up afresh on each call, and it must be visible, as the first match is
    // used directly.
    InputField& Field() { return *driver->FindVisible("ChangeNameModal/nameField").front()->Get<InputField>(); }
    [[nodiscard]] bool ShowsError() { return Sees("ChangeNameModal/error"); }
};

TEST_F(ChangeNameTest, ANameIsTakenWhenItsTrimmedLengthIsFourToEighteen) {
    Me().SetDisplayName("Traveller");
    ChangeNameViewPresenter& view = Open();
    EXPECT_EQ(Field().GetText(), "Traveller");
    EXPECT_FALSE(Field().IsInteractable());
    Tap("ChangeNameModal/edit");
    EXPECT_TRUE(Field().IsInteractable());

    struct Case {
        std::string typed;
        bool taken;
    };
    // "  Ann  " has seven characters but three once trimmed, so it is refused; 18 letters pass and
    // 19 do not. Two foxes pass the minimum of four, so length is not counted in visible
    // characters: they take four UTF-16 units, or eight UTF-8 bytes.
    for (const auto& [typed, taken] : std::vector<Case>{{"  Ann  ", false},
                                                        {"Anne", true},
                                                        {std::string(18, 'a'), true},
                                                        {std::string(19, 'a'), false},
                                                        {"Zoë et Léa", true},
                                                        {"🦊🦊", true}}) {
        // A refused name must leave the selection alone, so each case depends on the one before
        // it: after 19 letters, the 18 taken earlier are still selected.
        const std::string before = view.SelectedDisplayName();
        view.SubmitProfileName(typed);
        Frames(2);
        EXPECT_EQ(view.SelectedDisplayName(), taken ? std::string(Trim(typed)) : before) << typed;
        EXPECT_EQ(ShowsError(), !taken) << typed;
        // Submitting ends editing, so the field is opened again for the next name. This also gives
        // the check after the blank name something to prove, since the field is editable before
        // that submit.
        Field().SetInteractable(true);
    }

    view.SubmitProfileName("   ");
    Frames(2);
    EXPECT_TRUE(ShowsError());
    EXPECT_EQ(Field().GetText(), "🦊🦊") << "the last name taken comes back";
    EXPECT_FALSE(Field().IsInteractable());

    // A control character that a pasted name brings goes before the name is measured.
    for (const auto& [typed, taken] :
         std::vector<std::pair<std::string, std::string>>{{"Ann\x7f", "🦊🦊"}, {"An\x7f\x01ne", "Anne"}}) {
        // "Ann" with its control character is four long as typed but three once cleaned, so the
        // foxes stay selected. The second name loses two characters from its middle and passes as
        // "Anne".
        Field().SetInteractable(true);
        view.SubmitProfileName(typed);
        Frames(2);
        EXPECT_EQ(view.SelectedDisplayName(), taken);
    }
}

TEST_F(ChangeNameTest, DoneWritesTheChosenNameAndAvatarIntoTheProfile) {
    Me().SetDisplayName("Traveller");
    Me().SetAvatar("avatar_vadu");
    ChangeNameViewPresenter& view = Open();
    ASSERT_FALSE(view.Avatars().empty());
    EXPECT_EQ(view.SelectedAvatar(), "avatar_vadu");
    // Only the scene order changes: the current avatar's node becomes the first child, while
    // Avatars() still lists it at index 3.
    EXPECT_EQ(view.Avatars().front()->GetNode().Parent()->Children().front(), &view.Avatars()[3]->GetNode())
        << "the current one moves to the top";

    view.AvatarSelectedHandler("avatar_captain");
    Field().SetInteractable(true);
    Field().SetText("Pepper");
    view.SubmitProfileName(Field().GetText());
    Tap("ChangeNameModal/done");
    // The profile is read after the pop-up has closed, and the name must also be flagged as the
    // player's own choice.
    EXPECT_FALSE(IsOpen(ModalsType::ChangeName));
    EXPECT_EQ(Me().DisplayName(), "Pepper");
    EXPECT_TRUE(Me().IsDisplayNameOverriden());
    EXPECT_EQ(Me().Avatar(), "avatar_captain");
}

TEST_F(ChangeNameTest, APictureOfAnotherAccountGetsItsOwnItemAndClosingDiscardsTheChoice) {
    Me().SetAvatar("http://127.0.0.1:9/me.png");
    ChangeNameViewPresenter& view = Open();
    // An avatar that is not among the built-in ones is added at the end of the list, so it can
    // still be shown as selected.
    EXPECT_EQ(view.Avatars().back()->AvatarName, "http://127.0.0.1:9/me.png");
    EXPECT_EQ(view.SelectedAvatar(), "http://127.0.0.1:9/me.png");
    view.AvatarSelectedHandler("avatar_fennec");
    Tap("ChangeNameModal/close");
    EXPECT_EQ(Me().Avatar(), "http://127.0.0.1:9/me.png");
    (void)TakeErrors();  // the made-up address cannot load
}

TEST_F(ChangeNameTest, TheSettingsOpenItAndComeBackWhenItCloses) {
    Popup(ModalsType::SettingsModal).ShowModal(ShowMode::Immediate);
    Settle();
    Tap("SettingsModal/rename");
    EXPECT_TRUE(IsOpen(ModalsType::ChangeName));
    // The settings give way while the name pop-up is open and return once it closes, without being
    // opened again by the test.
    EXPECT_FALSE(IsOpen(ModalsType::SettingsModal));
    Tap("ChangeNameModal/close");
    EXPECT_TRUE(IsOpen(ModalsType::SettingsModal));
}

}  // namespace
}  // namespace QFN
