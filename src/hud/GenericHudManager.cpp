#include "hud/GenericHudManager.h"

#include "hud/ICurrentSideMapEvent.h"

#include "ui/framework/ITutorialPlaybackController.h"

#include "economy/ui/topbar/TopBar.h"

#include "account/level/ILocationProgress.h"
#include "account/player/IPlayerManager.h"
#include "account/player/PlayerProfileLocal.h"
#include "core/AppDefinesConverter.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/analytics/DauInteractions.h"
#include "core/audio/AudioProxy.h"
#include "core/context/IContext.h"
#include "core/routines/CoroutineExecutor.h"
#include "core/screens/IScreensManager.h"
#include "core/ui/UiExtensions.h"
#include "currency/Currencies.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "hud/BottomBarController.h"
#include "hud/DebugHudPanel.h"
#include "hud/HudColumnLayout.h"
#include "hud/HudDrivenComponents.h"
#include "hud/HudOverlays.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/framework/views/BaseController.h"
#include "ui/widgets/theme/Palettes.h"

namespace QFN {
namespace {

bool Has(const std::vector<ScreenType>& screens, ScreenType screen) {
    return std::ranges::find(screens, screen) != screens.end();
}

}  // namespace

DelayedDecisionMaker::DelayedDecisionMaker(ICoroutineExecutor& executor, std::function<void()> accept,
                                           std::function<void()> reject)
    : _executor(executor), _acceptAction(std::move(accept)), _rejectAction(std::move(reject)) {}

void DelayedDecisionMaker::AcceptDecision(bool accept) {
    if (accept == _accept) {
        if (!_pending) Restart();
        return;
    }
    Restart();
    _accept = accept;
}

void DelayedDecisionMaker::Reset() {
    _pending.Stop();
    _pending = {};
}

void DelayedDecisionMaker::Restart() {
    Reset();
    _pending = _executor.StartCoroutine(_host, Decide());
}

Routine DelayedDecisionMaker::Decide() {
    const double start = Time::Now();
    for (int i = 0; i < FRAMES_DELAY; ++i) co_await EndOfFrame();
    while (Time::Now() < start + SECONDS_DELAY) co_await NextFrame();
    _pending = {};
    const auto& action = _accept ? _acceptAction : _rejectAction;
    if (action) action();
}

void CustomHudManager::Describe(TypeBuilder<CustomHudManager>& type) { type.Extends<Component>(); }

void GenericHudManager::Describe(TypeBuilder<GenericHudManager>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_bottomBarController, _topBarController, _gameEventsHudController, _customHudManagers,
                _hudDrivenComponents, _hudItemTemplates, _hudItemsParent, _hudColumnTemplates, _hudColumn, _hudCanvas,
                _screensWithoutHudCanvas, _previewHolder, _previewButton, _debugArea, _debugPanel, _defaultPalette,
                _timeToShowHud, BackFromPreview);
    type.Optional({"_topBarController", "_gameEventsHudController", "_customHudManagers", "_hudDrivenComponents",
                   "_hudItemTemplates", "_hudItemsParent", "_hudColumnTemplates", "_hudColumn", "_hudCanvas",
                   "_previewHolder", "_previewButton", "_debugArea", "_debugPanel", "_defaultPalette"});
    type.NeedsSounds({"GenericButtonTap"});
}

void GenericHudManager::OnWake() {
    if (_debugPanel) _debugPanel->SetActive(false);
}

void GenericHudManager::OnDestroy() { Unsubscribe(); }

