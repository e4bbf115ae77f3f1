// The commands of the links that this part of the game carries out itself; gifts and shares belong to their features.
#pragma once

#include "core/commands/CommandBase.h"
#include "ui/deeplink/DeepLinkData.h"
#include "ui/framework/actions/ISimpleAction.h"

namespace QFN::Deeplink {

/// A promotion's link: runs the named action of its "action" with the other parameters, once no lesson holds the
/// pop-ups back.
class DeeplinkPromoCommand : public CommandBase {
public:
    explicit DeeplinkPromoCommand(const DeepLinkData& data);

    void Execute(IContext& context) override;

    [[nodiscard]] const std::string& Action() const { return action; }

private:
    void CommandExecutionStart(IContext& context) override;

    std::string action;
    ActionParams params;
};

/// A pop-up's link: waits for a real screen, shows its "screen" first if it names one, and opens the pop-up of its
/// "action" at once. It is not for the level screens, nor while a lesson holds the pop-ups back. Either way the link
/// stops being the current one.
class DeepLinkOpenModalCommand : public CommandBase {
public:
    explicit DeepLinkOpenModalCommand(const DeepLinkData& data);

    void Execute(IContext& context) override;
    [[nodiscard]] static bool IsBlockedByTutorial(IContext& context);
    [[nodiscard]] const ActionParams& Params() const { return params; }

private:
    void CommandExecutionStart(IContext& context) override;
    void RunAction(IContext& context);
    void Finish(IContext& context, bool success, std::string message = {});

    ActionParams params;
    std::string actionName;
    std::unique_ptr<ISimpleAction> deepLinkAction;
};

}  // namespace QFN::Deeplink
