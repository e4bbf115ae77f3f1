/*
 * Checks promotions from their schedule arithmetic up to the pop-ups that a player taps. The first
 * tests build single promotions from a few YAML fields and ask them about windows and expiry under
 * a clock set by hand. The manager tests load a small set of records and follow which of them run
 * as time moves. The later tests drive the game's own promotions through a running game: win
 * enough levels, refresh, wait for the view, show it, tap, then read wallet, profile and
 * analytics. They call Refresh after a change of time or levels and before they read which
 * promotions are active.
 */
#include <gmock/gmock.h>

#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/player/PlayerManager.h"
#include "account/player/PlayerProfileLocal.h"
#include "account/profile/TamSprigProfile.h"
#include "core/screens/IScreensManager.h"
#include "economy/promotions/PackPromotionView.h"
#include "economy/promotions/PromotionManager.h"
#include "economy/promotions/SurveyPromotionView.h"
#include "economy/store/IapManager.h"
#include "economy/store/StoreProduct.h"
#include "economy/wallet/WalletManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Tasks.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/system/FileSystem.h"
#include "engine/system/Settings.h"
#include "engine/system/Window.h"
#include "engine/text/Text.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "expr/LuaManager.h"
#include "hud/GenericHudManager.h"
#include "hud/PromotionHud.h"
#include "net/TimeManager.h"
#include "platform/review/ReviewManager.h"
#include "support/EveryLanguage.h"
#include "support/GameFixture.h"
#include "support/PopupFixture.h"
#include "support/RecordedAnalytics.h"
#include "support/TestConfig.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/cities/LocationManager.h"

namespace QFN {

using GameWindow = class Window;

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Noon UTC of Monday 21, Thursday 24, Friday 25 and Saturday 26 December 2026.
constexpr double Monday = 1797854400, Thursday = 1798113600, Friday = 1798200000, Saturday = 1798286400;
// In seconds, the unit of the server timestamps above and of a promotion's Duration.
constexpr double Hour = 3600, Day = 86400;

// The promotion's current window as text in UTC, such as "Fri 25 10:00 - Fri 01 09:00". The month
// is left out, so a window that crosses into January ends on a smaller day number than it starts
// on. The function takes the name of the engine's window class, which the tests therefore reach as
// GameWindow.
std::string Window(const Promotion& promotion, const TimeManager& time) {
    PromotionDateTime start, end;
    promotion.GetCurrentCycleDateTime(time, start, end);
    return FormatDateTime(start.ToUtc(), "%a %d %H:%M") + " - " + FormatDateTime(end.ToUtc(), "%a %d %H:%M");
}

// Holds what a lone Promotion is asked with: a clock and a manager into which no config was
// loaded. No promotion here has an activation on record, which matters wherever expiry counts from
// the activation.
class PromotionScheduleTest : public testing::Test {
protected:
    // Wraps the fields in a record under the uid "promo": "Duration: 3600" becomes
    // "UnifiedPromotionConfig: {promo: {Duration: 3600}}". The doubled braces are fmt's way to
    // write one brace. The member keeps the config alive past this call, but the next Make
    // replaces it.
    Promotion Make(std::string_view fields) {
        config = TestConfig::Of(fmt::format("UnifiedPromotionConfig: {{promo: {{{}}}}}", fields));
        return Promotion(config->Get<FBConfig::UnifiedPromotionConfig>().Find("promo"));
    }
    // Sets the server's time, in Unix seconds, which the schedule checks read through the clock
    // they are given.
    void SetNow(double time) { clock.SetLastServerTimeStamp(time); }