void GenericHudManager::Init(IContext& context) {
    _context = &context;
    if (_bottomBarController) _bottomBarController->Init(context);
    if (_topBarController) _topBarController->Init(context);
    if (_gameEventsHudController) _gameEventsHudController->Init(context);

    for (const auto& manager : _customHudManagers)
        if (manager) manager->Init(context);

    if (!_hudItemsParent) _hudItemsParent = &GetNode();
    for (const auto& component : _hudDrivenComponents)
        if (component) component->Init(context);
    if (!_hudColumn) _hudColumn = _hudItemsParent;
    // Each group's items go before the parent's own children, in the order of their list.
    const auto instantiate = [&](const std::vector<Asset<Template>>& templates, Node& parent) {
        int index = 0;
        for (const auto& itemTemplate : templates) {
            if (!itemTemplate || _instances.contains(itemTemplate.Get())) continue;
            Node& instance = itemTemplate->Instantiate(&parent);
            if (auto* component = instance.Get<GenericHudDrivenHudComponent>()) component->Init(context);
            instance.SetSiblingIndex(index++);
            _instances[itemTemplate.Get()] = &instance;
        }
    };
    instantiate(_hudItemTemplates, *_hudItemsParent);
    instantiate(_hudColumnTemplates, *_hudColumn);

    context.Inject(_lockManager, _screensManager, _screensBuilder, _modalsBuilder, _modalsManager, _playerManager,
                   _locationManager, _coroutineExecutor);
    context.Inject(_walletManager);
    _hudEvent = context.TryResolve<ICurrentSideMapEvent>();
    _tutorialPlayback = context.TryResolve<ITutorialPlaybackController>();
    _uiWalletManager = context.TryResolve<IUIWalletManager>();

    _delayedDecisionMaker = std::make_unique<DelayedDecisionMaker>(
        *_coroutineExecutor, Bind(this, [this] { ShowStep(); }), Bind(this, [this] { HideStep(); }));

    if (_debugPanel) _debugPanel->Init(context);
    if (_previewHolder) _previewHolder->SetActive(false);
    Subscribe();
    if (_debugArea) _debugArea->SetActive(false);

    _isHudVisible = _temporaryHidden = _inTransition = _isInPreviewMode = _hudBlocked = _showingWasBlocked = false;
    _lastTempHudHidingTime = -_timeToShowHud;
    _delayedDecisionMaker->Reset();
}

void GenericHudManager::Subscribe() {
    Unsubscribe();
    _screensManager->OnScreenChangingStarted.Add(this, &GenericHudManager::OnScreenChangingStarted);
    _screensManager->OnScreenChanged.Add(this, &GenericHudManager::OnScreenChanged);
    _modalsManager->ModalPushed.Add(this, &GenericHudManager::OnModalPushed);
    _modalsManager->ModalShown.Add(this, &GenericHudManager::OnModalShown);
    _modalsManager->ModalHidden.Add(this, &GenericHudManager::OnModalHidden);
    if (_tutorialPlayback) {
        _tutorialPlayback->IsTutorialShouldForceShowHUD().Unsubscribe(this);
        _tutorialPlayback->IsTutorialShouldForceShowHUD().Subscribe(this, [this](bool forced) {
            if (forced) {
                _delayedDecisionMaker->Reset();
                ShowAll();
            } else if (_modalsManager->IsShowingAModal(true)) {
                TryToHide(false);
            }
        });
    }
    if (_previewButton) ReplaceOnClick(_previewButton.Get(), this, &GenericHudManager::BackFromPreview);
}

void GenericHudManager::Unsubscribe() {
    if (_screensManager) {
        _screensManager->OnScreenChangingStarted.RemoveAll(this);
        _screensManager->OnScreenChanged.RemoveAll(this);
    }
    if (_modalsManager) {
        _modalsManager->ModalPushed.RemoveAll(this);
        _modalsManager->ModalShown.RemoveAll(this);
        _modalsManager->ModalHidden.RemoveAll(this);
    }
    if (_tutorialPlayback) _tutorialPlayback->IsTutorialShouldForceShowHUD().Unsubscribe(this);
}

BottomBarController* GenericHudManager::GetBottomBarController() const { return _bottomBarController.Get(); }

bool GenericHudManager::CanBeShown() const {
    return !_temporaryHidden && Has(_screensWithHud, _screensManager->GetCurrentScreenType()) &&
           !_screensManager->IsTransitionInProgress() && !_isInPreviewMode && !_modalsManager->IsShowingAModal(true);
}

void GenericHudManager::ShowStep() {
    if (_isHudVisible || !CanBeShown()) return;
    ShowAll();
}

void GenericHudManager::ShowAll() {
    _isHudVisible = true;
    if (_bottomBarController) _bottomBarController->Show();
    for (const auto& manager : _customHudManagers)
        if (manager) manager->Refresh();
    HudShown(true);
}

void GenericHudManager::HideStep() {
    InternalHide(true);
    _lastTempHudHidingTime = -_timeToShowHud;
}

bool GenericHudManager::InTransitionBetweenHudScreens() const {
    if (!_screensManager->IsTransitionInProgress()) return false;
    return Has(_screensWithHud, _screensManager->GetTransitionTargetScreenType()) &&
           Has(_screensWithHud, _currentScreenType);
}

void GenericHudManager::InternalHide(bool hideBottomBar) {
    if (_isHudVisible) {
        _isHudVisible = false;
        HudShown(false);
    }
    if (hideBottomBar && _bottomBarController && !InTransitionBetweenHudScreens()) _bottomBarController->Hide();
}

