#include <gmock/gmock.h>
#include "account/player/IPlayerManager.h"
#include "core/events/IEventDispatcher.h"

#include "economy/banners/BannerContainer.h"
#include "economy/banners/BannerManager.h"
#include "economy/banners/BannerViews.h"
#include "economy/lives/LivesManager.h"
#include "economy/promotions/PromotionManager.h"
#include "economy/store/offers/Baskets.h"
#include "economy/ui/topbar/TopBar.h"
#include "economy/wheel/GachaManager.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/system/FileSystem.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageSnap.h"
#include "engine/ui/ScrollView.h"
#include "hud/GenericHudManager.h"
#include "level/LevelPopupFixture.h"
#include "level/popups/OutOfMovesController.h"
#include "level/popups/OutOfMovesViewPresenter.h"
#include "net/NetworkStatusManager.h"
#include "support/TestConfig.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"
#include "world/map/popups/NoMoreLivesModal.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

/// A strip that only keeps what it is given.
struct FakeStrip : IBannerContainer {
    FakeStrip(BannerPlacement placement, int target) : placement(placement), target(target) {}
    [[nodiscard]] int TargetBannersNumber() const override { return target; }
    [[nodiscard]] BannerPlacement Placement() const override { return placement; }
    void AddBanners(const std::vector<std::shared_ptr<Banner>>& added) override {
        for (const auto& banner : added) names.push_back(banner->Prefab ? banner->Prefab->Name() : "none");
    }
    BannerPlacement placement;
    int target;
    std::vector<std::string> names;
};

class BannersTest : public LevelPopupFixture {
protected:
    BannerManager& Banners() { return Resolve<BannerManager>(); }
    void SetOnline(bool online) { Resolve<INetworkStatusSwitch>().SwitchTo(online); }
    void SetLifeLifterApplied(bool applied) { Resolve<ILivesManager>().SetLifeLifterApplied(applied); }
    std::vector<std::string> Fill(BannerPlacement placement, int target = 4) {
        FakeStrip strip(placement, target);
        Banners().FillContainerWithBanners(strip);
        return strip.names;
    }
    void SpendAllLives() {
        auto& lives = Resolve<ILivesManager>();
        while (lives.GetNumberOfLives() > 0) lives.SpendLife(true);
    }
    void OpenOutOfMoves() {
        SetCoins(1000);
        auto& modal = Popup<OutOfMovesController>(ModalsType::LevelOutOfMoves);
        modal.Setup(LevelOutcome::OutOfMoves, 0, false, false, false, false, 0, 0, "", false);
        modal.ShowModal();
        Settle();
    }
    /// The flow of a purchase ends with the store's wheel; then the out-of-moves pop-up comes back.
    void SpinTheBonusWheel() {
        Await("the bonus spin", [&] { return IsOpen(ModalsType::StoreGacha); });
        Settle();
        EXPECT_FALSE(IsOpen(ModalsType::LevelOutOfMoves)) << "the flow ends with the wheel";
        Tap("StoreGacha/spin");
        Pass(8);
        Settle();
        Tap("GachaClaimModal/claim");
        Await("the pop-up again", [&] { return IsOpen(ModalsType::LevelOutOfMoves); });
    }
    BannerContainer& Strip(std::string_view name) {
        const auto nodes = driver->FindVisible(name);
        if (nodes.empty()) throw std::runtime_error("no strip " + std::string(name));
        return nodes.front()->Require<BannerContainer>();
    }
    [[nodiscard]] static PageSnap& PagesOf(BannerContainer& strip) {
        return strip.GetNode().Find("pages")->Require<PageSnap>();
    }
    /// The pop-up of an online player whose lives are not lifted, whose strip can show every built-in card.
    BannerContainer& OpenOutOfMovesOnline() {
        SetOnline(true);
        SetLifeLifterApplied(false);
        OpenOutOfMoves();
        return Strip("OutOfMovesPanel/banners");
    }
};

