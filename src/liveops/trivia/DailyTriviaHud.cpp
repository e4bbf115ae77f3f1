/*
 * Connects the trivia's badge button to the manager's state: ShouldShowHud decides from the
 * current screen whether it is offered, and opening it asks the manager for the modal. A
 * TriviaShowRequested event, raised by DailyTriviaManager::UpdateNotifier, makes the button try to
 * appear while the HUD is visible.
 */
#include "liveops/trivia/DailyTriviaHud.h"

#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"
#include "engine/runtime/TypeBuilder.h"
#include "hud/GenericHudManager.h"
#include "hud/Notifiers.h"
#include "liveops/trivia/DailyTriviaManager.h"

namespace QFN {

void DailyTriviaHud::Describe(TypeBuilder<DailyTriviaHud>& type) { type.Extends<FeatureBadgeHudButton>(); }

void DailyTriviaHud::Init(IContext& context) {
    // Subscribing needs the event bus.
    _eventDispatcher = context.Link<IEventDispatcher>();
    _dailyTriviaManager = context.Link<DailyTriviaManager>();
    // The base Init comes after the links, so the services are in place should it reach the
    // overridden Subscribe or ShouldBeShown.
    FeatureBadgeHudButton::Init(context);
}

void DailyTriviaHud::Subscribe() {
    FeatureBadgeHudButton::Subscribe();
    _eventDispatcher->AddListener(this, &DailyTriviaHud::OnTriviaShowRequested);
}

void DailyTriviaHud::Unsubscribe() {
    FeatureBadgeHudButton::Unsubscribe();
    if (_eventDispatcher) _eventDispatcher->RemoveListener(this, &DailyTriviaHud::OnTriviaShowRequested);
}

void DailyTriviaHud::OnTriviaShowRequested(const TriviaShowRequested&) {
    if (_genericHudManager && _genericHudManager->IsHudVisible()) TryToShow();
}

bool DailyTriviaHud::ShouldBeShown() {
    return _screensManager && _dailyTriviaManager->ShouldShowHud(_screensManager->GetCurrentScreenType());
}

INotifier& DailyTriviaHud::Notifier(NotifierAggregator& aggregator) const {
    return aggregator.GetDailyTriviaNotifier();
}

void DailyTriviaHud::Open() { _dailyTriviaManager->Show(ShowMode::Delayed); }

}  // namespace QFN
