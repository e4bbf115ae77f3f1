/*
 * Keeps the path of one video file across runs and answers the recorder calls without filming.
 * Initialize reads the path back from the stored setting, and DiscardLastVideo drops the file, the
 * path and the setting together. The second recorder here keeps the callbacks it is given, and
 * turns down preview, share and file requests with a log line.
 */
#include "platform/recording/NatcorderRecordingWrapper.h"

#include "core/localization/ILocalizationManager.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/FileSystem.h"
#include "engine/system/Settings.h"
#include "log/BDebug.h"

namespace QFN {

void NatcorderRecordingWrapper::InitializeByContext(IContext& context) {
    _locManager = context.TryResolve<ILocalizationManager>();
}

void NatcorderRecordingWrapper::Initialize(Camera* camera) {
    _camera = camera;
    // Picks up a video that an earlier run left, so DiscardLastVideo can still delete it; before
    // this call there is no path to discard.
    _recordingFilePath = System<Settings>().GetString(LastRecordedVideoKey);
    _initialized = true;
}

void NatcorderRecordingWrapper::StartRecording(Callback onStarted, Callback) {
    if (onStarted) onStarted();
}

void NatcorderRecordingWrapper::StopRecording(Callback onPreviewAvailable) {
    // Deferred by a frame, so StopRecording has returned to its caller before the preview is
    // announced.
    CallNextFrame(this, [onPreviewAvailable = std::move(onPreviewAvailable)] {
        if (onPreviewAvailable) onPreviewAvailable();
    });
}

void NatcorderRecordingWrapper::DiscardLastVideo() {
    // An empty path means no video, so a second discard in a row touches neither disk nor
    // settings.
    if (_recordingFilePath.empty()) return;
    try {
        System<FileSystem>().Remove(_recordingFilePath);
    } catch (const FileError& error) {
        BDebug::LogWarning(LogCat::General, "Can't delete the last video: {}", error.what());
    }
    // Reached after a failed delete as well: the file then stays on disk, but its path is
    // forgotten and the next discard does not try again.
    _recordingFilePath.clear();
    System<Settings>().DeleteKey(LastRecordedVideoKey);
}

void ReplayKitRecorderWrapper::StartRecording(Callback onStarted, Callback onFailed) {
    _onRecordingStared = std::move(onStarted);
    _onRecordingFailed = std::move(onFailed);
}

bool ReplayKitRecorderWrapper::Preview() {
    BDebug::Log(LogCat::General, "Preview() : Preview is not available yet");
    return false;
}

bool ReplayKitRecorderWrapper::ShareVideo(ShareCallback, const std::string&, const ShareData&) {
    BDebug::Log(LogCat::General, "SharePreview() : Preview is not available yet");
    return false;
}

std::string ReplayKitRecorderWrapper::GetLastRecordingFile() {
    BDebug::Log(LogCat::General, "File not yet available. Please wait for ReplayKitRecordingState.Available status");
    // Empty is how the base class says that there is no recording.
    return {};
}

}  // namespace QFN
