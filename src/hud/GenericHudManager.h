#pragma once

#include <functional>
#include <map>
#include <span>
#include <vector>

#include "base/Math.h"
#include "core/context/Service.h"
#include "core/screens/ScreenType.h"
#include "economy/ui/IHudState.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"
#include "hud/FlowButtons.h"

namespace QFN {

class ITutorialPlaybackController;

class BottomBarController;
class TopBarController;
class Button;
class GameEventBase;
class ICurrentSideMapEvent;
class GenericHudDrivenHudComponent;
class ICoroutineExecutor;
class IContext;
class IController;
class IModalsBuilder;
class IModalsManager;
class IPlayerManager;
class DebugHudPanel;
class IUIWalletManager;
class IScreensBuilder;
class IScreensController;
class IScreensManager;
class ILocationProgress;
class LockManager;
class Node;
class IPalette;
class PaletteSettings;
class Template;
class ViewPresenter;
class WalletManager;

/// Carries out the last of a burst of requests, one frame and a hundredth of a second later: a hide and a show asked
/// for in one frame end in one show.
class DelayedDecisionMaker {
public:
    static constexpr int FRAMES_DELAY = 1;
    static constexpr float SECONDS_DELAY = 0.01f;

    DelayedDecisionMaker(ICoroutineExecutor& executor, std::function<void()> accept, std::function<void()> reject);
    ~DelayedDecisionMaker() { Reset(); }

    void Accept() { AcceptDecision(true); }
    void Reject() { AcceptDecision(false); }
    /// A request that repeats the current decision leaves a pending one as it is.
    void AcceptDecision(bool accept);
    /// Drops the pending routine; the decision stays.
    void Reset();
    [[nodiscard]] bool IsAccepted() const { return _accept; }

private:
    void Restart();
    Routine Decide();

    ICoroutineExecutor& _executor;
    std::function<void()> _acceptAction, _rejectAction;
    bool _accept = false;
    RoutineHandle _pending;
    /// Ends the routines when the maker goes.
    std::shared_ptr<char> _host = std::make_shared<char>();
};

/// The HUD manager of one feature, placed on the HUD object: initialised with it, refreshed each time it shows.
class CustomHudManager : public Component {
public:
    static void Describe(TypeBuilder<CustomHudManager>& type);

    virtual void Init(IContext& context) = 0;
    virtual void Refresh() = 0;
    [[nodiscard]] bool IsLoading() const { return _isLoading; }
    void SetIsLoading(bool loading) { _isLoading = loading; }

private:
    bool _isLoading = false;
};

/// Owns the heads-up display over the globe, the city map, the side map and the mayor screen, and decides when it is
/// seen: by screen, transition, pop-up, the "hud" lock, the city preview and short hides while the view moves. Lives
/// on the HUD object that the app object makes at login, and is registered in the app context.
class GenericHudManager : public Component, public IHudState {
public:
    static void Describe(TypeBuilder<GenericHudManager>& type);

    /// Safe to call again: each handler is held once, and each template made once.
    void Init(IContext& context);

    void ShowHudDelayed();
    void TryToHide(bool ignoreForceShowing);
    void BlockHud(bool locked);
    void ProgressionCheck() { BlockHud(IsLocked()); }
    /// Keeps the HUD hidden until `_timeToShowHud` after the last call; callers repeat it while their cause lasts.
    void TemporaryHide(bool hideBottomBar);
    void ResetTemporaryHud();
    /// At once, outside the decision.
    void ForceShowBottomBar(bool forceShow);
    void TriggerTemporaryConditionForSecondaryHud(bool show);
    void BlockByUPB(bool block) { IsBlockedByUPB = block; }
    /// Opens the settings pop-up; the city map binds it to a button.
    void SettingsClicked();
    void ResetDebugPanel(bool shown);
    void BackFromPreview();

