#pragma once

#include "core/context/Service.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

namespace QFN {

class IPalette;
class IThemeManager;
class PaletteApplier;
class Button;
class Node;
class GenericResourceProvider;
class IAssetsManager;
class IContext;
class ILocalizationManager;
class IResourceCache;
class ScopedContext;

/// What a screen or pop-up looks like: the component on its template's root, driven by its controller. It wakes, is
/// switched off, and then gets its context. The `On…` hooks are empty here, so an override need not call them.
class ViewPresenter : public Component {
public:
    static void Describe(TypeBuilder<ViewPresenter>& type);

    virtual void Init(IContext& previousContext);
    virtual void Show();
    virtual void Hide();
    [[nodiscard]] bool IsVisible() const;
    void SetGoActive(bool active) { SetActive(active); }
    virtual void SetTransparency(float transparency) {}

    /// For a view that loads content: a change of screen waits for it.
    [[nodiscard]] virtual bool IsReady() const { return true; }
    virtual void ReportWhyNotReady() const {}
    virtual void ReportWhyReady() const {}
    virtual void CacheResources(IResourceCache& cache) {}
    virtual void DisposeResources() {}
    virtual void DisposeContext() {}

    /// Closes, with the close button's sound.
    void HideFromCloseButton() { OnCloseButtonClick(); }
    /// Asks the controller to hide.
    void TriggerOnCloseClicked() { OnCloseClicked(); }
    static void PlayCloseFX();

    Signal<> OnCloseClicked;
    /// A tap on the close button, which a pop-up's controller answers.
    Signal<> OnCloseButtonEvent;
    Ref<Button> CloseButton;

protected:
    /// Where to resolve services. A pop-up's view comes here once for each controller that uses it; a screen's view at
    /// every visit, with a new context.
    virtual void OnContextInitialized(IContext& context) {}
    virtual void OnShow() {}
    /// Also for a view that is hidden already.
    virtual void OnHide() {}
    virtual void Refresh() {}
    virtual void OnCloseButton() { OnCloseButtonEvent(); }
    virtual void OnCloseButtonClick();
    /// Fills the ThemeablePlacements on its node, at first and whenever a theme is unlocked.
    virtual void ApplyTheme();
    [[nodiscard]] virtual std::string AdditionalFilter() const { return {}; }

    Service<ILocalizationManager> Localization;
    Service<IAssetsManager> AssetsManager;
    Service<IThemeManager> ThemeManager;
    Service<QFN::GenericResourceProvider> GenericResourceProvider;
};
using IViewPresenter = ViewPresenter;

/// The view of a screen. It has a context of its own, on top of its controller's.
class ScreensViewPresenter : public ViewPresenter {
public:
    void Init(IContext& previousContext) override;
    void DisposeContext() override;
    void TransitionStarted() { OnTransitionStarted(); }
    void TransitionCompleted() { OnTransitionCompleted(); }

protected:
    virtual std::shared_ptr<IContext> InitializeContext(IContext& previousContext);
    /// Adds the view's own services to its new context.
    virtual void OnContextInitialization(ScopedContext& context) {}
    virtual void OnDisposingContext() {}
    /// The player is leaving, and has arrived (or stays, after a change that failed).
    virtual void OnTransitionStarted() {}
    virtual void OnTransitionCompleted() {}

    std::shared_ptr<IContext> Context;

private:
    void ReleaseContext();
};

/// The view of a pop-up. Unless the template names another, its close button is the node `close`. It enters and leaves
/// by the last IModalsAnimation on its node.
class ModalsViewPresenter : public ViewPresenter {
public:
    static void Describe(TypeBuilder<ModalsViewPresenter>& type);

    void Init(IContext& previousContext) override;
    void Show() override;
    /// The view stays visible, and OnHide waits, until its exit has played.
    void Hide() override;
    void ImmediateHide() { ViewPresenter::Hide(); }
    /// Asked to hide, and perhaps still playing its exit.
    [[nodiscard]] bool IsLeaving() const { return _isLeaving; }
    /// Does nothing without a palette or an applier.
    void ApplyPalette(const IPalette* palette);

    // Pop-ups that stand over one another show the player one pop-up's controls at a time. The modals manager calls
    // these; a view that opens again starts at the front.
    /// Another pop-up opened over it, or in its place while it leaves: its dim gives way to that one's at once, and
    /// the rest of it fades out of sight under that one's dim.
    void StepBack();
    /// The one that stood over it has gone: its dim is there again at once, under that one's as it fades, and the
    /// rest of it fades back in.
    void StepForward();
    /// Opened over another pop-up: its dim stands at full from the first frame, so that nothing of the other shows
    /// through as it would while a dim fades in.
    void TakeOverDim();

    static constexpr float StepBackSeconds = 0.15f, StepForwardSeconds = 0.2f;

private:
    /// The full-screen dim behind the window: the node `veil`, as the pop-ups' archetype names it, if it has one.
    [[nodiscard]] Node* Veil() const;
    /// Puts the dim at rest, shown in full, whatever its own motion was doing.
    void ShowVeilAtOnce() const;
    void FadeTo(float alpha, float seconds);

    Ref<PaletteApplier> _paletteApplier;
    bool _isLeaving = false;
    bool _steppedBack = false;
    Tween _stepFade;
};

}  // namespace QFN
