#include <gmock/gmock.h>

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"
#include "currency/Currencies.h"
#include "economy/lives/LivesManager.h"
#include "economy/ui/topbar/TopBarWidgets.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "economy/wheel/GachaManager.h"
#include "economy/wheel/GachaPopups.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Window.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "hud/GenericHudManager.h"
#include "level/popups/OutOfMovesViewPresenter.h"
#include "net/TimeManager.h"
#include "platform/ads/VideoAdsPresenter.h"
#include "support/LevelFixture.h"
#include "ui/framework/modals/IModalsManager.h"
#include "util/NumberFormatExtension.h"

namespace QFN {
namespace {

/// A level lost for good comes back to the start-level pop-up, as a retry with the level's goals.
class RetryTest : public LevelFixture {
protected:
    /// A board whose one move cannot reach its goal of reds.
    void OpenHopelessBoard() {
        OpenBoard({.Picture = "G Y B G Y / Y B G Y B / B G Y B G / G Y B R G / Y R R B Y",
                   .Goals = {{Match3::GoalType::Red, 50}},
                   .Moves = 1});
    }
    /// Plays the hopeless board's move, which runs the level out of moves.
    void SpendTheOnlyMove() {
        OpenHopelessBoard();
        Move();
        Settle();
    }
    void LoseForGood() {
        SpendTheOnlyMove();
        if (IsOpen(ModalsType::LevelOutOfMoves)) Tap("OutOfMovesPanel/close");
        if (IsOpen(ModalsType::OutOfMovesBoosterOfferModal)) Tap("OutOfMovesBoosterOfferModal/close");
        Pass(3);
        Settle();
    }
    /// Taps through what the end of a level leaves open, up to the map with no pop-up over it.
    void BackToTheMap() {
        for (int i = 0; i < 8 && !(Resolve<IScreensManager>().GetCurrentScreenType() == ScreenType::MapScreen &&
                                   !Resolve<IModalsManager>().IsShowingAModal(true));
             ++i) {
            for (const char* close : {"OutOfMovesPanel/close", "OutOfMovesBoosterOfferModal/close",
                                      "StartLevelModal/close", "LevelSuccessModal/go", "LevelSuccessModal/skip"})
                if (Sees(close)) {
                    Tap(close);
                    break;
                }
            Pass(2);
            Settle();
        }
    }
    [[nodiscard]] TopBarController& TopBar() {
        return *Resolve<GenericHudManager>().GetNode().GetInChildren<TopBarController>(true);
    }
    /// Wherever the coins are seen, over the level's pop-ups or on the map, they tell the wallet once they have
    /// settled.
    void ExpectCoinsAgree(std::string_view when) {
        auto& coins = dynamic_cast<WalletTopBarWidget&>(*TopBar().Widget(2));
        if (!coins.GetNode().Find("body")->IsActiveInTree()) return;
        EXPECT_EQ(coins.ShownCoins(), ToCurrency(Resolve<IWalletManager>().Balance().GetValueFor("regular"))) << when;
    }
    /// What the map says of itself on arrival; it is not the pop-up's.
    void TakeMapErrors() {
        for (const std::string& error : TakeErrors()) {
            EXPECT_THAT(error, testing::AnyOf(testing::HasSubstr("AudioSettings duplicate key error"),
                                              testing::HasSubstr("is the first level in LevelConfig"),
                                              testing::HasSubstr("level available to play with stage == 0")));
        }
    }
    /// Loses a hopeless board's only move and lets the out-of-moves page lift the top bar's coins over it.
    TopBarWidget& TheCoinsOverTheLossPage() {
        auto& bar = *Resolve<GenericHudManager>().GetNode().GetInChildren<TopBarController>(true);
        OpenHopelessBoard();
        Move();
        Settle();
        EXPECT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));
        Pass(1.5);
        return *bar.Widget(2);
    }
};

TEST_F(RetryTest, ALostLevelOffersARetryWithItsGoalsAndItsCloseLeaves) {
    LoseForGood();
    ASSERT_TRUE(IsOpen(ModalsType::LevelStart));
    EXPECT_EQ(TextOf("StartLevelModal/play/label"), "Try again");
    EXPECT_EQ(TextOf("StartLevelModal/ribbon/title"), "Level 3");
    EXPECT_THAT(TextOf("StartLevelModal/goals/row1/item/number"), testing::MatchesRegex("[1-9][0-9]* left"))
        << "what is left of the goal";
    EXPECT_FALSE(Sees("StartLevelModal/tiers"));
    Shot("retry");

    // On the map the level's start form comes back.
    Tap("StartLevelModal/close");
    EXPECT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MapScreen);
    EXPECT_EQ(TextOf("StartLevelModal/play/label"), "Play");
    TakeMapErrors();
}

