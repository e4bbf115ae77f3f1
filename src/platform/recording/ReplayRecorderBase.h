// The screen recorder that films the end of a won level, as level play drives it.
#pragma once

#include <functional>
#include <string>

#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "engine/runtime/Object.h"

namespace QFN {

class Camera;
class Node;

/// `UMP` is a video file for a media player; `Internal` is the recorder's own preview.
QFN_ENUM(ReplayRecordingType, int, UMP = 0, Internal = 1);
QFN_ENUM(SharingResult, int, Dismissed = 0, Completed = 1, PossiblyCompleted = 2);

/// The data that goes with a shared video: text keys and values.
using ShareData = OrderedMap<std::string, std::string>;

/// What level play needs of a screen recorder. The app context holds the one in use. Callbacks that are empty are
/// skipped; every callback comes on the main thread.
class ReplayRecorderBase : public Object {
public:
    using Callback = std::function<void()>;
    using ShareCallback = std::function<void(SharingResult)>;

    virtual void Initialize(Camera* camera) = 0;
    /// It can record now.
    [[nodiscard]] virtual bool IsActive() const = 0;
    virtual void StartRecording(Callback onStarted, Callback onFailed) = 0;
    virtual void StopRecording(Callback onPreviewAvailable) = 0;
    /// False when the share could not even begin.
    virtual bool ShareVideo(ShareCallback callback, const std::string& messageId, const ShareData& data) = 0;
    /// The file or recording id; empty when there is none.
    [[nodiscard]] virtual std::string GetLastRecordingFile() = 0;
    virtual void DiscardLastVideo() = 0;
    [[nodiscard]] virtual ReplayRecordingType GetRecordingType() const { return ReplayRecordingType::UMP; }
    virtual void PauseRecording() {}
    virtual void UnpauseRecording() {}
    virtual void HideInternalPreview() {}
    virtual void ShowInternalPreview(Node& screen) {}
};

}  // namespace QFN
