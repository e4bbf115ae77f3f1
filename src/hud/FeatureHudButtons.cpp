#include "hud/FeatureHudButtons.h"

#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "hud/GenericHudManager.h"
#include "hud/Notifiers.h"
#include "liveops/trivia/DailyTriviaManager.h"
#include "world/pals/FurryPalsManager.h"

namespace QFN {

void FeatureBadgeHudButton::Describe(TypeBuilder<FeatureBadgeHudButton>& type) {
    type.Extends<GenericHudDrivenHudComponent>();
    QFN_MEMBERS(_button, _notifierWidget, OnTap);
    type.Optional({"_notifierWidget"});
}

void FeatureBadgeHudButton::Init(IContext& context) {
    _notifierAggregator = context.TryResolve<NotifierAggregator>();
    ReplaceOnClick(_button, this, &FeatureBadgeHudButton::OnTap);
    GenericHudDrivenHudComponent::Init(context);
}

void FeatureBadgeHudButton::OnShow() {
    if (_notifierWidget && _notifierAggregator) _notifierWidget->Init(Notifier(*_notifierAggregator));
}

void FeatureBadgeHudButton::OnTap() {
    Analytics::LogEvent(DauInteractionsEvent("tap_on_hud", Family(), ""));
    Open();
}

void DailyTriviaHud::Describe(TypeBuilder<DailyTriviaHud>& type) { type.Extends<FeatureBadgeHudButton>(); }

void DailyTriviaHud::Init(IContext& context) {
    // Subscribing needs the event bus.
    _eventDispatcher = context.TryResolve<IEventDispatcher>();
    _dailyTriviaManager = context.TryResolve<DailyTriviaManager>();
    FeatureBadgeHudButton::Init(context);
}

void DailyTriviaHud::Subscribe() {
    FeatureBadgeHudButton::Subscribe();
    if (_eventDispatcher) _eventDispatcher->AddListener(this, &DailyTriviaHud::OnTriviaShowRequested);
}

void DailyTriviaHud::Unsubscribe() {
    FeatureBadgeHudButton::Unsubscribe();
    if (_eventDispatcher) _eventDispatcher->RemoveListener(this, &DailyTriviaHud::OnTriviaShowRequested);
}

void DailyTriviaHud::OnTriviaShowRequested(const TriviaShowRequested&) {
    if (_genericHudManager && _genericHudManager->IsHudVisible()) TryToShow();
}

bool DailyTriviaHud::ShouldBeShown() {
    return _dailyTriviaManager && _screensManager &&
           _dailyTriviaManager->ShouldShowHud(_screensManager->GetCurrentScreenType());
}

INotifier& DailyTriviaHud::Notifier(NotifierAggregator& aggregator) const {
    return aggregator.GetDailyTriviaNotifier();
}

void DailyTriviaHud::Open() {
    if (_dailyTriviaManager) _dailyTriviaManager->Show(ShowMode::Delayed);
}

void FurryPalsHud::Describe(TypeBuilder<FurryPalsHud>& type) { type.Extends<FeatureBadgeHudButton>(); }

void FurryPalsHud::Init(IContext& context) {
    FeatureBadgeHudButton::Init(context);
    _furryPalsManager = context.TryResolve<FurryPalsManager>();
}

bool FurryPalsHud::ShouldBeShown() {
    if (!_furryPalsManager || !_screensManager || !_furryPalsManager->ReadyForManualCheck()) return false;
    return HasAny(_screensManager->GetCurrentScreenType(), ScreenType::MapOrMayor);
}

INotifier& FurryPalsHud::Notifier(NotifierAggregator& aggregator) const { return aggregator.GetFurryPalsNotifier(); }

void FurryPalsHud::Open() {
    if (_furryPalsManager) _furryPalsManager->ShowFurryPals();
}

}  // namespace QFN
