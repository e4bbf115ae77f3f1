#pragma once

// The trees that decide which pop-ups a screen offers when the player arrives.

#include "core/context/IContext.h"
#include "core/screens/IScreensManager.h"
#include "core/screens/ScreenType.h"
#include "engine/runtime/Routine.h"

namespace QFN {

/// A node of a tree, owned by its parent. A leaf checks one feature's condition and pushes its pop-up.
class ModalPriorityHandlerBase : public Object {
public:
    explicit ModalPriorityHandlerBase(IContext& context) { context.Inject(ScreensManager); }

    [[nodiscard]] virtual bool ShouldShow(ScreenType currentScreen) = 0;
    /// Only after ShouldShow has answered true.
    virtual Routine Show() = 0;

protected:
    [[nodiscard]] bool IsFirstVisitInThisSession(ScreenType screen) const;

    Service<IScreensManager> ScreensManager;
};

/// Asks all its children, and shows each that wants to, in order.
class SequencePriorityHander : public ModalPriorityHandlerBase {
public:
    explicit SequencePriorityHander(IContext& context) : ModalPriorityHandlerBase(context), _context(&context) {}

    /// Makes a child from the context and the arguments.
    template <std::derived_from<ModalPriorityHandlerBase> Handler, class... Args>
    Handler& Add(Args&&... args) {
        return static_cast<Handler&>(*_handlers.emplace_back(new Handler(*_context, std::forward<Args>(args)...)));
    }
    bool ShouldShow(ScreenType currentScreen) override;
    Routine Show() override;

private:
    [[nodiscard]] virtual bool StopsAtFirst() const { return false; }

    Ref<IContext> _context;
    std::vector<std::unique_ptr<ModalPriorityHandlerBase>> _handlers;
    std::vector<ModalPriorityHandlerBase*> _chosen;
};

/// Shows the first child that wants to, and does not ask the later ones.
class SelectorPriorityHandler : public SequencePriorityHander {
public:
    using SequencePriorityHander::SequencePriorityHander;

private:
    [[nodiscard]] bool StopsAtFirst() const override { return true; }
};

/// One screen's tree. Owned by the context of that screen or its view.
class ModalPriorityFilter : public ContextService {
public:
    explicit ModalPriorityFilter(ScreenType screen) : _currentScreen(screen) {}

    void InitializeByContext(IContext& context) override;
    Routine ShowRequiredModals() { return Run(RootHandler, _currentScreen); }

private:
    /// Fills the root.
    virtual void Initialize(SelectorPriorityHandler& root) = 0;
    static Routine Run(std::shared_ptr<ModalPriorityHandlerBase> root, ScreenType screen);

    ScreenType _currentScreen;
    std::shared_ptr<SelectorPriorityHandler> RootHandler;
};

}  // namespace QFN
