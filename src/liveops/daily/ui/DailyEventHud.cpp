/*
 * Drives the daily event's button on the map: its label, countdown, progress bar and speech
 * bubble, and what a tap does. Init links the services and has to run before the state is
 * refreshed or a tap arrives. RefreshCurrentState picks the texts and decides whether the label
 * belongs to the countdown, which it signals through _timerText. Countdown calls RefreshTimerText
 * once a second, and that goes back to RefreshCurrentState when the tour starts waiting for the
 * next event.
 */
#include "liveops/daily/ui/DailyEventHud.h"

#include "core/analytics/Analytics.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/scene/AnimatorExtensions.h"
#include "core/screens/IScreensManager.h"
#include "economy/ui/LevelRewardInterruption.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "hud/MapFlowRequests.h"
#include "liveops/daily/DailyEventManager.h"
#include "ui/framework/screens/BaseScreensController.h"
#include "ui/widgets/progress/ProgressBar.h"
#include "util/StringTimeFormat.h"

namespace QFN {
namespace {

std::string_view StateTextId(DailyEventRecordState state) {
    switch (state) {
        case DailyEventRecordState::BrandNew: return "DAILY_EVENT_NEW_TEXT";
        case DailyEventRecordState::Completed: return "DAILY_EVENT_DISCOVER";
        case DailyEventRecordState::POIVisited: return "DAILY_EVENT_CLAIM";
        // An empty id makes SetText clear the label. A tour in progress needs no text, as the
        // countdown uses the label then.
        default: return "";
    }
}

}  // namespace

void DailyEventHud::Describe(TypeBuilder<DailyEventHud>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_button, _progressBar, _stateText, _timerText, _speechBubbleAnim, _speechBubbleMainText,
                _speechBubblePreviewText, _dailyEventAnimator, _buttonBGs, _speechBubbleIntroAnimState,
                _feedbackAnimState);
    type.Optional({"_progressBar", "_timerText", "_speechBubbleMainText", "_speechBubblePreviewText",
                   "_dailyEventAnimator", "_buttonBGs"});
    type.NeedsTriggers("_speechBubbleAnim", {"Intro"});
    type.NeedsStates("_dailyEventAnimator", {"Feedback"});
}

void DailyEventHud::Init(IContext& context) {
    _dailyEventManager = context.Link<DailyEventManager>();
    _localization = context.Link<ILocalizationManager>();
    _eventDispatcher = context.Link<IEventDispatcher>();
    _screensManager = context.Link<IScreensManager>();
    // Clearing first keeps a repeated Init from binding the tap twice.
    _button->onClick.Clear();
    _button->onClick.Add(this, &DailyEventHud::OnTap);
    // Formatted once, after the localization is linked, and shown by RefreshTimerText when there
    // is no tour.
    _zeroTimeText = StringTimeFormat::ToLocalizedTimeFormat(TimeSpan{}, *_localization);
}

bool DailyEventHud::ShouldBeShown() const {
    if (!_dailyEventManager->HasReachedRequiredPreviewLevel()) return false;
    if (_screensManager->GetCurrentScreenType() != ScreenType::MapScreen) return false;
    const IDailyEvent* tour = _dailyEventManager->CurrentDailyEvent();
    // Having no tour doesn't hide the button, so it can serve as a preview. _isEventFinished dates
    // from the last RefreshCurrentState.
    return (!tour || !tour->IsFinished()) && !_isEventFinished;
}

float DailyEventHud::GetProgressRatio() const {
    const IDailyEvent* tour = _dailyEventManager ? _dailyEventManager->CurrentDailyEvent() : nullptr;
    return tour ? tour->Progress() : 0;
}

void DailyEventHud::SetText(Text* text, std::string_view textId) {
    if (!text) return;
    text->SetText(textId.empty() || !_localization ? std::string() : _localization->getLocalizedText(textId));
}

