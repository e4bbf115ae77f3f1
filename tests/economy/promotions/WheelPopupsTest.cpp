#include <gmock/gmock.h>

#include <map>
#include <set>

#include "account/player/IPlayerManager.h"
#include "base/Random.h"
#include "core/events/IEventDispatcher.h"
#include "economy/promotions/PromotionComponents.h"
#include "economy/store/IapPurchaseProcessor.h"
#include "economy/ui/topbar/TopBar.h"
#include "economy/wallet/WalletManager.h"
#include "economy/wheel/GachaManager.h"
#include "economy/wheel/GachaPopups.h"
#include "economy/wheel/GachaWheelPresenter.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "hud/GenericHudManager.h"
#include "social/teams/ISocialManager.h"
#include "social/teams/TeamInfo.h"
#include "support/PopupFixture.h"
#include "world/WinParis.h"

namespace QFN {
namespace {

TEST(WheelMathTest, TheCooldownShowsMinutesFromSixtySeconds) {
    using Text = std::pair<std::string, std::vector<int64_t>>;
    const auto format = [](int64_t seconds) {
        const auto [id, values] = GachaWheelPresenter::FormatTextToMS(seconds);
        return Text(id, values);
    };
    EXPECT_EQ(format(61), Text("MINUTES_SECONDS_WITH_SUFFIX_TIME", {1, 1}));
    EXPECT_EQ(format(60), Text("MINUTES_SECONDS_WITH_SUFFIX_TIME", {1, 0}));
    EXPECT_EQ(format(59), Text("SECONDS_WITH_SUFFIX_TIME", {59}));
}

TEST(WheelMathTest, TheWheelStopsNearTheSlotAfterAtLeastThreeQuartersOfATurnBackwards) {
    EXPECT_NEAR(GachaWheelPresenter::OffsetLimit(8, 30), 16.36f, 0.01f);
    EXPECT_EQ(GachaWheelPresenter::OffsetLimit(8, 10), 10);
    EXPECT_EQ(GachaWheelPresenter::OffsetLimit(0, 30), 15);
    for (int slot = 0; slot < 8; ++slot)
        for (const float current : {0.0f, 10.0f, 180.0f, 359.0f})
            for (const float offset : {-10.0f, 0.0f, 10.0f}) {
                const float target = GachaWheelPresenter::TargetAngle(slot, 8, current, offset, 270);
                const float turn = current - target;
                EXPECT_GE(turn, 270) << slot << " from " << current;
                EXPECT_LE(turn, 630 + 10) << slot << " from " << current;
                // At rest the slot stands under the pointer, give or take the offset.
                const float rest = std::fmod(std::fmod(target - offset, 360) + 360, 360);
                EXPECT_NEAR(rest, 45.0f * slot, 0.01f);
            }
}

TEST(WheelMathTest, TheOddsAreThoseOfTheSlotsEachPictureInTheOrderItFirstStands) {
    using enum GachaPrizeType;
    const auto prize = [](GachaPrizeType type, std::string typeData = "", std::string extraUid = "", int value = 0) {
        return Prize{.Type = type, .Value = value, .TypeData = std::move(typeData), .ExtraUid = std::move(extraUid)};
    };
    // Amounts share a row; two boosters, or a gift card of coins and one of gems, do not.
    const std::vector<PrizeOdds> odds =
        OddsPanel::SlotOdds({prize(Moves), prize(Regular, "", "", 20), prize(Booster, "shovel"), prize(NoPrize),
                             prize(Regular, "", "", 90), prize(Booster, "bomb"),
                             prize(Other, "BuddyGift", "pack_regular_1"), prize(Other, "BuddyGift", "pack_premium")});
    const std::vector<std::tuple<GachaPrizeType, std::string, float>> expected{
        {Moves, "", 0.125f},       {Regular, "", 0.25f},         {Booster, "shovel", 0.125f}, {NoPrize, "", 0.125f},
        {Booster, "bomb", 0.125f}, {Other, "BuddyGift", 0.125f}, {Other, "BuddyGift", 0.125f}};
    std::vector<std::tuple<GachaPrizeType, std::string, float>> shown;
    for (const PrizeOdds& row : odds) shown.emplace_back(row.Sample.Type, row.Sample.TypeData, row.Chance);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(odds[5].Sample.ExtraUid, "pack_regular_1");
    EXPECT_EQ(odds[6].Sample.ExtraUid, "pack_premium");
    EXPECT_TRUE(OddsPanel::SlotOdds({}).empty());
}

class WheelPopupsTest : public PopupFixture {
protected:
    /// Every row of the odds shows the picture of some slots of the wheel, and their share of it as its percent.
    void ExpectTheOddsOfTheSlots(std::string_view popup) {
        const auto pictureOf = [](const Node& prize) {
            const Node* picture = prize.Find("main/picture");
            if (!picture) return std::string("?");
            const Asset<Sprite>& sprite = picture->Require<Image>().sprite;
            return sprite ? sprite->name : sprite.Name();
        };
        // A gift card's slot shows the card in place of the prize's own look.
        std::map<std::string, int> slots;
        for (const std::string_view look : {"main", "card"})
            for (const Node* prize : driver->FindVisible(fmt::format("{}/wheel/{}", popup, look)))
                ++slots[pictureOf(*prize->Parent())];
        const auto rows = driver->FindVisible(fmt::format("{}/odds/rows", popup));
        ASSERT_EQ(rows.size(), 1u);
        std::map<std::string, float> odds;
        for (const Node* row : rows[0]->Children()) {
            const Node* item = row->Find("item");
            ASSERT_TRUE(item && item->ChildCount() == 1) << "one picture a row";
            const std::string picture = pictureOf(*item->Children()[0]);
            EXPECT_FALSE(odds.contains(picture)) << picture << " has one row";
            odds[picture] = std::stof(row->Find("percent")->Require<Text>().GetText());
        }
        std::map<std::string, float> expected;
        for (const auto& [picture, count] : slots) expected[picture] = 100.0f * static_cast<float>(count) / 8;
        EXPECT_EQ(odds, expected);
    }

