/*
 * Opens reward pop-ups in the running game and checks what a player would see and when callers are
 * told. A test hands a controller its rewards and callback, shows it, lets game time pass and taps
 * its buttons; the parameters must be set before a showing, since a callback serves one showing
 * only. The second fixture fixes the window's size before the game comes up and measures the
 * rectangles that are drawn, so the same layout rules are held in an upright and in a wide window.
 */
#include "core/localization/ILocalizationManager.h"
#include "economy/popups/FeedbackReward.h"
#include "economy/popups/RewardPopups.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/PopupFixture.h"
#include "ui/framework/actions/SimpleActionController.h"
#include "world/map/popups/NoMoreLivesModal.h"

namespace QFN {
namespace {

class RewardPopupsTest : public PopupFixture {
protected:
    CurrenciesRewardModalController& Reward() {
        return Popup<CurrenciesRewardModalController>(ModalsType::CurrenciesRewardModal);
    }
    /// The amounts that the congratulations list, once they have flown into their slots.
    [[nodiscard]] std::vector<std::string> Listed() {
        // The flight has to be over before the labels are read, so each call moves the game on by
        // three seconds. A check on an earlier moment must stand before the call.
        Pass(3);
        std::vector<std::string> amounts;
        // A view without this node gives an empty list, which then fails in the caller's matcher
        // and not here.
        const Node* rewards = Reward().GetView()->GetNode().Find("slots/rewards");
        // An entry counts only if it has a text and is active together with its parents, so a
        // hidden slot adds no amount.
        for (const Node* entry : rewards ? rewards->Children() : std::vector<Node*>{})
            if (const Text* text = entry->GetInChildren<Text>(); text && entry->IsActiveInTree())
                amounts.push_back(text->GetText());
        return amounts;
    }
};

TEST_F(RewardPopupsTest, TheCongratulationsCallTheirCallerOnceBeforeTheyClose) {
    int closes = 0;
    // Sampled inside the callback: after the tap the pop-up is closed in any case, and the order
    // of call and close could no longer be told.
    bool openAtClose = false;
    Reward().SetupInitialParams(RewardMap{{"regular", 300}}, "", "", [&] {
        ++closes;
        openAtClose = IsOpen(ModalsType::CurrenciesRewardModal);
    });
    Reward().ShowModal();
    Settle();
    EXPECT_EQ(TextOf("CurrenciesRewardModal/header"), "Congratulations!");
    EXPECT_FALSE(Sees("CurrenciesRewardModal/subtitle"));
    EXPECT_THAT(Listed(), testing::Contains("300"));

    Tap("CurrenciesRewardModal/collect");
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(openAtClose);
    EXPECT_FALSE(IsOpen(ModalsType::CurrenciesRewardModal));

    // No parameters are set this time. The count stays at 1 because the callback went with the
    // first showing; a controller that kept it would report one reward twice.
    Reward().ShowModal();
    Settle();
    Tap("CurrenciesRewardModal/collect");
    EXPECT_EQ(closes, 1) << "a second showing without new parameters only closes";
}

// The rewards fly out of the box as it lands, not after the panel has stood empty.
TEST_F(RewardPopupsTest, TheRewardsComeOutOfTheBoxAsSoonAsItHasLanded) {
    Reward().SetupInitialParams(RewardMap{{"regular", 200}, {"shovel", 1}, {"vip", 10}}, "WONDER_REWARD_TITLE",
                                "WONDER_REWARD_SUBTITLE", true, [] {});
    // A delayed showing goes through the queue and may not be open when this returns, so the 1.2
    // seconds below are counted only once the pop-up has been seen.
    Reward().ShowModal(ShowMode::Delayed, "Quest");
    Await("the pop-up", [&] { return IsOpen(ModalsType::CurrenciesRewardModal); });
    Pass(1.2);
    // This stands before the call to Listed, whose three extra seconds would hide a late start.
    EXPECT_EQ(driver->FindVisible("CurrenciesRewardModal/slots/rewards").size(), 1);
    // ElementsAre fixes the order as well: the 10 of "vip" first, then the 200 of "regular", then
    // the single "shovel", written as a count with an x. The map above names them in another
    // order.
    EXPECT_THAT(Listed(), testing::ElementsAre("10", "200", "x1"));
}

TEST_F(RewardPopupsTest, AGiftLeadsToItsRewardHoweverItCloses) {
    for (const char* button : {"ClaimGiftModal/claim", "ClaimGiftModal/close"}) {
        // The counter is new in each round, so each of the two buttons has to bring about exactly
        // one call by itself.
        int flown = 0;
        auto& gift = Popup<ClaimGiftModalController>(ModalsType::ClaimGift);
        gift.Setup(RewardMap{{"bomb", 2}}, "For you", [&] { ++flown; }, "WONDER_REWARD_TITLE", "");
        gift.ShowModal();
        Settle();
        EXPECT_EQ(TextOf("ClaimGiftModal/message"), "For you");
        Tap(button);
        ASSERT_TRUE(IsOpen(ModalsType::CurrenciesRewardModal)) << button;
        EXPECT_EQ(TextOf("CurrenciesRewardModal/header"), "Wonder restored!");
        EXPECT_THAT(Listed(), testing::Contains("x2"));
        Tap("CurrenciesRewardModal/collect");
        // The gift's callback is checked only after the reward is collected; at which moment
        // between the two taps it runs is left open.
        EXPECT_EQ(flown, 1) << button;
    }
}

TEST_F(RewardPopupsTest, QueuedCongratulationsLetPopUpsOfNoRankGoFirst) {
    Popup<NoMoreLivesController>(ModalsType::MapNoMoreLives).ShowModal(ShowMode::Delayed);
    Reward().SetupInitialParams(RewardMap{{"regular", 300}}, "", "", [] {});
    // Both showings are asked for before the game runs on, so they compete for one screen and the
    // congratulations must still be waiting when the other has opened.
    Reward().ShowModal(ShowMode::Delayed);
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::MapNoMoreLives));
    EXPECT_FALSE(IsOpen(ModalsType::CurrenciesRewardModal));
}