    Runtime runtime;
    std::shared_ptr<TestConfig> config;
    TimeManager clock;
    PromotionManager manager;
};

TEST_F(PromotionScheduleTest, WeeklyWindowsRunFromTheFirstDayToTheLastAndWrapIntoTheNextWeek) {
    // One schedule with the times of day at which it opens and closes, the moment it is asked at,
    // and the window expected then.
    struct Case {
        std::string_view schedule, start, end;
        double now;
        std::string window;
    };
    // An end hour that comes before the start hour on a single day wraps into the next week:
    // Friday 10:00 to 09:00 closes on the following Friday, so on Thursday 24 the window opened on
    // Friday 18 still runs. Two days span what lies between them, so Monday and Wednesday include
    // Tuesday. Once that window has passed, as on Thursday, the next week's is the current one.
    for (const auto& [schedule, start, end, now, window] : std::vector<Case>{
             {"Friday", "Hour: 10", "Hour: 9", Saturday, "Fri 25 10:00 - Fri 01 09:00"},
             {"Friday", "Hour: 10", "Hour: 9", Thursday, "Fri 18 10:00 - Fri 25 09:00"},
             {"Friday, Sunday", "Hour: 0", "Hour: 23, Minute: 59", Friday, "Fri 25 00:00 - Sun 27 23:59"},
             {"Monday,Wednesday", "Hour: 0", "Hour: 23, Minute: 59", Monday, "Mon 21 00:00 - Wed 23 23:59"},
             {"Monday,Wednesday", "Hour: 0", "Hour: 23, Minute: 59", Thursday, "Mon 28 00:00 - Wed 30 23:59"},
         }) {
        // The dates here lie far around the tested week, so they don't cut the window. Its edges
        // come from the schedule's days and from the hours and minutes of the two times.
        const Promotion promotion =
            Make(fmt::format("WeeklySchedule: '{}', StartTime: {{Year: 2026, Month: 1, Day: 1, "
                             "{}}}, EndTime: {{Year: 2027, Month: 6, Day: 1, {}}}",
                             schedule, start, end));
        SetNow(now);
        EXPECT_TRUE(promotion.IsCycled);
        EXPECT_EQ(Window(promotion, clock), window) << schedule << " at " << now;
    }
}

// Without an end time a weekly window runs to the end of its last day, the midnight that begins the next, and not to
// the last minute of that day.
TEST_F(PromotionScheduleTest, AWeeklyWindowWithoutAnEndTimeRunsToTheMidnightAfterItsLastDay) {
    // No StartTime either, so the window opens at 00:00 of its first day.
    const Promotion weekend = Make("WeeklySchedule: 'Saturday,Sunday'");
    SetNow(Saturday);
    EXPECT_EQ(Window(weekend, clock), "Sat 26 00:00 - Mon 28 00:00");
    // Saturday is noon of the 26th, so a day and a half later is Monday 28 at 00:00.
    const double midnight = Saturday + 1.5 * Day;
    // The middle case tells the two readings apart: half a second before midnight would already be
    // closed if the window ended at 23:59. At 61 seconds before midnight both readings are open.
    for (const auto& [now, isOpen] :
         std::vector<std::pair<double, bool>>{{midnight - 61, true}, {midnight - 0.5, true}, {midnight + 0.5, false}}) {
        SetNow(now);
        // Open takes both answers: the cycle must have begun and the promotion must not have
        // expired.
        EXPECT_EQ(weekend.CanStartByCycle(clock) && !weekend.IsExpired(clock, manager), isOpen) << now - midnight;
    }
}

// On Thursday the current cycle is already next week's, Monday 28 to Wednesday 30, so it can't
// start yet. By noon of the 28th it has begun: a timestamp of 11:00 that day lies in it, while one
// from Monday 21 belongs to the cycle before. That is how an old activation is told from a present
// one.
TEST_F(PromotionScheduleTest, ACycleThatHasNotBegunCannotStartAndOneActivatedLastWeekEnds) {
    const Promotion promotion = Make(
        "WeeklySchedule: 'Monday,Wednesday', StartTime: {Year: 2026, Month: 1, Day: 1}, "
        "EndTime: {Year: 2027, Month: 1, Day: 1, Hour: 23, Minute: 59}");
    SetNow(Thursday);
    EXPECT_FALSE(promotion.CanStartByCycle(clock));
    SetNow(Monday + 7 * Day);
    EXPECT_TRUE(promotion.CanStartByCycle(clock));
    EXPECT_TRUE(promotion.IsTimestampInCurrentCycle(Monday + 7 * Day - Hour, clock));
    EXPECT_FALSE(promotion.IsTimestampInCurrentCycle(Monday, clock)) << "last week's";
}

// Without an end, a duration or a schedule nothing can expire, and the time is the Never value. A
// duration counts from the activation, so before there is one the expiry lies at the last second
// of the year 9999 rather than at now plus an hour.
TEST_F(PromotionScheduleTest, ExpirationComesFromTheEndTheDurationOrTheWeek) {
    SetNow(Friday);
    const Promotion forever = Make("StartTime: {Year: 2026, Month: 1, Day: 1}");
    EXPECT_FALSE(forever.IsExpirable);
    EXPECT_EQ(forever.GetExpirationTime(clock, manager), Promotion::Never);

    const Promotion timed = Make("Duration: 3600");
    EXPECT_TRUE(timed.IsExpirable);
    EXPECT_EQ(timed.GetExpirationTime(clock, manager), 253402300799) << "not activated: the latest date-time";

    // It is noon and the end was at 11:00. CanStartByDate still says yes after the end, so it
    // can't stand in for the expiry check; a caller has to ask both.
    const Promotion ended = Make("EndTime: {Year: 2026, Month: 12, Day: 25, Hour: 11}");
    EXPECT_TRUE(ended.IsExpired(clock, manager));
    EXPECT_TRUE(ended.CanStartByDate(clock));

    // Days are matched by their full names, and one that isn't recognised counts as Sunday. The
    // end time is given here, with hour 0, so the window closes at 00:00 on a Sunday. That isn't
    // later than its opening, so it wraps a full week, from the 20th to the 27th.
    const Promotion abbreviated = Make("WeeklySchedule: 'Fri', EndTime: {Year: 2027, Month: 1, Day: 1}");
    SetNow(Saturday);
    EXPECT_EQ(Window(abbreviated, clock), "Sun 20 00:00 - Sun 27 00:00") << "Fri reads as Sunday";
}

// The defaults first: a record that names no screens belongs to the map, and one without actions
// gets a single show_promotion action that carries its own uid. A missing auto-show condition
// counts as no, not as yes.
TEST_F(PromotionScheduleTest, ScreensPriorityAndActionsAreReadFromTheRecord) {
    const Promotion plain = Make("ModalPrefab: PromoPopup");
    EXPECT_THAT(plain.ActiveScreens, ElementsAre(ScreenType::MapScreen));
    ASSERT_EQ(plain.HudActions->size(), 1u);
    EXPECT_EQ(plain.HudActions, plain.AutoShowActions) << "one list";
    EXPECT_EQ(plain.HudActions->front().ActionUid, "show_promotion");
    EXPECT_EQ(plain.HudActions->front().ActionParams->GetOr("promotion_uid"), "promo");
    LuaManager lua;
    EXPECT_FALSE(plain.CanAutoShow(lua)) << "no auto-show condition: never";

    // Names in ActiveScreens are sorted into screens and modals whatever their case, and one that
    // is neither, like Nowhere, is dropped. With no HudActions of its own, the record uses its
    // auto-show actions for the HUD too.
    const Promotion listed = Make(
        "ActiveScreens: [mainscreen, LevelOutOfMoves, Nowhere], AutoshowPriority: high, "
        "AutoshowActions: [{Action: open_store, Params: [{Key: a, Value: '1'}, {Key: a, Value: '2'}]}], "
        "BannerActions: [{Action: open_basket}]");
    EXPECT_THAT(listed.ActiveScreens, ElementsAre(ScreenType::MainScreen));
    EXPECT_THAT(listed.ActiveModals, ElementsAre(ModalsType::LevelOutOfMoves));
    EXPECT_EQ(listed.AutoShowPriority, PromotionAutoShowPriority::High);
    EXPECT_EQ(listed.HudActions->front().ActionParams->GetOr("a"), "2") << "a later pair replaces";
    EXPECT_EQ(listed.BannerActions->front().ActionUid, "open_basket");
    // An action without Params has no map at all rather than an empty one, so it must be tested
    // before it is read.
    EXPECT_FALSE(listed.BannerActions->front().ActionParams);
}

// Three records share the category sale: a_first and b_second exclude each other, c_beside allows
// others next to it. The news stand alone in their category, with an action that names nothing,
// and e_locked can't pass its start condition. The tiers list their countries with different
// separators, and one code in capitals.
constexpr auto Promotions = R"yaml(
UnifiedPromotionConfig:
  a_first: {CategoryParams: {Category: sale, Priority: 1}, Duration: 60}
  b_second: {CategoryParams: {Category: sale, Priority: 2}}
  c_beside: {CategoryParams: {Category: sale, Priority: 5, AllowMultiple: true}}
  d_news: {CategoryParams: {Category: news}, AutoshowCondition: 'true', HudActions: [{Action: nothing_named_so}]}
  e_locked: {CategoryParams: {Category: other}, StartCondition: 'false', ActivationCall: 'false;'}
CountriesTiersConfig:
  t1: {TierTag: tier1, Countries: "us,ca"}
  t2: {TierTag: tier2, Countries: "de;FR"}
)yaml";

// Runs the manager in a started game with the records above, at noon of Friday 25 December.
class PromotionManagerTest : public GameFixture {
protected:
    // The order matters. The game must run before its managers can be resolved, and the time must
    // be set before the config is loaded, because loading activates promotions and stamps them
    // with the present time. The config member is declared further down but is initialised before
    // this body runs.
    PromotionManagerTest() {
        Start();
        SetNow(Friday);
        Manager().SetupUnifiedPromotionConfig(*config, UpdatedConfigs::All());
    }

