#pragma once

#include <memory>
#include <vector>

#include "core/context/IContext.h"
#include "level/replay/IMatch3ReplayRecordingController.h"
#include "level/replay/ReplayConditions.h"

namespace QFN {

class IConfig;
class ILevelSkipper;
class INetworkStatusObserver;
class IUIWalletManager;
class Level;
class LockManager;
class WalletManager;

/// Decides whether the end of a won level is filmed, drives the recorder through the end and the success pop-up,
/// shares the video and pays for sharing it. Made once by the level's controller and registered in every level's
/// context; at most one video is offered while the app runs.
class Match3ReplayRecordingController : public ContextService, public IMatch3ReplayRecordingController {
public:
    static constexpr auto ReplayLocKey = "replay";
    static constexpr auto WinRecordingLocKey = "WIN_RECORDING_KEY";

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    void InitialEvaluate() override;
    void TryStartRecording() override;
    [[nodiscard]] bool WasRecordingRequested() const override { return _recordingStartSuccess; }
    void StopRecordingIfNeeded(std::function<void()> onPreviewAvailable = {}) override;
    [[nodiscard]] std::pair<ReplayRecordingType, std::string> GetLastRecordingData() const override;
    void ShareVideo(std::function<void(SharingResult)> callback) override;
    [[nodiscard]] const Match3ReplayConditionBase* GetChosenReason() const override { return _chosenCondition; }
    void SetAsUsed() override { _doneOnceThisSession = true; }
    void PauseRecording() override;
    void UnpauseRecording() override;
    void GiveSharingReward() override;
    [[nodiscard]] const RewardMap& GetSharingReward() const override { return _rewardsForSharing; }

    [[nodiscard]] const std::vector<std::unique_ptr<Match3ReplayConditionBase>>& Reasons() const {
        return _reasonsToLaunchReplay;
    }
    /// For tests, which play many sessions in one process.
    static void ForgetSession() { _doneOnceThisSession = false; }

private:
    [[nodiscard]] bool IsRecordingAllowed();
    void OnRecordingStarted();

    Service<ReplayRecorderBase> _replayRecorder;
    Service<INetworkStatusObserver> _networkStatusObserver;
    Service<ILevelSkipper> _levelSkipper;
    Service<WalletManager> _walletManager;
    Service<IConfig> _config;
    Service<IUIWalletManager> _uiWalletManager;
    std::vector<std::unique_ptr<Match3ReplayConditionBase>> _reasonsToLaunchReplay;
    bool _recordingStarted = false;
    bool _recordingStartSuccess = false;
    std::string _lastRecordedFilePath;
    std::shared_ptr<Level> _level;
    bool _replayLocked = false;
    static inline bool _doneOnceThisSession = false;
    const Match3ReplayConditionBase* _chosenCondition = nullptr;
    RewardMap _rewardsForSharing;
    Service<LockManager> _lockManager;
};

}  // namespace QFN