TEST_F(RewardPopupsTest, ARewardGivenThroughAPopUpEndsWhenItIsCollected) {
    // The amount travels as text, and "75" must come out as the number in the list. Whoever waits
    // on the promise goes on only after the tap, so it must still be open while the pop-up stands.
    const Promise<> done =
        Resolve<SimpleActionController>().ExecuteAction("give_reward_via_popup", {{"regular", "75"}});
    Settle();
    EXPECT_THAT(Listed(), testing::Contains("75"));
    EXPECT_FALSE(done.IsResolved());
    Tap("CurrenciesRewardModal/collect");
    EXPECT_TRUE(done.IsResolved());
}

TEST_F(RewardPopupsTest, TheFeedbackRewardNamesItsAmountAndCallsBackOnceItsOutroHasEnded) {
    // This screen does not come from the modals: it is made from its template under a host of its
    // own, which the test has to destroy at the end.
    Node& host = Node::Create("host");
    auto& screen = FindAsset<Template>("FeedbackRewardScreen")->Instantiate<FeedbackRewardController>(&host);
    screen.Init(nullptr, &Resolve<ILocalizationManager>());
    int gifted = 0;
    Button& claim = screen.GetNode().Find("claim")->Require<Button>();
    // The second round takes the screen that hid itself in the first, so the setup has to bring it
    // back and replace the amount. The counter runs on through both: 0 then 1 for the 50 coins, 1
    // then 2 for the 120.
    for (const int amount : {50, 120}) {
        screen.SetupRewardScreen(amount, {}, [&] { ++gifted; });
        EXPECT_TRUE(screen.GetNode().IsActive());
        EXPECT_TRUE(screen.GetNode().Find("panel")->IsActive());
        EXPECT_EQ(screen.GetNode().Find("subtitle")->Require<Text>().GetText(),
                  fmt::format("Thank you for telling us! Here are {} coins for the road.", amount));
        Pass(1);
        // The click is raised on the button itself and not by a tap through the driver, so no
        // pointer or window position plays a part.
        claim.onClick();
        EXPECT_FALSE(claim.IsInteractable()) << "one tap only";
        EXPECT_EQ(gifted, amount == 50 ? 0 : 1) << "not before the outro has ended";
        Pass(1);
        EXPECT_EQ(gifted, amount == 50 ? 1 : 2);
        EXPECT_FALSE(screen.GetNode().IsActive()) << "it hides itself";
    }
    host.Destroy();
}

