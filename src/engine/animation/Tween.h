#pragma once

#include <functional>
#include <memory>

#include "engine/animation/Curve.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/ValueTraits.h"

namespace QFN {

struct TweenState;

/// `Incremental` starts each loop where the last one ended.
QFN_ENUM(LoopType, int, Restart, Yoyo, Incremental);

/// A handle to a value in motion; the functions of Tweens.h make one. The tween plays from the next tween phase until
/// it completes, is killed or loses its owner, and takes its start value when its delay is over. It outlives
/// deactivation, and dropping the handle does not stop it. Every call on an empty or ended handle does nothing.
///
///     _move = Tweens::MoveY(panel, 0, 0.3f).SetEase(Ease::OutBack).OnComplete(this, &Popup::OnOpened);
///     co_await Tweens::Fade(panel, 0, 0.2f);
class Tween {
public:
    static constexpr int Endless = -1;

    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : _state(std::move(state)) {}

    /// An Ease or a keyed curve. The default is OutQuad, and Linear for sequences and shakes.
    Tween& SetEase(Curve ease);
    Tween& SetEase(Ease ease, float overshoot) { return SetEase(Curve(ease, overshoot)); }
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// The end value is added to the start value.
    Tween& SetRelative(bool relative = true);
    /// Runs on the real clock, so also while the game's stands still.
    Tween& UseRealTime(bool real = true);
    /// Jumps to this start value now. A number stands for every axis.
    template <class T>
    Tween& From(const T& value) {
        const Vec4 channels = Detail::GetChannels(value);
        return FromChannels(Detail::Scalar<T> ? Vec4(channels.x) : channels);
    }

    /// Each takes an owner and a lambda, or `this` and a method, and adds to the callbacks given earlier.
    Tween& OnStart(const auto& owner, auto handler) { return On(Moment::Start, Bind(owner, std::move(handler))); }
    Tween& OnUpdate(const auto& owner, auto handler) { return On(Moment::Update, Bind(owner, std::move(handler))); }
    Tween& OnLoop(const auto& owner, auto handler) { return On(Moment::Loop, Bind(owner, std::move(handler))); }
    Tween& OnComplete(const auto& owner, auto handler) { return On(Moment::Complete, Bind(owner, std::move(handler))); }
    /// However it ends: after OnComplete, on Kill, or when the tween's owner is gone.
    Tween& OnEnd(const auto& owner, auto handler) { return On(Moment::End, Bind(owner, std::move(handler))); }

    /// For sequences. A tween is taken over with the settings that it has by then, and must not have started.
    Tween& Append(const Tween& tween);
    /// Starts together with what was appended last.
    Tween& Join(const Tween& tween);
    Tween& Insert(float time, const Tween& tween);
    Tween& AppendInterval(float seconds);
    /// The sequence's owner is the callback's.
    Tween& AppendCallback(std::function<void()> action);

    /// Stops where it is, without OnComplete; with `complete`, the same as Complete.
    void Kill(bool complete = false) const;
    /// Jumps to the end and fires every callback on the way. An endless tween is killed.
    void Complete() const;
    void Pause() const;
    void Resume() const;

    /// It has not ended yet.
    [[nodiscard]] bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsComplete() const;
    /// Seconds, with the delay and all loops; an endless tween counts one loop.
    [[nodiscard]] float Duration() const;

    /// Waits until it has ended, however that happens.
    Wait operator co_await() const;
    bool operator==(const Tween&) const = default;

    enum class Moment { Start, Update, Loop, Complete, End };

private:
    Tween& On(Moment moment, std::function<void()> action);
    Tween& FromChannels(Vec4 value);

    std::shared_ptr<TweenState> _state;
};

}  // namespace QFN
