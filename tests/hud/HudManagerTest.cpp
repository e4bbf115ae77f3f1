#include <gmock/gmock.h>

#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/PlayerProfileLocal.h"
#include "account/signin/PlatformManager.h"
#include "assets/resources/CurrencyIconsLoader.h"
#include "core/AppDefinesConverter.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/screens/IScreensManager.h"
#include "currency/Currencies.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/system/Window.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "hud/BottomBarController.h"
#include "hud/GenericHudManager.h"
#include "hud/HudDrivenComponents.h"
#include "hud/HudMenu.h"
#include "hud/HudOverlays.h"
#include "hud/NavigationBar.h"
#include "hud/Notifiers.h"
#include "support/EveryLanguage.h"
#include "support/PopupFixture.h"
#include "ui/framework/ITutorialPlaybackController.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"
#include "ui/widgets/orientation/WideWindowPlacement.h"
#include "ui/widgets/text/FloatingTexts.h"
#include "world/ScreenFlowButtons.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"
#include "world/globe/Globe.h"
#include "world/globe/SafeMapOpener.h"
#include "world/map/city/WonderMapPresenter.h"
#include "world/map/location/LocationController.h"
#include "world/map/location/MapCamera.h"
#include "world/map/markers/PlayerPin.h"
#include "world/map/markers/TradingCardManager.h"
#include "world/map/screen/MapFlow.h"
#include "world/map/screen/MapScreenViewPresenter.h"
#include "world/passport/PassportManager.h"
#include "world/poi/selfie/ArtSelfieMenuItem.h"
#include "world/wonders/MapPlaceable.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A feature button that counts what the base asks of it.
class CountingHudElement : public GenericHudDrivenHudComponent {
public:
    bool wanted = true, holdable = true;
    int shows = 0, hides = 0;

private:
    [[nodiscard]] bool CanBeTemporaryHidden() const override { return holdable; }
    [[nodiscard]] bool ShouldBeShown() override { return wanted; }
    void OnShow() override { ++shows; }
    void OnHide() override { ++hides; }
};

/// The started game on the globe, with the HUD's changes written down.
class HudManagerTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        ShowHudOnTheGlobe();
        Hud().HudShown.Add(&listener, [this](bool shown) { changes.push_back(shown); });
    }

    GenericHudManager& Hud() { return Resolve<GenericHudManager>(); }
    BottomBarController& Bar() { return *Hud().GetBottomBarController(); }
    void HideAtOnce() {
        Hud().TryToHide(true);
        Frames(3);
        changes.clear();
    }

    Object listener;
    std::vector<bool> changes;
};

// A frame asks of every part that the HUD draws whether a bubble opened it: the answers kept for the parts above it
// are those that each part alone gets, in whatever order they are asked.
TEST_F(HudManagerTest, WhatOpensForAWhileIsToldAlikeOfOnePartAndOfAFramesParts) {
    Node& within = Node::Create("within");
    Node& bar = Node::Create("bar", &within);
    Node& bubble = Node::Create("bubble", &bar);
    bubble.Add<SpeechBubbleActivator>();
    Node& label = Node::Create("label", &bubble);
    Node& letters = Node::Create("letters", &label);
    Node& button = Node::Create("button", &bar);
    Node& face = Node::Create("face", &button);
    Node& aside = Node::Create("aside");
    aside.Add<SpeechBubbleActivator>();
    Node& asideChild = Node::Create("asideChild", &aside);
    const std::pair<Node*, bool> parts[] = {{&letters, true}, {&face, false}, {&label, true},   {&button, false},
                                            {&bubble, true},  {&bar, false},  {&within, false}, {&asideChild, true}};
    for (const bool reversed : {false, true}) {
        OpenForAWhile open(within);
        std::vector order(std::begin(parts), std::end(parts));
        if (reversed) std::ranges::reverse(order);
        for (const auto& [node, expected] : order) {
            EXPECT_EQ(IsOpenForAWhile(*node, within), expected) << node->name;
            EXPECT_EQ(open(*node), expected) << node->name << (reversed ? ", asked last first" : "");
        }
    }
    within.Destroy();
    aside.Destroy();
}

TEST_F(HudManagerTest, ShowsOnTheGlobeAndGivesWayToEachPopup) {
    ASSERT_TRUE(Hud().IsHudVisible());
    EXPECT_TRUE(Bar().IsShown);
    EXPECT_EQ(Bar().CurrentlySelected(), BottomBarButtonType::Globe);

    Resolve<GenericModalFactory>().ShowWithOkButton("", "One");
    Resolve<GenericModalFactory>().ShowNoConnectionModal();
    Settle();
    EXPECT_FALSE(Hud().IsHudVisible());
    Tap("NoConnectionModal/ok");
    EXPECT_FALSE(Hud().IsHudVisible()) << "the first pop-up is still open";
    Tap("GenericModal/ok");
    EXPECT_TRUE(Hud().IsHudVisible());
    EXPECT_THAT(changes, ElementsAre(false, true));
}

TEST_F(HudManagerTest, ABurstOfRequestsEndsInItsLastAtTheNextFrame) {
    HideAtOnce();
    Hud().ShowHudDelayed();
    Hud().TryToHide(false);
    Hud().ShowHudDelayed();
    EXPECT_FALSE(Hud().IsHudVisible());
    Frames(3);
    EXPECT_THAT(changes, ElementsAre(true));

    Hud().TryToHide(false);
    Hud().ShowHudDelayed();
    Frames(3);
    EXPECT_THAT(changes, ElementsAre(true)) << "a hide taken back in its frame shows nothing";
}

TEST_F(HudManagerTest, ABlockHoldsAShowUntilItIsLifted) {
    HideAtOnce();
    Hud().BlockHud(true);
    Hud().ShowHudDelayed();
    Frames(10);
    EXPECT_THAT(changes, IsEmpty());

    Hud().BlockHud(false);
    Frames(3);
    EXPECT_THAT(changes, ElementsAre(true));
}

TEST_F(HudManagerTest, ATemporaryHideEndsATenthOfASecondAfterTheLastCall) {
    for (int frame = 0; frame < 30; ++frame) {
        Hud().TemporaryHide(false);
        Frames(1);
    }
    EXPECT_FALSE(Hud().IsHudVisible());
    EXPECT_TRUE(Bar().IsShown) << "the bottom bar stays when asked";
    Pass(0.15);
    EXPECT_TRUE(Hud().IsHudVisible());

    HideAtOnce();
    Hud().TemporaryHide(true);
    Pass(0.3);
    EXPECT_FALSE(Hud().IsHudVisible()) << "after a hide, the decision stays hidden";
    EXPECT_FALSE(Bar().IsShown);
}

TEST_F(HudManagerTest, ASecondInitListensOnce) {
    Hud().Init(App().Context());
    Hud().ShowHudDelayed();
    Frames(3);
    changes.clear();
    Resolve<GenericModalFactory>().ShowWithOkButton("", "One");
    Settle();
    Tap("GenericModal/ok");
    EXPECT_THAT(changes, ElementsAre(false, true));
}

TEST_F(HudManagerTest, TheBottomBarStaysBetweenTheGlobeAndAMapAndSelectsHome) {
    Pass(0.5);
    driver->Tap("bottomBar/home");
    Frames(1);
    ASSERT_TRUE(Resolve<IScreensManager>().IsTransitionInProgress());
    bool barStayed = true;
    while (Resolve<IScreensManager>().IsTransitionInProgress()) {
        barStayed = barStayed && Bar().IsShown;
        Frames(1);
    }
    Settle();
    (void)TakeErrors();  // The map of a new player logs some of its own.
    EXPECT_TRUE(barStayed);
    EXPECT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MapScreen);
    EXPECT_TRUE(Hud().IsHudVisible());
    EXPECT_EQ(Bar().CurrentlySelected(), BottomBarButtonType::Home);

    Tap("bottomBar/globe");
    EXPECT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MainScreen);
}