// The lives stand over the retry; a video for a booster lowers them, and one closed before its end gives them back.
TEST_F(RetryTest, AVideoClosedEarlyFromTheRetryBringsTheLivesBack) {
    // The video's booster is offered once the third level is passed.
    Resolve<IAccountManager>().Profile().SetHighestPassedLevelId("paris3");
    Await("a loaded video", [&] { return Resolve<VideoAdsPresenter>().IsReady(); });
    LoseForGood();
    ASSERT_TRUE(IsOpen(ModalsType::LevelStart));
    TopBarWidget& lives = *TopBar().Widget(0);
    Settle();
    EXPECT_TRUE(lives.TemporaryShown) << "over the retry";

    ASSERT_TRUE(Sees("StartLevelModal/boosters/video"));
    Tap("StartLevelModal/boosters/video");
    Settle();
    EXPECT_FALSE(lives.TemporaryShown) << "under the video";
    Await("the video", [&] { return Sees("RewardedAdOverlay/film") && !Sees("RewardedAdOverlay/loading"); });
    Tap("RewardedAdOverlay/close");
    Settle();
    EXPECT_FALSE(Sees("RewardedAdOverlay"));
    EXPECT_TRUE(IsOpen(ModalsType::LevelStart));
    EXPECT_TRUE(lives.TemporaryShown) << "back over the retry";
}

TEST_F(RetryTest, TryAgainPlaysTheLevelOnceMore) {
    LoseForGood();
    ASSERT_TRUE(IsOpen(ModalsType::LevelStart));
    Tap("StartLevelModal/play");
    Finger().AwaitRest();
    EXPECT_FALSE(IsOpen(ModalsType::LevelStart));
    EXPECT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::LevelScreen);
    EXPECT_FALSE(Attempt().HasWon());
}

// Back on the map after a loss and its pop-ups, the top bar tells the lives and coins that the player has: a surplus
// that a gift gave beyond the cap beside a full heart, no countdown while the lives are full, and the coins' balance.
TEST_F(RetryTest, AfterALossTheTopBarShowsTheLivesWithinTheirCapAndTheCoins) {
    auto& lives = Resolve<LivesManager>();
    lives.AddLife({.Count = 2, .Hidden = true, .IsIgnoreCap = true});
    ASSERT_EQ(lives.GetNumberOfLives(), lives.MaxLives() + 2);
    LoseForGood();
    // The retry, then the level's start form that comes back in its place.
    for (int i = 0; i < 2 && IsOpen(ModalsType::LevelStart); ++i) {
        Tap("StartLevelModal/close");
        Pass(1);
    }
    ASSERT_FALSE(IsOpen(ModalsType::LevelStart));
    Pass(2);
    Settle();
    EXPECT_EQ(lives.GetNumberOfLives(), lives.MaxLives() + 1) << "the loss cost one life";
    EXPECT_LE(lives.GetNumberOfLives(), lives.MaxLivesWithCap());

    auto& bar = *Resolve<GenericHudManager>().GetNode().GetInChildren<TopBarController>(true);
    const Node& heart = bar.Widget(0)->GetNode();
    const auto text = [](const Node& widget, std::string_view name) {
        return widget.Find(name)->Require<Text>().GetText();
    };
    Shot("after-loss");
    EXPECT_TRUE(Sees("heartNumber"));
    EXPECT_EQ(text(heart, "heartNumber"), std::to_string(lives.MaxLives()));
    EXPECT_EQ(text(heart, "surplus/label"), "+1");
    EXPECT_TRUE(heart.Find("full")->IsActive());
    EXPECT_FALSE(heart.Find("timer")->IsActive()) << "no life is missing, so none is on its way";

    auto& coins = dynamic_cast<WalletTopBarWidget&>(*bar.Widget(2));
    EXPECT_TRUE(coins.GetNode().Find("body")->IsActiveInTree());
    EXPECT_EQ(coins.ShownCoins(), ToCurrency(Resolve<IWalletManager>().Balance().GetValueFor("regular")));
    TakeMapErrors();
}

