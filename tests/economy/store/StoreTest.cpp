/*
 * Plays the store and the features around it (tip jars, baskets, the treasure trail, daily trivia,
 * links into the shop) as a player would, tapping nodes by path, then compares what the screen
 * shows with what the managers hold. Most tests share one rhythm: read a balance or state, act,
 * wait with Settle, Await or Pass, then check. The order matters, since a balance read after the
 * purchase proves nothing and a node measured before the layout settles has no final place.
 * Wallet, server clock, purchase path, network flag and session badge are shared state that tests
 * set up before opening a pop-up. A few plain tests at the end of the trail and jar cases need no
 * running game.
 */
#include <array>

#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "config/IConfig.h"
#include "core/audio/AudioProxy.h"
#include "core/device/PlatformUtil.h"
#include "core/events/IEventDispatcher.h"
#include "economy/lives/LivesManager.h"
#include "economy/store/IapManager.h"
#include "economy/store/PurchasePath.h"
#include "economy/store/StoreItems.h"
#include "economy/store/StoreModal.h"
#include "economy/store/StoreModalView.h"
#include "economy/store/offers/Baskets.h"
#include "economy/store/offers/BoostOfferView.h"
#include "economy/store/offers/EndlessTreasure.h"
#include "economy/store/offers/TipJar.h"
#include "economy/store/offers/TipJarViews.h"
#include "economy/ui/topbar/TopBarWidgets.h"
#include "economy/wallet/WalletManager.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Template.h"
#include "engine/system/Device.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/ScrollView.h"
#include "expr/LuaManager.h"
#include "hud/GenericHudManager.h"
#include "hud/Notifiers.h"
#include "level/screen/Boosts.h"
#include "liveops/trivia/DailyTriviaManager.h"
#include "net/TimeManager.h"
#include "support/EveryLanguage.h"
#include "support/HeardSounds.h"
#include "support/PopupFixture.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "util/NumberFormatExtension.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

using testing::ElementsAre;

// Fixture of the store tests. It adds short ways to reach the store's controller, a wallet balance
// and the current tab to what PopupFixture offers; the tap, wait and payment helpers used below
// come from that base.
class StoreTest : public PopupFixture {
protected:
    // The idle jar's badge shows once a session, and each test is a session of its own.
    StoreTest() { TipJarManager::ForgetSession(); }
    // The controller can be reached while the store is closed, which lets a test set a close
    // action or hide the tabs beforehand. Its GetView() can still be null at that time, so code
    // that runs during an opening checks it first.
    StoreModalController& Store() { return Popup<StoreModalController>(ModalsType::Store); }
    // Reads the wallet anew on each call. A value kept in a local before a tap therefore stays the
    // old balance, and the difference from a later call is what the tap paid or cost.
    int64_t Owned(std::string_view uid) { return Resolve<IWalletManager>().Balance().GetValueFor(uid); }
    // Shows the store at a category and lets it settle, so nodes can be measured or tapped on
    // return. It does not check that the store came up: without a network the no-connection pop-up
    // appears instead, and one test relies on that.
    void Open(StoreCategory category) {
        Store().Show(category, false, ShowMode::Immediate);
        Settle();
    }
    // Gives the current category's name, or an empty string while there is none. A failed opening
    // thus shows up as a plain mismatch in the comparison instead of a null dereference.
    [[nodiscard]] std::string Shown() {
        const std::string* category = Store().CurrentCategory();
        return category ? *category : "";
    }
};

// Follows one purchase through three places that show coins. The wallet is credited at the
// server's confirmation, while the shop's label and the top bar hold the old number until the
// claim is tapped and then count up together.
TEST_F(StoreTest, TheCoinsOfTheTopBarOpenTheStoreWhereAPackIsBoughtAndClaimed) {
    OpenMap();
    // Taken before the purchase; the later checks of the wallet, the shop's label and the bar are
    // all measured from this number.
    const int64_t before = Owned("regular");
    Tap("plus");
    Tap("regular/buy");
    ASSERT_TRUE(IsOpen(ModalsType::Store));
    EXPECT_EQ(Shown(), "regular");
    EXPECT_EQ(PurchasePath::GetPath(), "[wallet_hud]");
    auto& view = *Store().GetView()->GetNode().Get<StoreModalViewPresenter>();
    EXPECT_THAT(view.RowSizes(), ElementsAre(3, 1)) << "four packs, three to a row";

    Tap("StoreCoinPack/buy");
    Pay();
    Await("the claim", [&] { return IsOpen(ModalsType::IAPClaimModal); });
    Settle();
    EXPECT_EQ(Owned("regular"), before + 1000) << "credited as soon as the server confirmed it";
    EXPECT_EQ(TextOf("IAPClaimModal/name"), "Handful of coins");
    EXPECT_EQ(TextOf("IAPClaimModal/amount"), "1 000") << "and how many";
    // The widget is looked up once and read on through the whole count, which works because the
    // store stays open behind the claim.
    const auto& shop = Store().GetView()->GetNode().Find("wallet/coins")->Require<LightweightWalletWidget>();
    EXPECT_EQ(shop.ShownText(), ToCurrency(before)) << "the coins have not flown yet";

    // From the claim on, the bar counts up as the coins land, and the shop's number follows it: the two never disagree.
    Tap("IAPClaimModal/claim");
    EXPECT_FALSE(IsOpen(ModalsType::IAPClaimModal));
    auto& bar = *Resolve<GenericHudManager>().GetNode().GetInChildren<TopBarController>(true);
    // The bar's widgets are reached by position. Index 2 has to be the coins' widget, since its
    // text is compared below with the balance of "regular".
    auto& pill = *bar.Widget(2)->GetNode().GetInChildren<BalanceIncrementAnimation>(true);
    // Holds each new text of the bar once, in order of appearance: frames that show the same
    // number add nothing, so its size is the number of steps in the count.
    std::vector<std::string> counted;
    // The condition does the checking too. Each time Await polls it, the shop's label is compared
    // with the bar, so a disagreement in the middle of the count is caught and not just one at its
    // end.
    Await("the bar's count", [&] {
        // An empty bar text occurs on either side of the count. Before the first number the shop
        // must still show the old balance; once numbers have been seen it must show the new one,
        // which the counted vector tells apart.
        if (const std::string text = pill.ShownText(); !text.empty()) {
            EXPECT_EQ(shop.ShownText(), text) << "frame " << Time::Frame();
            if (counted.empty() || counted.back() != text) counted.push_back(text);
        } else {
            EXPECT_EQ(shop.ShownText(), ToCurrency(counted.empty() ? before : before + 1000));
        }
        // Both halves are needed. Before the coins land the pill is not animating either, so
        // without the check on counted the wait could end before the count has begun.
        return !counted.empty() && !pill.IsAnimating();
    });
    // A jump straight from the old number to the new would give at most two texts, so a third one
    // proves that there were values in between.
    EXPECT_GT(counted.size(), 2U) << "it counted up";
    EXPECT_EQ(counted.back(), ToCurrency(before + 1000));
    EXPECT_EQ(shop.ShownText(), ToCurrency(before + 1000));
    EXPECT_TRUE(IsOpen(ModalsType::Store)) << "the store stays for more";
}

TEST_F(StoreTest, TheWalletsShopButtonOpensTheStoreAtItsFeaturedPageAndClosesThePanel) {
    OpenMap();
    // Clears the steps recorded earlier, so the path read below holds just the step that this
    // route adds.
    PurchasePath::Reset();
    Tap("plus");
    Tap("panel/store");
    ASSERT_TRUE(IsOpen(ModalsType::Store));
    EXPECT_EQ(Shown(), "featured");
    EXPECT_EQ(PurchasePath::GetPath(), "[wallet_hud]");
    EXPECT_FALSE(Sees("panel/premium")) << "the pop-up closes the wallet's panel";
}

// Watches the tabs frame by frame, not merely once settled, because an icon that is missing for a
// few frames would be gone from view by the time Settle returns.
TEST_F(StoreTest, TheStoreOpensWithTheWalletsSoundAndEveryTabWithItsIcon) {
    HeardSounds sounds;
    AudioProxy::SetInstances(nullptr, nullptr, &sounds);
    // A scope guard. A shared_ptr calls its deleter even when it holds null, so the audio
    // instances are cleared on leaving the test, also after a failed ASSERT. It is declared after
    // sounds and therefore destroyed before it, so the proxy is not left pointing at a dead
    // object.
    const std::shared_ptr<void> deaf(nullptr, [](void*) { AudioProxy::SetInstances(nullptr, nullptr, nullptr); });
    // Listed in the order of the tab nodes, as the child index picks the expected name. An active
    // sixth tab would make at() throw rather than pass unnoticed.
    const std::vector<std::string> icons = {"store_tab_featured", "store_tab_coins", "store_tab_gems",
                                            "store_tab_boosts", "store_tab_vip"};
    // Steps through 120 frames and checks the icon of each active tab. The count restarts every
    // frame, so the check after the loop sees the last frame's tabs. A failed ASSERT in here
    // leaves the lambda alone, and the test goes on after the call.
    const auto check = [&](const std::string& when, bool everyFrame) {
        int shown = 0;
        for (int frame = 0; frame < 120; ++frame, Frames(1)) {
            shown = 0;
            // There may be no view yet while the store is being built. The loop's own step still
            // advances the frame on continue, so this cannot spin in place.
            if (!Store().GetView()) continue;
            Node& tabs = *Store().GetView()->GetNode().Find("tabs");
            for (int i = 0; i < tabs.ChildCount(); ++i) {
                Node& tab = tabs.Child(i);
                if (!tab.IsActiveInTree()) continue;
                ++shown;
                const auto& thumbnail = tab.Find("thumbnail")->Require<Image>();
                ASSERT_TRUE(thumbnail.IsEnabled() && thumbnail.sprite) << when << ": tab " << i << ", frame " << frame;
                EXPECT_EQ(thumbnail.sprite.Name(), icons.at(i)) << when;
            }
            // Asked for when the icons have been loaded by an earlier opening: then the five tabs
            // must be there from the first frame with a view. At the first opening they may come
            // in later, and just the final count is checked.
            if (everyFrame) ASSERT_EQ(shown, 5) << when << ", frame " << frame;
        }
        EXPECT_EQ(shown, 5) << when;
    };
    // Show is called without Settle, since settling would run past the very frames that check is
    // there to look at.
    Store().Show(StoreCategory::Regular, false, ShowMode::Immediate);
    check("at the first opening", false);
    // The store plays the wallet's sound in place of the general pop-up one, so the first must
    // have been heard and the second must not.
    EXPECT_THAT(sounds.ids, testing::Contains("OpenWallet"));
    EXPECT_THAT(sounds.ids, testing::Not(testing::Contains("GenericPopupAppearing")));
    Store().Hide();
    Settle();
    Store().Show(StoreCategory::Boosts, false, ShowMode::Immediate);
    check("at the next, with the icons at hand", true);
}

