/*
 * Write counts, prints and hands each line to the listeners under one lock, so lines from
 * different threads do not interleave. Listeners register a pointer to their own handler and
 * remove it when destroyed.
 */
#include "base/Log.h"

#include <cstdio>

#include "base/Strings.h"

namespace QFN::Log {
namespace {

// Recursive because a handler may log, which locks again on the same thread.
std::recursive_mutex mutex;
std::vector<const Listener::Handler*> handlers;
std::atomic<int> errorCount;
std::atomic<Level> outputFilter = Level::Info;
bool dispatching = false;

}  // namespace

void Write(Level level, std::string_view line) {
    // Indexed by Level, so the order must match the enum.
    static constexpr std::array Prefixes{"", "warning: ", "error: ", "error: "};
    if (level >= Level::Error) ++errorCount;

    const std::scoped_lock lock(mutex);
    if (level >= outputFilter)
        std::fprintf(stderr, "%s%.*s\n", Prefixes[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
    // A line logged from inside a handler is still counted and printed but goes no further, which
    // prevents endless recursion.
    if (std::exchange(dispatching, true)) return;
    // Indexed because a handler may add a listener, and the vector may then reallocate.
    for (size_t i = 0; i < handlers.size(); ++i) {
        try {
            (*handlers[i])(level, line);
        } catch (const std::exception& error) {
            Error("A log listener failed: {}", error.what());
        }
    }
    dispatching = false;
}

void SetOutputFilter(Level minimum) { outputFilter = minimum; }

int ErrorCount() { return errorCount; }

Listener::Listener(Handler handler) : _handler(std::move(handler)) {
    const std::scoped_lock lock(mutex);
    handlers.push_back(&_handler);
}

Listener::~Listener() {
    // Waits for a dispatch on another thread to finish before the handler goes away.
    const std::scoped_lock lock(mutex);
    std::erase(handlers, &_handler);
}

Capture::Capture()
    : _listener([this](Level level, std::string_view line) {
          lines.emplace_back(line);
          if (level >= Level::Error) errors.emplace_back(line);
      }) {}

int Capture::Count(std::string_view text) const {
    const std::scoped_lock lock(mutex);
    return static_cast<int>(std::ranges::count_if(lines, [&](const auto& line) { return Contains(line, text); }));
}

}  // namespace QFN::Log