    /// Taps the spin button and waits for the wheel to come to rest.
    void Spin(std::string_view popup) {
        Tap(fmt::format("{}/spin", popup));
        Pass(8);
        Settle();
    }
};

TEST_F(WheelPopupsTest, TheStoreWheelGivesOneSpinWhosePrizeIsCreditedByTheClaim) {
    auto& wheel = Popup<StoreGachaController>(ModalsType::StoreGacha);
    int closed = 0;
    wheel.SetupIapUid("coins_pack_1");
    wheel.SetupOnCloseAction([&closed] { ++closed; });
    wheel.ShowModal();
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::StoreGacha));
    EXPECT_EQ(driver->FindVisible("StoreGacha/wheel/main").size() + driver->FindVisible("StoreGacha/wheel/card").size(),
              8u)
        << "a prize on each slot";
    // Its odds are those of the shipped wheel's slots: three of coins, a booster, two of gems, a life and a gift card.
    Tap("StoreGacha/info");
    std::vector<std::string> odds;
    for (const Node* row : driver->FindVisible("StoreGacha/odds/rows/percent"))
        odds.push_back(row->Require<Text>().GetText());
    ASSERT_GE(odds.size(), 4u);
    EXPECT_EQ(odds[0], "37.5%") << "the coins";
    ExpectTheOddsOfTheSlots("StoreGacha");
    Tap("StoreGacha/odds/close");

