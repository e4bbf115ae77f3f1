// The switch between the weekly and the all-time leaderboards.
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "rpc/SocialMessages.h"

namespace QFN {

class Button;

/// A tap asks the owner to switch; the tabs change their look only when the owner confirms with SetupViewFor.
class TimelineCategoriesTabs : public Component {
public:
    using Category = RPC::Social::LeaderboardCategory;

    static void Describe(TypeBuilder<TimelineCategoriesTabs>& type);

    void Init(std::function<void(Category)> categorySwitchedCallback);
    void SetupViewFor(Category category);

private:
    void SwitchTo(Category category);
    void ShowSelection();

    std::vector<Ref<Node>> _activeWeeklyTabObjects, _inactiveWeeklyTabObjects, _activeAllTimeTabObjects,
        _inactiveAllTimeTabObjects;
    Ref<Node> _centralRoundingImage;
    Ref<Button> _weeklyTabButton, _allTimeTabButton;
    Category _selectedCategory = Category::LeaderboardCategoryGlobal;
    std::function<void(Category)> _categorySwitchedCallback;
};

}  // namespace QFN
