/*
 * Sets up and steers a shared TweenState through a handle that may be empty. The setters return
 * the handle for chaining, and the sequence calls place other tweens in the state's parts by start
 * time, stretching its duration to fit. Delay, loops and the like belong before a tween goes into
 * a sequence, because its length is reckoned there once.
 */
#include "engine/animation/Tween.h"

#include "engine/animation/TweenState.h"
#include "engine/animation/Tweens.h"

namespace QFN {

Tween& Tween::SetEase(Curve ease) {
    if (_state) _state->ease = std::move(ease);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (_state) _state->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (!_state) return *this;
    _state->loops = count;
    _state->loopType = type;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (_state) _state->relative = relative;
    return *this;
}

Tween& Tween::UseRealTime(bool real) {
    if (_state) _state->realTime = real;
    return *this;
}

Tween& Tween::FromChannels(Vec4 value) {
    // Shows the value at once, even during a delay. With `from` filled, PlayTo no longer asks
    // `get` for the start.
    if (!IsActive() || !_state->set) return *this;
    _state->from = value;
    _state->set(value);
    return *this;
}

Tween& Tween::On(Moment moment, std::function<void()> action) {
    if (IsActive()) _state->callbacks.emplace_back(moment, std::move(action));
    return *this;
}

Tween& Tween::Append(const Tween& tween) {
    if (!_state) return *this;
    _state->lastAppended = _state->duration;
    return Join(tween);
}

Tween& Tween::Join(const Tween& tween) { return Insert(_state ? _state->lastAppended : 0, tween); }

Tween& Tween::Insert(float time, const Tween& tween) {
    if (!IsActive() || !tween.IsActive()) return *this;
    TweenState& part = *tween._state;
    if (part.nested || tween == *this) throw std::logic_error("A tween can be put into one sequence only");
    part.nested = true;
    // A part must end for the sequence to go on, so an endless one is cut to a single loop.
    part.loops = std::max(part.loops, 1);
    auto& parts = _state->parts;
    // Among equal starts the new part goes last, so joined tweens play in the order they were
    // added.
    parts.insert(std::ranges::upper_bound(parts, time, {}, &TweenState::Part::start), {time, tween._state});
    // With a duration of 1, a part of two 0.5 s loops inserted at 0.8 gives 1.8.
    _state->duration = std::max(_state->duration, time + part.TotalDuration());
    return *this;
}

Tween& Tween::AppendInterval(float seconds) {
    if (!_state) return *this;
    _state->lastAppended = _state->duration;
    _state->duration += std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::AppendCallback(std::function<void()> action) {
    return IsActive() ? Append(Tweens::Delay(_state->owner, 0, std::move(action))) : *this;
}

// A callback may overwrite this very handle, hence the copy of the pointer.
void Tween::Kill(bool complete) const {
    const std::shared_ptr<TweenState> state = _state;
    // `completing` stops a callback that calls Complete again from starting a second run to the
    // end.
    if (!state || (complete && std::exchange(state->completing, true))) return;
    // The extra second outweighs any rounding, so the last loop is surely reached.
    if (complete && state->loops >= 0) state->PlayTo(state->TotalDuration() + 1);
    state->End();
}

void Tween::Complete() const { Kill(true); }

void Tween::Pause() const {
    if (_state) _state->paused = true;
}

void Tween::Resume() const {
    if (_state) _state->paused = false;
}

// `completed` is set before OnComplete fires, so the handle is already inactive inside that
// callback.
bool Tween::IsActive() const { return _state && _state->IsActive() && !_state->completed; }
bool Tween::IsPlaying() const { return IsActive() && !_state->paused; }
bool Tween::IsComplete() const { return _state && _state->completed; }
float Tween::Duration() const { return _state ? _state->TotalDuration() : 0; }

Wait Tween::operator co_await() const {
    return While([tween = *this] { return tween.IsActive(); });
}

}  // namespace QFN