// "Boosters" shrinks in its box where "VIP" does not: the row reads at the smaller size.
TEST_F(StoreTest, TheTabsNamesReadAtOneSize) {
    Store().Show(StoreCategory::Regular, false, ShowMode::Immediate);
    Settle();
    Node& tabs = *Store().GetView()->GetNode().Find("tabs");
    std::vector<float> sizes;
    for (int i = 0; i < tabs.ChildCount(); ++i)
        if (tabs.Child(i).IsActiveInTree())
            sizes.push_back(tabs.Child(i).Find("name")->Require<Text>().ShownFontSize());
    // Also guards the next line, where front() on an empty vector would be undefined.
    ASSERT_EQ(sizes.size(), 5u);
    EXPECT_THAT(sizes, testing::Each(testing::FloatEq(sizes.front())));
}

// In a longer language the word that shrinks most does not take the other tabs down with it: every name reads at the
// size that they share, or at least at a size that reads, and only a name too long for that shrinks below it, alone,
// and not far (the Ukrainian boosters read 0.83 of the others' size, 9.9 pixels in a wide window, on narrower tabs).
TEST_F(StoreTest, InEveryLanguageTheTabsNamesReadAtOneSizeThatReads) {
    Store().Show(StoreCategory::Regular, false, ShowMode::Immediate);
    Settle();
    auto& view = *Store().GetView()->GetNode().Get<StoreModalViewPresenter>();
    Node& tabs = *Store().GetView()->GetNode().Find("tabs");
    std::vector<Text*> names;
    // Takes the value of the last active tab, which then stands for the template size of all five
    // in the limits below.
    float template_ = 0;
    for (int i = 0; i < tabs.ChildCount(); ++i) {
        if (!tabs.Child(i).IsActiveInTree()) continue;
        names.push_back(&tabs.Child(i).Find("name")->Require<Text>());
        template_ = tabs.Child(i).Require<IapCategoryView>().TemplateNameSize();
    }
    ASSERT_EQ(names.size(), 5u);
    // Follows the tabs from left to right, as names[i] receives the text of ids[i]. The ASSERT on
    // five names above keeps the shared index within both.
    const std::array ids{"STORE_TAB_FEATURED", "STORE_TAB_COINS", "STORE_TAB_GEMS", "STORE_TAB_BOOSTS",
                         "STORE_TAB_VIP"};
    InEveryLanguage([&](LocalizationManager& texts, std::string_view code) {
        for (size_t i = 0; i < names.size(); ++i) names[i]->SetText(texts.getLocalizedText(ids[i]));
        // The texts are replaced behind the view's back, so it is told to work out the common size
        // again. Read before this call, the sizes would belong to the previous language's
        // arrangement.
        view.ShareTheNamesSize();
        std::vector<float> sizes;
        for (Text* name : names) sizes.push_back(name->ShownFontSize());
        // The largest size counts as the shared one. With a template of 20 and names at 12, 12,
        // 12, 12 and 10.5, shared is 12 and one name stands alone. The limits then hold: 12 is at
        // least 11.99, and 10.5 is above both 9 (0.45 of the template) and 10.32 (0.86 of the
        // shared size).
        const float shared = std::ranges::max(sizes);
        // The margin of 0.01 keeps rounding in the font sizes from counting as a name of its own
        // size.
        const int alone = std::ranges::count_if(sizes, [&](float size) { return size < shared - 0.01f; });
        EXPECT_LE(alone, 1) << code << ": names off the shared size";
        EXPECT_GE(shared, 0.6f * template_ - 0.01f) << code;
        EXPECT_GE(std::ranges::min(sizes), 0.45f * template_) << code;
        EXPECT_GE(std::ranges::min(sizes), 0.86f * shared) << code;
        // Shrinking alone is not enough: at its final size each name must also fit its box.
        for (Text* name : names) EXPECT_FALSE(name->CheckFit().overflows) << code << " " << name->GetText();
    });
}

TEST_F(StoreTest, ACardsTextStaysClearOfTheBadgeOrButtonBesideIt) {
    // The letters as drawn, against the whole of the tilted badge.
    const auto ink = [](Node& label) {
        // The text's bounds are in the label's own space, so two opposite corners are taken to
        // world space and made into a rectangle. That holds for an upright label; for a rotated
        // one, two corners would not span its box.
        const Rect bounds = label.Require<Text>().Bounds();
        return Rect::FromMinMax(Vec2(label.ToWorld(bounds.Min())), Vec2(label.ToWorld(bounds.Max())));
    };
    // Name and badge are paths below the card. In the tip jar's row the two are a line of text and
    // the button beside it, checked by the same rule as a title and its badge.
    const struct {
        StoreCategory category;
        std::string card, name, badge;
    } cases[] = {
        {StoreCategory::Regular, "StoreCoinPack", "title", "badge"},
        {StoreCategory::Premium, "StoreCoinPack", "title", "badge"},
        {StoreCategory::Featured, "StoreBaskets", "basket/title", "basket/days"},
        {StoreCategory::Featured, "StoreTipJar", "unselected", "go"},
    };
    for (const auto& test : cases) {
        Open(test.category);
        int badges = 0;
        for (Node* card : driver->FindVisible(test.card)) {
            Node& badge = *card->Find(test.badge);
            // Cards without a visible badge have nothing to collide with. The count below makes
            // sure that at least one pair was really compared, as otherwise the loop would pass on
            // an empty list.
            if (!badge.IsActiveInTree()) continue;
            ++badges;
            EXPECT_FALSE(ink(*card->Find(test.name)).Overlaps(badge.WorldRect()))
                << test.card << " " << card->Find(test.name)->Require<Text>().GetText();
        }
        EXPECT_GT(badges, 0) << test.card;
        if (test.category == StoreCategory::Featured) {
            // The special pack's ribbon and badge stand out of its corners, but not into the card above.
            const Rect above = driver->FindVisible("StoreBaskets").at(0)->WorldRect();
            Node& pack = *driver->FindVisible("StoreSpecialPack").at(0);
            EXPECT_FALSE(pack.Find("ribbon")->WorldRect().Overlaps(above));
            EXPECT_FALSE(pack.Find("badge")->WorldRect().Overlaps(above));
        }
        // The next case starts from a closed store, so its cards are those of a fresh opening.
        Store().Hide();
        Settle();
    }
}

TEST_F(StoreTest, APacksPictureItsAmountAndItsDiscountStandApart) {
    const auto ink = [](Node& label) {
        const Rect bounds = label.Require<Text>().Bounds();
        return Rect::FromMinMax(Vec2(label.ToWorld(bounds.Min())), Vec2(label.ToWorld(bounds.Max())));
    };
    // Runs for coins and for gems, as the pictures and amounts differ between them. The two
    // counters are local to the loop, so each category must supply at least one amount and one
    // badge of its own.
    for (const StoreCategory category : {StoreCategory::Regular, StoreCategory::Premium}) {
        Open(category);
        int entries = 0, badges = 0;
        for (Node* card : driver->FindVisible("StoreCoinPack")) {
            const Rect picture = card->Find("icon")->WorldRect();
            for (Node* entry : card->Find("reward")->Children()) {
                Node* icon = entry->Find("icon");
                Node* number = entry->Find("number");
                // The reward node may hold children that are not an icon with a number, or hidden
                // ones; these are passed over and not counted.
                if (!icon || !number || !entry->IsActiveInTree()) continue;
                ++entries;
                EXPECT_FALSE(ink(*number).Overlaps(icon->WorldRect())) << number->Require<Text>().GetText();
            }
            if (Node& badge = *card->Find("badge"); badge.IsActiveInTree()) {
                ++badges;
                EXPECT_FALSE(badge.WorldRect().Overlaps(picture)) << badge.Find("label")->Require<Text>().GetText();
            }
        }
        EXPECT_GT(entries, 0);
        EXPECT_GT(badges, 0);
        Store().Hide();
        Settle();
    }
}