/// The congratulations in a phone's window and in a laptop's.
class RewardPopupsInAWindowTest : public RewardPopupsTest, public testing::WithParamInterface<std::array<int, 2>> {
protected:
    void SetUp() override {
        // The size goes into the options ahead of the base's set-up, so that whatever the base
        // brings up already finds it.
        options.engine.window.size = {GetParam()[0], GetParam()[1]};
        RewardPopupsTest::SetUp();
    }
};

/// What a node draws, with all that shows inside it, in the world: its pictures and its texts' letters.
std::optional<Rect> Drawn(Node& node) {
    // Nothing is returned for a node out of sight, which callers read as "not there" and skip; an
    // empty rectangle at some position would enter their comparisons.
    if (!Driver::IsSeen(node)) return std::nullopt;
    std::optional<Rect> drawn;
    node.ForEachInTree(
        [&](Node& inside) {
            Rect rect = inside.WorldRect();
            // Leaving out rectangles without width or height also protects the text branch, which
            // divides by the node's own size.
            if (!Driver::IsSeen(inside) || rect.width <= 0 || rect.height <= 0) return;
            if (Text* text = inside.Get<Text>()) {
                // A count is centred in a box wider than its digits: only the digits are drawn.
                const Vec2 scale{rect.width / inside.Size().x, rect.height / inside.Size().y};
                // The preferred size is in the node's own units and must be brought to the
                // world's: a box 100 wide that is drawn 50 wide has a scale of 0.5, so digits 40
                // wide cover 20 around its centre. The minimum keeps a text that asks for more
                // than its box within the box.
                const Vec2 size = glm::min(text->PreferredSize(inside.Size().x) * scale, Vec2{rect.width, rect.height});
                rect = Rect::FromMinMax(rect.Center() - size / 2.0f, rect.Center() + size / 2.0f);
            } else if (!inside.Get<Image>() || inside.name == "glow") {
                // A prize's soft glow may spread under its neighbours.
                return;
            }
            // The first part sets the rectangle and later ones widen it: corners (0, 0) to (10,
            // 10) and (5, 5) to (20, 8) make (0, 0) to (20, 10).
            drawn =
                drawn ? Rect::FromMinMax(glm::min(drawn->Min(), rect.Min()), glm::max(drawn->Max(), rect.Max())) : rect;
        },
        false);
    return drawn;
}

