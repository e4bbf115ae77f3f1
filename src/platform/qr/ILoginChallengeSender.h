// Where a code read from another screen's QR code goes.
#pragma once

#include <string>

namespace QFN {

/// Implemented by the social manager, which the app context holds under this key as well.
class ILoginChallengeSender {
public:
    virtual ~ILoginChallengeSender() = default;

    /// Signs the player in to the team chat on another screen, with the code read from its QR code.
    virtual void SendLoginChallenge(const std::string& qrCode) = 0;
};

}  // namespace QFN