TEST_F(HudManagerTest, AnExploredCityShowsOneOnEachArrivalOnItsMapUntilReset) {
    auto& notifiers = Resolve<NotifierAggregator>();
    INotifier& explored = notifiers.GetCityExploredQuestNotifier();
    auto& cities = Resolve<LocationManager>();
    auto& player = Resolve<IPlayerManager>().Player();
    const auto arrive = [&](ScreenType screen) {
        Resolve<IScreensManager>().OnScreenChanged(screen, nullptr, nullptr);
    };
    cities.InitStateOfLocation("paris");
    arrive(ScreenType::MapScreen);
    EXPECT_EQ(explored.GetStatus(), 0);

    WinParis(cities, player, 1, 100, 3);
    ASSERT_TRUE(cities.GetFirstUnclaimedLocation());
    arrive(ScreenType::MainScreen);
    EXPECT_EQ(explored.GetStatus(), 0);  // only a city's map sets it
    arrive(ScreenType::MapScreen);
    arrive(ScreenType::MapScreen);
    EXPECT_EQ(explored.GetStatus(), 1);
    // The passport's badge counts the explored city and the traveller's first rank, still to be claimed.
    EXPECT_EQ(notifiers.GetNotifierByType(NotifierType::PassportNotifier).GetStatus(), 2);

    explored.ResetNotifier();
    arrive(ScreenType::MainScreen);
    EXPECT_EQ(explored.GetStatus(), 0);
    arrive(ScreenType::MapScreen);
    EXPECT_EQ(explored.GetStatus(), 1);

    // The claim clears nothing by itself; what is reset stays so.
    player.ClaimedLocations().push_back("paris");
    arrive(ScreenType::MapScreen);
    EXPECT_EQ(explored.GetStatus(), 1);
    explored.ResetNotifier();
    arrive(ScreenType::MapScreen);
    EXPECT_EQ(explored.GetStatus(), 0);
}

// The bar rises above its own pop-up so that its button can close it; the flow buttons above the bar stay in sight,
// under the pop-up, which takes their taps, also once another pop-up closed over it.
TEST_F(HudManagerTest, TheFlowButtonsStayInSightUnderTheBarsOwnPopup) {
    Pass(0.5);
    ASSERT_TRUE(Sees("bottomBar/globeFlow/passportHolder"));
    Tap("bottomBar/menu");
    ASSERT_TRUE(IsOpen(ModalsType::Menu));
    const auto flowButtonsUnderTheMenu = [&] {
        if (!Sees("bottomBar/globeFlow/passportHolder") || !Sees("bottomBar/menu")) return false;
        const std::vector<DrawItem>& items = System<Renderer>().Gather().items;
        const auto first = [&](const Node& node) {
            return std::ranges::find_if(items,
                                        [&](const DrawItem& item) { return item.drawable->GetNode().IsInside(node); });
        };
        const Node& passport = *driver->FindVisible("bottomBar/globeFlow/passportHolder").front();
        const Node& window = *driver->FindVisible("MenuModal").front();
        const Node& menuButton = *driver->FindVisible("bottomBar/menu").front();
        return first(passport) < first(window) && first(window) < first(menuButton);
    };
    EXPECT_TRUE(flowButtonsUnderTheMenu()) << "drawn before the menu, and the bar's buttons after it";
    EXPECT_FALSE(driver->TapPoint("bottomBar/globeFlow/passportHolder")) << "the menu takes their taps";

    Resolve<GenericModalFactory>().ShowWithOkButton("", "One");
    Settle();
    Tap("GenericModal/ok");
    Frames(600);
    EXPECT_TRUE(IsOpen(ModalsType::Menu));
    EXPECT_TRUE(flowButtonsUnderTheMenu()) << "the menu is still open";

    Tap("bottomBar/menu");
    Pass(0.5);
    EXPECT_FALSE(IsOpen(ModalsType::Menu));
    EXPECT_TRUE(driver->TapPoint("bottomBar/globeFlow/passportHolder")) << "they answer again once the menu closes";
}

// A new player's Teams button is locked: its tap opens nothing and floats the words that it opens at that level,
// where the level alone, "Level 14", said nothing of what it was. Once that level is
// won, the bar's next showing opens the button.
TEST_F(HudManagerTest, TheTeamsButtonSaysWhichLevelOpensItUntilThatLevelIsWon) {
    Pass(0.5);
    Tap("bottomBar/social");
    EXPECT_FALSE(IsOpen(ModalsType::Social));
    EXPECT_EQ(TextOf("bottomBar/lockFloat/message"), "Opens at Level 14");
    WinUpToTheTeams(Resolve<LocationManager>(), Resolve<IPlayerManager>().Player());
    // The bar shows again on the way back from the won level.
    Bar().Show();
    Pass(0.5);
    Tap("bottomBar/social");
    Pass(1);
    EXPECT_TRUE(IsOpen(ModalsType::Social));
    (void)TakeErrors();
}

// In either shape of window the reason floats over the locked button, and never over the globe's city card above the
// bar, whose picture it covered as it rose.
class HudManagerInAWindowTest : public HudManagerTest, public testing::WithParamInterface<std::array<int, 2>> {
protected:
    void SetUp() override {
        options.engine.window.size = {GetParam()[0], GetParam()[1]};
        HudManagerTest::SetUp();
    }
};

TEST_P(HudManagerInAWindowTest, ALockedButtonsReasonFloatsOverItClearOfTheCityCard) {
    Pass(1);
    const auto bounds = [this](std::string_view name) {
        const std::vector<Node*> found = driver->FindVisible(name);
        return found.empty() ? std::optional<Rect>() : Screen::BoundsOf(*found.front());
    };
    const std::optional<Rect> card = bounds("card_paris/face/card"), button = bounds("bottomBar/social/face");
    ASSERT_TRUE(card && button);
    driver->Tap("bottomBar/social");
    int seen = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Frames();
        const std::optional<Rect> reason = bounds("bottomBar/lockFloat/message");
        if (!reason) continue;
        if (++seen == 1) EXPECT_EQ(TextOf("bottomBar/lockFloat/message"), "Opens at Level 14");
        EXPECT_FALSE(reason->Overlaps(*card))
            << "frame " << frame << ": the reason at " << reason->y << " to " << reason->Max().y << ", the card at "
            << card->y << " to " << card->Max().y;
        EXPECT_GT(reason->Center().x, button->x) << frame;
        EXPECT_LT(reason->Center().x, button->Max().x) << frame;
        Node& message = *driver->FindVisible("bottomBar/lockFloat/message").front();
        const Rect ink = message.Require<Text>().Bounds();
        const Vec2 low = Screen::FromWorld(message, message.ToWorld(ink.Min()));
        const Vec2 high = Screen::FromWorld(message, message.ToWorld(ink.Max()));
        EXPECT_GE(std::min(low.x, high.x), Screen::SafeRect().x) << frame << ": the words run off the screen";
    }
    EXPECT_GT(seen, 60) << "the reason floated";
    (void)TakeErrors();
}