    auto& gacha = Resolve<GachaManager>();
    const double before = gacha.GetFreeRollTimeLeft(GachaType::FreeSpin);
    Spin("StoreGacha");
    if (IsOpen(ModalsType::BuddyGiftCard)) {
        Tap("BuddyGiftCardModal/reject");
        Tap("BuddyGiftCardModal/info/drop");
    }
    ASSERT_TRUE(IsOpen(ModalsType::GachaClaim));
    EXPECT_EQ(TextOf("GachaClaimModal/ribbon"), "You won!");
    Tap("GachaClaimModal/claim");
    EXPECT_FALSE(IsOpen(ModalsType::GachaClaim));
    EXPECT_FALSE(IsOpen(ModalsType::StoreGacha));
    EXPECT_EQ(closed, 1);
    EXPECT_GE(gacha.GetFreeRollTimeLeft(GachaType::FreeSpin), before);
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

// The shipped bonus spin's gift card is offered to a friend before its prize: sent or not, the player keeps the card's
// amount in coins, which the claim pays.
TEST_F(WheelPopupsTest, TheStoreWheelsGiftCardGoesToAFriendAndLeavesItsCoinsToClaim) {
    auto& wheel = Popup<StoreGachaController>(ModalsType::StoreGacha);
    wheel.SetupIapUid("coins_1");
    wheel.ShowModal();
    Settle();
    const auto cards = driver->FindVisible("StoreGacha/wheel/card");
    ASSERT_EQ(cards.size(), 1u) << "one slot holds the gift card";
    EXPECT_TRUE(cards[0]->Find("coins")->IsActiveInTree()) << "the card of a pack of coins shows coins";
    // The pack is the friend's alone: the winner's share is the claim's coins.
    EXPECT_THAT(TextOf("StoreGacha/buddyInfo/panel/label"), testing::Not(testing::HasSubstr("both")));
    // The spin lands on a slot of the shared generator's next draw: seeded so that it lands on the card's.
    int slot = -1;
    for (const Node* at = cards[0]; at && slot < 0; at = at->Parent())
        if (at->name.starts_with("slot")) slot = std::stoi(at->name.substr(4)) - 1;
    ASSERT_GE(slot, 0);
    uint64_t seed = 1;
    while (Random::Sequence(seed).Range(0, 8) != slot) ++seed;
    Random::Seed(seed);
    const int64_t coins = Resolve<WalletManager>().Balance().GetValueFor("regular");
    Spin("StoreGacha");
    ASSERT_TRUE(IsOpen(ModalsType::BuddyGiftCard));
    EXPECT_FALSE(IsOpen(ModalsType::GachaClaim)) << "the claim waits for the card";
    Tap("BuddyGiftCardModal/send");
    Await("the share", [&] { return !IsOpen(ModalsType::BuddyGiftCard); });
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::GachaClaim));
    const int64_t won = std::stoll(TextOf("GachaClaimModal/name"));
    EXPECT_GE(won, 100);
    EXPECT_LE(won, 300);
    Tap("GachaClaimModal/claim");
    Await("the coins", [&] { return Resolve<WalletManager>().Balance().GetValueFor("regular") == coins + won; });
    EXPECT_FALSE(IsOpen(ModalsType::StoreGacha));
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

