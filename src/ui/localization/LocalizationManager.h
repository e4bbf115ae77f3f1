#pragma once

#include "core/context/Service.h"
#include "core/localization/ILocalizationManager.h"

namespace QFN {

/// Owned by the global context. The static functions are for those who have no context; they answer from the service
/// that was configured last or, in tools that have none, from the shipped English.
class LocalizationManager : public Object, public ILocalizationManager {
public:
    LocalizationManager();
    ~LocalizationManager() override;

    [[nodiscard]] static ILocalizationManager* Instance() { return _instance; }
    [[nodiscard]] static std::string GetLocalizedText(std::string_view textId, bool noError = false);
    [[nodiscard]] static std::string GetLocalizedTextWithArgs(std::string_view textId, const TextArgs& args);
    /// Whether the id names a record that holds no text, which a component takes as no answer at all.
    [[nodiscard]] static bool HoldsNoText(std::string_view textId);
    [[nodiscard]] static std::string GetLocalizedCountryName(std::string_view countryCode);
    [[nodiscard]] static std::string GetCurrentLanguageTextConfigName();
    [[nodiscard]] static std::string LocalizedFilename(std::string_view filename);
    /// Texts shaped from now on break their lines by the rules of the language of that code and take its own fallback
    /// font, if the content has one.
    static void LayTextsOutIn(std::string_view languageCode);

    void SetConfig(IConfig& config) override;
    /// Takes the texts from that registry for this object's own answers only: the templates and the static functions
    /// keep the service that was configured last. For tools that read a registry of their own.
    void ReadFrom(IConfig& config);
    void SubscribeToConfigUpdates() override;
    [[nodiscard]] bool containsLocalizableText(std::string_view textId) const override {
        return Find(textId).has_value();
    }
    [[nodiscard]] std::string getLocalizedText(std::string_view textId, bool noError = false) const override;
    using ILocalizationManager::getLocalizedTextWithArgs;
    [[nodiscard]] std::string getLocalizedTextWithArgs(std::string_view textId, const TextArgs& args) const override;
    [[nodiscard]] SystemLanguage getCurrentLanguage() const override;
    void setCurrentLanguage(SystemLanguage langId) override;
    [[nodiscard]] std::string GetLocalizedFilename(std::string_view filename) const override {
        return LocalizedFilename(filename);
    }

private:
    struct Texts;

    [[nodiscard]] static std::optional<std::string> FindAnywhere(std::string_view textId);
    [[nodiscard]] std::optional<std::string> Find(std::string_view textId) const;
    void UpdateTextConfig();

    static inline Ref<LocalizationManager> _instance;
    IConfig* _config = nullptr;
    std::unique_ptr<Texts> _textConfig;
};

}  // namespace QFN