// Measures the drawn letters of the amounts against the buy button in the basket's pop-up, since a
// label's box can be larger or smaller than its text.
TEST_F(StoreTest, TheBasketsAmountStandsClearAboveItsButton) {
    Open(StoreCategory::Featured);
    Tap("StoreBaskets/action");
    ASSERT_TRUE(IsOpen(ModalsType::Basket));
    Settle();
    const Rect button = driver->FindVisible("BasketModal/info/buy").at(0)->WorldRect();
    int amounts = 0;
    // Visits the whole subtree because the numbers lie at a depth that the test does not fix. The
    // name and the active flag pick out the ones on screen.
    driver->FindVisible("BasketModal/info/reward").at(0)->ForEachInTree([&](Node& number) {
        if (number.name != "number" || !number.IsActiveInTree()) return;
        const Rect bounds = number.Require<Text>().Bounds();
        const Rect ink = Rect::FromMinMax(Vec2(number.ToWorld(bounds.Min())), Vec2(number.ToWorld(bounds.Max())));
        EXPECT_FALSE(ink.Overlaps(button)) << number.Require<Text>().GetText();
        ++amounts;
    });
    EXPECT_GT(amounts, 0);
}

// Shows the empty notice by giving the view an empty list directly, then checks that a normal
// change of category takes the notice away again.
TEST_F(StoreTest, ACategoryWithNothingOnSaleSaysSo) {
    Open(StoreCategory::Regular);
    auto& view = *Store().GetView()->GetNode().Get<StoreModalViewPresenter>();
    EXPECT_FALSE(Sees("StoreModal/empty"));
    // As before the platform's store has told the prices: no product can be listed.
    view.FillItems({}, *Store().Categories().at(1), "", true);
    Settle();
    EXPECT_TRUE(Sees("StoreModal/empty/text"));
    EXPECT_THAT(view.RowSizes(), testing::IsEmpty());
    Tap("StoreModal/wallet/gems");
    EXPECT_FALSE(Sees("StoreModal/empty")) << "the next category has its gems";
}

TEST_F(StoreTest, WithoutItsTabsTheStoresListRisesIntoTheirRoom) {
    // World y grows upwards, so the upper edge is y plus height. A list that gains room at the top
    // shows a larger value here.
    const auto listTop = [&] {
        const Rect list = Store().GetView()->GetNode().Find("list")->WorldRect();
        return list.y + list.height;
    };
    Open(StoreCategory::Regular);
    const float withTabs = listTop();
    // Measured while the tabs are still visible, since the comparison at the end needs the height
    // they took up.
    const float tabs = Store().GetView()->GetNode().Find("tabs")->WorldRect().height;
    Store().Hide();
    Settle();
    Store().SetupTabsVisibility(false);  // as the pop-ups do that send a player short of coins here
    Open(StoreCategory::Regular);
    EXPECT_FALSE(Sees("StoreModal/tabs"));
    // The list must gain at least the whole height of the tabs: with tabs 80 high and a list top
    // at 600, the second opening has to reach 680 or more.
    EXPECT_GE(listTop() - withTabs, tabs);
}

// Covers both ways of opening the store. An empty item opens it by category; otherwise the item's
// uid decides and the category column appears just in the failure message.
TEST_F(StoreTest, TheStoreOpensAtTheCategoryAskedOrAtTheOneThatHoldsTheItem) {
    const struct {
        // The last row names a uid that no category sells: the store then opens at the coins.
        StoreCategory category;
        std::string item, shown;
    } cases[] = {
        {StoreCategory::Boosts, "", "boosts"},
        {StoreCategory::Premium, "", "premium"},
        {StoreCategory::Featured, "", "featured"},
        {StoreCategory::VIP, "", "vip"},
        {StoreCategory::Regular, "gems_2", "premium"},
        {StoreCategory::Regular, "wind_pack", "boosts"},
        {StoreCategory::Regular, "nothing_sold", "regular"},
    };
    for (const auto& test : cases) {
        if (test.item.empty()) {
            Open(test.category);
        } else {
            Store().Show(test.item, false, ShowMode::Immediate);
            Settle();
        }
        EXPECT_EQ(Shown(), test.shown) << ToString(test.category) << " " << test.item;
        Store().Hide();
        Settle();
    }
}

// The lives counter is used twice, before and after the purchase. First it leads to the featured
// tab, where the life lifter is sold, and once that is owned it leads to the coins.
TEST_F(StoreTest, TheLivesCounterOpensTheLifeLifterWhichRaisesTheMostLivesOnceBought) {
    OpenMap();
    auto& lives = Resolve<LivesManager>();
    // Kept as a number before the purchase, since the manager's own answer changes with it: the
    // maximum must end two higher than here.
    const int most = lives.MaxLives();
    Tap("lives");
    ASSERT_TRUE(IsOpen(ModalsType::Store));
    EXPECT_EQ(Shown(), "featured");
    EXPECT_EQ(PurchasePath::GetPath(), "[lives_hud]");
    Tap("StoreSimplePack/buy");
    Pay();
    Await("the claim", [&] { return IsOpen(ModalsType::IAPClaimModal); });
    Tap("IAPClaimModal/claim");
    EXPECT_EQ(lives.MaxLives(), most + 2);
    EXPECT_TRUE(lives.LifeLifterApplied());
    Store().Hide();
    Settle();

    Tap("lives");
    EXPECT_EQ(Shown(), "regular") << "held for good, the life lifter is no longer offered";
}

// Opens the store by uid and checks three things for each card: the right tab, the card wholly
// inside the viewport, and a card further up no longer wholly inside it.
TEST_F(StoreTest, OpenedAtAnItemTheStoreScrollsItWhollyIntoSight) {
    struct Case {
        // trivia tells whether the day's question is set up before the opening; above names a card
        // that must have scrolled at least partly out of sight.
        bool trivia;
        std::string item, tab, card, name, above;
    };
    // A booster in the middle of its list; the lives offer under the featured tab's cards of other heights, last
    // or with the day's trivia under it; and that trivia, the featured tab's last card.
    for (const Case& at :
         {Case{false, "wind_pack", "boosts", "StoreBoosterPack", "Wind", "Hammer"},
          Case{false, "com.quillfen.tamsprig.others.lifelifter", "featured", "StoreSimplePack", "Life lifter",
               "StoreTipJar"},
          Case{true, "com.quillfen.tamsprig.others.lifelifter", "featured", "StoreSimplePack", "Life lifter",
               "StoreTipJar"},
          Case{true, "daily_trivia", "featured", "StoreDailyTrivia", "StoreDailyTrivia", "StoreBaskets"}}) {
        SCOPED_TRACE(at.item + (at.trivia ? " above the trivia" : ""));
        // The trivia needs a won city, a server time and a trivia day. The ASSERT at the end of
        // the set-up stops the test here if any of them did not take, before a missing card could
        // look like a scrolling error.
        if (at.trivia) {
            Resolve<LocationManager>().InitStateOfLocation("paris");
            WinParis(Resolve<LocationManager>(), Resolve<IPlayerManager>().Player(), 1, 12);
            Resolve<TimeManager>().SetLastServerTimeStamp(std::floor(Time::UnixNow()));
            Resolve<DailyTriviaManager>().SetTriviaDay(0);
            ASSERT_TRUE(Resolve<DailyTriviaManager>().HasDailyTrivia());
        }
        Store().Show(at.item, false, ShowMode::Immediate);
        Settle();
        // Gives the scrolling two more seconds to come to rest before the positions are read.
        Pass(2);
        ASSERT_EQ(Shown(), at.tab);
        Node& list = *Store().GetView()->GetNode().Find("list");
        const Rect viewport = list.Find("viewport")->WorldRect();
        // Compares the upper and lower edges with one unit of tolerance. In a viewport from 100 to
        // 600, a card from 99.5 to 400 is in sight, while one from 350 to 610 is not.
        const auto inSight = [&](const Node& card) {
            const Rect rect = card.WorldRect();
            return rect.y >= viewport.y - 1 && rect.y + rect.height <= viewport.y + viewport.height + 1;
        };
        std::vector<std::string> wholly;
        for (const Node* row : list.Find("content")->Children()) {
            for (Node* card : row->Children()) {
                const Node* name = card->Find("name");
                // A card is known by the text of its name label, or by its node's name if it has
                // no such label. That is how the trivia and the tip jar, given in the cases by
                // node name, are found by the same loop.
                const std::string label = name && name->Get<Text>() ? name->Get<Text>()->GetText() : card->name;
                if (card->name == at.card && inSight(*card)) wholly.push_back(label);
                // Without this check a list tall enough to show everything from the start would
                // pass, although nothing had scrolled.
                if (label == at.above || card->name == at.above)
                    EXPECT_FALSE(inSight(*card)) << "the list has moved down to it";
            }
        }
        // Other cards of the same kind may be in sight as well, so the wanted one has to be among
        // them and need not be alone.
        EXPECT_THAT(wholly, testing::Contains(at.name));
        Store().Hide();
        Settle();
    }
}