    [[nodiscard]] bool IsLocked() const override;
    [[nodiscard]] bool IsLoadingElements() const;
    [[nodiscard]] bool IsHudVisible() const { return _isHudVisible; }
    [[nodiscard]] bool ShowSecondaryHud() const { return _showSecondaryHud; }
    [[nodiscard]] bool IsInPreviewMode() const { return _isInPreviewMode; }
    [[nodiscard]] BottomBarController* GetBottomBarController() const;
    /// Where the HUD takes taps on screen now, each part by its bounds; nothing while it is hidden. What covers most of
    /// the screen, such as a scrim, is left out.
    [[nodiscard]] std::vector<Rect> TakenScreenAreas() const;
    /// Where the HUD is drawn over the screen now, each part by its bounds: its buttons with the timers, badges and
    /// labels that hang on them, its bars and the top bar's counters; nothing while it is hidden. The lights around
    /// them, a bubble or a panel that opens for a while, and what covers most of the screen are left out.
    [[nodiscard]] std::vector<Rect> CoveredScreenAreas() const;
    /// A part of the HUD or of its bottom bar that takes taps, where the frame's draw order places it.
    struct InputPart {
        const Node* node = nullptr;
        Rect bounds;
        float alpha = 1;
    };
    /// The parts that take taps, gathered once a frame and again when the window changes its size: the city map asks
    /// for them twice a frame, and a gathering sorts all that the scene draws. A part gone or hidden since the
    /// gathering is left out. Only good until the next call.
    [[nodiscard]] std::span<const InputPart> InputParts() const;
    /// The screen last announced as shown.
    [[nodiscard]] ScreenType CurrentScreenType() const { return _currentScreenType; }
    /// The live-ops event whose look the HUD takes: the current side-map event on the side-map and mayor screens,
    /// none elsewhere.
    [[nodiscard]] GameEventBase* GetCurrentEvent() const;
    /// The palette of the current event, else the default one.
    [[nodiscard]] const IPalette* GetCurrentPalette() const override;

    /// Set by the unified event widget while its icons fly; read by the map screens.
    bool IsBlockedByUPB = false;

    Signal<bool> SecondaryHudShown;

private:
    void Update() override;
    /// Where cheats are built in, the key W credits 100 coins.
    void CreditCoinsOnDebugKey();
    void OnWake() override;
    void OnDestroy() override;

    void Subscribe();
    void Unsubscribe();
    void ShowStep();
    void HideStep();
    void InternalHide(bool hideBottomBar);
    void ShowAll();
    [[nodiscard]] bool CanBeShown() const;
    [[nodiscard]] bool InTransitionBetweenHudScreens() const;

    void OnScreenChangingStarted(ScreenType target, IScreensController* leaving);
    void OnScreenChanged(ScreenType screenType, IScreensController* controller, ViewPresenter* view);
    void OnModalPushed(IController& controller);
    void OnModalShown(IController& controller);
    void OnModalHidden(IController& controller);

    Ref<BottomBarController> _bottomBarController;
    Ref<TopBarController> _topBarController;
    Ref<HudPart> _gameEventsHudController;
    std::vector<Ref<CustomHudManager>> _customHudManagers;
    std::vector<Ref<GenericHudDrivenHudComponent>> _hudDrivenComponents;
    std::vector<Asset<Template>> _hudItemTemplates;
    Ref<Node> _hudItemsParent;
    /// Buttons that stack in a column, in the order of the list, so that those that show never cover each other.
    std::vector<Asset<Template>> _hudColumnTemplates;
    Ref<Node> _hudColumn;
    /// Switched off on the screens of the list, when one is given.
    Ref<Node> _hudCanvas;
    std::vector<ScreenType> _screensWithoutHudCanvas;
    Ref<Node> _previewHolder;
    Ref<Button> _previewButton;
    Ref<Node> _debugArea;
    Ref<DebugHudPanel> _debugPanel;
    Asset<PaletteSettings> _defaultPalette;
    float _timeToShowHud = 0.1f;

    std::vector<ScreenType> _screensWithHud{ScreenType::MapScreen, ScreenType::MainScreen, ScreenType::SideMapScreen,
                                            ScreenType::MayorScreen};
    bool _isHudVisible = false, _showSecondaryHud = false;
    bool _temporaryHidden = false, _inTransition = false, _isInPreviewMode = false;
    bool _hudBlocked = false, _showingWasBlocked = false;
    double _lastTempHudHidingTime = -100;
    ScreenType _currentScreenType = ScreenType::None;
    std::map<const Template*, Ref<Node>> _instances;
    std::unique_ptr<DelayedDecisionMaker> _delayedDecisionMaker;
    /// What the frame's gathering found to take taps.
    mutable std::vector<std::pair<Ref<const Node>, InputPart>> _drawnInputParts;
    /// What else the same gathering found drawn by the HUD, seen and not a light.
    mutable std::vector<std::pair<Ref<const Node>, Rect>> _drawnCoverParts;
    mutable std::vector<InputPart> _inputParts;
    mutable int64_t _inputPartsFrame = -1;
    mutable Vec2 _inputPartsScreen{0};

    IContext* _context = nullptr;
    Service<LockManager> _lockManager;
    Service<IScreensManager> _screensManager;
    Service<IScreensBuilder> _screensBuilder;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IModalsManager> _modalsManager;
    Service<IPlayerManager> _playerManager;
    Service<ILocationProgress> _locationManager;
    Service<ICoroutineExecutor> _coroutineExecutor;
    Service<WalletManager> _walletManager;
    Service<ITutorialPlaybackController> _tutorialPlayback;
    Service<IUIWalletManager> _uiWalletManager;
    Service<ICurrentSideMapEvent> _hudEvent;
};

}  // namespace QFN
