#pragma once

#include "core/commands/CommandBase.h"
#include "core/screens/ScreenType.h"
#include "ui/framework/views/BaseController.h"

namespace QFN {

/// The base of what a screen can be opened with.
struct BaseScreenParam {};

/// A screen's controller implements this for each kind of parameter that it takes.
template <class T>
class IControllerParams {
public:
    virtual ~IControllerParams() = default;
    /// Once the controller is ready, and before it is shown.
    virtual void Setup(const T& params) = 0;
};

/// How features change the screen. A request during a change is dropped. A change to a screen that nobody registered
/// runs its commands and then fails, leaving the player where they were.
class IScreensBuilder {
public:
    virtual ~IScreensBuilder() = default;

    /// Already the target while a change runs.
    [[nodiscard]] virtual ScreenType CurrenScreenType() const = 0;
    [[nodiscard]] virtual ScreenType PreviousScreenType() const = 0;

    /// The commands run behind the transition, before the controller is made; if they fail the game restarts. The
    /// fallback is shown if the screen's view or resources cannot be had.
    void ShowScreen(ScreenType type, CommandPtr transitionCommands = {}, ScreenType fallbackScreen = ScreenType::None) {
        Show(type, std::move(transitionCommands), fallbackScreen, {});
    }
    /// The controller must be an `IControllerParams<TParams>`.
    template <std::derived_from<BaseScreenParam> TParams>
    void ShowScreen(ScreenType type, TParams params, CommandPtr transitionCommands = {}) {
        Show(type, std::move(transitionCommands), ScreenType::None, [params](IController& controller) {
            // The globe may stand in for the screen that was asked for.
            if (auto* target = dynamic_cast<IControllerParams<TParams>*>(&controller)) target->Setup(params);
        });
    }
    void ShowPreviousScreen();
    /// Calls the fallback if the previous screen is none of these.
    void ShowPreviousIfAnyOf(const std::function<void()>& fallbackDelegate,
                             std::initializer_list<ScreenType> setOfTypes);

    virtual void Hide(IController& controller) = 0;
    /// The context that new controllers are given: the app's, from the login on.
    virtual void SetDefaultContext(IContext& context) = 0;

private:
    virtual void Show(ScreenType type, CommandPtr transitionCommands, ScreenType fallbackScreen,
                      std::function<void(IController&)> setup) = 0;
};

class IScreenRegisterer {
public:
    virtual ~IScreenRegisterer() = default;

    /// In place of an earlier one for that type.
    template <class TController>
    void RegisterView(ScreenType type) {
        Register(type, ControllerClass::Of<TController>(), {});
    }
    /// For a screen whose view exists before it is asked for.
    template <class TController>
    void RegisterScreenView(ScreenType type, std::function<ViewPresenter*()> viewConstructor) {
        Register(type, ControllerClass::Of<TController>(), std::move(viewConstructor));
    }

private:
    virtual void Register(ScreenType type, ControllerClass controller, std::function<ViewPresenter*()> view) = 0;
};

}  // namespace QFN
