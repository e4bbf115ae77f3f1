#pragma once

#include <gtest/gtest.h>

#include "account/login/IAccountManager.h"
#include "account/profile/Profile.h"
#include "account/profile/TamSprigProfile.h"
#include "liveops/events/GameEventBase.h"
#include "saved_game/PBPlayer.h"
#include "support/GameFixture.h"
#include "support/TestConfig.h"

namespace QFN {

/// Stands in for the event manager: its clock, saved states and meta config are the test's.
class FakeEventsProvider : public IGlobalGameEventDataProvider, public IGlobalGameEventChangesNotifier {
public:
    FakeEventsProvider() : proxy(states, persistent) {}

    [[nodiscard]] DateTime GetCurrentUtcDateTime() const override { return now; }
    [[nodiscard]] int TotalRelativeDuration() const override { return totalRelative; }
    [[nodiscard]] int GetTotalPrecedingDuration(int) const override { return 0; }
    [[nodiscard]] DateTime GetRelativeTimelineStart() const override { return timelineStart; }
    [[nodiscard]] std::pair<int, int> GetUtcHourAndMinuteToStart() const override { return {0, 0}; }
    [[nodiscard]] bool IsInDebugMode() const override { return false; }
    [[nodiscard]] GameEventStateProxy* StateProxy() const override { return &proxy; }
    [[nodiscard]] TamSprigProfile* OwnProfile() const override { return profile; }
    [[nodiscard]] std::shared_ptr<const PBConfig::GameEventMetaConfig> GetMetaConfig() const override { return meta; }
    [[nodiscard]] int GetLastScoreShown(const std::string&) const override { return -1; }
    [[nodiscard]] std::string GetOverrideGameEvent() const override { return {}; }
    [[nodiscard]] ISocialManager* SocialManager() const override { return nullptr; }
    void OnAccomplishClaim(GameEventBase& gameEvent) override { claimed.push_back(gameEvent.Uid()); }

    DateTime now;
    DateTime timelineStart;
    int totalRelative = 0;
    OrderedMap<std::string, GameEventStateProxy::State> states;
    PBGame::GameEventPersistentState persistent;
    mutable GameEventStateProxy proxy;
    TamSprigProfile* profile = nullptr;
    std::shared_ptr<PBConfig::GameEventMetaConfig> meta;
    std::vector<std::string> claimed;
};

/// A Monday, 2026-01-05, at a given hour.
inline DateTime Monday(int day = 0, int hour = 12) {
    using namespace std::chrono;
    return sys_days{year{2026} / January / 5} + days(day) + hours(hour);
}

/// The started game of a player who has passed paris5, with events made by the test that hear from `events`, at noon
/// of the Monday above.
class GameEventFixture : public GameFixture {
protected:
    void SetUp() override {
        Start();
        auto& profile = Resolve<IAccountManager>().Profile();
        profile.SetHighestPassedLevelId("paris5");
        events.profile = &profile;
        events.now = Monday();
    }

    FakeEventsProvider events;
};

/// An event record from the YAML of its fields.
inline std::shared_ptr<const PBConfig::GameEventConfig> EventConfig(std::string_view uid, std::string_view fields) {
    const auto config = TestConfig::Of(fmt::format("GameEventConfig: {{{}: {{{}}}}}", uid, fields));
    return config->Get<PBConfig::GameEventConfig>().at(std::string(uid));
}

}  // namespace QFN
