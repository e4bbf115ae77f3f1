/*
 * Turns the stored language setting, or the device's locale while none is set, into a game
 * language and its code. One table backs every lookup: Chosen picks the language, the ISO
 * functions turn it into a code, and LanguageOfTexts searches the codes to get back to a language.
 */
#include "core/localization/LanguageHelper.h"

#include "config_catalog/ConfigKeys.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Device.h"
#include "engine/system/Settings.h"

namespace QFN {
namespace {

using enum SystemLanguage;

struct Language {
    SystemLanguage number;
    std::string_view code;
    std::string_view locale;
};

constexpr Language Languages[] = {
    {English, "EN", "en"},  {French, "FR", "fr"},     {Spanish, "ES", "es"},
    {German, "DE", "de"},   {Portuguese, "PT", "pt"}, {ChineseSimplified, "ZHS", "zh"},
    {Italian, "IT", "it"},  {Russian, "RU", "ru"},    {Ukrainian, "UA", "uk"},
    {Japanese, "JA", "ja"}, {Korean, "KO", "ko"},     {Polish, "PL", "pl"},
};

/// The stored language; the device's if none is stored, or `standIn` is.
SystemLanguage Chosen(int standIn) {
    const int stored = System<Settings>().GetInt(LanguageHelper::SettingKey, standIn);
    return stored == standIn ? LanguageHelper::DeviceLanguage() : static_cast<SystemLanguage>(stored);
}

}  // namespace

const OrderedMap<SystemLanguage, std::string>& LanguageHelper::GetGameLanguages() {
    static const auto codes = [] {
        OrderedMap<SystemLanguage, std::string> all;
        for (const Language& language : Languages) all[language.number] = language.code;
        return all;
    }();
    return codes;
}

std::vector<std::string> LanguageHelper::WithEveryCode(std::string_view prefix) {
    std::vector<std::string> names;
    for (const auto& [language, code] : GetGameLanguages()) names.push_back(std::string(prefix) + code);
    return names;
}

SystemLanguage LanguageHelper::DeviceLanguage() {
    const auto* found = std::ranges::find(Languages, System<Device>().language, &Language::locale);
    return found == std::end(Languages) ? Unknown : found->number;
}

std::string LanguageHelper::GetISOCodeFromSystemLanguage(SystemLanguage language) {
    // The table holds one Chinese entry, so 6 and 41 are folded into 40 and all three give "ZHS".
    if (language == Chinese || language == ChineseTraditional) language = ChineseSimplified;
    return language == Polish ? "" : GetGameLanguages().GetOr(language);
}

std::string LanguageHelper::GetISOCodeFromSystemLanguage() {
    return GetISOCodeFromSystemLanguage(Chosen(ToUnderlying(Unknown)));
}

std::string LanguageHelper::GetISOCodeFromSystemLanguageEx() {
    const std::string code = GetISOCodeFromSystemLanguage();
    // Polish arrives here as an empty code, and the second lookup goes straight to the table,
    // which has "PL". A language outside the table gets "EN".
    return code.empty() ? GetGameLanguages().GetOr(Chosen(0), "EN") : code;
}

SystemLanguage LanguageHelper::LanguageOfTexts() {
    const std::string code = GetISOCodeFromSystemLanguageEx();
    // Going back through the code applies the same folding and fallbacks: a stored 6 gives "ZHS"
    // and so ChineseSimplified.
    for (const auto& [language, languageCode] : GetGameLanguages())
        if (languageCode == code) return language;
    return English;
}

std::string LocalizationManagerHelper::GetSystemLanguageTextConfigName() {
    return std::string(ConfigUtils::TextKeyPrefix) + LanguageHelper::GetISOCodeFromSystemLanguageEx();
}

}  // namespace QFN
