/*
 * Evaluates tracks at a moment and moves a playhead through a clip. The playhead stops at one
 * event or lap end for each call and leaves the unused seconds to the caller. Its lap time and
 * total time are the two clocks between which TimeWithin chooses for a track.
 */
#include "engine/animation/Clip.h"

#include "engine/animation/ReadOnce.h"

namespace QFN {
namespace {

/// Keeps rounding in a sum of frame times from costing a frame.
constexpr float Tolerance = 1e-5f;

}  // namespace

float ClipTrack::TimeWithin(float lapTime, float totalTime) const {
    if (loopLength <= 0) return lapTime;
    const bool isInFirstLap = totalTime <= loopStart + loopLength;
    // With loopStart 1 and loopLength 2, a total of 3.5 seconds reads as 1.5. The first lap
    // includes its end, so 3 still reads as 3.
    return isInFirstLap ? totalTime : loopStart + std::fmod(totalTime - loopStart, loopLength);
}

const ClipTrack::Key& ClipTrack::KeyAt(float time) const {
    const Key* key = keys.data();
    while (key != &keys.back() && key[1].time <= time + Tolerance) ++key;
    return *key;
}

Vec4 ClipTrack::ValueAt(float time) const {
    const Key& before = KeyAt(time);
    if (&before == &keys.back() || time <= before.time) return before.value;
    const Key& after = (&before)[1];
    return Lerp(before.value, after.value, Evaluate(after.ease, InverseLerp(before.time, after.time, time)));
}

SharedClip SharedClip::FromData(const Data& written) { return {ReadOnce<Clip>(written)}; }

const Clip& SharedClip::operator*() const {
    static const Clip empty;
    return clip ? *clip : empty;
}

Playhead::Playhead(const Clip& clip, bool loop, float startTime)
    : _clip(&clip), _loop(loop && clip.length > 0), _totalTime(std::max(startTime, 0.0f)) {
    _lapTime = _loop ? std::fmod(_totalTime, clip.length) : std::min<float>(_totalTime, clip.length);
    _nextEvent = std::ranges::lower_bound(clip.events, _lapTime, {}, &ClipEvent::time) - clip.events.begin();
}

std::optional<Playhead::Stop> Playhead::Advance(float& seconds) {
    if (!_clip || _finished) {
        // After the end all the seconds are used at once, but total time runs on for tracks that
        // repeat by themselves.
        _totalTime += std::exchange(seconds, 0);
        return std::nullopt;
    }
    const ClipEvent* event = _nextEvent < _clip->events.size() ? &_clip->events[_nextEvent] : nullptr;
    const float stopTime = event ? event->time : _clip->length;
    // A stop at the present time is reached even with 0 seconds. An event at the clip's end comes
    // before the end itself, which takes another call.
    const bool reaches = _lapTime + seconds + Tolerance >= stopTime;
    const float step = reaches ? stopTime - _lapTime : seconds;
    seconds = std::max(seconds - step, 0.0f);
    _totalTime += step;
    _lapTime = reaches ? stopTime : _lapTime + step;
    if (!reaches) return std::nullopt;
    if (event) {
        ++_nextEvent;
        return Stop{.event = event};
    }
    _finished = !_loop;
    if (_loop) {
        _lapTime = 0;
        _nextEvent = 0;
    }
    return Stop{.lapEnded = true};
}

}  // namespace QFN
