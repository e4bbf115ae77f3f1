// The way back to a map or the globe, which the monkey asks for after its touches.
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"
#include "economy/lives/LivesManager.h"
#include "economy/store/StoreModal.h"
#include "economy/wheel/BuddyGiftCard.h"
#include "economy/wheel/GachaPopups.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "level/GameController.h"
#include "level/LevelController.h"
#include "level/screen/Boosts.h"
#include "support/PopupFixture.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

class WayOutTest : public PopupFixture {
protected:
    // The ways out must hold with the lessons on, as a new player has them.
    WayOutTest() { tutorialEnabled = true; }

    [[nodiscard]] std::string Screen() const { return driver->road.Describe().at("screen").AsString(); }
    [[nodiscard]] int Lives() { return Resolve<LivesManager>().GetNumberOfLives(); }
};

TEST_F(WayOutTest, LeavesALevelByItsMenuAtTheCostOfALifeAndAPopupByItsButton) {
    const int lives = Lives();
    driver->level.Open(App().Context(), "paris5");
    driver->level.Move();
    driver->road.Leave();
    EXPECT_EQ(Screen(), "MapScreen");
    EXPECT_EQ(Lives(), lives - 1);

    driver->Tap("mapFlow/level");
    Settle();
    ASSERT_EQ(Road::FrontPopup(), "StartLevelModal");
    driver->road.Leave();
    EXPECT_EQ(Screen(), "MapScreen");
    EXPECT_EQ(Road::FrontPopup(), "");
}

// The shop's offers carry buttons of the common names ("go" on the tip jar), which must not be taken for its way out.
TEST_F(WayOutTest, ClosesTheShopByItsCloseButtonAndBuysNothing) {
    OpenMap();
    Popup<StoreModalController>(ModalsType::Store).Show(StoreCategory::Featured, false, ShowMode::Immediate);
    Settle();
    ASSERT_EQ(Road::FrontPopup(), "StoreModal");
    driver->road.Leave();
    EXPECT_EQ(Road::FrontPopup(), "");
    EXPECT_FALSE(IsOpen(ModalsType::Store));
    EXPECT_FALSE(IsOpen(ModalsType::TipJarModal)) << "the tip jar's entry was tapped";
}

TEST_F(WayOutTest, PlaysOnWhereTheTutorialHoldsThePlayerInTheLevel) {
    driver->level.Open(App().Context(), "paris1");
    driver->Back();
    Settle();
    ASSERT_NE(LevelPlayer::FindController(), nullptr) << "the back key left the first level";
    driver->road.Leave();
    EXPECT_EQ(LevelPlayer::FindController(), nullptr);
    EXPECT_TRUE(Screen() == "MapScreen" || Screen() == "MainScreen") << Screen();
}

// A booster that is up turns the next touch on the board into its own.
TEST_F(WayOutTest, TheBotPutsABoosterThatIsUpDownBeforeItsMove) {
    Resolve<ILocationManager>().InitStateOfLocation("paris");
    WinParis(Resolve<ILocationManager>(), Resolve<IPlayerManager>().Player(), 1, 30);
    Inventory& items = Resolve<IPlayerManager>().PlayerInventory();
    items.AddBooster("shovel", 1);
    driver->level.Open(App().Context(), "paris31");
    BoostButton* shovel = nullptr;
    for (BoostButton* button : LevelPlayer::Controller().GetNode().GetAllInChildren<BoostButton>())
        if (button->Id() == "shovel") shovel = button;
    ASSERT_NE(shovel, nullptr);
    const Node& node = shovel->GetNode();
    driver->Tap(System<Renderer>().ViewOf(node).WorldToScreen(Vec3(node.WorldRect().Center(), 0)));
    ASSERT_TRUE(shovel->Pressed());

    const int moves = LevelPlayer::Game().MovesMade(), shovels = items.GetBoosterAmount("shovel");
    EXPECT_NO_THROW(driver->level.Move());
    EXPECT_EQ(LevelPlayer::Game().MovesMade(), moves + 1);
    EXPECT_FALSE(shovel->Pressed());
    EXPECT_EQ(items.GetBoosterAmount("shovel"), shovels) << "the shovel was used";
}

