// The bridge between one match-3 level and the races that the player has joined.
#pragma once

#include <string>

namespace QFN {

class Level;
using ILevel = Level;

/// A fresh one for each level, registered in the level's context. The level calls it at the first move and at the
/// end; the board's playback sets it up and hands it the items that a collection race counts.
class IRaceEventMatch3Manager {
public:
    virtual ~IRaceEventMatch3Manager() = default;

    /// The debug win gives the races nothing.
    virtual void HandleDebugWin() = 0;
    virtual void ProcessOnLevelWin() = 0;
    /// When the board is first set up: fixes the races that this attempt plays for.
    virtual void Setup(ILevel& level) = 0;
    /// An end other than a win before the first move (false), or a failed shuffle after it (true).
    virtual void ProcessOnExit(bool isStartedLevelPlay) = 0;
    /// A loss after the first move, also by leaving a started level.
    virtual void ProcessOnLevelLose() = 0;
    /// Puts streak scores at stake; whether any race did so.
    virtual bool MakeEventsPenalizable() = 0;
    /// Whether losing now would reset a streak that the server knows.
    [[nodiscard]] virtual bool IsEventStreakBroken() const = 0;
    [[nodiscard]] virtual bool IsCollectEvent() const = 0;
    /// Items collected on the board, for every collection race.
    virtual void AddScore(int score) = 0;
    /// What the first collection race gained in this attempt; 0 without one.
    [[nodiscard]] virtual int GetScore() const = 0;
    /// The uid of the first collection race; empty without one.
    [[nodiscard]] virtual std::string GetEventUid() const = 0;
    virtual void ProcessOnFirstMove() = 0;
    /// Before an attempt is set up: it has made no move yet, as `Setup` says too.
    virtual void ForgetAttemptInPlay() = 0;
    /// Whether this attempt has made its first move, which counts it among the races' failed attempts until a win
    /// takes it back.
    [[nodiscard]] virtual bool IsLevelPlayStarted() const = 0;
    [[nodiscard]] virtual bool IsDoubleScoreActive(bool includeCurrentAttempt) const = 0;
};

}  // namespace QFN
