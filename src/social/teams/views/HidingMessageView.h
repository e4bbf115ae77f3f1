#pragma once

#include "core/context/Service.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Node.h"
#include "platform/chat/ChatRecords.h"
#include "social/teams/views/IMessageView.h"

namespace QFN {

class AlphaGroup;
class Animator;

/// A row that plays its "Hide" motion before it goes, and hides by its alpha group.
class HidingMessageView : public ContextedUiBehaviour, public IMessageView {
public:
    static void Describe(TypeBuilder<HidingMessageView>& type);

    [[nodiscard]] Node& LayoutRect() const override { return *_root; }
    [[nodiscard]] const Chat::Message& Message() const override { return _message; }
    void SetVisible(bool visible) override;
    void Destroy() override;
    /// The end of the "Hide" motion.
    void HideAnimationEnded() { GetNode().Destroy(); }

protected:
    Ref<Animator> _hideAnimator;
    Ref<AlphaGroup> _rootCanvas;
    Ref<Node> _root;
    Chat::Message _message;
};

}  // namespace QFN
