/*
 * Registers the badge and panel fields with the type builder, and turns a surplus of lives into
 * the badge's visibility and text.
 */
#include "economy/ui/topbar/ExtraLives.h"

#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"

namespace QFN {

void ExtraLivesNotice::Describe(TypeBuilder<ExtraLivesNotice>& type) {
    QFN_MEMBERS(_additionalLivesNotifier, _additionalLivesText, _additionalLivesTextFormat, _additionalLivesInfoPanel,
                _additionalLivesInfoPanelAnimator, _additionalLivesInfoPanelDisabledAnimState);
    type.Optional({"_additionalLivesInfoPanel", "_additionalLivesInfoPanelAnimator"});
}

void ExtraLivesNotice::ShowExtraLives(int surplus) {
    if (_additionalLivesNotifier) _additionalLivesNotifier->SetActive(surplus >= 1);
    // The format is a member string, so fmt parses it at run time and throws if it is malformed.
    // With the default "+{0}", a surplus of 3 reads "+3"; 0 or less empties the text.
    if (_additionalLivesText)
        _additionalLivesText->SetText(surplus >= 1 ? fmt::format(fmt::runtime(_additionalLivesTextFormat), surplus)
                                                   : "");
}

}  // namespace QFN
