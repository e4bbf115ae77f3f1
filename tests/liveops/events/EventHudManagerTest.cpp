#include <gmock/gmock.h>

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "engine/scene/Node.h"
#include "hud/GenericHudManager.h"
#include "liveops/events/ui/hud/EventHudManager.h"
#include "support/PopupFixture.h"

namespace QFN {
namespace {

using testing::ElementsAre;

class EventHudManagerTest : public PopupFixture {
protected:
    [[nodiscard]] Node& Items() { return *Resolve<GenericHudManager>().GetNode().Find("safe/items"); }
    [[nodiscard]] EventHudManager& Manager() { return Items().Require<EventHudManager>(); }
    [[nodiscard]] Node& Races() { return *Items().Find("right/races"); }
    /// The names of the event buttons in the HUD's column of races, in their order.
    [[nodiscard]] std::vector<std::string> EventButtons() {
        std::vector<std::string> names;
        for (int i = 0; i < Races().ChildCount(); ++i)
            if (Races().Child(i).name.starts_with("RaceEventHud")) names.push_back(Races().Child(i).name);
        return names;
    }
};

TEST_F(EventHudManagerTest, TheEventButtonsAreMadeOnceWhenTheHudShowsInTheOrderOfTheirReferences) {
    // The HUD shows on the map once the first levels are behind the player.
    Resolve<IAccountManager>().Profile().SetHighestPassedLevelId("paris20");
    EXPECT_TRUE(EventButtons().empty()) << "nothing is made before the HUD shows";
    OpenMap();
    ASSERT_TRUE(Resolve<GenericHudManager>().IsHudVisible());
    Await("the buttons", [&] { return !Manager().IsLoading(); });
    EXPECT_THAT(EventButtons(),
                ElementsAre("RaceEventHudWorldRace", "RaceEventHudFoodCarnival", "RaceEventHudDiscoRush"));
    ASSERT_NE(Manager().Element("RaceEventHudFoodCarnival"), nullptr);
    EXPECT_EQ(&Manager().Element("RaceEventHudFoodCarnival")->GetNode(), Races().Find("RaceEventHudFoodCarnival"));

    // Shown again, the HUD keeps what it has, and puts a button that was moved back in its place.
    Races().Find("RaceEventHudDiscoRush")->SetSiblingIndex(0);
    Manager().Refresh();
    Manager().UpdateSiblingIndexes();
    Settle();
    EXPECT_FALSE(Manager().IsLoading());
    EXPECT_THAT(EventButtons(),
                ElementsAre("RaceEventHudWorldRace", "RaceEventHudFoodCarnival", "RaceEventHudDiscoRush"));
}

}  // namespace
}  // namespace QFN
