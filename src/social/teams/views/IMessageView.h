#pragma once

#include "platform/chat/ChatRecords.h"

namespace QFN {

class Animator;
class Node;

/// One row of the chat list.
class IMessageView {
public:
    virtual ~IMessageView() = default;

    [[nodiscard]] virtual Node& LayoutRect() const = 0;
    [[nodiscard]] virtual const Chat::Message& Message() const = 0;
    /// Rows out of sight draw nothing.
    virtual void SetVisible(bool visible) = 0;
    /// With the row's hide motion when it has one.
    virtual void Destroy() = 0;
};

/// A row that is seen leaves by its "Hide" motion, whose end calls HideAnimationEnded; any other goes at once.
void HideThenDestroy(Animator* animator, Node& node);

}  // namespace QFN