// The lucky wheel in the middle of a loss's pages, with the prize it gives and the pop-up that hands it over: back on
// the map the lives, stars and coins of the top bar are still those that the player has.
TEST_F(RetryTest, AfterALossTheWheelAndItsPrizeTheTopBarShowsWhatThePlayerHas) {
    SpendTheOnlyMove();
    ASSERT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));
    Tap("BannerOutOfMovesGacha/button");
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::OutOfMovesGacha));
    Shot("chain-wheel");
    Tap("OutOfMovesGacha/spin");
    Pass(8);
    Settle();
    if (IsOpen(ModalsType::GachaClaim)) {
        Shot("chain-prize");
        Tap("GachaClaimModal/claim");
        Pass(4);
        Settle();
    }
    if (IsOpen(ModalsType::OutOfMovesGacha)) {
        Tap("OutOfMovesGacha/close");
        Settle();
    }
    // Five moves won on the wheel are played out on the board first.
    for (int i = 0; i < 5 && !IsOpen(ModalsType::LevelOutOfMoves) && !Attempt().HasWon(); ++i) {
        Move();
        Settle();
    }
    ASSERT_FALSE(Attempt().HasWon());
    // The wheel once more, now waiting for its next free spin or asking a price.
    ASSERT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));
    Tap("BannerOutOfMovesGacha/button");
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::OutOfMovesGacha));
    EXPECT_TRUE(Sees("OutOfMovesGacha/cooldown"));
    Shot("chain-wheel-cooldown");
    Tap("OutOfMovesGacha/close");
    Settle();
    for (int i = 0; i < 4 && !(Resolve<IScreensManager>().GetCurrentScreenType() == ScreenType::MapScreen &&
                               !Resolve<IModalsManager>().IsShowingAModal(true));
         ++i) {
        if (IsOpen(ModalsType::LevelOutOfMoves)) Tap("OutOfMovesPanel/close");
        if (IsOpen(ModalsType::OutOfMovesBoosterOfferModal)) Tap("OutOfMovesBoosterOfferModal/close");
        if (IsOpen(ModalsType::LevelStart)) Tap("StartLevelModal/close");
        Pass(2);
        Settle();
    }
    ASSERT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MapScreen);
    ASSERT_FALSE(Resolve<IModalsManager>().IsShowingAModal(true));
    Shot("chain-map");

    auto& bar = *Resolve<GenericHudManager>().GetNode().GetInChildren<TopBarController>(true);
    const auto text = [](const Node& widget, std::string_view name) {
        return widget.Find(name)->Require<Text>().GetText();
    };
    auto& lives = Resolve<LivesManager>();
    const Node& heart = bar.Widget(0)->GetNode();
    EXPECT_TRUE(heart.IsActiveInTree());
    EXPECT_EQ(text(heart, "heartNumber"), std::to_string(std::min(lives.GetNumberOfLives(), lives.MaxLives())));
    const Node& stars = bar.Widget(1)->GetNode();
    EXPECT_TRUE(stars.IsActiveInTree());
    EXPECT_EQ(text(stars, "number"), std::to_string(Resolve<IAccountManager>().Profile().Trophies));
    auto& coins = dynamic_cast<WalletTopBarWidget&>(*bar.Widget(2));
    EXPECT_TRUE(coins.GetNode().Find("body")->IsActiveInTree()) << "the coins stay on the bar after the wheel";
    EXPECT_EQ(coins.ShownCoins(), ToCurrency(Resolve<IWalletManager>().Balance().GetValueFor("regular")));
    TakeMapErrors();
}

