#pragma once

#include "base/Enum.h"
#include "core/context/IContext.h"
#include "ui/framework/views/ViewPresenter.h"

namespace QFN {

class IModalsBuilder;
class IScreensBuilder;
class ITickable;
class ITickSystem;

QFN_ENUM(WalletWidgetState, int, AlwaysHidden, AlwaysVisible, HudDriven);

/// The logic of a screen or pop-up. Owned by the screens or modals manager; features keep a Ref. Derive from
/// BaseScreensController or BaseModalsController. The `On…` hooks are empty here, so an override need not call them.
class IController : public Object {
public:
    virtual void Init(IContext& previousContext);
    /// Null when the view could not be loaded.
    virtual void SetView(ViewPresenter* view);
    [[nodiscard]] ViewPresenter* GetView() const { return _view; }
    [[nodiscard]] virtual bool IsReady() const { return _view; }
    [[nodiscard]] bool IsVisible() const { return _view && _view->IsVisible(); }
    virtual void DisposeContext() {}

    /// At once when it is ready, else just before it is shown.
    void DoWhenReady(std::function<void()> action);
    void TriggerDoWhenReady();

    /// For the managers: a feature calls ShowModal, or the screens builder.
    virtual void Show();
    /// Two frames after a pop-up's Show.
    virtual void OnPostShow() {}
    virtual void Hide();
    virtual void OnDiscard() {}

    /// The waiting pop-up with the lowest goes first.
    [[nodiscard]] virtual int DisplayPriority() const { return 0; }
    [[nodiscard]] virtual bool ShouldHideHud() const { return true; }
    [[nodiscard]] virtual bool ShouldHideHudWhenPushed() const { return true; }
    [[nodiscard]] WalletWidgetState GetWalletWidgetState() const { return _walletState; }
    void SetWalletWidgetState(WalletWidgetState state) { _walletState = state; }

    Signal<> Shown;
    Signal<> OnClose;

protected:
    virtual void OnContextInitialized() {}
    virtual void OnShow() {}
    /// Also for a controller that was never shown, and so may have no view.
    virtual void OnHide() {}
    virtual void OnCloseButtonClicked() { Hide(); }
    /// Ticks while the controller is shown, from the next Show on.
    void RegisterTickable(ITickable* tickable);

    Service<IModalsBuilder> ModalsBuilder;
    Service<IScreensBuilder> ScreensBuilder;

private:
    /// Keeps the view under its own class.
    virtual void BindView(ViewPresenter* view) = 0;

    Ref<ViewPresenter> _view;
    WalletWidgetState _walletState = WalletWidgetState::AlwaysHidden;
    Service<ITickSystem> _tickSystem;
    std::vector<Ref<ITickable>> _tickables;
    std::vector<std::function<void()>> _cachedDoWhenReadyAction;
};

/// A controller whose view is a `T`: a presenter, or an interface that several presenters implement.
template <class T, class Base = IController>
class BaseController : public Base {
public:
    [[nodiscard]] static bool Accepts(ViewPresenter* view) { return dynamic_cast<T*>(view) != nullptr; }

protected:
    Ref<T> View;

private:
    void BindView(ViewPresenter* view) final { View = dynamic_cast<T*>(view); }
};

/// How a builder makes one kind of controller.
struct ControllerClass {
    template <class TController>
    [[nodiscard]] static ControllerClass Of() {
        return {&typeid(TController), [] { return std::shared_ptr<IController>(new TController()); },
                &TController::Accepts};
    }

    const std::type_info* type;
    std::shared_ptr<IController> (*create)();
    bool (*acceptsView)(ViewPresenter*);
};

}  // namespace QFN
