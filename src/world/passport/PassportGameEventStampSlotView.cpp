/*
 * Fills an empty stamp slot with its title and speech bubble, and shows or hides its parts
 * together.
 */
#include "world/passport/PassportGameEventStampSlotView.h"

#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"
#include "world/passport/PassportPageTools.h"

namespace QFN {

void PassportGameEventStampSlotView::Describe(TypeBuilder<PassportGameEventStampSlotView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_titleText, _speechBubbleButton, _staticParts);
    type.Optional({"_speechBubbleButton"});
}

void PassportGameEventStampSlotView::Setup(const std::string& titleText, SpeechBubbleActivator* speechBubble) {
    if (_titleText) _titleText->SetText(titleText);
    // The target is replaced at each Setup, even if the button already had one.
    if (_speechBubbleButton) _speechBubbleButton->Target = speechBubble;
}

void PassportGameEventStampSlotView::SetActiveSlotParts(bool active) {
    for (const auto& part : _staticParts) PassportPage::Toggle(part, active);
    // The button is optional and held apart from the static parts, so it is switched separately to
    // keep in step with them.
    if (_speechBubbleButton) _speechBubbleButton->GetNode().SetActive(active);
}

}  // namespace QFN
