// The VIP coins' lesson: a hand on the VIP corner's button while its promotion shows, once, remembered across starts.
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

}  // namespace
}  // namespace QFN
