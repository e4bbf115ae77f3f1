/*
 * Picks which event widget the HUD area displays and slides the area in and out with the HUD.
 * HudShownHandler leads to Show or Hide, and Show makes the choice anew through RefreshEventHud.
 * An expiry leads to the same refresh a frame later, while a finished claim only puts widgets
 * away. _isShown keeps the animator from getting the same trigger twice in a row, and
 * _refreshPending merges expiries that come close together.
 */
#include "liveops/events/ui/hud/GameEventsHudController.h"
#include "liveops/daily/ui/DailyEventHud.h"

#include "core/events/IEventDispatcher.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "hud/GenericHudManager.h"
#include "liveops/events/GameEventManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/events/ui/hud/CompetitionGameEventHudWidget.h"
#include "liveops/events/ui/hud/UnifiedGameEventWidget.h"
#include "ui/framework/screens/IScreensBuilder.h"

namespace QFN {

void GameEventsHudController::Describe(TypeBuilder<GameEventsHudController>& type) {
    type.Extends<HudPart>();
    QFN_MEMBERS(_animator, _gameEventHudWidget, _unifiedGameEventWidget, _dailyEventHud);
    type.NeedsTriggers("_animator", {"Show", "Hide"});
}

void GameEventsHudController::Init(IContext& context) {
    _hudManager = context.Link<GenericHudManager>();
    _gameEventManager = context.Link<IGameEventManager>();
    _eventDispatcher = context.Link<IEventDispatcher>();
    _screensBuilder = context.Link<IScreensBuilder>();
    _gameEventHudWidget->Init(context);
    _unifiedGameEventWidget->Init(context);
    _dailyEventHud->Init(context);
    _dailyEventHud->GetNode().SetActive(false);
    _gameEventHudWidget->GetNode().SetActive(false);
    _unifiedGameEventWidget->GetNode().SetActive(false);
    // Comes last, since the handlers use the widgets and services set up above.
    Subscribe();
}

void GameEventsHudController::Subscribe() {
    // Removing first keeps a repeated Subscribe from registering the handlers twice. Unsubscribe
    // checks each service, so it can also run before Init has linked them.
    Unsubscribe();
    _eventDispatcher->AddListener(this, &GameEventsHudController::ClaimDoneHandler);
    _hudManager->HudShown.Add(this, &GameEventsHudController::HudShownHandler);
    _gameEventManager->OnGameEventExpired.Add(this, &GameEventsHudController::ExpirationHandler);
}

void GameEventsHudController::Unsubscribe() {
    if (_eventDispatcher) _eventDispatcher->RemoveListener(this, &GameEventsHudController::ClaimDoneHandler);
    if (_hudManager) _hudManager->HudShown.Remove(this, &GameEventsHudController::HudShownHandler);
    if (_gameEventManager)
        _gameEventManager->OnGameEventExpired.Remove(this, &GameEventsHudController::ExpirationHandler);
}

void GameEventsHudController::HudShownHandler(bool shown) {
    if (shown)
        Show();
    else
        Hide();
}

void GameEventsHudController::Show() {
    // Runs even when the area is already up, so a repeated call still updates the widgets and
    // skips only the slide.
    RefreshEventHud();
    if (_isShown) return;
    // Clears a "Hide" that the animator has not used yet, so that it cannot undo this slide.
    _animator->ResetTrigger("Hide");
    _animator->SetTrigger("Show");
    _isShown = true;
}

void GameEventsHudController::Hide() {
    if (!_isShown) return;
    _animator->ResetTrigger("Show");
    _animator->SetTrigger("Hide");
    _isShown = false;
}

void GameEventsHudController::ClaimDoneHandler(const OnClaimDone&) {
    if (_isShown) return;
    _gameEventHudWidget->Hide();
    _unifiedGameEventWidget->GetNode().SetActive(false);
}

// The manager steps the events' states right after telling of their expiry: the area looks again once they have moved
// on, on the next frame.
void GameEventsHudController::ExpirationHandler(GameEventBase&) {
    if (_refreshPending) return;
    _refreshPending = true;
    CallAfter(this, 0.0, [this] {
        _refreshPending = false;
        // The HUD may have been hidden since the expiry; the next Show refreshes anyway.
        if (_isShown) RefreshEventHud();
    });
}

void GameEventsHudController::RefreshEventHud() {
    const ScreenType screen = _screensBuilder ? _screensBuilder->CurrenScreenType() : ScreenType::None;
    GameEventBase* gameEvent = _gameEventManager
                                   ? _gameEventManager->GetHighestPriorityEvent([screen](GameEventBase& candidate) {
                                         return candidate.ShouldShowHudIcon() && candidate.CanShowInScreen(screen);
                                     })
                                   : nullptr;
    bool used = false;
    Node& competition = _gameEventHudWidget->GetNode();
    Node& unified = _unifiedGameEventWidget->GetNode();
    if (!gameEvent) {
        competition.SetActive(false);
        unified.SetActive(false);
    } else if (dynamic_cast<CompetitionGameEvent*>(gameEvent)) {
        // Switching the unified widget off also ends a prize flow it is running: its OnDisable
        // pays what was reached and frees the HUD.
        unified.SetActive(false);
        _gameEventHudWidget->Refresh();
        if (_gameEventHudWidget->ShouldBeShown()) {
            competition.SetActive(true);
            _gameEventHudWidget->Show();
            used = true;
        } else {
            // A competition that cannot be shown does not hand its place to the unified widget,
            // which is already off.
            competition.SetActive(false);
        }
    } else {
        competition.SetActive(false);
        // Refresh stores the event that ShouldBeShown then judges, so the two cannot be swapped.
        _unifiedGameEventWidget->Refresh();
        used = _unifiedGameEventWidget->ShouldBeShown();
        unified.SetActive(used);
    }
    // The daily widget gives way to the unified one, but may stand beside a competition.
    if (unified.IsActive()) {
        _dailyEventHud->GetNode().SetActive(false);
    } else {
        _dailyEventHud->RefreshCurrentState();
        const bool daily = _dailyEventHud->ShouldBeShown();
        _dailyEventHud->GetNode().SetActive(daily);
        used |= daily;
    }
    GetNode().SetActive(used);
}

}  // namespace QFN
