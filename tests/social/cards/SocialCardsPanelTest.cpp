/*
 * Drives the strip of leaderboard cards alone, made from its template under a bare node, and reads
 * the outcome from the node tree and the recorded sounds. A test hands Setup its rows, starts the
 * animation where it matters, lets time pass and then counts active cards or compares positions.
 * The panel finds the player's row by uid, so the fixture keeps the profile's uid for the rows
 * that Items builds.
 */
#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/ScrollView.h"
#include "social/cards/ProfileCardWidget.h"
#include "social/cards/SocialCardsPanel.h"
#include "support/GameFixture.h"
#include "support/HeardSounds.h"

namespace QFN {
namespace {

class SocialCardsPanelTest : public GameFixture {
protected:
    void SetUp() override {
        Start();
        AudioProxy::SetInstances(nullptr, nullptr, &sounds);
        panel = &Asset<Template>("SocialCardsPanel")->Instantiate<SocialCardsPanel>(&Node::Create("strip"));
        panel->Init(App().Context());
        ownUid = Resolve<IAccountManager>().Profile().Uid();
    }
    // The proxy was pointed at a member of this fixture, so it is set back to null before that
    // member is destroyed.
    void TearDown() override { AudioProxy::SetInstances(nullptr, nullptr, nullptr); }

    /// The others with the player at `ownAt`, or without him for -1.
    [[nodiscard]] std::vector<LeaderboardItem> Items(int others, int ownAt) const {
        std::vector<LeaderboardItem> items;
        for (int index = 0; index < others; ++index)
            items.push_back({.Uid = fmt::format("p{}", index), .Name = "P", .Score = 100 - index, .Rank = index + 1});
        // The insertion renumbers nobody: Items(3, 2) gives p0, p1, the player and p2 with ranks
        // 1, 2, 3 and 3. `ownAt` may be at most `others`, which puts the player last.
        if (ownAt >= 0)
            items.insert(items.begin() + ownAt, {.Uid = ownUid, .Name = "Me", .Score = 50, .Rank = ownAt + 1});
        return items;
    }
    [[nodiscard]] int CardsIn(std::string_view holder) const {
        int shown = 0;
        // Only active children count, so a card that is kept under the holder but switched off is
        // not taken for a shown one.
        for (const Node* card : panel->GetNode().Find(holder)->Children()) shown += card->IsActive();
        return shown;
    }
    [[nodiscard]] int Heard() const {
        return static_cast<int>(std::ranges::count(sounds.ids, "SocialCardsMovementLoop"));
    }

    HeardSounds sounds;
    SocialCardsPanel* panel = nullptr;
    std::string ownUid;
};

TEST_F(SocialCardsPanelTest, PutsTheOthersOnTheirSidesAndTicksForThoseBelow) {
    const struct {
        int ownAt;
        int above, below;
    } cases[] = {{0, 0, 3}, {2, 2, 1}, {-1, 3, 0}};
    // Among three others, a player at 2 has two cards above and one below; without a row of his
    // own all three stand above.
    for (const auto& [ownAt, above, below] : cases) {
        SCOPED_TRACE(ownAt);
        // The list of sounds grows from case to case, so it is emptied before each count.
        sounds.ids.clear();
        panel->Setup(Items(3, ownAt), 50);
        EXPECT_EQ(CardsIn("above"), above);
        EXPECT_EQ(CardsIn("below"), below);
        bool completed = false;
        panel->StartAnimate([&completed] { completed = true; });
        Pass(4);
        EXPECT_TRUE(completed);
        EXPECT_EQ(Heard(), below);
    }
}

TEST_F(SocialCardsPanelTest, APlayerWithoutAUidIsNoneOfTheRows) {
    // Neither the player nor the last row has a uid. A bare comparison would take that row for his
    // own, so it must be counted with the others above.
    Resolve<IAccountManager>().Profile().SetUid("");
    std::vector<LeaderboardItem> items = Items(2, -1);
    items.push_back({.Name = "Nameless", .Score = 10, .Rank = 3});
    panel->Setup(items, 50);
    EXPECT_EQ(CardsIn("above"), 3);
    EXPECT_EQ(CardsIn("below"), 0);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("No uid for local player found")));
}

