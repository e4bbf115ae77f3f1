/*
 * Passes the gestures of the engine to the one processor, and keeps a list of lock owners that
 * decides whether the interface takes events. Lock and Unlock go to the processor and leave that
 * list alone. The methods that change the list call ApplyLocks afterwards, since the interface's
 * state follows from the list being empty or not.
 */
#include "ui/framework/views/InputManager.h"

#include "base/Log.h"
#include "core/routines/Rx.h"
#include "engine/input/Gestures.h"
#include "engine/input/UiEvents.h"
#include "engine/runtime/Runtime.h"

namespace QFN {
namespace {

constexpr float LongestTimedLock = 10;

// Pairs an engine signal with the processor's method for it. The constructor subscribes from this
// table and Disable unsubscribes from it, so a new gesture needs just one more row.
constexpr std::pair<Signal<const Gesture&> Gestures::*, void (IInputProcessor::*)(const Gesture&)> Routes[] = {
    {&Gestures::swipe, &IInputProcessor::OnDrag},
    {&Gestures::swipeStart, &IInputProcessor::OnDragStart},
    {&Gestures::swipeEnd, &IInputProcessor::OnDragEnd},
    {&Gestures::pinch, &IInputProcessor::OnPinch},
    {&Gestures::pinchEnd, &IInputProcessor::OnPinchEnd},
    {&Gestures::longTapStart, &IInputProcessor::OnLongTapStart},
    {&Gestures::longTapEnd, &IInputProcessor::OnLongTapEnd},
    {&Gestures::simpleTap, &IInputProcessor::OnSimpleTap},
    {&Gestures::touchStart, &IInputProcessor::OnTouchStart},
    {&Gestures::touchDown, &IInputProcessor::OnTouchDown},
    {&Gestures::touchUp, &IInputProcessor::OnTouchUp},
};

}  // namespace

InputManager::InputManager() {
    for (const auto& [signal, handler] : Routes) {
        (System<Gestures>().*signal).Add(this, [this, handler](const Gesture& gesture) {
            // Looked up when the gesture arrives, so the processor can be set, replaced or
            // destroyed after the subscription.
            if (_processor) (*_processor.*handler)(gesture);
        });
    }
    Runtime::Current().On(Phase::Update).Add(this, &InputManager::DropOrphanedLocks);
}

void InputManager::Disable() {
    for (const auto& route : Routes) (System<Gestures>().*route.first).RemoveAll(this);
    _currentLocks.clear();
    ApplyLocks();
}

void InputManager::Lock() {
    if (_processor) _processor->LockInput();
}

void InputManager::Unlock() {
    if (_processor) _processor->UnlockInput();
}

void InputManager::AddGlobalLock(const Owner& source) {
    Log::Info("#GLOCK# Add lock");
    if (!Acquire(source)) Log::Warning("already contains this lock. ignoring");
}

void InputManager::ReleaseGlobalLock(const Owner& source) {
    Log::Info("#GLOCK# Release lock");
    if (std::erase(_currentLocks, source) == 0) Log::Warning("Can't find this lock. ignoring");
    ApplyLocks();
}

void InputManager::AddAutoReleaseLock(const Owner& source, float lockDuration) {
    if (lockDuration <= 0) return;
    Acquire(source);
    // A duration of 3 holds for 3 seconds and one of 15 for 10. The lock is found again by its
    // source, so nothing happens if it was released before.
    Rx::Invoke(this, std::min(lockDuration, LongestTimedLock), [this, source] {
        std::erase(_currentLocks, source);
        ApplyLocks();
    });
}

bool InputManager::Acquire(const Owner& source) {
    // A source holds one lock however often it asks, so locks are not counted and one release is
    // enough.
    if (std::ranges::count(_currentLocks, source) > 0) return false;
    _currentLocks.push_back(source);
    ApplyLocks();
    return true;
}

void InputManager::DropOrphanedLocks() {
    // Runs on each update, so a source destroyed without releasing its lock cannot keep the
    // interface off.
    if (std::erase_if(_currentLocks, std::not_fn(&Owner::IsAlive)) > 0) ApplyLocks();
}

void InputManager::ApplyLocks() const { System<UiEvents>().SetEnabled(_currentLocks.empty()); }

}  // namespace QFN
