// The application tokens of the merchandise service, which the game sends with its orders and its server takes them by.
#pragma once

#include "base/Environment.h"

namespace QFN::MerchTokens {

/// Settings that the game and its server share, each 43 characters of URL-safe base64 as the service hands them out.
[[nodiscard]] inline std::string Development() {
    return EnvironmentOr("TAMSPRIG_MERCH_DEV_TOKEN", "dGFtc3ByaWctbWVyY2gtZGV2ZWxvcG1lbnQtdG9rZW4x");
}
[[nodiscard]] inline std::string Production() {
    return EnvironmentOr("TAMSPRIG_MERCH_PROD_TOKEN", "dGFtc3ByaWctbWVyY2gtcHJvZHVjdGlvbi10b2tlbjE");
}

}  // namespace QFN::MerchTokens
