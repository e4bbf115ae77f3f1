/*
 * Declares the builder through which screens are registered, shown and hidden; Register and Show
 * are private here and are reached through the two interfaces.
 */
#pragma once

#include "ui/framework/screens/IScreensBuilder.h"

namespace QFN {

class ScreensManager;

/// Knows each screen's controller, and falls back when a change fails. Owned by the global context.
class ScreensBuilder : public ContextService, public IScreensBuilder, public IScreenRegisterer {
public:
    void InitializeByContext(IContext& context) override;
    // Applies to screens created afterwards, since CreateView reads the context at that moment.
    void SetDefaultContext(IContext& context) override { _defaultContext = &context; }
    [[nodiscard]] ScreenType CurrenScreenType() const override;
    [[nodiscard]] ScreenType PreviousScreenType() const override { return _previousScreenType; }
    void Hide(IController& controller) override;

private:
    // What CreateView needs to make a screen. An empty viewConstructor is allowed and passes on a
    // null view.
    struct Registration {
        ControllerClass controller;
        std::function<ViewPresenter*()> viewConstructor;
    };
    using SetupAction = std::function<void(IController&)>;

    void Register(ScreenType type, ControllerClass controller, std::function<ViewPresenter*()> view) override;
    void Show(ScreenType type, CommandPtr transitionCommands, ScreenType fallbackScreen, SetupAction setup) override;
    std::shared_ptr<IController> CreateView(ScreenType type, const SetupAction& setup);
    void OnFailedScreenTransition();

    Ref<IContext> _defaultContext;
    Service<ScreensManager> _screensManager;
    std::map<ScreenType, Registration> _viewsFactory;
    // Set when a change is accepted, not when it is complete.
    ScreenType _previousScreenType = ScreenType::None;
    /// The previous screen again, should the running change fail.
    ScreenType _previousBeforeChange = ScreenType::None;
    // Shown after a failed change; with None the old screen simply stays.
    ScreenType _fallbackScreen = ScreenType::None;
};

}  // namespace QFN
