#include "core/ui/ContextedUiBehaviour.h"

namespace QFN {

void ContextedUiBehaviour::SetupRootContext(IContext* context) {
    _rootContext = context;
    if (context) ContextProvided.EmitGuarded("Initialising a component");
}

void ContextedUiBehaviour::LazyInit() {
    ContextProvided.RemoveAll(this);
    InitializeOnce();
    if (!_initialized) ContextProvided.Add(this, &ContextedUiBehaviour::LazyInit);
}

void ContextedUiBehaviour::OnWake() { InitializeOnce(); }

void ContextedUiBehaviour::OnDestroy() {
    ContextProvided.RemoveAll(this);
    UnInitWithContextInternal(_rootContext);
}

// Marked first, because a component's set-up methods call LazyInit and its initialisation may call them.
void ContextedUiBehaviour::InitializeOnce() {
    if (_rootContext && !std::exchange(_initialized, true)) InitWithContextInternal(*_rootContext);
}

}  // namespace QFN
