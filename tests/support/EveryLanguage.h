#pragma once

#include <functional>
#include <string_view>

#include "core/localization/LanguageHelper.h"
#include "support/TestConfig.h"
#include "ui/localization/LocalizationManager.h"

namespace QFN {

/// Calls `check` once for each of the game's languages, with the shipped texts in that language and the lines broken by
/// its own rules, then lays the texts out in English again.
///
///     InEveryLanguage([&](LocalizationManager& texts, std::string_view code) { ... });
inline void InEveryLanguage(const std::function<void(LocalizationManager& texts, std::string_view code)>& check) {
    const auto config = TestConfig::Shipped();
    LocalizationManager texts;
    texts.SetConfig(*config);
    for (const auto& [language, code] : LanguageHelper::GetGameLanguages()) {
        texts.setCurrentLanguage(language);
        LocalizationManager::LayTextsOutIn(code);
        check(texts, code);
    }
    LocalizationManager::LayTextsOutIn("EN");
}

}  // namespace QFN
