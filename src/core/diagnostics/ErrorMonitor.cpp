/*
 * Watches for exceptions while one screen gives way to another. Rejected promises and exception
 * lines of the log both end in SaveErrorLog, which caches them and starts one timer; EndShowScreen
 * stops it. If the timer fires first, Report sends the newest exception with both screen names and
 * empties the cache.
 */
#include "core/diagnostics/ErrorMonitor.h"

#include "base/StackTrace.h"
#include "core/analytics/Analytics.h"
#include "engine/runtime/Tasks.h"

namespace QFN {
namespace {

constexpr double ReportDelay = 3;

}  // namespace

ErrorMonitor::ErrorMonitor() {
    System<UnhandledRejections>().rejected.Add(this, [this](const std::exception& error) {
        // The promise lets its failure go where it is dropped, so that is the stack that the report carries.
        if (_showingScreen) SaveErrorLog({error.what(), CurrentStackTrace()});
    });
    // The log may be written on any thread, so the listener reads only the atomic flag and posts
    // the rest. The stack is taken before posting, while the writer's calls are still on it.
    // `Workers` is looked up here, once, rather than on the writer's thread.
    _logListener.emplace([this, self = Owner(this), workers = &System<Workers>()](Log::Level level,
                                                                                  std::string_view line) {
        if (level == Log::Level::Exception && _showingScreen)
            workers->Post(Bind(
                self, [this, item = LogEventItem{std::string(line), LogWritersStackTrace()}] { SaveErrorLog(item); }));
    });
}

void ErrorMonitor::StartShowScreen(std::string nextScreen, std::string currentScreen) {
    _nextScreen = std::move(nextScreen);
    _currentScreen = std::move(currentScreen);
    _showingScreen = true;
    if (_observable) _observable->Stop();
}

void ErrorMonitor::EndShowScreen() {
    _showingScreen = false;
    if (_observable) _observable->Stop();
    // An empty handle is what lets the next change of screen start a timer of its own.
    _observable.reset();
    _currentScreen = _nextScreen = "None";
}

void ErrorMonitor::ReleaseByContext(IContext& context) {
    // Both callbacks hold `this`, so they are removed on release.
    _logListener.reset();
    System<UnhandledRejections>().rejected.RemoveAll(this);
}

void ErrorMonitor::SaveErrorLog(LogEventItem item) {
    _cachedEvents.push_back(std::move(item));
    // The first exception sets the time: with exceptions 1 and 2 seconds into a change, the report
    // goes out at 4 seconds and carries the second one. A third at 5 seconds is cached but starts
    // no timer.
    if (!_observable && _showingScreen) _observable = CallAfter(this, ReportDelay, [this] { Report(); });
}

void ErrorMonitor::Report() {
    if (!_showingScreen || _cachedEvents.empty()) return;
    const LogEventItem& newest = _cachedEvents.back();
    Analytics::LogEvent(ErrorMessage(_currentScreen, _nextScreen, newest.Condition, newest.Stacktrace));
    Analytics::PushEvents();
    _cachedEvents.clear();
}

}  // namespace QFN