// Compares the label with the wallet before and after a transaction made outside the store, while
// the store is open. Owned is read again for the second comparison, so both sides have to include
// the seven gems.
TEST_F(StoreTest, TheStoresBalancesFollowTheWalletAndATapOpensThePageOfTheirCurrency) {
    Open(StoreCategory::Boosts);
    EXPECT_EQ(TextOf("StoreModal/wallet/gems/label"), std::to_string(Owned("premium")));
    Resolve<IWalletManager>().TransactionController().MakeTransaction(
        Transaction().Earn("premium", 7).SetIsHidden(true));
    Settle();
    EXPECT_EQ(TextOf("StoreModal/wallet/gems/label"), std::to_string(Owned("premium"))) << "counted at once";

    Tap("StoreModal/wallet/gems");
    EXPECT_EQ(Shown(), "premium");
    Tap("StoreModal/wallet/coins");
    EXPECT_EQ(Shown(), "regular");
}

// Counts the visible coin packs before and after the button is tapped, then in two further
// openings: a plain one that hides the last pack again and one at that pack's uid that shows it.
TEST_F(StoreTest, TheCoinsKeepTheirBiggestPackBehindMoreOffersUntilItIsTapped) {
    const auto packs = [&] { return driver->FindVisible("StoreCoinPack").size(); };
    Open(StoreCategory::Regular);
    const size_t kept = packs();
    ASSERT_TRUE(Sees("StoreShowMore/more"));
    Tap("StoreShowMore/more");
    // The tab is rebuilt after the tap, so the cards are counted after a pause and found afresh;
    // nodes kept from before the tap would be the old ones.
    Pass(2);
    EXPECT_EQ(Shown(), "regular") << "the same tab, rebuilt";
    EXPECT_EQ(packs(), kept + 1);
    EXPECT_FALSE(Sees("StoreShowMore/more"));

    // Closed, the shop forgets it; opened at the pack, it shows them all at once.
    Store().Hide();
    Settle();
    Open(StoreCategory::Regular);
    EXPECT_EQ(packs(), kept);
    EXPECT_TRUE(Sees("StoreShowMore/more"));
    Store().Hide();
    Settle();
    Store().Show("coins_4", false, ShowMode::Immediate);
    Settle();
    Pass(2);
    EXPECT_EQ(Shown(), "regular");
    EXPECT_EQ(packs(), kept + 1);
    EXPECT_FALSE(Sees("StoreShowMore/more"));
}

// Goes through the lost network in two situations: before the store opens, where another pop-up
// takes its place, and inside an open store, where the coins' page is refused but a purchase with
// coins goes through.
TEST_F(StoreTest, OfflineOnlyTheBoostersCanBeBrowsedAndBought) {
    int closed = 0;
    System<Device>().isNetworkReachable = false;
    // Set before the opening, so that it is in place for a store that gives way to the
    // no-connection pop-up. It must have run exactly once after that pop-up is dismissed.
    Store().SetupOnCloseAction([&] { ++closed; });
    Open(StoreCategory::Regular);
    EXPECT_FALSE(IsOpen(ModalsType::Store));
    ASSERT_TRUE(IsOpen(ModalsType::NoConnectionModal)) << "in the store's place";
    Tap("NoConnectionModal/ok");
    EXPECT_EQ(closed, 1) << "the store's close action runs when it closes";

    // The network is back for the opening and gone again before the tap, so it is the change of
    // page that is refused here and not the store itself.
    System<Device>().isNetworkReachable = true;
    Open(StoreCategory::Boosts);
    System<Device>().isNetworkReachable = false;
    Tap("StoreModal/wallet/coins");
    EXPECT_EQ(Shown(), "boosts") << "the coins need the network";
    ASSERT_TRUE(IsOpen(ModalsType::NoConnectionModal));
    Tap("NoConnectionModal/ok");
    const int shovels = Resolve<IPlayerManager>().PlayerInventory().GetBoosterAmount("shovel");
    Tap("StoreBoosterPack/offer1/buy");
    ASSERT_TRUE(IsOpen(ModalsType::IAPClaimModal)) << "coins buy boosters without the network";
    EXPECT_EQ(Resolve<IPlayerManager>().PlayerInventory().GetBoosterAmount("shovel"), shovels + 1);
    Tap("IAPClaimModal/claim");
    System<Device>().isNetworkReachable = true;
}

// Separates the two moments of a booster purchase: coins and inventory change with the tap on buy,
// the event is sent once the claim has been closed.
TEST_F(StoreTest, ABoosterPackIsPaidInCoinsAndAnnouncedOnceItsClaimCloses) {
    // Makes sure the balance covers the price whatever the player starts with.
    Resolve<IWalletManager>().TransactionController().MakeTransaction(
        Transaction().Earn("regular", 1000).SetIsHidden(true));
    std::vector<std::string> bought;
    Resolve<IEventDispatcher>().AddListener<BoosterBoughtEvent>(
        Owner::Forever(), [&](const BoosterBoughtEvent& event) { bought.push_back(event.DataA); });
    Open(StoreCategory::Boosts);
    const int64_t coins = Owned("regular"),
                  shovels = Resolve<IPlayerManager>().PlayerInventory().GetBoosterAmount("shovel");

    Tap("StoreBoosterPack/offer1/buy");  // the shovel's single one, listed first as every pack's, for 190
    ASSERT_TRUE(IsOpen(ModalsType::IAPClaimModal));
    EXPECT_EQ(Owned("regular"), coins - 190);
    EXPECT_EQ(Resolve<IPlayerManager>().PlayerInventory().GetBoosterAmount("shovel"), shovels + 1);
    // The booster is already in the inventory at this point, yet no listener has been told.
    EXPECT_TRUE(bought.empty());
    Tap("IAPClaimModal/claim");
    // The event arrives shortly after the tap rather than within it, so two frames are run before
    // the list is read.
    Frames(2);
    EXPECT_THAT(bought, ElementsAre("shovel"));
}

// The jars' names side by side read at one size in every language, that of the one that shrinks most, where each
// shrank on its own and the Spanish "Bote pequeño" read far smaller than "Ánfora" beside it.
TEST_F(StoreTest, TheJarsNamesReadAtOneSizeInEveryLanguage) {
    Open(StoreCategory::Featured);
    Tap("StoreTipJar/go");
    ASSERT_TRUE(IsOpen(ModalsType::TipJarModal));
    Settle();
    std::vector<Text*> names;
    // The cards come in the order of the ids below, and names[i] gets the text of ids[i]. The
    // ASSERT on three keeps both indexes in range.
    for (Node* card : driver->FindVisible("TipJarCard")) names.push_back(&card->Find("title")->Require<Text>());
    ASSERT_EQ(names.size(), 3u);
    TipJarViewPresenter* view = nullptr;
    // Climbs from the first card through its parents until a node carries the presenter. The loop
    // ends at the root with view still null if there is none, which the ASSERT below catches.
    for (Node* up = driver->FindVisible("TipJarCard").front(); up && !view; up = up->Parent())
        view = up->Get<TipJarViewPresenter>();
    ASSERT_NE(view, nullptr);
    const std::array ids{"TIP_JAR_SMALL", "TIP_JAR_MEDIUM", "TIP_JAR_LARGE"};
    InEveryLanguage([&](LocalizationManager& texts, std::string_view code) {
        for (size_t i = 0; i < names.size(); ++i) names[i]->SetText(texts.getLocalizedText(ids[i]));
        view->ShareTheTitlesSize();
        // Applies the pending layout at once. The test runs no frames between two languages, so
        // the sizes read next depend on this call.
        Layout::Flush();
        const float first = names[0]->ShownFontSize();
        for (Text* name : names) {
            EXPECT_NEAR(name->ShownFontSize(), first, 0.01f) << code << ' ' << name->GetText();
            EXPECT_FALSE(name->CheckFit().overflows) << code << ' ' << name->GetText();
        }
    });
}

// The word before a jar's possible boosters breaks only between words: in a language written without spaces it reads
// on one line, where the Chinese one broke in the middle of a word, and in the others on two at most; in every
// language it stays in its box.
TEST_F(StoreTest, TheWordBeforeAJarsBoostersBreaksOnlyBetweenWordsInEveryLanguage) {
    Open(StoreCategory::Featured);
    Tap("StoreTipJar/go");
    ASSERT_TRUE(IsOpen(ModalsType::TipJarModal));
    Settle();
    Text& label = driver->FindVisible("TipJarCard/extra/label").at(0)->Require<Text>();
    InEveryLanguage([&](LocalizationManager& texts, std::string_view code) {
        label.SetText(texts.getLocalizedText("TIP_JAR_EXTRA"));
        Layout::Flush();
        // A text with a space may take two lines, one without any must stay on a single line. This
        // reads the translated text itself, so no list of languages has to be kept.
        const bool spaced = label.GetText().find(' ') != std::string::npos;
        EXPECT_LE(label.Lines().size(), spaced ? 2u : 1u) << code << ' ' << label.GetText();
        EXPECT_FALSE(label.CheckFit().overflows) << code << ' ' << label.GetText();
    });
}

