#pragma once

#include <string>

namespace QFN {

/// Tells the player that the progress of this device gave way to the server's. In the global context.
class IProgressLostMessage {
public:
    virtual ~IProgressLostMessage() = default;

    /// Over whatever shows, with an OK that closes it.
    virtual void ShowProgressLost(std::string description) = 0;
};

}  // namespace QFN
