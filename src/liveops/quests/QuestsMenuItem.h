#pragma once

#include "hud/HudMenu.h"

namespace QFN {

class IModalsBuilder;
class ILocalizationManager;
class ILocationProgress;
class QuestsSorter;
class SimpleActionController;

/// The HUD menu's entry for the wonder quests of the current city. Locked until Paris's first steps are made, and
/// then while the city has no wonder quest to show.
class QuestsMenuItem : public HudMenuItemBase {
public:
    static constexpr std::string_view QUEST_LOCK_REASON = "MENU_QUEST_LOCK_REASON";
    static constexpr std::string_view NEXT_STOP_NO_QUESTS_LOCK_REASON = "NEXT_STOP_NO_QUESTS_LOCK_REASON";

    static void Describe(TypeBuilder<QuestsMenuItem>& type);

    void Init(IContext& context) override;
    void Refresh() override;
    [[nodiscard]] bool IsLocked() override;
    [[nodiscard]] std::string GetLocalizedLockReason() override;
    void OnClickAction() override;

    [[nodiscard]] bool IsLevelUnlockedCondition();
    [[nodiscard]] bool IsThereAnyQuestsOnCurrentLocation();

private:
    ILocationProgress* _locationManager = nullptr;
    ILocalizationManager* _localizationManager = nullptr;
    SimpleActionController* _simpleActionController = nullptr;
    QuestsSorter* _questsSorter = nullptr;
    IModalsBuilder* _modalsBuilder = nullptr;
};

}  // namespace QFN