// The words of a reason stand whole on the screen in every language, over the Ranks button at the bar's edge too,
// where the longer ones ran off the screen's side there.
TEST_P(HudManagerInAWindowTest, ALockedButtonsReasonReadsWholeOnTheScreenInEveryLanguage) {
    Pass(1);
    InEveryLanguage([&](LocalizationManager& texts, std::string_view code) {
        const std::string reason = texts.getLocalizedTextWithArgs(
            "HUD_LOCKED", texts.getLocalizedTextWithArgs("LOCKTYPE_MATCH3LEVEL_SHORT", "14"));
        for (const bool ranks : {false, true}) {
            if (ranks) {
                Bar().LeaderBoardsButtonClickHandler(true);
            } else {
                Bar().SocialButtonClickHandler(true);
            }
            // The reason in this language, before the words first show.
            Text& text = *Bar().GetNode().GetInChildren<FloatingTextEffect>(true)->GetNode().GetInChildren<Text>(true);
            Node& message = text.GetNode();
            text.SetText(reason);
            Frames(20);
            const Rect ink = text.Bounds();
            const Vec2 low = Screen::FromWorld(message, message.ToWorld(ink.Min()));
            const Vec2 high = Screen::FromWorld(message, message.ToWorld(ink.Max()));
            const Rect screen = Screen::SafeRect();
            const std::string what = fmt::format("{} {}{}", code, reason, ranks ? " over Ranks" : "");
            EXPECT_GE(std::min(low.x, high.x), screen.x) << what;
            EXPECT_LE(std::max(low.x, high.x), screen.Max().x) << what;
            EXPECT_EQ(text.Lines().size(), 1u) << what;
        }
    });
    (void)TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(Windows, HudManagerInAWindowTest, testing::Values(std::array{540, 960}, std::array{960, 540}));

// A locked Ranks button gives the teams' reason, not one of its own.
TEST_F(HudManagerTest, ALockedRanksButtonSaysWhichLevelOpensTheTeams) {
    Pass(0.5);
    Bar().LeaderBoardsButtonClickHandler(true);
    Pass(0.1);
    EXPECT_FALSE(IsOpen(ModalsType::LeaderboardModal));
    EXPECT_EQ(TextOf("bottomBar/lockFloat/message"), "Opens at Level 14");
    (void)TakeErrors();
}

// A player's teams open on the notice that there are none yet; the flow buttons stay in sight under both pop-ups, on
// the globe as on the city's map, and answer no tap there.
TEST_F(HudManagerTest, TheTeamsAndTheirNoticeKeepTheFlowButtonsUnderThem) {
    // The level that opens the teams alone, and their lesson had: the lessons of the levels before it and that one
    // would speak over the map.
    auto& cities = Resolve<LocationManager>();
    Player& player = Resolve<IPlayerManager>().Player();
    player.CompleteTutorialStep("SocialHudButtonIntro");
    cities.InitStateOfLocation("paris");
    WinParis(cities, player, 14, 14);
    Bar().Show();
    for (const bool onTheMap : {false, true}) {
        if (onTheMap) OpenMap();
        Pass(0.5);
        const char* flow = onTheMap ? "bottomBar/mapFlow" : "bottomBar/globeFlow";
        ASSERT_TRUE(Sees(flow)) << onTheMap;
        // The menu leads to the shop, whose back key brings the menu back; its bar's Teams then replace it.
        Tap("bottomBar/menu");
        Tap("MenuModal/getCoins");
        Settle();
        ASSERT_TRUE(IsOpen(ModalsType::Store));
        driver->Back();
        Settle();
        ASSERT_TRUE(IsOpen(ModalsType::Menu));
        Tap("bottomBar/social");
        Settle();
        Pass(1);
        ASSERT_TRUE(IsOpen(ModalsType::Social));
        EXPECT_TRUE(Bar().IsShown) << "the bar stays over its own pop-up";
        EXPECT_TRUE(Sees(flow)) << onTheMap << ": the flow buttons stay in sight under the pop-up";
        EXPECT_FALSE(driver->TapPoint(fmt::format("{}/passportHolder", flow)))
            << onTheMap << ": which takes their taps";
        Tap("bottomBar/social");
        Settle();
        Pass(0.5);
        EXPECT_TRUE(driver->TapPoint(fmt::format("{}/passportHolder", flow)))
            << onTheMap << ": they answer again with the map or the globe";
    }
}

TEST_F(HudManagerTest, TheMenuAndTheSettingsButtonOpenTheSettings) {
    Pass(0.5);
    Tap("bottomBar/menu");
    Tap("MenuModal/settings");
    EXPECT_FALSE(IsOpen(ModalsType::Menu));
    EXPECT_TRUE(IsOpen(ModalsType::SettingsModal));
    Tap("SettingsModal/close");

    Hud().SettingsClicked();
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::SettingsModal));
}

TEST_F(HudManagerTest, TheMenuOpensFromTheBarAndASecondTapClosesIt) {
    Pass(0.5);
    Tap("bottomBar/menu");
    EXPECT_TRUE(IsOpen(ModalsType::Menu));
    EXPECT_TRUE(Bar().IsShown) << "the bar stays over its own pop-up";
    EXPECT_EQ(Bar().CurrentlySelected(), BottomBarButtonType::Menu);
    EXPECT_FALSE(driver->TapPoint("bottomBar/globeFlow/passportHolder")) << "the flow buttons wait under the pop-up";

    Tap("bottomBar/menu");
    EXPECT_FALSE(IsOpen(ModalsType::Menu));
    EXPECT_EQ(Bar().CurrentlySelected(), BottomBarButtonType::Globe);
    Pass(0.5);
    EXPECT_TRUE(Bar().GetNode().IsInside(Hud().GetNode())) << "the bar goes back under the pop-ups";
    EXPECT_TRUE(Sees("bottomBar/globeFlow"));

    Tap("bottomBar/menu");
    Tap("bottomBar/globe");
    EXPECT_FALSE(IsOpen(ModalsType::Menu)) << "another button of the bar closes the menu";
    EXPECT_EQ(Bar().CurrentlySelected(), BottomBarButtonType::Globe);
    Pass(0.5);

    Tap("bottomBar/menu");
    // Shown or not, though it may lie below the rows in sight.
    EXPECT_EQ(driver->FindVisible("MenuModal/rows").at(0)->Find("viewport/content/facebook")->IsActive(),
              Resolve<IAccountManager>().TryGetPlatformManager(AccountType::Facebook) &&
                  !Resolve<IAccountManager>().GetPlatformManager(AccountType::Facebook).IsLoggedIn())
        << "the sign-in row only while there is a provider to sign in with";
    Tap("MenuModal/travel");
    EXPECT_TRUE(IsOpen(ModalsType::LocationsPanel));
    EXPECT_FALSE(IsOpen(ModalsType::Menu));
}

TEST_F(HudManagerTest, TheKeyWCreditsAHundredCoinsOncePerPress) {
    auto& wallet = Resolve<WalletManager>();
    const auto coins = [&] { return wallet.Balance().GetValueFor(WalletCurrencies::REGULAR_CURRENCY); };
    const int64_t before = coins();
    const bool cheats = std::exchange(AppDefinesConverter::Cheats, true);
    System<Input>().Type("w");
    Frames(3);
    EXPECT_EQ(coins(), before + 100);
    System<Input>().Type("q");
    Frames(3);
    EXPECT_EQ(coins(), before + 100);

    AppDefinesConverter::Cheats = false;
    System<Input>().Type("W");
    Frames(3);
    AppDefinesConverter::Cheats = cheats;
    EXPECT_EQ(coins(), before + 100);
}

TEST_F(HudManagerTest, TheMenuBadgeCountsWhatWaitsInside) {
    // A new player may already have something waiting in the menu, such as the shop's jar to pick.
    Pass(0.5);
    const int waiting = Sees("bottomBar/menu/badge") ? std::stoi(TextOf("bottomBar/menu/badge")) : 0;
    ASSERT_LT(waiting, 6);
    BaseNotifier& selfie = Resolve<NotifierAggregator>().GetSelfieNotifier();
    selfie.SetNotifier(12);
    Pass(0.5);
    EXPECT_EQ(TextOf("bottomBar/menu/badge"), "9+");
    selfie.SetNotifier(3);
    EXPECT_EQ(TextOf("bottomBar/menu/badge"), std::to_string(3 + waiting));
    selfie.ResetNotifier();
    Frames(1);
    EXPECT_EQ(Sees("bottomBar/menu/badge"), waiting > 0);
}

