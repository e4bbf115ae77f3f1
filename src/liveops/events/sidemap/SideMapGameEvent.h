// The competitions that are played round by round on a map of their own: the side map, and the mayor's screens.
#pragma once

#include "account/level/ILocation.h"
#include "engine/runtime/Signal.h"
#include "liveops/events/competition/CompetitionGameEvent.h"

namespace QFN {

class IGameEventResourceManager;
struct SideMapLevelConfig;

/// Each won level completes a round and adds to the score, which the event submits by itself. The levels come from
/// the event's downloaded settings; after the list has been played once, they follow an order that every player of
/// the season shares.
class SideMapGameEvent : public CompetitionGameEvent {
public:
    static constexpr std::string_view NOTIFY_TITLE_LOC = "GE_ENDGAMEEVENT_START_NOTIFICATION_TITLE";
    static constexpr std::string_view NOTIFY_MESSAGE_LOC = "GE_ENDGAMEEVENT_START_NOTIFICATION_MESSAGE";
    /// How many times over the list the shared order runs before it repeats.
    static constexpr int LevelOrderRepeats = 5;

    SideMapGameEvent(Config eventConfig, IContext& context, IGlobalGameEventDataProvider& dataProvider,
                     IGlobalGameEventChangesNotifier& changeNotifier);
    ~SideMapGameEvent() override;

    [[nodiscard]] GameEventGameplayType GameplayType() const override { return GameEventGameplayType::SideMap; }
    [[nodiscard]] virtual ScreenType HomeScreen() const { return ScreenType::SideMapScreen; }
    [[nodiscard]] bool CanShowInScreen(ScreenType screenType) const override;
    [[nodiscard]] float ProgressRatio() const override { return 0; }
    [[nodiscard]] float ProgressRatioLastDelta() const override { return 0; }
    [[nodiscard]] bool IsLaunched() const override { return Status() == GameEventStatus::Active; }
    [[nodiscard]] bool IsReadyToRelease() const override;
    [[nodiscard]] GameEventRewardLocParams GetCurrentRewardLocalizationParams() const override { return {}; }
    /// The stories' header, where a competition names its awards: the competition's own header is skipped on purpose.
    [[nodiscard]] std::pair<std::string, std::string> GetDialogueHeader() const override {
        return GameEventBase::GetDialogueHeader();  // NOLINT(bugprone-parent-virtual-call)
    }
    [[nodiscard]] std::string GetStartNotificationTitle() const override;
    [[nodiscard]] std::string GetStartNotificationMessage() const override;
    void AddScore(int delta) override;
    void DebugSetScore(int score) override;
    std::optional<GameEventReward> ClaimReward() override;

    /// Rounds completed.
    [[nodiscard]] int CurrentRound() const { return State ? State->CurrentRound : 0; }
    /// The level of the current round; empty without levels.
    [[nodiscard]] std::string CurrentLevel();
    /// The round's level state, fresh at stage 0 and kept until the round completes.
    [[nodiscard]] const LevelStatePtr& CurrentLevelState();
    /// The levels of the settings list that the season plays; empty without settings.
    [[nodiscard]] std::vector<SideMapLevelConfig> GetLevels() const;
    void CompleteRound();

    /// Views may listen; the event itself does not raise it.
    Signal<SideMapGameEvent&> OnRemoteDataUpdated;

private:
    /// Built on first need, for the rounds past the list.
    const std::vector<int>& LevelIndexes(int levelsCount);

    Service<IGameEventResourceManager> _resourceManager;
    std::string _levelsConfigName;
    std::vector<int> _levelIndexes;
    LevelStatePtr _currentLevelState;
};

/// A side-map event on the mayor's screens, whose reigning mayor is the winner of its last finished season.
class MayorGameEvent : public SideMapGameEvent {
public:
    using MayorPtr = std::shared_ptr<PlayerEventLeaderboardItem>;
    using MayorCallback = std::function<void(const MayorPtr&)>;

    MayorGameEvent(Config eventConfig, IContext& context, IGlobalGameEventDataProvider& dataProvider,
                   IGlobalGameEventChangesNotifier& changeNotifier);

    [[nodiscard]] GameEventGameplayType GameplayType() const override { return GameEventGameplayType::Mayor; }
    [[nodiscard]] ScreenType HomeScreen() const override { return ScreenType::MayorScreen; }
    [[nodiscard]] bool CanShowInScreen(ScreenType screenType) const override;
    void MarkClean() override;
    void HandleLaunch() override;
    void UpdateRemoteDataIfNeeded() override;

    void RequestCurrentMayor();
    /// Asks the server once; later calls, and calls while it is asked, answer from the cache, which may be empty. A
    /// failed question is asked again at the next call.
    void GetCurrentMayor(MayorCallback callback);

    MayorPtr CachedMayor;
    /// Whether the mayor's introduction is still to be shown.
    bool ShouldShowInfo = true;

private:
    bool _remoteDataRequested = false;
};

}  // namespace QFN