void GenericHudManager::ShowHudDelayed() {
    if (!_delayedDecisionMaker) return;
    if (_hudBlocked) {
        _showingWasBlocked = true;
        return;
    }
    _delayedDecisionMaker->Accept();
}

void GenericHudManager::TryToHide(bool ignoreForceShowing) {
    if (!_delayedDecisionMaker) return;
    if (!ignoreForceShowing && _tutorialPlayback && _tutorialPlayback->IsTutorialShouldForceShowHUD().Value()) return;
    _showingWasBlocked = false;
    _delayedDecisionMaker->Reject();
}

void GenericHudManager::BlockHud(bool locked) {
    if (!_delayedDecisionMaker) return;
    if (locked) {
        _hudBlocked = true;
        if (_delayedDecisionMaker->IsAccepted()) _showingWasBlocked = true;
        _delayedDecisionMaker->Reject();
        return;
    }
    if (IsLocked()) return;
    _hudBlocked = false;
    if (std::exchange(_showingWasBlocked, false)) ShowHudDelayed();
}

bool GenericHudManager::IsLocked() const {
    return PlayerProfileLocal::IsTutorialEnabled() && _lockManager &&
           _lockManager->IsLocked("hud", LockItemType::Other);
}

bool GenericHudManager::IsLoadingElements() const {
    return std::ranges::any_of(_customHudManagers, [](const auto& manager) { return manager && manager->IsLoading(); });
}

void GenericHudManager::TemporaryHide(bool hideBottomBar) {
    if (_isInPreviewMode || !_delayedDecisionMaker) return;
    _lastTempHudHidingTime = Time::Now();
    _temporaryHidden = true;
    InternalHide(hideBottomBar);
}

void GenericHudManager::ResetTemporaryHud() { _lastTempHudHidingTime = -_timeToShowHud; }

std::vector<Rect> GenericHudManager::TakenScreenAreas() const {
    std::vector<Rect> areas;
    if (!_isHudVisible || !GetNode().IsActiveInTree()) return areas;
    const Vec2 screen = Screen::Size();
    for (const InputPart& part : InputParts()) {
        if (!part.node->IsInside(GetNode())) continue;
        const Rect& bounds = part.bounds;
        if (bounds.width <= 0 || bounds.height <= 0 || bounds.width * bounds.height > screen.x * screen.y / 4) continue;
        areas.push_back(bounds);
    }
    return areas;
}

std::vector<Rect> GenericHudManager::CoveredScreenAreas() const {
    std::vector<Rect> areas = TakenScreenAreas();
    if (areas.empty()) return areas;
    const Vec2 screen = Screen::Size();
    for (const auto& [node, bounds] : _drawnCoverParts) {
        if (!node || !node->IsActiveInTree()) continue;
        if (bounds.width <= 0 || bounds.height <= 0 || bounds.width * bounds.height > screen.x * screen.y / 4) continue;
        areas.push_back(bounds);
    }
    return areas;
}

std::span<const GenericHudManager::InputPart> GenericHudManager::InputParts() const {
    const int64_t frame = Time::Frame();
    const Vec2 screen = Screen::Size();
    const bool gathered = _inputPartsFrame == frame && _inputPartsScreen == screen;
    _inputPartsFrame = frame;
    _inputPartsScreen = screen;
    if (!gathered) {
        _drawnInputParts.clear();
        _drawnCoverParts.clear();
        auto& renderer = System<Renderer>();
        const Node* bottomBar = _bottomBarController ? &_bottomBarController->GetNode() : nullptr;
        OpenForAWhile openForAWhile(GetNode());
        for (const DrawItem& item : renderer.Gather().items) {
            const Node& node = item.drawable->GetNode();
            if (!node.IsInside(GetNode()) && !(bottomBar && node.IsInside(*bottomBar))) continue;
            if (!item.drawable->blocksInput || !item.state.blocksInput) {
                if (item.state.alpha > 0.01f && !IsLightAround(*item.drawable) && !openForAWhile(node))
                    _drawnCoverParts.emplace_back(
                        &node, renderer.ViewOf(node).ScreenBounds(node.LocalRect(), node.WorldMatrix()));
                continue;
            }
            _drawnInputParts.emplace_back(
                &node, InputPart{.node = &node,
                                 .bounds = renderer.ViewOf(node).ScreenBounds(node.LocalRect(), node.WorldMatrix()),
                                 .alpha = item.state.alpha});
        }
    }
    // Later in the frame a pop-up or a tap may have taken a part away.
    _inputParts.clear();
    for (const auto& [node, part] : _drawnInputParts)
        if (node && node->IsActiveInTree()) _inputParts.push_back(part);
    return _inputParts;
}

