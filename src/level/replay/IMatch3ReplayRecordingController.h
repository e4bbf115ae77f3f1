#pragma once

#include <functional>
#include <string>
#include <utility>

#include "board/render/LevelLinks.h"
#include "platform/recording/ReplayRecorderBase.h"
#include "util/RewardsUtility.h"

namespace QFN {

class Match3ReplayConditionBase;

/// The video of a won level, as the level's screen, its playback and its success pop-up drive it.
class IMatch3ReplayRecordingController : public Match3::IVictoryRecording {
public:
    /// At the start of each attempt.
    virtual void InitialEvaluate() = 0;
    /// When a win is predicted: records when recording is allowed and a reason holds.
    virtual void TryStartRecording() = 0;
    [[nodiscard]] virtual bool WasRecordingRequested() const = 0;
    virtual void StopRecordingIfNeeded(std::function<void()> onPreviewAvailable = {}) = 0;
    [[nodiscard]] virtual std::pair<ReplayRecordingType, std::string> GetLastRecordingData() const = 0;
    virtual void ShareVideo(std::function<void(SharingResult)> callback) = 0;
    /// None when nothing was recorded.
    [[nodiscard]] virtual const Match3ReplayConditionBase* GetChosenReason() const = 0;
    /// A video was offered: no other is recorded while the app runs.
    virtual void SetAsUsed() = 0;
    virtual void UnpauseRecording() = 0;
    virtual void GiveSharingReward() = 0;
    [[nodiscard]] virtual const RewardMap& GetSharingReward() const = 0;
};

}  // namespace QFN
