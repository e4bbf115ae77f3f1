#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "config/IConfig.h"
#include "economy/promotions/PromotionManager.h"
#include "economy/store/offers/Baskets.h"
#include "economy/ui/OverlayEffects.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "hud/BasketHud.h"
#include "hud/GenericHudManager.h"
#include "hud/HudColumnLayout.h"
#include "hud/PromotionHud.h"
#include "liveops/races/RaceTestSupport.h"
#include "liveops/races/ui/RaceEventHud.h"
#include "support/PopupFixture.h"
#include "support/TestConfig.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"
#include "ui/widgets/timers/ClockCountdownText.h"

namespace QFN {
namespace {

/// The city map with the buttons of the HUD's right side, each switched on whether or not it is wanted.
class HudColumnTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        Resolve<IAccountManager>().Profile().SetHighestPassedLevelId("paris5");
        OpenMap();
    }

    [[nodiscard]] Node& Button(std::string_view name) {
        Node* node = Resolve<GenericHudManager>().GetNode().Find(fmt::format("safe/items/right/{}", name));
        if (!node) throw std::runtime_error(fmt::format("no {} in the HUD's column", name));
        return *node;
    }

    /// The daily tour's button as the open tour shows it.
    [[nodiscard]] Node& TourSlot() { return *Button("DailyEventWidget").Find("widget/slot"); }

    void Show(const std::vector<std::string>& names) {
        for (const auto& name : names) Button(name).SetActive(true);
        TourSlot().SetActive(true);
        Pass(0.6);
        Layout::Flush();
    }

