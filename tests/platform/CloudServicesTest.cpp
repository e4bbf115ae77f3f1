/*
 * Drives the analytics and crash adapters against the local cloud platform and reads back the
 * records it kept. Calls made before the SDK is ready are held by the adapter, and an engine step
 * is what lets the SDK become ready and the held calls go out. So the tests first look for
 * silence, then step, then compare the records. Reading the records also empties them, so each
 * check sees just what came since the last one.
 */
#include <gmock/gmock.h>

#include "core/context/ScopedContext.h"
#include "core/device/MultiDevice.h"
#include "engine/Engine.h"
#include "engine/runtime/Tasks.h"
#include "platform/analytics/FirebaseAnalyticsWrapper.h"
#include "platform/cloud/CloudPlatform.h"
#include "platform/crash/FirebaseCrashlyticsWrapper.h"

namespace QFN {
namespace {

using testing::ElementsAre;

class CloudServicesTest : public testing::Test {
protected:
    // Room for a hundred records, well above the 28 that the largest check below reads at once.
    CloudServicesTest() { Cloud().recentKept = 100; }

    CloudPlatform& Cloud() { return System<CloudPlatform>(); }
    /// "kind name value" of each record of that service since the last call.
    std::vector<std::string> Sent(std::string_view service) {
        // The exchange empties the list for every service, not just the one asked for: records of
        // another service are skipped here and are gone for a later call.
        std::vector<std::string> lines;
        for (const Data& record : std::exchange(Cloud().recent, {})) {
            if (record["service"].AsString() != service) continue;
            const auto& map = record.AsMap();
            // Relies on the order of the record's map: its fourth entry has the kind as key and
            // the name as value, such as event and resume. A record with fewer than four entries
            // would make this read past the end.
            const auto& [kind, name] = *std::next(map.begin(), 3);
            lines.push_back(fmt::format("{} {} {}", kind, name.AsString(), record["value"].ToJson()));
        }
        return lines;
    }