TEST_F(BannersTest, EachPlacementGetsItsOwnBannersAndTheLifeLifterOnlyOnlineUntilApplied) {
    struct Case {
        BannerPlacement placement;
        bool online, applied;
        std::vector<std::string> banners;
        // The ask for lives goes to a team: it waits for the teams to open. The cases with them come last.
        bool teams = false;
    };
    bool teamsOpen = false;
    for (const auto& [placement, online, applied, banners, teams] : std::vector<Case>{
             {BannerPlacement::OutOfMoves, false, false, {"BannerOutOfMovesGacha", "BannerShowBoard"}},
             {BannerPlacement::OutOfMoves,
              true,
              false,
              {"BannerOutOfMovesGacha", "BannerShowBoard", "BannerLifeLifter"}},
             {BannerPlacement::OutOfMoves, true, true, {"BannerOutOfMovesGacha", "BannerShowBoard"}},
             {BannerPlacement::OutOfLives, false, false, {}},
             {BannerPlacement::OutOfLives, true, false, {"BannerLifeLifter"}},
             {BannerPlacement::OutOfLives, true, true, {}},
             {BannerPlacement::None, true, false, {}},
             {BannerPlacement::OutOfLives, false, false, {}, true},
             {BannerPlacement::OutOfLives, true, false, {"BannerAskForLives", "BannerLifeLifter"}, true},
             {BannerPlacement::OutOfLives, true, true, {"BannerAskForLives"}, true},
         }) {
        if (teams && !std::exchange(teamsOpen, true))
            WinUpToTheTeams(Resolve<LocationManager>(), Resolve<IPlayerManager>().Player());
        SetOnline(online);
        SetLifeLifterApplied(applied);
        EXPECT_THAT(Fill(placement), ElementsAreArray(banners))
            << ToString(placement) << " online " << online << " applied " << applied;
    }
}

TEST_F(BannersTest, TheCallbacksThatAPopUpGivesAreReplacedByTheNextOnes) {
    std::vector<std::string> calls;
    Banners().SetupOutOfMovesCallbacks([&] { calls.push_back("wheel 1"); }, [&] { calls.push_back("board 1"); });
    Banners().SetupOutOfMovesCallbacks([&] { calls.push_back("wheel 2"); }, nullptr);
    Banners().SetupIAPPurchaseCallback([&] { calls.push_back("started"); },
                                       [&](bool done) { calls.push_back(done ? "completed" : "failed"); });
    Banners().InvokeOutOfMovesGachaCallback();
    Banners().InvokeShowMatch3BoardCallback();
    Banners().InvokePurchaseFlowStartedCallback();
    Banners().InvokePurchaseFlowCompletedCallback();
    Banners().InvokePurchaseFlowFailedCallback();
    Banners().InvokeAskForLivesCallback();
    EXPECT_THAT(calls, ElementsAre("wheel 2", "started", "completed", "failed"));
}

TEST_F(BannersTest, TheOutOfMovesStripPagesOnByItselfInTheOrderOfItsViews) {
    BannerContainer& strip = OpenOutOfMovesOnline();
    ASSERT_EQ(strip.BannerItemsCount(), 3);
    EXPECT_TRUE(Sees("BannerOutOfMovesGacha/button"));

    PageSnap& pages = PagesOf(strip);
    EXPECT_EQ(pages.CurrentPage(), 0);
    Pass(3.5);
    Await("the next page", [&] { return pages.CurrentPage() == 1 && !strip.IsScrolling(); });
    EXPECT_TRUE(Sees("BannerShowBoard/button"));

    Popup<OutOfMovesController>(ModalsType::LevelOutOfMoves).HideModal();
    Settle();
    EXPECT_EQ(strip.BannerItemsCount(), 0) << "hiding clears the strip";
}

TEST_F(BannersTest, ADotTappedWhileThePlayerDragsTheStripIsIgnored) {
    BannerContainer& strip = OpenOutOfMovesOnline();
    PageSnap& pages = PagesOf(strip);
    strip.SelectionStarted();
    strip.ToggleButtonClicked(2);
    EXPECT_EQ(pages.CurrentPage(), 0);
    EXPECT_TRUE(strip.IsScrolling());
    strip.PageChanged(0);
    strip.ToggleButtonClicked(2);
    EXPECT_EQ(pages.CurrentPage(), 2);
    EXPECT_FALSE(strip.IsScrolling());
}