// Takes a jar through its whole round: unselected, in progress, ready to claim, and unselected
// again. Time passes by moving the server's clock, and the coins are compared around the reward
// pop-up.
TEST_F(StoreTest, AJarPickedInTheStoreFillsByTheClockAndPaysOnce) {
    auto& jars = Resolve<TipJarManager>();
    Open(StoreCategory::Featured);
    EXPECT_EQ(Shown(), "featured");
    Tap("StoreTipJar/go");
    ASSERT_TRUE(IsOpen(ModalsType::TipJarModal));
    EXPECT_FALSE(IsOpen(ModalsType::Store)) << "the entry closes the store";
    Tap("TipJarCard/pick");  // the little jar, an hour
    EXPECT_FALSE(IsOpen(ModalsType::TipJarModal));
    const TipJar* jar = nullptr;
    EXPECT_EQ(jars.GetCurrentJarState(&jar), TipJarState::InProgress);
    ASSERT_NE(jar, nullptr);
    EXPECT_EQ(jar->Uid(), "jar_small");
    // The jar takes 3600 seconds, and the margin of two allows for the time that the taps
    // themselves use up.
    EXPECT_NEAR(jars.GetRemainingTime(), 3600, 2);
    EXPECT_FALSE(jars.DoTipJarAction(ShowMode::Immediate)) << "a filling jar does nothing";
    Await("the store again", [&] { return Sees("StoreTipJar/filling"); });
    EXPECT_FALSE(Sees("StoreTipJar/go")) << "and offers no button that does nothing";

    auto& clock = Resolve<TimeManager>();
    // One second more than the full hour, so the jar is past its end even if nothing has been
    // counted off yet.
    clock.SetLastServerTimeStamp(clock.CurrentTimeStamp() + 3601);
    EXPECT_EQ(jars.GetCurrentJarState(), TipJarState::ReadyToClaim);
    // The store came back by itself after the choice and still shows the filling jar. It is closed
    // and opened again so that its card is built from the new state.
    Resolve<IModalsManager>().HideAllModals();
    Settle();
    Open(StoreCategory::Featured);
    EXPECT_EQ(TextOf("StoreTipJar/go"), "Collect");
    Resolve<IModalsManager>().HideAllModals();
    Settle();
    const int64_t coins = Owned("regular");
    // The same call that returned false while the jar was filling now returns true and brings up
    // the reward.
    ASSERT_TRUE(jars.DoTipJarAction(ShowMode::Immediate));
    Settle();
    EXPECT_EQ(Owned("regular"), coins) << "nothing is credited before the reward pop-up closes";
    Tap("CurrenciesRewardModal/collect");
    // The small jar's reward lies in a range, so the balance is checked against both ends, 40 and
    // 80, instead of one number.
    EXPECT_GE(Owned("regular"), coins + 40);
    EXPECT_LE(Owned("regular"), coins + 80);
    EXPECT_EQ(jars.GetCurrentJarState(), TipJarState::Unselected);
    Await("the next choice", [&] { return IsOpen(ModalsType::TipJarModal); });
}

// Follows the badge over three changes of screen and then past the opening of the jars. The
// fixture's constructor has forgotten the session, so the badge starts at one.
TEST_F(StoreTest, AnIdleJarsBadgeStaysFromScreenToScreenUntilTheJarsAreSeen) {
    auto& notifiers = Resolve<NotifierAggregator>();
    INotifierStatus& badge = notifiers.GetTipJarNotifierNotifier();
    INotifierStatus& menu = notifiers.GetNotifierByType(NotifierType::HudMenu);
    ASSERT_EQ(badge.GetStatus(), 1) << "a jar waits to be picked";
    // Other notifiers may add to the menu's number, so it is compared with its own first value and
    // not with a fixed count.
    const int onTheFirstScreen = menu.GetStatus();
    // Goes to the map, to the main screen and back to the map, so the badge has to survive a
    // change in both directions.
    for (const ScreenType screen : {ScreenType::MapScreen, ScreenType::MainScreen, ScreenType::MapScreen}) {
        Resolve<IScreensBuilder>().ShowScreen(screen);
        Settle();
        EXPECT_EQ(badge.GetStatus(), 1) << ToUnderlying(screen);
        EXPECT_EQ(menu.GetStatus(), onTheFirstScreen) << "the menu counts the same on the globe and the map";
    }

    Resolve<TipJarManager>().ShowTipJarSelectModal(ModalsTags::Iap);
    Settle();
    EXPECT_EQ(badge.GetStatus(), 0) << "the jars have been seen";
    Resolve<IModalsManager>().HideAllModals();
    // Changes the screen once more, since a badge cleared for the current screen alone would come
    // back here.
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::MainScreen);
    Settle();
    EXPECT_EQ(badge.GetStatus(), 0);
}

// The badge counts both for a jar that waits to be picked and for a full one. The row's title must
// tell them apart, so the menu is opened once in each state.
TEST_F(StoreTest, TheMenusShopRowCallsTheJarFullOnlyWhenItIs) {
    auto& jars = Resolve<TipJarManager>();
    ASSERT_EQ(Resolve<NotifierAggregator>().GetTipJarNotifierNotifier().GetStatus(), 1) << "a jar waits to be picked";
    Resolve<IModalsBuilder>().ShowModal(ModalsType::Menu, ShowMode::Immediate, ModalsTags::Menu);
    Settle();
    EXPECT_EQ(TextOf("MenuModal/getCoins/title"), "Shop") << "no jar has been picked, so none is full";
    Tap("MenuModal/getCoins");
    ASSERT_TRUE(IsOpen(ModalsType::Store));
    EXPECT_EQ(Shown(), "featured") << "the badge still leads to the jars";

    Tap("StoreTipJar/go");
    Tap("TipJarCard/pick");
    auto& clock = Resolve<TimeManager>();
    clock.SetLastServerTimeStamp(clock.CurrentTimeStamp() + 3601);
    // Moving the clock alone is not relied on to renew the notifier, so it is updated before the
    // menu is shown.
    jars.UpdateNotifier();
    ASSERT_EQ(jars.GetCurrentJarState(), TipJarState::ReadyToClaim);
    // The menu is shown anew, so that its title is taken from the present state of the jar.
    Resolve<IModalsManager>().HideAllModals();
    Resolve<IModalsBuilder>().ShowModal(ModalsType::Menu, ShowMode::Immediate, ModalsTags::Menu);
    Settle();
    EXPECT_EQ(TextOf("MenuModal/getCoins/title"), "Shop – your tip jar is full");
}

TEST_F(StoreTest, TheMenuLeadsToTheShopAndTheShopBackToTheMenu) {
    Resolve<IModalsBuilder>().ShowModal(ModalsType::Menu, ShowMode::Immediate, ModalsTags::Menu);
    Settle();
    Tap("MenuModal/getCoins");
    ASSERT_TRUE(IsOpen(ModalsType::Store));
    EXPECT_EQ(PurchasePath::GetPath(), "[menu]");
    Tap("StoreModal/close");
    EXPECT_TRUE(IsOpen(ModalsType::Menu));
}

// A booster bought in a shop that the menu opened leaves the player in the shop, each price that the coins left no
// longer cover marked; the menu comes back only as the shop closes, where it came up over the shop with the claim.
TEST_F(StoreTest, ABoosterBoughtInTheShopOfTheMenuLeavesTheShopInFrontWithItsPricesMarked) {
    auto& transactions = Resolve<IWalletManager>().TransactionController();
    // The two transactions bring the balance to exactly 260 from any start. Earning first makes
    // sure there is enough to spend: from 500 it goes to 760, then 500 are spent and 260 stay;
    // from 0 nothing is left to spend.
    transactions.MakeTransaction(Transaction().Earn("regular", 260).SetIsHidden(true));
    transactions.MakeTransaction(Transaction().Spend("regular", Owned("regular") - 260).SetIsHidden(true));
    Resolve<IModalsBuilder>().ShowModal(ModalsType::Menu, ShowMode::Immediate, ModalsTags::Menu);
    Settle();
    Tap("MenuModal/getCoins");
    ASSERT_TRUE(IsOpen(ModalsType::Store));
    Node& tabs = *Store().GetView()->GetNode().Find("tabs");
    // Tapped at its centre on the screen, as the tabs share the same child names and a path would
    // not say which is meant. Child 3 is the boosters' tab, the fourth from the left.
    driver->Tap(Screen::BoundsOf(tabs.Child(3)).Center());
    Settle();
    ASSERT_EQ(Shown(), "boosts");
    // Counts the boosters whose first offer carries the mark for too few coins. It searches again
    // on each call, so it can be used before and after the purchase.
    const auto shortOnes = [&] { return driver->FindVisible("StoreBoosterPack/offer1/short").size(); };
    EXPECT_EQ(shortOnes(), 0) << "260 coins pay for any one booster";

    Tap("StoreBoosterPack/offer1/buy");  // the shovel's single one, for 190
    // 260 less the price of 190. The marks checked below depend on this remainder being less than
    // the price of a single booster.
    ASSERT_EQ(Owned("regular"), 70);
    Tap("IAPClaimModal/claim");
    Frames(2);
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::Store));
    EXPECT_FALSE(IsOpen(ModalsType::Menu)) << "the shop is still in front";
    EXPECT_GE(shortOnes(), 3) << "70 coins pay for no single booster";
    Tap("StoreModal/close");
    EXPECT_TRUE(IsOpen(ModalsType::Menu)) << "the shop closes back to the menu";
}

