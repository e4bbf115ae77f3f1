/*
 * Counts down to an end time read off the time controller's clock. SetupTime fixes that end and
 * shows the first text, then a routine wakes each real second, raises Tick and refreshes the text.
 * UpdateTimeText is where the countdown ends: once the clock has passed the end it clears the
 * setup flag, which also stops the routine's loop. A time controller has to be given first;
 * without one, setting a time logs an error and changes nothing.
 */
#include "ui/widgets/timers/UITimerComponent.h"

#include "base/Log.h"
#include "core/localization/ILocalizationManager.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "net/TimeManager.h"
#include "ui/localization/LocalizationManager.h"
#include "util/StringTimeFormat.h"

namespace QFN {

void UITimerComponent::Describe(TypeBuilder<UITimerComponent>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_timeText);
    type.NeedsTexts({"GENERIC_TIME_HM", "GENERIC_TIME_DH", "LOC_ONE_DAY_NUMBER", "LOC_DAY_NUMBER"});
}

void UITimerComponent::InitWithContextInternal(IContext& context) { context.Inject(_localizationManager); }

void UITimerComponent::SetupTimeManager(ITimeController& timeManager) { _timeManager = &timeManager; }

void UITimerComponent::SetupTime(ITimeController& timeManager, int64_t remainingTime) {
    SetupTimeManager(timeManager);
    SetupTime(remainingTime);
}

void UITimerComponent::SetupTime(int64_t remainingTime) {
    if (!HasClock()) return;
    _wasSetup = true;
    // Keeping the end instead of the time left makes missed ticks harmless: 90 seconds set at 1000
    // end at 1090, so at 1060 the text shows 30 however often the routine ran.
    _endTime = _timeManager->CurrentTimeStamp() + remainingTime;
    UpdateTimeText();
    // On an inactive node the end is just stored, and OnEnable starts the routine later.
    if (IsAlive() && GetNode().IsActiveInTree()) LaunchTimerRotine();
}

bool UITimerComponent::HasClock() const {
    if (!_timeManager) Log::Error("TimeManager was not provided to timer");
    return _timeManager;
}

void UITimerComponent::UpdateTimeText() {
    if (!HasClock()) return;
    const double now = _timeManager->CurrentTimeStamp();
    // This return also holds back expiry, which waits until the refresh pause is over.
    if (now < _timeOfRefreshEnabling) return;
    // Rounding to milliseconds first absorbs floating-point noise, then the division drops the
    // fraction: 59.9996 shows 60, but 59.9 shows 59.
    if (_endTime >= now) return SetRawTime(std::llround((_endTime - now) * 1000) / 1000);
    // Cleared first, since a listener may set up the next countdown.
    _wasSetup = false;
    TimerExpired();
}

void UITimerComponent::SetRawTime(int64_t seconds) {
    // Has to come before _localizationManager is read, since InitWithContextInternal fills it.
    LazyInit();
    ILocalizationManager* texts = _localizationManager ? _localizationManager.Get() : LocalizationManager::Instance();
    _timeText->SetText(texts ? ToLocalizedTimeFormat(seconds, *texts) : SecondsToMS(seconds));
}

void UITimerComponent::DisableTimerRefreshForDuration(float seconds) {
    if (_timeManager) _timeOfRefreshEnabling = _timeManager->CurrentTimeStamp() + seconds;
}

void UITimerComponent::OnEnable() {
    if (_wasSetup) LaunchTimerRotine();
}

void UITimerComponent::LaunchTimerRotine() {
    // Stopping the previous routine keeps two of them from raising Tick side by side.
    _timerRoutine.Stop();
    _timerRoutine = StartRoutine(CountDown());
}

Routine UITimerComponent::LateTimerStart(float delay) {
    co_await Seconds(delay);
    LaunchTimerRotine();
}

Routine UITimerComponent::CountDown() {
    if (!HasClock()) co_return;
    // A countdown of no length never expires; any other does, even if its end passed while the node was hidden.
    if (_endTime == _timeManager->CurrentTimeStamp()) co_return;
    while (_wasSetup && _timeManager) {
        co_await RealSeconds(1);
        Tick();
        // Tested again because a Tick listener may have ended the countdown through
        // UpdateTimeText.
        if (_wasSetup && _timeManager) UpdateTimeText();
    }
}

}  // namespace QFN