// The wheel that its card opens shows the player's coins, as the wheel opened any other way does: beside its price in
// the cool-down, and beside its free spin, after which each spin costs them.
TEST_F(BannersTest, TheWheelThatItsCardOpensShowsTheCoins) {
    SetOnline(false);
    TopBarWidget& coins = *Resolve<GenericHudManager>().GetNode().GetInChildren<TopBarController>(true)->Widget(2);
    for (const bool free : {false, true}) {
        SCOPED_TRACE(free ? "a free spin" : "in the cool-down");
        auto& gacha = Resolve<GachaManager>();
        gacha.ResetRoll(GachaType::OutOfMoves);
        if (!free) gacha.Roll(GachaType::OutOfMoves);
        OpenOutOfMoves();
        Pass(1.5);
        ASSERT_TRUE(coins.IsShown()) << "the pop-up's own coins";
        Strip("OutOfMovesPanel/banners");
        const Vec2 button = driver->TapPoint("BannerOutOfMovesGacha/button").value();
        driver->Tap(button);
        Settle();
        ASSERT_TRUE(IsOpen(ModalsType::OutOfMovesGacha));
        ASSERT_EQ(Sees("OutOfMovesGacha/cooldown"), !free);
        // Past the pop-up's own delayed show and every hide that its leaving sent.
        Pass(2);
        Settle();
        EXPECT_TRUE(coins.IsShown());
        EXPECT_TRUE(coins.IsOnTop()) << "over the wheel";
        Resolve<IModalsManager>().HideAllModals();
        Settle();
    }
}

// The strip turns by itself while the player reaches for a card's button. A finger that touches the pages as they
// turn stops them where they stand, and its tap does what lay under it as it touched: the leaving card's button,
// however little of that card is left in sight. On the card that came in, sooner after the turn began than a player
// can answer it, the finger was meant for the card that rested, which comes back under it and takes the tap. The
// strip then rests on the card that took it.
TEST_F(BannersTest, ATouchOnTurningPagesStopsThemThereAndTapsWhatLayUnderIt) {
    SetOnline(false);
    OpenOutOfMoves();
    auto& popup = Popup<OutOfMovesController>(ModalsType::LevelOutOfMoves);
    // The pop-up and its strip stay the same through the wheel and the look at the board.
    BannerContainer& strip = Strip("OutOfMovesPanel/banners");
    PageSnap& pages = PagesOf(strip);
    Input& input = System<Input>();
    const Vec2 atRest = driver->TapPoint("BannerOutOfMovesGacha/button").value();
    const Node& content = *strip.GetNode().Find("content");
    const auto onScreen = [](const Node& node) {
        return System<Renderer>().ViewOf(node).ScreenBounds(node.LocalRect(), node.WorldMatrix());
    };
    // The strip is filled anew each time the pop-up comes back.
    const auto spinNow = [&] { return onScreen(*driver->FindVisible("BannerOutOfMovesGacha/button").at(0)); };
    const auto turning = [&](int shown) {
        Await("a turn", [&] { return pages.IsSettling() && pages.CurrentPage() == 1; });
        Await("the card shown", [&] { return pages.ShownPage() == shown; });
        ASSERT_TRUE(pages.IsSettling()) << "still turning";
    };
    const auto closeTheWheel = [&] {
        Tap("OutOfMovesGacha/close");
        Settle();
        ASSERT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));
    };

    turning(0);
    Frames(2);
    driver->Tap(spinNow().Center());
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::OutOfMovesGacha)) << "the wheel, as its card leaves";
    EXPECT_EQ(pages.CurrentPage(), 0);
    closeTheWheel();

    // Past the middle of the turn the wheel's Spin is still in sight, on the left: held, nothing moves under it.
    turning(1);
    const Rect spinLeaving = spinNow();
    ASSERT_TRUE(onScreen(strip.GetNode()).Contains(spinLeaving.Center()));
    const Vec2 before = content.Position();
    input.PointerDown(spinLeaving.Center());
    Frames(6);
    EXPECT_EQ(content.Position(), before) << "the pages stand still under the finger";
    input.PointerUp(spinLeaving.Center());
    Frames(1);
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::OutOfMovesGacha)) << "the Spin that lay under the finger";
    EXPECT_EQ(pages.CurrentPage(), 0) << "back to rest on the wheel's card";
    closeTheWheel();

    // Where the wheel's Spin rests, the board's card now shows its picture; but the turn began too short a while ago
    // for the finger to have aimed at that: the wheel's card comes back under it, and its Spin is pressed.
    turning(1);
    driver->Tap(atRest);
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::OutOfMovesGacha)) << "the card that the finger aimed at";
    EXPECT_NE(popup.CurrentContentMode(), OutOfMovesViewContentMode::ShowMatch3Board) << "no look at the board";
    EXPECT_EQ(pages.CurrentPage(), 0);
    closeTheWheel();
    Await("the board's card at rest", [&] { return pages.CurrentPage() == 1 && !pages.IsSettling(); });
    driver->Tap(atRest);
    EXPECT_EQ(popup.CurrentContentMode(), OutOfMovesViewContentMode::ShowMatch3Board) << "its Look, once at rest";
    Pass(1);
    Tap("OutOfMovesPanel/boardBack");
    Settle();

    // Back to the wheel, the first of the two cards, and a tap in the frame after it came to rest.
    Await("the next turn", [&] { return pages.IsSettling() && pages.CurrentPage() == 0; });
    Await("its end", [&] { return !pages.IsSettling(); });
    driver->Tap(atRest);
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::OutOfMovesGacha)) << "the wheel, just after the turn";
    closeTheWheel();
}

