#pragma once

namespace QFN {

/// What features need of the config loader. Resolved from the global context.
class IConfigsLoader {
public:
    virtual ~IConfigsLoader() = default;

    /// Asks the server for the configs that differ from the device's. They are announced at the next change of screen.
    virtual void SendLoadConfigsCommand() = 0;
};

}  // namespace QFN
