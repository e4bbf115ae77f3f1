// The bridge between one match-3 level and the live-ops event that it plays for.
#pragma once

#include "engine/runtime/Signal.h"
#include "liveops/events/GameEventBase.h"
#include "match3/model/TileTypes.h"

namespace QFN {

class Level;
using ILevel = Level;

/// A fresh one for each level, registered in the level's context; the board, the renderer and the level's screens
/// resolve it there. On a win it hands the points collected to the event.
class IGameEventMatch3Manager {
public:
    virtual ~IGameEventMatch3Manager() = default;

    /// Whether a plain tile colour wears the event's skin on this level.
    [[nodiscard]] virtual bool IsNormalTileReskinGameEventType() const = 0;
    [[nodiscard]] virtual Match3::TileKinds NormalTileSelectedForReskinOnThisLevel() const = 0;
    virtual void SetNormalTileSelectedForReskinOnThisLevel(Match3::TileKinds kind) = 0;
    /// Null when the level plays for no event.
    [[nodiscard]] virtual GameEventBase* ActiveGameEvent() const = 0;
    /// Empty when the level plays for no event.
    [[nodiscard]] virtual std::string ActiveGameEventUid() const = 0;
    /// What the last win handed over.
    [[nodiscard]] virtual int LastCollectedScores() const = 0;
    /// What this attempt has collected so far, doubled by a double-score streak.
    [[nodiscard]] virtual int CollectedScores() const = 0;
    /// The event score that leaving now would lose.
    [[nodiscard]] virtual int ScoresThatWouldBeLost() const = 0;
    [[nodiscard]] virtual bool WillCompetitionProgressBeLost() const = 0;
    [[nodiscard]] virtual bool IsPossibleToCollectGameEventScores() const = 0;
    /// Before the board is made: decides the level's event.
    virtual void Setup(ILevel& level) = 0;
    virtual void ProcessOnLevelWin() = 0;
    virtual void ProcessOnLevelLose() = 0;
    virtual void HandleDebugWin() = 0;
    virtual void AddGameEventScore(int score) = 0;
    /// The most pieces that this attempt can give its event, as it stood when the attempt began, for an event that
    /// takes no more than that; none for an event that takes all.
    [[nodiscard]] virtual std::optional<int> MostCollectablePieces() const { return std::nullopt; }
    [[nodiscard]] virtual GameEventGameplayType GetGameplayType() const = 0;
    /// Raised when Setup has decided the level's event.
    Signal<> OnSetupEvent;
    /// Left without a move, or by a shuffle that failed.
    virtual void ProcessOnExit() = 0;
    /// At the first move: whether the event's points are now at stake.
    virtual bool MakeScoresPenalizable() = 0;
    virtual void ProcessOnFirstMove() = 0;
    /// Whether this attempt has made its first move, which counts it among the event's failed attempts until a win
    /// takes it back.
    [[nodiscard]] virtual bool IsLevelPlayStarted() const = 0;
};

/// Which events a level carries, and how many labels each gets, in the order applied.
class GameEventMatch3LabelCounters {
public:
    struct Counter {
        std::string EventUid;
        int Count = 0;
    };

    [[nodiscard]] const std::vector<Counter>& Counters() const { return _counters; }
    [[nodiscard]] bool HasAny() const {
        return std::ranges::any_of(_counters, [](const Counter& counter) { return counter.Count >= 1; });
    }
    /// Null when the level carries nothing for that event.
    [[nodiscard]] const Counter* Find(std::string_view eventUid) const {
        const auto found = std::ranges::find(_counters, eventUid, &Counter::EventUid);
        return found == _counters.end() ? nullptr : &*found;
    }

    class Builder;

private:
    std::vector<Counter> _counters;
};

}  // namespace QFN