    PromotionManager& Manager() { return Resolve<PromotionManager>(); }
    // The return type is qualified because the method's own name hides the class Player inside
    // this fixture.
    QFN::Player& Player() { return Resolve<IPlayerManager>().Player(); }
    void SetNow(double time) { Resolve<TimeManager>().SetLastServerTimeStamp(time); }
    // The uids in the order in which the manager lists them, which the tests compare as well as
    // the set.
    std::vector<std::string> Active() {
        std::vector<std::string> uids;
        for (const auto& [uid, promotion] : Manager().ActivePromotions()) uids.push_back(uid);
        return uids;
    }

    std::shared_ptr<TestConfig> config = TestConfig::Of(Promotions);
};

// Within sale, c_beside runs beside the rest and the lower priority number wins the exclusive
// place: a_first with 1 holds it over b_second with 2. The locked record stays out by its
// condition.
TEST_F(PromotionManagerTest, AGroupRunsThoseThatAllowOthersAndTheFirstExclusiveOneByPriority) {
    EXPECT_THAT(Active(), ElementsAre("c_beside", "a_first", "d_news"));
    EXPECT_TRUE(Manager().WasActive("a_first"));
    EXPECT_FALSE(Manager().WasActive("e_locked"));
    EXPECT_DOUBLE_EQ(Manager().GetPromotionActivationTime("a_first"), Friday);

    // The duration of a_first is 60 seconds from its activation, so at 61 it is over and the
    // exclusive place falls to b_second, which joins at the end of the list. Another minute later
    // a_first has the better priority still, but its recorded activation keeps it from starting
    // afresh.
    SetNow(Friday + 61);
    Manager().Refresh();
    EXPECT_THAT(Active(), ElementsAre("c_beside", "d_news", "b_second")) << "the first has run its hour";
    SetNow(Friday + 120);
    Manager().Refresh();
    EXPECT_THAT(Active(), ElementsAre("c_beside", "d_news", "b_second")) << "a saved activation does not restart";
}

// The weekly window runs from Friday 10:00 to the next Friday 09:00, but the duration ends the
// promotion an hour after its activation at noon. Two hours on, the window is open and the
// promotion is over. A week later the old activation lies outside the current window, so the
// promotion starts again with a new activation time and doesn't count as expired.
TEST_F(PromotionManagerTest, AWeeklyPromotionWithADurationComesBackEachWeek) {
    const auto weekly = TestConfig::Of(
        "UnifiedPromotionConfig: {happy_hour: {CategoryParams: {Category: weekly}, WeeklySchedule: Friday, "
        "Duration: 3600, StartTime: {Year: 2026, Month: 1, Day: 1, Hour: 10}, "
        "EndTime: {Year: 2027, Month: 6, Day: 1, Hour: 9}}}");
    Manager().SetupUnifiedPromotionConfig(*weekly, UpdatedConfigs::All());
    EXPECT_THAT(Active(), ElementsAre("happy_hour"));
    SetNow(Friday + 2 * Hour);
    Manager().Refresh();
    EXPECT_THAT(Active(), IsEmpty()) << "its hour is over";
    SetNow(Friday + 7 * Day);
    Manager().Refresh();
    EXPECT_THAT(Active(), ElementsAre("happy_hour")) << "a new week, a new hour";
    EXPECT_DOUBLE_EQ(Manager().GetPromotionActivationTime("happy_hour"), Friday + 7 * Day);
    EXPECT_FALSE(Manager().FindPromotion("happy_hour")->IsExpired(Resolve<TimeManager>(), Manager()));
}

// The record's action has no handler by its name, yet each run still counts as a show. Before the
// first show the sessions read -1, and the seconds since it are now plus one, as though it had
// been shown at -1. An empty uid has no shows and does no harm.
TEST_F(PromotionManagerTest, RunningActionsCountsTheShowAndTheSessionsSinceIt) {
    Promotion& news = *Manager().FindPromotion("d_news");
    EXPECT_EQ(Manager().GetNumberOfSessionsSinceLastShown("d_news"), -1);
    EXPECT_EQ(Manager().TimeSinceLastShown("d_news"), static_cast<int>(Friday + 1)) << "never shown";
    Manager().InvokeHudActions(news);
    Manager().InvokeHudActions(news);
    EXPECT_EQ(Manager().PromotionShowedCountThisSession("d_news"), 2);
    EXPECT_EQ(Manager().PromotionShowedCountTotal("d_news"), 2);
    EXPECT_EQ(Manager().TotalPromotionsShowedCountThisSession(), 2);
    EXPECT_EQ(Manager().GetNumberOfSessionsSinceLastShown("d_news"), 0);
    EXPECT_EQ(Manager().TimeSinceLastShown("d_news"), 0);
    EXPECT_EQ(Manager().PromotionShowedCountThisSession(""), 0);
}

// Tiers are tried from the greatest uid down, so t2 comes before t1. Codes in a list are compared
// as they are written: "FR" does not match "fr", which gets tier2 through the fallback. The
// player's own code is put in lower case first, so "CA" finds tier1, and the name of a tier is
// compared without regard to case.
TEST_F(PromotionManagerTest, TiersMatchLowerCaseCodesAndFallBackToTheTierWithTheGreatestUid) {
    // Without a rest-of-world tier, t2 comes first and is the fallback.
    EXPECT_EQ(Manager().GetCountryTier("us"), "tier1");
    EXPECT_EQ(Manager().GetCountryTier("de"), "tier2");
    EXPECT_EQ(Manager().GetCountryTier("fr"), "tier2") << "no tier matches: the fallback";
    EXPECT_EQ(Manager().GetCountryTier("zz"), "tier2");
    System<Settings>().SetString("user/country", "CA");
    EXPECT_EQ(Manager().GetCountryCode(), "ca");
    EXPECT_TRUE(Manager().IsCountryTier("TIER1"));
}

