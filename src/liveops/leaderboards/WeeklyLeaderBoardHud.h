// The HUD button of the weekly tournament.
#pragma once

#include <vector>

#include "account/player/GameEventTypes.h"
#include "base/Math.h"
#include "currency/Balance.h"
#include "engine/animation/Tween.h"
#include "hud/ScoreFlagHud.h"

namespace QFN {

class AnimationEventCatcher;
class BaseNotifierWidget;
class Button;
class ClockCountdownText;
class CompetitionGameEvent;
class IEventDispatcher;
class ILeaderboardManager;
class ILocalizationManager;
class IUIWalletManager;
class Image;
class NotifierAggregator;
class Text;

/// The tint of the button's ribbons while the weekly event has a status.
struct EventStatusColorPair {
    static void Describe(TypeBuilder<EventStatusColorPair>& type);

    QFN::GameEventStatus GameEventStatus = QFN::GameEventStatus::None;
    QFN::Color Color;
};

/// Shows the player's trophies of the week and the time left on the city map; the trophies of a won level land on it
/// with a "+N" flag. A tap opens the weekly players' leaderboard.
class WeeklyLeaderBoardHud : public ScoreFlagHudComponent {
public:
    static void Describe(TypeBuilder<WeeklyLeaderBoardHud>& type);

    void Init(IContext& context) override;

protected:
    [[nodiscard]] bool CanBeTemporaryHidden() const override { return false; }
    bool ShouldBeShown() override;
    void OnShow() override;
    void OnHide() override;
    void OnButtonTapped() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    [[nodiscard]] CompetitionGameEvent* WeeklyEvent() const;
    /// Unlocked, reachable, and running or just settled within its window.
    [[nodiscard]] bool IsWeeklyEventActive() const;
    void UpdateEventData(CompetitionGameEvent& weekly);
    void OnDelayedRefresh();
    void SetTrophies(const std::string& text);
    void UnsubscribeOwn();

    void OnCurrenciesScheduled(const std::vector<std::pair<std::string, int>>& currencies);
    void OnVisualizationStarted(const CurrencyDictionary& deltas, float timeTillFirstLand);

    Ref<AnimationEventCatcher> _animationEventHandler;
    Ref<ClockCountdownText> _countdownText;
    Ref<Button> _button;
    std::vector<Ref<Text>> _trophiesNumberTexts;
    float _starHighlightTime = 2;
    Ref<BaseNotifierWidget> _notifierWidget;
    std::vector<Ref<Image>> _ribbonImage;
    std::vector<EventStatusColorPair> _eventStatusColorPair;

    Service<ILeaderboardManager> _leaderboardManager;
    Service<ILocalizationManager> _localizationManager;
    Service<IUIWalletManager> _uiWalletManager;
    Service<NotifierAggregator> _notifierAggregator;
    Service<IEventDispatcher> _eventDispatcher;

    Tween _autoRefreshTweener;
};

}  // namespace QFN
