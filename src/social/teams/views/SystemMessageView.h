/*
 * Keeps a copy of a chat record beside the text drawn for it, and answers the message view
 * interface from that copy and its own node.
 */
#pragma once

#include "core/context/Service.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Node.h"
#include "platform/chat/ChatRecords.h"
#include "social/teams/views/IMessageView.h"

namespace QFN {

class AlphaGroup;
class Text;

/// A line of the team's history: created, joined, left, kicked, admin rights, new name or description.
class SystemMessageView : public Component, public IMessageView {
public:
    static void Describe(TypeBuilder<SystemMessageView>& type);

    // Stores the record alone; the visible line comes from SetupText, so a new row needs both
    // calls.
    void Setup(const Chat::Message& message) { _message = message; }
    void SetupText(const std::string& text);

    [[nodiscard]] Node& LayoutRect() const override { return *_root; }
    [[nodiscard]] const Chat::Message& Message() const override { return _message; }
    void SetVisible(bool visible) override;
    // Ends the whole node and this component with it, so the view must not be used afterwards.
    void Destroy() override { GetNode().Destroy(); }

private:
    Ref<AlphaGroup> _rootCanvas;
    Ref<Node> _root;
    Ref<Text> _messageText;
    Chat::Message _message;
};

}  // namespace QFN