    Engine engine;
};

TEST_F(CloudServicesTest, WhatComesBeforeTheSdkIsReadyIsSentInOrderWhenItIs) {
    FirebaseAnalyticsWrapper analytics;
    analytics.Initialize();
    analytics.SetUserId("me");
    analytics.LogEvent(BaseEvent("story_engagement", {{"source", "map"}}));
    analytics.SetUserProperty("is_payer", true);
    analytics.SetUserProperty("player_segment", "new");
    analytics.SetScreen("MapScreen", 1);
    EXPECT_FALSE(FirebaseInitializer::IsInitialized());
    EXPECT_THAT(Sent("analytics"), testing::IsEmpty());

    engine.Step();
    ASSERT_TRUE(analytics.SafeToUse());
    // The session setting comes first. Of the held properties the later call comes out first, and
    // neither the user id nor the early screen leaves a record. Property values are sent as text,
    // so true becomes "True".
    EXPECT_THAT(Sent("analytics"),
                ElementsAre("setting session_timeout 300", R"(event story_engagement {"source":"map"})",
                            "property player_segment \"new\"", "property is_payer \"True\""));
    // The same call that left nothing before the SDK was ready is recorded now.
    analytics.SetScreen("MapScreen", 1);
    analytics.SetUserProperty("wallet_regular", 0.5);
    EXPECT_THAT(Sent("analytics"), ElementsAre("screen MapScreen null", "property wallet_regular \"0.5\""));

    // An adapter of a later start-up finds the gate open and sends at once.
    FirebaseAnalyticsWrapper next;
    next.Initialize();
    next.LogEvent(BaseEvent("resume"));
    EXPECT_THAT(Sent("analytics"), ElementsAre("event resume {}"));
}

TEST_F(CloudServicesTest, EventNamesAndParametersKeepTheServicesRules) {
    // The limit is 32 characters, and the firebase_ prefix is reserved. Signs may stand among
    // letters, as in hop-la!, but signs alone make no name.
    const std::pair<std::string, bool> names[] = {{std::string(32, 'a'), true},
                                                  {std::string(33, 'a'), false},
                                                  {"firebase_open", false},
                                                  {"hop-la!", true},
                                                  {"", false},
                                                  {"-!-", false}};
    for (const auto& [name, valid] : names)
        EXPECT_EQ(FirebaseAnalyticsWrapper::IsLogEventNameValid(name), valid) << name;

    const BaseEvent event("level",
                          {{"player_moves", "abc"}, {"gone", Data()}, {"won", true}, {"moves", 12}, {"skill", 2.5}});
    const auto parameters = FirebaseAnalyticsWrapper::GetParametersFromLogEvent(event);
    // Five parameters go in and three come out: player_moves with its text and the null one are
    // dropped, and the rest keep their order. std::get throws if the variant holds another type,
    // so the lines below check the type too: a bool is sent as text, a whole number as int64_t.
    ASSERT_EQ(parameters.size(), 3);
    EXPECT_EQ(parameters[0].name, "won");
    EXPECT_EQ(std::get<std::string>(parameters[0].value), "True");
    EXPECT_EQ(std::get<int64_t>(parameters[1].value), 12);
    EXPECT_EQ(std::get<double>(parameters[2].value), 2.5);

    FirebaseAnalyticsWrapper analytics;
    analytics.Initialize();
    // With the SDK ready the event would go out at once, so the wrong name throws to the caller.
    // The catch is written out because the message is compared too.
    engine.Step();
    try {
        analytics.LogEvent(BaseEvent(std::string(33, 'x')));
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(error.what(), "Wrong log event name " + std::string(33, 'x'));
    }
}

TEST_F(CloudServicesTest, UserPropertiesKeepTheServicesRulesAndCountTwentyFiveNames) {
    // The first name has 24 characters, the longest allowed, and the second has 25. A name must
    // begin with a letter, so a digit or an underscore in front rules it out.
    const std::pair<const char*, bool> names[] = {{"highest_passed_level_num", true},
                                                  {"highest_passed_level_numb", false},
                                                  {"1st", false},
                                                  {"_x", false},
                                                  {"a", true}};
    for (const auto& [name, valid] : names)
        EXPECT_EQ(FirebaseAnalyticsWrapper::IsUserPropertyNameValid(name), valid) << name;
    EXPECT_TRUE(FirebaseAnalyticsWrapper::IsUserPropertyValueValid(std::string(100, 'v')));
    EXPECT_FALSE(FirebaseAnalyticsWrapper::IsUserPropertyValueValid(std::string(101, 'v')));
    EXPECT_TRUE(FirebaseAnalyticsWrapper::IsUserPropertyValueValid(std::nullopt));

    FirebaseAnalyticsWrapper analytics;
    analytics.Initialize();
    engine.Step();
    // Throws away the start-up records, so that the indices below count from the first property.
    std::ignore = Sent("analytics");
    EXPECT_THROW(analytics.SetUserProperty("9lives", 1), std::invalid_argument);
    for (int i = 0; i < 25; ++i) analytics.SetUserProperty(fmt::format("p{}", i), i);
    // p3 is already among the 25 names, so a new value for it is not a new name. The total of 28
    // is the 25 names plus p3 again, extra and p4; the refused 9lives adds none.
    analytics.SetUserProperty("p3", 33);
    analytics.SetUserProperty("extra", 1);  // Over the count: reported, and still sent.
    analytics.SetUserProperty("p4", Data());
    const auto sent = Sent("analytics");
    ASSERT_EQ(sent.size(), 28);
    EXPECT_EQ(sent[25], "property p3 \"33\"");
    EXPECT_EQ(sent[26], "property extra \"1\"");
    EXPECT_EQ(sent[27], "property p4 null");
}

TEST_F(CloudServicesTest, AFailedDependencyCheckKeepsEverythingWaiting) {
    // Set before Initialize, so that the check finds the failure. One step is enough for a sound
    // start, so three leave no doubt that the gate stays shut.
    Cloud().dependencies = CloudDependencyStatus::UnavailableMissing;
    FirebaseAnalyticsWrapper analytics;
    analytics.Initialize();
    analytics.LogEvent(BaseEvent("resume"));
    engine.Step(3);
    EXPECT_FALSE(FirebaseInitializer::IsInitialized());
    EXPECT_FALSE(analytics.SafeToUse());
    EXPECT_THAT(Sent("analytics"), testing::IsEmpty());
}

TEST_F(CloudServicesTest, CrashReportsWaitForTheSdkAndLoseTheLoggingFrames) {
    FirebaseCrashlyticsWrapper crashes;
    ScopedContext context;
    crashes.Initialize(context);
    crashes.SetString("level", "paris1");
    crashes.Log("Starting Level: paris1");
    crashes.SetUserId("me");
    // The first and third lines are logging frames and must go wherever they stand in the stack.
    // Each line kept ends with a line break, the last one included.
    crashes.LogException("boom", "Log::Write(line)\nLevel::Start()\nBDebug::LogError(x)\nGame::Step()");
    crashes.SetString("level", "paris2");
    crashes.SetBool("vip", true);
    EXPECT_THAT(Sent("crash"), testing::IsEmpty());

    FirebaseInitializer::Create();
    engine.Step();
    // Logs and exceptions come out ahead of the keys. A key set twice while waiting is sent once
    // with its newest value, so paris1 does not appear. The two ids are compared with what
    // MultiDevice returns.
    EXPECT_THAT(Sent("crash"),
                ElementsAre("setting log_level \"Error\"", "log Starting Level: paris1 null",
                            "exception boom \"Level::Start()\\nGame::Step()\\n\"", "key level \"paris2\"",
                            "key vip \"true\"", "key uid " + Data(MultiDevice::GetUserId()).ToJson(),
                            "key deviceUid " + Data(MultiDevice::GetDeviceId()).ToJson()));

    // Once ready, a report is recorded on a worker, and the caller does not wait for it.
    crashes.LogException("later", "Game::Step()");
    System<Workers>().Flush();
    EXPECT_THAT(Sent("crash"), ElementsAre("exception later \"Game::Step()\\n\""));
}

// The crash reports stay for the whole process, while each game of it has its own platform.
TEST(CrashReportsAcrossGamesTest, AReportAfterItsGameHasGoneReachesTheNextGameOrNothing) {
    FirebaseCrashlyticsWrapper crashes;
    {
        // The block ends the first game, engine and context alike, while the crash adapter outside
        // it lives on.
        Engine first;
        ScopedContext context;
        crashes.Initialize(context);
        FirebaseInitializer::Create();
        first.Step();
    }
    // With no game running there is nowhere to record them.
    crashes.Log("between games");
    crashes.LogException("between", "Game::Step()");

    Engine second;
    CloudPlatform& cloud = System<CloudPlatform>();
    // The adapter was initialized in the first game alone, so the second game's platform is
    // prepared by hand here.
    cloud.SetCrashlyticsCollectionEnabled(true);
    cloud.recentKept = 100;
    crashes.LogException("later", "Game::Step()");
    System<Workers>().Flush();
    // One record means that the report made between the games was dropped, not held back for this
    // one.
    ASSERT_EQ(cloud.recent.size(), 1u);
    EXPECT_EQ(cloud.recent.front()["value"].ToJson(), Data("Game::Step()\n").ToJson());
}

}  // namespace
}  // namespace QFN
