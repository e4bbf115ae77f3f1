/*
 * Moves tweens through time and fires their callbacks. TweenSystem adds a step to each top-level
 * tween; PlayTo turns the total time into loops and progress, and Show sets the value or hands the
 * time down to a sequence's parts. A callback may end the tween halfway, so PlayTo looks again
 * before it goes on. Ended tweens first leave the system's list and only then release what they
 * captured.
 */
#include "engine/animation/TweenState.h"

#include "engine/runtime/Guard.h"
#include "engine/runtime/Runtime.h"

namespace QFN {
namespace {

/// Keeps rounding in a sum of frame times from costing a frame.
constexpr double LoopTolerance = 1e-5;

}  // namespace

bool TweenState::Involves(const std::function<bool(const Owner&)>& matches) const {
    const auto involved = [&](const Part& part) { return part.tween->Involves(matches); };
    return matches(owner) || std::ranges::any_of(parts, involved);
}

void TweenState::PlayTo(double time) {
    // Stored even while the delay runs, since the next step counts on from it.
    elapsed = time;
    time -= delay;
    if (completed || !IsActive() || time < -LoopTolerance) return;
    const auto stopped = [this] { return completed || !IsActive(); };

    if (!std::exchange(_started, true)) Fire(Tween::Moment::Start);
    if (stopped()) return;
    // Captured once, and RewindParts leaves `_captured` set. Relative by 5 from 10 gives 15; a
    // second capture would add the start again.
    if (get && !std::exchange(_captured, true)) {
        if (!from) from = get();
        if (relative) to += *from;
    }

    // Endless loops of no length would never leave the `while` below, so without a duration the
    // count is finite.
    const int loopCount = loops < 0 && duration > 0 ? std::numeric_limits<int>::max() : std::max(loops, 1);
    // One long step may end several loops: at 1.2 s with loops of 0.5 s, two end here and the
    // third is then shown at 0.4.
    while (_loopsDone < loopCount && time + LoopTolerance >= (_loopsDone + 1.0) * duration) {
        Show(_loopsDone, 1, false);
        if (stopped()) return;
        ++_loopsDone;
        Fire(Tween::Moment::Loop);
        if (stopped()) return;
        // A backward lap starts from where the parts stand, so they are rewound only ahead of a
        // forward one.
        if (_loopsDone < loopCount && !RunsBackwards(_loopsDone)) RewindParts();
    }
    // Without a duration the loops above are all done, so this never divides by zero.
    if (_loopsDone < loopCount) Show(_loopsDone, Clamp01(static_cast<float>(time / duration - _loopsDone)), false);
    if (!stopped()) Fire(Tween::Moment::Update);
    if (stopped() || _loopsDone < loopCount) return;

    completed = true;
    Fire(Tween::Moment::Complete);
    // A nested tween stays un-ended, so that its sequence can rewind and play it again; the
    // sequence ends it.
    if (!nested) End();
}

void TweenState::Show(int loop, float fraction, bool silently) {
    const float progress = ease.Evaluate(RunsBackwards(loop) ? 1 - fraction : fraction);
    if (_captured) {
        // Going from 0 to 10, the third incremental loop is at 25 halfway: progress 0.5 plus 2
        // laps. A shape takes no account of laps.
        const float laps = loopType == LoopType::Incremental ? static_cast<float>(loop) : 0;
        const float along = progress + laps;
        set(shape ? shape(*from, progress) : along == 1 ? to : Lerp(*from, to, along));
    }

    const float time = progress * duration;
    if (silently || RunsBackwards(loop)) {
        // Last part first, so where two parts move the same value, the earlier one has the final
        // word.
        for (size_t i = parts.size(); i-- > 0;) parts[i].tween->ShowSilently(time - parts[i].start);
        return;
    }
    for (size_t i = 0; i < parts.size() && !completed && IsActive(); ++i) {
        TweenState& part = *parts[i].tween;
        // At the end of a loop each part is sent past its own end, lest rounding leave one
        // unfinished. A part not yet due gets a negative time and waits.
        part.PlayTo(fraction == 1 ? part.TotalDuration() + 1 : time - parts[i].start);
    }
}

// A part that is over by then is left alone: a later one may be moving the same value.
void TweenState::ShowSilently(float time) {
    if (!IsActive() || duration <= 0 || time >= TotalDuration()) return;
    // With a delay of 0.2 and loops of 0.5, time 0.95 is 1.5 laps: loop 1, halfway.
    const float laps = std::max(time - delay, 0.0f) / duration;
    Show(static_cast<int>(laps), laps - std::floor(laps), true);
}

void TweenState::RewindParts() {
    for (size_t i = parts.size(); i-- > 0;) {
        TweenState& part = *parts[i].tween;
        part.RewindParts();
        part.ShowSilently(0);
        // Cleared only after the start value is shown again. From here the part fires its
        // callbacks anew on the next lap.
        part._started = part.completed = false;
        part._loopsDone = 0;
    }
}

void TweenState::Fire(Tween::Moment moment) {
    for (size_t i = 0; i < callbacks.size(); ++i) {
        // The function is copied and the size read each turn, because a callback may add others
        // and make the vector move.
        if (callbacks[i].first == moment) Guard("A tween's callback", std::function(callbacks[i].second));
    }
}

void TweenState::End() {
    if (std::exchange(ended, true)) return;
    // Parts end first, so their OnEnd comes before the sequence's own.
    for (const Part& part : parts) part.tween->End();
    Fire(Tween::Moment::End);
}

void TweenState::Release() {
    ended = true;
    for (const Part& part : std::exchange(parts, {})) part.tween->Release();
    get = nullptr;
    set = nullptr;
    shape = nullptr;
    std::exchange(callbacks, {}).clear();
}

TweenSystem::TweenSystem() { Runtime::Current().On(Phase::Tweens).Add(this, &TweenSystem::Update); }

TweenSystem::~TweenSystem() {
    for (const auto& tween : std::exchange(_tweens, {})) tween->Release();
}

std::shared_ptr<TweenState> TweenSystem::Start(Owner owner, float duration) {
    const auto tween = _tweens.emplace_back(std::make_shared<TweenState>());
    tween->owner = std::move(owner);
    // The comparison also turns a NaN into 0.
    tween->duration = duration > 0 ? duration : 0;
    return tween;
}

std::vector<Tween> TweenSystem::Find(const std::function<bool(const Owner&)>& matches) const {
    std::vector<Tween> found;
    for (const auto& tween : _tweens) {
        if (!tween->nested && !tween->completed && tween->IsActive() && tween->Involves(matches)) {
            found.emplace_back(tween);
        }
    }
    return found;
}

void TweenSystem::Update() {
    const Runtime::Clocks& clocks = Runtime::Current().clocks;
    Play(clocks.delta, clocks.realDelta);
}

void TweenSystem::Elapse(double seconds) {
    if (seconds > 0) Play(static_cast<float>(seconds), static_cast<float>(seconds));
}

void TweenSystem::Play(float gameStep, float realStep) {
    // The count is taken beforehand: tweens started by a callback wait for the next pass.
    for (size_t i = 0, count = _tweens.size(); i < count; ++i) {
        TweenState& tween = *_tweens[i];
        if (tween.nested) continue;
        const float step = tween.realTime ? realStep : gameStep;
        const auto play = [&] { tween.PlayTo(tween.elapsed + step); };
        // A paused tween is not played, but still ends when its owner is gone.
        if (!tween.owner.IsAlive() || (!tween.paused && !Guard("A tween", play))) tween.End();
    }

    // Releasing runs destructors, which may start or kill tweens: the list is put in order first.
    std::vector<std::shared_ptr<TweenState>> ended;
    std::erase_if(_tweens, [&](const std::shared_ptr<TweenState>& tween) {
        if (tween->ended) ended.push_back(tween);
        // A nested tween leaves the list without being released; its sequence holds and plays it
        // from now on.
        return tween->ended || tween->nested;
    });
    for (const auto& tween : ended) tween->Release();
}

}  // namespace QFN
