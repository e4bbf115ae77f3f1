// Pop-ups that the game opens over one another: the player sees and reaches the controls of the front one alone.
#include <gmock/gmock.h>

#include "account/level/LastLevelPlayedData.h"
#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/player/PlayerProfileLocal.h"
#include "account/profile/TamSprigProfile.h"
#include "economy/banners/BannerContainer.h"
#include "economy/promotions/PromotionManager.h"
#include "economy/wallet/Transaction.h"
#include "economy/wallet/WalletManager.h"
#include "engine/input/UiEvents.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "level/popups/OutOfMovesController.h"
#include "level/start/StartLevelModal.h"
#include "platform/ads/AdsMediation.h"
#include "platform/ads/VideoAdsPresenter.h"
#include "support/PopupFixture.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/framework/views/ViewPresenter.h"
#include "world/cities/LocationManager.h"
#include "world/poi/ParisFixture.h"

namespace QFN {
namespace {

/// Paris entered with no level won.
class StackedPopupsTest : public ParisFixture {
protected:
    StackedPopupsTest() : ParisFixture(0) {}

    static const Node& Layer() {
        for (const Node* root : System<Scene>().Roots())
            if (const Node* layer = root->Find("popups/modals")) return *layer;
        throw std::runtime_error("no layer of pop-ups");
    }
    /// The pop-up drawn in front of those that are shown, not those that leave.
    static const Node* Front() {
        const Node* front = nullptr;
        for (const Node* popup : Layer().Children()) {
            const auto* view = popup->Get<ModalsViewPresenter>();
            if (popup->IsActiveInTree() && view && !view->IsLeaving()) front = popup;
        }
        return front;
    }

    /// What of the pop-ups behind the front one a player could take for a control of theirs, and any control behind
    /// it that a tap would reach. While pop-ups come and go, those behind may show only under the front one's dim at
    /// its full; once all is still, not at all.
    std::vector<std::string> Exposed(bool atRest) const {
        const Node* front = Front();
        if (!front) return {};
        const Node* veil = front->Find("veil");
        const auto& items = System<Renderer>().Gather().items;
        size_t veilAt = items.size();
        float dim = 0;
        for (size_t i = 0; i < items.size(); ++i)
            if (&items[i].drawable->GetNode() == veil) veilAt = i, dim = items[i].state.alpha;
        std::vector<std::string> faults;
        for (Node* root : System<Scene>().Roots()) {
            for (const Button* button : root->GetAllInChildren<Button>()) {
                const Node& control = button->GetNode();
                if (control.IsInside(*front) || !control.IsActiveInTree()) continue;
                const Vec2 centre = Screen::BoundsOf(control).Center();
                const Node* tapped = UiEvents::TapTarget(centre);
                if (tapped && tapped->IsInside(control) && button->CanInteract())
                    faults.push_back(control.Path() + " takes a tap");
                // Those of a pop-up behind the front one; one that leaves over it plays its exit.
                const Node* popup = &control;
                while (popup->Parent() && popup->Parent() != &Layer()) popup = popup->Parent();
                if (!popup->Parent() || popup->SiblingIndex() > front->SiblingIndex()) continue;
                bool seen = false, above = false;
                for (size_t i = 0; i < items.size(); ++i) {
                    if (items[i].state.alpha <= 0.01f || !items[i].drawable->GetNode().IsInside(control)) continue;
                    seen = true;
                    above |= i > veilAt;
                }
                if (above) faults.push_back(control.Path() + " is drawn above the dim");
                if (seen && UiEvents::HitTest(centre) == veil && (atRest || dim < 0.99f))
                    faults.push_back(fmt::format("{} shows through the dim at {:.2f}", control.Path(), dim));
            }
        }
        return faults;
    }

