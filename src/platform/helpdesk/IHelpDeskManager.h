#pragma once

#include <string_view>

#include "engine/runtime/Signal.h"

namespace QFN {

/// The help centre, the request form and the player's requests. Resolved from the global context.
class IHelpDeskManager {
public:
    virtual ~IHelpDeskManager() = default;

    /// Raised with the new state whenever an answer to one of the player's requests starts or stops waiting.
    Signal<bool> TicketRespondedStateChanged;

    virtual void ShowHelpCenter() = 0;
    virtual void CreateTicket() = 0;
    virtual void CreateTicket(std::string_view subject) = 0;
    /// Also counts the waiting answer as seen.
    virtual void ShowAllMyTickets() = 0;
    [[nodiscard]] virtual bool HasNewTicketResponse() const = 0;
    virtual void SetNotificationToken(std::string_view token) = 0;
    virtual void Login(std::string_view profileName, std::string_view profileEmail) = 0;
};

}  // namespace QFN
