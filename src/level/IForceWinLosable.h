#pragma once

namespace QFN {

/// Short cuts to the end of a level: for developers, and `ForceWin` for a player who skips a win's celebration.
class IForceWinLosable {
public:
    virtual ~IForceWinLosable() = default;

    virtual void ForceWin() = 0;
    virtual void ForceLose() = 0;
    virtual void CollectGoals() = 0;
    /// Puts it on the clipboard.
    virtual void GetReplayData() = 0;
    virtual void SetOneMove() = 0;
    virtual void ShowOutOfMoves() = 0;
};

}  // namespace QFN
