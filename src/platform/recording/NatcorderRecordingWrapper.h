// A recorder of video files that captures nothing yet; the app registers the gameplay capture instead.
#pragma once

#include "core/context/IContext.h"
#include "platform/recording/ReplayRecorderBase.h"

namespace QFN {

class ILocalizationManager;

/// Remembers the path of the last video file in the stored setting "LAST_RECORDED_VIDEO" and deletes that file when
/// a level discards it. Recording starts and stops at once and films nothing; sharing shares nothing.
class NatcorderRecordingWrapper : public ReplayRecorderBase, public IContextInitializable {
public:
    static constexpr auto LastRecordedVideoKey = "LAST_RECORDED_VIDEO";

    void InitializeByContext(IContext& context) override;

    void Initialize(Camera* camera) override;
    [[nodiscard]] bool IsActive() const override { return _initialized; }
    void StartRecording(Callback onStarted, Callback onFailed) override;
    void StopRecording(Callback onPreviewAvailable) override;
    bool ShareVideo(ShareCallback, const std::string&, const ShareData&) override {
        return !_recordingFilePath.empty();
    }
    [[nodiscard]] std::string GetLastRecordingFile() override { return _recordingFilePath; }
    void DiscardLastVideo() override;

private:
    Camera* _camera = nullptr;
    std::string _recordingFilePath;
    bool _initialized = false;
    Service<ILocalizationManager> _locManager;
};

/// The recorder of another platform, kept for it: it is never available here, so nothing is recorded.
class ReplayKitRecorderWrapper : public ReplayRecorderBase, public IContextInitializable, public IContextReleasable {
public:
    void InitializeByContext(IContext&) override {}
    void ReleaseByContext(IContext&) override {}

    void Initialize(Camera*) override {}
    [[nodiscard]] bool IsActive() const override { return _isAvailable; }
    [[nodiscard]] bool IsInternalActive() const { return _ready; }
    void StartRecording(Callback onStarted, Callback onFailed) override;
    void StopRecording(Callback onPreviewAvailable) override {
        _onPreviewBecameAvailable = std::move(onPreviewAvailable);
    }
    [[nodiscard]] bool Preview();
    bool ShareVideo(ShareCallback, const std::string&, const ShareData&) override;
    [[nodiscard]] std::string GetLastRecordingFile() override;
    void DiscardLastVideo() override {}

private:
    bool _ready = false;
    bool _isAvailable = false;
    Callback _onRecordingFailed, _onPreviewBecameAvailable, _onRecordingStared;
};

}  // namespace QFN