// What a wonder pays, from a lone prize to the most a wonder gives (its coins with the restoration's, a booster or
// the unlimited lives, and the passport's crowns): each prize, its count and the plus signs between them keep clear
// of one another and stand inside the pop-up.
TEST_P(RewardPopupsInAWindowTest, AWondersRewardsStandApartInsideTheirPopUp) {
    // In the window's pixels: a small window draws the pop-up small, and must not bring its parts together.
    constexpr float MinimumRoomInPixels = 8;
    for (const RewardMap& paid : {RewardMap{{"regular", 300}}, RewardMap{{"regular", 300}, {"shovel", 1}},
                                  RewardMap{{"regular", 300}, {"shovel", 1}, {"vip", 10}},
                                  RewardMap{{"regular", 1100}, {"life_inf", 60}, {"vip", 10}}}) {
        Reward().SetupInitialParams(paid, "WONDER_REWARD_TITLE", "WONDER_REWARD_SUBTITLE", true, [] {});
        Reward().ShowModal(ShowMode::Delayed, "Quest");
        Await("the pop-up", [&] { return IsOpen(ModalsType::CurrenciesRewardModal); });
        Pass(3);
        // Pictures are written only where REWARD_SHOTS names a folder; the checks do not depend on
        // them.
        if (const char* folder = std::getenv("REWARD_SHOTS"))
            driver->Shot(Path(folder) / fmt::format("wonder-{}-{}x{}.png", paid.size(), GetParam()[0], GetParam()[1]));
        Node& screen = Reward().GetView()->GetNode();
        std::vector<std::pair<std::string, Rect>> parts;
        for (Node* entry : screen.Find("slots/rewards")->Children())
            if (const auto drawn = Drawn(*entry)) parts.emplace_back(entry->GetInChildren<Text>()->GetText(), *drawn);
        // Compared before the plus signs join the list, or three prizes with two signs would count
        // as five parts.
        EXPECT_EQ(parts.size(), paid.size());
        screen.ForEachInTree(
            [&](Node& node) {
                if (node.name.find("Plus") == std::string::npos) return;
                if (const auto drawn = Drawn(node)) parts.emplace_back("+", *drawn);
            },
            false);
        const Rect window = driver->FindVisible("CurrenciesRewardModal/window").at(0)->WorldRect();
        // Faults are gathered as text and judged once, so one run names every collision of a round
        // and not just the first.
        std::vector<std::string> faults;
        for (size_t a = 0; a < parts.size(); ++a) {
            const auto& [name, rect] = parts[a];
            if (rect.x < window.x || rect.y < window.y || rect.Max().x > window.Max().x ||
                rect.Max().y > window.Max().y)
                faults.push_back(fmt::format("\"{}\" leaves the pop-up", name));
            for (size_t b = a + 1; b < parts.size(); ++b) {
                const Rect both = Intersection(rect, parts[b].second);
                // Parts that share an edge have an intersection without width or height, which is
                // no fault; an overlap counts once it exceeds half a unit in both directions.
                if (both.width > 0.5f && both.height > 0.5f)
                    faults.push_back(fmt::format("\"{}\" at {}..{} runs over \"{}\" at {}..{}", name, rect.x,
                                                 rect.Max().x, parts[b].first, parts[b].second.x,
                                                 parts[b].second.Max().x));
            }
        }
        // The prizes keep a little room from the line above them and from the button below them.
        const float room = MinimumRoomInPixels * screen.WorldRect().height / Screen::Size().y;
        // The room is the eight pixels turned into world units: with a screen 1920 units high in a
        // window of 960 pixels it is 8 * 1920 / 960 = 16 units.
        for (const char* line : {"subtitle", "collect"}) {
            const auto drawn = Drawn(*screen.Find(line));
            if (!drawn) continue;
            for (const auto& [name, rect] : parts) {
                // Growing the prize by the room on all sides turns "too near" into an overlap. The
                // margin is already in the rectangle, so here the slightest overlap counts.
                const Rect roomy = Rect::FromMinMax(rect.Min() - Vec2(room), rect.Max() + Vec2(room));
                const Rect both = Intersection(roomy, *drawn);
                if (both.width > 0 && both.height > 0)
                    faults.push_back(fmt::format("\"{}\" at {}..{} comes within {} px of the {} at {}..{}", name,
                                                 rect.y, rect.Max().y, MinimumRoomInPixels, line, drawn->y,
                                                 drawn->Max().y));
            }
        }
        EXPECT_THAT(faults, testing::IsEmpty()) << paid.size() << " rewards";
        // The same controller serves all the rounds, so this showing has to end before the next
        // one is set up.
        Tap("CurrenciesRewardModal/collect");
    }
}

