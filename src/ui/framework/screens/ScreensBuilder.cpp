/*
 * Turns a request for a screen type into a change run by ScreensManager, from a map of registered
 * controller classes and view constructors. Show hands over a lookup instead of a finished
 * creator, as the manager may pick another screen than the one asked for. The creator calls
 * CreateView later, while the change is running. A failed change comes back through
 * OnFailedScreenTransition, so InitializeByContext has to run before the first Show.
 */
#include "ui/framework/screens/ScreensBuilder.h"

#include "ui/framework/screens/ScreensManager.h"

namespace QFN {
namespace {

constexpr ScreenType ScreensWithWallets = ScreenType::Map | ScreenType::WorldCityScreen | ScreenType::MainScreen;

}  // namespace

void IScreensBuilder::ShowPreviousScreen() {
    if (PreviousScreenType() != ScreenType::None) ShowScreen(PreviousScreenType());
}

void IScreensBuilder::ShowPreviousIfAnyOf(const std::function<void()>& fallbackDelegate,
                                          std::initializer_list<ScreenType> setOfTypes) {
    if (std::ranges::count(setOfTypes, PreviousScreenType()) > 0) return ShowPreviousScreen();
    if (fallbackDelegate) fallbackDelegate();
}

void ScreensBuilder::InitializeByContext(IContext& context) {
    _defaultContext = &context;
    context.Inject(_screensManager);
    _screensManager->OnFailedScreenTransition.Add(this, &ScreensBuilder::OnFailedScreenTransition);
}

ScreenType ScreensBuilder::CurrenScreenType() const { return _screensManager->GetCurrentScreenType(); }

void ScreensBuilder::Hide(IController& controller) { ScreensManager::HideScreen(controller); }

void ScreensBuilder::Register(ScreenType type, ControllerClass controller, std::function<ViewPresenter*()> view) {
    // A second registration of a type replaces the first.
    _viewsFactory.insert_or_assign(type, Registration{controller, std::move(view)});
}

void ScreensBuilder::Show(ScreenType type, CommandPtr transitionCommands, ScreenType fallbackScreen,
                          SetupAction setup) {
    // Read first, because ShowScreen sets the current type to the target at once.
    const ScreenType current = CurrenScreenType();
    const auto creatorOf = [&](ScreenType target) -> CreateScreenCommand::Operation {
        if (!_viewsFactory.contains(target)) return nullptr;
        return [builder = Ref(this), target, setup] { return builder->CreateView(target, setup); };
    };
    // A refused request leaves the fields below as they are, since they still belong to the
    // running change. Setting them after the call is early enough: the routine waits for the end
    // of the frame before it does anything that can fail.
    if (!_screensManager->ShowScreen(type, std::move(transitionCommands), creatorOf)) return;
    _previousBeforeChange = std::exchange(_previousScreenType, current);
    _fallbackScreen = fallbackScreen;
}

std::shared_ptr<IController> ScreensBuilder::CreateView(ScreenType type, const SetupAction& setup) {
    // The type is sure to be found: creatorOf gives out a creator only for registered types, and
    // none is ever removed.
    const auto& [controllerClass, viewConstructor] = _viewsFactory.at(type);
    const ControllerViewPtr pair = _screensManager->GetOrCreateController(
        type, controllerClass, *_defaultContext, viewConstructor ? viewConstructor() : nullptr);
    if (!pair) return nullptr;
    IController* controller = pair->Controller.get();
    controller->SetWalletWidgetState(HasAny(type, ScreensWithWallets) ? WalletWidgetState::HudDriven
                                                                      : WalletWidgetState::AlwaysHidden);
    if (setup) controller->DoWhenReady([controller, setup] { setup(*controller); });
    return pair->Controller;
}

void ScreensBuilder::OnFailedScreenTransition() {
    // Restored before the fallback is shown, because Show saves this value again for its own
    // change.
    _previousScreenType = _previousBeforeChange;
    if (_fallbackScreen != ScreenType::None) ShowScreen(_fallbackScreen);
}

}  // namespace QFN