// A finger that touches the wheel's Spin in the very frame before the strip would turn: held briefly, or lifted in the
// frame it touched, the tap opens the wheel that stood under it, and the strip has not turned away under it.
TEST_F(BannersTest, ATapThatTouchesJustBeforeATurnOpensTheCardThatWasUnderIt) {
    SetOnline(false);
    OpenOutOfMoves();
    BannerContainer& strip = Strip("OutOfMovesPanel/banners");
    PageSnap& pages = PagesOf(strip);
    Input& input = System<Input>();
    const Vec2 button = driver->TapPoint("BannerOutOfMovesGacha/button").value();
    for (const int held : {0, 1, 6}) {
        SCOPED_TRACE(held);
        Await("the wheel's card at rest", [&] { return pages.CurrentPage() == 0 && !pages.IsSettling(); });
        Await("the moment before the turn", [&] { return strip.Countdown() <= 0.02f; });
        input.PointerDown(button);
        if (held > 0) Frames(held);
        input.PointerUp(button);
        Frames(1);
        EXPECT_EQ(pages.ShownPage(), 0) << "the wheel's card stays under the finger";
        Settle();
        EXPECT_TRUE(IsOpen(ModalsType::OutOfMovesGacha)) << "the wheel that stood under the finger";
        Tap("OutOfMovesGacha/close");
        Settle();
        ASSERT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));
    }
    // A finger that touches as the turn begins, the wheel's card still under it, and holds on: the turn stops there.
    Await("a turn", [&] { return pages.IsSettling() && pages.CurrentPage() == 1 && pages.ShownPage() == 0; });
    input.PointerDown(button);
    Frames(12);
    EXPECT_EQ(pages.ShownPage(), 0) << "no turn away under a finger";
    input.PointerUp(button);
    Frames(1);
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::OutOfMovesGacha)) << "the wheel that stood under the finger as it touched";
}

// A card whose view hides itself takes no page and no dot: each dot stands for a card that can be seen.
TEST_F(BannersTest, EachDotStandsForACardThatShows) {
    BannerContainer& strip = OpenOutOfMovesOnline();
    ASSERT_EQ(strip.BannerItemsCount(), 3);
    Node& content = *strip.GetNode().Find("content");
    content.Child(1).SetActive(false);
    Frames(1);
    EXPECT_EQ(strip.BannerItemsCount(), 2);
    EXPECT_EQ(strip.GetNode().Find("dots")->Get<PaginationView>()->Dots().size(), 2u);
}

