// The HUD's badge button of the daily trivia.
#pragma once

#include "hud/FeatureHudButtons.h"

namespace QFN {

class DailyTriviaManager;
class IEventDispatcher;
struct TriviaShowRequested;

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

}  // namespace QFN
