#pragma once

#include "core/context/IContext.h"

namespace QFN {

struct Gesture;

/// The one receiver of raw gestures. Implemented by an Object.
class IInputProcessor {
public:
    virtual ~IInputProcessor() = default;
    virtual void OnDrag(const Gesture& gesture) {}
    virtual void OnDragStart(const Gesture& gesture) {}
    virtual void OnDragEnd(const Gesture& gesture) {}
    virtual void OnTouchDown(const Gesture& gesture) {}
    virtual void OnTouchUp(const Gesture& gesture) {}
    virtual void OnTouchStart(const Gesture& gesture) {}
    virtual void OnSimpleTap(const Gesture& gesture) {}
    virtual void OnLongTapStart(const Gesture& gesture) {}
    virtual void OnLongTapEnd(const Gesture& gesture) {}
    virtual void OnPinch(const Gesture& gesture) {}
    virtual void OnPinchEnd(const Gesture& gesture) {}
    virtual void LockInput() = 0;
    virtual void UnlockInput() = 0;
};

/// Hands gestures to the processor, and switches the whole interface off while anyone holds a global lock.
class IInputManager {
public:
    virtual ~IInputManager() = default;
    virtual void SetProcessor(IInputProcessor* processor) = 0;
    /// These two only reach the processor.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    /// A lock also ends with its source. Gestures are not affected.
    virtual void AddGlobalLock(const Owner& source) = 0;
    virtual void ReleaseGlobalLock(const Owner& source) = 0;
    /// For ten seconds at most.
    virtual void AddAutoReleaseLock(const Owner& source, float lockDuration) = 0;
};

/// Owned by the global context.
class InputManager : public ContextService, public IInputManager {
public:
    InputManager();

    void SetProcessor(IInputProcessor* processor) override { _processor = processor; }
    void Lock() override;
    void Unlock() override;
    void AddGlobalLock(const Owner& source) override;
    void ReleaseGlobalLock(const Owner& source) override;
    void AddAutoReleaseLock(const Owner& source, float lockDuration) override;
    /// Forwards no more gestures, and drops every lock.
    void Disable();
    void ReleaseByContext(IContext& context) override { Disable(); }

private:
    bool Acquire(const Owner& source);
    void DropOrphanedLocks();
    void ApplyLocks() const;

    Ref<IInputProcessor> _processor;
    std::vector<Owner> _currentLocks;
};

}  // namespace QFN