    /// Set HUD_SHOTS to a folder to see the map as the test leaves it.
    void Shot(std::string_view name) {
        const char* folder = std::getenv("HUD_SHOTS");
        if (!folder) return;
        std::filesystem::create_directories(folder);
        const auto png = System<Renderer>().Screenshot().EncodePng();
        std::ofstream(fmt::format("{}/{}.png", folder, name), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
};

TEST_F(HudColumnTest, TheRightSideButtonsThatShowStackWithoutCoveringEachOther) {
    const std::vector<std::string> all{"DailyEventWidget", "MischiefNewsHudButton", "SideMapEventHud",
                                       "RewardsContactHudButton"};
    for (const auto& shown : std::vector<std::vector<std::string>>{{"DailyEventWidget", "MischiefNewsHudButton"},
                                                                   {"MischiefNewsHudButton", "RewardsContactHudButton"},
                                                                   all}) {
        for (const auto& name : all) Button(name).SetActive(false);
        Show(shown);
        const Rect story = Resolve<GenericHudManager>().GetNode().Find("mapFlow/storyHolder")->WorldRect();
        const Rect screen = Resolve<GenericHudManager>().GetNode().Find("safe")->WorldRect();
        for (std::size_t one = 0; one < shown.size(); ++one) {
            const Rect rect = Button(shown[one]).WorldRect();
            EXPECT_FALSE(rect.Overlaps(story)) << shown[one] << " covers the story button";
            EXPECT_LE(rect.Max().x, screen.Max().x + 1) << shown[one] << " leaves the screen";
            for (std::size_t other = one + 1; other < shown.size(); ++other)
                EXPECT_FALSE(rect.Overlaps(Button(shown[other]).WorldRect()))
                    << shown[one] << " covers " << shown[other];
        }
        // The first two stand one under the other at the right edge.
        const Rect first = Button(shown[0]).WorldRect(), second = Button(shown[1]).WorldRect();
        EXPECT_LE(second.Max().y, first.Min().y);
        EXPECT_NEAR(second.Max().x, first.Max().x, 1) << "the column keeps its right edge";
    }
    Shot("map-right-all");
    // The first one to show takes the top place, under the events' area.
    for (const auto& name : all) Button(name).SetActive(false);
    Show({"MischiefNewsHudButton"});
    const float top = Button("MischiefNewsHudButton").WorldRect().Max().y;
    Show({"DailyEventWidget"});
    EXPECT_NEAR(Button("DailyEventWidget").WorldRect().Max().y, top, 1);
    Shot("map-daily-and-news");

    // A tour that is not open to the player yet keeps no place above the news but the column's spacing.
    TourSlot().SetActive(false);
    Pass(0.2);
    Layout::Flush();
    EXPECT_NEAR(Button("MischiefNewsHudButton").WorldRect().Max().y, top, 17);
}

TEST_F(HudColumnTest, TheParcelsBubbleStandsClearOfTheEventsAboveAndOfTheScreensEdge) {
    for (const char* name : {"DailyEventWidget", "MischiefNewsHudButton", "SideMapEventHud"})
        Button(name).SetActive(false);
    Show({"RewardsContactHudButton"});
    Node& bubble = *Button("RewardsContactHudButton").Find("bubble");
    bubble.SetActive(true);
    Pass(1.2);
    Layout::Flush();
    Shot("map-parcel-bubble");
    const Node& hud = Resolve<GenericHudManager>().GetNode();
    const Rect rect = bubble.WorldRect(), screen = hud.Find("safe")->WorldRect();
    EXPECT_FALSE(rect.Overlaps(hud.Find("safe/events")->WorldRect())) << "the events' bar and timer cover it";
    EXPECT_FALSE(rect.Overlaps(hud.Find("mapFlow/storyHolder")->WorldRect())) << "it covers the story button";
    EXPECT_GE(rect.Min().x, screen.Min().x - 1);
    EXPECT_LE(rect.Max().x, screen.Max().x + 1);
}

/// The right side as a player past a level sees it in a window of a size: the side events' buttons that come with the
/// first city, then a joined race's button, last of the column.
class HudColumnAtLevelTest : public RaceDays<HudColumnTest>,
                             public testing::WithParamInterface<std::tuple<std::array<int, 2>, std::string>> {
protected:
    void SetUp() override {
        options.engine.window.size = {std::get<0>(GetParam())[0], std::get<0>(GetParam())[1]};
        HudColumnTest::SetUp();
        Resolve<IAccountManager>().Profile().SetHighestPassedLevelId(std::get<1>(GetParam()));
        OpenMap();
    }
};

TEST_P(HudColumnAtLevelTest, EveryButtonOfTheRightSideKeepsToItsColumnWithTheRacesButton) {
    JoinedRace();
    Node* racer = Resolve<GenericHudManager>().GetNode().Find("safe/items/right/races/RaceEventHudWorldRace");
    ASSERT_TRUE(racer && racer->Require<RaceEventHud>().IsShown());

    Show({"DailyEventWidget", "SideMapEventHud", "MayorEventHud"});
    Shot(fmt::format("column-{}x{}-{}", std::get<0>(GetParam())[0], std::get<0>(GetParam())[1],
                     std::get<1>(GetParam())));
    std::vector<Node*> shown;
    for (Node* child : Button("races").Parent()->Children())
        if (child->IsActiveInTree() && child->name != "races") shown.push_back(child);
    shown.push_back(racer->Find("button"));
    ASSERT_GE(shown.size(), 4u);

    const Rect story = Resolve<GenericHudManager>().GetNode().Find("mapFlow/storyHolder")->WorldRect();
    const Rect events = Resolve<GenericHudManager>().GetNode().Find("safe/events")->WorldRect();
    const float right = shown.front()->WorldRect().Max().x;
    // A wide window has room beside the map for a second column, which a tall one has not.
    const bool wide = std::get<0>(GetParam())[0] > std::get<0>(GetParam())[1];
    const std::optional<Rect> map = driver->Bounds("MapScreen/column");
    ASSERT_TRUE(map);
    for (std::size_t one = 0; one < shown.size(); ++one) {
        const Rect rect = shown[one]->WorldRect();
        const std::string name = one + 1 == shown.size() ? "the race's button" : shown[one]->name;
        // Beside the first, in a column of its own towards the middle, a button stood over the map's levels.
        const Rect seen =
            System<Renderer>().ViewOf(*shown[one]).ScreenBounds(shown[one]->LocalRect(), shown[one]->WorldMatrix());
        if (wide)
            EXPECT_GE(seen.x, map->Max().x) << name << " stands over the map";
        else
            EXPECT_GT(rect.Max().x, right - rect.Size().x / 2) << name << " stands out of the column, at " << rect.x;
        EXPECT_FALSE(rect.Overlaps(story)) << name << " covers the story button";
        EXPECT_LE(rect.Max().y, events.Min().y + 1) << name << " reaches into the events' area";
        for (std::size_t other = one + 1; other < shown.size(); ++other)
            EXPECT_FALSE(rect.Overlaps(shown[other]->WorldRect())) << name << " covers " << shown[other]->name;
    }
}

/// What the tree of `root` draws on the screen for good, each part in screen pixels: not the lights, nor the bubbles
/// that open for a while.
std::vector<Rect> DrawnParts(const Node& root) {
    std::vector<Rect> parts;
    auto& renderer = System<Renderer>();
    for (const DrawItem& item : renderer.Gather().items) {
        const Node& node = item.drawable->GetNode();
        if (!node.IsInside(root) || item.isHidden || item.state.alpha <= 0.01f) continue;
        if (IsLightAround(*item.drawable) || dynamic_cast<const HitArea*>(item.drawable)) continue;
        bool inABubble = false;
        for (const Node* at = &node; at && at != &root; at = at->Parent())
            inABubble = inABubble || at->Get<GenericSpeechBubble>() || at->Get<SpeechBubbleActivator>();
        if (!inABubble) parts.push_back(renderer.ViewOf(node).ScreenBounds(node.LocalRect(), node.WorldMatrix()));
    }
    return parts;
}

// A timer hung under a button, a badge or a rosette on its corner, and the story button's stars and their badge: none
// covers what another button of the side or the story button draws.
TEST_P(HudColumnAtLevelTest, NoTimerNorBadgeOfTheRightSideCoversWhatAnotherButtonDraws) {
    JoinedRace();
    // The story button calls to a wonder that can be built.
    Resolve<GenericHudManager>().GetNode().Find("mapFlow/storyHolder/stars/call")->SetActive(true);
    Show({"DailyEventWidget", "SideMapEventHud", "MayorEventHud"});
    Shot(
        fmt::format("drawn-{}x{}-{}", std::get<0>(GetParam())[0], std::get<0>(GetParam())[1], std::get<1>(GetParam())));
    std::vector<Node*> shown;
    for (Node* child : Button("races").Parent()->Children())
        if (child->IsActiveInTree() && child->name != "races") shown.push_back(child);
    for (Node* race : Button("races").Children())
        if (race->IsActiveInTree()) shown.push_back(race);
    shown.push_back(Resolve<GenericHudManager>().GetNode().Find("mapFlow/storyHolder"));
    ASSERT_GE(shown.size(), 5u);
    std::vector<std::string> covered;
    for (std::size_t one = 0; one < shown.size(); ++one) {
        const std::vector<Rect> mine = DrawnParts(*shown[one]);
        ASSERT_FALSE(mine.empty()) << shown[one]->name;
        for (std::size_t other = one + 1; other < shown.size(); ++other)
            for (const Rect& part : mine)
                for (const Rect& theirs : DrawnParts(*shown[other])) {
                    const Rect both = Intersection(part, theirs);
                    if (both.width > 0.5f && both.height > 0.5f)
                        covered.push_back(fmt::format("{} at {}..{} x {}..{} over {} at {}..{} x {}..{}",
                                                      shown[one]->name, part.x, part.Max().x, part.y, part.Max().y,
                                                      shown[other]->name, theirs.x, theirs.Max().x, theirs.y,
                                                      theirs.Max().y));
                }
    }
    EXPECT_THAT(covered, testing::IsEmpty());
}

// In a wide window, where the whole HUD is drawn small, each timer hung under a button of the right side, a race's
// too, reads at least as large on the screen as the names of the bottom bar's buttons.
TEST_P(HudColumnAtLevelTest, InAWideWindowEveryTimerOfTheRightSideReadsAsLargeAsTheBottomBarsNames) {
    if (std::get<0>(GetParam())[0] < std::get<0>(GetParam())[1]) GTEST_SKIP() << "a tall window has its buttons shrink";
    JoinedRace();
    Show({"DailyEventWidget", "SideMapEventHud", "MayorEventHud"});
    auto& renderer = System<Renderer>();
    const auto pixelsHigh = [&renderer](Node& node) {
        Text& text = node.Require<Text>();
        const Rect rect = node.LocalRect();
        return text.ShownFontSize() * renderer.ViewOf(node).ScreenBounds(rect, node.WorldMatrix()).height / rect.height;
    };
    Node& hud = Resolve<GenericHudManager>().GetNode();
    const float names = pixelsHigh(*hud.Find("bottomBar/leaderBoards/strip/label"));
    int timers = 0;
    for (auto* clock : Button("races").Parent()->GetAllInChildren<ClockCountdownText>()) {
        ++timers;
        EXPECT_GE(pixelsHigh(*clock->GetNode().Find("label")), names)
            << clock->GetNode().Parent()->name << "'s, with names " << names << " pixels high";
    }
    EXPECT_GE(timers, 2);
}

INSTANTIATE_TEST_SUITE_P(WindowsAndLevels, HudColumnAtLevelTest,
                         testing::Combine(testing::Values(std::array{540, 960}, std::array{960, 540}),
                                          testing::Values(std::string("paris8"), std::string("paris33"))));

/// The city map with the buttons of the HUD's left side, and as many promotions with HUD entries as a test starts.
class HudLeftColumnTest : public HudColumnTest {
protected:
    void StartPromotions(int count) {
        std::string yaml = "UnifiedPromotionConfig:\n";
        for (int n = 1; n <= count; ++n)
            yaml += fmt::format(
                "  p{0}: {{CategoryParams: {{Category: c{0}}}, HudPrefab: PromoWhatsNewHud, Duration: {1}, "
                "ActiveScreens: [MapScreen, MainScreen]}}\n",
                n, 3600 * n);
        _promotions = TestConfig::Of(yaml);
        auto& promotions = Resolve<PromotionManager>();
        promotions.SetupUnifiedPromotionConfig(*_promotions, UpdatedConfigs::All());
        promotions.Refresh();
        ASSERT_EQ(promotions.ActivePromotions().size(), static_cast<size_t>(count));
        Await("the entries' views", [&] {
            for (const auto& [uid, promotion] : promotions.ActivePromotions())
                if (!promotion->ShouldShowHudIcon()) return false;
            return true;
        });
        Hud().Find("promotions")->Require<PromotionHudManager>().Refresh();
    }

    [[nodiscard]] Node& Hud() { return Resolve<GenericHudManager>().GetNode(); }
    [[nodiscard]] Node& Left() { return *Hud().Find("safe/left"); }

    /// The buttons of the left side that show, in the column's order.
    [[nodiscard]] std::vector<Node*> Shown() {
        std::vector<Node*> shown;
        for (Node* child : Left().Children())
            if (child->IsActive()) shown.push_back(child);
        return shown;
    }

    /// Of each other, of the top bar, of the screen's edge and of the flow buttons named.
    void ExpectClear(const std::vector<Node*>& shown, const std::vector<std::string>& flows) {
        const Rect top = Hud().Find("safe/top")->WorldRect();
        const Rect screen = Hud().Find("safe")->WorldRect();
        for (size_t one = 0; one < shown.size(); ++one) {
            const Rect rect = shown[one]->WorldRect();
            for (const auto& flow : flows)
                EXPECT_FALSE(rect.Overlaps(Hud().Find(flow)->WorldRect())) << shown[one]->name << " covers " << flow;
            EXPECT_LE(rect.Max().y, top.Min().y) << shown[one]->name << " reaches into the top bar";
            EXPECT_GE(rect.Min().x, screen.Min().x) << shown[one]->name << " leaves the screen";
            for (size_t other = one + 1; other < shown.size(); ++other)
                EXPECT_FALSE(rect.Overlaps(shown[other]->WorldRect()))
                    << shown[one]->name << " covers " << shown[other]->name;
        }
    }

    std::shared_ptr<TestConfig> _promotions;
};

TEST_F(HudLeftColumnTest, PromotionsWeeklyAndFeatureButtonsNeverCoverEachOtherNorThePassport) {
    for (const int count : {1, 3, 5}) {
        SCOPED_TRACE(fmt::format("{} promotions", count));
        for (const char* name : {"WeeklyLeaderBoardHud", "DailyTriviaHud", "FurryPalsHud"})
            Left().Find(name)->SetActive(true);
        StartPromotions(count);
        if (count == 5) {
            Resolve<IAPBasketManager>().RegisterAsPurchased("weekly");
            Hud().Find("baskets")->Require<BasketHudManager>().Refresh();
        }
        Pass(0.6);
        Layout::Flush();
        Shot(fmt::format("map-left-{}", count));

        const auto shown = Shown();
        ASSERT_EQ(shown.size(), 3u + count + (count == 5 ? 1 : 0));
        EXPECT_EQ(shown.front()->name, "WeeklyLeaderBoardHud") << "the weekly button keeps the top place";
        ExpectClear(shown, {"mapFlow/passportHolder"});
        // The trophies of a won level end their way on the weekly button, wherever the column has put it.
        const auto way = TransformDrivenPathsRegister::GetPositions("weekly_hud");
        ASSERT_TRUE(way && !way->empty());
        EXPECT_TRUE(shown.front()->Find("button")->WorldRect().Contains(Vec2(way->back())));
    }

    // On the globe the play and passport buttons stand higher, and only the promotions show on the left.
    for (const char* name : {"WeeklyLeaderBoardHud", "DailyTriviaHud", "FurryPalsHud"})
        Left().Find(name)->SetActive(false);
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::MainScreen);
    Settle();
    Resolve<IModalsManager>().HideAllModals();
    Settle();
    Pass(1);
    Layout::Flush();
    Shot("globe-left-5");
    ASSERT_TRUE(Hud().Find("globeFlow/passportHolder")->IsActiveInTree());
    const auto shown = Shown();
    EXPECT_EQ(shown.size(), 5u);
    ExpectClear(shown, {"globeFlow/passportHolder", "globeFlow/playHolder"});
}

}  // namespace
}  // namespace QFN
