/*
 * Checks how the histogram sorts values into bins and how the editor's pop-ups answer to clicks.
 * The histogram test calls a static function and needs no game; the pop-up tests start one, build
 * each pop-up from its template and initialise it with the application's context. Callbacks write
 * into the test's locals, which the expectations then read.
 */
#include <gmock/gmock.h>

#include "core/events/IEventDispatcher.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "support/GameFixture.h"
#include "tools/editor/EditorPopups.h"

namespace QFN::M3Editor {
namespace {

using testing::ElementsAre;

TEST(EditorHistogram, BinsValuesAndLeavesTheGreatestOut) {
    std::vector<int> spread;
    for (int value = 0; value <= 20; ++value) spread.push_back(value);
    // Values 0 to 20 give bins of width 2. The 20 would open an eleventh bin and is dropped, so
    // the counts add up to 20 for 21 values.
    const Histogram wide = M3EditorHistogramPopup::MakeHistogram(spread, 10);
    EXPECT_THAT(wide.Counts, ElementsAre(2, 2, 2, 2, 2, 2, 2, 2, 2, 2));
    EXPECT_THAT(wide.AxisLabels, ElementsAre(4, 8, 12, 16));

    // The range 7 - 3 = 4 is smaller than ten bins, yet a bin stays one wide: 3, 4, 5 and 6 fill
    // the first four and 7 is left out.
    const Histogram narrow = M3EditorHistogramPopup::MakeHistogram(std::vector{3, 4, 4, 5, 6, 7}, 10);
    EXPECT_THAT(narrow.Counts, ElementsAre(1, 2, 1, 1, 0, 0, 0, 0, 0, 0));
    EXPECT_THAT(narrow.AxisLabels, ElementsAre(4, 6));

    // With all values equal, each is the greatest, so none is counted.
    const Histogram flat = M3EditorHistogramPopup::MakeHistogram(std::vector{5, 5, 5}, 4);
    EXPECT_THAT(flat.Counts, ElementsAre(0, 0, 0, 0));
    EXPECT_TRUE(M3EditorHistogramPopup::MakeHistogram({}, 4).AxisLabels.empty());
}

class EditorPopups : public GameFixture {
protected:
    void SetUp() override {
        Start();
        context.emplace(App().Context());
    }

    template <class T>
    T& Make(std::string_view name) {
        T& popup = FindAsset<Template>(name)->Instantiate().Require<T>();
        Frames(1);
        popup.InitializeByContext(*context);
        return popup;
    }

    // Taken after Start, hence the optional: a bare reference could not stay unset until then.
    std::optional<std::reference_wrapper<IContext>> context;
};

TEST_F(EditorPopups, CancellingAProcessIsHeardOnceUntilThePopupHides) {
    auto& popup = Make<M3EditorProgressPopup>("M3EditorProgressPopup");
    int cancelled = 0, heard = 0, skipped = 0;
    popup.SetCancelCallback([&] { ++cancelled; });
    popup.SetSkipCallback([&] { ++skipped; });
    Resolve<IEventDispatcher>().AddListener<ProcessCancelledEvent>(Owner::Forever(), [&] { ++heard; });
    popup.ShowFirstBar("paris1", 0.5f);
    Node& cancel = *popup.GetNode().Find("cancel");
    cancel.Require<Button>().Click();
    cancel.Require<Button>().Click();
    popup.OnSkip();
    popup.OnSkip();
    // The cancel event is not delivered within the click; its listener hears it on a later frame.
    EXPECT_EQ(heard, 0);
    Frames(2);
    // The second cancel click is ignored, while each skip gets through.
    EXPECT_EQ(std::tuple(cancelled, heard, skipped), std::tuple(1, 1, 2));
    popup.Hide();
    EXPECT_TRUE(cancel.Require<Button>().IsInteractable());
    // The listener refers to a local, so it must be gone before the test returns.
    Resolve<IEventDispatcher>().Unsubscribe(Owner::Forever());
}

TEST_F(EditorPopups, ALevelChoiceAnswersOnceAndCloses) {
    auto& popup = Make<M3EditorLevelSelectionPopup>("M3EditorLevelSelectionPopup");
    std::vector<std::string> chosen;
    popup.ShowLevelSelection({"paris1", "paris2"}, [&](std::string level) { chosen.push_back(std::move(level)); });
    popup.GetNode().Find("paris2")->Require<Button>().Click();
    // The click answers and closes within the same call, with no frame run in between, and the
    // other level's button is gone as well.
    EXPECT_THAT(chosen, ElementsAre("paris2"));
    EXPECT_FALSE(popup.GetNode().IsActive());
    EXPECT_FALSE(popup.GetNode().Find("paris1"));
}

}  // namespace
}  // namespace QFN::M3Editor
