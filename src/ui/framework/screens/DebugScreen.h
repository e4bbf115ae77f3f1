#pragma once

#include "ui/framework/screens/BaseScreensController.h"

namespace QFN {

class DebugViewPresenter : public ScreensViewPresenter {
    void OnContextInitialized(IContext& context) override {
        // TODO(DebugScreenController): Init the one on this node with the context, and OnCloseButtonClick as its exit;
        // give it the template "DebugScreen"
    }
};

/// Closing the debug screen returns to the screen before it.
class DebugScreenControllerWrapper : public BaseScreensController<DebugViewPresenter> {
    void OnCloseButtonClicked() override {
        Hide();
        ScreensBuilder->ShowPreviousScreen();
    }
};

}  // namespace QFN
