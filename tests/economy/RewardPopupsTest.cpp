#include "economy/popups/FeedbackReward.h"
#include "economy/popups/RewardPopups.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "support/PopupFixture.h"
#include "ui/framework/actions/SimpleActionController.h"
#include "ui/localization/ILocalizationManager.h"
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
        Pass(3);
        std::vector<std::string> amounts;
        const Node* rewards = Reward().GetView()->GetNode().Find("slots/rewards");
        for (const Node* entry : rewards ? rewards->Children() : std::vector<Node*>{})
            if (const Text* text = entry->GetInChildren<Text>(); text && entry->IsActiveInTree())
                amounts.push_back(text->GetText());
        return amounts;
    }
};

TEST_F(RewardPopupsTest, TheCongratulationsCallTheirCallerOnceBeforeTheyClose) {
    int closes = 0;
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

    Reward().ShowModal();
    Settle();
    Tap("CurrenciesRewardModal/collect");
    EXPECT_EQ(closes, 1) << "a second showing without new parameters only closes";
}

// The rewards fly out of the box as it lands, not after the panel has stood empty.
TEST_F(RewardPopupsTest, TheRewardsComeOutOfTheBoxAsSoonAsItHasLanded) {
    Reward().SetupInitialParams(RewardMap{{"regular", 200}, {"shovel", 1}, {"vip", 10}}, "WONDER_REWARD_TITLE",
                                "WONDER_REWARD_SUBTITLE", true, [] {});
    Reward().ShowModal(ShowMode::Delayed, "Quest");
    Await("the pop-up", [&] { return IsOpen(ModalsType::CurrenciesRewardModal); });
    Pass(1.2);
    EXPECT_EQ(driver->FindVisible("CurrenciesRewardModal/slots/rewards").size(), 1);
    EXPECT_THAT(Listed(), testing::ElementsAre("10", "200", "x1"));
}

TEST_F(RewardPopupsTest, AGiftLeadsToItsRewardHoweverItCloses) {
    for (const char* button : {"ClaimGiftModal/claim", "ClaimGiftModal/close"}) {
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
        EXPECT_EQ(flown, 1) << button;
    }
}

TEST_F(RewardPopupsTest, QueuedCongratulationsLetPopUpsOfNoRankGoFirst) {
    Popup<NoMoreLivesController>(ModalsType::MapNoMoreLives).ShowModal(ShowMode::Delayed);
    Reward().SetupInitialParams(RewardMap{{"regular", 300}}, "", "", [] {});
    Reward().ShowModal(ShowMode::Delayed);
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::MapNoMoreLives));
    EXPECT_FALSE(IsOpen(ModalsType::CurrenciesRewardModal));
}

TEST_F(RewardPopupsTest, ARewardGivenThroughAPopUpEndsWhenItIsCollected) {
    const Promise<> done =
        Resolve<SimpleActionController>().ExecuteAction("give_reward_via_popup", {{"regular", "75"}});
    Settle();
    EXPECT_THAT(Listed(), testing::Contains("75"));
    EXPECT_FALSE(done.IsResolved());
    Tap("CurrenciesRewardModal/collect");
    EXPECT_TRUE(done.IsResolved());
}

TEST_F(RewardPopupsTest, TheFeedbackRewardNamesItsAmountAndCallsBackOnceItsOutroHasEnded) {
    Node& host = Node::Create("host");
    auto& screen = FindAsset<Template>("FeedbackRewardScreen")->Instantiate<FeedbackRewardController>(&host);
    screen.Init(nullptr, &Resolve<ILocalizationManager>());
    int gifted = 0;
    Button& claim = screen.GetNode().Find("claim")->Require<Button>();
    for (const int amount : {50, 120}) {
        screen.SetupRewardScreen(amount, {}, [&] { ++gifted; });
        EXPECT_TRUE(screen.GetNode().IsActive());
        EXPECT_TRUE(screen.GetNode().Find("panel")->IsActive());
        EXPECT_EQ(screen.GetNode().Find("subtitle")->Require<Text>().GetText(),
                  fmt::format("Thank you for telling us! Here are {} coins for the road.", amount));
        Pass(1);
        claim.onClick();
        EXPECT_FALSE(claim.IsInteractable()) << "one tap only";
        EXPECT_EQ(gifted, amount == 50 ? 0 : 1) << "not before the outro has ended";
        Pass(1);
        EXPECT_EQ(gifted, amount == 50 ? 1 : 2);
        EXPECT_FALSE(screen.GetNode().IsActive()) << "it hides itself";
    }
    host.Destroy();
}

}  // namespace
}  // namespace QFN
