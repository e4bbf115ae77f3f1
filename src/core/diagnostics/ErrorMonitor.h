#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/Log.h"
#include "core/context/IContext.h"
#include "engine/runtime/Routine.h"

namespace QFN {

struct LogEventItem {
    std::string Condition;
    std::string Stacktrace;
};

/// Reports to analytics when a change of screen is still under way three seconds after an exception: at most once for
/// each change, with the newest exception. Owned by the global context.
class ErrorMonitor : public ContextService {
public:
    ErrorMonitor();

    template <NamedEnum Screen>
    void StartShowScreen(Screen nextScreen, Screen currentScreen) {
        StartShowScreen(ToString(nextScreen), ToString(currentScreen));
    }
    void StartShowScreen(std::string nextScreen, std::string currentScreen);
    void EndShowScreen();

    void ReleaseByContext(IContext& context) override;

private:
    void SaveErrorLog(LogEventItem item);
    void Report();

    std::atomic<bool> _showingScreen = false;
    std::vector<LogEventItem> _cachedEvents;
    /// Kept after it has fired, so that no second timer starts.
    std::optional<RoutineHandle> _observable;
    std::string _currentScreen, _nextScreen;
    std::optional<Log::Listener> _logListener;
};

}  // namespace QFN
