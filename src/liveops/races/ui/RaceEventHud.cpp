/*
 * Drives the HUD button of one race, named by _raceEventUid: its countdown, ribbon, place number,
 * score flag and the speech bubble for a race that is nearly won. The race is looked up through
 * the manager at each use, so handlers must cope with there being none. Scheduled points force the
 * button into view with the old place, the visualization plays the flag, and its end allows the
 * bubble. While shown, the HUD follows the race's data updates, and hiding ends that along with a
 * bubble still waiting to open.
 */
#include "liveops/races/ui/RaceEventHud.h"

#include "core/AppDefinesConverter.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/events/IEventDispatcher.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/localization/ILocalizationManager.h"
#include "core/motion/ScaleAnimators.h"
#include "core/routines/Rx.h"
#include "core/screens/IScreensManager.h"
#include "core/ui/SmallComponents.h"
#include "core/ui/UiExtensions.h"
#include "economy/ui/LevelRewardInterruption.h"
#include "economy/ui/UIWalletManager.h"
#include "engine/input/Gestures.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "hud/GenericHudManager.h"
#include "hud/Notifiers.h"
#include "liveops/races/IRaceEventManager.h"
#include "liveops/races/RaceTypes.h"
#include "liveops/races/ui/EventPictureRenderer.h"
#include "liveops/races/ui/RaceEventDebugPanel.h"
#include "net/NetworkStatusManager.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/timers/ClockCountdownText.h"

