/*
 * Puts recording and throwing services behind the analytics and crash logging facades, then checks
 * what reaches them. The fixture's tests log something, step the engine by hand so that queued
 * work and timers run, and read the recorded text. Services are registered with static facades, so
 * a test adds its own before it starts anything. The tests without the fixture need no engine:
 * they build event objects and look at the parameters inside.
 */
#include "config_tables/StoreTables.h"
#include "core/analytics/CurrencyFlow.h"
#include "core/analytics/FunnelEvent.h"
#include "core/context/ScopedContext.h"
#include "core/diagnostics/CrashLoggerService.h"
#include "core/diagnostics/ErrorMonitor.h"
#include "core/diagnostics/ErrorReporter.h"
#include "engine/Engine.h"
#include "engine/runtime/Tasks.h"
#include "platform/analytics/IAPPurchaseEvent.h"
#include "platform/analytics/LevelEvents.h"
#include "platform/analytics/LocalAnalyticsService.h"
#include "platform/crash/FirebaseCrashlyticsWrapper.h"
#include "support/RecordedAnalytics.h"
#include "support/TestConfig.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Fails at each call, so a test can see which failures the facade absorbs and which it passes on.
// The frame is noted before the throw, so a failed start is still counted.
struct BrokenService : IAnalyticsService {
    void Initialize() override {
        startedAt.push_back(Time::Frame());
        throw std::runtime_error("no start");
    }
    void LogEvent(const BaseEvent&) override { throw std::runtime_error("no event"); }
    void SetUserId(std::string_view) override { throw std::runtime_error("no id"); }

    std::vector<int64_t> startedAt;
};

struct CrashReports : ICrashlyticsService {
    void LogException(std::string_view condition, std::string_view stack) override {
        // Lines are logged from more than one thread, so both lists grow under the lock. They grow
        // together, so one index names the same report in both.
        const std::lock_guard hold(lock);
        conditions.emplace_back(condition);
        stacks.emplace_back(stack);
    }
    std::mutex lock;
    std::vector<std::string> conditions, stacks;
};

class AnalyticsTest : public testing::Test {
protected:
    // Members are built before this body runs, so the engine already exists when the service is
    // registered.
    AnalyticsTest() { CrashLoggerService::AddService(crashes); }

    Engine engine;
    std::shared_ptr<CrashReports> crashes = std::make_shared<CrashReports>();
};

TEST_F(AnalyticsTest, ABrokenServiceHoldsUpNoOther) {
    const auto recorded = RecordedAnalytics::Add();
    const auto broken = std::make_shared<BrokenService>();
    Analytics::AddService(broken);
    // The same service is added twice and the start below is run twice, yet one attempt, in frame
    // 1, is expected: neither a duplicate nor a second start calls it again, even though it
    // failed.
    Analytics::AddService(broken);
    const auto last = RecordedAnalytics::Add();
    for (int i = 0; i < 2; ++i) {
        StartRoutine(&engine, Analytics::InitializeAsync());
        engine.Step(5);
    }
    EXPECT_THAT(broken->startedAt, ElementsAre(1));

    Analytics::LogEvent(DailyTriviaEngagementEvent("q1", 3, true));
    // The two recorders stand on either side of the broken service. This call reaches the first of
    // them alone, which is why the last one's list lacks positive_rate.
    Analytics::LogEventIntoSpecificService<RecordedAnalytics>(PositiveRateEvent());
    // Unlike LogEvent, SetUserId lets a service's exception through to the caller.
    EXPECT_THROW(Analytics::SetUserId("me"), std::runtime_error);
    Analytics::Restart();
    // After the restart no service is left to hear this: the recorders gain nothing and the broken
    // service adds no third crash report.
    Analytics::LogEvent(PositiveRateEvent());

    EXPECT_THAT(last->events,
                ElementsAre(R"(daily_trivia_engagement {"uid":"q1","streak":"3","answered_correctly":"True"})"));
    EXPECT_THAT(recorded->events, ElementsAre(last->events.at(0), "positive_rate {}"));
    EXPECT_THAT(crashes->conditions, ElementsAre("no start", "no event"));
    // Each with the stack of the facade's call that met it.
    EXPECT_THAT(crashes->stacks.at(1), HasSubstr("LogEvent")) << crashes->stacks.at(1);
}

