// The HUD's badge buttons of the daily trivia and of the animal pals.
#pragma once

#include "ui/hud/HudDrivenComponents.h"

namespace QFN {

class BaseNotifierWidget;
class Button;
class DailyTriviaManager;
class FurryPalsManager;
class IEventDispatcher;
class NotifierAggregator;
struct TriviaShowRequested;

/// The day's trivia question, on the city map and the mayor's screen until it is answered.
class DailyTriviaHud : public GenericHudDrivenHudComponent {
public:
    static void Describe(TypeBuilder<DailyTriviaHud>& type);

    void Init(IContext& context) override;
    void OnTap();

protected:
    bool ShouldBeShown() override;
    void OnShow() override;
    void OnHide() override {}
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnTriviaShowRequested(const TriviaShowRequested& event);

    Ref<Button> _button;
    Ref<BaseNotifierWidget> _notifierWidget;
    Service<NotifierAggregator> _notifierAggregator;
    Service<IEventDispatcher> _eventDispatcher;
    Service<DailyTriviaManager> _dailyTriviaManager;
};

/// The animal pals of the day, on the city map and the mayor's screen while they wait to be seen.
class FurryPalsHud : public GenericHudDrivenHudComponent {
public:
    static void Describe(TypeBuilder<FurryPalsHud>& type);

    void Init(IContext& context) override;
    void OnTap();

protected:
    bool ShouldBeShown() override;
    void OnShow() override;
    void OnHide() override {}

private:
    Ref<Button> _button;
    Ref<BaseNotifierWidget> _notifierWidget;
    Service<FurryPalsManager> _furryPalsManager;
    Service<NotifierAggregator> _notifierAggregator;
};

}  // namespace QFN
