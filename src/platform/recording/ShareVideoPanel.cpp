#include "platform/recording/ShareVideoPanel.h"

#include <algorithm>
#include <stdexcept>

#include "core/context/IContext.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace QFN {

void ShareVideoPanel::Describe(TypeBuilder<ShareVideoPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_loadingIndicatorImage, _screenImage, _largestFilm, _filmInset);
}

void ShareVideoPanel::Init(IContext& context) { _replayRecorder = context.TryResolve<ReplayRecorderBase>(); }

void ShareVideoPanel::Enable(ReplayRecordingType type, const std::string&) {
    if (type != ReplayRecordingType::Internal)
        throw std::out_of_range("[ShareVideoPanel] Only the recorder's own preview can be shown, not " +
                                ToString(type));
    FitToFilm();
    SetActive(true);
    _loadingIndicatorImage->SetActive(false);
    if (_replayRecorder) _replayRecorder->ShowInternalPreview(_screenImage->GetNode());
}

void ShareVideoPanel::FitToFilm() {
    // The recorder films the screen and keeps its proportions, so a wide window makes a wide film: a phone's frame
    // around it would leave it a band between two empty ones.
    const Vec2 screen = Screen::Size();
    if (screen.x <= 0 || screen.y <= 0) return;
    const float scale = std::min(_largestFilm.x / screen.x, _largestFilm.y / screen.y);
    GetNode().SetSize(screen * scale + Vec2(2 * _filmInset));
}

void ShareVideoPanel::DisableAndClear() {
    if (_replayRecorder) _replayRecorder->HideInternalPreview();
    SetActive(false);
    _loadingIndicatorImage->SetActive(false);
}

}  // namespace QFN
