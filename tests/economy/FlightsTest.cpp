/*
 * Drives the wallet's currency flights and overlay effects inside a started game, checking when
 * each flight begins, what flies, how many icons are in the air and what the rising amount says.
 * The tests request an animation, let game time run with Frames, Pass or Await, then read the
 * result from the live scene under the wallet's node, from effect counts or from callbacks. Nodes
 * are looked up by name, so renaming a prefab or a holder changes what is counted.
 */
#include <gmock/gmock.h>

#include "assets/resources/CurrencyIconsLoader.h"
#include "config/IConfig.h"
#include "config_records/BoosterRecords.h"
#include "core/events/IEventDispatcher.h"
#include "economy/ui/DroppableFlights.h"
#include "economy/ui/OverlayEffects.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "support/GameFixture.h"
#include "world/map/screen/MapFlow.h"

namespace QFN {
namespace {

class FlightsTest : public GameFixture {
protected:
    // Starting here means each test body finds a running game, which the Resolve calls and the
    // asset lookup rely on.
    FlightsTest() { Start(); }

    // The cast is to a reference, so a different implementation behind the interface throws
    // std::bad_cast at once instead of yielding null.
    UIWalletManager& View() { return dynamic_cast<UIWalletManager&>(Resolve<IUIWalletManager>()); }
    Node& WalletRoot() { return View().GetNode(); }

    static std::shared_ptr<CurrencyFlightSettings> Settings(float pause, float delayBeforeNext) {
        // Copies the asset before changing it, so that the shorter timings stay with the one call
        // that receives these settings and do not leak into the shared asset.
        auto settings = std::make_shared<CurrencyFlightSettings>(*FindAsset<CurrencyFlightSettings>("Flights/Coins"));
        settings->_pauseTime = pause;
        settings->_delayBeforeNextCurrency = delayBeforeNext;
        return settings;
    }