void GenericHudManager::Update() {
    CreditCoinsOnDebugKey();
    if (!_temporaryHidden || Time::Now() <= _lastTempHudHidingTime + _timeToShowHud) return;
    _temporaryHidden = false;
    if (_delayedDecisionMaker && _delayedDecisionMaker->IsAccepted()) ShowStep();
}

void GenericHudManager::CreditCoinsOnDebugKey() {
    if (!AppDefinesConverter::Cheats || !_walletManager) return;
    const std::string& typed = System<Input>().TypedText();
    if (typed.find_first_of("wW") == std::string::npos) return;
    _walletManager->TransactionController().MakeTransaction(
        Transaction().Earn(WalletCurrencies::REGULAR_CURRENCY, 100).AddTag(TransactionTag::Gift).SetDebug(true));
    if (_uiWalletManager) _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::Gift);
}

void GenericHudManager::ForceShowBottomBar(bool forceShow) {
    if (!_bottomBarController) return;
    if (forceShow)
        _bottomBarController->Show();
    else
        _bottomBarController->Hide();
}

void GenericHudManager::TriggerTemporaryConditionForSecondaryHud(bool show) {
    _showSecondaryHud = show;
    if (SecondaryHudShown.HasListeners()) SecondaryHudShown(show);
}

GameEventBase* GenericHudManager::GetCurrentEvent() const {
    if (!_hudEvent || !_screensBuilder) return nullptr;
    const ScreenType screen = _screensBuilder->CurrenScreenType();
    if (screen != ScreenType::SideMapScreen && screen != ScreenType::MayorScreen) return nullptr;
    return _hudEvent->GetCurrentSideMapEvent();
}

const IPalette* GenericHudManager::GetCurrentPalette() const {
    if (GetCurrentEvent())
        if (const IPalette* palette = _hudEvent->CurrentSideMapEventPalette()) return palette;
    return _defaultPalette.Get();
}

void GenericHudManager::SettingsClicked() {
    Analytics::LogEvent(DauInteractionsEvent(DauInteractions::TapOnHud::Name, "settings", ""));
    _modalsBuilder->ShowModal(ModalsType::SettingsModal, ShowMode::Delayed, ModalsTags::Menu);
}

void GenericHudManager::ResetDebugPanel(bool shown) {
    if (_debugPanel) _debugPanel->SetActive(false);
    if (_debugArea) _debugArea->SetActive(shown);
}

void GenericHudManager::BackFromPreview() {
    AudioProxy::PlaySound("GenericButtonTap");
    if (_screensBuilder->CurrenScreenType() == ScreenType::MainScreen) return;
    if (const std::string city = _playerManager->CurrentLocationUid();
        _lockManager->IsLocked(city, LockItemType::Location))
        _playerManager->SetCurrentLocation(_locationManager->GetFirstUncompletedLocationUid());
    _screensBuilder->ShowScreen(ScreenType::MainScreen);
}

void GenericHudManager::OnScreenChangingStarted(ScreenType, IScreensController*) {
    if (_previewHolder) _previewHolder->SetActive(false);
    _inTransition = true;
    _hudBlocked = false;
    TryToHide(true);
}

void GenericHudManager::OnScreenChanged(ScreenType screenType, IScreensController*, ViewPresenter*) {
    _currentScreenType = screenType;
    _isInPreviewMode = false;
    BlockHud(IsLocked());
    if (_hudCanvas && !_screensWithoutHudCanvas.empty())
        _hudCanvas->SetActive(!Has(_screensWithoutHudCanvas, screenType));
    if (screenType == ScreenType::MapScreen &&
        !_locationManager->IsLocationUnlocked(_playerManager->CurrentLocationUid()))
        _isInPreviewMode = true;
    if (_previewHolder) _previewHolder->SetActive(_isInPreviewMode);
    _inTransition = false;
    if (!_isInPreviewMode) return ShowHudDelayed();
    _delayedDecisionMaker->Reset();
    InternalHide(true);
}

void GenericHudManager::OnModalPushed(IController& controller) {
    if (controller.ShouldHideHudWhenPushed()) TryToHide(false);
}

void GenericHudManager::OnModalShown(IController& controller) {
    if (controller.ShouldHideHud()) TryToHide(false);
}

void GenericHudManager::OnModalHidden(IController&) { ShowHudDelayed(); }

}  // namespace QFN
