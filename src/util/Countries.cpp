/*
 * Finds countries by code or English name and gives their code or their name in a chosen language.
 * The table comes from ICU's list of ISO countries and is built on first use, together with an
 * index over it; both then stay for the life of the program. The public lookups go through
 * FindRegion and have an answer of their own for a country it doesn't know.
 */
#include "util/Countries.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "base/Log.h"
#include "base/Strings.h"
#include "util/Locales.h"
#include "util/StringExtensions.h"

namespace QFN::Util {
namespace {

struct Region {
    std::string twoLetters;
    std::string threeLetters;
    std::string englishName;
};

const std::vector<Region>& Regions() {
    static const std::vector<Region> regions = [] {
        std::vector<Region> all;
        for (const char* const* code = icu::Locale::getISOCountries(); *code; ++code) {
            const icu::Locale locale("", *code);
            icu::UnicodeString name;
            // The English name starts empty and is filled in place below, as toUTF8String appends
            // to the string it is given.
            all.push_back({*code, locale.getISO3Country()});
            locale.getDisplayCountry(icu::Locale::getEnglish(), name).toUTF8String(all.back().englishName);
        }
        return all;
    }();
    return regions;
}

// The index points into the vector of Regions(), so that vector must not change once built. Keys
// are lowered here and at lookup, which makes case irrelevant; emplace keeps the first region if a
// key comes up twice.
const Region* FindRegion(std::string_view key) {
    static const auto index = [] {
        std::unordered_map<std::string, const Region*> byKey;
        for (const Region& region : Regions())
            for (const auto& name : {region.threeLetters, region.twoLetters, region.englishName})
                if (!name.empty()) byKey.emplace(ToLower(name), &region);
        return byKey;
    }();
    const auto found = index.find(ToLower(key));
    return found == index.end() ? nullptr : found->second;
}

}  // namespace

std::string ConvertCountryNameToCountryCode(std::string_view countryName) {
    const Region* region = FindRegion(countryName);
    if (!region) {
        auto words = Split(countryName, ' ');
        // Repeated or leading spaces leave empty words, which would otherwise be taken for the
        // first one.
        std::erase(words, std::string_view());
        if (words.size() > 1 && words.front().size() > 1) {
            // Retries with the first word, so "France (Metropolitan)" gives "fr". If that is
            // unknown too, its first two letters become the answer: "Foo Bar" gives "fo".
            countryName = words.front();
            region = FindRegion(countryName);
        }
    }
    return ToLower(region ? region->twoLetters : Truncate(countryName, 2));
}

std::string ConvertShortCountryNameToFullName(std::string_view countryName) {
    const Region* region = FindRegion(countryName);
    return region && !region->englishName.empty() ? region->englishName : std::string(countryName);
}

std::string CountryNameIn(std::string_view countryCode, std::string_view languageCode) {
    // Three-letter codes and full names skip the translation and give the English name.
    const Region* region = countryCode.size() == 2 ? FindRegion(countryCode) : nullptr;
    if (!region) return ConvertShortCountryNameToFullName(countryCode);
    const icu::Locale language(LocaleOfLanguage(languageCode).c_str());
    icu::UnicodeString name;
    std::string utf8;
    icu::Locale("", region->twoLetters.c_str()).getDisplayCountry(language, name).toUTF8String(utf8);
    // ICU answers with the code itself when it has no name for the region, so that case falls back
    // to English.
    return utf8.empty() || utf8 == region->twoLetters ? region->englishName : utf8;
}

void DebugPringAllCountries() {
    for (const auto& [twoLetters, threeLetters, englishName] : Regions())
        Log::Info("RegionEngName={}, 3ISORegionName={}, 2ISORegionName={}", englishName, threeLetters, twoLetters);
}

}  // namespace QFN::Util