// The page of what a loss costs comes in with the strip at rest on the wheel's card, before the look at the board's
// and the life lifter's, after a turn from the last card back to the first: the wheel's Spin, clicked as the page comes
// in or once it stands, opens the wheel and never the life lifter's purchase; a tap as the strip turns still opens what
// lay under the finger.
TEST_F(BannersTest, TheWheelsSpinOnTheLossPageOpensTheWheelAtRestAndAsThePageComesIn) {
    BannerContainer& strip = OpenOutOfMovesOnline();
    ASSERT_EQ(strip.BannerItemsCount(), 3);
    PageSnap& pages = PagesOf(strip);
    Input& input = System<Input>();
    Node* panel = System<Scene>().Top().Find("OutOfMovesPanel");
    ASSERT_NE(panel, nullptr);
    const auto spin = [&] { return driver->TapPoint("BannerOutOfMovesGacha/button").value(); };
    // As a window sends it: the mouse moves there, then presses and releases in one frame.
    const auto click = [&](Vec2 at, int rest) {
        input.PointerMove(at);
        Frames(rest);
        input.PointerDown(at);
        input.PointerUp(at);
        Frames(1);
    };
    const auto opensTheWheel = [&](std::string_view when) {
        SCOPED_TRACE(when);
        Settle();
        EXPECT_FALSE(Sees("PaymentSheet/cancel")) << "no purchase of the life lifter";
        if (Sees("PaymentSheet/cancel")) {
            Tap("PaymentSheet/cancel");
            Settle();
            (void)TakeErrors();
        }
        ASSERT_TRUE(IsOpen(ModalsType::OutOfMovesGacha)) << "the wheel";
        EXPECT_EQ(pages.CurrentPage(), 0);
        Tap("OutOfMovesGacha/close");
        Settle();
        ASSERT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));
    };

    Await("the turn from the life lifter back to the wheel",
          [&] { return pages.IsSettling() && pages.CurrentPage() == 0 && pages.ShownPage() == 0; });
    Resolve<IEventDispatcher>().TriggerEvent(
        TopBarController::ChangeTemporaryVisibilityEvent(TopBarWidgets::Coins, true, 0));
    panel->Require<OutOfMovesViewPresenter>().UpdateContent(OutOfMovesViewContentMode::NonCompetitiveEventLoss,
                                                            {.LostGameEventScore = 6}, false);
    Await("the page come in", [&] { return Sees("OutOfMovesPanel/warning") && !pages.IsSettling(); });
    ASSERT_EQ(pages.CurrentPage(), 0);
    click(spin(), 0);
    opensTheWheel("as the page comes in");

    Await("the wheel's card at rest", [&] { return pages.CurrentPage() == 0 && !pages.IsSettling(); });
    click(spin(), 60);
    opensTheWheel("at rest");

    Await("a turn", [&] { return pages.IsSettling() && pages.CurrentPage() == 1 && pages.ShownPage() == 0; });
    driver->Tap(spin());
    opensTheWheel("as the strip turns");
}

// As a window sends them: the mouse moves onto a card's button with no button held, rests there while the player
// reads, then presses and releases in one frame. The card under the mouse stays however long it rests, and the click
// opens that card's own offer; once the mouse has left, the strip pages on, and the next card it rests on is held too.
TEST_F(BannersTest, TheCardUnderARestingMouseStaysAndItsClickOpensItsOwnOffer) {
    BannerContainer& strip = OpenOutOfMovesOnline();
    PageSnap& pages = PagesOf(strip);
    ASSERT_EQ(strip.BannerItemsCount(), 3);
    Input& input = System<Input>();
    const auto restAndClick = [&](std::string_view button) {
        const Vec2 at = driver->TapPoint(button).value();
        input.PointerMove(at);
        Pass(9);
        EXPECT_TRUE(strip.IsPointedAt());
        EXPECT_FALSE(pages.IsSettling());
        input.PointerDown(at);
        input.PointerUp(at);
        Frames(1);
        Settle();
    };

    restAndClick("BannerOutOfMovesGacha/button");
    EXPECT_EQ(pages.CurrentPage(), 0) << "the wheel's card stayed under the mouse";
    EXPECT_TRUE(IsOpen(ModalsType::OutOfMovesGacha)) << "its Spin opens the wheel";
    Tap("OutOfMovesGacha/close");
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));

    EXPECT_FALSE(strip.IsPointedAt()) << "the mouse is on the wheel's close button, off the strip";
    Await("the life lifter's card", [&] { return pages.CurrentPage() == 2 && !pages.IsSettling(); });
    restAndClick("BannerLifeLifter/button");
    EXPECT_EQ(pages.CurrentPage(), 2);
    Await("the store's sheet", [&] { return Sees("PaymentSheet/cancel"); });
    EXPECT_EQ(TextOf("PaymentSheet/sheet/product/name"), "Life lifter");
    Tap("PaymentSheet/cancel");
    Settle();
    EXPECT_THAT(TakeErrors(), IsEmpty()) << "a Cancel on the sheet is the player's choice, not a failure";
}

