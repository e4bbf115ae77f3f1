/*
 * Opens the rewards pop-up with chosen rewards and checks what a player sees and hears: which
 * reward gets the big slot, when each flight leaves, which sounds play and what closing does. The
 * fixture hands the controller a reward map and a callback, shows the modal, then reads the result
 * from the nodes under "slots" and from the GoalRewardsWidget on that node. Timing follows the
 * fixture's own waiting calls, so a check's place between two waits is part of what it tests. The
 * first test needs no pop-up, as it calls the widget's static sorting and highlighting directly,
 * and the last covers a separate layout overlay.
 */
#include <gmock/gmock.h>

#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/profile/TamSprigProfile.h"
#include "assets/resources/GenericResourceProvider.h"
#include "economy/popups/GenericRewardScreen.h"
#include "economy/popups/RewardPopups.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "liveops/events/CollectionGameEvent.h"
#include "liveops/events/GameEventManager.h"
#include "support/HeardSounds.h"
#include "support/PopupFixture.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

// In these cases a lone reward is highlighted, and so are three rewards when one is a currency,
// while two, six or three plain ones are not. Sorting puts "vip" before "regular" and both before
// the rest, which keep the order they were listed in: "shovel" stays ahead of "linecrush", so the
// sort is not alphabetical.
TEST(GoalRewardsWidget, HighlightsOneRewardOrTheCurrencyThatMattersMost) {
    struct Case {
        RewardMap reward;
        bool highlighted;
        std::vector<std::string> order;
    };
    for (const auto& [reward, highlighted, order] : std::vector<Case>{
             {{{"bomb", 1}}, true, {"bomb"}},
             {{{"bomb", 1}, {"regular", 10}}, false, {"regular", "bomb"}},
             {{{"bomb", 1}, {"shovel", 2}, {"regular", 10}}, true, {"regular", "bomb", "shovel"}},
             {{{"regular", 10}, {"bomb", 1}, {"vip", 2}}, true, {"vip", "regular", "bomb"}},
             {{{"bomb", 1}, {"shovel", 2}, {"linecrush", 3}}, false, {"bomb", "shovel", "linecrush"}},
             {{{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}, {"regular", 1}},
              false,
              {"regular", "a", "b", "c", "d", "e"}},
         }) {
        EXPECT_EQ(GoalRewardsWidget::ShouldUseHighlight(reward), highlighted) << order.front();
        EXPECT_EQ(GoalRewardsWidget::SortedUids(reward), order);
    }
}

class GenericRewardScreenTest : public PopupFixture {
protected:
    CurrenciesRewardModalController& Reward() {
        return Popup<CurrenciesRewardModalController>(ModalsType::CurrenciesRewardModal);
    }
    // Looked up anew on each call and dereferenced unchecked, so the pop-up must have its view by
    // then.
    Node& Slots() { return *Popup(ModalsType::CurrenciesRewardModal).GetView()->GetNode().Find("slots"); }
    GoalRewardsWidget& Widget() { return *Slots().Get<GoalRewardsWidget>(); }
    // The name must exist under "slots", since a missing node would be dereferenced; a hidden slot
    // is one that exists but is inactive.
    [[nodiscard]] bool Shows(std::string_view name) { return Slots().Find(name)->IsActiveInTree(); }
    // Parameters go in before the modal is shown. Settling afterwards makes this unfit for a test
    // that must catch the first flight leaving.
    void Open(RewardMap reward) {
        Reward().SetupInitialParams(std::move(reward), "", "", [this] { ++closed; });
        Reward().ShowModal();
        Settle();
    }
    // Runs of the callback given at setup. GoogleTest builds a new fixture for each test, so it
    // starts at zero every time.
    int closed = 0;
};

