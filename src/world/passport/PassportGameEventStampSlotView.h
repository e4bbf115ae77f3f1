#pragma once

#include "account/player/GameEventTypes.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"
#include "world/passport/PassportModal.h"

namespace QFN {

class SpeechBubbleActivator;
class SpeechBubbleTriggerButton;

/// The empty place under a stamp, shown where the event has no picture.
class PassportGameEventStampSlotView : public Component {
public:
    static void Describe(TypeBuilder<PassportGameEventStampSlotView>& type);

    void Setup(const std::string& titleText, SpeechBubbleActivator* speechBubble);
    void SetActiveSlotParts(bool active);

private:
    Ref<Text> _titleText;
    Ref<SpeechBubbleTriggerButton> _speechBubbleButton;
    std::vector<Ref<Node>> _staticParts;
};

}  // namespace QFN
