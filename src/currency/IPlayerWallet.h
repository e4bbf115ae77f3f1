// The player's wallet, as the widgets and the shared services read it.
#pragma once

#include <cstdint>
#include <string_view>

#include "currency/Balance.h"

namespace QFN {

/// Implemented by the wallet manager, which the app context holds under this key as well.
class IPlayerWallet {
public:
    virtual ~IPlayerWallet() = default;

    /// Whether the wallets are read from the saved game; the others throw until then.
    [[nodiscard]] virtual bool IsBuilt() const = 0;
    /// What every wallet holds together.
    [[nodiscard]] virtual Balance TotalBalance() const = 0;
    [[nodiscard]] virtual int64_t GetValueFor(std::string_view uid) const = 0;
    /// Writes the totals into the saved game that they came from, if that is still the player's.
    virtual void SaveWallet() = 0;
};

}  // namespace QFN