TEST_F(SocialCardsPanelTest, TheStripStandsOnThePlayersOwnCard) {
    const struct {
        int others, ownAt;
    } cases[] = {{2, 0}, {3, 3}, {3, 1}, {9, 0}, {9, 9}, {9, 4}};
    // The player stands first, last and in between, with few cards and with nine, since the ends
    // leave cards on one side only.
    for (const auto& [others, ownAt] : cases) {
        SCOPED_TRACE(fmt::format("{} others, the player at {}", others, ownAt));
        panel->Clear();
        panel->Setup(Items(others, ownAt), 50);
        panel->StartAnimate({});
        Pass(4);
        const Rect own = panel->GetNode().Find("ownCard")->WorldRect();
        EXPECT_NEAR(own.Center().x, panel->GetNode().WorldRect().Center().x, 1);
        for (const std::string_view holder : {"above", "below"}) {
            for (const Node* card : panel->GetNode().Find(holder)->Children()) {
                if (!card->IsActive()) continue;
                // Cards above must end before the own card's left edge and cards below begin after
                // its right edge, so none overlaps it.
                if (holder == "above")
                    EXPECT_LT(card->WorldRect().Max().x, own.x);
                else
                    EXPECT_GT(card->WorldRect().x, own.Max().x);
            }
        }
    }
}

TEST_F(SocialCardsPanelTest, AClearPutsTheStripBackAtRest) {
    panel->Setup(Items(4, 1), 50);
    panel->StartAnimate({});
    Pass(4);
    Node& strip = panel->GetNode();
    auto& scroll = strip.Find("cardsScroll")->Require<ScrollView>();
    ASSERT_TRUE(scroll.IsEnabled());
    // The strip is scrolled to its far end first, so that Clear has an offset to undo.
    scroll.SetHorizontalFraction(1);
    Pass(0.1);
    panel->Clear();
    EXPECT_FALSE(scroll.IsEnabled());
    // Content as wide as the viewport leaves nothing to scroll.
    EXPECT_EQ(scroll.content->Size().x, scroll.Viewport().Size().x);
    EXPECT_NEAR(scroll.content->Position().x, 0, 0.01);
    EXPECT_EQ(strip.Find("below")->ChildCount(), 0);
    for (const std::string_view name : {"above", "below"}) {
        SCOPED_TRACE(name);
        const Node& holder = *strip.Find(name);
        EXPECT_FALSE(holder.IsActive());
        EXPECT_EQ(holder.Position(), Vec2(0, 0));
        // An empty row is as wide as its padding.
        EXPECT_LE(holder.Size().x, 14);
    }
    for (const std::string_view name : {"ownCard", "room"}) EXPECT_EQ(strip.Find(name)->Position().x, 0) << name;
}

TEST_F(SocialCardsPanelTest, SkippingBeforeTheMoveLeavesEverythingStill) {
    panel->Setup(Items(3, 0), 50);
    bool completed = false;
    panel->StartAnimate([&completed] { completed = true; });
    // This is still before the first card moves. Skip must drop the completion callback too, so
    // neither it nor any of the three ticks may come in the time that follows.
    Pass(0.1);
    panel->Skip();
    Pass(4);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Heard(), 0);
}

TEST_F(SocialCardsPanelTest, ReusesItsCardsAfterAClear) {
    panel->Setup(Items(4, 1), 50);
    const auto made = [this] {
        return panel->GetNode().Find("above")->Children().size() + panel->GetNode().Find("below")->Children().size();
    };
    const size_t first = made();
    panel->Clear();
    panel->Setup(Items(4, 3), 50);
    // The sides swap from one above and three below to three above and one below, yet the number
    // of children, active or not, stays the same.
    EXPECT_EQ(made(), first);
    EXPECT_EQ(CardsIn("above"), 3);
}

}  // namespace
}  // namespace QFN
