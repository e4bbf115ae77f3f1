#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"

namespace QFN {

/// The steps of a frame, in order. FixedUpdate runs as often as the game's clock has crossed a fixed step.
enum class Phase {
    Input,
    Results,
    Start,
    FixedUpdate,
    Update,
    Routines,
    Tweens,
    Animation,
    LateUpdate,
    Layout,
    Draw,
    EndOfFrame,
    Destroy,
};

/// The frame loop's state: the clocks, the phases and the engine's systems. Owned by the Engine, or by a test; one
/// exists at a time. Nothing moves but through Step, so a test runs the game as fast as it likes.
class Runtime : public Object {
public:
    static constexpr float FixedStep = 1.0f / 60;
    /// A longer frame (a stall, a suspended process) moves the game's clock only this far.
    static constexpr float LongestFrame = 1.0f / 3;

    struct Clocks {
        int64_t frame = 0;
        float delta = 0, realDelta = 0;
        double now = 0, real = 0;
        float scale = 1;
    };

    Runtime();
    ~Runtime() override;
    Runtime(const Runtime&) = delete;

    [[nodiscard]] static Runtime& Current();
    [[nodiscard]] static bool Exists();

    void Step(float realSeconds = FixedStep);

    /// Each listener runs in its own error guard.
    Signal<>& On(Phase phase) { return _phases[static_cast<size_t>(phase)]; }

    /// Seconds since 1970 by the device's clock. It follows the real clock from the start, unless `wallClock` is set.
    [[nodiscard]] double UnixNow() const;
    /// Moves the device's date, as a player or a test can.
    void ShiftDate(double seconds) { _unixAtStart += seconds; }

    /// The one system of type `T`. If it has a default constructor, it is made on first use.
    template <class T>
    T& Get() {
        if (T* system = Find<T>()) return *system;
        if constexpr (std::is_default_constructible_v<T>) return Install<T>();
        ThrowMissing(typeid(T));
    }

    template <class T>
    [[nodiscard]] T* Find() {
        return static_cast<T*>(SystemAt(IndexOf<T>()));
    }

    /// Makes a `Concrete` the system `T`, in place of any earlier one. Systems end in the reverse order of installing.
    template <class T, class Concrete = T, class... Args>
    Concrete& Install(Args&&... args) {
        const auto system = std::make_shared<Concrete>(std::forward<Args>(args)...);
        Adopt(IndexOf<T>(), std::shared_ptr<T>(system));
        return *system;
    }

    Clocks clocks;
    /// Reads the machine's clock in a real window, where the process may be suspended.
    double (*wallClock)() = nullptr;
    /// Results of workers and HTTP transfers are waited for at the start of each frame, so that stepping by hand does
    /// not outrun them. A real window turns this off.
    bool lockstep = true;

    /// The application's events.
    Signal<bool> focusChanged;
    /// True when the window is minimised, and false when it is back.
    Signal<bool> pauseChanged;
    Signal<> lowMemory;
    Signal<> quitting;
    /// Ends the program after this frame.
    bool quitRequested = false;

    /// Fires before any system is destroyed.
    Signal<> shuttingDown;

private:
    template <class T>
    static size_t IndexOf() {
        static const size_t index = NextIndex();
        return index;
    }
    static size_t NextIndex();
    [[noreturn]] static void ThrowMissing(const std::type_info& type);
    [[nodiscard]] void* SystemAt(size_t index) const { return index < _byIndex.size() ? _byIndex[index] : nullptr; }
    void Adopt(size_t index, std::shared_ptr<void> system);
    void Run(Phase phase);

    std::array<Signal<>, static_cast<size_t>(Phase::Destroy) + 1> _phases;
    std::vector<void*> _byIndex;
    std::vector<std::shared_ptr<void>> _systems;
    double _fixedBacklog = 0;
    double _unixAtStart;
};

/// The current runtime's system of type `T`.
template <class T>
T& System() {
    return Runtime::Current().Get<T>();
}

/// The current runtime's clocks, in seconds. The game's clock is the real one times the scale, which may be 0.
namespace Time {

inline int64_t Frame() { return Runtime::Current().clocks.frame; }
/// During FixedUpdate, the fixed step.
inline float Delta() { return Runtime::Current().clocks.delta; }
inline float RealDelta() { return Runtime::Current().clocks.realDelta; }
inline double Now() { return Runtime::Current().clocks.now; }
inline double Real() { return Runtime::Current().clocks.real; }
inline float Scale() { return Runtime::Current().clocks.scale; }
inline void SetScale(float scale) { Runtime::Current().clocks.scale = scale; }
inline double UnixNow() { return Runtime::Current().UnixNow(); }

/// Seconds since 1970 by the machine's own clock. The game reads UnixNow.
double MachineNow();

}  // namespace Time
}  // namespace QFN
