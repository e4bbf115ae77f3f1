/*
 * Takes a component through waking, enabling, routines and destruction. Wake and Refresh may be
 * called after any change of flags, as each returns at once when there is nothing to do.
 */
#include "engine/scene/Component.h"

#include "base/Log.h"
#include "base/TypeName.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Scene.h"

namespace QFN {

void Component::Describe(TypeBuilder<Component>& type) {
    type.Property("enabled", &Component::IsEnabled, &Component::SetEnabled);
}

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    Refresh();
}

void Component::SetActive(bool active) { _node->SetActive(active); }

void Component::Destroy() {
    // Set before Refresh, which therefore disables the component, and before the hooks, so that a
    // Destroy from inside one returns here.
    if (std::exchange(_dying, true)) return;
    Refresh();
    StopRoutines();
    if (_awake) Call(&Component::OnDestroy);
    Expire();
    _node->_scene.Discard(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (_dying || !_node->IsActiveInTree()) {
        Log::Warning("{} cannot start a routine: {} is inactive", TypeName(typeid(*this)), _node->Path());
        return {};
    }
    // Made on demand, so routines can start again after StopRoutines has dropped the former host.
    if (!_routineHost) _routineHost = std::make_shared<char>();
    const Owner host = _routineHost;
    return QFN::StartRoutine(host, std::move(routine));
}

void Component::StopRoutines() { _routineHost.reset(); }

void Component::Call(void (Component::*hook)()) {
    try {
        (this->*hook)();
    } catch (const std::exception& error) {
        Log::Exception("{} on {} failed: {}", TypeName(typeid(*this)), _node->Path(), error.what());
    }
}

void Component::Wake() {
    if (_awake || _dying || !_node->IsActiveInTree()) return;
    _awake = true;
    Call(&Component::OnWake);
}

void Component::Refresh() {
    const bool running = _awake && _enabled && !_dying && _node->IsActiveInTree();
    if (running == _running) return;
    // Stored before the hook runs, so that a hook which leads back to Refresh compares with the
    // new state.
    _running = running;
    _node->_scene.OnRunningChanged(*this);
    Call(running ? &Component::OnEnable : &Component::OnDisable);
}

}  // namespace QFN
