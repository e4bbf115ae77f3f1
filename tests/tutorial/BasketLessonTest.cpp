// The basket's lesson: after the thirty-third level the map points at the basket's offer in the HUD.
#include "account/player/IPlayerManager.h"
#include "economy/promotions/PromotionManager.h"
#include "engine/scene/Node.h"
#include "hud/GenericHudManager.h"
#include "hud/PromotionHud.h"
#include "net/TimeManager.h"
#include "tutorial/LessonFixture.h"
#include "ui/framework/ModalsType.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "util/DateTime.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

class BasketLessonTest : public LessonFixture {
protected:
    [[nodiscard]] bool IsDone() { return Me().HasCompletedTutorialStep("BasketIntro"); }
    [[nodiscard]] bool IsActive(std::string_view uid) {
        return Resolve<PromotionManager>().ActivePromotions().contains(std::string(uid));
    }
};

struct Audience {
    const char* name;
    bool payer;
    const char* promotion;
    const char* other;
    const char* entry;
};

class BasketLessonPlayers : public BasketLessonTest, public testing::WithParamInterface<Audience> {};

TEST_P(BasketLessonPlayers, AfterTheThirtyThirdWinTheLessonPointsAtTheOfferAndOpensTheBasket) {
    const Audience& who = GetParam();
    if (who.payer)
        Me().AddIAPRecord("com.quillfen.tamsprig.others.starterpack0", 1.99, Resolve<TimeManager>().CurrentTimeStamp());
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    // The offer's views load on the map once the level before its own is won, as a month's player arrives there.
    Win(1, 32);
    ShowMap();
    EXPECT_FALSE(IsActive(who.promotion)) << "not before the thirty-third level";
    Pass(20);
    EXPECT_FALSE(Sees("TutorialBasket/dialog"));

    Win(33, 33);
    ShowMap();
    EXPECT_TRUE(IsActive(who.promotion));
    EXPECT_FALSE(IsActive(who.other));
    Await("the lesson's bubble", [&] { return Sees("TutorialBasket/dialog/sb"); });
    const std::string entry = fmt::format("Promotion: {}", who.promotion);
    EXPECT_TRUE(Sees(entry + "/" + who.entry)) << "its entry stays in sight";
    EXPECT_FALSE(IsOpen(ModalsType::Basket));

    Tap("TutorialBasket/dialog/tutorialTap");
    Await("the basket's offer", [&] { return IsOpen(ModalsType::Basket); });
    Await("the lesson's end", [&] { return IsDone(); });
    EXPECT_FALSE(Sees("TutorialBasket/dialog"));
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());

    // Bought from the offer, the basket ends the promotion, whoever it was for, and its entry goes with it.
    Tap("BasketModal/info/buy");
    Pay();
    Await("the basket", [&] { return Me().HasPurchased("basket_week"); });
    // The thanks and the prize wheel follow the purchase; the promotions end at the next refresh, which the HUD asks
    // for whenever it shows.
    Node* entries = Resolve<GenericHudManager>().GetNode().Find("promotions");
    ASSERT_TRUE(entries);
    entries->Require<PromotionHudManager>().Refresh();
    EXPECT_FALSE(IsActive(who.promotion));
    EXPECT_FALSE(IsActive(who.other)) << "a bought basket is offered to nobody";
    EXPECT_FALSE(Resolve<GenericHudManager>().GetNode().Find("left/" + entry));
}

// The lesson comes on the map that a won thirty-third level returns to, and on the first map of a game started again
// before it could: either way its bubble shows once the offer's entry is there, and the lesson is not spent before.
class BasketLessonArrivals : public BasketLessonTest, public testing::WithParamInterface<bool> {
protected:
    // A Wednesday noon of its own: a Friday's events open their own pop-ups on the way to the level.
    BasketLessonArrivals() {
        startDate = static_cast<double>(
            ToUnixTimeSeconds(std::chrono::sys_days{std::chrono::year{2026} / 12 / 30} + std::chrono::hours{12}));
    }
};

TEST_P(BasketLessonArrivals, TheLessonWaitsForTheOffersEntryAndShowsItsBubble) {
    const bool restarted = GetParam();
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    Win(1, 32);
    ShowMap();
    Pass(2);
    ASSERT_FALSE(IsDone());
    if (restarted) {
        // Won away from the map, and the game closed before the map was seen again.
        Resolve<IScreensBuilder>().ShowScreen(ScreenType::MainScreen);
        Frames();
        Settle();
        Win(33, 33);
        Resolve<IPlayerManager>().Save(true);
        Pass(1);
        Restart();
        Settle();
        Resolve<IPlayerManager>().SetCurrentLocation("paris");
        Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
    } else {
        // Won on its board, as a player wins it, and back on the map that the level returns to.
        const Data played = driver->road.PlayLevel();
        ASSERT_EQ(played.AsMap().at("level").AsString(), "paris33");
        ASSERT_TRUE(played.AsMap().at("won").AsBool());
    }
    Await("the lesson's bubble, or its end", [&] { return Sees("TutorialBasket/dialog/sb") || IsDone(); });
    EXPECT_TRUE(Sees("TutorialBasket/dialog/sb")) << "the lesson ended without its bubble";
    EXPECT_TRUE(Sees("Promotion: promo_baskets_nonpayer/PromoBasketHud"));
    // The arrow stands beside the entry, level with it and clear of it: above it, it lay on the button over the entry.
    const auto arrow = driver->Bounds("TutorialBasket/dialog/arrow/pointer");
    const auto entry = driver->Bounds("Promotion: promo_baskets_nonpayer/PromoBasketHud");
    ASSERT_TRUE(arrow && entry);
    EXPECT_GT(arrow->Center().y, entry->y);
    EXPECT_LT(arrow->Center().y, entry->Max().y);
    EXPECT_TRUE(arrow->x >= entry->Max().x || arrow->Max().x <= entry->x) << "beside the entry, not on it";
    Tap("TutorialBasket/dialog/tutorialTap");
    Await("the basket's offer", [&] { return IsOpen(ModalsType::Basket); });
    Await("the lesson's end", [&] { return IsDone(); });
}

INSTANTIATE_TEST_SUITE_P(, BasketLessonArrivals, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AfterARestart" : "AfterTheLevel"; });

INSTANTIATE_TEST_SUITE_P(
    , BasketLessonPlayers,
    testing::Values(Audience{"NonPayer", false, "promo_baskets_nonpayer", "promo_baskets_payer", "PromoBasketHud"},
                    Audience{"Payer", true, "promo_baskets_payer", "promo_baskets_nonpayer", "PromoBasketPayerHud"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace QFN