// Buys the weekly basket and then lives through nine days, claiming whenever the basket is ready.
// The state is refreshed after each change of time or claim, before it is read.
TEST_F(StoreTest, ABasketBoughtInTheStorePaysOnEachDayOfItsWeek) {
    auto& baskets = Resolve<IAPBasketManager>();
    const auto basket = baskets.Find("weekly");
    ASSERT_NE(basket, nullptr);
    auto& clock = Resolve<TimeManager>();
    // The server and the game move on together, to the next 23:00 UTC.
    const auto shift = [&](double seconds) {
        Runtime::Current().ShiftDate(seconds);
        clock.SetLastServerTimeStamp(clock.CurrentTimeStamp() + seconds);
    };
    const double now = clock.CurrentTimeStamp();
    // Seconds until the next 23:00. At 10:00 that is 82800 - 36000 + 86400 = 133200, less a day
    // 46800, or 13 hours. At 23:30 it gives 84600, or 23.5 hours. The added day keeps the dividend
    // positive, as fmod keeps its sign and a negative shift would go back in time.
    shift(std::fmod(23 * 3600 - std::fmod(now, 86400) + 86400, 86400));

    Open(StoreCategory::Featured);
    Tap("StoreBaskets/action");
    ASSERT_TRUE(IsOpen(ModalsType::Basket));
    const int64_t coins = Owned("regular");
    Tap("BasketModal/info/buy");
    Pay();
    Await("the purchase", [&] { return Sees("SuccessBasket/ok"); });
    EXPECT_FALSE(Sees("IapPurchaseModal/success")) << "the basket's own success view stands in";
    EXPECT_TRUE(Sees("SuccessBasket/reward")) << "and says what the basket pays at once";
    EXPECT_EQ(TextOf("SuccessBasket/reward/number"), "500");
    Tap("SuccessBasket/ok");
    // The state is a stored value that is worked out on refresh, so it is brought up to date after
    // the purchase before it is read.
    basket->RefreshState();
    EXPECT_EQ(basket->State(), BasketState::ReadyToClaim);
    EXPECT_EQ(Owned("regular"), coins + 500) << "the product itself pays";

    // The purchase day and the seven that follow: one claim each, the last on day seven.
    int claims = 0;
    // Days 0 to 7 each give a claim, which makes eight. On day 8 the basket is no longer ready and
    // the loop passes over it, so the count below also proves that the week ends.
    for (int day = 0; day <= 8; ++day) {
        if (day > 0) shift(86400);
        basket->RefreshState();
        if (basket->State() != BasketState::ReadyToClaim) continue;
        // Counts the purchase day as the first and stops at seven: day 0 gives 1, day 6 gives 7,
        // and day 7 gives 7 again.
        EXPECT_EQ(basket->GetNumberOfPassedDays(), std::min(day + 1, 7));
        Resolve<IModalsManager>().HideAllModals();
        Settle();
        baskets.ClaimBasket(basket, [] {});
        // The day's pop-up waits in the queue while the top bar still counts the day before's coins.
        Await("the day's basket", [&] { return Sees("BasketModal/day/collect"); });
        EXPECT_EQ(driver->FindVisible("BasketModal/day").at(0)->Require<Animator>().CurrentState(), "Reward")
            << "the day's reward comes out of the basket";
        Tap("BasketModal/day/collect");
        ++claims;
        // Refreshed on the same day, to show that a second look does not make the basket ready
        // again before the date moves on.
        basket->RefreshState();
        EXPECT_NE(basket->State(), BasketState::ReadyToClaim) << "one claim a day, on day " << day;
    }
    EXPECT_EQ(claims, 8);
    EXPECT_EQ(basket->State(), BasketState::NotPurchased) << "the week is over";
    // The product's own 500 and at least 150 for each of the eight claims, 1700 in all. It is a
    // lower bound, since a day may pay more.
    EXPECT_GE(Owned("regular"), coins + 500 + 8 * 150);
}

// Builds one offer card by hand, outside the store. Of the two packs in its config the view must
// present the nine at 1300, and it must stay hidden until the picture has loaded.
TEST_F(StoreTest, ABoosterOfferShowsItsNinePackOnceItsIconHasLoaded) {
    auto offer = std::make_shared<PBConfig::IAPStoreVirtualItemPackConfig>();
    offer->Name = "BOOSTER_SHOVEL_NAME";
    offer->Icon = "offer_shovel";
    offer->Packs = {{.Amount = 3, .Price = PBConfig::Price{{{"regular", 480}}}},
                    {.Amount = 9, .Price = PBConfig::Price{{{"regular", 1300}}}}};
    Node& card = FindAsset<Template>("BoostOfferCard")->Instantiate();
    auto& view = card.Require<IAPBoostOfferView>();
    int tapped = 0;
    // The icon is loaded in the background, so the card is still inactive when Setup returns; the
    // wait below ends when it turns active.
    view.Setup(Resolve<IAssetsManager>(), offer, [&](const auto&) { ++tapped; });
    EXPECT_FALSE(card.IsActive()) << "hidden until the icon is there";
    Await("the icon", [&] { return card.IsActive(); });
    EXPECT_THAT(card.Find("name")->Require<Text>().GetText(), testing::EndsWith(" x9"));
    EXPECT_EQ(card.Find("buy/price")->Require<Text>().GetText(), "1300");
    // The card was created here and belongs to no pop-up, so the test removes it itself.
    card.Destroy();
}

// Walks the whole trail: a free step, a cancelled payment, the same step paid, then the rest
// registered directly. The last claimed uid tells how far the player is, and the current item is
// the step after it.
TEST_F(StoreTest, TheTreasureTrailIsTakenStepByStepFreeAndBought) {
    auto& trail = Resolve<EndlessTreasureManager>();
    ASSERT_TRUE(trail.CanBeShown("default"));
    EXPECT_EQ(trail.GetCurrentEndlessTreasureItem("default")->Uid, "step1");
    const int64_t coins = Owned("regular");
    trail.ShowModal("default");
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::EndlessTreasure));
    Tap("EndlessTreasureStep/claim");  // the free first step
    EXPECT_EQ(Owned("regular"), coins + 50);
    EXPECT_EQ(trail.GetLastClaimed("default"), "step1");
    // The pop-up closes for a claim and comes back for the next step, so each further tap has to
    // wait for it.
    Await("the trail again", [&] { return IsOpen(ModalsType::EndlessTreasure); });
    Settle();
    // A Cancel on the store's sheet is the player's choice: the trail comes back as it was, and nothing is a fault.
    Tap("EndlessTreasureStep/claim");
    Await("the store's sheet", [&] { return Sees("PaymentSheet/cancel"); });
    Tap("PaymentSheet/cancel");
    Await("the trail again", [&] { return IsOpen(ModalsType::EndlessTreasure); });
    Settle();
    EXPECT_EQ(trail.GetLastClaimed("default"), "step1");
    // A cancelled payment must leave no logged error behind, as well as no progress.
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    Tap("EndlessTreasureStep/claim");  // the bought second step: the first shown is the taken one, hidden
    Pay();
    Await("the purchase", [&] { return trail.GetLastClaimed("default") == "step2"; });
    // Both amounts counted from the start: 50 from the free step and 1500 from the paid one. The
    // cancelled attempt in between must not have added anything.
    EXPECT_EQ(Owned("regular"), coins + 50 + 1500);
    // Asks through the script side as well, since the trail is also offered to Lua expressions
    // under this name.
    EXPECT_TRUE(Resolve<LuaManager>().EvaluateExpression("endless_treasure:CanBeShown('default')"));

    // Registering the current step moves the trail on, so the second call asks for the current
    // step again and gets the next. After these two, the third and fourth steps, the trail is
    // complete.
    trail.RegisterAsPurchased(*trail.GetCurrentEndlessTreasureItem("default"));
    trail.RegisterAsPurchased(*trail.GetCurrentEndlessTreasureItem("default"));
    EXPECT_TRUE(trail.IsCompleted("default"));
    // Null once nothing is left to take, so the result may be dereferenced only while the trail is
    // not complete.
    EXPECT_EQ(trail.GetCurrentEndlessTreasureItem("default"), nullptr);
    EXPECT_FALSE(trail.CanBeShown("default"));
    trail.Reset("default");
    EXPECT_EQ(trail.GetCurrentEndlessTreasureItem("default")->Uid, "step1");
}

/// A trail read while the store is still connecting, as after a login or with a config refresh, finds its products
/// once they arrive: its paid step shows its price and sells.
TEST_F(StoreTest, ATrailReadBeforeTheStoresProductsArriveSellsItsPaidStepOnceTheyHave) {
    auto& store = Resolve<IapManager>();
    auto& trail = Resolve<EndlessTreasureManager>();
    // Takes the free first step without the pop-up, so that the paid second step is the one the
    // test meets.
    trail.RegisterAsPurchased(*trail.GetCurrentEndlessTreasureItem("default"));
    // Starting the store again puts it back to not ready, which the ASSERT below confirms. The
    // trail has to be read in just that state for the test to mean anything.
    store.Initialize(Resolve<IConfig>(), Resolve<IPlayerManager>(), Resolve<LuaManager>(), Resolve<WalletManager>(),
                     Resolve<IEventDispatcher>(), Resolve<TimeManager>());
    ASSERT_FALSE(store.Ready()) << "the store connects anew";
    // The order is the point here: the trail reads its config first, and the wait for the products
    // comes after it. The other way round, the products would already be known.
    trail.Init(Resolve<IConfig>(), UpdatedConfigs::All());
    Await("the store's products", [&] { return store.Ready(); });

    const int64_t coins = Owned("regular");
    trail.ShowModal("default");
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::EndlessTreasure));
    ASSERT_EQ(trail.GetCurrentEndlessTreasureItem("default")->Uid, "step2");
    EXPECT_TRUE(trail.GetCurrentEndlessTreasureItem("default")->IsIapValid());
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    // The price comes from the store's product, so a label that starts with the currency sign
    // shows that the product was found after all.
    EXPECT_THAT(TextOf("EndlessTreasureStep/claim/label"), testing::StartsWith("$"));
    Tap("EndlessTreasureStep/claim");
    Pay();
    Await("the purchase", [&] { return trail.GetLastClaimed("default") == "step2"; });
    EXPECT_EQ(Owned("regular"), coins + 1500);
}

