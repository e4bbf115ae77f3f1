// What may follow the profile's new trophy when the player wins a stage.
#pragma once

namespace QFN {

class TamSprigProfile;

/// Told by the profile updater after it has counted the trophy and before it sends the profile. The leaderboard
/// manager implements it for the weekly board, and the global context holds it under this key as well.
class IStageWonListener {
public:
    virtual ~IStageWonListener() = default;

    /// `isStartedLevelPlay`: the attempt had begun, with its first move charged.
    virtual void OnStageWon(const TamSprigProfile& profile, bool isStartedLevelPlay) = 0;
};

}  // namespace QFN