TEST_F(GenericRewardScreenTest, RewardsFlyOneAfterAnotherWithShrinkingGapsAndPlusSignsAsTheyLand) {
    // Only until the pop-up is up, as the first reward leaves soon after.
    Reward().SetupInitialParams({{"bomb", 2}, {"regular", 300}, {"shovel", 1}}, "", "", [this] { ++closed; });
    Reward().ShowModal();
    Await("the pop-up", [&] { return IsOpen(ModalsType::CurrenciesRewardModal); });
    GoalRewardsWidget& widget = Widget();
    const float first = widget.StartDelayOf(0);
    EXPECT_LT(first, 1) << "out of the gift box as it lands";
    // The gaps halve, from 0.25 to 0.125 seconds: were the first delay 0.5, the others would be
    // 0.75 and 0.875.
    EXPECT_FLOAT_EQ(widget.StartDelayOf(1), first + 0.25f);
    EXPECT_FLOAT_EQ(widget.StartDelayOf(2), first + 0.375f);
    EXPECT_TRUE(Shows("big"));
    EXPECT_TRUE(Shows("rowSlot2"));
    EXPECT_FALSE(Shows("rowSlot3")) << "three rewards need two row slots";

    Await("the first reward", [&] { return !widget.RewardObjects().empty(); });
    // The front object is the coins, though "bomb" was listed first, because flights leave in
    // sorted order.
    const Node& coins = *widget.RewardObjects().front();
    EXPECT_EQ(coins.Parent()->name, "Highlighted: regular");
    EXPECT_EQ(coins.GetInChildren<Text>()->GetText(), "300");
    // Time now runs from the first flight: 0.2 falls short of the second's 0.25, 0.3 is past it
    // but short of 0.375, and 0.4 is past the third's start.
    Pass(0.2);
    EXPECT_EQ(widget.RewardObjects().size(), 1u) << "the second leaves a quarter of a second later";
    Pass(0.1);
    EXPECT_EQ(widget.RewardObjects().size(), 2u);
    Pass(0.1);
    EXPECT_EQ(widget.RewardObjects().size(), 3u) << "and the third an eighth after that";
    // The second reward has been in the air for only about 0.15 seconds here, so its plus sign
    // must still be hidden.
    const auto* plus = Slots().Find("rowPlus1")->Get<RewardPlusSignAnimator>();
    EXPECT_FALSE(plus->Shown()) << "until the second lands";
    Pass(1);
    EXPECT_TRUE(plus->Shown());
    // Compares the holder the coins fly in, not the coins themselves, and allows one unit of
    // difference in place.
    EXPECT_NEAR(glm::distance(coins.Parent()->WorldPosition(), Slots().Find("big")->WorldPosition()), 0, 1)
        << "landed in its slot";
    // A picture is written only when the variable names a folder, so ordinary runs leave no file
    // behind.
    if (const char* folder = std::getenv("TAMSPRIG_SHOT_DIR")) driver->Shot(Path(folder) / "reward.png");

    Tap("CurrenciesRewardModal/collect");
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(widget.Finished());
    EXPECT_FALSE(Slots().Parent()->Find("collect")->Get<Button>()->IsInteractable()) << "a second press does nothing";
}

// The same reward is shown twice, first plainly and then with a view override, so a difference in
// sound comes from the override.
TEST_F(GenericRewardScreenTest, AFeaturesOwnGiftSoundsAsItLandsWhereTheBoxHasItsOwnSound) {
    HeardSounds heard;
    AudioProxy::SetInstances(nullptr, nullptr, &heard);
    // Counts over the whole test, not one opening: a sound that must not play the second time
    // keeps its earlier count.
    const auto count = [&heard](std::string_view id) { return std::ranges::count(heard.ids, id); };
    Open({{"regular", 100}});
    EXPECT_EQ(count("GiftboxFallingAndOpenning"), 1);
    EXPECT_EQ(count("CollectReward"), 0) << "the box has no gift of a feature's own";
    Reward().HideModal();
    Settle();

    CurrenciesRewardViewModel model{.RewardDict = {{"regular", 100}}};
    // With the override the box sound stays at 1, its count from the first opening, and the
    // landing sound goes from 0 to 1.
    model.RewardViewOverride = RewardViewOverride{.Icon = "coin"};
    Reward().SetupInitialParams(std::move(model), [] {});
    Reward().ShowModal();
    Settle();
    // The proxy was given the address of a local, so it is cleared before that local goes out of
    // scope. The recorded ids can still be read below.
    AudioProxy::SetInstances(nullptr, nullptr, nullptr);
    EXPECT_EQ(count("GiftboxFallingAndOpenning"), 1);
    EXPECT_EQ(count("CollectReward"), 1) << fmt::format("{}", fmt::join(heard.ids, " "));
}