namespace QFN {
void RaceEventHud::Describe(TypeBuilder<RaceEventHud>& type) {
    type.Extends<ScoreFlagHudComponent>();
    QFN_MEMBERS(AlmostWonSpeechBubbleTextID, SingleWinSpeechBubbleTextID, _notifierWidget, _clockText, _ribbonImages,
                _finishedColor, _defaultColor, _button, _placeNumber, _raceEventUid, _idleAnimName,
                _eventPictureRenderer, _debugButton, _raceEventDebugPanel, _animationEventHandler, _flagHighlightTime,
                _speechBubbleDelay, _speechBubbleScaleUpAnimator, _speechBubbleLocalizedText);
    type.TextIds({"AlmostWonSpeechBubbleTextID", "SingleWinSpeechBubbleTextID"});
    // These members may be left unset, so each use of them has to test for null first.
    type.Optional(
        {"_notifierWidget", "_eventPictureRenderer", "_debugButton", "_raceEventDebugPanel", "_animationEventHandler"});
}

// _raceEventUid must be set before this runs, because the notifier is picked by it and the debug
// panel takes a copy of it.
void RaceEventHud::Init(IContext& context) {
    _notifierAggregator = context.Link<NotifierAggregator>();
    _localizationManager = context.Link<ILocalizationManager>();
    _raceEventManager = context.Link<IRaceEventManager>();
    _eventDispatcher = context.Link<IEventDispatcher>();
    // Resolved as optional: without a wallet manager the HUD still works, but hears nothing of
    // flying currencies.
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    InitImpactReceiver(context);
    InitDebugPanel(context);
    if (_notifierWidget) _notifierWidget->Init(_notifierAggregator->GetRaceEventNotifier(_raceEventUid));
    if (_eventPictureRenderer) _eventPictureRenderer->InitWithContext(context);
    ReplaceOnClick(_button, this, &RaceEventHud::ProcessOnPressed);
    ScoreFlagHudComponent::Init(context);
}

void RaceEventHud::InitDebugPanel(IContext& context) {
    // The panel needs a debug build and both of its parts. Otherwise the button and the panel,
    // whichever is there, are switched off and nothing is wired.
    const bool debug = AppDefinesConverter::QfnDebug && _debugButton && _raceEventDebugPanel;
    if (_debugButton) _debugButton->GetNode().SetActive(debug);
    if (_raceEventDebugPanel) _raceEventDebugPanel->GetNode().SetActive(false);
    if (!debug) return;
    _raceEventDebugPanel->Init(context);
    _raceEventDebugPanel->Refresh(_raceEventUid);
    // The panel starts closed, and each click on the debug button flips it between open and
    // closed.
    ReplaceOnClick(_debugButton, this, [this] {
        Node& panel = _raceEventDebugPanel->GetNode();
        panel.SetActive(!panel.IsActive());
    });
}

// Each handler added here has its removal in Unsubscribe, so a new subscription needs a line in
// both.
void RaceEventHud::Subscribe() {
    ScoreFlagHudComponent::Subscribe();
    _raceEventManager->OnRaceEventReleased.Add(this, &RaceEventHud::OnRaceEventReleased);
    if (_uiWalletManager) {
        _uiWalletManager->CurrenciesVisualizationStartedEvent.Add(this, &RaceEventHud::OnVisualizationStarted);
        _uiWalletManager->CurrenciesVisualizationEndedEvent.Add(this, &RaceEventHud::OnVisualizationEnded);
        _uiWalletManager->CurrenciesScheduledToVisualizeEvent.Add(this, &RaceEventHud::OnCurrenciesScheduled);
    }
    // Ends the forced showing that OnCurrenciesScheduled began; from the next screen on, it no
    // longer holds.
    if (_screensManager) _screensManager->OnScreenChanged.Add(this, [this] { ForceShow = false; });
    if (_eventDispatcher) {
        _eventDispatcher->AddListener(this, &RaceEventHud::OnLevelRewardInterruption);
        _eventDispatcher->AddListener(this, &RaceEventHud::OnRaceEventUpdateRequest);
        _eventDispatcher->AddListener<RaceResourcesLoaded>(this, &RaceEventHud::OnRaceResourcesLoaded);
    }
    if (_animationEventHandler)
        _animationEventHandler->AnimationEvent.Add(this, [this] {
            // The animation picks the moment at which the number changes from the place before the
            // new points, set in OnCurrenciesScheduled, to the present one.
            if (RaceEvent* race = Race()) SetPlace(race->GetOwnPlace());
        });
    System<Gestures>().simpleTap.Add(this, &RaceEventHud::OnSimpleTap);
}

void RaceEventHud::Unsubscribe() {
    ScoreFlagHudComponent::Unsubscribe();
    if (_raceEventManager) _raceEventManager->OnRaceEventReleased.RemoveAll(this);
    if (_uiWalletManager) {
        _uiWalletManager->CurrenciesVisualizationStartedEvent.RemoveAll(this);
        _uiWalletManager->CurrenciesVisualizationEndedEvent.RemoveAll(this);
        _uiWalletManager->CurrenciesScheduledToVisualizeEvent.RemoveAll(this);
    }
    if (_screensManager) _screensManager->OnScreenChanged.RemoveAll(this);
    if (_eventDispatcher) {
        _eventDispatcher->RemoveListener(this, &RaceEventHud::OnLevelRewardInterruption);
        _eventDispatcher->RemoveListener(this, &RaceEventHud::OnRaceEventUpdateRequest);
        _eventDispatcher->RemoveListener<RaceResourcesLoaded>(this, &RaceEventHud::OnRaceResourcesLoaded);
    }
    if (_animationEventHandler) _animationEventHandler->AnimationEvent.RemoveAll(this);
    // At shutdown the runtime may already be gone, and asking for its gesture system would then
    // fail.
    if (Runtime::Exists()) System<Gestures>().simpleTap.RemoveAll(this);
    StopFollowingRace();
}

RaceEvent* RaceEventHud::Race() const {
    // The races are made after the HUD, and anew with the configs.
    if (!_raceEventManager->IsRace(_raceEventUid)) return nullptr;
    return _raceEventManager->GetRaceEvent(_raceEventUid);
}

// The condition for reacting to points: network, a launched and active race, and a player who has
// joined. It is separate from ShouldBeShown, which goes by the screen and by whether the race
// wants its icon.
bool RaceEventHud::IsRaceActive() const {
    if (!_networkObserver || !_networkObserver->IsNetworkReachable()) return false;
    const RaceEvent* race = Race();
    return race && race->IsLaunched() && race->Status() == ResultRaceStatus::Active && race->Joined();
}

// The currency uid under which the current stage's points fly: stage "s2" gives "race_event_s2".
// With no race or no stage it is empty, which callers take as no points to watch for.
std::string RaceEventHud::StagePointsUid() const {
    const RaceEvent* race = Race();
    const std::string stage = race ? race->GetRaceStageUid() : std::string();
    return stage.empty() ? std::string() : fmt::format("race_event_{0}", stage);
}

bool RaceEventHud::ShouldBeShown() {
    if (!_screensManager || !HasAny(_screensManager->GetCurrentScreenType(), ScreenType::MapOrMayor)) return false;
    if (!_networkObserver || !_networkObserver->IsNetworkReachable()) return false;
    const RaceEvent* race = Race();
    return race && race->ShouldShowIcon();
}

void RaceEventHud::OnShow() {
    if (RaceEvent* race = Race()) {
        if (_localizationManager)
            _clockText->Init(*_localizationManager, this, [this](const std::string& argument) {
                // The callback looks the race up again instead of keeping the pointer from OnShow,
                // since the clock can outlast that race object. With no race the time left is
                // zero.
                const RaceEvent* shown = Race();
                return shown ? shown->GetTimeLeft(argument) : TimeSpan{};
            });
        // The colour is picked as the HUD is shown: the default one with time left, the finished
        // one at zero or below.
        const Color ribbon = race->GetTimeLeft() > TimeSpan::zero() ? _defaultColor : _finishedColor;
        for (const Ref<Image>& image : _ribbonImages)
            if (image) image->color = ribbon;
        UpdateViewWithRemoteData(*race);
        // Dropping an earlier subscription first keeps a second OnShow without an OnHide between
        // from handling each update twice.
        StopFollowingRace();
        _followingRace = true;
        race->OnRemoteDataUpdated.Add(this, &RaceEventHud::UpdateViewWithRemoteData);
        OpenSpeechBubbleIfAlmostWon(*race);
    }
    if (_eventPictureRenderer) {
        _eventPictureRenderer->RefreshFromRaceConfig(_raceEventUid, PictureName);
        _eventPictureRenderer->SetSpineAnimClipIfCan(_raceEventUid, PictureName, _idleAnimName);
    }
}

// Opens the bubble after a delay if the race is almost won, the bubble is allowed and it hasn't
// yet opened for this score. The permission is used up either way, even when the race isn't near
// its goal.
void RaceEventHud::OpenSpeechBubbleIfAlmostWon(const RaceEvent& race) {
    if (race.AlmostWon()) {
        const int score = race.CurrentScore();
        if (score != _lastScoreOnSpeechBubbleShow && _shouldShowSpeechBubble)
            _speechBubbleDelayTween = Rx::Invoke(this, _speechBubbleDelay, [this, score] { OpenSpeechBubble(score); });
    }
    _shouldShowSpeechBubble = false;
}

void RaceEventHud::OpenSpeechBubble(int score) {
    // Looked up afresh, because the race may have gone during the delay.
    const RaceEvent* race = Race();
    if (!race || !_speechBubbleLocalizedText || !_speechBubbleScaleUpAnimator) return;
    _speechBubbleLocalizedText->ClearText();
    // With a goal of 10, a score of 9 leaves 1 and takes the single win text; a score of 8 leaves
    // 2 and takes the other, with the number filled in.
    const int missing = race->GetCurrentRaceScoreGoal() - score;
    _speechBubbleLocalizedText->SetTextId(missing == 1 ? SingleWinSpeechBubbleTextID : AlmostWonSpeechBubbleTextID,
                                          {Data(missing)});
    _speechBubbleScaleUpAnimator->PlayForth();
    // Noted here and not when the delay starts, so a bubble cancelled by OnHide can still open
    // later for the same score.
    _lastScoreOnSpeechBubbleShow = score;
}

void RaceEventHud::OnSimpleTap(const Gesture&) {
    // A tap anywhere closes an open bubble. The test keeps later taps from playing the closing
    // animation again.
    if (_speechBubbleScaleUpAnimator && _speechBubbleScaleUpAnimator->LastPlayedForth)
        _speechBubbleScaleUpAnimator->PlayBack();
}

// Places count from 1; anything lower clears the text, which is how a race not joined, passed as
// 0, shows no number.
void RaceEventHud::SetPlace(int place) { _placeNumber->SetText(place >= 1 ? std::to_string(place) : std::string()); }

void RaceEventHud::UpdateViewWithRemoteData(RaceEvent& race) {
    SetPlace(race.Joined() ? race.GetOwnPlace() : 0);
    if (ShouldBeShown()) TryToShow();
}

void RaceEventHud::OnHide() {
    if (_clockText) _clockText->Uninit();
    // A delay left running would open the bubble on a hidden HUD. The scale is reset without
    // animation, so the next show starts with the bubble closed.
    _speechBubbleDelayTween.Kill();
    if (_speechBubbleScaleUpAnimator) _speechBubbleScaleUpAnimator->SetStartScaleInstantly();
    StopFollowingRace();
}

void RaceEventHud::StopFollowingRace() {
    // The exchange makes repeated calls harmless. It also returns before the manager is touched
    // when no race is followed, so Unsubscribe can call this without a linked manager.
    if (!std::exchange(_followingRace, false)) return;
    for (const RaceEventPtr& race : _raceEventManager->GetAllEvents())
        if (race && race->Uid() == _raceEventUid) race->OnRemoteDataUpdated.RemoveAll(this);
}

void RaceEventHud::OnButtonTapped() {
    Analytics::LogEvent(DauInteractionsEvent("tap_on_hud", "event", _raceEventUid));
    RaceEvent* race = Race();
    // The HUD stays if the manager agrees to show the race; with no race, no icon due or a
    // refusal, the button is hidden.
    if (race && race->ShouldShowIcon() &&
        _raceEventManager->ShowRace(*race, ShowMode::Delayed, RaceInfoOpeningReason::Start, false))
        return;
    TryToHide();
}

// Runs before the points fly. Currencies other than this stage's points are passed over, as are
// all of them while the race isn't active.
void RaceEventHud::OnCurrenciesScheduled(const std::vector<std::pair<std::string, int>>& currencies) {
    RaceEvent* race = Race();
    const std::string points = StagePointsUid();
    if (!race || points.empty()) return;
    for (const auto& [uid, amount] : currencies) {
        if (uid != points || !IsRaceActive()) continue;
        ForceShow = true;
        // Holds the bubble back while points are on their way; OnVisualizationEnded allows it
        // again.
        _shouldShowSpeechBubble = false;
        TryToShow();
        // Must follow TryToShow, since OnShow writes the present place. If the points lift the
        // player from 3 to 2, the button shows 3 until the animation event sets 2.
        SetPlace(race->GetOwnPlaceBeforeDeltaScore(amount));
    }
}

void RaceEventHud::OnVisualizationStarted(const CurrencyDictionary& deltas, float timeTillFirstLand) {
    const std::string points = StagePointsUid();
    // The contains test has to come before at(), which throws for a missing key.
    if (points.empty() || !deltas.contains(points) || !IsRaceActive()) return;
    _shouldShowSpeechBubble = false;
    PlayFlag(static_cast<int>(deltas.at(points)), timeTillFirstLand, _flagHighlightTime);
}

void RaceEventHud::OnVisualizationEnded() {
    if (!IsRaceActive()) return;
    // Set before the visibility test, so that with the HUD hidden the permission waits for the
    // next show.
    _shouldShowSpeechBubble = true;
    if (!_genericHudManager || !_genericHudManager->IsHudVisible()) return;
    // The points of a won level keep the button in sight while they fly, so it is shown already as they land: the
    // bubble then opens at once, when the race has come near its goal, rather than only at a next show that the next
    // level's points would take away. A next show still may, unless the bubble opened for this score.
    const RaceEvent* race = Race();
    if (IsShown() && race) {
        OpenSpeechBubbleIfAlmostWon(*race);
        // The call above has just used up the permission, so it is given again. A bubble that did
        // open isn't repeated, because its score was noted.
        _shouldShowSpeechBubble = true;
        return;
    }
    // Not in sight yet: the bubble is left to OnShow, which makes the same check.
    TryToShow();
}

void RaceEventHud::OnRaceEventUpdateRequest(const RaceEventUpdateRequest& event) {
    // Requests without a race, or for another race, are ignored, as each HUD serves a single uid.
    if (!event.Data || event.Data->Uid() != _raceEventUid) return;
    if (_genericHudManager && _genericHudManager->IsHudVisible() && ShouldBeShown()) TryToShow();
}

// The event names no race, so there is no uid to compare and ShouldBeShown decides alone.
void RaceEventHud::OnRaceResourcesLoaded() {
    if (_genericHudManager && _genericHudManager->IsHudVisible() && ShouldBeShown()) TryToShow();
}

void RaceEventHud::OnRaceEventReleased(RaceEvent& race) {
    if (race.Uid() == _raceEventUid) TryToHide();
}

}  // namespace QFN
