/*
 * Drives the capture service for the game's replay recorder: it turns config values into capture
 * settings, runs one recording under a fixed id and reports the outcome of a share. Capture
 * method, colour table and scale go straight to the capture, while the frame rates wait in members
 * until Initialize copies them into the recording's config. Exceptions from starting or sharing
 * are caught here and become a failure callback or a false result. Subscriptions made with the
 * context are taken back when it is released.
 */
#include "platform/recording/MegacoolRecorderWrapper.h"

#include "base/StackTrace.h"
#include "config/IConfig.h"
#include "config_records/AppRecords.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/localization/ILocalizationManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/system/Device.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

/// An enum from a settings text: a text that does not parse gives `fallback`, an empty or missing one the first value,
/// with a log.
template <class E>
E ParseSetting(const PBString& text, E fallback, bool logMissing = true) {
    if (text.empty()) {
        // `logMissing` silences only a missing text; one that is present but empty is logged in
        // both cases. A missing GifColorTable thus gives GifColorTableFixed with a log, a missing
        // CaptureMethod gives BLIT without one.
        if (text.HasValue() || logMissing) BDebug::LogError(LogCat::General, "Trying to parse null string to Enum");
        return EnumValues<E>().front();
    }
    return ParseEnum<E>(text).value_or(fallback);
}

/// The graphics of this machine count as OpenGL ES 3, which captures only what the screen shows.
bool IsOpenGlEs3() { return System<Device>().graphicsShaderLevel >= 30; }

}  // namespace

void MegacoolRecorderWrapper::InitializeByContext(IContext& context) {
    _locManager = context.TryResolve<ILocalizationManager>();
    _capture.shareOpened.Remove(this, &MegacoolRecorderWrapper::OnShareOpened);
    _capture.shareOpened.Add(this, &MegacoolRecorderWrapper::OnShareOpened);
    // The capture throws on StartRecording until this has run.
    _capture.Start();
    FollowConfig(context.Resolve<IConfig>(), this, &MegacoolRecorderWrapper::SetupMegacool);
    _capture.shareCompleted.Add(this, &MegacoolRecorderWrapper::OnShareCompleted);
    _capture.shareDismissed.Add(this, &MegacoolRecorderWrapper::OnShareDismissed);
    _capture.sharePossiblyCompleted.Add(this, &MegacoolRecorderWrapper::OnSharePossiblyCompleted);
}

void MegacoolRecorderWrapper::ReleaseByContext(IContext&) {
    _capture.shareOpened.Remove(this, &MegacoolRecorderWrapper::OnShareOpened);
    IConfig::OnConfigUpdated.Remove(this, &MegacoolRecorderWrapper::SetupMegacool);
    _capture.shareCompleted.Remove(this, &MegacoolRecorderWrapper::OnShareCompleted);
    _capture.shareDismissed.Remove(this, &MegacoolRecorderWrapper::OnShareDismissed);
    _capture.sharePossiblyCompleted.Remove(this, &MegacoolRecorderWrapper::OnSharePossiblyCompleted);
}

void MegacoolRecorderWrapper::SetupMegacool(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    // Updates that do not touch MiscConfig leave the current settings as they are.
    if (!updatedConfigs.Overlaps<PBConfig::MiscConfig>()) return;
    const auto misc = config.TryGetDefaultFromDictionary<PBConfig::MiscConfig>();
    if (!misc) BDebug::LogError(LogCat::General, "MiscConfig is null");
    const PBConfig::ReplayRecordingSettings* settings =
        misc && misc->ReplayRecordingSettings ? &*misc->ReplayRecordingSettings : nullptr;
    if (misc && !settings) BDebug::LogError(LogCat::General, "ReplayRecordingSettings is null");

    // Settings without a colour table lead to the fixed one, while no settings at all lead to the
    // dynamic one below.
    if (settings) {
        _capture.captureMethod = ParseSetting(settings->CaptureMethod, CaptureMethod::BLIT, false);
        _capture.colorTable = ParseSetting(settings->GifColorTable, GifColorTable::GifColorTableFixed);
        // Covers a factor left at 0: 0 and 0.05 both become 1. A negative one such as -0.5 is
        // kept, and the capture uses its size, 0.5.
        _capture.scaleFactor = std::abs(settings->ScaleFactor) < 0.1f ? 1.0 : settings->ScaleFactor;
        // 0 counts as not set. A negative rate passes here and is raised to 1 where the capture
        // uses it.
        _frameRate = settings->FrameRate == 0 ? 30 : settings->FrameRate;
        _playBackFrameRate = settings->PlaybackFrameRate == 0 ? 30 : settings->PlaybackFrameRate;
        _sharingStrategy = ParseSetting(settings->SharingStrategy, SharingStrategy::MEDIA);
    } else {
        _capture.captureMethod = CaptureMethod::BLIT;
        _capture.colorTable = GifColorTable::GifColorTableDynamic;
        _capture.scaleFactor = 1;
        _frameRate = _playBackFrameRate = 30;
        _sharingStrategy = SharingStrategy::MEDIA;
    }
    // Comes after both branches, since it overrides the configured method as well.
    if (IsOpenGlEs3()) _capture.captureMethod = CaptureMethod::SCREEN;
}