TEST_F(GenericRewardScreenTest, ClosingBeforeTheFlightsStopsThemAndFourRewardsGoTwoAndTwo) {
    // Four rewards without a currency get no highlight, so the big slot stays hidden and they
    // split over two rows of two.
    Open({{"bomb", 2}, {"shovel", 1}, {"linecrush", 1}, {"balloon", 1}});
    EXPECT_TRUE(Shows("row2Slot2"));
    EXPECT_FALSE(Shows("row1Slot3"));
    EXPECT_FALSE(Shows("big"));
    GoalRewardsWidget& widget = Widget();
    Tap("CurrenciesRewardModal/collect");
    EXPECT_EQ(closed, 1);
    // Waits well beyond the start delays, so a flight that survived the closing would have made
    // its object by now.
    Pass(3);
    EXPECT_TRUE(widget.RewardObjects().empty()) << "a flight that had not started makes nothing";
}

TEST_F(GenericRewardScreenTest, ACollectionsPointsShowTheGoalOfItsMilestone) {
    // The events open after the fifth level.
    auto& cities = Resolve<ILocationManager>();
    cities.InitStateOfLocation("paris");
    WinParis(cities, Resolve<IPlayerManager>().Player(), 1, 5);
    // The wins and the highest passed level are both set before the clock moves and the events are
    // processed, so the events find the player already far enough.
    Resolve<IAccountManager>().Profile().SetHighestPassedLevelId("paris5");
    GoToNoonOf(std::chrono::Saturday);
    auto& events = Resolve<GameEventManager>();
    events.Process();
    // The cast gives null both when no event is active and when the active one is of another kind;
    // the assertion stops the test before it is used.
    const auto* collection = dynamic_cast<const CollectionGameEvent*>(events.GetHighestPriorityActiveEvent());
    ASSERT_NE(collection, nullptr) << "a collection runs at the weekend";
    const std::string goal = collection->Milestone(collection->GetCurrentMilestoneIndex()).ScoreSpriteName();
    const auto expected = Resolve<GenericResourceProvider>().GetGenericEventsAtlas().GetSprite(goal);
    ASSERT_NE(expected, nullptr) << goal;

    Open({{"game_event_score", 50}});
    Await("the points", [&] { return !Widget().RewardObjects().empty(); });
    const auto images = Widget().RewardObjects().front()->GetAllInChildren<Image>();
    // Matches the very sprite object the atlas returned, on any image below the reward, so the
    // layout of the reward's children may change freely.
    EXPECT_TRUE(std::ranges::any_of(images, [&](const Image* image) { return image->sprite.Get() == expected.get(); }));
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// The developers' overlay covers its node's rectangle, as it is laid out, with a half clear box of a colour of its own
// and the label, over all that the node holds.
TEST_F(GenericRewardScreenTest, TheLayoutInspectorCoversItsNodesRectangleWithItsLabel) {
    Node& panel = Template(*Data::FromJson(R"({"name": "panel", "node": {"sizeDelta": [300, 120]},
        "components": [{"type": "LayoutRectInspector", "fields": {"_text": "slots"}}],
        "children": [{"name": "inside"}]})"))
                      .Instantiate();
    const auto& inspector = panel.Require<LayoutRectInspector>();
    // The template holds only the child "inside"; the box is found by name after one frame.
    Frames(1);
    Node& box = *panel.Find("LayoutRectInspector");
    // The first size equals the template's, and the second is wider but lower, so the box has to
    // follow both directions. Each change needs a frame before it shows.
    for (const Vec2 size : {Vec2(300, 120), Vec2(500, 80)}) {
        panel.SetSize(size);
        Frames(1);
        EXPECT_EQ(box.WorldRect().Size(), panel.WorldRect().Size());
        EXPECT_EQ(box.WorldRect().Min(), panel.WorldRect().Min());
    }
    // Last among the children, which puts the box above "inside".
    EXPECT_EQ(panel.Children().back(), &box);
    EXPECT_EQ(box.Require<Image>().color, inspector.BoxColor());
    EXPECT_FLOAT_EQ(inspector.BoxColor().a, 0.5f);
    EXPECT_EQ(box.GetInChildren<Text>()->GetText(), "slots");
}

}  // namespace
}  // namespace QFN
