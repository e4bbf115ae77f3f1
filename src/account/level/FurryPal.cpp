/*
 * Joins a pal's fixed config with its saved state, which it changes in place through a shared
 * pointer. Dates and day names are worked out from the opening day, and the prefab and sprite
 * names from the skin that the uid parses to.
 */
#include "account/level/FurryPal.h"

#include "core/localization/ILocalizationManager.h"
#include "core/localization/LanguageHelper.h"
#include "log/BDebug.h"

namespace QFN {

FurryPal::FurryPal(std::shared_ptr<const PBConfig::FurryPalsConfig> config,
                   Service<ILocalizationManager> localizationManager,
                   std::shared_ptr<PBGame::FurryPalsState> persistantState)
    : _config(std::move(config)),
      _localizationManager(localizationManager),
      _persistantState(std::move(persistantState)) {}

std::string FurryPal::LocalizedName() const {
    return _localizationManager->getLocalizedText(_config->LocalizedNameKey);
}

void FurryPal::Open() {
    // The flag is raised only on the change from closed to open, so opening again does not undo
    // `MarkClean`.
    if (!std::exchange(_persistantState->Opened, true)) _persistantState->Dirty = true;
}

DateTime FurryPal::GetAvailableDateTime(DateTime startDayTime) const {
    // Day 1 is the start day itself: a pal of day 3 comes two days after it.
    return startDayTime + std::chrono::days(OpeningDayNumber() - 1);
}

std::string FurryPal::GetDayName(DateTime startDayTime, int todaysDayNumber) const {
    // Opening on day 5 when today is day 4 gives 1, tomorrow.
    switch (OpeningDayNumber() - todaysDayNumber) {
        case -1: return _localizationManager->getLocalizedText("LOC_YESTERDAY");
        case 0: return _localizationManager->getLocalizedText("LOC_TODAY");
        case 1: return _localizationManager->getLocalizedText("LOC_TOMORROW");
        default:
            return FormatMonthAndDay(GetAvailableDateTime(startDayTime),
                                     LanguageHelper::GetISOCodeFromSystemLanguage());
    }
}

std::optional<AnimalSkin> FurryPal::Skin() const {
    const auto skin = ParseEnum<AnimalSkin>(Uid(), true);
    if (!skin) BDebug::LogError(LogCat::City, "Was not able to parse AnimalSkin from FurryPalConfig uid {}", Uid());
    return skin;
}

std::string FurryPal::GetPrefabName() const {
    const auto skin = Skin();
    return skin ? ToString(*skin) : "";
}

std::string FurryPal::GetSpriteName() const {
    const auto skin = Skin();
    return skin ? ToString(*skin) + "_Sprite" : "";
}

}  // namespace QFN
