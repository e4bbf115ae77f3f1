#pragma once

#include "base/OrderedMap.h"
#include "core/context/IContext.h"
#include "engine/runtime/Promise.h"
#include "ui/framework/ModalsType.h"

namespace QFN {

/// The text parameters of a named action.
struct ActionParams : OrderedMap<std::string, std::string> {
    using OrderedMap::OrderedMap;

    [[nodiscard]] bool IsOn(std::string_view flag) const { return GetOr(flag) == "true"; }
    [[nodiscard]] ShowMode Mode() const { return IsOn("immediate") ? ShowMode::Immediate : ShowMode::Delayed; }
    [[nodiscard]] std::string Tag(std::string_view fallback) const { return GetOr("tag", std::string(fallback)); }
};

/// Something that links, notifications, promotions and dialogs can do by name. An action keeps no state: what goes on
/// after Execute belongs to the context, so the object may be a temporary.
class ISimpleAction {
public:
    virtual ~ISimpleAction() = default;
    /// Resolves when the work is done; for most pop-ups that is once they are pushed.
    virtual Promise<> Execute(IContext& context, const ActionParams& actionParams) = 0;
};

/// An action that can tell beforehand whether it has anything to show.
class IDeepLinkAction {
public:
    virtual ~IDeepLinkAction() = default;
    [[nodiscard]] virtual bool CanBeExecuted(IContext& context, const ActionParams& parameters) = 0;
};

/// An action that credits what its own parameters name. The game's content and messages may run it; a link, which
/// anyone can write, may not: a link pays only a gift that the server issued.
class IPayingAction {
public:
    virtual ~IPayingAction() = default;
};

/// An action that is over when it returns.
class InstantAction : public ISimpleAction {
public:
    Promise<> Execute(IContext& context, const ActionParams& actionParams) final {
        Run(context, actionParams);
        return Promise<>::Resolved();
    }

private:
    virtual void Run(IContext& context, const ActionParams& params) = 0;
};

}  // namespace QFN

/// These declare an action, whose Execute or Run is written in a source file.
#define QFN_ACTION(Name)                                                           \
    class Name : public ISimpleAction {                                            \
    public:                                                                        \
        Promise<> Execute(IContext& context, const ActionParams& params) override; \
    }
#define QFN_INSTANT_ACTION(Name)                                          \
    class Name : public InstantAction {                                   \
        void Run(IContext& context, const ActionParams& params) override; \
    }
#define QFN_DEEP_LINK_ACTION(Name)                                                                \
    class Name : public InstantAction, public IDeepLinkAction {                                   \
    public:                                                                                       \
        [[nodiscard]] bool CanBeExecuted(IContext& context, const ActionParams& params) override; \
                                                                                                  \
    private:                                                                                      \
        void Run(IContext& context, const ActionParams& params) override;                         \
    }
