#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Where every log line ends: standard error, and whoever listens. Safe on any thread. The game logs through BDebug;
/// the engine, which knows no categories, logs here.
namespace QFN::Log {

/// An exception that nothing caught counts as an error too.
enum class Level { Info, Warning, Error, Exception };

void Write(Level level, std::string_view line);

/// Lines below this level are not printed. Listeners still hear them.
void SetOutputFilter(Level minimum);

/// How many error lines were written since the program started.
[[nodiscard]] int ErrorCount();

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Exception(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Exception, fmt::format(format, std::forward<Args>(args)...));
}

/// Hears every line for as long as it lives, on the thread that wrote it. What it logs itself it does not hear.
class Listener {
public:
    using Handler = std::function<void(Level, std::string_view)>;

    explicit Listener(Handler handler);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    Handler _handler;
};

/// Collects the lines written while it lives, for tests.
class Capture {
public:
    Capture();

    /// How many lines contain the text.
    [[nodiscard]] int Count(std::string_view text) const;

    std::vector<std::string> lines;
    std::vector<std::string> errors;

private:
    Listener _listener;
};

}  // namespace QFN::Log
