/*
 * Drives a view through its life: Init fetches services and wires the close button and the theme,
 * Show switches the node on and then runs OnShow, and Hide switches it off and then runs OnHide. A
 * screen's view wraps Init in a context of its own, which DisposeContext or the next Init
 * releases. A pop-up's view plays an entry and an exit around the same Show and Hide, and
 * separately remembers whether another pop-up covers it, which decides what its veil and its alpha
 * fade do.
 */
#include "ui/framework/views/ViewPresenter.h"

#include "assets/resources/GenericResourceProvider.h"
#include "base/Log.h"
#include "core/audio/AudioProxy.h"
#include "core/context/ScopedContext.h"
#include "core/localization/ILocalizationManager.h"
#include "core/motion/ModalsSlideDownAnimation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Timeline.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "ui/widgets/theme/IThemeManager.h"
#include "ui/widgets/theme/PaletteApplier.h"
#include "ui/widgets/theme/ThemeablePlacements.h"

namespace QFN {
namespace {

class ScreenViewContext : public ScopedContext {};

// The last animation on the node wins; null means that the view shows and hides without one.
IModalsAnimation* AnimationOf(const Node& node) {
    const auto animations = node.GetAll<IModalsAnimation>();
    return animations.empty() ? nullptr : animations.back();
}

}  // namespace

void ViewPresenter::Describe(TypeBuilder<ViewPresenter>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(CloseButton, OnCloseButton, HideFromCloseButton, TriggerOnCloseClicked);
    type.Optional({"CloseButton"});
    type.NeedsSounds({"GenericButtonTap"});
}

// May run again on the same view: each handler is removed before it is added, so one tap or one
// unlocked theme is still answered once. OnContextInitialized comes before ApplyTheme, so an
// AdditionalFilter override can use what that hook resolved.
void ViewPresenter::Init(IContext& previousContext) {
    previousContext.Inject(Localization, AssetsManager, GenericResourceProvider);
    if (CloseButton) {
        CloseButton->onClick.Remove(this, &ViewPresenter::OnCloseButton);
        CloseButton->onClick.Add(this, &ViewPresenter::OnCloseButton);
    }
    OnContextInitialized(previousContext);
    ThemeManager = previousContext.TryResolve<IThemeManager>();
    if (!ThemeManager) return;
    ThemeManager->OnThemeUnlocked.Remove(this, &ViewPresenter::ApplyTheme);
    ThemeManager->OnThemeUnlocked.Add(this, &ViewPresenter::ApplyTheme);
    ApplyTheme();
}

void ViewPresenter::ApplyTheme() {
    if (auto* placements = GetNode().Get<ThemeablePlacements>()) placements->Apply(*ThemeManager, AdditionalFilter());
}

void ViewPresenter::Show() {
    try {
        SetActive(true);
        SetTransparency(1);
        OnShow();
    } catch (const std::exception& error) {
        Log::Error("Exception with message '{}' while show asset {}", error.what(), GetNode().name);
        // Logged here for the view's name, then passed on: the caller still has to deal with the
        // failure, and the node has already been switched on.
        throw;
    }
}

void ViewPresenter::Hide() {
    // Only the node's part depends on the view being alive; OnHide below runs either way.
    if (IsAlive()) {
        if (auto* animator = GetNode().Get<Animator>()) animator->Rebind();
        SetActive(false);
    }
    OnHide();
}

bool ViewPresenter::IsVisible() const { return IsAlive() && GetNode().IsActiveInTree(); }

void ViewPresenter::PlayCloseFX() { AudioProxy::PlaySound("GenericButtonTap"); }

void ViewPresenter::OnCloseButtonClick() {
    Hide();
    OnCloseClicked();
    PlayCloseFX();
}

void ScreensViewPresenter::Init(IContext& previousContext) {
    // A screen's view gets a new context at every visit, so the one from the last visit goes
    // first.
    ReleaseContext();
    Context = InitializeContext(previousContext);
    ViewPresenter::Init(*Context);
}

std::shared_ptr<IContext> ScreensViewPresenter::InitializeContext(IContext& previousContext) {
    const auto context = std::make_shared<ScreenViewContext>();
    // The view's own services go in before the previous context is registered, so an override
    // cannot yet count on finding that context's services here.
    OnContextInitialization(*context);
    context->RegisterContext(&previousContext);
    return context;
}

void ScreensViewPresenter::DisposeContext() {
    OnDisposingContext();
    ReleaseContext();
}

// Harmless without a context, so the first Init and a second DisposeContext may both call it.
void ScreensViewPresenter::ReleaseContext() {
    if (Context) Context->Releaser().ReleaseContext();
    Context.reset();
}

void ModalsViewPresenter::Describe(TypeBuilder<ModalsViewPresenter>& type) {
    type.Extends<ViewPresenter>();
    QFN_MEMBERS(_paletteApplier);
    type.Optional({"_paletteApplier"});
}

void ModalsViewPresenter::ApplyPalette(const IPalette* palette) {
    if (_paletteApplier) _paletteApplier->Apply(palette);
}

void ModalsViewPresenter::Init(IContext& previousContext) {
    // Has to come before the base Init, which subscribes to CloseButton. A button named by the
    // template is kept.
    if (Node* close = CloseButton ? nullptr : GetNode().Find("close")) CloseButton = close->Get<Button>();
    ViewPresenter::Init(previousContext);
}

void ModalsViewPresenter::Show() {
    _isLeaving = false;
    // Whatever stood over it when it last went, it comes at the front.
    if (std::exchange(_steppedBack, false)) {
        _stepFade.Kill();
        GetNode().GetOrAdd<AlphaGroup>().alpha = 1;
        if (Node* veil = Veil()) veil->SetActive(true);
    }
    // Read before the base Show switches the node on; afterwards it would always be true and the
    // entry would never play. Showing a view that is already up does not replay it.
    const bool wasActive = GetNode().IsActive();
    ViewPresenter::Show();
    if (auto* animation = AnimationOf(GetNode()); animation && !wasActive && IsVisible()) animation->Show();
}

// Without an animation, or when the view is not visible, OnHide runs before this returns;
// otherwise it waits for the animation's callback. The leaving flag stays set until the next Show.
void ModalsViewPresenter::Hide() {
    _isLeaving = true;
    IModalsAnimation* animation = IsVisible() ? AnimationOf(GetNode()) : nullptr;
    animation ? animation->Hide(Bind(this, &ModalsViewPresenter::ImmediateHide)) : ImmediateHide();
}

Node* ModalsViewPresenter::Veil() const {
    for (Node* child : GetNode().Children())
        if (child->name == "veil") return child;
    return nullptr;
}

void ModalsViewPresenter::ShowVeilAtOnce() const {
    Node* veil = Veil();
    if (!veil) return;
    veil->SetActive(true);
    if (auto* motion = veil->Get<Motion>()) motion->Stop();
}

void ModalsViewPresenter::StepBack() {
    // The flag makes a repeated call do nothing, so a fade under way is not restarted. The node
    // itself stays active, so IsVisible still holds for a view that has stepped back.
    if (std::exchange(_steppedBack, true)) return;
    if (Node* veil = Veil()) veil->SetActive(false);
    FadeTo(0, StepBackSeconds);
}

void ModalsViewPresenter::StepForward() {
    if (!std::exchange(_steppedBack, false)) return;
    ShowVeilAtOnce();
    FadeTo(1, StepForwardSeconds);
}

void ModalsViewPresenter::TakeOverDim() { ShowVeilAtOnce(); }

void ModalsViewPresenter::FadeTo(float alpha, float seconds) {
    // The earlier fade is stopped first, or two tweens would pull the same alpha towards different
    // values.
    _stepFade.Kill();
    _stepFade = Tweens::Fade(GetNode(), alpha, seconds).UseRealTime();
}

}  // namespace QFN
