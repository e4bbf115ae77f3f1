/*
 * Turns keys or an ease into a value for a given time. The constructors leave either keys in order
 * of time or an ease, and Evaluate relies on that order; an ease goes before the keys. Between two
 * keys it draws a cubic whose slopes come from SlopeAt.
 */
#include "engine/animation/Curve.h"

#include "base/Data.h"

namespace QFN {

Curve::Curve(Ease ease, float overshoot) : _keys{{0, 0}, {1, 1}}, _ease(ease), _overshoot(overshoot) {}

// Stable, so two keys at one time stay as given and make a jump: with (0.5, 0) and (0.5, 1) the
// value at 0.5 is 1.
Curve::Curve(std::vector<Key> keys) : _keys(std::move(keys)) { std::ranges::stable_sort(_keys, {}, &Key::time); }

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    return {{startTime, startValue}, {endTime, endValue}};
}

Curve Curve::FromData(const Data& data) {
    if (data.IsString()) return ReadEase(data);
    if (data.IsNumber()) return Constant(data.AsFloat());
    std::vector<Key> keys;
    // At least 1, so that a single number lands at time 0 instead of 0 / 0; three numbers land at
    // 0, 0.5 and 1.
    const float last = std::max(static_cast<float>(data.AsList().size()) - 1, 1.0f);
    for (const Data& key : data.AsList()) {
        if (key.IsNumber()) {
            keys.push_back({static_cast<float>(keys.size()) / last, key.AsFloat()});
        } else if (key.AsList().size() == 2) {
            keys.push_back({key.AsList()[0].AsFloat(), key.AsList()[1].AsFloat()});
        } else {
            key.Fail("a curve's key is a number or [time, value]");
        }
    }
    return Curve(std::move(keys));
}

float Curve::Evaluate(float time) const {
    if (_ease) return QFN::Evaluate(*_ease, time, _overshoot);
    if (_keys.empty()) return 0;
    // The first key strictly later than `time`, so `span` below is above 0 even where keys share a
    // time.
    const auto after = std::ranges::upper_bound(_keys, time, {}, &Key::time);
    if (after == _keys.begin()) return after->value;
    if (after == _keys.end()) return _keys.back().value;

    const size_t index = after - _keys.begin();
    const Key& before = _keys[index - 1];
    const float span = after->time - before.time;
    const float rise = after->value - before.value;
    const float t = (time - before.time) / span;
    const float bend = (1 - t) * (SlopeAt(index - 1) * span - rise) - t * (SlopeAt(index) * span - rise);
    return before.value + t * rise + t * (1 - t) * bend;
}

// The harmonic mean of the two chords is never steep enough to swing past a key.
float Curve::SlopeAt(size_t index) const {
    const auto chord = [this](size_t from) {
        const float span = _keys[from + 1].time - _keys[from].time;
        return span > 0 ? (_keys[from + 1].value - _keys[from].value) / span : 0;
    };
    const float before = chord(index > 0 ? index - 1 : 0);
    const float after = chord(std::min(index, _keys.size() - 2));
    // Chords of 1 and 3 give 1.5; a key between a rise and a fall gets 0 and lies flat.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

Ease ReadEase(const Data& name) {
    const auto ease = ParseEnum<Ease>(name.AsString(), true);
    if (!ease) name.Fail(fmt::format("'{}' is no ease; write Linear, OutBack, InOutSine or the like", name.AsString()));
    return *ease;
}

}  // namespace QFN
