/*
 * Films the end of a won level at most once per run of the app, then shares the clip and pays for
 * sharing it. InitializeByContext resets the state of the previous level and rebuilds the list of
 * reasons; InitialEvaluate has to run at the start of an attempt and TryStartRecording at the
 * predicted win, where the first reason that holds is chosen. That choice later supplies the share
 * message and the analytics item. StopRecordingIfNeeded ends the recording and fills in the file
 * path that GetLastRecordingData returns.
 */
#include "level/replay/Match3ReplayRecordingController.h"

#include "account/level/Level.h"
#include "account/player/IPlayerManager.h"
#include "config/IConfig.h"
#include "config_records/AppRecords.h"
#include "config_tables/SystemTables.h"
#include "core/AppDefinesConverter.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "economy/wallet/WalletTransactionController.h"
#include "engine/render/Camera.h"
#include "level/replay/DebugMatch3Settings.h"
#include "level/screen/LevelRevealer.h"
#include "level/screen/Match3ResourceProvider.h"
#include "log/BDebug.h"
#include "net/NetworkStatusManager.h"
#include "ui/framework/locks/LockManager.h"

namespace QFN {

void Match3ReplayRecordingController::InitializeByContext(IContext& context) {
    // A level played without the app's services (a test's, the editor's) has no recorder, and records nothing.
    context.Inject(_walletManager, _replayRecorder, _networkStatusObserver, _lockManager);
    // The services taken with TryResolve may be absent, so they are tested for null before each
    // use.
    _levelSkipper = context.TryResolve<ILevelSkipper>();
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    _level = context.Resolve<IPlayerManager>().CurrentLevel();
    _replayRecorder->Initialize(context.TryResolve<Camera>(Match3Constants::LevelCameraTag));
    // The controller outlives a level, so the clip, flags, path and choice of the level before are
    // dropped here.
    _replayRecorder->DiscardLastVideo();
    _recordingStarted = _recordingStartSuccess = false;
    _lastRecordedFilePath.clear();
    // This is a raw pointer to an object that the list below owns, so it must be reset whenever
    // the list is rebuilt.
    _chosenCondition = nullptr;
    _reasonsToLaunchReplay.clear();
    // The order of insertion is the priority. A win on the last move that also tops the
    // leaderboard is reported as "last_move", because that reason comes before "top_carousel".
    if (AppDefinesConverter::QfnDebug) _reasonsToLaunchReplay.push_back(std::make_unique<DebugCondition>());
    _reasonsToLaunchReplay.push_back(std::make_unique<VeryLastMoveCondition>(context));
    _reasonsToLaunchReplay.push_back(std::make_unique<HighestRecordCondition>(context));
    _reasonsToLaunchReplay.push_back(std::make_unique<FinalLevelCondition>(context));
    _config = context.Link<IConfig>();
}

void Match3ReplayRecordingController::ReleaseByContext(IContext&) {
    if (_replayRecorder) _replayRecorder->DiscardLastVideo();
}

void Match3ReplayRecordingController::InitialEvaluate() {
    for (const auto& reason : _reasonsToLaunchReplay) reason->InitialEvaluate();
}

// Besides answering, this refreshes _replayLocked. A missing system config counts as locked, just
// as a config with replays turned off does.
bool Match3ReplayRecordingController::IsRecordingAllowed() {
    const auto system = _config->TryGetDefaultFromDictionary<FBConfig::SystemConfig>();
    _replayLocked = _lockManager->IsLocked(ReplayLocKey, LockItemType::Other) || !(system && system.ReplayEnabled());
    const bool allowed = _replayRecorder->IsActive() && _networkStatusObserver->IsNetworkReachable() && _level &&
                         !_level->IsTradingCardLevel() && !_level->IsWonderLevel() && !_replayLocked &&
                         !_doneOnceThisSession;
    // In a debug build the switch overrides every condition above, including the network, the lock
    // and the limit of one video per run.
    return allowed || (AppDefinesConverter::QfnDebug && DebugMatch3Settings::IsDebugRecording());
}

void Match3ReplayRecordingController::TryStartRecording() {
    if (!IsRecordingAllowed()) return;
    // Each reason is evaluated afresh, overwriting its result from an earlier attempt, before the
    // first satisfied one is looked for.
    for (const auto& reason : _reasonsToLaunchReplay) reason->FinalEvaluate();
    const auto chosen = std::ranges::find_if(_reasonsToLaunchReplay, [](const auto& r) { return r->IsSatisfied(); });
    if (chosen == _reasonsToLaunchReplay.end()) return;
    // The flags are set before the recorder is called, so that its failure callback can clear them
    // even if it runs inside StartRecording. Set afterwards, they would hide such a failure.
    _recordingStarted = _recordingStartSuccess = true;
    _chosenCondition = chosen->get();
    _replayRecorder->StartRecording(Bind(this, [this] { OnRecordingStarted(); }),
                                    Bind(this, [this] { _recordingStarted = _recordingStartSuccess = false; }));
}

void Match3ReplayRecordingController::OnRecordingStarted() {
    // Skipping stays blocked while the end is filmed; PauseRecording lifts the block.
    if (_levelSkipper) _levelSkipper->BlockSkippingWithLocalizedText(WinRecordingLocKey);
    const auto misc = _config->TryGetDefaultFromDictionary<PBConfig::MiscConfig>();
    // A missing, empty or unreadable reward does not stop the recording; _rewardsForSharing is
    // then simply not assigned here.
    if (!misc || !misc->MiscRewards || misc->MiscRewards->ReplaySharingReward.empty()) return;
    if (auto reward = RewardsUtility::RewardStringToDict(misc->MiscRewards->ReplaySharingReward))
        _rewardsForSharing = std::move(*reward);
}

// The callback runs in either case: at once when nothing is being recorded, otherwise after the
// recorder has finished and the file path is known.
void Match3ReplayRecordingController::StopRecordingIfNeeded(std::function<void()> onPreviewAvailable) {
    _recordingStartSuccess = false;
    if (!_recordingStarted) {
        if (onPreviewAvailable) onPreviewAvailable();
        return;
    }
    // Cleared before the recorder is stopped, so a second call takes the early branch above and
    // does not stop it twice.
    _recordingStarted = false;
    _replayRecorder->StopRecording(Bind(this, [this, onPreviewAvailable = std::move(onPreviewAvailable)] {
        _lastRecordedFilePath = _replayRecorder->GetLastRecordingFile();
        if (onPreviewAvailable) onPreviewAvailable();
    }));
}

// The path is empty until the recorder has confirmed the stop.
std::pair<ReplayRecordingType, std::string> Match3ReplayRecordingController::GetLastRecordingData() const {
    return {_replayRecorder ? _replayRecorder->GetRecordingType() : ReplayRecordingType::UMP, _lastRecordedFilePath};
}

void Match3ReplayRecordingController::ShareVideo(std::function<void(SharingResult)> callback) {
    // Where nothing can be shared the caller still gets an answer, so a screen waiting for the
    // result is not left hanging.
    if (AppDefinesConverter::EditorBuild || AppDefinesConverter::StandaloneBuild || !_chosenCondition ||
        !_replayRecorder) {
        if (callback) callback(SharingResult::PossiblyCompleted);
        return;
    }
    ShareData data;
    data["level_uid"] = _level ? std::string(_level->Config().Uid()) : std::string();
    _replayRecorder->ShareVideo(std::move(callback), _chosenCondition->GetFennecShareExternalText(), data);
}

// UnpauseRecording resumes the recorder but does not block skipping again.
void Match3ReplayRecordingController::PauseRecording() {
    if (_replayRecorder) _replayRecorder->PauseRecording();
    if (_levelSkipper) _levelSkipper->UnblockSkipping();
}

void Match3ReplayRecordingController::UnpauseRecording() {
    if (_replayRecorder) _replayRecorder->UnpauseRecording();
}

void Match3ReplayRecordingController::GiveSharingReward() {
    // An invalid reward pays nothing and is logged as a list such as "a=5,b=1".
    if (!RewardsUtility::IsRewardValid(_rewardsForSharing)) {
        std::string shown;
        for (const auto& [uid, amount] : _rewardsForSharing)
            shown += fmt::format("{}{}={}", shown.empty() ? "" : ",", uid, amount);
        BDebug::LogError(LogCat::General, "Reward {} is not valid", shown);
        return;
    }
    _walletManager->TransactionController().MakeTransaction(
        Transaction()
            .Earn(_rewardsForSharing)
            .SetAnalyticsData("share", "win_preview", _chosenCondition ? _chosenCondition->GetTypeName() : "")
            .AddTag(TransactionTag::Sharing));
    // Picks the payment up by its tag, so this tag has to match the one set on the transaction.
    if (_uiWalletManager) _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::Sharing);
}

}  // namespace QFN
