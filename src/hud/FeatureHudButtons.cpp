#include "hud/FeatureHudButtons.h"

#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/context/IContext.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "hud/GenericHudManager.h"
#include "hud/Notifiers.h"

namespace QFN {

void FeatureBadgeHudButton::Describe(TypeBuilder<FeatureBadgeHudButton>& type) {
    type.Extends<GenericHudDrivenHudComponent>();
    QFN_MEMBERS(_button, _notifierWidget, OnTap);
    type.Optional({"_notifierWidget"});
}

void FeatureBadgeHudButton::Init(IContext& context) {
    context.Inject(_notifierAggregator);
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

}  // namespace QFN