void MegacoolRecorderWrapper::Initialize(Camera*) {
    // The rates are copied, so a config update that comes later reaches recordings only with the
    // next Initialize.
    _recordingConfig = RecordingConfig{.recordingId = DefaultRecordingId,
                                       .frameRate = _frameRate,
                                       .maxFrames = MaxFrames,
                                       .overflowLatest = true,
                                       .lastFrameDelay = 0,
                                       .playbackFrameRate = _playBackFrameRate};
    _inited = true;
}

void MegacoolRecorderWrapper::StartRecording(Callback onStarted, Callback onFailed) {
    try {
        _capture.StartRecording(_recordingConfig);
        // Runs inside the try block, so an exception from this callback is logged and leads to
        // onFailed too.
        if (onStarted) onStarted();
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::General, "Exception in StartRecording: {} {}", error.what(), CurrentStackTrace());
        if (onFailed) onFailed();
    }
}

void MegacoolRecorderWrapper::PauseRecording() {
    // The capture counts a paused recording as open, so the flag is what tells a second pause
    // apart.
    if (_paused || !_capture.IsRecording()) return;
    _capture.PauseRecording();
    _paused = true;
}

void MegacoolRecorderWrapper::UnpauseRecording() {
    if (!_paused) return;
    // Starting again with the same id goes on with the frames already taken. If the recording was
    // stopped during the pause, only the flag is cleared and nothing restarts.
    if (_capture.IsRecording()) _capture.StartRecording(_recordingConfig);
    _paused = false;
}

void MegacoolRecorderWrapper::StopRecording(Callback onPreviewAvailable) {
    _capture.StopRecording();
    // Called before this method returns, as the frames are already in memory and need no
    // processing for a preview.
    if (onPreviewAvailable) onPreviewAvailable();
}

void MegacoolRecorderWrapper::DiscardLastVideo() { _capture.DeleteRecording(DefaultRecordingId); }

bool MegacoolRecorderWrapper::ShareVideo(ShareCallback callback, const std::string& messageId, const ShareData& data) {
    // Stored before the share starts, so it is in place whenever one of the share signals arrives.
    _onSharingDone = std::move(callback);
    try {
        _capture.Share({.recordingId = DefaultRecordingId,
                        .strategy = _sharingStrategy,
                        .message = _locManager ? _locManager->getLocalizedText(messageId) : messageId,
                        .data = data});
        // Says only that the share was started. Its outcome comes later through the callback.
        return true;
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::General, "Exception in ShareVideo: {} {}", error.what(), CurrentStackTrace());
        return false;
    }
}

void MegacoolRecorderWrapper::EndSharing(SharingResult result) {
    // The member is emptied before the call, so one share is answered once, and a callback that
    // starts another share can store a new one without losing it.
    if (auto done = std::exchange(_onSharingDone, {})) done(result);
}

void MegacoolRecorderWrapper::ShowInternalPreview(Node& screen) {
    // Showing the preview again on the same node uses the component already there and starts the
    // clip from the beginning.
    _preview = &screen.GetOrAdd<CapturePreview>();
    _preview->StartPreview(_capture, DefaultRecordingId);
}

void MegacoolRecorderWrapper::HideInternalPreview() {
    if (!_preview) return;
    // Only the playback ends; the component stays on its node for the next preview.
    _preview->StopPreview();
    _preview = {};
}

void MegacoolRecorderWrapper::OnShareOpened(const OpenedShare& share) {
    // Only a share that opened the player's first session is logged as an install.
    if (!share.isFirstSession) return;
    const auto text = [&](const char* key) {
        const auto found = share.data.find(key);
        // A key missing from the share's data is logged as an empty text.
        return found == share.data.end() ? std::string() : found->second;
    };
    Analytics::LogEvent(ReplayInstall(text("level_uid"), text("sender_uid")));
}

}  // namespace QFN
