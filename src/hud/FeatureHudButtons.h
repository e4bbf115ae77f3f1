// The base of the HUD's badge buttons that the features own, such as the daily trivia's and the animal pals'.
#pragma once

#include "hud/HudDrivenComponents.h"

namespace QFN {

class BaseNotifierWidget;
class Button;
class INotifier;
class NotifierAggregator;

/// A feature's button with a badge: a shown button binds its badge to the feature's notifier, and a tap is counted
/// under the feature's name and opens the feature.
class FeatureBadgeHudButton : public GenericHudDrivenHudComponent {
public:
    static void Describe(TypeBuilder<FeatureBadgeHudButton>& type);

    /// Binds the button; a feature resolves what its Subscribe needs first.
    void Init(IContext& context) override;
    void OnTap();

protected:
    void OnShow() override;
    void OnHide() override {}

    /// The family of the tap's analytics event.
    [[nodiscard]] virtual std::string_view Family() const = 0;
    [[nodiscard]] virtual INotifier& Notifier(NotifierAggregator& aggregator) const = 0;
    virtual void Open() = 0;

private:
    Ref<Button> _button;
    Ref<BaseNotifierWidget> _notifierWidget;
    Service<NotifierAggregator> _notifierAggregator;
};

}  // namespace QFN
