/*
 * Answers text ids from the table of one language and falls back to the id itself when nothing is
 * found. SetConfig loads that table, makes the object the instance behind the static functions and
 * connects the engine's Translator to it. Member lookups use the object's own table, while the
 * static ones go through FindAnywhere; both end in the same two helpers for plain and filled
 * texts.
 */
#include "ui/localization/LocalizationManager.h"

#include "base/Log.h"
#include "base/Strings.h"
#include "config/IConfig.h"
#include "config_tables/TextTables.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/TextId.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"
#include "engine/text/Text.h"
#include "engine/text/TextLayout.h"
#include "util/Countries.h"
#include "util/Locales.h"

namespace QFN {
namespace {

void ReportMissing(std::string_view textId) {
    Log::Error("LocalizationManager: TextId \"{}\" not found. Configuration missing.", textId);
}

// An empty id is returned without an error. An id of blanks comes back as it is even if a record
// exists for it.
std::string Plain(std::string_view textId, std::optional<std::string> text, bool noError) {
    if (!text && !textId.empty() && !noError) ReportMissing(textId);
    return text && !Trim(textId).empty() ? std::move(*text) : std::string(textId);
}

std::string Filled(std::string_view textId, const std::optional<std::string>& text, const TextArgs& args) {
    try {
        if (text) return FormatText(*text, args);
        ReportMissing(textId);
    } catch (const std::invalid_argument& error) {
        // Only FormatText can bring us here with this error, so text is set and the unfilled
        // template can be returned. This handler must stand before the one for std::exception, its
        // base class, which falls through to the id.
        Log::Error("LocalizationManager: Format exception for '{}': {}", textId, error.what());
        return *text;
    } catch (const std::exception& error) {
        Log::Error("LocalizationManager: Get Localized Text Excpetion: {}", error.what());
    }
    return std::string(textId);
}

}  // namespace

// Defined here so that the header needs no table types. The destructor is defaulted below for the
// same reason: unique_ptr needs the complete type to delete it.
struct LocalizationManager::Texts : ConfigDictionary<FBConfig::TextConfig> {};

LocalizationManager::LocalizationManager() : _textConfig(std::make_unique<Texts>()) {}
LocalizationManager::~LocalizationManager() = default;

void LocalizationManager::SetConfig(IConfig& config) {
    _config = &config;
    Settings& settings = System<Settings>();
    // Written only when no language is stored, so a later config update does not overwrite the
    // player's choice.
    if (!settings.HasKey(LanguageHelper::SettingKey))
        settings.SetInt(LanguageHelper::SettingKey, ToUnderlying(LanguageHelper::DeviceLanguage()));
    UpdateTextConfig();
    _instance = this;
    // The lambda captures nothing and reads _instance on each call, so it follows whichever
    // service was configured last.
    System<Translator>().lookUp = [](std::string_view id) { return _instance ? _instance->Find(id) : std::nullopt; };
}

void LocalizationManager::ReadFrom(IConfig& config) {
    _config = &config;
    UpdateTextConfig();
}

void LocalizationManager::SubscribeToConfigUpdates() {
    // Removing first keeps a single handler when this is called again. Each update runs the whole
    // of SetConfig, which also makes this object the instance again.
    IConfig::OnConfigUpdated.RemoveAll(this);
    IConfig::OnConfigUpdated.Add(this, [this](IConfig& config, const UpdatedConfigs&) { SetConfig(config); });
}

void LocalizationManager::UpdateTextConfig() {
    // Only the language being played is loaded: one picked in the settings is read after the restart, and until then
    // every text, a countdown's ticking too, stays in the language the player sees, laid out as that language's are.
    const std::string name = GetCurrentLanguageTextConfigName();
    // Leaves before the layout changes, so the old texts keep the line breaking and font that
    // belong to them.
    if (_config && !_config->HasConfig(name)) return;
    LayTextsOutIn(LanguageHelper::GetISOCodeFromSystemLanguageEx());
    if (_config) *_textConfig = {_config->Get<FBConfig::TextConfig>(name)};
}

void LocalizationManager::LayTextsOutIn(std::string_view languageCode) {
    TextLayout::SetLanguage(Util::LocaleOfLanguage(languageCode));
    const std::string ownFont = fmt::format("{}_{}", Text::FallbackFont, languageCode);
    // Without a font for this language the plain fallback is set again, which also undoes the
    // choice made for an earlier language.
    Text::SetFallbackFont(System<AssetLibrary>().Contains(AssetKind::Font, ownFont) ? ownFont : Text::FallbackFont);
}

// A record that holds no text still counts as found; HoldsNoText tells the two cases apart.
std::optional<std::string> LocalizationManager::Find(std::string_view textId) const {
    const FBConfig::TextConfig record = _textConfig->Find(textId);
    return record ? std::optional(std::string(record.Text())) : std::nullopt;
}

bool LocalizationManager::HoldsNoText(std::string_view textId) {
    if (!_instance) return false;
    const FBConfig::TextConfig record = _instance->_textConfig->Find(textId);
    return record && !record.HasText();
}

// The Translator is asked only when there is no instance. An id that the instance lacks is not
// looked up a second time there.
std::optional<std::string> LocalizationManager::FindAnywhere(std::string_view textId) {
    return _instance ? _instance->Find(textId) : System<Translator>().Find(textId);
}

std::string LocalizationManager::getLocalizedText(std::string_view textId, bool noError) const {
    return Plain(textId, Find(textId), noError);
}

std::string LocalizationManager::getLocalizedTextWithArgs(std::string_view textId, const TextArgs& args) const {
    return Filled(textId, Find(textId), args);
}

std::string LocalizationManager::GetLocalizedText(std::string_view textId, bool noError) {
    return Plain(textId, FindAnywhere(textId), noError);
}

std::string LocalizationManager::GetLocalizedTextWithArgs(std::string_view textId, const TextArgs& args) {
    return Filled(textId, FindAnywhere(textId), args);
}

SystemLanguage LocalizationManager::getCurrentLanguage() const {
    return static_cast<SystemLanguage>(
        System<Settings>().GetInt(LanguageHelper::SettingKey, ToUnderlying(SystemLanguage::English)));
}

void LocalizationManager::setCurrentLanguage(SystemLanguage langId) {
    System<Settings>().SetInt(LanguageHelper::SettingKey, ToUnderlying(langId));
    UpdateTextConfig();
}

std::string LocalizationManager::GetCurrentLanguageTextConfigName() {
    return LocalizationManagerHelper::GetSystemLanguageTextConfigName();
}

// Follows the device's language, not the stored setting. With the code "FR", "logo.png" becomes
// "logo_FR.png"; with "EN" or no code the name is unchanged.
std::string LocalizationManager::LocalizedFilename(std::string_view filename) {
    const std::string code = LanguageHelper::GetISOCodeFromSystemLanguage(LanguageHelper::DeviceLanguage());
    if (code.empty() || code == "EN") return std::string(filename);
    const std::filesystem::path file(filename);
    return fmt::format("{}_{}{}", file.stem().string(), code, file.extension().string());
}

// "de" is looked up as "COUNTRY_DE". A missing or empty text falls through to the country list,
// and so does a code of the wrong length once it is logged.
std::string LocalizationManager::GetLocalizedCountryName(std::string_view countryCode) {
    if (countryCode.size() != 2) {
        Log::Error("Country code is not 2 character: {}", countryCode);
    } else if (const auto name = FindAnywhere("COUNTRY_" + ToUpper(countryCode)); name && !name->empty()) {
        return *name;
    }
    return Util::CountryNameIn(countryCode, LanguageHelper::GetISOCodeFromSystemLanguageEx());
}

}  // namespace QFN
