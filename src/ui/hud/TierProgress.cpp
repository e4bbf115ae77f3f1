#include "ui/hud/TierProgress.h"

#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/progress/ProgressBar.h"

namespace QFN {

void TierProgress::Describe(TypeBuilder<TierProgress>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_progressBar, _text, _checkMark);
}

void TierProgress::Setup(int current, int goal) {
    const bool reached = current >= goal;
    _progressBar->SetProgress(goal > 0 ? std::min(1.0f, static_cast<float>(current) / goal) : 1);
    _text->SetRawText(fmt::format("{}/{}", std::min(current, goal), goal));
    _text->GetNode().SetActive(!reached);
    _checkMark->SetActive(reached);
}

}  // namespace QFN