TEST_F(AnalyticsTest, EachErrorLineIsOneCrashReportHoweverOftenTheGameStarted) {
    IncrementalContext context;
    CrashLoggerService::AddExceptionReporter(std::make_shared<ErrorReporter>());
    // A second start must not hook the log again, or the two lines below would make four reports.
    for (int i = 0; i < 2; ++i) CrashLoggerService::Initialize(context);
    Log::Warning("mild");
    Log::Error("first");
    // The join makes sure the second line is written after the first and before the frames that
    // deliver them.
    std::jthread([] { Log::Error("second"); }).join();
    engine.Step(2);
    EXPECT_THAT(crashes->conditions, ElementsAre("first", "second"));
    // Each with the stack of the thread that wrote it, which begins, once the logging's own frames are gone, where the
    // error was written.
    const std::string first = FirebaseCrashlyticsWrapper::FilterStackTrace(crashes->stacks.at(0));
    EXPECT_THAT(first, testing::StartsWith("  at QFN::(anonymous namespace)::AnalyticsTest_EachErrorLine")) << first;
    EXPECT_THAT(crashes->stacks.at(1), HasSubstr("std::thread")) << crashes->stacks.at(1);
    // The runner's frames would show up here if the stack were taken on the test's thread at
    // delivery instead of on the thread that logged.
    EXPECT_THAT(crashes->stacks.at(1), testing::Not(HasSubstr("testing::Test::Run()"))) << crashes->stacks.at(1);
}

