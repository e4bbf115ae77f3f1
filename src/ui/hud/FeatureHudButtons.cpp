/*
 * Two HUD buttons that leave the timing of showing and hiding to their shared base, and supply the
 * condition, the badge and the tap. Init fetches the managers, ShouldBeShown asks them together
 * with the current screen, OnShow connects the badge to its notifier, and OnTap logs the tap and
 * opens the feature. The trivia button also listens for an event that asks for it to be shown.
 */
#include "ui/hud/FeatureHudButtons.h"

#include "core/events/IEventDispatcher.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "liveops/trivia/DailyTriviaManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/AnalyticsEvents.h"
#include "ui/framework/screens/IScreensManager.h"
#include "ui/hud/GenericHudManager.h"
#include "ui/hud/Notifiers.h"
#include "world/pals/FurryPalsManager.h"

namespace QFN {

void DailyTriviaHud::Describe(TypeBuilder<DailyTriviaHud>& type) {
    type.Extends<GenericHudDrivenHudComponent>();
    QFN_MEMBERS(_button, _notifierWidget, OnTap);
    // The badge may be left out of the template, which is why OnShow tests for it.
    type.Optional({"_notifierWidget"});
}

void DailyTriviaHud::Init(IContext& context) {
    // Subscribing needs the event bus.
    _notifierAggregator = context.TryResolve<NotifierAggregator>();
    _eventDispatcher = context.TryResolve<IEventDispatcher>();
    _dailyTriviaManager = context.TryResolve<DailyTriviaManager>();
    ReplaceOnClick(_button, this, &DailyTriviaHud::OnTap);
    GenericHudDrivenHudComponent::Init(context);
}

// Must mirror Unsubscribe: the base's subscriptions and this listener come and go together.
void DailyTriviaHud::Subscribe() {
    GenericHudDrivenHudComponent::Subscribe();
    if (_eventDispatcher) _eventDispatcher->AddListener(this, &DailyTriviaHud::OnTriviaShowRequested);
}

void DailyTriviaHud::Unsubscribe() {
    GenericHudDrivenHudComponent::Unsubscribe();
    if (_eventDispatcher) _eventDispatcher->RemoveListener(this, &DailyTriviaHud::OnTriviaShowRequested);
}

void DailyTriviaHud::OnTriviaShowRequested(const TriviaShowRequested&) {
    // A request that arrives while the HUD is hidden is dropped here, not stored.
    if (_genericHudManager && _genericHudManager->IsHudVisible()) TryToShow();
}

bool DailyTriviaHud::ShouldBeShown() {
    // Without either manager the button stays hidden. Which screens suit it is the trivia
    // manager's decision, unlike the pals' button below, which names its screens itself.
    return _dailyTriviaManager && _screensManager &&
           _dailyTriviaManager->ShouldShowHud(_screensManager->GetCurrentScreenType());
}

void DailyTriviaHud::OnShow() {
    if (_notifierWidget && _notifierAggregator) _notifierWidget->Init(_notifierAggregator->GetDailyTriviaNotifier());
}

void DailyTriviaHud::OnTap() {
    // Logged before the manager is tested, so a tap counts even if nothing opens.
    Analytics::LogEvent(DauInteractionsEvent("tap_on_hud", "daily_trivia", ""));
    if (_dailyTriviaManager) _dailyTriviaManager->Show(ShowMode::Delayed);
}

void FurryPalsHud::Describe(TypeBuilder<FurryPalsHud>& type) {
    type.Extends<GenericHudDrivenHudComponent>();
    QFN_MEMBERS(_button, _notifierWidget, OnTap);
    type.Optional({"_notifierWidget"});
}

void FurryPalsHud::Init(IContext& context) {
    GenericHudDrivenHudComponent::Init(context);
    _furryPalsManager = context.TryResolve<FurryPalsManager>();
    _notifierAggregator = context.TryResolve<NotifierAggregator>();
    // Replaces the click handler instead of adding one, so a repeated Init does not make one tap
    // open the pals twice.
    ReplaceOnClick(_button, this, &FurryPalsHud::OnTap);
}

bool FurryPalsHud::ShouldBeShown() {
    // The manager must be ready as well as present; the screen is looked at only after that.
    if (!_furryPalsManager || !_screensManager || !_furryPalsManager->ReadyForManualCheck()) return false;
    const ScreenType screen = _screensManager->GetCurrentScreenType();
    return screen == ScreenType::MapScreen || screen == ScreenType::MayorScreen;
}

void FurryPalsHud::OnShow() {
    // Runs at each showing, so the badge is tied to the notifier afresh each time.
    if (_notifierWidget && _notifierAggregator) _notifierWidget->Init(_notifierAggregator->GetFurryPalsNotifier());
}

void FurryPalsHud::OnTap() {
    Analytics::LogEvent(DauInteractionsEvent("tap_on_hud", "furry_pals", ""));
    if (_furryPalsManager) _furryPalsManager->ShowFurryPals();
}

}  // namespace QFN