    /// Frame by frame while the pop-ups come and go, and then once they are still.
    void Watch(std::string_view what, int frames = 30) {
        for (int frame = 0; frame < frames; ++frame) {
            Frames(1);
            for (const std::string& fault : Exposed(false))
                faults.push_back(fmt::format("{} f{}: {}", what, frame, fault));
        }
        Settle();
        for (const std::string& fault : Exposed(true)) faults.push_back(fmt::format("{}: {}", what, fault));
    }
    /// Whether the front pop-up takes a tap on its control of that name, and is the one named.
    bool FrontTakes(std::string_view name) const {
        const std::optional<Vec2> point = driver->TapPoint(name);
        const Node* front = Front();
        const Node* tapped = point ? UiEvents::TapTarget(*point) : nullptr;
        return tapped && front && tapped->IsInside(*front) && name.starts_with(front->name);
    }

    StartLevelController& OpenStart(const std::string& levelUid) {
        auto& popup = Popup<StartLevelController>(ModalsType::LevelStart);
        popup.SetupAsStartLevel(levelUid, false);
        popup.ShowModal();
        Settle();
        return popup;
    }
    void WinUpTo(int last) {
        for (int number = 1; number <= last; ++number)
            Resolve<ILocationManager>().GetLevelState(fmt::format("paris{}", number))->Stage = 1;
        Resolve<IAccountManager>().Profile().SetHighestPassedLevelId(fmt::format("paris{}", last));
    }

    /// The alpha of the front pop-up's dim in each frame that is drawn from now on, as the window draws it.
    void RecordTheDim() {
        Runtime::Current().On(Phase::Draw).Add(_recorder, [this] {
            const Node* front = Front();
            const Node* veil = front ? front->Find("veil") : nullptr;
            for (const DrawItem& item : System<Renderer>().Gather().items)
                if (veil && &item.drawable->GetNode() == veil) return dims.push_back(item.state.alpha);
        });
    }