// The lives rise over the level's screen while a life flies in (the lucky wheel's, after a loss) and while the retry
// asks for them. The level's top band is full, so they stand below it: clear of the moves, the goals and the
// character, with the life landing on their heart there. They come and go there, never over the moves on their way.
// Back on the map they are at home in the bar again.
TEST_F(RetryTest, OnTheLevelTheRisenLivesStandBelowTheTopBandAndTheirLifeLandsThere) {
    auto& bar = *Resolve<GenericHudManager>().GetNode().GetInChildren<TopBarController>(true);
    TopBarWidget& lives = *bar.Widget(0);
    const Rect home = lives.GetNode().WorldRect();
    const auto band = [this] {
        std::vector<Rect> rects;
        for (const char* name : {"LevelScreen/moves", "LevelScreen/goals", "LevelScreen/character"})
            rects.push_back(driver->FindVisible(name).at(0)->WorldRect());
        return rects;
    };
    const auto expectClearOf = [&lives](const std::vector<Rect>& rects, std::string_view when) {
        const Rect pill = lives.GetNode().WorldRect();
        for (const Rect& rect : rects) {
            EXPECT_FALSE(pill.Overlaps(rect)) << when << ": the lives at " << pill.x << "," << pill.y;
            EXPECT_LT(pill.Max().y, rect.Min().y) << when << ": below the band";
        }
    };

    OpenHopelessBoard();
    const std::vector<Rect> level = band();
    Move();
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));
    ASSERT_FALSE(lives.IsShown());

    const Rect moves = level.front();
    int framesOverTheMoves = 0, framesSeen = 0;
    std::optional<Rect> overTheMoves;
    const auto watchTheMoves = [&] {
        if (!Driver::IsSeen(lives.GetNode())) return;
        ++framesSeen;
        const Rect pill = lives.GetNode().WorldRect();
        if (!pill.Overlaps(moves)) return;
        ++framesOverTheMoves;
        if (!overTheMoves) overTheMoves = pill;
    };
    const Prize life{.Type = GachaPrizeType::Life, .Value = 1};
    Resolve<GachaManager>().ClaimPrize(&life, "free", "paris3", TransactionTag::GachaSpin_OutOfMoves);
    std::optional<Vec3> landed;
    for (int frame = 0; frame < 600; ++frame) {
        Frames(1);
        watchTheMoves();
        const std::vector<Node*> icons = driver->FindVisible("lifeGenericPrefab");
        if (icons.empty() && landed) break;
        for (Node* icon : icons) landed = icon->WorldPosition();
    }
    ASSERT_TRUE(landed) << "a life flew";
    ASSERT_TRUE(lives.IsOnTop());
    expectClearOf(level, "a life flies in");
    const Rect heart = lives.GetNode().Find("icon")->WorldRect();
    EXPECT_TRUE(heart.Contains(Vec2(*landed)))
        << "the life landed at " << landed->x << "," << landed->y << ", not on " << heart.x << "," << heart.y;
    // The count goes up, and the lives go.
    for (int frame = 0; frame < 180; ++frame) {
        Frames(1);
        watchTheMoves();
    }
    EXPECT_FALSE(lives.IsOnTop()) << "home once the life is counted";
    EXPECT_FALSE(Driver::IsSeen(lives.GetNode()));
    EXPECT_GT(framesSeen, 30);
    EXPECT_EQ(framesOverTheMoves, 0) << "the lives at " << overTheMoves->x << "," << overTheMoves->y << " "
                                     << overTheMoves->width << "x" << overTheMoves->height << ", the moves at "
                                     << moves.x << "," << moves.y << " " << moves.width << "x" << moves.height;
    Pass(1);
    Settle();

    for (int i = 0; i < 3 && !IsOpen(ModalsType::LevelStart); ++i) {
        if (IsOpen(ModalsType::LevelOutOfMoves)) Tap("OutOfMovesPanel/close");
        if (IsOpen(ModalsType::OutOfMovesBoosterOfferModal)) Tap("OutOfMovesBoosterOfferModal/close");
        Pass(3);
        Settle();
    }
    ASSERT_TRUE(IsOpen(ModalsType::LevelStart));
    ASSERT_TRUE(lives.IsOnTop()) << "the retry lifts the lives";
    expectClearOf(level, "the retry");
    const Rect title = driver->FindVisible("StartLevelModal/ribbon/title").at(0)->WorldRect();
    EXPECT_FALSE(lives.GetNode().WorldRect().Overlaps(title)) << "clear of the retry's title";
    Shot("retry-lives");

    Tap("StartLevelModal/close");
    Pass(2);
    Settle();
    ASSERT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MapScreen);
    EXPECT_EQ(lives.GetNode().WorldRect(), home) << "at home on the map";
    TakeMapErrors();
}

