#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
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
    void TearDown() override { AudioProxy::SetInstances(nullptr, nullptr, nullptr); }

    /// The others with the player at `ownAt`, or without him for -1.
    [[nodiscard]] std::vector<LeaderboardItem> Items(int others, int ownAt) const {
        std::vector<LeaderboardItem> items;
        for (int index = 0; index < others; ++index)
            items.push_back({.Uid = fmt::format("p{}", index), .Name = "P", .Score = 100 - index, .Rank = index + 1});
        if (ownAt >= 0)
            items.insert(items.begin() + ownAt, {.Uid = ownUid, .Name = "Me", .Score = 50, .Rank = ownAt + 1});
        return items;
    }
    [[nodiscard]] int CardsIn(std::string_view holder) const {
        int shown = 0;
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
    for (const auto& [ownAt, above, below] : cases) {
        SCOPED_TRACE(ownAt);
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

TEST_F(SocialCardsPanelTest, AShortStripStandsInTheMiddleAndALongOneFillsThePanel) {
    enum Stand { StripCentred, OwnCentred, FromLeftEdge, ToRightEdge };
    const struct {
        int others, ownAt;
        Stand stand;
    } cases[] = {{2, 0, StripCentred}, {3, 3, StripCentred}, {3, 1, StripCentred},
                 {9, 0, FromLeftEdge}, {9, 9, ToRightEdge},  {9, 4, OwnCentred}};
    for (const auto& [others, ownAt, stand] : cases) {
        SCOPED_TRACE(fmt::format("{} others, the player at {}", others, ownAt));
        panel->Clear();
        panel->Setup(Items(others, ownAt), 50);
        panel->StartAnimate({});
        Pass(4);
        const Rect own = panel->GetNode().Find("ownCard")->WorldRect();
        float left = own.x, right = own.Max().x;
        for (const std::string_view holder : {"above", "below"}) {
            for (const Node* card : panel->GetNode().Find(holder)->Children()) {
                if (!card->IsActive()) continue;
                left = std::min(left, card->WorldRect().x);
                right = std::max(right, card->WorldRect().Max().x);
            }
        }
        const Rect room = panel->GetNode().WorldRect();
        switch (stand) {
            case StripCentred: EXPECT_NEAR((left + right) / 2, room.Center().x, 1); break;
            case OwnCentred: EXPECT_NEAR(own.Center().x, room.Center().x, 1); break;
            // The own card's rim is its frame's; its picture sits a little inside.
            case FromLeftEdge: EXPECT_NEAR(left, room.x, 8); break;
            case ToRightEdge: EXPECT_NEAR(right, room.Max().x, 8); break;
        }
    }
}

TEST_F(SocialCardsPanelTest, SkippingBeforeTheMoveLeavesEverythingStill) {
    panel->Setup(Items(3, 0), 50);
    bool completed = false;
    panel->StartAnimate([&completed] { completed = true; });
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
    EXPECT_EQ(made(), first);
    EXPECT_EQ(CardsIn("above"), 3);
}

}  // namespace
}  // namespace QFN
