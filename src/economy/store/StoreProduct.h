#pragma once

#include <cstdint>
#include <string>

#include "saved_game/EconomyRecords.h"

namespace QFN {

/// The platform store's view of one registered product, as the game reads it. Owned by the store layer; the purchase
/// manager keeps references.
struct StoreProduct {
    /// The id under which the product is registered: the record's `GoogleId`.
    std::string StoreId;
    int ProductType = 0;
    bool AvailableToPurchase = false;
    /// Whether the store knows the product's price, so that it can be shown and sold.
    bool HasMetadata = false;
    std::string LocalizedPriceString;
    double LocalizedPrice = 0;
    std::string IsoCurrencyCode;
    /// The store's order of the last purchase, empty before one.
    std::string TransactionId;
    /// The store's receipt of that purchase, a JSON text whose "Payload" holds the order's own JSON text as "json".
    std::string Receipt;
    /// The server's ledger entry of that order, which the saved game holds once it is credited; 0 for an order that a
    /// server reported without one.
    std::int64_t GrantId = 0;
    /// That entry as the server signed it, which the saved game keeps for a server that loses it.
    PBGame::PBGrant GrantRecord;
};

}  // namespace QFN