TEST_F(PromotionManagerTest, ACountryListGivesTheSameCodesWhateverItsSeparatorsOrLineEnds) {
    // The doubled backslashes reach YAML as escapes inside a quoted string, so the parser turns
    // them into real line ends.
    for (const std::string_view countries :
         {"fr,de,it", "fr;de;it", "fr\\nde\\nit", "fr\\r\\nde\\r\\nit\\r\\n", "fr\\rde\\rit"}) {
        SCOPED_TRACE(countries);
        // The uid world sorts after europe and lists no countries, so it is the fallback. A code
        // that kept a stray carriage return would show at once: "it" would fall to world, and "it"
        // with the return would match europe.
        const auto tiers = TestConfig::Of(
            fmt::format("UnifiedPromotionConfig: {{}}\nCountriesTiersConfig:\n  world: {{TierTag: world}}\n"
                        "  europe: {{TierTag: europe, Countries: \"{}\"}}",
                        countries));
        Manager().SetupUnifiedPromotionConfig(*tiers, UpdatedConfigs::All());
        for (const char* code : {"fr", "de", "it"}) EXPECT_EQ(Manager().GetCountryTier(code), "europe") << code;
        EXPECT_EQ(Manager().GetCountryTier("us"), "world");
        EXPECT_EQ(Manager().GetCountryTier("it\r"), "world") << "a line's end is no part of its code";
    }
}

TEST_F(PromotionManagerTest, APurchaseCountsWithinThePromotionUpToItsLastSecond) {
    // The two questions are not opposites of each other. For a promotion that was never active,
    // "has not purchased" is false too, so a condition built on it can't hold before the promotion
    // has run.
    EXPECT_FALSE(Manager().HasNotPurchasedWithinPromotion("pack", "b_second")) << "never active";
    EXPECT_TRUE(Manager().HasNotPurchasedWithinPromotion("pack", "a_first")) << "no purchases at all";
    EXPECT_FALSE(Manager().HasPurchasedWithinPromotion("pack", "a_first"));
    // Seconds from the activation of a_first, which lasts 60: the last second counts, the one
    // after it doesn't, nor does one before the start.
    for (const auto& [at, within] : std::vector<std::pair<double, bool>>{{60, true}, {61, false}, {-1, false}}) {
        // Replaces the whole history, so each case sees exactly one purchase.
        Player().PlayerDO().IAPHistory = {{.Uid = "pack", .Timestamp = Friday + at}};
        EXPECT_EQ(Manager().HasPurchasedWithinPromotion("pack", "a_first"), within) << at;
        EXPECT_EQ(Manager().HasNotPurchasedWithinPromotion("pack", "a_first"), !within) << at;
    }
    EXPECT_FALSE(Manager().HasPurchasedWithinPromotion("pack", ""));

    // Without a duration the promotion has no end of its own: a purchase any time after its activation counts.
    Player().PlayerDO().IAPHistory = {{.Uid = "pack", .Timestamp = Friday + Day}};
    EXPECT_TRUE(Manager().HasPurchasedWithinPromotion("pack", "c_beside"));
    EXPECT_FALSE(Manager().HasNotPurchasedWithinPromotion("pack", "c_beside"));
    Player().PlayerDO().IAPHistory = {{.Uid = "pack", .Timestamp = Friday - 1}};
    EXPECT_FALSE(Manager().HasPurchasedWithinPromotion("pack", "c_beside")) << "before its activation";
}

