// The VIP coins' lesson: a hand on the VIP corner's button while its promotion shows, once, remembered across starts.
#include "core/device/PlatformUtil.h"
#include "economy/promotions/Promotion.h"
#include "economy/promotions/PromotionManager.h"
#include "tutorial/LessonFixture.h"
#include "ui/framework/ModalsType.h"

namespace QFN {
namespace {

class VipLessonTest : public LessonFixture {
protected:
    /// Shows the promotion's pop-up on the map as its automatic show does, and answers whether the lesson's hand came.
    bool ShowAndClose(const std::string& uid) {
        auto& promotions = Resolve<PromotionManager>();
        promotions.Refresh();
        Await("its view", [&] { return promotions.FindPromotion(uid)->IsModalNullOrReady(); });
        Resolve<IModalsManager>().HideAllModals();
        Settle();
        promotions.ShowPromotionModal(uid, std::nullopt);
        Await("the promotion", [&] { return IsOpen(ModalsType::GenericPromo); });
        bool hand = false;
        for (int frame = 0; frame < 180 && !hand; ++frame) {
            Frames();
            hand = Sees("TutorialVipCoins/highlight/hand");
        }
        Tap("GenericPromoModal/close");
        Pass(1);
        return hand;
    }
};

TEST_F(VipLessonTest, TheHandPointsAtTheVipCornerOnceAndTheLessonIsRememberedAtTheNextStart) {
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    Win(1, 17);
    ShowMap();
    EXPECT_FALSE(ShowAndClose("postcards_email")) << "another promotion has no hand";
    EXPECT_FALSE(Me().IsVisited("VIP_Intro"));
    EXPECT_TRUE(ShowAndClose("vip_intro"));
    EXPECT_TRUE(Me().IsVisited("VIP_Intro")) << "the closing ends the lesson";

    // The window closed and the game started again: the promotion may ask once more, its lesson does not.
    Quit();
    Start();
    Settle();
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    EXPECT_TRUE(Me().IsVisited("VIP_Intro"));
    EXPECT_FALSE(ShowAndClose("vip_intro"));
    (void)TakeErrors();  // The map of a new player logs some of its own.
}

// While the hand points into the promotion's pop-up, what a link asks for opens neither over it nor under it: the
// settings of a promotion's link open once the pop-up is closed; the store's link, which opens at once, is left.
TEST_F(VipLessonTest, WhatALinkAsksForWhileTheHandPointsOpensOnceThePromotionIsClosed) {
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    Win(1, 17);
    ShowMap();
    auto& promotions = Resolve<PromotionManager>();
    promotions.Refresh();
    Await("its view", [&] { return promotions.FindPromotion("vip_intro")->IsModalNullOrReady(); });
    Resolve<IModalsManager>().HideAllModals();
    Settle();
    promotions.ShowPromotionModal("vip_intro", std::nullopt);
    Await("the hand", [&] { return Sees("TutorialVipCoins/highlight/hand"); }, 180);
    System<PlatformPlugin>().OnDeepLinkUrl.Emit("tamsprig://modal?action=open_store");
    System<PlatformPlugin>().OnDeepLinkUrl.Emit("tamsprig://promo?action=OpenSettingsModal");
    for (int frame = 0; frame < 30; ++frame, Frames()) {
        ASSERT_TRUE(Sees("TutorialVipCoins/highlight/hand")) << "at frame " << frame;
        ASSERT_FALSE(IsOpen(ModalsType::Store) || IsOpen(ModalsType::SettingsModal)) << "at frame " << frame;
    }
    Tap("GenericPromoModal/close");
    Await("the settings", [&] { return IsOpen(ModalsType::SettingsModal); });
    EXPECT_FALSE(IsOpen(ModalsType::Store) || IsOpen(ModalsType::GenericPromo)) << "under the settings";
    Back();
    Pass(2);
    EXPECT_FALSE(IsOpen(ModalsType::SettingsModal) || IsOpen(ModalsType::Store)) << "the settings open once";
    (void)TakeErrors();  // The map of a new player logs some of its own.
}

}  // namespace
}  // namespace QFN
