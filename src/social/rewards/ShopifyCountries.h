// The countries and regions that a prize can be shipped to, as the merchandise service's address form lists them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace QFN {

template <class T>
class TypeBuilder;

struct ShopifyCountry {
    struct Region {
        static void Describe(TypeBuilder<Region>& type);

        std::string name;
        std::string shortCode;
    };

    static void Describe(TypeBuilder<ShopifyCountry>& type);

    std::string countryName;
    std::string countryShortCode;
    std::vector<Region> regions;
};

/// The data asset "MTZ-country-data".
struct JsonCountries {
    static void Describe(TypeBuilder<JsonCountries>& type);

    std::vector<ShopifyCountry> countries;
};

/// Lookups are exact, case included; each answers the first match, or null.
namespace ShopifyCountries {

inline constexpr auto DataAsset = "MTZ-country-data";

/// Read on first use and kept; empty, and logged, when the asset is missing.
[[nodiscard]] const std::vector<ShopifyCountry>& Collection();
[[nodiscard]] const ShopifyCountry* FromShortCode(std::string_view shortCode);
[[nodiscard]] const ShopifyCountry* FromName(std::string_view name);
[[nodiscard]] const ShopifyCountry::Region* FromShortCode(const ShopifyCountry& country, std::string_view shortCode);
[[nodiscard]] const ShopifyCountry::Region* FromName(const ShopifyCountry& country, std::string_view name);

}  // namespace ShopifyCountries
}  // namespace QFN