// Lua expressions reach the manager under two names, promotion and un_promo. The survey is asked
// about before and after its uid is added to the player's data, so the answer is read at each
// call.
TEST_F(PromotionManagerTest, ConditionsAskTheManagerByName) {
    auto& lua = Resolve<LuaManager>();
    EXPECT_TRUE(lua.EvaluateExpression("promotion:WasActive('a_first')"));
    EXPECT_TRUE(lua.EvaluateExpression("un_promo:WasActiveWithNameStartingFrom('c_')"));
    EXPECT_FALSE(lua.EvaluateExpression("promotion:IsSurveyAnswered('s1')"));
    Player().PlayerDO().AnsweredSurveys.push_back("s1");
    EXPECT_TRUE(lua.EvaluateExpression("promotion:IsSurveyAnswered('s1')"));
    // Shows that the false answer above came without a logged error.
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace QFN

namespace QFN {
namespace {

// Plays with the promotions that the game itself serves, which wait for levels to be won before
// they become active.
class ServedPromotionTest : public PopupFixture {
protected:
    // Marks paris1 up to the given number as won. The location's state is set up before its level
    // is read, because the level state is dereferenced directly. The stage is only ever raised, so
    // calling this again, as the rating tests do, takes nothing back.
    void WinParis(int count) {
        auto& cities = Resolve<ILocationManager>();
        for (int number = 1; number <= count; ++number) {
            const std::string uid = fmt::format("paris{}", number);
            cities.InitStateOfLocation(cities.GetLocationUidByLevelUid(uid));
            cities.GetLevelState(uid)->Stage = std::max(cities.GetLevelState(uid)->Stage, 1);
        }
    }
};

TEST_F(ServedPromotionTest, TheNewsShowItselfOnTheMapOnceItsLevelIsWonAndPayOnCollect) {
    auto& promotions = Resolve<PromotionManager>();
    promotions.Refresh();
    EXPECT_FALSE(promotions.ActivePromotions().contains("whats_new_tour")) << "paris2 is not won";

    WinParis(2);
    promotions.Refresh();
    // Views are loaded in the background, so a promotion can be active before it can be shown. The
    // tests wait here before they show one.
    Await("its view", [&] { return promotions.FindPromotion("whats_new_tour")->IsModalNullOrReady(); });
    // Back on the map from a level left early, where the map offers its pop-ups.
    PlayerProfileLocal::GetLastLevelPlayedData().LevelOutcome = LevelOutcome::Exit;
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
    Await("the news", [&] { return IsOpen(ModalsType::GenericPromo); });
    Settle();
    EXPECT_EQ(promotions.CurrentlyShownPromotion->Uid(), "whats_new_tour");
    EXPECT_TRUE(Sees("PromoWhatsNew"));
    EXPECT_TRUE(Sees("PromoWhatsNew/gift")) << "the gift is still wrapped: what it holds shows once, as it opens";
    // The HUD refreshes its entries whenever it shows; here it is asked directly.
    Node* entries = Resolve<GenericHudManager>().GetNode().Find("promotions");
    ASSERT_TRUE(entries);
    entries->Require<PromotionHudManager>().Refresh();
    Node* entry = Resolve<GenericHudManager>().GetNode().Find("left/Promotion: whats_new_tour");
    ASSERT_TRUE(entry) << "its HUD entry";
    EXPECT_TRUE(entry->Find("PromoWhatsNewHud"));
    EXPECT_FALSE(entry->Find("badge")->IsActiveInTree()) << "seen this session";

    const int64_t coins = Resolve<WalletManager>().Balance().GetValueFor("regular");
    Tap("collect");
    // Collecting answers the promotion at once, but the coins follow when the reward pop-up
    // closes. Between the two, the balance must still be the old one.
    Await("the gift", [&] { return IsOpen(ModalsType::CurrenciesRewardModal); });
    EXPECT_TRUE(promotions.IsPromotionInteracted("whats_new_tour"));
    EXPECT_EQ(Resolve<WalletManager>().Balance().GetValueFor("regular"), coins) << "paid when the gift closes";
    Back();
    Await("the coins", [&] { return !IsOpen(ModalsType::CurrenciesRewardModal); });
    EXPECT_EQ(Resolve<WalletManager>().Balance().GetValueFor("regular"), coins + 150);
    EXPECT_FALSE(promotions.ShouldAutoShow(ScreenType::MapScreen, PromotionAutoShowPriority::Low)) << "once";

    // Collected news are over: their entry goes, and the gift cannot be collected again from it.
    EXPECT_FALSE(promotions.ActivePromotions().contains("whats_new_tour"));
    entries->Require<PromotionHudManager>().Refresh();
    EXPECT_FALSE(Resolve<GenericHudManager>().GetNode().Find("left/Promotion: whats_new_tour"));
    // Asking for the modal directly must not get round the end of the promotion: it is no longer
    // active, so nothing opens.
    promotions.ShowPromotionModal("whats_new_tour", std::nullopt);
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::GenericPromo));
}

// A submit with nothing picked neither closes the view nor records an answer. The one that counts
// leads to the reward pop-up and sends a single survey event.
TEST_F(ServedPromotionTest, ASurveyRecordsItsAnswerOnceAndReportsEachSubmit) {
    const auto analytics = RecordedAnalytics::Add();
    auto& promotions = Resolve<PromotionManager>();
    WinParis(6);
    promotions.Refresh();
    Await("its view", [&] { return promotions.FindPromotion("survey_travel_style")->IsModalNullOrReady(); });
    promotions.ShowPromotionModal("survey_travel_style", std::nullopt);
    Await("the survey", [&] { return IsOpen(ModalsType::GenericPromo); });
    Settle();

    Tap("send");
    EXPECT_TRUE(IsOpen(ModalsType::GenericPromo)) << "nothing picked: the hint floats";
    EXPECT_FALSE(promotions.IsSurveyAnswered("travel_style"));

    const auto found = driver->FindVisible("PromoSurveyTravel");
    ASSERT_EQ(found.size(), 1u);
    auto rows = found[0]->GetAllInChildren<SurveyAnswerView>();
    ASSERT_EQ(rows.size(), 3u);
    // Picking the third row clears the first, so one answer is sent although two were tapped.
    rows[0]->ToggleSelection();
    rows[2]->ToggleSelection();
    EXPECT_FALSE(rows[0]->IsSelected()) << "a single answer";
    Tap("send");
    Await("the thanks", [&] { return IsOpen(ModalsType::CurrenciesRewardModal); });
    EXPECT_TRUE(promotions.IsSurveyAnswered("travel_style"));
    std::vector<std::string> surveys;
    for (const auto& event : analytics->events)
        if (event.starts_with("survey ")) surveys.push_back(event);
    ASSERT_EQ(surveys.size(), 1u);
    EXPECT_THAT(surveys[0], testing::HasSubstr(R"("answer_uid":"nature")"));
    // Rows are numbered from zero, so the third one reports 2.
    EXPECT_THAT(surveys[0], testing::HasSubstr(R"("answer_number":"2")")) << "its place on screen";
}

// Each answer's words stand in the middle of their card and clear of the tick that a picked one shows, in every
// language, where they sat some 30 units left of the middle.
TEST_F(ServedPromotionTest, ASurveyAnswersWordsStandInTheMiddleOfTheirCardInEveryLanguage) {
    Node& answer = Asset<Template>("PromoSurveyAnswer")->Instantiate(&Node::Create("popups"));
    // Sizes and positions are valid only after a layout pass, here and again after each change of
    // text below.
    Layout::Flush();
    Node& label = *answer.Find("label");
    constexpr float Margin = 16;
    InEveryLanguage([&](LocalizationManager& texts, std::string_view code) {
        for (const char* key :
             {"PROMO_SURVEY_ANSWER_MUSEUMS", "PROMO_SURVEY_ANSWER_FOOD", "PROMO_SURVEY_ANSWER_NATURE"}) {
            Text& text = label.Require<Text>();
            text.SetText(texts.getLocalizedText(key));
            Layout::Flush();
            const Rect card = answer.WorldRect(), tick = answer.Find("tick")->WorldRect();
            const Rect bounds = text.Bounds();
            // The text's bounds are in the label's own space while the card and the tick are in
            // world space, so both corners are converted before they are compared.
            const Rect ink = Rect::FromMinMax(Vec2(label.ToWorld(bounds.Min())), Vec2(label.ToWorld(bounds.Max())));
            // The drawn words are measured, not the label's box, since a box can be centred while
            // its text isn't. The tick is measured although nothing is picked, because the words
            // must leave room for it.
            EXPECT_NEAR(ink.Center().x, card.Center().x, 1) << code << ' ' << key << ' ' << text.GetText();
            EXPECT_GE(ink.x - card.x, Margin) << code << ' ' << key;
            EXPECT_LE(ink.Max().x, tick.x) << code << ' ' << key << " runs under the tick";
            EXPECT_FALSE(text.CheckFit().overflows) << code << ' ' << key;
        }
    });
}

TEST_F(ServedPromotionTest, TheEmailViewTakesOnlyAnAddressIntoTheProfile) {
    auto& promotions = Resolve<PromotionManager>();
    WinParis(8);
    // Starts from an empty address, so that the first, refused case can show that nothing was
    // stored.
    Resolve<IAccountManager>().Profile().SetProvidedEmail("");
    promotions.Refresh();
    ASSERT_TRUE(promotions.ActivePromotions().contains("postcards_email"));
    Await("its view", [&] { return promotions.FindPromotion("postcards_email")->IsModalNullOrReady(); });
    promotions.ShowPromotionModal("postcards_email", std::nullopt);
    Await("the view", [&] { return IsOpen(ModalsType::GenericPromo); });
    Settle();
    auto& field = driver->FindVisible("PromoPostcards").at(0)->GetInChildren<InputField>()->GetNode();
    // The order matters: the refused text leaves the view open for the second try, and the
    // accepted one ends the loop with the reward. The spaces around the good address are trimmed
    // before it is stored.
    for (const auto& [typed, taken] :
         std::vector<std::pair<std::string, bool>>{{"not an address", false}, {"  ann@example.com ", true}}) {
        field.Require<InputField>().SetText(typed);
        Tap("send");
        if (!taken) {
            // The field's own message: between the field and the button, covering neither, and still there a while.
            Pass(1.5);
            const auto message = driver->Bounds("PromoPostcards/hint/message");
            const auto box = driver->Bounds("PromoPostcards/field");
            const auto send = driver->Bounds("PromoPostcards/send");
            ASSERT_TRUE(message && box && send) << "the message shows";
            EXPECT_EQ(TextOf("PromoPostcards/hint/message"), "That address does not look right");
            // True when the two boxes share no height; touching edges are allowed.
            const auto apart = [](const Rect& a, const Rect& b) { return a.Max().y <= b.y || b.Max().y <= a.y; };
            EXPECT_TRUE(apart(*message, *box) && apart(*message, *send));
            // The product of the two distances is negative only when the centres lie on opposite
            // sides of y: with y at 50 and centres at 80 and 20 it is 30 times -30. It holds
            // whichever of the two is the upper one.
            const auto between = [](float y, const Rect& a, const Rect& b) {
                return (a.Center().y - y) * (b.Center().y - y) < 0;
            };
            EXPECT_TRUE(between(message->Center().y, *box, *send)) << "under the field, over the button";
        }
        EXPECT_EQ(Resolve<IAccountManager>().Profile().ProvidedEmail(), taken ? "ann@example.com" : "") << typed;
        EXPECT_EQ(promotions.IsPromotionInteracted("postcards_email"), taken) << typed;
    }
    Await("the thanks", [&] { return IsOpen(ModalsType::CurrenciesRewardModal); });
}

// Two things keep the question away: the day, which is checked on Friday, and an earlier answer,
// which outlasts the weekend.
TEST_F(ServedPromotionTest, TheWeekendsQuestionTakesAnyCityForItsCoinsAndAsksNoMoreOnceAnswered) {
    auto& promotions = Resolve<PromotionManager>();
    WinParis(12);
    GoToNoonOf(std::chrono::Friday);
    promotions.Refresh();
    EXPECT_FALSE(promotions.ActivePromotions().contains("next_city")) << "not before Saturday";
    GoToNoonOf(std::chrono::Saturday);
    promotions.Refresh();
    ASSERT_TRUE(promotions.ActivePromotions().contains("next_city"));
    Await("its view", [&] { return promotions.FindPromotion("next_city")->IsModalNullOrReady(); });
    promotions.ShowPromotionModal("next_city", std::nullopt);
    Await("the question", [&] { return IsOpen(ModalsType::GenericPromo); });
    Settle();
    auto& field = *driver->FindVisible("PromoNextCity").at(0)->GetInChildren<InputField>();
    const int64_t coins = Resolve<WalletManager>().Balance().GetValueFor("regular");
    // Text that is only spaces counts as no answer and leaves the view open; no list of cities
    // limits the other.
    for (const auto& [typed, taken] : std::vector<std::pair<std::string, bool>>{{"   ", false}, {"Kyoto", true}}) {
        field.SetText(typed);
        Tap("send");
        EXPECT_EQ(promotions.IsPromotionInteracted("next_city"), taken) << '"' << typed << '"';
    }
    Await("the thanks", [&] { return IsOpen(ModalsType::CurrenciesRewardModal); });
    Back();
    Await("the coins", [&] { return !IsOpen(ModalsType::CurrenciesRewardModal); });
    EXPECT_EQ(Resolve<WalletManager>().Balance().GetValueFor("regular"), coins + 100);

    promotions.Refresh();
    EXPECT_FALSE(promotions.ActivePromotions().contains("next_city")) << "answered";
    // Goes through a Friday so that the Saturday after it opens a new weekly window, in which an
    // unanswered question could ask again.
    GoToNoonOf(std::chrono::Friday);
    GoToNoonOf(std::chrono::Saturday);
    promotions.Refresh();
    EXPECT_FALSE(promotions.ActivePromotions().contains("next_city")) << "and not asked again the next weekend";
}

// One question shows per start, in the order of the list, and each returns five starts after its
// own first show: 1 and 6, 2 and 7, 3 and 8. Twelve starts are enough to see that the first two
// don't come a third time, which would be at 11 and 12.
TEST_F(ServedPromotionTest, TheQuestionsAskAtOneStartAndOnceMoreFiveStartsLaterWhenLeftUnanswered) {
    auto& promotions = Resolve<PromotionManager>();
    auto& lua = Resolve<LuaManager>();
    WinParis(10);
    const std::vector<std::string> questions{"survey_travel_style", "postcards_email", "vip_intro"};
    std::vector<std::string> shown;
    for (int start = 1; start <= 12; ++start) {
        // A new start of the game: one more session, and the promotions count their shows afresh.
        Resolve<PlayerManager>().IncSessionsNumber();
        promotions.InitializeByContext(App().Context());
        promotions.Refresh();
        for (const std::string& uid : questions) {
            ASSERT_TRUE(promotions.FindPromotion(uid)) << uid;
            Await("its view", [&] { return promotions.FindPromotion(uid)->IsModalNullOrReady(); });
        }
        // The map offers its pop-ups one after another, each closed without an answer.
        std::string seen = "-";
        // Begins again from the first question after each show, since a show may change what the
        // others answer, and ends after a pass in which none wants to show. Two in one start would
        // appear as two uids in the same entry.
        for (bool more = true; more;) {
            more = false;
            for (const std::string& uid : questions)
                if (promotions.FindPromotion(uid)->CanAutoShow(lua)) {
                    seen = seen == "-" ? uid : seen + " " + uid;
                    // Counts the show without opening a pop-up, which is all that the later
                    // conditions look at here.
                    promotions.MarkPromotionAsShown(uid);
                    more = true;
                    break;
                }
        }
        shown.push_back(seen);
    }
    EXPECT_THAT(shown, ElementsAre("survey_travel_style", "postcards_email", "vip_intro", "-", "-",
                                   "survey_travel_style", "postcards_email", "vip_intro", "-", "-", "-", "-"));
}

// Follows the same rhythm as the questions above, but through the real pop-up and its cross. A
// third question would fall on start 11, inside the twelve that are played.
TEST_F(ServedPromotionTest, TheRatingQuestionClosedUnansweredAsksOnceMoreFiveStartsLaterAndThenNoMore) {
    auto& promotions = Resolve<PromotionManager>();
    auto& lua = Resolve<LuaManager>();
    WinParis(15);
    std::vector<int> asked;
    for (int start = 1; start <= 12; ++start) {
        Resolve<PlayerManager>().IncSessionsNumber();
        promotions.InitializeByContext(App().Context());
        promotions.Refresh();
        Promotion* rate = promotions.FindPromotion("rate_us");
        ASSERT_TRUE(rate);
        Await("its view", [&] { return rate->IsModalNullOrReady(); });
        if (!rate->CanAutoShow(lua)) continue;
        asked.push_back(start);
        // Shown as the map shows it, and closed by its cross.
        promotions.InvokeAutoShowActions(*rate);
        Await("the question", [&] { return IsOpen(ModalsType::GenericPromo); });
        Tap("GenericPromoModal/close");
        Await("its close", [&] { return !IsOpen(ModalsType::GenericPromo); });
    }
    EXPECT_THAT(asked, ElementsAre(1, 6));
    EXPECT_FALSE(promotions.IsPromotionInteracted("rate_us")) << "a cross answers nothing";
}

// The button counts as the promotion's answer and swaps the view for the shop, so the promotion's
// pop-up must be gone once the shop is open.
TEST_F(ServedPromotionTest, TheVipIntroductionOpensTheShop) {
    auto& promotions = Resolve<PromotionManager>();
    WinParis(10);
    promotions.Refresh();
    Await("its view", [&] { return promotions.FindPromotion("vip_intro")->IsModalNullOrReady(); });
    promotions.ShowPromotionModal("vip_intro", std::nullopt);
    Await("the view", [&] { return IsOpen(ModalsType::GenericPromo); });
    EXPECT_EQ(promotions.CurrentlyShownPromotion->Uid(), "vip_intro") << "what the VIP lesson waits for";
    Tap("go");
    Await("the shop", [&] { return IsOpen(ModalsType::Store); });
    EXPECT_TRUE(promotions.IsPromotionInteracted("vip_intro"));
    EXPECT_FALSE(IsOpen(ModalsType::GenericPromo));
}

class RateUsPromotionTest : public ServedPromotionTest {
protected:
    // The recorder goes in after the base set-up, because it needs the running game.
    void SetUp() override {
        ServedPromotionTest::SetUp();
        analytics = RecordedAnalytics::Add();
    }
    void Open() {
        auto& promotions = Resolve<PromotionManager>();
        WinParis(15);
        promotions.Refresh();
        Await("its view", [&] { return promotions.FindPromotion("rate_us")->IsModalNullOrReady(); });
        promotions.ShowPromotionModal("rate_us", std::nullopt);
        Await("the question", [&] { return IsOpen(ModalsType::GenericPromo); });
        Settle();
    }
    // The names of the events that concern rating, in the order they were sent. An event is its
    // name, a space and its data, so the cut at the first space leaves the name.
    std::vector<std::string> Rates() const {
        std::vector<std::string> rates;
        for (const auto& event : analytics->events)
            if (event.find("_rate") != std::string::npos || event.find("rate_us") != std::string::npos)
                rates.push_back(event.substr(0, event.find(' ')));
        return rates;
    }
    std::shared_ptr<RecordedAnalytics> analytics;
};

// The request for a review fails before anything is launched. Both the cause and the failed flow
// are logged, and the errors are taken here as expected ones.
TEST_F(RateUsPromotionTest, AYesWithoutAStoreReviewOpensTheStorePageAndCloses) {
    System<ReviewStore>().requestAnswer = ReviewErrorCode::PlayStoreNotFound;
    Open();
    Tap("love");
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::GenericPromo));
    EXPECT_EQ(System<GameWindow>().lastOpenedUrl, "market://details?id=com.quillfen.tamsprig");
    EXPECT_TRUE(Resolve<PromotionManager>().IsPromotionInteracted("rate_us"));
    EXPECT_THAT(Rates(), ElementsAre("dau_interactions", "positive_rate"));
    EXPECT_THAT(TakeErrors(),
                ElementsAre(testing::HasSubstr("PlayStoreNotFound"), testing::HasSubstr("Couldn't load review flow")));
}

