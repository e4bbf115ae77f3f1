/*
 * Builds each control from its named template and works it with taps, drags, typed text and keys,
 * then checks its value, its signals and the nodes it shows. Every test starts from Make, which
 * leaves the control under root with one frame run. Where signals matter they are gathered in
 * order, so an expected list also proves that nothing else recorded was fired.
 */
#include "UiFixture.h"
#include "app/GameTypes.h"
#include "engine/runtime/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/text/Text.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using Kind = WindowEvent::Kind;

/// The kit's own templates under a real finger.
class ControlsTest : public UiFixture {
protected:
    template <class T>
    T& Make(const char* name) {
        // Runs before the template is built, and again at each call, as when one test makes two
        // controls.
        RegisterGameTypes(TypeRegistry::Shared());
        T& control = Asset<Template>(name)->Instantiate<T>(&root);
        engine.Step();
        return control;
    }
    // The node must exist, for Find answers null when it does not.
    void TapNode(std::string_view name) { Tap(System<Scene>().Top().Find(name)->WorldRect().Center()); }
    void Type(std::string text) {
        input.Type(std::move(text));
        engine.Step();
    }
};

TEST_F(ControlsTest, TabsKeepExactlyOneOn) {
    auto& tabs = Make<ToggleGroup>("Tabs");
    std::vector<int> selected;
    tabs.onSelected.Add(engine, [&](int index) { selected.push_back(index); });
    // The second tap on tab2 changes nothing and is not reported, which leaves 0 and 1.
    for (const char* name : {"tab1", "tab2", "tab2"}) TapNode(name);
    EXPECT_THAT(selected, ElementsAre(0, 1));
    EXPECT_FALSE(root.Find("tab1/on")->IsActive());
    EXPECT_TRUE(root.Find("tab2/on")->IsActive());

    tabs.Toggles()[0]->SetInteractable(false);
    TapNode("tab1");
    EXPECT_EQ(tabs.Selected(), 1);
}

TEST_F(ControlsTest, ASliderFollowsTheFingerAndABarLetsItPass) {
    auto& slider = Make<Slider>("Slider");
    slider.wholeNumbers = true;
    slider.SetRange(0, 10);
    // Made later at the same place, the bar lies over the slider, so the tap has to pass through
    // it.
    Make<Slider>("ProgressBar");
    Tap({-100, 0});
    EXPECT_EQ(slider.Value(), 3);
    EXPECT_FLOAT_EQ(slider.fill->fillAmount, 0.3f);
    Drag({-100, 0}, {500, 300});
    EXPECT_EQ(slider.Value(), 10);
}

TEST_F(ControlsTest, AFieldEditsWholeCharactersWithinItsLimits) {
    auto& field = Make<InputField>("InputField");
    Record(field.onSubmit, "submit");
    Record(field.onEndEdit, "end");
    Record(input.backPressed, "back");
    field.characterLimit = 4;
    // No field has the focus yet, so this text must not turn up later.
    Type("lost");
    Tap({0, 0});
    // The line break is dropped, and a, я, 中 and c fill the limit of four, so d is refused.
    Type("aя\n中cd");
    EXPECT_EQ(field.label->GetText(), "aя中c");
    // Left and Backspace take out 中, Backspace at the start does nothing, and Delete takes the a:
    // "яc" is left with the caret in front.
    for (const Kind key : {Kind::Left, Kind::Backspace, Kind::Home, Kind::Backspace, Kind::Delete}) Press(key);
    Type("é");
    EXPECT_EQ(field.GetText(), "éяc");
    Press(Kind::Enter);
    EXPECT_THAT(Heard(), ElementsAre("submit", "end"));

    field.SetText("");
    field.content = InputContent::Integer;
    field.Focus();
    Type("-1a.-2");
    EXPECT_EQ(field.GetText(), "-12");
    // The first Escape ends the editing; with no field in focus, the second is passed on as back.
    Press(Kind::Escape);
    Press(Kind::Escape);
    EXPECT_THAT(Heard(), ElementsAre("end", "back"));
}

TEST_F(ControlsTest, AMaskedFieldShowsADotForEachCharacterAndKeepsTheText) {
    auto& field = Make<InputField>("InputField");
    field.masked = true;
    field.Focus();
    Type("pä55");
    Press(Kind::Backspace);
    EXPECT_EQ(field.GetText(), "pä5");
    EXPECT_EQ(field.label->GetText(), "\u2022\u2022\u2022");
    Press(Kind::Home);
    Type("x");
    EXPECT_EQ(field.GetText(), "xpä5");
}

TEST_F(ControlsTest, TheCaretOfALongTextStaysInView) {
    auto& field = Make<InputField>("InputField");
    field.Focus();
    Type(std::string(80, 'm'));
    EXPECT_TRUE(root.Find("view")->WorldRect().Contains(field.caret->WorldPosition()));
    Tap({0, 500});
    EXPECT_FALSE(field.IsFocused());
    EXPECT_NEAR(field.label->GetNode().Position().x, 0, 0.01);
}

TEST_F(ControlsTest, ADropdownOpensOnTheScreenAndClosesEveryWay) {
    auto& dropdown = Make<Dropdown>("Dropdown");
    dropdown.GetNode().SetY(-850);
    dropdown.SetOptions({"a", "b", "c"});
    Record(dropdown.onValueChanged, "changed");
    TapNode("Dropdown");
    TapNode("option3");
    EXPECT_EQ(dropdown.caption->GetText(), "c");
    EXPECT_THAT(Heard(), ElementsAre("changed"));

    // Destroying root must come last, as it takes the dropdown with it. Choosing the option
    // already chosen closes the list without a change.
    const std::function<void()> ways[] = {[&] { TapNode("option3"); }, [&] { Tap({0, 900}); },
                                          [&] { Press(Kind::Escape); }, [&] { root.Destroy(); }};
    for (const auto& close : ways) {
        TapNode("Dropdown");
        ASSERT_TRUE(dropdown.IsOpen());
        close();
        engine.Step();
        EXPECT_EQ(System<Scene>().Top().Find("DropdownOverlay"), nullptr);
    }
    EXPECT_THAT(Heard(), ElementsAre());
}

}  // namespace
}  // namespace QFN
