/*
 * Translates store item types and passport tab indexes into the fixed strings used for currency
 * and daily interaction reports.
 */
#include "core/analytics/CurrencyFlow.h"
#include "core/analytics/DauInteractions.h"

namespace QFN {

std::string CurrencyFlow::IAP::GetTypeFromIapConfig(const FBConfig::IAPStoreMarketItemConfig& storeItemConfig) {
    switch (storeItemConfig.Type()) {
        case 0: return Coins;
        case 1: return Gems;
        case 2:
            // Basket is tested first, so a uid containing both words counts as Basket. With
            // neither, control leaves the switch and the result is Pack, as for any type outside 0
            // to 2.
            if (Contains(storeItemConfig.Uid(), Basket)) return Basket;
            if (Contains(storeItemConfig.Uid(), EndlessTreasureConfigString)) return EndlessTreasureConfigString;
    }
    return Pack;
}

std::string DauInteractions::TapOnHud::GetItemByPassportPage(int passportTab) {
    // The order is the tab order: 0 gives StatsPage and 2 gives CityPage, while -1 or 3 throws.
    constexpr std::array Pages{StatsPage, EventsPage, CityPage};
    if (passportTab < 0 || passportTab >= std::ssize(Pages)) throw std::out_of_range("passportTab");
    return Pages[passportTab];
}

}  // namespace QFN
