#pragma once

#include <string_view>

#include "core/context/Service.h"
#include "hud/GenericHudManager.h"

namespace QFN {

class Animator;
class IPlayerManager;
class IQuestAccessor;
class Quest;
class QuestManager;
class UIProgressBarComponent;

/// The HUD's panel of the elders' achievement, the special quest that runs beside a city's own: the count of its
/// objective of the moment, shown with the HUD while that quest has an objective going or done and no wonder quest of
/// the city is in progress. One of the HUD manager's custom managers, which initialises it with the app context.
class ElderAchievementQuestHud : public CustomHudManager {
public:
    static constexpr std::string_view ElderAchievementQuest = "elder_achievement";

    static void Describe(TypeBuilder<ElderAchievementQuestHud>& type);

    /// Safe to call again: it follows the HUD once, and looks the quest up anew.
    void Init(IContext& context) override;
    /// The count of the objective of the moment.
    void Refresh() override;
    void Show();
    void Hide();
    [[nodiscard]] bool ShouldBeShown() const;
    [[nodiscard]] bool IsShown() const { return _isShown; }
    void Dispose();
    /// The end of the hide animation: a hidden panel keeps no place in the HUD's column.
    void OnHideAnimationComplete();

private:
    void OnDestroy() override { Dispose(); }
    void OnHudShown(bool shown);
    /// The quest as the quest manager has it now: its quests are made again when the configs change.
    [[nodiscard]] Quest* AchievementQuest() const;

    Ref<Animator> _mainAnimator;
    Ref<UIProgressBarComponent> _progressBarComponent;
    Ref<Node> _rootCanvas;

    bool _isInitialized = false;
    bool _isShown = false;
    bool _hasAchievementQuest = false;
    Service<GenericHudManager> _genericHudManager;
    Service<IPlayerManager> _playerManager;
    Service<IQuestAccessor> _questAccessor;
    Service<QuestManager> _questManager;
};

}  // namespace QFN
