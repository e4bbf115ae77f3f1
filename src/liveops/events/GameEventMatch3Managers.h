// The level bridges of the three kinds of events that levels feed, and the factory that picks one.
#pragma once

#include "core/context/IContext.h"
#include "liveops/events/IGameEventMatch3Manager.h"

namespace QFN {

class IConfig;
class IGameEventManager;
class INetworkStatusObserver;
class CollectionGameEvent;
class CompletionGameEvent;

namespace Match3 {
class GoalsSystem;
struct GameEventRules;
}  // namespace Match3

/// What the three bridges share: the event, the double-score factor and the per-level counters.
class GameEventMatch3ManagerBase : public ContextService, public IGameEventMatch3Manager {
public:
    void InitializeByContext(IContext& context) override;

    [[nodiscard]] bool IsNormalTileReskinGameEventType() const override {
        return _normalTileSelectedForReskin != Match3::TileKinds::None;
    }
    [[nodiscard]] Match3::TileKinds NormalTileSelectedForReskinOnThisLevel() const override {
        return _normalTileSelectedForReskin;
    }
    void SetNormalTileSelectedForReskinOnThisLevel(Match3::TileKinds kind) override {
        _normalTileSelectedForReskin = kind;
    }
    /// Looked up at each call, since the manager makes its events anew when the configs or the profile change.
    [[nodiscard]] GameEventBase* ActiveGameEvent() const override;
    [[nodiscard]] std::string ActiveGameEventUid() const override;
    [[nodiscard]] int CollectedScores() const override { return _collected * _scoreMult; }
    [[nodiscard]] int LastCollectedScores() const override { return _lastCollected; }
    [[nodiscard]] int ScoresThatWouldBeLost() const override { return CollectedScores(); }
    [[nodiscard]] bool WillCompetitionProgressBeLost() const override { return false; }
    [[nodiscard]] bool IsPossibleToCollectGameEventScores() const override { return _canLevelsBeGathered; }
    void ProcessOnLevelLose() override { Clear(); }
    void ProcessOnExit() override { Clear(); }
    void HandleDebugWin() override { _collected = _initialLabelsCount; }
    void AddGameEventScore(int score) override {
        if (ActiveGameEvent()) _collected += score;
    }
    bool MakeScoresPenalizable() override { return false; }
    void ProcessOnFirstMove() override;
    [[nodiscard]] bool IsLevelPlayStarted() const override { return _isStartedLevelPlay; }

    /// Finds the highest-priority active event of the bridge's kind; keeps the one it has when there is none.
    virtual void SetActiveGameEvent();
    /// Forgets the counts of this attempt.
    virtual void Clear();

protected:
    /// Whether the event is of the class that the bridge handles.
    [[nodiscard]] virtual bool Accepts(GameEventBase& gameEvent) const = 0;
    /// For the message of an event of the wrong class.
    [[nodiscard]] virtual std::string_view EventClassName() const = 0;
    /// 2 while the event's double-score streak runs.
    void ChooseScoreMultiplier();
    /// The labels that the level's counters give the held event.
    void TakeLabelCounts(const std::string& levelUid);
    /// What the board's rules count for the event.
    void WriteRules(const Match3::GameEventRules& rules);
    /// A won attempt takes back the failed attempt that its first move counted.
    void TakeBackFailedAttempt();
    /// The event manager's counters report which events a level carries.
    [[nodiscard]] bool CanGather(const std::string& levelUid) const;

    std::string _activeGameEventUid;
    bool _canLevelsBeGathered = false;
    int _scoreMult = 1;
    bool _isStartedLevelPlay = false;
    Match3::TileKinds _normalTileSelectedForReskin = Match3::TileKinds::None;
    int _initialLabelsCount = 0;
    /// The raw count of this attempt.
    int _collected = 0;
    int _lastCollected = 0;

    Service<IGameEventManager> _gameEventManager;
    Service<IConfig> _config;
    Service<Match3::GoalsSystem> _goalsSystem;
};

class CompetitionGameEvent;

/// For competitions, and for levels that play for no event: destroyed power-ups count.
class CompetitionGameEventMatch3Manager : public GameEventMatch3ManagerBase {
public:
    void InitializeByContext(IContext& context) override;