TEST_F(RateUsPromotionTest, AYesLaunchesTheStoreReviewWhichIsKeptInTheDataFolder) {
    Open();
    // Cleared so that the check below sees only what the tap opens.
    System<GameWindow>().lastOpenedUrl.clear();
    Tap("love");
    Settle();
    const ReviewStore& store = System<ReviewStore>();
    EXPECT_EQ(store.launches, 1);
    ASSERT_EQ(store.reviews.size(), 1u);
    EXPECT_EQ(System<GameWindow>().lastOpenedUrl, "") << "the review stands in for the store page";
    EXPECT_FALSE(IsOpen(ModalsType::GenericPromo));
    EXPECT_THAT(TakeErrors(), IsEmpty());
    // The review is written by a worker, so the queue is emptied before the file is read.
    System<Workers>().Flush();
    FileSystem& files = System<FileSystem>();
    const std::string lines{AsText(files.TryRead(files.PersistentFolder() / ReviewStore::FileName).value_or(Bytes()))};
    // Each review is a line of JSON of its own; the first line is the one for this launch.
    const auto review = Data::FromJson(lines.substr(0, lines.find('\n')));
    ASSERT_TRUE(review && review->IsMap()) << lines;
    EXPECT_EQ((*review)["flow"].AsString(), store.reviews[0].flowId);
    EXPECT_EQ((*review)["app"].AsString(), "com.quillfen.tamsprig");
}

