/*
 * Draws two tabs, of which one looks selected, and passes taps on to a callback. A tap leaves the
 * selection alone: it goes through SwitchTo to the owner, and the look follows when SetupViewFor
 * stores the new category and calls ShowSelection.
 */
#include "social/ranks/TimelineCategoriesTabs.h"

#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace QFN {

void TimelineCategoriesTabs::Describe(TypeBuilder<TimelineCategoriesTabs>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_activeWeeklyTabObjects, _inactiveWeeklyTabObjects, _activeAllTimeTabObjects,
                _inactiveAllTimeTabObjects, _centralRoundingImage, _weeklyTabButton, _allTimeTabButton);
    type.Optional({"_centralRoundingImage"});
}

void TimelineCategoriesTabs::Init(std::function<void(Category)> categorySwitchedCallback) {
    _categorySwitchedCallback = std::move(categorySwitchedCallback);
    // Draws the starting category here, because SetupViewFor returns early when asked for the
    // category already selected and would leave the look as it was.
    ShowSelection();
    // Clearing first keeps a second Init from stacking handlers, which would call the callback
    // twice for one tap. It also drops listeners added elsewhere.
    _weeklyTabButton->onClick.Clear();
    _weeklyTabButton->onClick.Add(this, [this] { SwitchTo(Category::LeaderboardCategoryWeekly); });
    _allTimeTabButton->onClick.Clear();
    _allTimeTabButton->onClick.Add(this, [this] { SwitchTo(Category::LeaderboardCategoryGlobal); });
}

void TimelineCategoriesTabs::SetupViewFor(Category category) {
    if (category == _selectedCategory) return;
    _selectedCategory = category;
    ShowSelection();
}

void TimelineCategoriesTabs::SwitchTo(Category category) {
    if (_categorySwitchedCallback) _categorySwitchedCallback(category);
}

void TimelineCategoriesTabs::ShowSelection() {
    // Any category other than the weekly one is drawn as all-time.
    const bool weekly = _selectedCategory == Category::LeaderboardCategoryWeekly;
    const auto show = [](const std::vector<Ref<Node>>& nodes, bool active) {
        for (Node* node : nodes) node->SetActive(active);
    };
    show(_activeWeeklyTabObjects, weekly);
    show(_inactiveWeeklyTabObjects, !weekly);
    show(_activeAllTimeTabObjects, !weekly);
    show(_inactiveAllTimeTabObjects, weekly);
    // The rounding between the tabs faces the selected one.
    if (_centralRoundingImage) _centralRoundingImage->SetX(weekly ? 1.0f : -1.0f);
}

}  // namespace QFN