// Looks at the trail's row of steps around one claim: three at rest, four while one leaves and one
// enters, then three again, each in the colours of its new place.
TEST_F(StoreTest, TheTrailMovesOnAfterAClaimAndALockedStepOnlyShakesItsLock) {
    auto& trail = Resolve<EndlessTreasureManager>();
    trail.ShowModal("default");
    Settle();
    const auto shown = [&] {
        std::vector<EndlessTreasureItem*> items;
        Node& steps = *Popup<EndlessTreasureController>(ModalsType::EndlessTreasure).GetView()->GetNode().Find("steps");
        // Children without an item are passed over, as are nodes that have been destroyed but
        // still hang in the tree; counting those would spoil the checks on three and four.
        for (int i = 0; i < steps.ChildCount(); ++i)
            if (auto* item = steps.Child(i).Get<EndlessTreasureItem>(); item && steps.Child(i).IsAlive())
                items.push_back(item);
        return items;
    };
    const auto border = [](EndlessTreasureItem* item) {
        return item->GetNode().Find("border")->Require<Image>().sprite.Name();
    };
    auto items = shown();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FALSE(items[0]->IsLocked());
    EXPECT_TRUE(items[1]->IsLocked());
    EXPECT_TRUE(items[2]->IsLocked());
    EXPECT_EQ(TextOf("EndlessTreasureBadge/label"), "+30%") << "the second step's discount";
    EXPECT_THAT(std::vector({border(items[0]), border(items[1]), border(items[2])}),
                ElementsAre("card_gold", "card_blue", "card_purple"));

    // Calls the button's handler on the second step itself, because the path used elsewhere for
    // the claim does not say which step is meant.
    items[1]->GetNode().Find("claim")->Require<Button>().onClick();
    Settle();
    EXPECT_EQ(trail.GetLastClaimed("default"), "") << "a locked step is not taken";
    EXPECT_TRUE(IsOpen(ModalsType::EndlessTreasure));

    Tap("EndlessTreasureStep/claim");
    // The open pop-up alone would not do, since the test needs the moment when the leaving and the
    // entering step are both there. Four live items mark it.
    Await("the trail again", [&] { return IsOpen(ModalsType::EndlessTreasure) && shown().size() == 4; });
    items = shown();
    EXPECT_EQ(items[0]->Step().Uid, "step1");
    EXPECT_EQ(items[0]->GetState(), EndlessTreasureItemState::Disappearing);
    EXPECT_EQ(items[1]->Step().Uid, "step2");
    EXPECT_FALSE(items[1]->IsLocked()) << "the next step opens";
    EXPECT_TRUE(items[2]->IsLocked());
    EXPECT_EQ(items[3]->GetState(), EndlessTreasureItemState::Appearing);

    Await("the taken step to leave and the others to take their new places' colours", [&] {
        const auto now = shown();
        // Three items mean that the taken step has gone. The first two must also have finished
        // their change, as their borders are compared next.
        return now.size() == 3 && now[0]->IsIntroComplete() && now[1]->IsIntroComplete();
    });
    items = shown();
    EXPECT_EQ(items[0]->Step().Uid, "step2");
    EXPECT_FALSE(items[0]->GetNode().Find("lock")->IsActive());
    // The colours belong to the places and not to the steps: step2 had the blue border as second
    // and has the gold one now that it is first.
    EXPECT_THAT(std::vector({border(items[0]), border(items[1]), border(items[2])}),
                ElementsAre("card_gold", "card_blue", "card_purple"));
}

// Compares the padlock with the texts and the icons of the reward on each locked step.
TEST_F(StoreTest, ALockedTrailStepKeepsWhatItPaysInSight) {
    Resolve<EndlessTreasureManager>().ShowModal("default");
    Settle();
    int locked = 0;
    for (Node* step : driver->FindVisible("EndlessTreasureStep")) {
        Node& padlock = *step->Find("lock/padlock");
        if (!padlock.IsActiveInTree()) continue;
        ++locked;
        for (Text* amount : step->Find("reward")->GetAllInChildren<Text>())
            EXPECT_FALSE(padlock.WorldRect().Overlaps(amount->GetNode().WorldRect())) << amount->GetText();
        for (Image* icon : step->Find("reward")->GetAllInChildren<Image>())
            if (icon->GetNode().name == "icon")
                EXPECT_FALSE(padlock.WorldRect().Overlaps(icon->GetNode().WorldRect())) << icon->sprite.Name();
    }
    // Of the three steps on show the first is open, which leaves two with a padlock. The exact
    // number also proves that the loop had something to compare.
    EXPECT_EQ(locked, 2);
}

// Separates payment from progress: the coins are added when the chest is claimed, while the step
// counts as taken when the reward pop-up closes.
TEST_F(StoreTest, ATrailStepWithAChestPaysAtOnceButCountsAsTakenOnlyWhenItsRewardPopUpCloses) {
    auto& trail = Resolve<EndlessTreasureManager>();
    // Registers the first two steps so that the third, the one with a gold chest, is current. The
    // second call asks again and so gets the next step.
    trail.RegisterAsPurchased(*trail.GetCurrentEndlessTreasureItem("default"));
    trail.RegisterAsPurchased(*trail.GetCurrentEndlessTreasureItem("default"));
    ASSERT_EQ(trail.GetCurrentEndlessTreasureItem("default")->VisualType, VisualType::Gold);
    const int64_t coins = Owned("regular");
    trail.ShowModal("default");
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::EndlessTreasure));
    EXPECT_TRUE(Sees("EndlessTreasureStep/visual/chest")) << "the chest in place of the plain reward";

    Tap("EndlessTreasureStep/claim");
    Await("the reward pop-up", [&] { return IsOpen(ModalsType::CurrenciesRewardModal); });
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::EndlessTreasure));
    EXPECT_EQ(Owned("regular"), coins + 100);
    EXPECT_EQ(TextOf("CurrenciesRewardModal/header"), "A treasure!");
    EXPECT_TRUE(Sees("TreasureChestGold")) << "the step's chest on the reward pop-up";
    EXPECT_EQ(trail.GetLastClaimed("default"), "step2") << "not taken while its reward is on screen";

    Tap("CurrenciesRewardModal/collect");
    EXPECT_EQ(trail.GetLastClaimed("default"), "step3");
    Await("the trail again, moving on", [&] { return IsOpen(ModalsType::EndlessTreasure); });
}

// Sends two links without resetting the path between them, so the step they share is added twice
// and the repeat is logged.
TEST_F(StoreTest, EachLinkToAPurchasePopUpAddsItsStepToThePurchasePathOnce) {
    PurchasePath::Reset();
    // The link is sent through the platform plugin's own event, so it takes the same way as one
    // that the system hands over.
    System<PlatformPlugin>().OnDeepLinkUrl.Emit("tamsprig://modal?action=open_store");
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::Store));
    EXPECT_EQ(PurchasePath::GetPath(), "[action]");
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    Tap("StoreModal/close");
    System<PlatformPlugin>().OnDeepLinkUrl.Emit("tamsprig://modal?action=open_treasure");
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::EndlessTreasure));
    EXPECT_EQ(PurchasePath::GetPath(), "[action,action]") << "a second link on the same screen repeats the step";
    EXPECT_THAT(TakeErrors(), ElementsAre("[Iap] Added action second time")) << "and the repeat is reported";
}

TEST_F(StoreTest, ALinkOpensTheStoreAtItsCategoryWhateverItsCaseAndAnUnknownOneOpensNothingAndLeavesNoStep) {
    PurchasePath::Reset();
    System<PlatformPlugin>().OnDeepLinkUrl.Emit("tamsprig://modal?action=open_store&category=nosuch");
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::Store));
    // A refused link must not leave its step behind, as it would be counted to the next purchase.
    // Two brackets with nothing between them are the empty path.
    EXPECT_EQ(PurchasePath::GetPath(), "[]");
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("No store category is named nosuch")));
    System<PlatformPlugin>().OnDeepLinkUrl.Emit("tamsprig://modal?action=open_store&category=pREMIUM");
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::Store));
    EXPECT_EQ(Shown(), "premium");
    EXPECT_EQ(PurchasePath::GetPath(), "[action]");
    // TakeErrors hands over the errors and clears them: the message about the unknown category was
    // taken above, so this list covers the second link alone.
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST(EndlessTreasureBadges, ADiscountIsShownWithItsSign) {
    // Zero goes with the positive numbers and gets a plus, while a negative one brings its own
    // sign and gets no second.
    for (const auto& [discount, text] : {std::pair(20, "+20%"), {-20, "-20%"}, {0, "+0%"}})
        EXPECT_EQ(EndlessTreasureItemDiscountBadge::DiscountText(discount), text);
}

