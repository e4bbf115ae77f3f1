/*
 * Writes a row's text and visibility straight into its template's references, which must be set
 * before either call.
 */
#include "social/teams/views/SystemMessageView.h"

#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"
#include "social/teams/StreamChatClientManager.h"

namespace QFN {

void SystemMessageView::Describe(TypeBuilder<SystemMessageView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_rootCanvas, _root, _messageText);
}

void SystemMessageView::SetupText(const std::string& text) { _messageText->SetText(text); }

// Alpha 0 hides the row while its node stays active.
void SystemMessageView::SetVisible(bool visible) { _rootCanvas->alpha = visible ? 1 : 0; }

}  // namespace QFN
