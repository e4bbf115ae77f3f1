#pragma once

#include "engine/runtime/Object.h"

namespace QFN {

/// Implemented by an Object.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

/// Ticks objects that are no components, once a frame and in the order of adding, until they are removed or gone.
/// An exception is logged and ends that frame's pass.
class ITickSystem : public Object {
public:
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Add(ITickable* container) = 0;
    /// Takes effect at the next pass, and then also undoes an Add made meanwhile.
    virtual void Remove(ITickable* container) = 0;
    virtual void RemoveAll() = 0;
};

}  // namespace QFN
