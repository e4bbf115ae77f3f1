#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "support/PopupFixture.h"
#include "ui/framework/actions/SmallBehaviours.h"
#include "ui/framework/screens/IScreensManager.h"
#include "ui/framework/views/PopupFactory.h"

namespace QFN {
namespace {

/// On the city map, whose own back button the buttons made here come after.
class BackKeyTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        Tap("play");
        ASSERT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MapScreen);
    }

    /// An inactive button that the back key may press, and that writes its name down when pressed.
    Node& Make(const std::string& name, const Data::Map& backKey = {}) {
        Node& node = Asset<Template>("PrimaryButton")->InstantiateInactive(&Resolve<PopupManager>().GetRootTransform());
        node.name = name;
        auto& button = node.Require<Button>();
        button.onClick.Add(button, [this, name] { pressed += name; });
        TypeOf<InvokeButtonClickOnBackButtonPress>().Read(&node.Add<InvokeButtonClickOnBackButtonPress>(), backKey);
        return node;
    }

    std::string pressed;
};

TEST_F(BackKeyTest, OnlyTheNewestAnswersAndALateOneComesAfterThoseOfItsFrame) {
    Node& late = Make("late", {{"_initOrder", "Late"}});
    Node& early = Make("early");
    late.SetActive(true);
    early.SetActive(true);
    Back();
    EXPECT_EQ(pressed, "late");

    late.SetActive(false);
    Back();
    EXPECT_EQ(pressed, "lateearly");

    // The newest decides alone: one that cannot click keeps the key from the others.
    early.Require<Button>().SetInteractable(false);
    Back();
    Make("deaf", {{"_ignoreClicks", true}}).SetActive(true);
    early.Require<Button>().SetInteractable(true);
    Back();
    EXPECT_EQ(pressed, "lateearly");
    EXPECT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MapScreen);
}

}  // namespace
}  // namespace QFN