// As a touch screen sends them: a finger presses and lifts with no move in between, or drags, and the pointer stays
// where it lifted. A finger on the strip holds its card; once lifted, from a dot, a card's face or a drag, the strip
// pages on by itself as before.
TEST_F(BannersTest, AFingerHoldsTheCardOnlyWhileItTouchesTheStrip) {
    BannerContainer& strip = OpenOutOfMovesOnline();
    PageSnap& pages = PagesOf(strip);
    ASSERT_EQ(strip.BannerItemsCount(), 3);
    Input& input = System<Input>();
    const auto onScreen = [](const Node& node) {
        return System<Renderer>().ViewOf(node).ScreenBounds(node.LocalRect(), node.WorldMatrix());
    };
    const auto pagesOnFrom = [&](int page, std::string_view after) {
        EXPECT_TRUE(onScreen(strip.GetNode()).Contains(input.PointerPosition())) << "the finger lifted on the strip";
        EXPECT_FALSE(strip.IsPointedAt()) << after;
        Await(fmt::format("the next page after {}", after), [&] { return pages.CurrentPage() == (page + 1) % 3; });
    };

    const auto& dots = strip.GetNode().Find("dots")->Require<PaginationView>().Dots();
    ASSERT_EQ(dots.size(), 3u);
    driver->Tap(onScreen(dots[2]->GetNode()).Center());
    ASSERT_EQ(pages.CurrentPage(), 2) << "the dot turned to its page";
    pagesOnFrom(2, "a tap on a dot");

    Await("a card at rest", [&] { return !pages.IsSettling(); });
    const Vec2 face = onScreen(*strip.GetNode().Find("pages")).Center();
    input.PointerDown(face);
    Pass(9);
    const int held = pages.CurrentPage();
    EXPECT_TRUE(strip.IsPointedAt());
    EXPECT_FALSE(pages.IsSettling()) << "the card under the finger stays";
    input.PointerUp(face);
    Frames(1);
    pagesOnFrom(held, "a press on a card's face");

    Await("a card at rest", [&] { return !pages.IsSettling(); });
    const int from = pages.CurrentPage();
    const int dragged = from < 2 ? from + 1 : from - 1;
    driver->Drag(face, face + Vec2{from < 2 ? -150.0f : 150.0f, 0}, 8);
    Await("the drag's page", [&] { return !pages.IsSettling(); });
    ASSERT_EQ(pages.CurrentPage(), dragged) << "the drag turned one page";
    pagesOnFrom(dragged, "a drag");
}

TEST_F(BannersTest, TheWheelAndBoardBannersRunTheOutOfMovesActions) {
    SetOnline(false);
    OpenOutOfMoves();
    Strip("OutOfMovesPanel/banners").ToggleButtonClicked(1);
    Tap("BannerShowBoard/button");
    EXPECT_EQ(Popup<OutOfMovesController>(ModalsType::LevelOutOfMoves).CurrentContentMode(),
              OutOfMovesViewContentMode::ShowMatch3Board);
}

TEST_F(BannersTest, TheLifeLifterBannerBuysTheLiftAndBringsTheOutOfMovesPopUpBack) {
    SetOnline(true);
    SetLifeLifterApplied(false);
    OpenOutOfMoves();
    auto& lives = Resolve<ILivesManager>();
    const int cap = lives.MaxLives();
    Strip("OutOfMovesPanel/banners").ToggleButtonClicked(2);
    Settle();
    Tap("BannerLifeLifter/button");
    Pay();
    EXPECT_FALSE(IsOpen(ModalsType::LevelOutOfMoves)) << "the purchase hides the pop-up";
    // The lift skips the claim: the purchase pop-up closes by itself on success.
    Await("the lift", [&] { return lives.LifeLifterApplied(); });
    SpinTheBonusWheel();
    EXPECT_EQ(lives.MaxLives(), cap + 2);
    EXPECT_TRUE(IsOpen(ModalsType::LevelOutOfMoves)) << "the end of the flow shows it again";
    EXPECT_FALSE(Sees("BannerLifeLifter")) << "an applied lift is not offered again";
}

