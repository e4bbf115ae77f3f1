#include <gmock/gmock.h>

#include "core/analytics/FunnelEvent.h"
#include "engine/Engine.h"
#include "platform/ads/AdsMediation.h"
#include "platform/analytics/AmplitudeWrapper.h"
#include "platform/analytics/AppsFlyerWrapper.h"
#include "platform/analytics/FacebookAnalyticsWrapper.h"
#include "platform/analytics/IAPPurchaseEvent.h"
#include "platform/analytics/LevelEvents.h"
#include "platform/analytics/OutsideAnalytics.h"
#include "platform/cloud/CloudPlatform.h"
#include "support/GameFixture.h"
#include "support/RecordedAnalytics.h"

namespace QFN {
namespace {

using testing::ElementsAre;

/// "kind name value" of each record since the last call.
std::vector<std::string> Sent(OutsideProduct& product) {
    // Reading empties the record list, so every expectation covers just what happened since the
    // previous one.
    std::vector<std::string> lines;
    for (const Data& record : std::exchange(product.recent, {})) {
        // The third entry of the record's map holds the kind as its key and the name as its value.
        // This depends on exactly two keys coming before it, so a new key in the records could
        // break every line built here.
        const auto& [kind, name] = *std::next(record.AsMap().begin(), 2);
        lines.push_back(fmt::format("{} {} {}", kind, name.AsString(), record["value"].ToJson()));
    }
    return lines;
}

// The localized price is the one that varies, because it differs from Price and shows which of the
// two a service reports.
IAPPurchaseEvent Purchase(double localizePrice) {
    return IAPPurchaseEvent(PurchaseReport{.EventId = "t1",
                                           .Price = 4.99,
                                           .LocalizePrice = localizePrice,
                                           .ProductId = "coins_1",
                                           .IsoCurrency = "EUR",
                                           .Receipt = "{}",
                                           .PurchaseSource = "store",
                                           .PurchasePathString = "map>store"});
}

class OutsideAnalyticsTest : public testing::Test {
protected:
    // Sent can see only what the products keep, and by default they keep nothing in memory.
    OutsideAnalyticsTest() {
        for (OutsideProduct* product : std::initializer_list<OutsideProduct*>{
                 &System<ProductAnalytics>(), &System<AdsMediation>(), &System<SocialAppEvents>()})
            product->recentKept = 100;
    }