    std::vector<std::string> faults;
    std::vector<float> dims;

private:
    std::shared_ptr<int> _recorder = std::make_shared<int>();
};

// A pop-up that opens alone, by itself or at once, fades its dim in from its first frame on, with no frame of it at
// full before.
TEST_F(StackedPopupsTest, APopUpAloneFadesItsDimInFromItsFirstFrame) {
    RecordTheDim();
    const auto opened = [&](std::string_view what) {
        Frames(30);
        ASSERT_FALSE(dims.empty()) << what << " shows no dim";
        EXPECT_LE(dims.front(), 0.1f) << what;
        EXPECT_TRUE(std::ranges::is_sorted(dims)) << what << ": " << testing::PrintToString(dims);
        EXPECT_GE(dims.back(), 0.99f) << what;
        Resolve<IModalsManager>().HideAllModals();
        Settle();
        dims.clear();
    };
    Popup(ModalsType::Store).ShowModal(ShowMode::Delayed);
    opened("the store, by itself");
    auto& outOfMoves = Popup<OutOfMovesController>(ModalsType::LevelOutOfMoves);
    outOfMoves.Setup(LevelOutcome::OutOfMoves, 0, false, false, false, false, 0, 0, "", false);
    outOfMoves.ShowModal();
    opened("the out-of-moves pop-up, at once");
}

// The video of the level's start gives a booster in a pop-up over the start's: the start's close button stood beside
// the gift's, dimmed but there, and the gift's dim faded in over it.
TEST_F(StackedPopupsTest, TheVideosGiftStandsAloneOverTheLevelsStartWhichComesBackAfterIt) {
    WinUpTo(3);
    Await("a loaded video", [&] { return Resolve<VideoAdsPresenter>().IsReady(); });
    OpenStart("paris4");
    driver->Tap("StartLevelModal/video");
    Await("the video", [&] { return Sees("RewardedAdOverlay/film") && !Sees("RewardedAdOverlay/loading"); });
    auto& video = driver->FindVisible("RewardedAdOverlay").at(0)->Require<RewardedAdView>();
    Await("the end of the video", [&] { return video.IsCompleted(); }, 900);
    driver->Tap("RewardedAdOverlay/close");
    Await("the gift", [&] { return IsOpen(ModalsType::StartLevelAdReward); });
    Watch("the gift");
    EXPECT_TRUE(FrontTakes("StartLevelAdReward/close"));
    EXPECT_TRUE(IsOpen(ModalsType::LevelStart)) << "the start stays open under the gift";

    driver->Tap("StartLevelAdReward/close");
    Watch("the start again");
    EXPECT_TRUE(FrontTakes("StartLevelModal/close"));
    EXPECT_TRUE(FrontTakes("StartLevelModal/play"));
    EXPECT_THAT(faults, testing::IsEmpty());
}

// An empty slot's offer opens over the level's start, and too few coins for it lead from the offer, as it closes, to
// the store, still over the start.
TEST_F(StackedPopupsTest, TheBoostersOfferAndTheStoreAfterItStandAloneOverTheLevelsStart) {
    WinUpTo(13);
    auto& wallet = Resolve<WalletManager>();
    wallet.TransactionController().MakeTransaction(
        Transaction().Spend("regular", wallet.Balance().GetValueFor("regular")).AddTag("Debug").SetIsHidden(true));
    OpenStart("paris14");
    driver->Tap("StartLevelModal/linecrush");
    Await("the offer", [&] { return IsOpen(ModalsType::OutOfMovesBoosterOfferModal); });
    Watch("the offer");
    EXPECT_TRUE(FrontTakes("OutOfMovesBoosterOfferModal/buy"));

    driver->Tap("OutOfMovesBoosterOfferModal/buy");
    Await("the store", [&] { return IsOpen(ModalsType::Store); });
    Watch("the store", 40);
    EXPECT_TRUE(FrontTakes("StoreModal/close"));
    EXPECT_TRUE(IsOpen(ModalsType::LevelStart));
    EXPECT_THAT(faults, testing::IsEmpty());
}

// The wheel that a card of the out-of-moves pop-up opens comes in as the pop-up goes, which comes back after it.
TEST_F(StackedPopupsTest, TheWheelOpensAloneAsTheOutOfMovesPopUpGoesWhichComesBackAfterIt) {
    auto& outOfMoves = Popup<OutOfMovesController>(ModalsType::LevelOutOfMoves);
    outOfMoves.Setup(LevelOutcome::OutOfMoves, 0, false, false, false, false, 0, 0, "", false);
    outOfMoves.ShowModal();
    Settle();
    driver->FindVisible("OutOfMovesPanel/banners").at(0)->Require<BannerContainer>().ToggleButtonClicked(0);
    Settle();
    driver->Tap("BannerOutOfMovesGacha/button");
    Await("the wheel", [&] { return IsOpen(ModalsType::OutOfMovesGacha); });
    Watch("the wheel");
    EXPECT_TRUE(FrontTakes("OutOfMovesGacha/close"));

    driver->Tap("OutOfMovesGacha/close");
    Watch("the pop-up again");
    EXPECT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));
    EXPECT_TRUE(FrontTakes("OutOfMovesPanel/buy"));
    EXPECT_THAT(faults, testing::IsEmpty());
}

// The news' gift opens at once as the news close: their window stood in full over the gift's coming dim, and the map
// shone through both.
TEST_F(StackedPopupsTest, ThePromotionsRewardOpensAtOnceOverItsPromotionAsItCloses) {
    WinUpTo(2);
    auto& promotions = Resolve<PromotionManager>();
    promotions.Refresh();
    Await("its view", [&] { return promotions.FindPromotion("whats_new_tour")->IsModalNullOrReady(); });
    PlayerProfileLocal::GetLastLevelPlayedData().LevelOutcome = LevelOutcome::Exit;
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
    Await("the news", [&] { return IsOpen(ModalsType::GenericPromo); });
    Settle();
    driver->Tap("collect");
    Watch("the reward");
    EXPECT_TRUE(IsOpen(ModalsType::CurrenciesRewardModal));
    EXPECT_FALSE(IsOpen(ModalsType::GenericPromo));
    EXPECT_TRUE(FrontTakes("CurrenciesRewardModal/collect"));
    EXPECT_THAT(faults, testing::IsEmpty());
}

}  // namespace
}  // namespace QFN