TEST_F(BannersTest, OutOfLivesOnlineOffersTheLiftInPlaceOfTheAskButton) {
    WinUpToTheTeams(Resolve<LocationManager>(), Resolve<IPlayerManager>().Player());
    SpendAllLives();
    SetLifeLifterApplied(false);
    auto& popup = Popup<NoMoreLivesController>(ModalsType::MapNoMoreLives);
    popup.Setup("", nullptr, {}, {});
    popup.ShowModal();
    Settle();
    EXPECT_TRUE(Sees("OutOfLivesModal/banners"));
    EXPECT_TRUE(Sees("BannerAskForLives/button"));
    Strip("OutOfLivesModal/banners").ToggleButtonClicked(1);
    EXPECT_TRUE(Sees("BannerLifeLifter/button"));
    EXPECT_FALSE(Sees("OutOfLivesModal/ask"));
    popup.HideModal();
    Settle();

    SetOnline(false);
    popup.ShowModal();
    Settle();
    EXPECT_FALSE(Sees("OutOfLivesModal/banners")) << "an empty strip is hidden";
    popup.HideModal();
    Settle();
}

TEST_F(BannersTest, APromotionsBannerJoinsWhileTheStripHasRoomAndItsTapShowsThePromotion) {
    auto& cities = Resolve<ILocationManager>();
    for (int number = 1; number <= 5; ++number) {
        const std::string uid = fmt::format("paris{}", number);
        cities.InitStateOfLocation(cities.GetLocationUidByLevelUid(uid));
        cities.GetLevelState(uid)->Stage = std::max(cities.GetLevelState(uid)->Stage, 1);
    }
    auto& promotions = Resolve<PromotionManager>();
    promotions.Refresh();
    ASSERT_TRUE(promotions.ActivePromotions().contains("starter_pack"));
    Await("its banner", [&] { return promotions.FindPromotion("starter_pack")->ShouldShowBanner(); });
    SetOnline(true);
    SetLifeLifterApplied(false);
    EXPECT_THAT(Fill(BannerPlacement::OutOfMoves, 3),
                ElementsAre("BannerOutOfMovesGacha", "BannerShowBoard", "BannerLifeLifter"))
        << "the built-in banners fill the strip";
    EXPECT_THAT(Fill(BannerPlacement::OutOfMoves, 4),
                ElementsAre("BannerOutOfMovesGacha", "BannerShowBoard", "BannerLifeLifter", "PromoStarterPackBanner"));
    SetOnline(false);
    EXPECT_THAT(Fill(BannerPlacement::OutOfMoves, 4), ElementsAre("BannerOutOfMovesGacha", "BannerShowBoard"));

    // Each good as an icon and its amount, in the order shown.
    const auto goods = [this](std::string_view items, std::string_view count) {
        std::vector<std::pair<std::string, std::string>> shown;
        for (Node* item : driver->FindVisible(items))
            shown.emplace_back(item->Find("icon")->Require<Image>().sprite.Name(),
                               item->Find(count)->Require<Text>().GetText());
        return shown;
    };
    SetOnline(true);
    Await("its view", [&] { return promotions.FindPromotion("starter_pack")->IsModalNullOrReady(); });
    promotions.ShowPromotionModal("starter_pack", std::nullopt);
    Await("the pack", [&] { return IsOpen(ModalsType::GenericPromo); });
    Settle();
    const auto inThePopUp = goods("PromoStarterPack/items/PackRewardItem", "count/label");
    ASSERT_EQ(inThePopUp.size(), 4u) << "coins, hammers, bombs and lives";
    Tap("GenericPromoModal/close");

    OpenOutOfMoves();
    BannerContainer& strip = Strip("OutOfMovesPanel/banners");
    ASSERT_EQ(strip.BannerItemsCount(), 4);
    strip.ToggleButtonClicked(3);
    Settle();
    EXPECT_EQ(TextOf("PromoStarterPackBanner/buy/label"), "$4.99");
    EXPECT_EQ(goods("PromoStarterPackBanner/rewards/PackBannerRewardItem", "count"), inThePopUp)
        << "the card lists the goods of the pack's pop-up";
    EXPECT_EQ(inThePopUp.front().second, "2 500") << "grouped as the wallet writes coins";
    EXPECT_EQ(TextOf("OutOfMovesPanel/banners/titleHolder/label"), "Starter pack");
    const int64_t coins = Coins();
    Tap("PromoStarterPackBanner/buy");
    Pay();
    EXPECT_FALSE(IsOpen(ModalsType::LevelOutOfMoves));
    Await("the purchase", [&] { return Sees("IapPurchaseModal/success/ok"); });
    Tap("IapPurchaseModal/success/ok");
    Await("the reward", [&] { return Sees("CurrenciesRewardModal/collect"); });
    Tap("CurrenciesRewardModal/collect");
    SpinTheBonusWheel();
    EXPECT_GE(Coins(), coins + 2500);
    EXPECT_FALSE(promotions.ActivePromotions().contains("starter_pack")) << "a bought pack ends its promotion";
}

