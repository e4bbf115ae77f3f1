// The HUD's badge buttons of the daily trivia and of the animal pals.
#pragma once

#include "hud/HudDrivenComponents.h"

namespace QFN {

class BaseNotifierWidget;
class Button;
class DailyTriviaManager;
class FurryPalsManager;
class IEventDispatcher;
class INotifier;
class NotifierAggregator;
struct TriviaShowRequested;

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

/// The day's trivia question, on the city map and the mayor's screen until it is answered.
class DailyTriviaHud : public FeatureBadgeHudButton {
public:
    static void Describe(TypeBuilder<DailyTriviaHud>& type);

    void Init(IContext& context) override;

protected:
    bool ShouldBeShown() override;
    void Subscribe() override;
    void Unsubscribe() override;
    [[nodiscard]] std::string_view Family() const override { return "daily_trivia"; }
    [[nodiscard]] INotifier& Notifier(NotifierAggregator& aggregator) const override;
    void Open() override;

private:
    void OnTriviaShowRequested(const TriviaShowRequested& event);

    Service<IEventDispatcher> _eventDispatcher;
    Service<DailyTriviaManager> _dailyTriviaManager;
};

/// The animal pals of the day, on the city map and the mayor's screen while they wait to be seen.
class FurryPalsHud : public FeatureBadgeHudButton {
public:
    static void Describe(TypeBuilder<FurryPalsHud>& type);

    void Init(IContext& context) override;

protected:
    bool ShouldBeShown() override;
    [[nodiscard]] std::string_view Family() const override { return "furry_pals"; }
    [[nodiscard]] INotifier& Notifier(NotifierAggregator& aggregator) const override;
    void Open() override;

private:
    Service<FurryPalsManager> _furryPalsManager;
};

}  // namespace QFN
