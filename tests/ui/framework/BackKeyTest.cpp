#include "core/screens/IScreensManager.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "support/PopupFixture.h"
#include "ui/framework/actions/BackKeyRouter.h"
#include "ui/framework/actions/SmallBehaviours.h"
#include "ui/framework/views/PopupFactory.h"

namespace QFN {
namespace {

/// One that may take the key, as a pop-up's button, a lesson, a screen or the globe's quit prompt does.
struct Taker {
    std::string name;
    BackKeyStage stage;
    bool takes = true;
};

struct Situation {
    std::string name;
    std::vector<Taker> takers;  // In the order in which they came.
    std::string expected;       // Who alone hears the press; empty for none.
};

TEST(BackKeyRouterTest, TheFrontmostThatWantsTheKeyTakesItAndNoneBehindItHearsIt) {
    using enum BackKeyStage;
    const std::vector<Situation> situations{
        {"a pop-up over the screen", {{"globe", QuitPrompt}, {"screen", Screen}, {"popup", Popup}}, "popup"},
        {"a pop-up that came before a screen button", {{"popup", Popup}, {"screen", Screen}}, "popup"},
        {"a lesson over a pop-up", {{"popup", Popup}, {"lesson", Lesson}}, "lesson"},
        {"a lesson that holds nothing", {{"screen", Screen}, {"popup", Popup}, {"lesson", Lesson, false}}, "popup"},
        {"the panel of a pop-up", {{"popup", Popup}, {"panel", Popup}}, "panel"},
        {"the screen alone", {{"globe", QuitPrompt}, {"screen", Screen}}, "screen"},
        {"the globe alone", {{"globe", QuitPrompt}}, "globe"},
        {"the globe under a spotlight", {{"globe", QuitPrompt, false}}, ""},
        {"a screen that lets the key by", {{"landing", QuitPrompt}, {"screen", Screen, false}}, "landing"},
        {"nobody", {}, ""},
    };
    for (const Situation& situation : situations) {
        SCOPED_TRACE(situation.name);
        Runtime runtime;
        auto& router = System<BackKeyRouter>();
        std::vector<std::unique_ptr<Object>> owners;
        std::string heard;
        for (const Taker& taker : situation.takers) {
            owners.push_back(std::make_unique<Object>());
            router.Add(taker.stage, *owners.back(), [&heard, taker] {
                heard += taker.takes ? taker.name : "";
                return taker.takes;
            });
        }
        System<Input>().Back();
        runtime.Step();
        EXPECT_EQ(heard, situation.expected);
    }
}

TEST(BackKeyRouterTest, AHandlerThatGoesOrFailsIsNoMoreAskedAndOneRemovedDuringAPressIsSkipped) {
    Runtime runtime;
    auto& router = System<BackKeyRouter>();
    std::string heard;
    auto screen = std::make_unique<Object>();
    Object popup, closing, failing;
    const auto hears = [&heard](std::string name) {
        return [&heard, name] {
            heard += name;
            return true;
        };
    };
    router.Add(BackKeyStage::Screen, *screen, hears("screen"));
    router.Add(BackKeyStage::Popup, popup, hears("popup"));
    // A pop-up's button that closes it, and with it its panel, and then lets the key by.
    router.Add(BackKeyStage::Popup, closing, [&] {
        heard += "close";
        router.Remove(popup);
        return false;
    });
    EXPECT_EQ(router.Route(), BackKeyStage::Screen);
    EXPECT_EQ(heard, "closescreen");

    heard.clear();
    router.Remove(closing);
    router.Add(BackKeyStage::Popup, failing, [&]() -> bool { throw std::runtime_error("broken"); });
    Log::Capture log;
    EXPECT_EQ(router.Route(), BackKeyStage::Popup) << "one that fails has had its turn";
    EXPECT_EQ(heard, "");
    router.Remove(failing);
    screen.reset();
    EXPECT_EQ(router.Route(), std::nullopt);
}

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