// The coins rise over the level's screen with the loss's pages, and while coins fly in from the wheel. The character
// keeps the top band's corner where the coins stand on the map, so they stand below it: clear of the character, the
// moves and the goals, and of the page's close button.
TEST_F(RetryTest, OnTheLevelTheRisenCoinsStandClearOfTheCharacter) {
    auto& bar = *Resolve<GenericHudManager>().GetNode().GetInChildren<TopBarController>(true);
    TopBarWidget& coins = *bar.Widget(2);
    OpenHopelessBoard();
    std::vector<std::pair<std::string, Rect>> band;
    for (const char* name : {"LevelScreen/moves", "LevelScreen/goals", "LevelScreen/character"})
        band.emplace_back(name, driver->FindVisible(name).at(0)->WorldRect());
    Move();
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));
    band.emplace_back("the close button", driver->FindVisible("OutOfMovesPanel/close").at(0)->WorldRect());

    std::vector<std::string> covered;
    const auto look = [&](std::string_view when) {
        if (!Driver::IsSeen(coins.GetNode())) return;
        const Rect pill = coins.GetNode().WorldRect();
        for (const auto& [name, rect] : band) {
            const std::string note = fmt::format("{}: the coins at {}..{} x {}..{} over {}", when, pill.x, pill.Max().x,
                                                 pill.y, pill.Max().y, name);
            if (pill.Overlaps(rect) && std::ranges::find(covered, note) == covered.end()) covered.push_back(note);
        }
    };
    Pass(1.5);
    ASSERT_TRUE(coins.IsOnTop()) << "the page lifts the coins";
    look("the loss's page");
    Shot("page-coins");
    const Prize prize{.Type = GachaPrizeType::Regular, .Value = 50};
    Resolve<GachaManager>().ClaimPrize(&prize, "free", "paris3", TransactionTag::GachaSpin_OutOfMoves);
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        look("coins fly in");
    }
    EXPECT_THAT(covered, testing::IsEmpty());
    Tap("OutOfMovesPanel/close");
    EXPECT_FALSE(IsOpen(ModalsType::LevelOutOfMoves)) << "the close button took the tap";
    for (int i = 0; i < 3 && !IsOpen(ModalsType::LevelStart); ++i) {
        if (IsOpen(ModalsType::OutOfMovesBoosterOfferModal)) Tap("OutOfMovesBoosterOfferModal/close");
        Pass(3);
        Settle();
    }
    TakeMapErrors();
}

// On a level with the mascot, his place under the character leaves no room for the coins above the page: sent down
// past the close button, they lay on the page's rim among its lines. They stand below the page then, off its frame.
TEST_F(RetryTest, CrowdedAboveThePageTheRisenCoinsStandOffItsFrame) {
    auto& bar = *Resolve<GenericHudManager>().GetNode().GetInChildren<TopBarController>(true);
    TopBarWidget& coins = *bar.Widget(2);
    OpenHopelessBoard();
    Node& monkey = *driver->FindVisible("LevelScreen/character").at(0)->Parent()->Find("monkey");
    monkey.SetActive(true);
    Settle();
    ASSERT_TRUE(Driver::IsSeen(monkey)) << "the mascot stands under the character";
    Move();
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));
    Pass(1.5);
    Shot("page-coins-crowded");
    ASSERT_TRUE(coins.IsOnTop() && Driver::IsSeen(coins.GetNode())) << "the page lifts the coins";
    const Rect pill = coins.GetNode().WorldRect();
    for (const char* name : {"OutOfMovesPanel/window", "OutOfMovesPanel/close", "LevelScreen/character"}) {
        const Rect rect = driver->FindVisible(name).at(0)->WorldRect();
        EXPECT_FALSE(pill.Overlaps(rect))
            << "the coins at " << pill.x << ".." << pill.Max().x << " x " << pill.y << ".." << pill.Max().y << " over "
            << name << " at " << rect.x << ".." << rect.Max().x << " x " << rect.y << ".." << rect.Max().y;
    }
    EXPECT_FALSE(pill.Overlaps(monkey.WorldRect())) << "clear of the mascot";
    Tap("OutOfMovesPanel/close");
    EXPECT_FALSE(IsOpen(ModalsType::LevelOutOfMoves)) << "the close button took the tap";
    Resolve<IModalsManager>().HideAllModals();
    Settle();
    TakeMapErrors();
}

