#pragma once

#include <functional>

#include "social/teams/ui/ISocialViewPresenter.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

/// The social pop-up's controller: the team service opens it, and hears when it hides.
class SocialModalController : public BaseModalsController<ISocialViewPresenter> {
public:
    using IModalsController::Setup;
    /// Called once, at the next hide.
    void Setup(std::function<void()> hideCallback) { _hideCallback = std::move(hideCallback); }

protected:
    void OnHide() override;

private:
    std::function<void()> _hideCallback;
};

}  // namespace QFN