// Here the request succeeds and the launch fails, one step later than in the test of the missing
// store. One error is logged instead of two, no review is kept, and the player still gets the
// store page.
TEST_F(RateUsPromotionTest, AFailedLaunchFallsBackToTheStorePage) {
    System<ReviewStore>().launchAnswer = ReviewErrorCode::InternalError;
    Open();
    Tap("love");
    Settle();
    EXPECT_EQ(System<GameWindow>().lastOpenedUrl, "market://details?id=com.quillfen.tamsprig");
    EXPECT_THAT(System<ReviewStore>().reviews, IsEmpty());
    EXPECT_FALSE(IsOpen(ModalsType::GenericPromo));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("InternalError")));
}

// The second round opens the question again in the same game, so the first answer doesn't keep it
// from being shown on request. The tapped buttons and the reported rates use different words:
// unsure is sent as confused, unhappy as not_happy.
TEST_F(RateUsPromotionTest, AMaybeAndANoLeadToTheHelpDesk) {
    for (const char* answer : {"unsure", "unhappy"}) {
        Open();
        System<GameWindow>().lastOpenedUrl.clear();
        Tap(answer);
        Settle();
        EXPECT_FALSE(IsOpen(ModalsType::GenericPromo)) << answer;
        EXPECT_NE(System<GameWindow>().lastOpenedUrl, "") << answer << " opens the help desk's page";
    }
    std::vector<std::string> rates;
    for (const auto& event : analytics->events)
        if (event.starts_with("negative_rate")) rates.push_back(event);
    ASSERT_EQ(rates.size(), 2u);
    EXPECT_THAT(rates[0], testing::HasSubstr(R"("rate":"confused")"));
    EXPECT_THAT(rates[1], testing::HasSubstr(R"("rate":"not_happy")"));
    (void)TakeErrors();
}

