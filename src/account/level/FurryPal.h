#pragma once

#include "config_records/DailyRecords.h"
#include "core/context/Service.h"
#include "match3/model/AnimalSkin.h"
#include "saved_game/WorldRecords.h"
#include "util/DateTime.h"

namespace QFN {

class ILocalizationManager;

/// One of the daily pals: its config joined with its saved state. Made and shared by the pals manager.
class FurryPal {
public:
    FurryPal(std::shared_ptr<const PBConfig::FurryPalsConfig> config, Service<ILocalizationManager> localizationManager,
             std::shared_ptr<PBGame::FurryPalsState> persistantState);

    [[nodiscard]] const std::string& Uid() const { return _config->Uid; }
    [[nodiscard]] int Index() const { return _config->Index; }
    /// The schedule's first day is 1.
    [[nodiscard]] int OpeningDayNumber() const { return _config->OpeningDayNumber; }
    [[nodiscard]] bool IsVeryFrist() const { return OpeningDayNumber() == 1; }
    [[nodiscard]] std::string LocalizedName() const;

    /// It has arrived.
    [[nodiscard]] bool IsOpened() const { return _persistantState->Opened; }
    /// It has arrived, and the player has not been shown it yet.
    [[nodiscard]] bool IsDirty() const { return _persistantState->Dirty; }
    void Open();
    void MarkClean() { _persistantState->Dirty = false; }

    [[nodiscard]] DateTime GetAvailableDateTime(DateTime startDayTime) const;
    /// "Today", "Tomorrow", "Yesterday" or the date.
    [[nodiscard]] std::string GetDayName(DateTime startDayTime, int todaysDayNumber) const;

    /// A uid that names no skin is logged, and gives a cat and empty names.
    [[nodiscard]] AnimalSkin GetAnimalSkin() const { return Skin().value_or(AnimalSkin::Cat); }
    [[nodiscard]] std::string GetPrefabName() const;
    [[nodiscard]] std::string GetSpriteName() const;

private:
    [[nodiscard]] std::optional<AnimalSkin> Skin() const;

    std::shared_ptr<const PBConfig::FurryPalsConfig> _config;
    Service<ILocalizationManager> _localizationManager;
    std::shared_ptr<PBGame::FurryPalsState> _persistantState;
};

using FurryPalPtr = std::shared_ptr<FurryPal>;

}  // namespace QFN