TEST_F(WheelPopupsTest, TheOutOfMovesWheelKeepsItsCloseButtonWhileItTurnsAndHandsBackThePrize) {
    auto& wheel = Popup<OutOfMovesGachaController>(ModalsType::OutOfMovesGacha);
    std::vector<std::optional<Prize>> handed;
    wheel.SetupOnClosePrizeReceivedAction([&handed](std::optional<Prize> prize) { handed.push_back(prize); });
    wheel.ShowModal();
    Settle();
    ASSERT_TRUE(Sees("OutOfMovesGacha/spin")) << "the first spin is free";

    // The odds are those of the prizes on the wheel, each row with the picture of its slots: the booster's own.
    ExpectTheOddsOfTheSlots("OutOfMovesGacha");

    // The info bubble names every kind of prize that stands on the wheel.
    Tap("OutOfMovesGacha/info");
    Settle();
    const std::string info = TextOf("OutOfMovesGacha/bubble/bubble/label");
    const std::map<GachaPrizeType, std::string_view> words{
        {GachaPrizeType::Regular, "coins"}, {GachaPrizeType::Premium, "gems"}, {GachaPrizeType::Booster, "booster"},
        {GachaPrizeType::Life, "life"},     {GachaPrizeType::Moves, "moves"},  {GachaPrizeType::NoPrize, "nothing"}};
    for (const Prize& prize : Resolve<GachaManager>().GetPrizes(GachaType::OutOfMoves, 8).Items()) {
        ASSERT_TRUE(words.contains(prize.Type)) << static_cast<int>(prize.Type);
        EXPECT_THAT(info, testing::HasSubstr(std::string(words.at(prize.Type))));
    }
    Tap("OutOfMovesGacha/info");
    Settle();

    Tap("OutOfMovesGacha/spin");
    EXPECT_FALSE(Sees("OutOfMovesGacha/close")) << "no way out while the wheel turns";
    Back();
    EXPECT_TRUE(IsOpen(ModalsType::OutOfMovesGacha));
    TakeTheWheelsPrize();
    if (!handed.empty()) {
        EXPECT_EQ(handed[0]->Type, GachaPrizeType::Moves) << "only the moves end the wheel at once";
        return;
    }
    // Back in cool-down: the next spin waits or costs.
    ASSERT_TRUE(IsOpen(ModalsType::OutOfMovesGacha));
    EXPECT_TRUE(Sees("OutOfMovesGacha/cooldown"));
    EXPECT_TRUE(Sees("OutOfMovesGacha/buy"));
    Tap("OutOfMovesGacha/close");
    ASSERT_EQ(handed.size(), 1u);
    // A prize claimed already is not handed again: the opener goes back to the out-of-moves pop-up.
    EXPECT_TRUE(!handed[0] || handed[0]->Type == GachaPrizeType::NoPrize);
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

// Coins, gems or a booster won on a free spin fly to the coins on the top bar; the wheel comes back in its cool-down
// with its price in coins, and the coins stay over it.
TEST_F(WheelPopupsTest, TheCoinsStayOverTheWheelThatComesBackAfterItsPrizeFlewToThem) {
    TopBarWidget& coins = *Resolve<GenericHudManager>().GetNode().GetInChildren<TopBarController>(true)->Widget(2);
    const auto toTheCoins = [this] {
        int64_t sum = 0;
        for (const char* uid : {"regular", "premium", "shovel", "bomb", "linecrush", "lightningstrike"})
            sum += Resolve<IWalletManager>().Balance().GetValueFor(uid);
        return sum;
    };
    ASSERT_FALSE(coins.IsShown()) << "no bar over the globe";
    bool seen = false;
    for (int spin = 0; spin < 16 && !seen; ++spin) {
        Resolve<GachaManager>().ResetRoll(GachaType::OutOfMoves);
        if (!IsOpen(ModalsType::OutOfMovesGacha)) {
            Popup<OutOfMovesGachaController>(ModalsType::OutOfMovesGacha).ShowModal();
            Settle();
        }
        ASSERT_TRUE(Sees("OutOfMovesGacha/spin"));
        Spin("OutOfMovesGacha");
        if (!IsOpen(ModalsType::GachaClaim)) {
            // The moves end the wheel at once.
            Resolve<IModalsManager>().HideAllModals();
            Settle();
            continue;
        }
        const int64_t before = toTheCoins();
        Tap("GachaClaimModal/claim");
        // The prize flies, and the wheel comes back once it has.
        Pass(4);
        Settle();
        ASSERT_TRUE(IsOpen(ModalsType::OutOfMovesGacha));
        if (toTheCoins() == before) continue;
        seen = true;
        ASSERT_TRUE(Sees("OutOfMovesGacha/cooldown"));
        EXPECT_TRUE(Sees("OutOfMovesGacha/buy"));
        EXPECT_TRUE(coins.IsShown()) << "the cool-down's price in coins stands beside the player's coins";
        EXPECT_TRUE(coins.IsOnTop());
    }
    ASSERT_TRUE(seen) << "no free spin won a prize that flies to the coins";
    // The wheel leaves the coins to its opener, the out-of-moves pop-up, which lets them go as it closes: the flight
    // holds them no longer.
    Resolve<IModalsManager>().HideAllModals();
    Resolve<IEventDispatcher>().TriggerEvent(
        TopBarController::ChangeTemporaryVisibilityEvent(TopBarWidgets::Coins, false, 0));
    Settle();
    EXPECT_FALSE(coins.IsShown());
}

// The wheel keeps the player's coins in sight while it offers what they buy: on its free spin as in its cool-down, and
// while a bought spin waits to be taken. Its moves hand the board back, where the coins are not shown.
// The window ends as far under the last row that it shows in both states: under the odds while the free spin is ready,
// under the buttons that buy a spin while it waits, with no empty band kept for buttons that are hidden.
TEST_F(WheelPopupsTest, TheOutOfMovesWheelsWindowEndsUnderWhatItShows) {
    auto& wheel = Popup<OutOfMovesGachaController>(ModalsType::OutOfMovesGacha);
    wheel.SetupOnClosePrizeReceivedAction([](std::optional<Prize>) {});
    // From the last row shown to the window's lower edge, in pixels.
    const auto under = [&](std::string_view row) {
        const auto windows = driver->FindVisible("OutOfMovesGacha/window");
        const auto rows = driver->FindVisible(fmt::format("OutOfMovesGacha/{}", row));
        if (windows.size() != 1 || rows.size() != 1) return -1.0f;
        const Rect window = Screen::BoundsOf(*windows[0]), shown = Screen::BoundsOf(*rows[0]);
        EXPECT_TRUE(window.Contains(shown.Center())) << row;
        return std::min(std::abs(shown.Min().y - window.Min().y), std::abs(window.Max().y - shown.Max().y));
    };
    wheel.ShowModal();
    Settle();
    ASSERT_TRUE(Sees("OutOfMovesGacha/spin"));
    ASSERT_FALSE(Sees("OutOfMovesGacha/buy"));
    const float free = under("odds");

    Resolve<IModalsManager>().HideAllModals();
    Settle();
    Resolve<GachaManager>().Roll(GachaType::OutOfMoves);
    wheel.ShowModal();
    Settle();
    ASSERT_TRUE(Sees("OutOfMovesGacha/buy"));
    const float waiting = under("buy");
    ASSERT_GT(free, 0);
    ASSERT_GT(waiting, 0);
    EXPECT_NEAR(free, waiting, 16) << "from the odds while the spin is free, from the buttons while it waits";
}

TEST_F(WheelPopupsTest, TheWheelShowsThePlayersCoinsInEachOfItsStates) {
    TopBarWidget& coins = *Resolve<GenericHudManager>().GetNode().GetInChildren<TopBarController>(true)->Widget(2);
    auto& gacha = Resolve<GachaManager>();
    Resolve<WalletManager>().TransactionController().MakeTransaction(
        Transaction().Earn("regular", 500).AddTag("Debug"));
    ASSERT_FALSE(coins.IsShown()) << "no bar over the globe";
    auto& wheel = Popup<OutOfMovesGachaController>(ModalsType::OutOfMovesGacha);
    std::vector<std::optional<Prize>> handed;
    wheel.SetupOnClosePrizeReceivedAction([&handed](std::optional<Prize> prize) { handed.push_back(prize); });
    wheel.ShowModal();
    Settle();
    ASSERT_TRUE(Sees("OutOfMovesGacha/spin"));
    EXPECT_TRUE(Sees("OutOfMovesGacha/store")) << "coins to buy";
    EXPECT_TRUE(coins.IsShown()) << "the free spin";

    // A spin bought in the cool-down, and the coins after it, which stay while the bought spin waits.
    Resolve<IModalsManager>().HideAllModals();
    Settle();
    gacha.Roll(GachaType::OutOfMoves);
    wheel.ShowModal();
    Settle();
    ASSERT_TRUE(Sees("OutOfMovesGacha/buy"));
    EXPECT_TRUE(coins.IsShown()) << "the cool-down";
    Tap("OutOfMovesGacha/buy");
    Pass(5);
    ASSERT_TRUE(Sees("OutOfMovesGacha/spin")) << "the bought spin waits to be taken";
    EXPECT_TRUE(coins.IsShown()) << "the bought spin";

    // Spun until the moves come up, which hand the board back and the coins with it.
    for (int spin = 0; spin < 24 && handed.empty(); ++spin) {
        if (!IsOpen(ModalsType::OutOfMovesGacha)) {
            wheel.ShowModal();
            Settle();
        }
        ASSERT_TRUE(Sees("OutOfMovesGacha/spin"));
        Spin("OutOfMovesGacha");
        if (IsOpen(ModalsType::GachaClaim)) {
            Tap("GachaClaimModal/claim");
            Pass(4);
            Settle();
        }
        if (!handed.empty()) break;
        ASSERT_TRUE(IsOpen(ModalsType::OutOfMovesGacha));
        EXPECT_TRUE(coins.IsShown()) << "the wheel after a prize";
        gacha.ResetRoll(GachaType::OutOfMoves);
        Resolve<IModalsManager>().HideAllModals();
        Settle();
    }
    ASSERT_EQ(handed.size(), 1u) << "no spin won the moves";
    EXPECT_EQ(handed[0]->Type, GachaPrizeType::Moves);
    Pass(1);
    EXPECT_FALSE(coins.IsShown()) << "the board after the moves";
}

// The prize's pop-up lifts the coins only over coins won. A gem's count-up lifts the pill with the gem alone on it,
// and the coin of the pill comes back once the count is over.
TEST_F(WheelPopupsTest, ThePrizePopUpLiftsTheCounterOfThePrizesOwnCurrency) {
    TopBarWidget& coins = *Resolve<GenericHudManager>().GetNode().GetInChildren<TopBarController>(true)->Widget(2);
    Node& pillIcon = *coins.GetNode().Find("icon");
    const Node& counted = *coins.GetNode().Find("counting");
    const auto balance = [this](const char* uid) { return Resolve<IWalletManager>().Balance().GetValueFor(uid); };
    std::set<std::string> seen;
    for (int spin = 0; spin < 48 && seen.size() < 3; ++spin) {
        Resolve<GachaManager>().ResetRoll(GachaType::OutOfMoves);
        if (!IsOpen(ModalsType::OutOfMovesGacha)) {
            Popup<OutOfMovesGachaController>(ModalsType::OutOfMovesGacha).ShowModal();
            Settle();
        }
        Spin("OutOfMovesGacha");
        if (!IsOpen(ModalsType::GachaClaim)) {
            Resolve<IModalsManager>().HideAllModals();
            Settle();
            continue;
        }
        Pass(1.5);
        const bool coinsOverThePrize = coins.IsShown();
        const int64_t regular = balance("regular"), premium = balance("premium");
        const std::string name = TextOf("GachaClaimModal/name");
        Tap("GachaClaimModal/claim");
        std::string kind;
        bool gemAlone = false, gemCounted = false;
        for (int frame = 0; frame < 240; ++frame) {
            Frames(1);
            if (!counted.IsActiveInTree()) continue;
            const Asset<Sprite>& sprite = counted.Find("coin")->Require<Image>().sprite;
            if (sprite.Name() != "icon_premium" && !(sprite && sprite->name == "icon_premium")) continue;
            gemCounted = true;
            gemAlone = pillIcon.Require<Image>().color.a == 0;
        }
        Settle();
        if (balance("regular") > regular) kind = "coins";
        if (balance("premium") > premium) kind = "gems";
        // A booster is named, where coins and gems are counted.
        if (kind.empty() && name != "One more life" && !name.empty() && !std::isdigit(name.front())) kind = "booster";
        if (kind.empty()) continue;
        SCOPED_TRACE(kind);
        seen.insert(kind);
        EXPECT_EQ(coinsOverThePrize, kind == "coins") << "the coins over the prize's pop-up";
        if (kind == "gems") {
            EXPECT_TRUE(gemCounted) << "the gem is counted on the pill";
            EXPECT_TRUE(gemAlone) << "no coin behind the counted gem";
        }
        EXPECT_EQ(pillIcon.Require<Image>().color.a, 1) << "the pill's coin is back after the count";
    }
    EXPECT_EQ(seen, (std::set<std::string>{"booster", "coins", "gems"}));
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

TEST_F(WheelPopupsTest, AWonPrizeIsCreditedOnceHoweverItsClaimPopupGoes) {
    enum class Way { Claimed, BackKey, ClosedWithAllShown, ClosedWithAllQueued };
    for (const Way way : {Way::Claimed, Way::BackKey, Way::ClosedWithAllShown, Way::ClosedWithAllQueued}) {
        SCOPED_TRACE(static_cast<int>(way));
        int credited = 0;
        if (way == Way::ClosedWithAllQueued) {
            Popup(ModalsType::Menu).ShowModal();
            Settle();
        }
        auto& claim = Popup<GachaClaimModalController>(ModalsType::GachaClaim);
        claim.Setup(
            Prize{.Type = GachaPrizeType::Regular, .Value = 50}, [&credited] { ++credited; }, GachaType::FreeSpin);
        claim.ShowModal(ShowMode::Delayed, ModalsTags::Iap);
        Settle();
        ASSERT_EQ(IsOpen(ModalsType::GachaClaim), way != Way::ClosedWithAllQueued);
        if (way == Way::Claimed) Tap("GachaClaimModal/claim");
        if (way == Way::BackKey) Back();
        if (way == Way::ClosedWithAllShown || way == Way::ClosedWithAllQueued)
            Resolve<IModalsManager>().HideAllModals();
        Settle();
        EXPECT_FALSE(IsOpen(ModalsType::GachaClaim));
        EXPECT_EQ(credited, 1);
        Resolve<IModalsManager>().HideAllModals();
        Settle();
        EXPECT_EQ(credited, 1) << "once only";
    }
}

// The claim of the out-of-moves wheel names what it won, as the wheel's text tells the prizes: the moves and the life
// by name, coins by their number.
TEST_F(WheelPopupsTest, TheClaimNamesThePrizeThatTheWheelWon) {
    const std::vector<std::pair<Prize, std::string_view>> cases{
        {{.Type = GachaPrizeType::Moves}, "Five more moves"},
        {{.Type = GachaPrizeType::Life}, "One more life"},
        {{.Type = GachaPrizeType::Regular, .Value = 150}, "150"},
        {{.Type = GachaPrizeType::Booster, .TypeData = "shovel"}, "Hammer"},
    };
    for (const auto& [prize, caption] : cases) {
        SCOPED_TRACE(ToString(prize.Type));
        auto& claim = Popup<GachaClaimModalController>(ModalsType::GachaClaim);
        claim.Setup(prize, [] {}, GachaType::OutOfMoves);
        claim.ShowModal(ShowMode::Immediate, ModalsTags::Iap);
        Settle();
        EXPECT_EQ(TextOf("GachaClaimModal/ribbon"), "Lucky spin!");
        EXPECT_EQ(TextOf("GachaClaimModal/name"), caption);
        Resolve<IModalsManager>().HideAllModals();
        Settle();
    }
}

TEST_F(WheelPopupsTest, APurchaseEndsWithTheBonusSpin) {
    int completed = 0;
    Resolve<IapPurchaseProcessor>().Purchase(
        "coins_1", {.PurchaseSource = "test", .FlowCompletedCallback = [&completed] { ++completed; }});
    Pay();
    Await("the purchase", [&] { return Sees("IapPurchaseModal/success/ok") || Sees("CurrenciesRewardModal/collect"); });
    if (Sees("IapPurchaseModal/success/ok")) Tap("IapPurchaseModal/success/ok");
    if (Sees("CurrenciesRewardModal/collect")) Tap("CurrenciesRewardModal/collect");
    // Its turn comes once the coins have flown.
    Await("the bonus spin", [&] { return IsOpen(ModalsType::StoreGacha); });
    Settle();
    EXPECT_EQ(completed, 0) << "the flow ends with the wheel";
    Spin("StoreGacha");
    Tap("GachaClaimModal/claim");
    EXPECT_EQ(completed, 1);
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

TEST_F(WheelPopupsTest, ARewardPreviewShowsOneItemOrAGiftBox) {
    Node& view = FindAsset<Template>("PromoPostcards")->Instantiate();
    auto& preview = view.Find("thanks")->Require<RewardButtonView>();
    const auto shown = [&](const char* name) { return view.Find(name)->IsActive(); };
    for (const auto& [reward, single, box] : std::vector<std::tuple<std::string, bool, bool>>{
             {"regular=5", true, false}, {"regular=5,premium=2", false, true}, {"", false, false}}) {
        preview.SetupReward(reward);
        EXPECT_EQ(shown("thanks/reward"), single) << reward;
        EXPECT_EQ(shown("thanks/box"), box) << reward;
    }
    EXPECT_EQ(view.Find("thanks/reward/number")->Require<Text>().GetText(), "5");
    view.Destroy();
}

TEST_F(WheelPopupsTest, ABoughtSpinCostsThePriceOnItsButton) {
    auto& gacha = Resolve<GachaManager>();
    auto& wallet = Resolve<WalletManager>();
    const auto coins = [&] { return wallet.Balance().GetValueFor("regular"); };
    const auto price = [&] { return gacha.GetRollPrice(GachaType::OutOfMoves)->Currencies.at("regular"); };
    wallet.TransactionController().MakeTransaction(Transaction().Earn("regular", 500).AddTag("Debug"));
    gacha.Roll(GachaType::OutOfMoves);
    auto& wheel = Popup<OutOfMovesGachaController>(ModalsType::OutOfMovesGacha);
    wheel.SetupOnClosePrizeReceivedAction([](std::optional<Prize>) {});
    wheel.ShowModal();
    Settle();
    // The price falls a coin each twentieth of the timer, and the button follows it in the frame it falls, not at
    // the timer's next second.
    const int64_t first = price();
    EXPECT_EQ(TextOf("OutOfMovesGacha/buy/price"), std::to_string(first));
    Pass(gacha.GetFreeRollTimeLeft(GachaType::OutOfMoves) - (first - 3) * 20.0);
    ASSERT_LT(price(), first);
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        ASSERT_EQ(TextOf("OutOfMovesGacha/buy/price"), std::to_string(price())) << "frame " << frame;
    }
    // The tap pays what the button says.
    const std::string shown = TextOf("OutOfMovesGacha/buy/price");
    const int64_t before = coins();
    driver->Tap("OutOfMovesGacha/buy");
    Settle();
    EXPECT_EQ(before - coins(), std::stoll(shown));
    EXPECT_TRUE(Sees("OutOfMovesGacha/spin")) << "the bought spin waits to be taken";
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

// While the wheel waits for its next free spin, its social button opens the teams' pop-up: for a player in a team it
// asks the team, and for one without a team it says that a team is found there.
TEST_F(WheelPopupsTest, TheSocialButtonSaysWhatTheTeamsPopUpOffersThePlayer) {
    auto& social = Resolve<ISocialManager>();
    WinUpToTheTeams(Resolve<LocationManager>(), Resolve<IPlayerManager>().Player());
    ASSERT_TRUE(social.IsSocialUnlocked());
    Resolve<GachaManager>().Roll(GachaType::OutOfMoves);
    auto& wheel = Popup<OutOfMovesGachaController>(ModalsType::OutOfMovesGacha);
    wheel.SetupOnClosePrizeReceivedAction([](std::optional<Prize>) {});
    const auto open = [&] {
        wheel.ShowModal();
        Settle();
        EXPECT_TRUE(Sees("OutOfMovesGacha/social"));
        const std::string label = TextOf("OutOfMovesGacha/social/label");
        wheel.HideModal();
        Settle();
        return label;
    };
    ASSERT_FALSE(social.IsInTeam());
    EXPECT_EQ(open(), "Find a team");

    Resolve<WalletManager>().TransactionController().MakeTransaction(
        Transaction().Earn("regular", 500).AddTag("Debug").SetIsHidden(true));
    std::optional<std::string> error;
    social.CreateTeam({.Name = "Night Owls"}, [&](bool, const std::string& text) { error = text; });
    Await("the team", [&] { return error.has_value(); });
    ASSERT_TRUE(social.IsInTeam());
    EXPECT_EQ(open(), "Ask your team");
}

}  // namespace
}  // namespace QFN