    [[nodiscard]] GameEventGameplayType GetGameplayType() const override { return GameEventGameplayType::Competition; }
    [[nodiscard]] int ScoresThatWouldBeLost() const override;
    [[nodiscard]] bool WillCompetitionProgressBeLost() const override;
    void Setup(ILevel& level) override;
    void ProcessOnLevelWin() override;
    void ProcessOnLevelLose() override;
    void ProcessOnExit() override;
    void HandleDebugWin() override {
        if (ActiveGameEvent()) _collected += 10;
    }
    bool MakeScoresPenalizable() override;

protected:
    [[nodiscard]] bool Accepts(GameEventBase& gameEvent) const override;
    [[nodiscard]] std::string_view EventClassName() const override { return "CompetitionGameEvent"; }
    /// Gives back what the first move put at stake.
    void RestorePenalizablePart();
    [[nodiscard]] CompetitionGameEvent* ActiveCompetition() const;
    /// A casual or side-map competition sends its score by itself: after a won level that counted something, and after
    /// every lost one.
    void SubmitIfAutomatic();

    Service<INetworkStatusObserver> _networkStatusObserver;
};

/// For side-map events: a win also completes the event's round.
class SideMapEventMatch3Manager : public CompetitionGameEventMatch3Manager {
public:
    [[nodiscard]] GameEventGameplayType GetGameplayType() const override { return GameEventGameplayType::SideMap; }
    void ProcessOnLevelWin() override;
};

/// For completion events: labels are spawned on new tiles, and each one destroyed counts.
class CompletionGameEventMatch3Manager : public GameEventMatch3ManagerBase {
public:
    [[nodiscard]] GameEventGameplayType GetGameplayType() const override { return GameEventGameplayType::Completion; }
    [[nodiscard]] bool IsPossibleToCollectGameEventScores() const override {
        return _canLevelsBeGathered && _spawnChance > 0;
    }
    void Setup(ILevel& level) override;
    void ProcessOnLevelWin() override;
    void Clear() override;

    [[nodiscard]] float SpawnChance() const { return _spawnChance; }

protected:
    [[nodiscard]] bool Accepts(GameEventBase& gameEvent) const override;
    [[nodiscard]] std::string_view EventClassName() const override { return "CompletionGameEvent"; }

private:
    float _spawnChance = 0;
};

/// For collection events: destroyed pieces of the current milestone's target count.
class DailyCollectGameEventMatch3Manager : public GameEventMatch3ManagerBase {
public:
    [[nodiscard]] bool IsNormalTileReskinGameEventType() const override { return false; }
    [[nodiscard]] GameEventGameplayType GetGameplayType() const override { return GameEventGameplayType::Collection; }
    void Setup(ILevel& level) override;
    void ProcessOnLevelWin() override;
    /// No more than the event takes of the current milestone's target.
    [[nodiscard]] int CollectedScores() const override;
    [[nodiscard]] std::optional<int> MostCollectablePieces() const override;

    /// What this level collects.
    MilestoneTarget MilestoneTarget = MilestoneTarget::None;

protected:
    [[nodiscard]] bool Accepts(GameEventBase& gameEvent) const override;
    [[nodiscard]] std::string_view EventClassName() const override { return "CollectionGameEvent"; }

private:
    /// What the event can still take, as points; none without an event.
    [[nodiscard]] std::optional<int> Room() const;

    /// The pieces that the event had room for when the attempt began. The win hands the points over as soon as it
    /// is known, before the board has played its last move and bonus time, which must count against this room and
    /// not against what the win left of it.
    std::optional<int> _mostCollectablePieces;
};

namespace GameEventMatch3ManagerFactory {
/// A fresh bridge for the highest-priority active event that may show on that screen.
[[nodiscard]] std::shared_ptr<GameEventMatch3ManagerBase> CreateManager(IGameEventManager& gameEventManager,
                                                                        ScreenType screenType);
}  // namespace GameEventMatch3ManagerFactory

}  // namespace QFN
