#pragma once

#include "core/context/IContext.h"
#include "economy/ui/IEventScores.h"

namespace QFN {

class GameEventBase;
class IGameEventManager;
class ILeaderboardManager;

/// The live events' scores as the wallet's views, the top bar and the gifts ask for them. Made by the app at login
/// over the event manager, which a config without events lacks: then it answers that no event runs.
class EventScores : public ContextService, public IEventScores {
public:
    explicit EventScores(IGameEventManager* events) : _events(events) {}

    void InitializeByContext(IContext& context) override;

    /// Whether the score currency belongs to an event that runs or has been accomplished: the side map's and the
    /// mayor's scores to theirs, any other to every other kind.
    [[nodiscard]] static bool IsScoreIconEventFor(std::string_view scoreUid, const GameEventBase& gameEvent);

    [[nodiscard]] GameEventGameplayType HudEventType(ScreenType screen) const override;
    [[nodiscard]] std::optional<EventSprite> LastScoreIcon(std::string_view scoreUid) const override;
    [[nodiscard]] std::optional<EventSprite> MilestoneScoreIcon() const override;
    [[nodiscard]] std::optional<int> ActiveScoreInScreen(ScreenType screen) const override;

    [[nodiscard]] std::optional<int> ActiveScore(std::optional<GameEventGameplayType> kind) const override;
    void ClearScoreToShow(std::optional<GameEventGameplayType> kind) override;
    bool AddScore(std::optional<GameEventGameplayType> kind, int amount) override;

    [[nodiscard]] GameEventGameplayType SideMapEventType() const override;
    [[nodiscard]] std::optional<int> SideMapScore() const override;
    void ClearSideMapScoreToShow() override;
    void StartSideMapCountdown(ClockCountdownText& countdown, ILocalizationManager& localization) override;
    void ShowSideMapLeaderboard() override;

    [[nodiscard]] bool IsWeeklyTournamentOpen() const override;
    bool AddWeeklyTrophies(int trophies) override;
    [[nodiscard]] bool HasLeaderboards() const override { return _leaderboards != nullptr; }
    void ShowLeaderboards() override;

private:
    [[nodiscard]] GameEventBase* Active(std::optional<GameEventGameplayType> kind) const;
    [[nodiscard]] GameEventBase* SideMapEvent() const;

    IGameEventManager* _events;
    ILeaderboardManager* _leaderboards = nullptr;
};

}  // namespace QFN
