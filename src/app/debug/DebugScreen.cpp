/*
 * Initialises the debug screen's controller once the view has its context; a node without that
 * component is left alone.
 */
#include "app/debug/DebugScreen.h"

#include "app/debug/DebugScreenController.h"

namespace QFN {

void DebugViewPresenter::OnContextInitialized(IContext& context) {
    if (auto* screen = GetNode().Get<DebugScreenController>())
        screen->Init(context, Bind(this, [this] { OnCloseButtonClick(); }));
}

}  // namespace QFN
