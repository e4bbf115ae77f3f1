// The HUD button of one race against other players.
#pragma once

#include <vector>

#include "base/Math.h"
#include "currency/Balance.h"
#include "engine/animation/Tween.h"
#include "hud/ScoreFlagHud.h"

namespace QFN {

class AnimationEventCatcher;
class BaseNotifierWidget;
class Button;
class ClockCountdownText;
class EventPictureRenderer;
class IEventDispatcher;
class ILocalizationManager;
class IRaceEventManager;
class IUIWalletManager;
class Image;
class LocalizedTextPro;
class NotifierAggregator;
class RaceEventDebugPanel;
class RaceEvent;
class ScaleUpAnimator;
class Text;
struct Gesture;
struct RaceEventUpdateRequest;

/// Shows the player's place in its race, the time left and the race's picture on the city map. The race's points of a
/// won level land on it with a "+N" flag, and a bubble tells how few wins are missing while the player is close to the
/// stage's goal in a prize place. A tap opens the race.
class RaceEventHud : public ScoreFlagHudComponent {
public:
    static constexpr auto PictureName = "HudIconSpineAnim";

    static void Describe(TypeBuilder<RaceEventHud>& type);

    void Init(IContext& context) override;
    void UpdateViewWithRemoteData(RaceEvent& race);

    [[nodiscard]] const std::string& RaceEventUid() const { return _raceEventUid; }

    std::string AlmostWonSpeechBubbleTextID;
    std::string SingleWinSpeechBubbleTextID;

protected:
    [[nodiscard]] bool CanBeTemporaryHidden() const override { return !IsRaceActive(); }
    bool ShouldBeShown() override;
    void OnShow() override;
    void OnHide() override;
    void Subscribe() override;
    void Unsubscribe() override;
    void OnButtonTapped() override;

private:
    [[nodiscard]] RaceEvent* Race() const;
    /// Reachable, launched, active on the server and joined.
    [[nodiscard]] bool IsRaceActive() const;
    [[nodiscard]] std::string StagePointsUid() const;
    void SetPlace(int place);
    /// Once for each show, or for each landing of the race's points, while the race is near its goal.
    void OpenSpeechBubbleIfAlmostWon(const RaceEvent& race);
    void OpenSpeechBubble(int score);
    void StopFollowingRace();
    /// Only a debug build shows the debug button, which opens and closes the race's debug panel.
    void InitDebugPanel(IContext& context);

    void OnCurrenciesScheduled(const std::vector<std::pair<std::string, int>>& currencies);
    void OnVisualizationStarted(const CurrencyDictionary& deltas, float timeTillFirstLand);
    void OnVisualizationEnded();
    void OnRaceEventUpdateRequest(const RaceEventUpdateRequest& event);
    /// A race's pictures have come, which the race is not found without: the button looks again.
    void OnRaceResourcesLoaded();
    void OnRaceEventReleased(RaceEvent& race);
    void OnSimpleTap(const Gesture& gesture);

    Ref<BaseNotifierWidget> _notifierWidget;
    Ref<ClockCountdownText> _clockText;
    std::vector<Ref<Image>> _ribbonImages;
    Color _finishedColor = Color::FromRgb(0x9a9ab0);
    Color _defaultColor = Color::White();
    Ref<Button> _button;
    Ref<Text> _placeNumber;
    std::string _raceEventUid;
    std::string _idleAnimName = "Idle";
    Ref<EventPictureRenderer> _eventPictureRenderer;
    Ref<Button> _debugButton;
    Ref<RaceEventDebugPanel> _raceEventDebugPanel;
    Ref<AnimationEventCatcher> _animationEventHandler;
    float _flagHighlightTime = 2.2f;
    float _speechBubbleDelay = 0.5f;
    Ref<ScaleUpAnimator> _speechBubbleScaleUpAnimator;
    Ref<LocalizedTextPro> _speechBubbleLocalizedText;
    int _lastScoreOnSpeechBubbleShow = -1;

    Service<NotifierAggregator> _notifierAggregator;
    Service<ILocalizationManager> _localizationManager;
    Service<IRaceEventManager> _raceEventManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IUIWalletManager> _uiWalletManager;

    bool _shouldShowSpeechBubble = false;
    Tween _speechBubbleDelayTween;
    /// Listening to the remote data of the race of _raceEventUid; the race may have been made anew since.
    bool _followingRace = false;
};

}  // namespace QFN