    int Count(std::string_view name) {
        int count = 0;
        // The comparison adds 0 or 1 per node. Inactive nodes are left out, so icons that are
        // switched off do not count as flying.
        WalletRoot().ForEachInTree([&](Node& node) { count += node.name == name; }, /*includeInactive=*/false);
        return count;
    }
};

TEST_F(FlightsTest, EachCurrencyWaitsForThePauseOfTheOneBeforeAndTheGapAfterIt) {
    std::vector<std::pair<std::string, double>> starts;
    View().CurrenciesVisualizationStartedEvent.Add(Owner::Forever(), [&](const CurrencyDictionary& delta, float) {
        // Records the first currency of each started delta with its game time; the checks below
        // compare these times with the moment of the request.
        starts.emplace_back(delta.begin()->first, Time::Now());
    });
    const double begin = Time::Now();
    View().DebugVisualizeDelta({{"regular", 30}, {"premium", 4}, {"vip", 2}}, Settings(0.5f, 0.3f));
    Await("the three currencies to start", [&] { return starts.size() == 3; });
    EXPECT_EQ(starts[0].first, "regular");
    EXPECT_EQ(starts[2].first, "vip");
    // Each start comes one pause and one gap after the last: 0.5 + 0.3 = 0.8 seconds, then 1.6.
    // The tolerance of 0.05 leaves room for starts that fall on frame boundaries.
    const double expected[] = {0, 0.8, 1.6};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(starts[i].second - begin, expected[i], 0.05) << starts[i].first;
}

TEST_F(FlightsTest, ARewardsOwnObjectFliesItselfUnlessIconsReplaceIt) {
    Node& gem = Node::Create("gem");
    Node& coin = Node::Create("coin");
    // Both objects are registered before the flights are requested; the gem is expected to fly
    // itself, while icons take the coin's place.
    View().SetCurrencyInstance("premium", &gem);
    View().SetCurrencyInstance("regular", &coin);
    int done = 0, iconsSeen = 0;
    // The tag links the two steps: the transaction is recorded under it first, and the next call
    // visualizes what carries it.
    Resolve<IWalletManager>().TransactionController().MakeTransaction(
        Transaction().Earn("premium", 3).Earn("regular", 50).AddTag(TransactionTag::LevelReward));
    View().VisualizeAllTransactionsWithTag(TransactionTag::LevelReward, [&] { ++done; });
    Frames(2);
    EXPECT_EQ(gem.Parent()->name, "gem_currencyHolder") << "it waits in the flights' own canvas";
    Await("both flights to land", [&] {
        // The peak is taken while waiting, because the icons are no longer there to count once the
        // flights have landed.
        iconsSeen = std::max(iconsSeen, Count("regular, 12, 50"));
        // Waits for the animator to be idle as well as for the callback, so that the holders are
        // counted after all flight work has ended.
        return done == 1 && !View().Animator().IsBusy();
    });
    EXPECT_EQ(Count("gem_currencyHolder") + Count("coin_currencyHolder"), 0) << "both objects are gone";
    EXPECT_GT(iconsSeen, 1) << "coins fly as icons in place of their object";
}

TEST_F(FlightsTest, HitsAtOnePlaceFlashOnceAndAnInterruptionSilencesThemUntilTheFlightsEnd) {
    auto& effects = Resolve<OverlayEffectRenderer>();
    Frames(10);
    effects.SpawnEffect(OverlayEffect::CurrencyHit, {100, 800, 0});
    effects.SpawnEffect(OverlayEffect::CurrencyHit, {100, 800, 0});
    EXPECT_EQ(effects.ActiveEffectsCount(), 1) << "a second hit within the lock time starts nothing";
    effects.SpawnEffect(OverlayEffect::CurrencyHit, {-300, 800, 0});
    EXPECT_EQ(effects.ActiveEffectsCount(), 2);

    // Scheduled before the interruption on purpose: the check after Pass(1), well beyond its 0.5
    // seconds, shows that the interruption also cancels effects still waiting.
    effects.SpawnDelayedEffect(this, 0.5f, OverlayEffect::CurrencyHit, {0, 0, 0});
    Resolve<IEventDispatcher>().TriggerEvent(LevelRewardInterruptionEvent{.InterruptAction = [] {}});
    effects.SpawnEffect(OverlayEffect::CurrencyHit, {200, 0, 0});
    Frames(2);
    EXPECT_EQ(effects.ActiveEffectsCount(), 0) << "those on screen are cut short, and no new one starts";
    Pass(1);
    EXPECT_EQ(effects.ActiveEffectsCount(), 0) << "the scheduled one never shows";

    // With nothing in the air the flights report their end at once, which lets the effects back in.
    effects.SpawnEffect(OverlayEffect::CurrencyHit, {200, 0, 0});
    EXPECT_EQ(effects.ActiveEffectsCount(), 1);
    Pass(1);
    EXPECT_EQ(effects.ActiveEffectsCount(), 0) << "and each goes back to its pool in time";
}

// The amount that rises where a reward's icons start is written as the wallet writes it: a pack's coins grouped, its
// endless lives as their time, where they read "+5000" and "+120", a count of minutes that looked like lives.
TEST_F(FlightsTest, TheRisingAmountReadsAsTheWalletWritesIt) {
    auto& effects = Resolve<OverlayEffectRenderer>();
    Frames(10);
    const struct {
        const char* Uid;
        int Number;
        std::string Shown;
    } cases[] = {
        {"regular", 5000, "+5 000"}, {"life_inf", 120, "+2h"}, {"life_inf", 90, "+1h 30m"}, {"premium", 20, "+20"}};
    for (const auto& [uid, number, shown] : cases) {
        effects.SpawnEffect(OverlayEffect::IncrementNumberText, {0, 0, 0},
                            std::make_shared<IncrementNumberTextParams>(uid, number));
        Frames(2);
        // Stays empty when no matching node is active, so a text that never appeared fails the
        // comparison too.
        std::string text;
        WalletRoot().ForEachInTree(
            [&](Node& node) {
                // The parent's name tells the effect's own number from other nodes called "number"
                // in the wallet's tree.
                if (node.name == "number" && node.Parent() &&
                    node.Parent()->name.ends_with("IncrementNumberTextEffect"))
                    text = node.Require<Text>().GetText();
            },
            /*includeInactive=*/false);
        EXPECT_EQ(text, shown) << uid << ' ' << number;
        // Lets this text finish before the next case, since the search keeps the last match and
        // could otherwise read an older amount.
        Pass(3);
    }
}

TEST_F(FlightsTest, DroppedIconsAreCappedPerSourceAndEverySourceDropsThemAll) {
    auto& drops = *WalletRoot().GetInChildren<DroppableAnimator>();
    int arrived = 0, most = 0;
    const float time = drops.AnimateDroppables("regular", std::vector<Vec3>{{-200, 0, 0}, {200, 0, 0}, {0, -300, 0}},
                                               {300, 860, 0}, 50, 0, "", [&] { ++arrived; });
    EXPECT_GT(time, 0);
    Await("the drops to arrive", [&] {
        // One node of this name is not counted as a flying icon. Three sources of twelve give at
        // most 36, and a peak above 12 proves that more than one source dropped icons.
        most = std::max(most, Count("regularGenericPrefab") - 1);
        return arrived > 0;
    });
    // The wait ends at the first arrival, so these extra frames give a repeated callback the
    // chance to show: the three sources together must report once.
    Frames(5);
    EXPECT_EQ(arrived, 1);
    EXPECT_LE(most, 36) << "twelve icons from each of three sources at most";
    EXPECT_GT(most, 12);
    EXPECT_EQ(drops.CachedSettingsCount(), 1) << "the copy of the settings went back for reuse";

    // No frames pass between this call and the next check, so the callback must run within the
    // call itself; the returned time of 0 says that nothing flies.
    EXPECT_EQ(drops.AnimateDroppables("no_such_currency", std::nullopt, {}, 3, 0, "", [&] { ++arrived; }), 0);
    EXPECT_EQ(arrived, 2) << "a currency without icons ends at once";
    // Takes the expected error out of the log and requires it to be the only one.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::StartsWith("[General] Couldn't find icons for currency")));
}

// Rewards and offers give the boosters of the level too, and their icons fly to the wallet like any currency's.
TEST_F(FlightsTest, EveryBoosterHasTheIconThatItsThumbnailNames) {
    auto& drops = *WalletRoot().GetInChildren<DroppableAnimator>();
    for (const auto& [uid, booster] : Resolve<IConfig>().Get<PBConfig::BoosterConfig>()) {
        // Names the booster in each failure, as the checks below run once per configured booster.
        SCOPED_TRACE(uid);
        EXPECT_EQ(booster->Thumbnail, "icon_" + uid);
        EXPECT_NE(Resolve<CurrencyIconsLoader>().GetCurrencySprite(uid), nullptr);
        // A time above 0 shows that icons were found, since a currency without them returns 0, as
        // the test above checks.
        EXPECT_GT(drops.AnimateDroppables(uid, std::nullopt, {300, 860, 0}, 2, 0, "", [] {}), 0);
    }
}

}  // namespace
}  // namespace QFN
