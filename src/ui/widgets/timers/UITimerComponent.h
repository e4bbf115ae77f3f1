#pragma once

#include "core/ui/ContextedUiBehaviour.h"

namespace QFN {

class ILocalizationManager;
class ITimeController;
class Text;

/// Counts down to a moment on the server's clock.
class UITimerComponent : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<UITimerComponent>& type);

    void SetupTimeManager(ITimeController& timeManager);
    /// In seconds from now.
    void SetupTime(ITimeController& timeManager, int64_t remainingTime);
    void SetupTime(int64_t remainingTime);
    void UpdateTimeText();
    /// Shows that time without touching the countdown.
    void SetRawTime(int64_t seconds);
    /// `Tick` goes on meanwhile.
    void DisableTimerRefreshForDuration(float seconds);
    void LaunchTimerRotine();
    Routine LateTimerStart(float delay);

    Signal<> TimerExpired;
    /// Each second of real time, before the text changes.
    Signal<> Tick;

private:
    void InitWithContextInternal(IContext& context) override;
    void OnEnable() override;
    [[nodiscard]] bool HasClock() const;
    Routine CountDown();

    Ref<Text> _timeText;

    Service<ILocalizationManager> _localizationManager;
    Service<ITimeController> _timeManager;
    RoutineHandle _timerRoutine;
    double _endTime = 0, _timeOfRefreshEnabling = 0;
    bool _wasSetup = false;
};

}  // namespace QFN
