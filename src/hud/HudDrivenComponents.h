#pragma once

#include <string>

#include "core/context/Service.h"
#include "core/screens/ScreenType.h"
#include "engine/scene/Component.h"

namespace QFN {

class Animator;
class GenericHudManager;
class HitArea;
class ICoroutineExecutor;
class IContext;
class INetworkStatusObserver;
class IScreensBuilder;
class IScreensManager;

/// The base of the HUD's feature buttons: it comes and goes with the HUD, may be held back while the rewards of a
/// finished level play on the map, and may follow the network. A feature adds only when it wants the button and what
/// showing and hiding do.
class GenericHudDrivenHudComponent : public Component {
public:
    static void Describe(TypeBuilder<GenericHudDrivenHudComponent>& type);

    /// Once, by whoever makes or holds the element, before anything else.
    virtual void Init(IContext& context);
    void TryToShow();
    void TryToHide();
    /// At once, without the animation or OnHide.
    void ForceHide();
    /// The tap handler of buttons whose tap must first cut a level reward short.
    void ProcessOnPressed();
    /// The end of the hide animation.
    void OutroAnimationCallback();

    [[nodiscard]] bool IsShown() const { return _isShown; }
    [[nodiscard]] Node* Waypoints() const { return _waypoints.Get(); }

    /// While set, every request to hide is refused.
    bool ForceShow = false;

protected:
    [[nodiscard]] virtual bool CanBeTemporaryHidden() const { return true; }
    [[nodiscard]] virtual bool ShouldBeShown() = 0;
    virtual void OnShow() = 0;
    virtual void OnHide() = 0;
    virtual void Subscribe();
    virtual void Unsubscribe();
    virtual void OnButtonTapped() {}
    void OnDestroy() override { Unsubscribe(); }

    void HudShownHandler(bool shown);
    void SecondaryHudShownHandler(bool show);
    void ConnectionStatusChangedHandler();

    Service<GenericHudManager> _genericHudManager;
    Service<ICoroutineExecutor> _coroutineExecutor;
    Service<INetworkStatusObserver> _networkObserver;
    Service<IScreensManager> _screensManager;

private:
    Routine DelayedAttemptToShow();

    Ref<Animator> _animator;
    /// Takes taps only while the element is shown.
    Ref<HitArea> _graphicRaycaster;
    bool _shouldHideWhenNoInternet = false;
    Ref<Node> _waypoints;
    bool _isShown = false, _temporaryHidden = false;
};

/// Shown on the screens of its mask only.
class ScreenHudDrivenHudComponent : public GenericHudDrivenHudComponent {
public:
    static void Describe(TypeBuilder<ScreenHudDrivenHudComponent>& type);
    void Init(IContext& context) override;

protected:
    [[nodiscard]] bool ShouldBeShown() override;
    void OnShow() override {}
    void OnHide() override;

private:
    ScreenType _screenType = ScreenType::None;
    Service<IScreensBuilder> _screensBuilder;
};

/// Names an element that the event HUD loader makes when it is wanted.
class IGenericHudDrivenAssetReference {
public:
    virtual ~IGenericHudDrivenAssetReference() = default;
    [[nodiscard]] virtual std::string AssetName() const = 0;
    [[nodiscard]] virtual bool ShouldBeInstantiated(IContext& context) const = 0;
};

/// The animal pals' button, while pals wait to be seen on the city map or the mayor screen.
class FurryPalsHudAssetReference : public IGenericHudDrivenAssetReference {
public:
    [[nodiscard]] std::string AssetName() const override { return "furrypalshud"; }
    [[nodiscard]] bool ShouldBeInstantiated(IContext& context) const override;
};

}  // namespace QFN