// The prizes come with the title, each rising into its own slot: in no frame of their way in does one run over
// another, nor over the title, and by the time the title stands they are all on their way. No frame shows the page
// half-built: the line under the title never before it, nor the title over empty slots.
TEST_P(RewardPopupsInAWindowTest, AWondersRewardsComeWithItsTitleAndNeverCrossOnTheirWay) {
    for (const RewardMap& paid :
         {RewardMap{{"regular", 300}, {"shovel", 1}}, RewardMap{{"regular", 300}, {"shovel", 1}, {"vip", 10}},
          RewardMap{{"regular", 1100}, {"life_inf", 60}, {"vip", 10}, {"shovel", 1}}}) {
        SCOPED_TRACE(fmt::format("{} rewards", paid.size()));
        Reward().SetupInitialParams(paid, "WONDER_REWARD_TITLE", "WONDER_REWARD_SUBTITLE", true, [] {});
        Reward().ShowModal(ShowMode::Delayed, "Quest");
        Await("the pop-up", [&] { return IsOpen(ModalsType::CurrenciesRewardModal); });
        Node& screen = Reward().GetView()->GetNode();
        std::vector<std::string> faults;
        std::optional<float> titled, subtitled, firstShown, allShown;
        // Watches two seconds frame by frame. The time is the loop's own sum and begins at 0 with
        // the first frame watched, so the moments noted below can be compared with each other.
        for (float time = 0; time < 2; time += 1.0f / 60) {
            Frames(1);
            // The remainder is below one frame's length only at the start of each tenth of a
            // second, which gives one picture for about six frames.
            if (const char* folder = std::getenv("REWARD_SHOTS"); folder && std::fmod(time, 0.1f) < 1.0f / 60)
                driver->Shot(Path(folder) / fmt::format("wonder-{}-{}x{}-{:.1f}.png", paid.size(), GetParam()[0],
                                                        GetParam()[1], time));
            std::vector<std::pair<std::string, Rect>> prizes;
            for (Node* entry : screen.Find("slots/rewards")->Children())
                if (const auto drawn = Drawn(*entry))
                    prizes.emplace_back(entry->GetInChildren<Text>()->GetText(), *drawn);
            const auto header = Drawn(*screen.Find("header"));
            // Each moment is kept from the first frame in which it holds, and later frames leave
            // it alone. The last of them needs all the prizes in sight in the same frame.
            if (header && !titled) titled = time;
            if (Drawn(*screen.Find("subtitle")) && !subtitled) subtitled = time;
            if (!prizes.empty() && !firstShown) firstShown = time;
            if (prizes.size() == paid.size() && !allShown) allShown = time;
            std::vector<std::pair<std::string, Rect>> lines;
            if (header) lines.emplace_back("title", *header);
            for (size_t a = 0; a < prizes.size(); ++a) {
                const auto overlaps = [&](const Rect& other) {
                    const Rect both = Intersection(prizes[a].second, other);
                    return both.width > 0.5f && both.height > 0.5f;
                };
                for (size_t b = a + 1; b < prizes.size(); ++b)
                    if (overlaps(prizes[b].second))
                        faults.push_back(
                            fmt::format("at {:.2f} s \"{}\" runs over \"{}\"", time, prizes[a].first, prizes[b].first));
                for (const auto& [name, rect] : lines)
                    if (overlaps(rect))
                        faults.push_back(
                            fmt::format("at {:.2f} s \"{}\" runs over the {}", time, prizes[a].first, name));
            }
        }
        EXPECT_THAT(faults, testing::IsEmpty());
        // The four moments are read through the optionals below, so a missing one has to end the
        // test here. The overlaps are reported first, so that they are not lost with it.
        ASSERT_TRUE(titled && subtitled && firstShown && allShown);
        EXPECT_GE(*subtitled, *titled) << "the line under the title came at " << *subtitled << " s, the title at "
                                       << *titled << " s";
        // With the title at 0.50 s, the first prize may come until about 0.53 s and the last until
        // 1.00 s.
        EXPECT_LE(*firstShown - *titled, 2.0f / 60)
            << "the first prize came at " << *firstShown << " s, the title at " << *titled << " s";
        EXPECT_LE(*allShown - *titled, 0.5f)
            << "the prizes come with the title, at " << *titled << " s and " << *allShown << " s";
        Tap("CurrenciesRewardModal/collect");
    }
}

// Width first, then height: one upright window and the same one laid on its side.
INSTANTIATE_TEST_SUITE_P(Windows, RewardPopupsInAWindowTest,
                         testing::Values(std::array{540, 960}, std::array{960, 540}));

}  // namespace
}  // namespace QFN
