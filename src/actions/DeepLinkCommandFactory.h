#pragma once

#include "ui/deeplink/ICommandFactory.h"

namespace QFN::Deeplink {

/// The command of each kind of link: a promotion's action, a gift, a shared place or selfie, or a pop-up.
class DeepLinkCommandFactory : public ICommandFactory {
public:
    [[nodiscard]] CommandPtr MakeCommand(DeepLinkType type, const DeepLinkData& data) override;
};

}  // namespace QFN::Deeplink