// The pages of a loss differ in height: the risen coins keep the place that they took on the first, beside the page's
// top or under the character, rather than leaping below the page on the next.
TEST_F(RetryTest, TheRisenCoinsKeepOnePlaceThroughTheLossPages) {
    TopBarWidget& coins = TheCoinsOverTheLossPage();
    ASSERT_TRUE(coins.IsOnTop() && Driver::IsSeen(coins.GetNode())) << "the page lifts the coins";
    // Where the coins stand against the page: over its top edge or under its bottom one.
    const auto against = [&] {
        const Rect pill = coins.GetNode().WorldRect();
        const Rect frame = driver->FindVisible("OutOfMovesPanel/window").at(0)->WorldRect();
        return fmt::format("{} the page", pill.Center().y > frame.Center().y ? "at the top of" : "under");
    };
    const std::string first = against();
    Shot("loss-page-1-coins");
    Node& panel = *driver->FindVisible("OutOfMovesPanel").at(0);
    for (const int lost : {12, 1200}) {
        SCOPED_TRACE(fmt::format("{} points at stake", lost));
        panel.Require<OutOfMovesViewPresenter>().UpdateContent(OutOfMovesViewContentMode::NonCompetitiveEventLoss,
                                                               {.LostGameEventScore = lost}, false);
        Resolve<IEventDispatcher>().TriggerEvent(
            TopBarController::ChangeTemporaryVisibilityEvent(TopBarWidgets::Coins, true, 0));
        Pass(1.5);
        Shot(fmt::format("loss-page-2-coins-{}", lost));
        ASSERT_TRUE(coins.IsOnTop() && Driver::IsSeen(coins.GetNode()));
        EXPECT_EQ(against(), first);
    }
    Resolve<IModalsManager>().HideAllModals();
    Settle();
    TakeMapErrors();
}

// A window turned wide while the coins stand risen over the page lays the top bar out anew: the coins take their
// place from where their home now is, where they took it from where the tall window had it and stood on the page's
// picture, over the fox and its drop.
TEST_F(RetryTest, AWindowTurnedWideLeavesTheRisenCoinsOffThePage) {
    TopBarWidget& coins = TheCoinsOverTheLossPage();
    ASSERT_TRUE(coins.IsOnTop() && Driver::IsSeen(coins.GetNode())) << "the page lifts the coins";
    Window& window = System<Window>();
    const PixelSize tall = window.Size();
    window.Resize({tall.height, tall.width});
    Pass(1.5);
    ASSERT_TRUE(Driver::IsSeen(coins.GetNode()));
    const Rect pill = Screen::BoundsOf(coins.GetNode());
    const auto page = driver->Bounds("OutOfMovesPanel/window");
    ASSERT_TRUE(page);
    EXPECT_FALSE(pill.Overlaps(*page)) << "the coins at " << pill.x << ".." << pill.Max().x << " x " << pill.y << ".."
                                       << pill.Max().y << " over the page at " << page->x << ".." << page->Max().x
                                       << " x " << page->y << ".." << page->Max().y;
    window.Resize(tall);
    Resolve<IModalsManager>().HideAllModals();
    Settle();
    TakeMapErrors();
}

/// A level lost, in a phone's window and in a laptop's.
class RetryInAWindowTest : public RetryTest, public testing::WithParamInterface<std::array<int, 2>> {
protected:
    void SetUp() override {
        options.engine.window.size = {GetParam()[0], GetParam()[1]};
        RetryTest::SetUp();
    }
};

