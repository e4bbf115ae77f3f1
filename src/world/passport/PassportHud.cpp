/*
 * Runs the passport button and the reveal that plays before the passport opens. Init resolves the
 * services and subscribes to two events. Either event passes IsRevealAllowed, stores the tab to
 * open and calls StartReveal, which sets the animator trigger. The animation then calls
 * RevealAnimationDoneCallback, which opens the passport on the stored tab and lifts the modal
 * block. The tab and the finish callback are therefore shared state that must stay put while the
 * animation runs.
 */
#include "world/passport/PassportHud.h"

#include "core/analytics/Analytics.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "hud/GenericHudManager.h"
#include "hud/Notifiers.h"
#include "liveops/events/GameEventManager.h"
#include "liveops/events/ui/GameEventIcon.h"
#include "ui/framework/modals/GenericModalsBlocker.h"
#include "ui/framework/modals/IModalsManager.h"

namespace QFN {

void PassportHud::Describe(TypeBuilder<PassportHud>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_notifierWidget, _revealAnimGameEventFaceIcon, _gameEventIconHolders, _reserveIconHolders, _animator,
                _revealAnimHolder, _revealGameEventAnimTrigger, ButtonHandler, RevealAnimationDoneCallback,
                PlayRevealSound);
    type.Optional({"_notifierWidget", "_revealAnimGameEventFaceIcon", "_gameEventIconHolders", "_reserveIconHolders"});
    type.NeedsTriggers("_animator", {"Reveal"});
    // The reveal ends through this animation event: without it the passport would not open and
    // StopBlocking would not be called here.
    type.NeedsEvents("_animator", {"RevealAnimationDoneCallback"});
    type.NeedsSounds({"VIP_Spin"});
}

// An exact, case-sensitive match against a fixed list. An event whose uid is not listed gets no
// reveal, so a new stamp needs an entry here.
bool PassportHud::IsGameEventInsidePassportModal(std::string_view gameEventUid) {
    static constexpr std::string_view Revealed[] = {"fennecoscars", "koalas",      "fennecinlove",
                                                    "cookingjam",   "oceanleague", "stpatrick"};
    return std::ranges::find(Revealed, gameEventUid) != std::end(Revealed);
}

void PassportHud::Init(IContext& context) {
    context.Inject(_passportManager, _notifierAggregator);
    // The aggregator has to be injected before this line, which asks it for the notifier.
    if (_notifierWidget) _notifierWidget->Init(_notifierAggregator->GetNotifierByType(NotifierType::PassportNotifier));
    context.Inject(_modalsManager, _eventDispatcher, _screensManager);
    _modalsBlocker = context.TryResolve<IGenericModalsBlocker>();
    _hudManager = context.TryResolve<GenericHudManager>();
    Subscribe();
}

void PassportHud::Subscribe() {
    if (!_eventDispatcher) return;
    // Removing first keeps a repeated Init from registering the handlers twice, which would start
    // the reveal twice for one event.
    Unsubscribe();
    _eventDispatcher->AddListener(this, &PassportHud::OnGameEventReveal);
    _eventDispatcher->AddListener(this, &PassportHud::OnGenericReveal);
}

void PassportHud::Unsubscribe() {
    if (!_eventDispatcher) return;
    _eventDispatcher->RemoveListener(this, &PassportHud::OnGameEventReveal);
    _eventDispatcher->RemoveListener(this, &PassportHud::OnGenericReveal);
}

void PassportHud::OnStart() {
    // The reveal plays in a band from the button up to the top of the screen, as wide as the screen less the button's
    // distance from its edge on each side.
    Node* root = &GetNode();
    while (root->Parent()) root = root->Parent();
    const Rect canvas = root->WorldRect();
    const Rect button = GetNode().WorldRect();
    const Vec2 centre = button.Center();
    const float top = canvas.y + canvas.height;
    const Vec3 position = _revealAnimHolder->WorldPosition();
    _revealAnimHolder->SetWorldPosition({canvas.x + canvas.width / 2, (centre.y + top) / 2, position.z});
    // With a canvas from 0 to 1000 and the button's centre at 900, the width is 1000 - 2 * 100 =
    // 800. A button centred at 100 gives 1000 - 2 * 900 = -800, and std::abs turns that into the
    // same band, so either side of the screen works.
    const float width = canvas.width - 2 * (canvas.x + canvas.width - centre.x);
    _revealAnimHolder->SetSize({std::abs(width), std::max(top - centre.y, 0.0f)});
}

void PassportHud::ButtonHandler() {
    Analytics::LogEvent(DauInteractionsEvent("tap_on_hud", "passport", ""));
    if (_passportManager) _passportManager->ShowPassportModal();
}

// Outside a screen transition a reveal may play on any screen. During a transition it is allowed
// when the current screen is the map. Without a screens manager it is always allowed.
bool PassportHud::IsRevealAllowed() const {
    return !_screensManager || !_screensManager->IsTransitionInProgress() ||
           _screensManager->GetCurrentScreenType() == ScreenType::MapScreen;
}

void PassportHud::StartReveal() {
    // Both icon sets are hidden here, so a caller must show its own set after StartReveal, not
    // before, or it would be switched off again.
    for (const auto* holders : {&_gameEventIconHolders, &_reserveIconHolders}) {
        for (const Ref<Node>& holder : *holders) {
            if (holder) holder->SetActive(false);
        }
    }
    GetNode().SetActive(true);
    if (_notifierWidget) _notifierWidget->GetNode().SetActive(false);
    // The same source name is passed to StopBlocking when the animation is done, so the two calls
    // must keep using BlockSource.
    if (_modalsBlocker) _modalsBlocker->StartBlocking(BlockSource, BlockFallbackSeconds);
    if (_hudManager) {
        _hudManager->ShowHudDelayed();
        _hudManager->ForceShowBottomBar(true);
    }
    _animator->SetTrigger(_revealGameEventAnimTrigger);
}

void PassportHud::OnGameEventReveal(const GameEventPassportHudRevealAnimationTriggerEvent& event) {
    // Tested before anything is stored, so a refused event leaves the tab and callback of a
    // running reveal untouched.
    if (!IsRevealAllowed()) return;
    _currentlyCompletedGameEvent = event.GameEventUid;
    if (!IsGameEventInsidePassportModal(event.GameEventUid)) return;
    _tabToOpen = PassportTab::Events;
    _allDoneCallback = event.Callback;
    StartReveal();
    for (const Ref<Node>& holder : _gameEventIconHolders) {
        if (holder) holder->SetActive(true);
    }
    if (_revealAnimGameEventFaceIcon) _revealAnimGameEventFaceIcon->RefreshForGameEvent(event.GameEventUid);
}

void PassportHud::OnGenericReveal(const PassportHudRevealGenericEvent& event) {
    if (!IsRevealAllowed()) return;
    _tabToOpen = event.Data;
    StartReveal();
    for (const Ref<Node>& holder : _reserveIconHolders) {
        if (holder) holder->SetActive(true);
    }
}

void PassportHud::RevealAnimationDoneCallback() {
    if (_passportManager)
        _passportManager->ShowPassportModal(_tabToOpen, std::exchange(_allDoneCallback, nullptr), "",
                                            ShowMode::Delayed);
    if (_modalsBlocker) _modalsBlocker->StopBlocking(BlockSource);
    // Covers the path without a passport manager, where the exchange above did not run.
    _allDoneCallback = nullptr;
}

void PassportHud::PlayRevealSound() { AudioProxy::PlaySound("VIP_Spin"); }

}  // namespace QFN
