#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/context/IContext.h"
#include "engine/runtime/Routine.h"
#include "platform/helpdesk/IHelpDeskImpl.h"
#include "platform/helpdesk/IHelpDeskManager.h"

namespace QFN {

class IAccountManager;
class IPlayerManager;

/// Decides what the help desk learns of the player, opens its screens and checks for answered requests.
class HelpDeskManager : public ContextService, public IHelpDeskManager {
public:
    static constexpr double UPDATES_CHECK_PERIOD = 20.0;
    static constexpr auto GameName = "tamsprig";

    explicit HelpDeskManager(std::shared_ptr<IHelpDeskImpl> helpDeskImpl);

    void Init(IContext& context);
    void ReleaseByContext(IContext& context) override;

    void ShowHelpCenter() override;
    void CreateTicket() override;
    void CreateTicket(std::string_view subject) override;
    void ShowAllMyTickets() override;
    void ResetNewTicketsState();
    [[nodiscard]] bool HasNewTicketResponse() const override { return _hasNewTicketResponse; }
    void SetNotificationToken(std::string_view token) override;
    void Login(std::string_view profileName, std::string_view profileEmail) override;

    /// "Super_Fan", "Fan", "Payer" or "Non_Payer".
    [[nodiscard]] std::string PlayerType() const;
    [[nodiscard]] Data::Map UserFields() const;
    [[nodiscard]] Data::Map CustomTicketFields() const;
    [[nodiscard]] std::vector<std::string> Tags() const;

private:
    void SendPlayerDetails();
    void RestartUpdatesCheck();
    Routine CheckUpdates();
    void OnUpdates(const std::optional<HelpDeskUpdatesResponse>& response);

    std::shared_ptr<IHelpDeskImpl> _helpDeskImpl;
    Service<IAccountManager> _accountManager;
    Service<IPlayerManager> _playerManager;
    bool _hasNewTicketResponse = false;
    RoutineHandle _updatesCheck;
};

}  // namespace QFN
