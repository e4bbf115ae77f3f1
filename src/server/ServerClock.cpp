#include "server/ServerClock.h"

#include "engine/runtime/Runtime.h"

namespace QFN::Server {

ServerClock::ServerClock()
    : ServerClock(&Time::MachineNow, [] {
          return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
      }) {}

// Until it has told a time, it follows the date wherever it is set, as a game's test sets it before its first frame.
ServerClock::ServerClock(Source date, Source running) : _date(std::move(date)), _running(std::move(running)) {
    _runningAtLatest = _running();
}

double ServerClock::Now() {
    const std::scoped_lock lock(_mutex);
    const double date = _followed ? _followed->first : _date();
    const double running = _followed ? _followed->second : _running();
    _latest = _followsDateBack ? date : std::max(date, _latest + std::max(running - _runningAtLatest, 0.0));
    _runningAtLatest = running;
    return _latest;
}

void ServerClock::Keep(double told) {
    const std::scoped_lock lock(_mutex);
    _latest = std::max(_latest, told);
}

void ServerClock::Follow(double date, double running) {
    const std::scoped_lock lock(_mutex);
    // The running seconds start afresh: only what they gain from here on counts.
    if (!_followed) _runningAtLatest = running;
    _followed.emplace(date, running);
}

void ServerClock::FollowDateBack(bool follows) {
    const std::scoped_lock lock(_mutex);
    _followsDateBack = follows;
}

}  // namespace QFN::Server
