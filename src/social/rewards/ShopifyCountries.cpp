/*
 * Loads the list of countries and their regions from an asset and searches it by name or short
 * code. The country lookups all go through Collection, which loads on first use; the region
 * lookups search a country that the caller already has. A search without a match gives null.
 */
#include "social/rewards/ShopifyCountries.h"

#include <algorithm>

#include "engine/runtime/Asset.h"
#include "engine/runtime/TypeBuilder.h"
#include "log/BDebug.h"

namespace QFN {

void ShopifyCountry::Region::Describe(TypeBuilder<Region>& type) { QFN_MEMBERS(name, shortCode); }
void ShopifyCountry::Describe(TypeBuilder<ShopifyCountry>& type) {
    QFN_MEMBERS(countryName, countryShortCode, regions);
}
void JsonCountries::Describe(TypeBuilder<JsonCountries>& type) { QFN_MEMBERS(countries); }

namespace ShopifyCountries {

const std::vector<ShopifyCountry>& Collection() {
    // A copy of the shipped list, which outlives the asset library; read again while it could not be found.
    static std::optional<std::vector<ShopifyCountry>> collection;
    static const std::vector<ShopifyCountry> none;
    // Once filled, the copy is never replaced, so references and pointers into it stay valid
    // between calls.
    if (collection) return *collection;
    const auto data = FindAsset<JsonCountries>(DataAsset);
    if (!data) {
        BDebug::LogError(LogCat::General, "The country list {} is missing", DataAsset);
        // The failure isn't remembered: each call tries the asset again and logs again, and
        // meanwhile every country lookup finds nothing.
        return none;
    }
    return collection.emplace(data->countries);
}

const ShopifyCountry* FromShortCode(std::string_view shortCode) {
    const auto& all = Collection();
    // The comparison is exact, including case, so "us" doesn't find "US". If a code occurs twice,
    // the first entry wins.
    const auto found = std::ranges::find(all, shortCode, &ShopifyCountry::countryShortCode);
    return found == all.end() ? nullptr : &*found;
}

const ShopifyCountry* FromName(std::string_view name) {
    const auto& all = Collection();
    const auto found = std::ranges::find(all, name, &ShopifyCountry::countryName);
    return found == all.end() ? nullptr : &*found;
}

// The result points into the given country's own regions, so it is valid only as long as that
// country is. Passing a temporary country would leave it dangling.
const ShopifyCountry::Region* FromShortCode(const ShopifyCountry& country, std::string_view shortCode) {
    const auto found = std::ranges::find(country.regions, shortCode, &ShopifyCountry::Region::shortCode);
    return found == country.regions.end() ? nullptr : &*found;
}

const ShopifyCountry::Region* FromName(const ShopifyCountry& country, std::string_view name) {
    const auto found = std::ranges::find(country.regions, name, &ShopifyCountry::Region::name);
    return found == country.regions.end() ? nullptr : &*found;
}

}  // namespace ShopifyCountries
}  // namespace QFN