TEST_F(HudManagerTest, EveryCountOnTheMenuButtonShowsOnTheRowItWaitsBehind) {
    auto& notifiers = Resolve<NotifierAggregator>();
    auto& cities = Resolve<LocationManager>();
    const auto arrive = [&](ScreenType screen) {
        Resolve<IScreensManager>().OnScreenChanged(screen, nullptr, nullptr);
        Pass(0.5);
    };
    const auto menuBadge = [&] { return Sees("bottomBar/menu/badge") ? std::stoi(TextOf("bottomBar/menu/badge")) : 0; };
    // What each row of the menu shows, scrolled into sight or not.
    const auto rowBadge = [&](HudMenuItemBase& row) {
        const Node* badge = row.GetNode().Find("badgeHolder/count/badge");
        return badge && badge->IsActiveInTree() ? std::stoi(badge->GetInChildren<Text>()->GetText()) : 0;
    };
    const auto rowBadges = [&] {
        int sum = 0;
        for (HudMenuItemBase* row : driver->FindVisible("MenuModal").front()->GetAllInChildren<HudMenuItemBase>())
            sum += rowBadge(*row);
        return sum;
    };
    // A player some wins into Paris, back on its map: an explored city and a rank wait in the passport.
    cities.InitStateOfLocation("paris");
    WinParis(cities, Resolve<IPlayerManager>().Player(), 1, 23, 3);
    arrive(ScreenType::MapScreen);
    notifiers.GetSelfieNotifier().SetNotifier(1);
    arrive(ScreenType::MainScreen);
    arrive(ScreenType::MapScreen);
    ASSERT_GE(menuBadge(), 3);

    // The shop row counts its baskets afresh as the menu opens; the button follows once the menu closes.
    Tap("bottomBar/menu");
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::Menu));
    const int shown = rowBadges();
    const Node& menu = *driver->FindVisible("MenuModal").front();
    EXPECT_EQ(rowBadge(*menu.GetInChildren<PassportMenuItem>()),
              notifiers.GetNotifierByType(NotifierType::PassportNotifier).GetStatus());
    EXPECT_EQ(rowBadge(*menu.GetInChildren<ArtSelfieMenuItem>()), 1);
    Back();
    Settle();
    EXPECT_EQ(menuBadge(), shown);
    (void)TakeErrors();
}

class FlowButtonsTest : public HudManagerTest {
protected:
    void OpenParis() {
        SafeMapOpener(App().Context()).OpenMapScreen("paris");
        Settle();
        (void)TakeErrors();  // The map of a new player logs some of its own.
    }

    /// Takes Paris's levels `first` to `last` to a stage, as winning them does.
    void Win(int first, int last, int stage) {
        auto& cities = Resolve<ILocationManager>();
        const auto paris = cities.GetLocationByUid("paris");
        for (int number = first; number <= last; ++number) {
            const LevelStatePtr state = paris->GetLevelState(fmt::format("paris{}", number));
            ASSERT_TRUE(state) << number;
            const bool isNew = std::exchange(state->Stage, stage) != stage;
            state->SetStateType(LevelStateType::AvailableToPlay);
            cities.OnLevelPassed(state->SourceUid, isNew, 0, true);
        }
    }

    template <class T>
    T& Find() {
        return *Hud().GetNode().GetInChildren<T>(true);
    }
};

TEST_F(FlowButtonsTest, TheLevelButtonNamesTheNextLevelAndAsksTheMapForIt) {
    OpenParis();
    EXPECT_EQ(TextOf("levelLabel"), "Level 1");
    EXPECT_FALSE(Sees("completed"));

    int requests = 0;
    Resolve<IEventDispatcher>().AddListener<LevelFlowRequestedEvent>(&listener, [&requests] { ++requests; });
    driver->Tap("levelHolder/level");
    EXPECT_EQ(requests, 1);
}

TEST_F(FlowButtonsTest, AHundredLevelsAtGoodShowTheCitysShareOfAllItsStages) {
    Resolve<ILocationManager>().InitStateOfLocation("paris");
    Win(1, 100, 1);
    Win(1, 50, 2);
    OpenParis();
    EXPECT_EQ(TextOf("allGood/percentage"), "50%");
    EXPECT_FALSE(Sees("inProgress"));

    Win(1, 100, 3);
    Bar().Show();
    Pass(0.5);
    EXPECT_TRUE(Sees("completed"));
    EXPECT_FALSE(Sees("levelHolder"));
}

TEST_F(FlowButtonsTest, TheCitysRewardShowsOnlyInTheBubbleThatTheGiftOpens) {
    Resolve<ILocationManager>().InitStateOfLocation("paris");
    Win(1, 100, 1);
    OpenParis();
    Resolve<IModalsManager>().HideAllModals();
    Settle();
    ASSERT_TRUE(Sees("allGood/rewardTip"));
    EXPECT_FALSE(Sees("rewardBubble/rewards")) << "the rewards stood on the map without their bubble";
    driver->Tap("allGood/rewardTip");
    Pass(0.5);
    EXPECT_TRUE(Sees("rewardBubble/bubble"));
    const auto bubble = driver->Bounds("rewardBubble/bubble");
    ASSERT_TRUE(bubble);
    const auto entries = driver->FindVisible("rewardBubble/rewards/SmallRewardEntry");
    EXPECT_GE(entries.size(), 5u) << "Paris pays five things";
    for (const Node* entry : entries) {
        const Rect bounds = System<Renderer>().ViewOf(*entry).ScreenBounds(entry->LocalRect(), entry->WorldMatrix());
        EXPECT_TRUE(bubble->Contains(bounds.Min()) && bubble->Contains(bounds.Max()))
            << "a reward stood out of its bubble";
    }
}

TEST_F(FlowButtonsTest, TheGlobesPlayButtonEntersTheCityInFocus) {
    Pass(0.5);
    EXPECT_TRUE(Sees("globeFlow/playLook"));
    EXPECT_TRUE(Sees("globeFlow/passport"));
    EXPECT_FALSE(Sees("mapFlow/passport")) << "the map's passport stays off the globe, where the play button stands";
    driver->Tap("globeFlow/play");
    Settle();
    (void)TakeErrors();
    EXPECT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MapScreen);
    EXPECT_FALSE(Sees("globeFlow/play"));
    EXPECT_TRUE(Sees("mapFlow/passport"));
}

TEST_F(FlowButtonsTest, ALockedCityIsOnlyPreviewedAndItsBackButtonLeadsToTheGlobe) {
    Resolve<IPlayerManager>().SetCurrentLocation("newyork");
    SafeMapOpener(App().Context()).OpenMapScreen("newyork");
    Await("the download", [this] { return Sees("CityLoadingModal/go"); });
    // Once here, the city asks for a look rather than saying that it is ready to be travelled to.
    Await("New York's pictures", [this] { return TextOf("CityLoadingModal/bar/label") == "100%"; }, 3600);
    EXPECT_EQ(TextOf("CityLoadingModal/header"), "Take a peek");
    EXPECT_EQ(TextOf("CityLoadingModal/description"), "The city is all here. Let's take a look!");
    Tap("CityLoadingModal/go");
    Await("New York's map",
          [this] { return Resolve<IScreensManager>().GetCurrentScreenType() == ScreenType::MapScreen; });
    Settle();
    (void)TakeErrors();
    ASSERT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MapScreen);
    EXPECT_TRUE(Hud().IsInPreviewMode());
    EXPECT_FALSE(Hud().IsHudVisible());
    EXPECT_FALSE(Bar().IsShown);

    Tap("previewBack");
    (void)TakeErrors();
    EXPECT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MainScreen);
    EXPECT_EQ(Resolve<IPlayerManager>().CurrentLocationUid(), "paris");
    EXPECT_FALSE(Sees("previewBack"));
}