void DailyEventHud::RefreshCurrentState() {
    if (_progressBar) _progressBar->SetProgress(GetProgressRatio());
    const IDailyEvent* tour = _dailyEventManager ? _dailyEventManager->CurrentDailyEvent() : nullptr;
    if (_dailyEventManager->IsReachedRequiredLevel() && tour) {
        _isEventFinished = tour->IsWaitingForNextDailyEvent();
        if (tour->Record().State() == DailyEventRecordState::InProgress) {
            // Lends the state label to the countdown. In the other states of a tour the pointer is
            // emptied, so RefreshTimerText leaves the state's text alone.
            _timerText = _stateText;
        } else {
            _timerText = nullptr;
            SetText(_stateText.Get(), _isEventFinished ? "QUESTS_HUD_DONE" : StateTextId(tour->Record().State()));
        }
        if (_speechBubbleMainText) _speechBubbleMainText->SetActive(!_isEventFinished);
        if (_speechBubblePreviewText) _speechBubblePreviewText->SetActive(false);
    } else {
        SetText(_stateText.Get(), "DAILY_EVENT_PREVIEW_TEXT");
        const bool reached = _dailyEventManager->IsReachedRequiredLevel();
        if (_speechBubbleMainText) _speechBubbleMainText->SetActive(reached);
        if (_speechBubblePreviewText) _speechBubblePreviewText->SetActive(!reached);
        // Without a usable tour, the configuration decides whether the event is over.
        _isEventFinished = _dailyEventManager->IsEventFinishedFromConfig();
    }
    // The exchange returns the old flag and sets it in one step, so the bubble appears on this
    // object's first refresh only.
    if (!std::exchange(_showedSpeechBubbleThisSession, true)) TriggerSpeechBubble();
    RefreshButtonTargetGraphics();
}

void DailyEventHud::TriggerSpeechBubble() { SafeSetTrigger(_speechBubbleAnim.Get(), _speechBubbleIntroAnimState); }

void DailyEventHud::RefreshButtonTargetGraphics() {
    // Searches from the back, so the last active background in the list becomes the button's
    // target. If none is active, the target stays as it was.
    for (auto background = _buttonBGs.rbegin(); background != _buttonBGs.rend(); ++background) {
        if (*background && (*background)->GetNode().IsActiveInTree()) {
            _button->target = &(*background)->GetNode();
            return;
        }
    }
}

void DailyEventHud::RefreshTimerText() {
    if (!_timerText) return;
    const IDailyEvent* tour = _dailyEventManager ? _dailyEventManager->CurrentDailyEvent() : nullptr;
    if (!tour) return _timerText->SetText(_zeroTimeText);
    const bool waiting = tour->IsWaitingForNextDailyEvent();
    // Counts down to the next event once this tour is finished or waiting, and to its own end
    // before that.
    const TimeSpan left = tour->IsFinished() || waiting ? tour->RemainingTimeUntilNextEvent() : tour->RemainingTime();
    _timerText->SetText(StringTimeFormat::ToLocalizedTimeFormat(left, *_localization));
    // Comes last, because RefreshCurrentState may empty _timerText.
    if (waiting) RefreshCurrentState();
}

Routine DailyEventHud::Countdown() {
    // The routine may start before Init has linked the manager, so it waits for the link.
    co_await Until([this] { return static_cast<bool>(_dailyEventManager); });
    while (true) {
        RefreshTimerText();
        co_await Seconds(1);
    }
}

// From the required level on, a tap opens the event's window through the map. Below it, the tap
// plays the feedback and requests the level flow.
void DailyEventHud::OnTap() {
    if (_dailyEventManager->IsReachedRequiredLevel()) {
        Analytics::LogEvent(DauInteractionsEvent("tap_on_hud", "daily_event", ""));
        auto* map =
            _screensManager ? dynamic_cast<IMapScreenController*>(_screensManager->GetCurrentController()) : nullptr;
        // Only a map controller can interrupt the rewarding, so on any other screen the tap ends
        // after the analytics event.
        if (!map) return;
        map->InterruptLevelRewarding(
            Bind(this, [this] { _dailyEventManager->ShowDailyEventModal(false, "", true, ShowMode::Delayed); }));
        return;
    }
    if (_dailyEventAnimator) {
        // Resets the animator first, so that quick repeated taps start the feedback from the
        // beginning.
        _dailyEventAnimator->Rebind();
        _dailyEventAnimator->Play(_feedbackAnimState);
    }
    _eventDispatcher->TriggerEvent(LevelFlowRequestedEvent(false));
}

}  // namespace QFN