    Engine engine;
};

TEST_F(OutsideAnalyticsTest, TheProductServiceWaitsForTheUserIdAndAFrame) {
    AmplitudeWrapper product;
    product.Initialize();
    auto& sdk = System<ProductAnalytics>();
    const auto start = Sent(sdk);
    EXPECT_THAT(start[1], testing::HasSubstr(R"("disableCity":false)"));
    EXPECT_EQ(start.back(), R"(setting start "release")");

    // Set and logged before there is a user id, so these wait in the wrapper; the purchase below
    // is not queued and never appears.
    product.SetUserProperty("is_payer", true);
    product.SetUserProperty("player_segment", "new");
    product.LogEvent(BaseEvent("resume"));
    product.LogIapCurrency(Purchase(1));  // Dropped: too early.
    product.SetUserId("me");
    product.LogEvent(BaseEvent("login"));
    // The user id is passed on and an upload is started at once, but the queued events still need
    // a frame.
    EXPECT_THAT(Sent(sdk),
                ElementsAre(R"(setting user_id "me")", "setting advertising_id_as_device_id true", "upload events 1"));
    engine.Step();
    EXPECT_TRUE(product.IsInitialized());
    // Events go out in the order they were logged. The properties follow them, and not in the
    // order they were set.
    EXPECT_THAT(Sent(sdk), ElementsAre("event resume {}", "event login {}", R"(property player_segment "new")",
                                       "property is_payer true", "upload events 2"));

    // Giving the same id again repeats the settings and one upload. The frame after it adds no
    // second upload, as nothing is waiting.
    product.SetUserId("me");
    engine.Step();
    EXPECT_THAT(Sent(sdk),
                ElementsAre(R"(setting user_id "me")", "setting advertising_id_as_device_id true", "upload events 3"));
    // Once the service is ready a purchase goes out directly, without a frame.
    product.LogIapCurrency(Purchase(1));
    EXPECT_THAT(Sent(sdk), ElementsAre(testing::HasSubstr(R"("purchase_source":"store","purchase_path":"map>store")")));
}

TEST_F(OutsideAnalyticsTest, TheMediationReadsThePriceWithTwoDecimalsAndNoSign) {
    // 4.999 rounds to 5.0 at two decimals, and -3.25 loses its sign.
    const std::pair<double, double> prices[] = {{4.999, 5.0}, {1234.5, 1234.5}, {-3.25, 3.25}, {0, 0}};
    for (const auto& [given, reported] : prices) EXPECT_EQ(AdMostWrapper::ReportedPrice(given), reported) << given;

    AdMostWrapper mediation;
    auto& sdk = System<AdsMediation>();
    mediation.LogIapCurrency(Purchase(4.999));
    // The purchase is lost rather than kept: after initialization a single revenue record appears,
    // not two.
    EXPECT_THAT(Sent(sdk), testing::IsEmpty());
    sdk.initialized = true;
    mediation.LogIapCurrency(Purchase(4.999));
    mediation.LogEvent(BaseEvent("resume"));
    // The price is the localized 4.999 after rounding, not the 4.99 of Price, and the plain event
    // leaves no record.
    EXPECT_THAT(Sent(sdk), ElementsAre(R"(revenue iap {"receipt":true,"price":5.0,"currency":"EUR"})"));
}

TEST_F(OutsideAnalyticsTest, TheSocialNetworkHearsOfTheActivationOnly) {
    FacebookAnalyticsWrapper social;
    social.Restart();
    social.Initialize();
    social.LogEvent(BaseEvent("resume"));
    social.SetUserId("me");
    engine.Step();
    social.Restart();
    // Restart and Initialize were called three times together, yet two activations are recorded,
    // both after the user id although it was set later than the first two calls. The resume event
    // is not passed on.
    EXPECT_THAT(Sent(System<SocialAppEvents>()),
                ElementsAre(R"(setting user_id "me")", "event activate_app null", "event activate_app null"));
}

class AttributionTest : public GameFixture {};

TEST_F(AttributionTest, TheAttributionHearsOfFlaggedFunnelStepsAndWonMilestoneLevels) {
    Launch();
    // Added between launch and start, so that it is already listening when the tracker's id is
    // handed out.
    const auto others = RecordedAnalytics::Add();
    Start();
    auto& sdk = System<AttributionTracker>();
    // The game keeps its records in the file alone.
    EXPECT_THAT(sdk.recent, testing::IsEmpty());
    EXPECT_THAT(System<CloudPlatform>().recent, testing::IsEmpty());
    sdk.recentKept = 100;
    // Its id reaches the other services.
    EXPECT_EQ(others->properties["appsflyer_id"], Data(sdk.GetAppsFlyerId()).ToJson());
    ASSERT_TRUE(AppsFlyerWrapper::IsStarted());
    EXPECT_TRUE(sdk.IsTracking());
    // Throws away whatever was recorded since records began to be kept, so the expectations below
    // start from nothing.
    std::ignore = Sent(sdk);
    auto* attribution = Analytics::GetService<AppsFlyerWrapper>();
    ASSERT_TRUE(attribution);

    attribution->LogEvent(FunnelEvent("nux", "nux1", "3"));
    attribution->LogEvent(FunnelEvent::FunnelEventWithLevel("3", "paris3"));
    // An outcome of 1 is a win and 0 is a loss.
    const auto level = [](int outcome, double number) {
        return Analytics::LevelPlayedEvent(LevelAttemptReport{.Outcome = outcome, .LevelNum = number});
    };
    attribution->LogEvent(level(1, 20));
    attribution->LogEvent(level(0, 20));
    attribution->LogEvent(level(1, 21));
    // Five events give two records. The second funnel step is not flagged, level 20 counts only
    // when won, and the won level 21 is no milestone.
    EXPECT_THAT(Sent(sdk), ElementsAre(R"(event f_nux_enter_level_3 {"category":"nux","family":"nux1","item":"3"})",
                                       R"(event af_level_20 {"af_level":"20"})"));

    // A second initialization must not start the tracker again or send anything.
    attribution->Initialize();
    EXPECT_THAT(Sent(sdk), testing::IsEmpty());
}

}  // namespace
}  // namespace QFN
