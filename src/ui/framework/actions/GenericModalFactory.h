#pragma once

#include "account/login/IProgressLostMessage.h"
#include "core/context/IContext.h"

namespace QFN {

class ILocalizationManager;
class IModalsBuilder;

/// Shows the ready-made messages, at once and even during a change of screen. Give it texts that are localized
/// already. Owned by the global context.
class GenericModalFactory : public ContextService, public IProgressLostMessage {
public:
    /// Gets 0 for close and 1 for OK. Make it with Bind.
    using Callback = std::function<void(int)>;

    void InitializeByContext(IContext& context) override;

    void ShowWithCloseButton(std::string title, std::string description, Callback callback = {});
    /// Without a callback, OK always closes.
    void ShowWithOkCloseButton(std::string title, std::string description, Callback callback = {},
                               bool autocloseOnOk = true);
    void ShowWithOkButton(std::string title, std::string description, Callback callback = {},
                          bool autocloseOnOk = true);
    void ShowExitAppPrompt();
    void ShowNoConnectionModal(Callback callback = {});
    void ShowMonetizrNoConnectionModal(Callback callback = {});
    void ShowProgressLost(std::string description) override;

private:
    void ShowNoConnection(std::string title, std::string description, Callback callback);

    Service<IModalsBuilder> _modalsBuilder;
    Service<ILocalizationManager> _localizationManager;
};

}  // namespace QFN
