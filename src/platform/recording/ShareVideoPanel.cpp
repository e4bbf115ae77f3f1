#include "platform/recording/ShareVideoPanel.h"

#include <stdexcept>

#include "core/context/IContext.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace QFN {

void ShareVideoPanel::Describe(TypeBuilder<ShareVideoPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_loadingIndicatorImage, _screenImage);
}

void ShareVideoPanel::Init(IContext& context) { _replayRecorder = context.TryResolve<ReplayRecorderBase>(); }

void ShareVideoPanel::Enable(ReplayRecordingType type, const std::string&) {
    if (type != ReplayRecordingType::Internal)
        throw std::out_of_range("[ShareVideoPanel] Only the recorder's own preview can be shown, not " +
                                ToString(type));
    SetActive(true);
    _loadingIndicatorImage->SetActive(false);
    if (_replayRecorder) _replayRecorder->ShowInternalPreview(_screenImage->GetNode());
}

void ShareVideoPanel::DisableAndClear() {
    if (_replayRecorder) _replayRecorder->HideInternalPreview();
    SetActive(false);
    _loadingIndicatorImage->SetActive(false);
}

}  // namespace QFN