// With none in stock the booster's button shows its "+", which opens the offer instead of putting the booster down.
TEST_F(WayOutTest, TheBotPutsABoosterThatIsUpWithNoneInStockDownOffTheBoard) {
    Resolve<ILocationManager>().InitStateOfLocation("paris");
    WinParis(Resolve<ILocationManager>(), Resolve<IPlayerManager>().Player(), 1, 30);
    Inventory& items = Resolve<IPlayerManager>().PlayerInventory();
    items.AddBooster("wind", 1);
    driver->level.Open(App().Context(), "paris31");
    BoostButton* wind = nullptr;
    for (BoostButton* button : LevelPlayer::Controller().GetNode().GetAllInChildren<BoostButton>())
        if (button->Id() == "wind") wind = button;
    ASSERT_NE(wind, nullptr);
    const Node& node = wind->GetNode();
    driver->Tap(System<Renderer>().ViewOf(node).WorldToScreen(Vec3(node.WorldRect().Center(), 0)));
    ASSERT_TRUE(wind->Pressed());
    items.SpendBooster("wind");
    LevelPlayer::Controller().Context().Resolve<IEventDispatcher>().TriggerEvent(BoosterBoughtEvent("wind", true));
    Frames(2);
    ASSERT_TRUE(wind->Pressed());

    const int moves = LevelPlayer::Game().MovesMade();
    EXPECT_NO_THROW(driver->level.Move());
    EXPECT_EQ(LevelPlayer::Game().MovesMade(), moves + 1);
    EXPECT_FALSE(wind->Pressed());
    EXPECT_FALSE(IsOpen(ModalsType::OutOfMovesBoosterOfferModal)) << "the tap landed on the \"+\"";
    EXPECT_EQ(items.GetBoosterAmount("wind"), 0);
}

// The bonus spin after a purchase has no close button and ignores the back key: the way out is its spin and claim.
TEST_F(WayOutTest, LeavesTheBonusSpinByItsSpinAndClaim) {
    OpenMap();
    auto& wheel = Popup<StoreGachaController>(ModalsType::StoreGacha);
    wheel.SetupIapUid("coins_pack_1");
    wheel.ShowModal();
    Settle();
    ASSERT_EQ(Road::FrontPopup(), "StoreGacha");
    driver->road.Leave();
    EXPECT_EQ(Road::FrontPopup(), "");
    EXPECT_FALSE(IsOpen(ModalsType::StoreGacha));
    EXPECT_FALSE(IsOpen(ModalsType::GachaClaim));
}

// A gift card that the spin gives is sent on, which closes it and lets the spin's claim come.
TEST_F(WayOutTest, LeavesTheBonusSpinsGiftCardBySendingIt) {
    OpenMap();
    auto& card = Popup<BuddyGiftCardController>(ModalsType::BuddyGiftCard);
    int closed = 0;
    card.SetupInSendMode(
        Prize{.Type = GachaPrizeType::Other, .Value = 200, .TypeData = "BuddyGift", .ExtraUid = "gift_regular"},
        [&closed] { ++closed; });
    card.ShowModal();
    Settle();
    ASSERT_EQ(Road::FrontPopup(), "BuddyGiftCardModal");
    driver->road.Leave();
    EXPECT_EQ(Road::FrontPopup(), "");
    EXPECT_FALSE(IsOpen(ModalsType::BuddyGiftCard));
    EXPECT_EQ(closed, 1) << "sent, not turned down";
}

TEST_F(WayOutTest, NamesWhatHoldsThePlayerWhenNothingLeads) {
    // In the first level, past its dialog, which would otherwise stand in front of the veil when the road gets there.
    driver->level.Open(App().Context(), "paris1");
    HearOutDialog();
    // A veil among the pop-ups, with no button, deaf to the back key.
    Node& layer = *System<Scene>().Top().Find("popups/modals");
    Node& trap = Node::Create("Trap", &layer);
    trap.Stretch();
    trap.GetOrAdd<Image>().sprite = "white";
    trap.Get<Image>()->blocksInput = true;
    EXPECT_THAT([&] { driver->road.Leave(600); }, testing::ThrowsMessage<DriverError>(testing::HasSubstr("\"Trap\"")));

    trap.Destroy();
    Frames();
    driver->road.Leave();
    EXPECT_EQ(Road::FrontPopup(), "");
}

// A monkey's touches may end on the globe; what the driver does next (the HUD's events, a day's levels) is on the map.
TEST_F(WayOutTest, LeavesTheGlobeForTheCitysMapByTheHomeButton) {
    OpenMap();
    driver->Tap("bottomBar/globe");
    Settle();
    ASSERT_EQ(Screen(), "MainScreen");
    driver->road.Leave();
    EXPECT_EQ(Screen(), "MapScreen");
    EXPECT_TRUE(driver->TapPoint("mapFlow/level")) << "the map's level button is not there to tap";
}

TEST_F(WayOutTest, TheMonkeyEndsWhereThePlayerCanLeave) {
    for (const uint64_t seed : {5u, 17u}) {
        SCOPED_TRACE(seed);
        const Data answer = driver->Execute(fmt::format("monkey {} {}", Driver::MonkeyCheckFrames + 600, seed));
        ASSERT_TRUE(answer["ok"].AsBool()) << answer.ToJson();
        EXPECT_EQ(answer["checks"].AsInt(), 2);
        EXPECT_TRUE(Screen() == "MapScreen" || Screen() == "MainScreen") << Screen();
        EXPECT_EQ(Road::FrontPopup(), "");
    }
}

}  // namespace
}  // namespace QFN