TEST_F(AnalyticsTest, AStuckTransitionReportsItsException) {
    const auto recorded = RecordedAnalytics::Add();
    ErrorMonitor monitor;
    monitor.StartShowScreen(std::string("MapScreen"), std::string("LoadingScreen"));
    // Three times longer than what the event keeps: the expected text closes its quote right after
    // 100 characters, so a longer condition would not match.
    Log::Write(Log::Level::Exception, std::string(300, 'x'));
    engine.Step(4 * 60);
    EXPECT_THAT(recorded->events,
                ElementsAre(HasSubstr(R"("next_screen":"MapScreen","condition":")" + std::string(100, 'x') + '"')));
    // With the stack that wrote it, from where it was written.
    EXPECT_THAT(recorded->events.at(0),
                HasSubstr(R"("stacktrace":"  at QFN::(anonymous namespace)::AnalyticsTest_AStuckTransition)"));
}

TEST_F(AnalyticsTest, AnUnhandledRejectionInATransitionReportsItsStack) {
    const auto recorded = RecordedAnalytics::Add();
    ErrorMonitor monitor;
    monitor.StartShowScreen(std::string("MapScreen"), std::string("LoadingScreen"));
    // Nobody handles this rejection, so it has to surface as an exception whose condition is the
    // reason given.
    Promise<>().Reject("dropped");
    engine.Step(4 * 60);
    ASSERT_THAT(recorded->events, ElementsAre(HasSubstr(R"("condition":"dropped")")));
    EXPECT_THAT(recorded->events.at(0), HasSubstr(R"("stacktrace":"  at )"));
}

TEST_F(AnalyticsTest, OneTransitionReportsOnlyItsNewestException) {
    const auto recorded = RecordedAnalytics::Add();
    ErrorMonitor monitor;
    // Written before the transition starts, so it must not count towards it.
    Log::Write(Log::Level::Exception, "before");
    engine.Step(2);
    monitor.StartShowScreen(std::string("MapScreen"), std::string("LoadingScreen"));
    Log::Write(Log::Level::Exception, "first");
    engine.Step(60);
    Log::Write(Log::Level::Exception, "second");
    engine.Step(60);
    // 120 frames into the transition nothing has been sent yet. The report goes out within the
    // next 120, carrying "second", which has displaced "first". "third" comes after that and adds
    // no other report, however long the transition lasts.
    EXPECT_TRUE(recorded->events.empty());
    engine.Step(2 * 60);
    Log::Write(Log::Level::Exception, "third");
    engine.Step(5 * 60);
    EXPECT_THAT(recorded->events, ElementsAre(HasSubstr(R"("condition":"second")")));
}

TEST_F(AnalyticsTest, TheLocalFileKeepsToItsLimit) {
    // In compact JSON with a line end, {"value":0} takes 12 bytes and {"value":10} takes 13, so
    // fifty records come to 640 and cannot share one file of 500. The older ones have to move to
    // the second file.
    for (int i = 0; i < 50; ++i)
        LocalAnalyticsService::AppendRecord("records.jsonl", "records.1.jsonl", Data::Map{{"value", i}}, 500);
    // Records are written on the workers, so the files are complete once these are flushed.
    System<Workers>().Flush();
    const FileSystem& files = System<FileSystem>();
    EXPECT_LE(files.SizeOf(files.PersistentFolder() / "records.1.jsonl"), 500);
    const Bytes newest = files.Read(files.PersistentFolder() / "records.jsonl");
    EXPECT_LE(newest.size(), 500);
    // Trimming drops the final line end; otherwise the last piece of the split would be empty
    // instead of the newest record, 49.
    EXPECT_EQ(Data::FromJson(Split(Trim(AsText(newest)), '\n').back()).value()["value"], Data(49));
}

TEST(AnalyticsEvents, NameTheStepsOfTheFunnel) {
    // Columns are name, uid, expected item and whether the event is to be recorded. 12 keeps its
    // item but is no step. 77 with paris_tc101 gives 5_2 rather than 77, so the uid counts as well
    // as the name.
    const std::tuple<const char*, const char*, const char*, bool> cases[] = {{"10", "paris10", "10", true},
                                                                             {"12", "paris12", "12", false},
                                                                             {"5.1", "", "5_2", true},
                                                                             {"77", "paris_tc101", "5_2", true}};
    for (const auto& [name, uid, item, isStep] : cases) {
        const auto event = FunnelEvent::FunnelEventWithLevel(name, uid);
        EXPECT_EQ(event.EventParameters.at("item"), Data(item));
        EXPECT_EQ(event.ShouldBeRecord, isStep) << name;
    }
}

// Only the goals not reached are written, at their percentage left, the most left first, so that a colour's shared
// key ends with the colour of which least is left.
TEST(AnalyticsEvents, ReportEachUnreachedGoalAndOneKindOfAssist) {
    using Match3::GoalType;
    using Goals = std::vector<std::pair<GoalType, float>>;
    // First case: Red has 75 left, Petal 29, Blue 25, and Sand is done. Red opens the shared
    // TileKinds key in first place and Blue overwrites its value, so 25 stands before Petal's 29.
    // In the last case no goal is left, so the text ends at the assist.
    const std::pair<Goals, const char*> cases[] = {
        {{{GoalType::Blue, 0.75f}, {GoalType::Sand, 1}, {GoalType::Red, 0.25f}, {GoalType::Petal, 0.71f}},
         R"("goal_delta_percentage_TileKinds":25,"goal_delta_percentage_Petal":29})"},
        {{{GoalType::Blue, 0.5f}, {GoalType::Sand, 0.7f}, {GoalType::Red, 0.8f}},
         R"("goal_delta_percentage_TileKinds":20,"goal_delta_percentage_Sand":30})"},
        {{{GoalType::Blue, 1}, {GoalType::Sand, 1}}, R"("skill_modifier":"0.85"})"},
    };
    for (const auto& [goals, ending] : cases) {
        const Data level = Analytics::LevelPlayedEvent(
                               {.Assist = LevelAttemptReport::NewAssist{.SkillModifier = 0.85f}, .GoalsDone = goals})
                               .EventParameters;
        EXPECT_THAT(level.ToJson(), testing::EndsWith(ending));
        EXPECT_FALSE(level.Find("tactical_assist_value"));
    }
}

TEST(AnalyticsEvents, TakeWhatTheyCanFromAReceipt) {
    // The payload is JSON inside a JSON string, so it is parsed twice to reach these two fields.
    const IAPPurchaseEvent sound({.Receipt = R"({"Payload": "{\"json\": \"data\", \"signature\": \"sig\"}"})"});
    EXPECT_EQ(sound.PurchaseDataJson, "data");
    EXPECT_EQ(sound.Signature, "sig");
    // Each receipt breaks at another depth: empty, cut short, not an object, a payload that is no
    // string, and a payload whose own JSON is no object. None may throw, and the event still has
    // its nine parameters.
    for (const char* receipt : {"", "{", "[1]", R"({"Payload": 4})", R"({"Payload": "[]"})"}) {
        const IAPPurchaseEvent event({.Receipt = receipt});
        EXPECT_FALSE(event.Signature || event.PurchaseDataJson || event.Payload) << receipt;
        EXPECT_EQ(event.EventParameters.size(), 9);
    }
}

TEST(AnalyticsEvents, ClassifyStoreItems) {
    const auto config = TestConfig::Of(
        "IAPStoreMarketItemConfig: {a: {Type: 0}, b: {Type: 1}, c_endlesstreasure_basket: {Type: 2},"
        " d_endlesstreasure: {Type: 2}, e: {Type: 2}, f_basket: {Type: 3}}");
    std::vector<std::string> types;
    for (const auto& item : config->Get<FBConfig::IAPStoreMarketItemConfig>().Values())
        types.push_back(CurrencyFlow::IAP::GetTypeFromIapConfig(item));
    // With type 2 the name decides, and "basket" is tested ahead of "endlesstreasure", as c holds
    // both. f_basket is a pack because its type is 3, so the name does not count there.
    EXPECT_THAT(types, ElementsAre("coins", "gems", "basket", "endlesstreasure", "pack", "pack"));
}

}  // namespace
}  // namespace QFN
