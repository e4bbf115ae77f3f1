#pragma once

#include "core/localization/LanguageHelper.h"
#include "core/localization/TextFormat.h"

namespace QFN {

class IConfig;

/// Texts by id in the player's language. An id that is unknown is logged and comes back as it is.
class ILocalizationManager {
public:
    virtual ~ILocalizationManager() = default;

    /// Takes the texts from that registry, and serves the templates and the localized components from now on.
    virtual void SetConfig(IConfig& config) = 0;
    virtual void SubscribeToConfigUpdates() = 0;

    [[nodiscard]] virtual bool containsLocalizableText(std::string_view textId) const = 0;
    [[nodiscard]] virtual std::string getLocalizedText(std::string_view textId, bool noError = false) const = 0;
    /// See FormatText. A text that does not fit its arguments is logged and comes back unfilled.
    [[nodiscard]] virtual std::string getLocalizedTextWithArgs(std::string_view textId, const TextArgs& args) const = 0;
    [[nodiscard]] std::string getLocalizedTextWithArgs(std::string_view textId,
                                                       const std::convertible_to<Data> auto&... args) const {
        TextArgs list;
        (list.emplace_back(args), ...);
        return getLocalizedTextWithArgs(textId, list);
    }

    [[nodiscard]] virtual SystemLanguage getCurrentLanguage() const = 0;
    /// Texts that are on screen stay as they are, so restart the game afterwards.
    virtual void setCurrentLanguage(SystemLanguage langId) = 0;
    /// "Banner_FR.png" for "Images/Banner.png" on a French device.
    [[nodiscard]] virtual std::string GetLocalizedFilename(std::string_view filename) const = 0;
};

}  // namespace QFN
