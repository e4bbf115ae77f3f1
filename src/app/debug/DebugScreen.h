#pragma once

#include "ui/framework/screens/BaseScreensController.h"

namespace QFN {

class DebugViewPresenter : public ScreensViewPresenter {
    /// Hands the screen's DebugScreenController the view's context, and the close button's action as its exit.
    void OnContextInitialized(IContext& context) override;
};

/// Closing the debug screen returns to the screen before it.
class DebugScreenControllerWrapper : public BaseScreensController<DebugViewPresenter> {
    void OnCloseButtonClicked() override {
        Hide();
        ScreensBuilder->ShowPreviousScreen();
    }
};

}  // namespace QFN
