#pragma once

#include "core/routines/ITickSystem.h"
#include "engine/runtime/Signal.h"
#include "util/LazyList.h"

namespace QFN {

/// The one tick list. Owned by the global context.
class UpdateTickSystem final : public ITickSystem {
public:
    UpdateTickSystem();

    void Pause() override { _paused = true; }
    void Resume() override { _paused = false; }
    void Add(ITickable* container) override;
    void Remove(ITickable* container) override { _tickables.Remove(container); }
    void RemoveAll() override { _tickables.Clear(); }

private:
    void Tick();

    LazyList<Ref<ITickable>> _tickables;
    bool _paused = false;
};

/// A tickable made of callbacks, which are added and removed as a signal's are.
class TickContainer : public Object, public ITickable, public Signal<> {
public:
    void Tick() override { Emit(); }
};

}  // namespace QFN