// The out-of-moves wheel's prize page has no close button, and the coins rise over it as they do over the wheel: they
// stand where they stand on the other pages, at the window's top corner, and keep clear of its ribbon, its lines and
// its button.
TEST_P(RetryInAWindowTest, TheRisenCoinsLeaveTheLuckySpinsRibbonLinesAndButtonInSight) {
    auto& bar = *Resolve<GenericHudManager>().GetNode().GetInChildren<TopBarController>(true);
    TopBarWidget& coins = *bar.Widget(2);
    SpendTheOnlyMove();
    ASSERT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));
    Tap("BannerOutOfMovesGacha/button");
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::OutOfMovesGacha));
    // What the wheel does once it has stopped on coins: the prize's page over it, and the coins up for them.
    auto& claim = Popup<GachaClaimModalController>(ModalsType::GachaClaim);
    claim.Setup(Prize{.Type = GachaPrizeType::Regular, .Value = 50}, [] {}, GachaType::OutOfMoves);
    claim.ShowModal(ShowMode::Immediate, ModalsTags::Iap);
    Resolve<IEventDispatcher>().TriggerEvent(
        TopBarController::ChangeTemporaryVisibilityEvent(TopBarWidgets::Coins, true, 0));
    Pass(1.5);
    Settle();
    Shot(fmt::format("lucky-spin-coins-{}x{}", GetParam()[0], GetParam()[1]));
    ASSERT_TRUE(coins.IsOnTop() && Driver::IsSeen(coins.GetNode())) << "the coins are up";
    EXPECT_EQ(TextOf("GachaClaimModal/ribbon"), "Lucky spin!");

    const Rect pill = coins.GetNode().WorldRect();
    std::vector<std::pair<std::string, const Node*>> inSight;
    for (const Node* ribbon : driver->FindVisible("GachaClaimModal/ribbon")) inSight.emplace_back("the ribbon", ribbon);
    const auto walk = [&](const auto& self, const Node& node) -> void {
        for (const Node* child : node.Children()) {
            if (!child || !Driver::IsSeen(*child)) continue;
            if (const Text* text = child->Get<Text>()) {
                inSight.emplace_back(fmt::format("the text \"{}\"", text->GetText()), child);
            } else if (child->Get<Button>()) {
                inSight.emplace_back(fmt::format("the button {}", child->name), child);
            }
            self(self, *child);
        }
    };
    const Node& window = *driver->FindVisible("GachaClaimModal/window").at(0);
    walk(walk, window);
    for (const auto& [name, node] : inSight) {
        const Rect rect = node->WorldRect();
        EXPECT_FALSE(pill.Overlaps(rect))
            << "the coins at " << pill.x << ".." << pill.Max().x << " x " << pill.y << ".." << pill.Max().y << " over "
            << name << " at " << rect.x << ".." << rect.Max().x << " x " << rect.y << ".." << rect.Max().y;
    }
    // The corner that the close button takes on the other pages; a wide window draws the page for its height, and the
    // coins stay off it, at their own place.
    const Rect frame = window.WorldRect();
    EXPECT_GT(pill.Center().x, frame.Center().x) << "at the window's right";
    if (GetParam()[0] > GetParam()[1]) {
        EXPECT_FALSE(pill.Overlaps(frame)) << "beside the window";
    } else {
        EXPECT_LT(std::abs(pill.Max().x - frame.Max().x), frame.width / 4) << "by its edge";
        EXPECT_GT(pill.Max().y, frame.Max().y - frame.height / 3) << "in its upper part";
    }

    Tap("GachaClaimModal/claim");
    Pass(3);
    Settle();
    if (IsOpen(ModalsType::OutOfMovesGacha)) Tap("OutOfMovesGacha/close");
    Resolve<IModalsManager>().HideAllModals();
    Settle();
    TakeMapErrors();
}

INSTANTIATE_TEST_SUITE_P(Windows, RetryInAWindowTest, testing::Values(std::array{540, 960}, std::array{960, 540}));

// A loss given up through every page of the out-of-moves pop-up, after a look at the wheel and at the board, and then
// won on the retry's "Try again": the loss keeps the life that its first move spent and the win gives back the retry's.
// The saved game came from a clock ahead of this one (the lives filled "later"), and still the spent life takes its
// whole period to grow back, and the lives never pass their cap.
TEST_F(RetryTest, ALossGivenUpAndThenWonOnTryAgainCostsOneLifeThatGrowsBackInItsPeriod) {
    auto& lives = Resolve<LivesManager>();
    lives.SpendLife(true);
    lives.AddLife({.Hidden = true});
    ASSERT_TRUE(lives.HasMaxLives());
    Runtime::Current().ShiftDate(-600);
    Resolve<TimeManager>().SetLastServerTimeStamp(Resolve<TimeManager>().CurrentTimeStamp() - 600);
    const int full = lives.MaxLives();

    // One move, which matches blues and leaves the reds short; the retry's move lines the reds up.
    OpenBoard({.Picture = "G Y B G Y / Y B G Y B / B G Y B G / G Y B R G / Y R R B Y",
               .Goals = {{Match3::GoalType::Red, 3}},
               .Moves = 1});
    Swap({2, 1}, {3, 1});
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));
    EXPECT_EQ(lives.GetNumberOfLives(), full - 1) << "the first move spent a life";
    Tap("BannerOutOfMovesGacha/button");
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::OutOfMovesGacha));
    Tap("OutOfMovesGacha/close");
    Settle();
    Tap("OutOfMovesPanel/peek");
    Tap("OutOfMovesPanel/boardBack");
    Settle();
    for (int i = 0; i < 5 && !IsOpen(ModalsType::LevelStart); ++i) {
        ASSERT_LE(lives.GetNumberOfLives(), full);
        if (IsOpen(ModalsType::LevelOutOfMoves)) Tap("OutOfMovesPanel/close");
        if (IsOpen(ModalsType::OutOfMovesBoosterOfferModal)) Tap("OutOfMovesBoosterOfferModal/close");
        Pass(3);
        Settle();
    }
    ASSERT_TRUE(IsOpen(ModalsType::LevelStart));
    EXPECT_EQ(lives.GetNumberOfLives(), full - 1) << "the loss kept its life";

    Tap("StartLevelModal/play");
    Finger().AwaitRest();
    Swap({3, 0}, {3, 1});
    Settle();
    ASSERT_TRUE(Attempt().HasWon());
    BackToTheMap();
    ASSERT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MapScreen);
    EXPECT_EQ(lives.GetNumberOfLives(), full - 1) << "the win gave back the retry's life";
    const Node& heart = TopBar().Widget(0)->GetNode();
    EXPECT_EQ(heart.Find("heartNumber")->Require<Text>().GetText(), std::to_string(full - 1));
    EXPECT_FALSE(heart.Find("full")->IsActive());

    // Well past the moment the lives had filled, and short of a period since the life went.
    Runtime::Current().Step(1200);
    Frames(2);
    EXPECT_EQ(lives.GetNumberOfLives(), full - 1);
    Runtime::Current().Step(700);
    Frames(2);
    EXPECT_EQ(lives.GetNumberOfLives(), full);
    TakeMapErrors();
}

