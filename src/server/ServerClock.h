#pragma once

#include <functional>
#include <mutex>
#include <optional>

namespace QFN::Server {

/// The server's time, which never runs backwards: it follows the machine's date forwards, and when that date is set
/// back it runs on from the latest time it told, by a clock that no change of the date moves. Safe on any thread.
class ServerClock {
public:
    /// Seconds since 1970 by the machine's date, and seconds that only run on, from any start.
    using Source = std::function<double()>;

    /// The machine's date and its steady clock.
    ServerClock();
    ServerClock(Source date, Source running);

    /// Unix seconds, never less than any that it told before, nor than what `Keep` gave. Before it has told any, the
    /// date.
    [[nodiscard]] double Now();
    /// A time told before, by an earlier run: the clock never tells less from now on.
    void Keep(double told);
    /// From now on the date and the running seconds are these, until the next call, in place of the sources: for a
    /// server inside a game, whose clocks are the game's.
    void Follow(double date, double running);
    /// For a test that steps a game's date by hand, back as well as forwards: the clock then tells the date as it
    /// stands.
    void FollowDateBack(bool follows);

private:
    const Source _date, _running;
    std::optional<std::pair<double, double>> _followed;
    std::mutex _mutex;
    double _latest = 0, _runningAtLatest = 0;
    bool _followsDateBack = false;
};

}  // namespace QFN::Server
