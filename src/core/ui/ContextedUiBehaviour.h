#pragma once

#include "core/context/IContext.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

namespace QFN {

/// A component that needs services, which it takes from the app context. An override of OnWake or OnDestroy calls the
/// one here.
class ContextedUiBehaviour : public Component {
public:
    /// The app context once the player is logged in, and null at a restart.
    static void SetupRootContext(IContext* context);

    [[nodiscard]] bool Initialized() const { return _initialized; }
    /// Initialises now or, without a root context, as soon as there is one. For use before the component wakes.
    virtual void LazyInit();

protected:
    /// Once.
    virtual void InitWithContextInternal(IContext& context) = 0;
    /// Also if it never initialised; the context is null during a restart.
    virtual void UnInitWithContextInternal(IContext* context) {}
    void OnWake() override;
    void OnDestroy() override;

private:
    void InitializeOnce();

    static inline Signal<> ContextProvided;
    static inline Ref<IContext> _rootContext;
    bool _initialized = false;
};

}  // namespace QFN