// Whatever the player does among a loss's pop-ups (buys moves and plays them, is sent to the shop for want of coins,
// spins the wheel, looks at the board, gives up), the coins that the top bar shows agree with the wallet wherever they
// are seen, and on the map at the end.
TEST_F(RetryTest, TheTopBarsCoinsAgreeWithTheWalletThroughAnyChainOfALosssPopUps) {
    using Step = std::function<void()>;
    const Step buyAndPlayOut = [this] {
        Tap("OutOfMovesPanel/buy");
        Settle();
        ExpectCoinsAgree("moves bought");
        PlayOut();
        Settle();
    };
    const Step toTheShop = [this] {
        Tap("OutOfMovesPanel/buy");
        Settle();
        ASSERT_TRUE(IsOpen(ModalsType::Store));
        ExpectCoinsAgree("the shop");
        Tap("StoreModal/close");
        Settle();
    };
    const Step spin = [this] {
        Tap("BannerOutOfMovesGacha/button");
        Settle();
        ASSERT_TRUE(IsOpen(ModalsType::OutOfMovesGacha));
        Tap("OutOfMovesGacha/spin");
        TakeTheWheelsPrize();
        ExpectCoinsAgree("the wheel");
        if (IsOpen(ModalsType::OutOfMovesGacha)) {
            Tap("OutOfMovesGacha/close");
            Settle();
        }
        if (!IsOpen(ModalsType::LevelOutOfMoves)) PlayOut();
        Settle();
    };
    const Step look = [this] {
        Tap("OutOfMovesPanel/peek");
        Tap("OutOfMovesPanel/boardBack");
        Settle();
    };
    const Step nextPage = [this] {
        Tap("OutOfMovesPanel/close");
        Pass(1);
        Settle();
    };
    struct Chain {
        std::string name;
        int64_t coins;
        std::vector<Step> steps;
    };
    const std::vector<Chain> chains{{"pages", 1300, {nextPage, nextPage}},
                                    {"two packs", 1300, {buyAndPlayOut, buyAndPlayOut, look, nextPage}},
                                    {"the shop", 150, {toTheShop, look, nextPage}},
                                    {"the wheel", 150, {spin, toTheShop, nextPage}}};
    for (const Chain& chain : chains) {
        SCOPED_TRACE(chain.name);
        auto& wallet = Resolve<WalletManager>();
        wallet.TransactionController().MakeTransaction(
            Transaction()
                .Earn(WalletCurrencies::REGULAR_CURRENCY,
                      chain.coins - wallet.Balance().GetValueFor(WalletCurrencies::REGULAR_CURRENCY))
                .SetIsHidden(true));
        SpendTheOnlyMove();
        ASSERT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));
        Pass(1.5);
        ExpectCoinsAgree("the first page");
        for (const Step& step : chain.steps) {
            if (!IsOpen(ModalsType::LevelOutOfMoves)) break;
            step();
            ExpectCoinsAgree("after a step");
        }
        BackToTheMap();
        ASSERT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MapScreen);
        auto& coins = dynamic_cast<WalletTopBarWidget&>(*TopBar().Widget(2));
        EXPECT_TRUE(coins.GetNode().Find("body")->IsActiveInTree()) << "the coins are on the map's bar";
        ExpectCoinsAgree("on the map");
        TakeMapErrors();
    }
}

}  // namespace
}  // namespace QFN