TEST(TipJars, TheCardNamesTheLeastAmountAndTheIconsOfTheExtras) {
    auto config = std::make_shared<PBConfig::TipJarConfig>();
    config->MainRewardRange = {150, 300};
    // The uneven spaces are intended input: the names must come out trimmed, with the commas as
    // the one separator.
    config->AdditionalRewardIcons = " shovel,shuffle , balloon";
    const TipJar jar(config);
    EXPECT_EQ(jar.MainRewardNumberText(), "150+");
    EXPECT_THAT(jar.AdditionalRewardIcons(), ElementsAre("shovel", "shuffle", "balloon"));
    // A config without a range still gives a text, with zero as the least amount.
    EXPECT_EQ(TipJar(std::make_shared<PBConfig::TipJarConfig>()).MainRewardNumberText(), "0+");
    EXPECT_FALSE(jar.IsLocked(nullptr)) << "no lock level";
}

// Tries two purchases that cannot go through. Neither callback may run, so a caller cannot count
// on hearing back when there is nothing to buy.
TEST(StoreItems, AVirtualItemNeedsAPriceAWalletThatPaysItAndAReward) {
    int succeeded = 0, failed = 0;
    const auto onSuccess = [&] { ++succeeded; };
    const auto onFailed = [&] { ++failed; };
    Store::StoreVirtualItem free;
    free.Purchase(onSuccess, onFailed);
    EXPECT_EQ(succeeded + failed, 0) << "without a price nothing happens";

    Store::StorePackItem pack;
    pack.Items.push_back(std::make_shared<Store::StoreVirtualItem>());
    // The pack holds a single offer, so 3 lies past its end. The call has to return without
    // touching the list at that place.
    pack.Purchase(3, onSuccess, onFailed);
    EXPECT_EQ(succeeded + failed, 0) << "an offer that is not there";
}

// Checks the featured tab's special pack, then scrolls down to the trivia card and follows it. The
// trivia's city, day and streak are set before the store opens, as its card is filled then.
TEST_F(StoreTest, ASpecialPackSortsItsRewardsIntoGridsAndTheTriviaEntryLeadsToTodaysQuestion) {
    Resolve<LocationManager>().InitStateOfLocation("paris");
    WinParis(Resolve<LocationManager>(), Resolve<IPlayerManager>().Player(), 1, 12);
    Resolve<TimeManager>().SetLastServerTimeStamp(std::floor(Time::UnixNow()));
    auto& questions = Resolve<DailyTriviaManager>();
    questions.SetTriviaDay(0);
    ASSERT_TRUE(questions.HasDailyTrivia());
    questions.SetStreak(2);
    Open(StoreCategory::Featured);
    Node& pack = *driver->FindVisible("StoreSpecialPack").at(0);
    // Gives the number of active children and the width of a grid's cell. Spare children can stay
    // in the grid switched off, so the child count alone would be too high.
    const auto count = [&](const char* group) {
        int shown = 0;
        Node* root = pack.Find(group);
        for (int i = 0; i < root->ChildCount(); ++i) shown += root->Child(i).IsActive() ? 1 : 0;
        return std::pair(shown, root->Require<GridLayout>().CellSize().x);
    };
    EXPECT_EQ(count("coins"), std::pair(1, 170.0f));
    EXPECT_EQ(count("others"), std::pair(2, 90.0f)) << "timed lives and gems, side by side";
    EXPECT_EQ(count("boosters"), std::pair(2, 95.0f));
    EXPECT_TRUE(Sees("StoreSpecialPack/ribbon")) << "a popular pack";
    EXPECT_EQ(TextOf("StoreSpecialPack/badge/label"), "+40%");
    EXPECT_EQ(TextOf("StoreSpecialPack/buy/label"), "$9.99");

    Node& list = *driver->FindVisible("StoreModal/list").at(0);
    Node& trivia = *list.Find("StoreDailyTrivia");
    // The trivia card lies further down the list. It is brought into the viewport first, because
    // the checks and the tap below need it on the screen.
    list.Require<ScrollView>().Reveal(trivia);
    Settle();
    ASSERT_TRUE(Sees("StoreDailyTrivia/waiting"));
    int stars = 0;
    // The card has a mark for each of seven days, and as many are lit as the streak is long, here
    // two.
    for (int day = 1; day <= 7; ++day) stars += trivia.Find(fmt::format("day{}", day))->IsActive() ? 1 : 0;
    EXPECT_EQ(stars, 2);
    Tap("StoreDailyTrivia/go");
    EXPECT_FALSE(IsOpen(ModalsType::Store)) << "the entry closes the store";
    EXPECT_TRUE(IsOpen(ModalsType::DailyTrivia));
}

// Reads the counts of the two groups in their order and compares them over three openings, so an
// order that changed from one showing to the next would be caught.
TEST_F(StoreTest, ASpecialPackKeepsTheOrderOfItsRewardsEachTimeTheStoreShowsIt) {
    const auto shown = [&] {
        Node& pack = *driver->FindVisible("StoreSpecialPack").at(0);
        std::vector<std::string> counts;
        for (const char* group : {"others", "boosters"}) {
            Node* root = pack.Find(group);
            for (int i = 0; i < root->ChildCount(); ++i) {
                if (root->Child(i).IsActive())
                    counts.push_back(root->Child(i).Find("count")->Require<Text>().GetText());
            }
        }
        return counts;
    };
    Open(StoreCategory::Featured);
    const auto first = shown();
    // Two entries in each of the two groups. Fixing the number first keeps two empty lists from
    // comparing as equal.
    ASSERT_EQ(first.size(), 4u);
    for (int again = 0; again < 2; ++again) {
        Resolve<IModalsManager>().HideAllModals();
        Settle();
        Open(StoreCategory::Featured);
        EXPECT_EQ(shown(), first) << "showing " << again + 2;
    }
}

// Runs the same checks in windows of different shapes; the parameter is the window's width and
// height in that order.
class StoreInAWindowTest : public StoreTest, public testing::WithParamInterface<std::array<int, 2>> {
protected:
    void SetUp() override {
        // Has to come before the base's SetUp, which starts the game with these options; a size
        // set afterwards would come too late for the window.
        options.engine.window.size = {GetParam()[0], GetParam()[1]};
        StoreTest::SetUp();
    }
};

// A wide window draws the shop nearly as large as a tall window as wide as this one is high, its list scrolling in a
// shorter window, where it drew the tall shop whole at two thirds of that; the shop stays whole on the screen.
TEST_P(StoreInAWindowTest, TheShopReadsAsLargeAsInATallWindowAndStaysWholeOnTheScreen) {
    OpenMap();
    Open(StoreCategory::Regular);
    Pass(1);
    // Scale of the window by its shorter side against 1080. Both windows used here have a shorter
    // side of 540, so it is 0.5 for each and they are held to the same limit.
    const float unit = static_cast<float>(std::min(GetParam()[0], GetParam()[1])) / 1080;
    int texts = 0;
    for (Node* pack : driver->FindVisible("StoreModal/StoreCoinPack")) {
        for (Text* text : pack->GetAllInChildren<Text>()) {
            Node& node = text->GetNode();
            if (!Driver::IsSeen(node) || text->GetText().empty()) continue;
            // Turns the font size into pixels by the ratio of the node's height on the screen to
            // its own. A text of 40 in a node 60 high that is drawn 27 high reads at 18, and the
            // limit is 0.8 * 40 * 0.5 = 16.
            const float high = text->ShownFontSize() * Screen::BoundsOf(node).height / node.LocalRect().height;
            EXPECT_GE(high, 0.8f * text->ShownFontSize() * unit) << text->GetText();
            ++texts;
        }
    }
    EXPECT_GE(texts, 3);
    const Rect window = Screen::BoundsOf(*driver->FindVisible("StoreModal/window").front());
    // The part of the window inside the safe area equals the window itself just when nothing
    // sticks out.
    EXPECT_EQ(Intersection(window, Screen::SafeRect()), window) << "whole on the screen";
}

// The shine behind an offer's picture turns about the picture's middle, where it turned about the card's left edge and
// swept across the card's frame and text.
TEST_P(StoreInAWindowTest, AnOffersShineTurnsAboutItsPicture) {
    OpenMap();
    Open(StoreCategory::Featured);
    Pass(1);
    int shines = 0;
    // Looks at once and again 1.5 seconds later, when the shine has turned on. Its centre stays on
    // the picture at both times if it turns about its own middle; about any other point it would
    // wander off.
    for (const float wait : {0.0f, 1.5f}) {
        Pass(wait);
        for (Node* glow : driver->FindVisible("glowClip/glow")) {
            // The shine's own glow, inside it, is not the shine.
            if (!glow->Parent() || glow->Parent()->name != "glowClip") continue;
            Node* card = glow->Parent()->Parent();
            // Cards name their picture differently, so icon is tried when there is no picture
            // node. A card with neither fails the ASSERT below.
            Node* picture = card ? card->Find("picture") : nullptr;
            if (!picture) picture = card ? card->Find("icon") : nullptr;
            ASSERT_TRUE(picture) << "the shine's card has a picture";
            const Vec2 turns = Screen::BoundsOf(*glow).Center(), middle = Screen::BoundsOf(*picture).Center();
            EXPECT_NEAR(turns.x, middle.x, 8) << "after " << wait << " s";
            EXPECT_NEAR(turns.y, middle.y, 8) << "after " << wait << " s";
            ++shines;
        }
    }
    // One shine seen at both moments is enough to reach two; with none found, the loops would have
    // checked nothing.
    EXPECT_GE(shines, 2);
}

// One tall and one wide window with the sides exchanged, so any difference between the two runs
// comes from the shape alone.
INSTANTIATE_TEST_SUITE_P(Windows, StoreInAWindowTest, testing::Values(std::array{540, 960}, std::array{960, 540}));

}  // namespace
}  // namespace QFN