TEST(PackPriceTest, ThePriceBeforeTheDiscountIsCutToCentsInTheFormatOfItsCurrency) {
    struct Case {
        double price;
        std::string currency;
        double multiplier;
        std::optional<std::string> shown;
    };
    // 3.99 times 1.5 is 5.985, which is cut to 5.98 and not rounded up. A multiplier of 1 or less
    // means no discount, so no price is shown. 1.15 doubled guards the cut itself: 2.3 times 100
    // is 229.99999999999997 in a double, and a plain cut would lose a cent. Yen have no decimals,
    // and XTS, the code reserved for tests, gives no price.
    for (const auto& [price, currency, multiplier, shown] : std::vector<Case>{
             {3.99, "USD", 1.5, "$5.98"},
             {2.30, "USD", 1.0, std::nullopt},
             {2.30, "USD", 0.5, std::nullopt},
             {1.15, "USD", 2.0, "$2.30"},
             {1234.5, "EUR", 2.0, "2.469,00\u00a0€"},
             {120, "JPY", 2.5, "￥300"},
             {3.99, "XTS", 2.0, std::nullopt},
         })
        EXPECT_EQ(PackPromotionView::PriceBeforeDiscount(price, currency, multiplier), shown)
            << price << " " << currency << " x" << multiplier;
}

TEST_F(ServedPromotionTest, APromotionsViewStandsInsideItsPopupWhoseCloseButtonTakesATap) {
    auto& promotions = Resolve<PromotionManager>();
    WinParis(5);
    promotions.Refresh();
    Await("its view", [&] { return promotions.FindPromotion("starter_pack")->IsModalNullOrReady(); });
    promotions.ShowPromotionModal("starter_pack", std::nullopt);
    Await("the pack", [&] { return IsOpen(ModalsType::GenericPromo); });
    Settle();
    const auto window = driver->Bounds("GenericPromoModal/window");
    const auto view = driver->Bounds("PromoStarterPack");
    ASSERT_TRUE(window && view);
    // The far corner is tested one unit further in, so a view exactly as large as the window
    // passes.
    EXPECT_TRUE(window->Contains(view->Min()) && window->Contains(view->Max() - Vec2(1, 1)))
        << "the view fills the pop-up's stage, not the screen";
    Tap("GenericPromoModal/close");
    EXPECT_FALSE(IsOpen(ModalsType::GenericPromo));
}

// The offer runs three days. It shows itself at the first start of each of them, not at every start of the game.
TEST_F(ServedPromotionTest, TheStarterPackShowsItselfOnceADayWhileItRuns) {
    auto& promotions = Resolve<PromotionManager>();
    auto& lua = Resolve<LuaManager>();
    auto& clock = Resolve<TimeManager>();
    WinParis(5);
    std::vector<std::string> shown;
    // Each round moves the time 32 hours, so the starts fall at 0, 32, 64 and 96 hours. The
    // offer's 72 hours cover the first three rounds and not the fourth.
    for (int day = 0; day < 4; ++day) {
        std::string seen;
        for (int start = 1; start <= 3; ++start) {
            Resolve<PlayerManager>().IncSessionsNumber();
            promotions.InitializeByContext(App().Context());
            promotions.Refresh();
            Promotion* pack = promotions.FindPromotion("starter_pack");
            ASSERT_TRUE(pack);
            const bool runs = promotions.ActivePromotions().contains("starter_pack");
            // Once the offer is over its view isn't waited for, since nothing would be shown.
            if (runs) Await("its view", [&] { return pack->IsModalNullOrReady(); });
            const bool shows = runs && pack->CanAutoShow(lua);
            // One letter per start: "S--" means that the first start of the day showed the pack
            // and the next two didn't.
            seen += shows ? "S" : "-";
            if (!shows) continue;
            promotions.InvokeAutoShowActions(*pack);
            Await("the pack", [&] { return IsOpen(ModalsType::GenericPromo); });
            Tap("GenericPromoModal/close");
            Await("its close", [&] { return !IsOpen(ModalsType::GenericPromo); });
        }
        shown.push_back(seen);
        // Eight hours later than the day before.
        Runtime::Current().ShiftDate(32 * 3600);
        // The server's time moves with the device's date. With one of them left behind, the day
        // and the offer's end would be judged by different clocks.
        clock.SetLastServerTimeStamp(clock.LastServerTimeStamp() + 32 * 3600);
    }
    EXPECT_THAT(shown, ElementsAre("S--", "S--", "S--", "---")) << "over after its three days";
}

TEST_F(ServedPromotionTest, TheStarterPackSellsItsProductAndShowsItsDiscount) {
    const auto analytics = RecordedAnalytics::Add();
    auto& promotions = Resolve<PromotionManager>();
    WinParis(5);
    promotions.Refresh();
    ASSERT_TRUE(promotions.ActivePromotions().contains("starter_pack"));
    Await("its view", [&] { return promotions.FindPromotion("starter_pack")->IsModalNullOrReady(); });
    promotions.ShowPromotionModal("starter_pack", std::nullopt);
    Await("the pack", [&] { return IsOpen(ModalsType::GenericPromo); });
    Settle();
    // The three labels must agree: 4.99 doubled is 9.98, and half of that is the discount of 50%.
    EXPECT_EQ(TextOf("PromoStarterPack/buy/label"), "$4.99");
    EXPECT_EQ(TextOf("PromoStarterPack/was"), "$9.98");
    EXPECT_EQ(TextOf("PromoStarterPack/badge/label"), "-50%");
    EXPECT_TRUE(Sees("PromoStarterPack/timer")) << "a promotion with a duration runs out";
    EXPECT_EQ(driver->FindVisible("PromoStarterPack/items/PackRewardItem").size(), 4u);

    const int64_t coins = Resolve<WalletManager>().Balance().GetValueFor("regular");
    // The promotion closes once the payment is made. The purchase's own pop-up and then the reward
    // follow, and the 2500 coins arrive after the reward is collected, so each step waits for the
    // one before.
    Tap("PromoStarterPack/buy");
    Pay();
    EXPECT_FALSE(IsOpen(ModalsType::GenericPromo));
    Await("the purchase", [&] { return Sees("IapPurchaseModal/success/ok"); });
    Tap("IapPurchaseModal/success/ok");
    Await("the reward", [&] { return Sees("CurrenciesRewardModal/collect"); });
    Tap("CurrenciesRewardModal/collect");
    Await("the coins", [&] { return Resolve<WalletManager>().Balance().GetValueFor("regular") == coins + 2500; });
    // Looks for one sale event that carries both the product and the discount; the two in separate
    // events would not count.
    bool sale = false;
    for (const auto& event : analytics->events)
        sale |= event.starts_with("sale_engagement") && event.find("starterpack0") != std::string::npos &&
                event.find(R"("discount":"50")") != std::string::npos;
    EXPECT_TRUE(sale);
    EXPECT_FALSE(promotions.ActivePromotions().contains("starter_pack"))
        << "bought within the promotion: over at once, so that no banner offers it again";
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

}  // namespace
}  // namespace QFN