TEST_F(FlowButtonsTest, TheStarsWidgetCountsWondersWithHalvesToEven) {
    auto& stars = Find<StarsBottomBarWidgetAnimator>();
    const Text& count = *stars.GetNode().GetInChildren<Text>(true);
    for (const auto& [progress, text] : {std::pair{0.5f, "2/5"}, {0.7f, "4/5"}, {1.f, "5/5"}}) {
        stars.SetupProgressBar(progress, 5);
        EXPECT_EQ(count.GetText(), text) << progress;
    }
}

TEST_F(FlowButtonsTest, TheStarOverTheStoryButtonTakesTheFlyingStarsIconAndPopsAsTheyLand) {
    OpenParis();
    Resolve<IModalsManager>().HideAllModals();
    Settle();
    auto& stars = Find<StarsBottomBarWidgetAnimator>();
    ASSERT_TRUE(stars.IsActiveAndEnabled());
    auto& star = *stars.GetNode().Find("star");
    const auto& animator = *star.Get<Animator>();
    ASSERT_NE(animator.CurrentState(), "StarIncrement");
    // The count beside it is of the wonders restored, which no win moves: at rest it stands beside a wonder.
    ASSERT_TRUE(star.Find("coin") && star.Find("wonder")) << "a wonder beside the count, and the star over it";
    const Node& coin = *star.Find("coin");
    const Node& wonder = *star.Find("wonder");
    EXPECT_TRUE(Driver::IsSeen(wonder));
    EXPECT_FALSE(Driver::IsSeen(coin)) << "no star beside the count of wonders";

    const auto medium = Resolve<CurrencyIconsLoader>().GetCurrencySprite("medium");
    ASSERT_NE(coin.Get<Image>()->sprite.Get(), medium.get());

    auto& wallet = Resolve<IUIWalletManager>();
    wallet.CurrenciesScheduledToVisualizeEvent({{WalletCurrencies::REGULAR_CURRENCY, 40}, {"medium", 2}});
    EXPECT_EQ(coin.Get<Image>()->sprite.Get(), medium.get())
        << "the star shows the icon of the first star currency that will fly";
    CurrencyDictionary flying;
    flying["medium"] = 2;
    wallet.CurrenciesVisualizationStartedEvent(flying, 0.5f);
    Pass(0.4);
    EXPECT_NE(animator.CurrentState(), "StarIncrement") << "the star pops only after its delay";
    Pass(0.5);
    EXPECT_EQ(animator.CurrentState(), "StarIncrement");
    EXPECT_TRUE(Driver::IsSeen(coin)) << "the star shows as the stars land";
    Pass(1.5);
    EXPECT_FALSE(Driver::IsSeen(coin));
    EXPECT_TRUE(Driver::IsSeen(wonder)) << "and the wonder again after";
    // Nor does the map's lesson of the places that wins open speak of a story, which is the wonders' button.
    auto& texts = Resolve<ILocalizationManager>();
    std::string story = texts.getLocalizedText("HUD_STORY");
    story = std::string(Trim(story.substr(0, story.find("{0}"))));
    ASSERT_FALSE(story.empty());
    std::string lesson = texts.getLocalizedText("TUTORIAL_POI_HUD");
    std::ranges::transform(lesson, lesson.begin(), [](unsigned char c) { return std::tolower(c); });
    std::ranges::transform(story, story.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(lesson.find(story), std::string::npos) << lesson;
}

TEST_F(HudManagerTest, TheTrailAlternatesTabsAndSplittersAndEachTabLeadsBack) {
    auto& trail =
        Asset<Template>("NavigationTrail")->Instantiate<UiNavigationBarControllerIconAndText>(&Hud().GetNode());
    const auto names = [&trail] {
        std::vector<std::string> kinds;
        for (const auto& node : trail.Created())
            kinds.push_back(node->Get<UiNavigationBarElementIconAndText>() ? "tab" : "splitter");
        return kinds;
    };
    std::vector<std::string> pressed;
    const auto tab = [&pressed](std::string name) {
        return NavigationTabParams{POIScreenType::Globe, name, [&pressed, name] { pressed.push_back(name); }, ""};
    };

    trail.Setup({tab("Globe")});
    EXPECT_THAT(names(), ElementsAre("tab"));
    trail.Setup({tab("Globe"), tab("Paris"), tab("Louvre")});
    EXPECT_THAT(names(), ElementsAre("tab", "splitter", "tab", "splitter", "tab"));
    Pass(0.5);
    trail.Created()[2]->name = "secondTab";
    driver->Tap("secondTab");
    EXPECT_THAT(pressed, ElementsAre("Paris"));

    trail.Setup({});
    EXPECT_THAT(names(), IsEmpty());
}

TEST_F(HudManagerTest, AFeatureButtonFollowsTheHudUnlessHeldOrForced) {
    auto& element = Node::Create("element", &Hud().GetNode()).Add<CountingHudElement>();
    Hud().TriggerTemporaryConditionForSecondaryHud(true);
    element.Init(App().Context());
    EXPECT_FALSE(element.GetNode().IsActive());

    element.TryToShow();
    element.TryToShow();
    EXPECT_EQ(element.shows, 1);
    element.ForceShow = true;
    HideAtOnce();
    EXPECT_TRUE(element.IsShown());
    element.ForceShow = false;
    EXPECT_TRUE(element.IsShown()) << "clearing the force hides nothing by itself";

    element.TryToHide();
    Hud().ShowHudDelayed();
    Hud().TriggerTemporaryConditionForSecondaryHud(false);
    Frames(3);
    EXPECT_FALSE(element.IsShown()) << "held back after a level";
    Hud().TriggerTemporaryConditionForSecondaryHud(true);
    Frames(2);
    EXPECT_FALSE(element.IsShown());
    Frames(2);
    EXPECT_TRUE(element.IsShown());
    EXPECT_EQ(element.shows, 2);
}

TEST_F(HudManagerTest, AButtonThatCannotBeHeldStartsShownEvenWhileTheHudHoldsBack) {
    auto& element = Node::Create("element", &Hud().GetNode()).Add<CountingHudElement>();
    element.holdable = false;
    Hud().TriggerTemporaryConditionForSecondaryHud(false);
    element.Init(App().Context());
    HideAtOnce();
    Hud().ShowHudDelayed();
    Frames(3);
    EXPECT_TRUE(element.IsShown());
    element.wanted = false;
    HideAtOnce();
    Hud().ShowHudDelayed();
    Frames(3);
    EXPECT_FALSE(element.IsShown()) << "it shows only while its feature wants it";
}

TEST_F(HudManagerTest, ACountingBadgePlaysItsOutroBeforeItGoesAndADotFollowsItsCounter) {
    BaseNotifier counter;
    Node& badge = Asset<Template>("HudCountBadge")->Instantiate(&Hud().GetNode());
    Node& dot = Asset<Template>("HudDot")->Instantiate(&Hud().GetNode());
    badge.Require<AnimatedNotificationNumberWidget>().Init(counter);
    dot.Require<BoolWidget>().Init(counter);
    Node& number = *badge.Find("badge");

    counter.SetNotifier(3);
    EXPECT_TRUE(number.IsActive());
    EXPECT_TRUE(dot.Find("dot")->IsActive());
    counter.ResetNotifier();
    Pass(1);
    EXPECT_TRUE(number.IsActive()) << "the outro still plays";
    EXPECT_FALSE(dot.Find("dot")->IsActive());
    Pass(1.2);
    EXPECT_FALSE(number.IsActive());

    counter.SetNotifier(12);
    EXPECT_TRUE(number.IsActive());
    EXPECT_EQ(number.GetInChildren<Text>()->GetText(), "12") << "this one has no one-digit limit";
}

// The parts that take taps are gathered once a frame, yet where the HUD takes taps follows at once a window that
// changes its size and a part that goes before the frame ends.
TEST_F(HudManagerTest, WhereItTakesTapsFollowsAResizedWindowAndAPartThatGoesWithinTheFrame) {
    Frames(1);
    const std::vector<Rect> before = Hud().TakenScreenAreas();
    ASSERT_FALSE(before.empty());
    Window& window = System<Window>();
    const PixelSize size = window.Size();
    window.Resize({size.width * 2, size.height * 2});
    const std::vector<Rect> doubled = Hud().TakenScreenAreas();
    ASSERT_EQ(doubled.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(doubled[i].x, before[i].x * 2, 1) << i;
        EXPECT_NEAR(doubled[i].width, before[i].width * 2, 1) << i;
    }
    window.Resize(size);
    for (Node* part : std::vector(Hud().GetNode().Children())) part->Destroy();
    EXPECT_THAT(Hud().TakenScreenAreas(), IsEmpty()) << "the parts are gone";
}

/// Paris's map in a phone's window and in a laptop's.
class MapClearBandTest : public FlowButtonsTest, public testing::WithParamInterface<std::array<int, 2>> {
protected:
    void SetUp() override {
        options.engine.window.size = {GetParam()[0], GetParam()[1]};
        FlowButtonsTest::SetUp();
    }
    /// Paris's map opened after its levels up to `last` were won, once the arrival's pop-ups, which hold the HUD back,
    /// are gone and the map has come to rest.
    void OpenTheMapAfterWinning(int last) {
        Resolve<ILocationManager>().InitStateOfLocation("paris");
        Win(1, last, 1);
        OpenMap();
        (void)TakeErrors();
        Await("the HUD", [this] {
            Resolve<IModalsManager>().HideAllModals();
            return Hud().IsHudVisible();
        });
        Pass(3);
    }
    [[nodiscard]] std::optional<Rect> Marker(int number) {
        for (const int stage : {0, 1})
            if (auto bounds = driver->Bounds(fmt::format("level_marker_paris{}_{}", number, stage))) return bounds;
        return std::nullopt;
    }
};

// At rest the map brings the next level and those beside it clear of the HUD's bars and buttons, and its first levels
// can be scrolled up above the bottom bar and the big buttons over it.
TEST_P(MapClearBandTest, TheNextLevelRestsClearOfTheBarsAndTheFirstLevelsCanBeScrolledAboveThem) {
    OpenTheMapAfterWinning(15);
    const std::vector<Rect> taken = Hud().TakenScreenAreas();
    ASSERT_FALSE(taken.empty());
    for (const int number : {15, 16, 17}) {
        const auto marker = Marker(number);
        ASSERT_TRUE(marker) << number;
        for (const Rect& area : taken)
            EXPECT_FALSE(marker->Overlaps(area)) << "level " << number << " at " << marker->x << ", " << marker->y
                                                 << " under a part of the HUD at " << area.x << ", " << area.y;
    }

    MapCamera& camera = *System<Scene>().Top().Find("MapScreen")->GetInChildren<MapCamera>(true);
    camera.FocusOnPosition({0, 1e6f});
    Pass(0.5);
    const auto first = Marker(1);
    ASSERT_TRUE(first);
    for (const Rect& area : Hud().TakenScreenAreas())
        EXPECT_FALSE(first->Overlaps(area))
            << "the first level, scrolled as low as the map goes, at " << first->x << ", " << first->y
            << " under a part of the HUD at " << area.x << ", " << area.y;
}

/// What a level's marker shows, with the stars under it, in screen pixels.
std::optional<Rect> MarkerAndStars(int number) {
    for (const int stage : {0, 1}) {
        Node* marker = System<Scene>().Top().Find(fmt::format("level_marker_paris{}_{}", number, stage));
        if (!marker || !marker->IsActiveInTree()) continue;
        const auto bounds = [](const Node& node) {
            return System<Renderer>().ViewOf(node).ScreenBounds(node.LocalRect(), node.WorldMatrix());
        };
        Rect shown = bounds(*marker);
        marker->ForEachInTree(
            [&](Node& part) {
                if (!part.name.starts_with("socket") && !part.name.starts_with("earned")) return;
                const Rect star = bounds(part);
                shown = Rect::FromMinMax(glm::min(shown.Min(), star.Min()), glm::max(shown.Max(), star.Max()));
            },
            false);
        return shown;
    }
    return std::nullopt;
}

// Back from each level won, the map rests with the next level and the one just won clear of the HUD's bars and
// buttons and of the wonder's card, which makes way for the bottom bar by sliding up onto the road, and off the markers
// of the levels won before them. The wallet's panel,
// opened and closed on the way to the shop, leaves the map where it rests, and the next return rests it as before.
TEST_P(MapClearBandTest, BackFromALevelTheNextLevelAndTheOneJustWonStandClearOfTheBarsAndTheWondersCard) {
    auto& cities = Resolve<ILocationManager>();
    cities.InitStateOfLocation("paris");
    WinParis(cities, Resolve<IPlayerManager>().Player(), 1, 13);
    OpenMap();
    (void)TakeErrors();
    const auto comeBackFrom = [&](int number) {
        Resolve<IScreensBuilder>().ShowScreen(ScreenType::MainScreen);
        Settle();
        LastLevelPlayedData last;
        last.Location = "paris";
        last.LevelUid = last.LastPlayedMarkerUid = last.AnimationsBaseLevelUid = fmt::format("paris{}", number);
        last.LevelStage = 1;
        last.ProgressUpdate = true;
        last.LevelOutcome = LevelOutcome::Win;
        PlayerProfileLocal::SetLastLevelPlayedData(last);
        Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
        // The level's effects and the pop-ups that follow them come one after another: the map is at rest once none
        // has come for a few seconds.
        const auto calm = [this, number] {
            return Hud().IsHudVisible() && !Resolve<IModalsManager>().IsShowingAModal(true) &&
                   MarkerAndStars(number + 1);
        };
        for (int quiet = 0, round = 0; quiet < 3; ++round) {
            ASSERT_LT(round, 20) << "the pop-ups after level " << number << " never end";
            Resolve<IModalsManager>().HideAllModals();
            Pass(1);
            quiet = calm() ? quiet + 1 : 0;
        }
        (void)TakeErrors();
    };
    std::vector<std::string> covered;
    int cardsSeen = 0;
    for (int won = 14; won <= 16; ++won) {
        WinParis(cities, Resolve<IPlayerManager>().Player(), won, won);
        comeBackFrom(won);
        std::vector<Rect> cards;
        for (WonderMapView* wonder : System<Scene>().Top().GetAllInChildren<WonderMapView>())
            if (const auto card = wonder->CardBounds()) cards.push_back(*card);
        cardsSeen += std::ssize(cards);
        std::vector<Rect> inTheWay = Hud().TakenScreenAreas();
        inTheWay.insert(inTheWay.end(), cards.begin(), cards.end());
        // Beyond the half pixel by which a card's place on the map rounds.
        const auto note = [&](int number, const Rect& marker, std::span<const Rect> areas) {
            for (const Rect& area : areas)
                if (Intersection(marker, area).width > 0.5f && Intersection(marker, area).height > 0.5f)
                    covered.push_back(fmt::format("after {}: level {} at {}..{} x {}..{} under {}..{} x {}..{}", won,
                                                  number, marker.y, marker.Max().y, marker.x, marker.Max().x, area.y,
                                                  area.Max().y, area.x, area.Max().x));
        };
        for (const int number : {won + 1, won}) {
            const auto marker = MarkerAndStars(number);
            ASSERT_TRUE(marker) << number;
            note(number, *marker, inTheWay);
        }
        // Nor does the card lie over the levels won before, which the map shows below them.
        for (int number = won - 3; number < won; ++number)
            if (const auto marker = MarkerAndStars(number)) note(number, *marker, cards);
    }
    EXPECT_GT(cardsSeen, 0);
    EXPECT_THAT(covered, testing::IsEmpty());

    const auto resting = MarkerAndStars(17);
    ASSERT_TRUE(resting);
    Tap("wallet/body");
    Pass(1);
    ASSERT_TRUE(Sees("wallet/panel/regular/buy"));
    Tap("wallet/body");
    Pass(1);
    EXPECT_NEAR(MarkerAndStars(17).value_or(Rect{}).y, resting->y, 1) << "the map moved for the wallet's panel";
    comeBackFrom(16);
    EXPECT_NEAR(MarkerAndStars(17).value_or(Rect{}).y, resting->y, 1) << "the next return rests the map elsewhere";
}

// With the map on each level beside a trading card, the card's local and the sign over them, which a tap opens, lie
// under no part of the HUD, neither its buttons nor their timers and badges, nor under a wonder's card, which makes
// way for them as it does for the levels.
TEST_P(MapClearBandTest, ATradingCardsLocalStandsClearOfTheHudAndTheWondersCards) {
    OpenTheMapAfterWinning(15);
    auto* location = System<Scene>().Top().GetInChildren<LocationController>(true);
    ASSERT_TRUE(location);
    auto* tradingCards = location->GetManager<TradingCardManager>();
    ASSERT_TRUE(tradingCards);
    const auto onScreen = [](const Node& node) {
        return System<Renderer>().ViewOf(node).ScreenBounds(node.LocalRect(), node.WorldMatrix());
    };
    const auto where = [](const Rect& rect) {
        return fmt::format("{:.0f}..{:.0f} x {:.0f}..{:.0f}", rect.x, rect.Max().x, rect.y, rect.Max().y);
    };
    const std::pair<const char*, std::array<int, 3>> beside[] = {
        {"paris_pepper", {4, 5, 6}}, {"paris_henri", {11, 12, 13}}, {"paris_colette", {14, 15, 16}}};
    std::vector<std::string> covered;
    for (const auto& [uid, levels] : beside)
        for (const int level : levels) {
            location->MoveToLevel(MoveToLevelSettings(fmt::format("paris{}", level)));
            Pass(2.5);
            TradingCardController* card = tradingCards->GetTCController(uid);
            ASSERT_TRUE(card && card->Figure()) << uid;
            std::vector<std::pair<std::string, Rect>> shown{{"figure", onScreen(card->Figure()->GetNode())}};
            if (const Node* sign = card->GetNode().Find("sign"); sign && sign->IsActiveInTree())
                shown.emplace_back("sign", onScreen(*sign));
            std::vector<std::pair<std::string, Rect>> over;
            for (const Rect& area : Hud().CoveredScreenAreas()) over.emplace_back("the HUD", area);
            for (WonderMapView* wonder : System<Scene>().Top().GetAllInChildren<WonderMapView>())
                if (const auto bounds = wonder->CardBounds()) over.emplace_back(wonder->GetNode().name, *bounds);
            for (const auto& [part, rect] : shown)
                for (const auto& [name, area] : over)
                    if (Intersection(rect, area).width > 0.5f && Intersection(rect, area).height > 0.5f)
                        covered.push_back(fmt::format("at level {}: {}'s {} at {} under {} at {}", level, uid, part,
                                                      where(rect), name, where(area)));
        }
    EXPECT_THAT(covered, IsEmpty());
}

// A lesson that holds the map takes it to the Louvre, far up the road from the player's level, and lights the wonder
// where it then lies: the map stays there until the lesson lets it go, and only then comes back to rest.
TEST_P(MapClearBandTest, WhileALessonHoldsTheMapItStaysWhereTheLessonTookIt) {
    OpenTheMapAfterWinning(15);
    auto* location = System<Scene>().Top().GetInChildren<LocationController>(true);
    ASSERT_TRUE(location);
    MapCamera& camera = *System<Scene>().Top().Find("MapScreen")->GetInChildren<MapCamera>(true);
    ReactiveFlag& held = Resolve<ITutorialPlaybackController>().IsTutorialShouldBlockMapScroll();
    held.Set(true);
    const MapPlaceablePtr louvre = Resolve<MapPlaceableManager>().GetPlaceable("paris_louvre");
    ASSERT_TRUE(louvre);
    auto arrived = std::make_shared<bool>(false);
    location->MoveToLevel(
        MoveToLevelSettings(louvre->FocusLevelUid()).FocusOnPlaceable().SetCompleteCallback([arrived] {
            *arrived = true;
        }));
    Await("the map at the Louvre", [arrived] { return *arrived; });
    const float there = camera.GetViewportPosition().y;
    Pass(3);
    EXPECT_NEAR(camera.GetViewportPosition().y, there, 0.01f) << "the map moved while the lesson held it";
    held.Set(false);
    Pass(3);
    EXPECT_GT(std::abs(camera.GetViewportPosition().y - there), 0.01f) << "the map rests again once it is let go";
}

// A window wider than the map shows the city's grass and trees beside it on both sides, not a bare fill.
TEST_P(MapClearBandTest, BesideANarrowMapStandTheCitysTrees) {
    OpenMap();
    const std::optional<Rect> map = driver->Bounds("MapScreen/column");
    ASSERT_TRUE(map);
    const std::vector<Node*> surrounds = driver->FindVisible("MapScreen/surround");
    ASSERT_EQ(surrounds.size(), 1u);
    std::vector<const Node*> plants;
    for (const Node* side : surrounds.front()->Children())
        for (const Node* plant : side->Children())
            if (plant->name.starts_with("plant")) plants.push_back(plant);
    ASSERT_GT(plants.size(), 10u);
    int left = 0, right = 0;
    for (const Node* plant : plants) {
        const Rect seen = System<Renderer>().ViewOf(*plant).ScreenBounds(plant->LocalRect(), plant->WorldMatrix());
        const bool onScreen =
            seen.x >= 0 && seen.Max().x <= GetParam()[0] && seen.y >= 0 && seen.Max().y <= GetParam()[1];
        if (onScreen && seen.Max().x <= map->x) ++left;
        if (onScreen && seen.x >= map->Max().x) ++right;
    }
    const bool narrow = map->width < GetParam()[0] - 100;
    EXPECT_EQ(narrow, GetParam()[0] > GetParam()[1]);
    EXPECT_GE(left, narrow ? 4 : 0);
    EXPECT_GE(right, narrow ? 4 : 0);
    EXPECT_EQ(left + right > 0, narrow) << "trees in sight beside the map";
}

// Where a map narrower than the window meets the grass beside it, a hedge with trees lies over each of its edges from
// the window's top to its bottom, so that no house or road is seen cut off; none of it covers a level wherever the map
// is scrolled. A window that the map fills has no hedge.
TEST_P(MapClearBandTest, AHedgeHidesTheEdgesOfANarrowMapAndNoLevel) {
    OpenMap();
    const std::optional<Rect> map = driver->Bounds("MapScreen/column");
    ASSERT_TRUE(map);
    const bool narrow = GetParam()[0] > GetParam()[1];
    const std::vector<Node*> edges = driver->FindVisible("MapScreen/edges");
    ASSERT_EQ(edges.size(), narrow ? 1u : 0u) << "a hedge only beside a map narrower than the window";
    if (!narrow) return;
    const auto seen = [](const Node& node) {
        return System<Renderer>().ViewOf(node).ScreenBounds(node.LocalRect(), node.WorldMatrix());
    };
    std::vector<Rect> hedge;
    for (const auto& [side, edgeX] : {std::pair("left", map->x), std::pair("right", map->Max().x)}) {
        const Node* edge = edges.front()->Find(side);
        ASSERT_TRUE(edge && edge->Find("hedge")) << side;
        const Rect strip = seen(*edge->Find("hedge"));
        EXPECT_LT(strip.x, edgeX - 10) << side << ": the hedge reaches over the grass";
        EXPECT_GT(strip.Max().x, edgeX + 10) << side << ": the hedge reaches over the map's edge";
        EXPECT_LE(strip.y, 0) << side;
        EXPECT_GE(strip.Max().y, GetParam()[1]) << side << ": the hedge runs the window's height";
        hedge.push_back(strip);
        int plants = 0;
        for (const Node* plant : edge->Children())
            if (plant->name.starts_with("plant")) {
                const Rect shown = seen(*plant);
                hedge.push_back(shown);
                plants += shown.y >= 0 && shown.Max().y <= GetParam()[1];
            }
        EXPECT_GE(plants, 3) << side << ": trees and bushes in sight along the hedge";
    }

    MapCamera& camera = *System<Scene>().Top().Find("MapScreen")->GetInChildren<MapCamera>(true);
    int markers = 0;
    for (const float y : {0.0f, 900.0f, 1800.0f, 2700.0f, 3600.0f}) {
        camera.FocusOnPosition({0, y});
        Pass(0.5);
        for (int number = 1; number <= 40; ++number) {
            const auto marker = MarkerAndStars(number);
            if (!marker || marker->Max().y < 0 || marker->y > GetParam()[1]) continue;
            ++markers;
            for (const Rect& part : hedge)
                EXPECT_FALSE(marker->Overlaps(part)) << "level " << number << " at " << marker->x << ", " << marker->y
                                                     << " under the hedge at " << part.x << ", " << part.y;
        }
    }
    EXPECT_GT(markers, 10) << "levels in sight as the map scrolls";
}

// At the fifteenth level the road runs beside the HUD's left column: the pin leans where no button of the HUD, nor a
// timer or a badge on one, stands, and the level rests clear of them too.
TEST_P(MapClearBandTest, AtRestThePinAndItsLevelLieUnderNoPartOfTheHud) {
    OpenTheMapAfterWinning(14);
    const std::vector<Rect> covered = Hud().CoveredScreenAreas();
    ASSERT_GT(covered.size(), Hud().TakenScreenAreas().size()) << "the counters and the timers are seen";
    const auto onScreen = [](const Node& node) {
        return System<Renderer>().ViewOf(node).ScreenBounds(node.LocalRect(), node.WorldMatrix());
    };
    std::vector<std::pair<std::string, Rect>> kept;
    for (PlayerPin* pin : System<Scene>().Top().GetAllInChildren<PlayerPin>())
        if (pin->GetNode().IsActiveInTree()) kept.emplace_back("the pin", onScreen(pin->GetNode()));
    ASSERT_EQ(kept.size(), 1u);
    const auto level = Marker(15);
    ASSERT_TRUE(level);
    kept.emplace_back("level 15", *level);
    for (const auto& [name, rect] : kept)
        for (const Rect& area : covered)
            EXPECT_FALSE(rect.Overlaps(area))
                << name << " at " << rect.x << ", " << rect.y << " under a part of the HUD at " << area.x << ", "
                << area.y << " to " << area.Max().x << ", " << area.Max().y;
}

// At the fifteenth level the road runs under the level button in a tall window and under the bottom bar in a wide one:
// the map rests with the four levels behind the player's and the three after it whole in the window and clear of the
// HUD's buttons and bars, and a wonder's card that shows lies whole in the window, clear of every part of the HUD.
TEST_P(MapClearBandTest, AtRestTheLevelsAroundThePlayersAndTheWondersCardsShowWholeClearOfTheHud) {
    OpenTheMapAfterWinning(14);
    const std::vector<Rect> covered = Hud().CoveredScreenAreas();
    ASSERT_FALSE(covered.empty());
    const Rect window = Rect::FromMinMax({0, 0}, Screen::Size());
    std::vector<std::pair<std::string, Rect>> kept;
    for (int number = 11; number <= 18; ++number) {
        const auto marker = MarkerAndStars(number);
        ASSERT_TRUE(marker) << number;
        kept.emplace_back(fmt::format("level {}", number), *marker);
    }
    int cards = 0;
    for (WonderMapView* wonder : System<Scene>().Top().GetAllInChildren<WonderMapView>())
        if (const auto card = wonder->CardBounds(); card && card->Overlaps(window)) {
            kept.emplace_back(fmt::format("the card of {}", wonder->GetNode().name), *card);
            ++cards;
        }
    EXPECT_GE(cards, 1) << "the wonder to build";
    std::vector<std::string> hidden;
    const auto where = [](const Rect& rect) {
        return fmt::format("{}..{} x {}..{}", rect.x, rect.Max().x, rect.y, rect.Max().y);
    };
    const std::vector<Rect> buttons = Hud().TakenScreenAreas();
    for (const auto& [name, rect] : kept) {
        if (!window.Contains(rect.Min()) || !window.Contains(rect.Max()))
            hidden.push_back(fmt::format("{} at {} beyond the window", name, where(rect)));
        // A level keeps clear of the HUD's buttons and bars; a card, of their timers and badges too.
        for (const Rect& area : name.starts_with("level") ? buttons : covered)
            if (Intersection(rect, area).width > 0.5f && Intersection(rect, area).height > 0.5f)
                hidden.push_back(fmt::format("{} at {} under a part of the HUD at {}", name, where(rect), where(area)));
    }
    EXPECT_THAT(hidden, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Windows, MapClearBandTest, testing::Values(std::array{540, 960}, std::array{960, 540}));

/// Paris's map in a window of a laptop's shape.
class WideFlowButtonsTest : public FlowButtonsTest {
protected:
    void SetUp() override {
        options.engine.window.size = {960, 540};
        FlowButtonsTest::SetUp();
    }
};

// The map keeps its portrait column in the middle; the big buttons and the star counter stand beside it, so that none
// lies over a level.
TEST_F(WideFlowButtonsTest, TheMapsButtonsStandBesideItsColumn) {
    Resolve<ILocationManager>().InitStateOfLocation("paris");
    Win(1, 5, 1);
    OpenMap();
    (void)TakeErrors();
    Pass(1);
    const Vec2 screen = Screen::Size();
    const float half = MapColumnShare(screen) * screen.x / 2;
    const Rect column = Rect::FromMinMax({screen.x / 2 - half, 0}, {screen.x / 2 + half, screen.y});
    for (const char* name : {"mapFlow/level", "mapFlow/CaptainQuest", "mapFlow/passport", "bar/stars"}) {
        const std::vector<Node*> found = driver->FindVisible(name);
        ASSERT_EQ(found.size(), 1u) << name;
        const Rect bounds = Screen::BoundsOf(*found[0]);
        EXPECT_FALSE(bounds.Overlaps(column)) << name << " at " << bounds.x << ", " << bounds.y;
        EXPECT_TRUE(Rect::FromMinMax({0, 0}, screen).Contains(bounds.Center())) << name;
    }
    EXPECT_FALSE(WideWindowPlacement::IsWide({540, 960}, 1.5f));
    EXPECT_FALSE(WideWindowPlacement::IsWide({800, 600}, 1.5f));
    EXPECT_TRUE(WideWindowPlacement::IsWide({1920, 1080}, 1.5f));
}

}  // namespace
}  // namespace QFN
