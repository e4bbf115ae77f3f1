#pragma once

#include <optional>
#include <vector>

#include "engine/animation/Tween.h"

namespace QFN {

/// What a Tween handle points at. Shared by its handles and by the TweenSystem or the sequence that plays it.
struct TweenState {
    struct Part {
        float start;
        std::shared_ptr<TweenState> tween;
    };

    [[nodiscard]] bool IsActive() const { return !ended && owner.IsAlive(); }
    [[nodiscard]] float TotalDuration() const { return delay + duration * static_cast<float>(std::max(loops, 1)); }
    [[nodiscard]] bool Involves(const std::function<bool(const Owner&)>& matches) const;

    /// Plays forwards to a time that includes the delay, firing the callbacks on the way.
    void PlayTo(double time);
    void End();
    /// Lets go of everything captured. Never called from inside a callback.
    void Release();

    Owner owner;
    float duration = 0, delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Curve ease = Ease::OutQuad;
    bool relative = false, realTime = false, paused = false, nested = false;
    bool completing = false, completed = false, ended = false;
    double elapsed = 0;

    /// The value, if there is one. `shape` replaces the straight way from `from` to `to`.
    std::function<Vec4()> get;
    std::function<void(Vec4)> set;
    std::function<Vec4(Vec4 from, float progress)> shape;
    std::optional<Vec4> from;
    Vec4 to{};

    /// A sequence's tweens, in order of start.
    std::vector<Part> parts;
    float lastAppended = 0;

    std::vector<std::pair<Tween::Moment, std::function<void()>>> callbacks;

private:
    void Fire(Tween::Moment moment);
    void Show(int loop, float fraction, bool silently);
    void ShowSilently(float time);
    void RewindParts();
    [[nodiscard]] bool RunsBackwards(int loop) const { return loopType == LoopType::Yoyo && loop % 2 == 1; }

    bool _started = false, _captured = false;
    int _loopsDone = 0;
};

/// Plays every tween, in the order of their making. A system of the runtime.
class TweenSystem : public Object {
public:
    TweenSystem();
    ~TweenSystem() override;

    std::shared_ptr<TweenState> Start(Owner owner, float duration);
    /// The active ones that involve such an owner.
    [[nodiscard]] std::vector<Tween> Find(const std::function<bool(const Owner&)>& matches) const;
    /// Plays every tween that is not paused that many seconds on at once, on the game's clock and the real one alike,
    /// as that much time left running would: what is due by then completes, and loops go round as often.
    void Elapse(double seconds);

private:
    void Update();
    void Play(float gameStep, float realStep);

    std::vector<std::shared_ptr<TweenState>> _tweens;
};

}  // namespace QFN
