#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "social/ranks/LeagueExtensions.h"
#include "support/GameFixture.h"

namespace QFN {
namespace {

class YearBadgesViewTest : public GameFixture {};

TEST_F(YearBadgesViewTest, ShowsABadgeForEachFullYear) {
    Start();
    Node& page = Asset<Template>("PassportInfoPage")->Instantiate(&Node::Create("passport"));
    Node& years = *page.Find("years");
    auto& view = years.Require<YearBadgesView>();
    const auto shown = [&years] {
        int count = 0;
        for (const Node* badge : years.Find("badges")->Children()) count += badge->IsActive();
        return count;
    };
    const struct {
        int days, badges;
        bool none;
        // A negative count, from a clock gone wrong, hides the first-year line and leaves the badges as they were.
    } cases[] = {{1, 0, true}, {364, 0, true}, {365, 1, false}, {800, 2, false}, {-400, 2, false}, {5000, 5, false}};
    for (const auto& [days, badges, none] : cases) {
        SCOPED_TRACE(days);
        view.Refresh(days);
        EXPECT_EQ(shown(), badges);
        EXPECT_EQ(years.Find("none")->IsActive(), none);
    }
}

}  // namespace
}  // namespace QFN