// The daily basket's offer brings its card to the strips: a tap on it buys the basket's week, whose own success page
// closes the purchase, and the bought basket ends the offer and with it the card.
TEST_F(BannersTest, TheBasketsCardJoinsTheStripWhileItsOfferRunsAndBuysItsWeek) {
    auto& cities = Resolve<ILocationManager>();
    for (int number = 1; number <= 33; ++number) {
        const std::string uid = fmt::format("paris{}", number);
        cities.InitStateOfLocation(cities.GetLocationUidByLevelUid(uid));
        cities.GetLevelState(uid)->Stage = std::max(cities.GetLevelState(uid)->Stage, 1);
    }
    auto& promotions = Resolve<PromotionManager>();
    promotions.Refresh();
    ASSERT_TRUE(promotions.ActivePromotions().contains("promo_baskets_nonpayer"));
    Await("its banner", [&] { return promotions.FindPromotion("promo_baskets_nonpayer")->ShouldShowBanner(); });
    SetOnline(true);
    SetLifeLifterApplied(true);
    const auto strip = Fill(BannerPlacement::OutOfLives);
    ASSERT_THAT(strip, testing::Contains("PromoBasketBanner"));

    SpendAllLives();
    auto& popup = Popup<NoMoreLivesController>(ModalsType::MapNoMoreLives);
    popup.Setup("", nullptr, {}, {});
    popup.ShowModal();
    Settle();
    BannerContainer& shown = Strip("OutOfLivesModal/banners");
    ASSERT_EQ(shown.BannerItemsCount(), static_cast<int>(strip.size()));
    // The strip stands its cards in their views' order.
    for (int page = 0; page < shown.BannerItemsCount() && !Sees("PromoBasketBanner/buy"); ++page) {
        shown.ToggleButtonClicked(page);
        Settle();
    }
    if (const char* folder = std::getenv("TAMSPRIG_FILM_DIR"))
        System<FileSystem>().Write(Path(folder) / "basket-card.png", System<Renderer>().Screenshot().EncodePng());
    EXPECT_EQ(TextOf("OutOfLivesModal/banners/titleHolder/label"), "Traveller's basket");
    EXPECT_EQ(TextOf("PromoBasketBanner/buy/label"), "$4.99");
    Tap("PromoBasketBanner/buy");
    Await("the store's sheet", [&] { return Sees("PaymentSheet/buy"); });
    Tap("PaymentSheet/buy");
    Await("the basket's page", [&] { return Sees("SuccessBasket/ok"); });
    Tap("SuccessBasket/ok");
    Settle();
    auto& baskets = Resolve<IAPBasketManager>();
    baskets.RefreshAll();
    EXPECT_EQ(baskets.Find("weekly")->State(), BasketState::ReadyToClaim);
    promotions.Refresh();
    EXPECT_FALSE(promotions.ActivePromotions().contains("promo_baskets_nonpayer")) << "a bought basket ends its offer";
    EXPECT_THAT(Fill(BannerPlacement::OutOfLives), testing::Not(testing::Contains("PromoBasketBanner")));
}

TEST(BannerItemTest, BoostersCountATimedOneOnceLeaveOutTheLivesAndCoinsTakeTheFirstCoinReward) {
    const auto config = TestConfig::Of(R"yaml(
IAPStoreMarketItemConfig:
  pack: {RewardOrdered: {Reward: [{Uid: bomb, Count: 3}, {Uid: bomb_inf, Count: 60}, {Uid: life_inf, Count: 120},
                                  {Uid: regular, Count: 500}, {Uid: regular, Count: 9}]}}
  plain: {Name: PLAIN}
)yaml");
    const auto& products = config->Get<FBConfig::IAPStoreMarketItemConfig>();
    const auto rewards = products.Find("pack").RewardOrdered();
    EXPECT_EQ(IAPBannerItem::GetRewardsNumber(rewards, SubtitleType::Boosters), 4);
    EXPECT_EQ(IAPBannerItem::GetRewardsNumber(rewards, SubtitleType::Coins), 500);
    EXPECT_EQ(IAPBannerItem::GetRewardsNumber(products.Find("plain").RewardOrdered(), SubtitleType::Coins), 0);
}

}  // namespace
}  // namespace QFN
