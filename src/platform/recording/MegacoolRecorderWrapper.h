// The recorder of won levels over the gameplay capture service.
#pragma once

#include "core/context/IContext.h"
#include "platform/recording/GameplayCapture.h"
#include "platform/recording/ReplayRecorderBase.h"

namespace QFN {

class IConfig;
class ILocalizationManager;
class UpdatedConfigs;

/// Films the end of a won level into one recording, "default_recording_id", which every level deletes before it
/// starts; previews it on the success pop-up and shares it with a message. Registered in the app context as
/// `ReplayRecorderBase`; its capture settings follow `MiscConfig`.
class MegacoolRecorderWrapper : public ReplayRecorderBase, public IContextInitializable, public IContextReleasable {
public:
    static constexpr auto DefaultRecordingId = "default_recording_id";
    static constexpr int MaxFrames = 900;

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;
    void SetupMegacool(IConfig& config, const UpdatedConfigs& updatedConfigs);

    void Initialize(Camera* camera) override;
    /// Initialised, with a screen to film: a run without a shown window records nothing.
    [[nodiscard]] bool IsActive() const override { return _inited && GameplayCapture::CanFilm(); }
    void StartRecording(Callback onStarted, Callback onFailed) override;
    void StopRecording(Callback onPreviewAvailable) override;
    bool ShareVideo(ShareCallback callback, const std::string& messageId, const ShareData& data) override;
    [[nodiscard]] std::string GetLastRecordingFile() override { return DefaultRecordingId; }
    void DiscardLastVideo() override;
    [[nodiscard]] ReplayRecordingType GetRecordingType() const override { return ReplayRecordingType::Internal; }
    void PauseRecording() override;
    void UnpauseRecording() override;
    void HideInternalPreview() override;
    void ShowInternalPreview(Node& screen) override;

    [[nodiscard]] GameplayCapture& Capture() { return _capture; }
    [[nodiscard]] int FrameRate() const { return _frameRate; }
    [[nodiscard]] int PlaybackFrameRate() const { return _playBackFrameRate; }
    [[nodiscard]] SharingStrategy CurrentSharingStrategy() const { return _sharingStrategy; }
    [[nodiscard]] bool IsPaused() const { return _paused; }

private:
    void OnShareCompleted() { EndSharing(SharingResult::Completed); }
    void OnShareDismissed() { EndSharing(SharingResult::Dismissed); }
    void OnSharePossiblyCompleted() { EndSharing(SharingResult::PossiblyCompleted); }
    void EndSharing(SharingResult result);
    void OnShareOpened(const OpenedShare& share);

    GameplayCapture _capture;
    Service<ILocalizationManager> _locManager;
    bool _inited = false;
    RecordingConfig _recordingConfig;
    int _frameRate = 0;
    int _playBackFrameRate = 0;
    SharingStrategy _sharingStrategy = SharingStrategy::MEDIA;
    bool _paused = false;
    ShareCallback _onSharingDone;
    Ref<CapturePreview> _preview;
};

}  // namespace QFN
