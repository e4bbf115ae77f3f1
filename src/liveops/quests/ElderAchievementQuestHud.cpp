/*
 * Shows the progress of one achievement quest alongside the general HUD and hides it together with
 * that HUD. The HudShown signal drives Show and Hide, which set the animator's triggers and keep
 * _isShown. Hiding takes two steps: Hide starts the animation, and OnHideAnimationComplete
 * switches the canvas off. Init has to run first, because it links the services that the other
 * methods use.
 */
#include "liveops/quests/ElderAchievementQuestHud.h"

#include "account/player/IPlayerManager.h"
#include "core/context/IContext.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "liveops/quests/IQuestAccessor.h"
#include "liveops/quests/QuestManager.h"
#include "log/BDebug.h"
#include "ui/widgets/progress/UIProgressBarComponent.h"

namespace QFN {

void ElderAchievementQuestHud::Describe(TypeBuilder<ElderAchievementQuestHud>& type) {
    type.Extends<CustomHudManager>();
    QFN_MEMBERS(_mainAnimator, _progressBarComponent, _rootCanvas, OnHideAnimationComplete);
    type.NeedsTriggers("_mainAnimator", {"Show", "Hide"});
}

void ElderAchievementQuestHud::Init(IContext& context) {
    // The services are linked on the first call only, while the subscription below is renewed on
    // each call. After Dispose, another Init is therefore enough to start listening again.
    if (!std::exchange(_isInitialized, true)) {
        _genericHudManager = context.Link<GenericHudManager>();
        _playerManager = context.Link<IPlayerManager>();
        _questAccessor = context.Link<IQuestAccessor>();
        _questManager = context.Link<QuestManager>();
    }
    if (_genericHudManager) {
        _genericHudManager->HudShown.Remove(this, &ElderAchievementQuestHud::OnHudShown);
        _genericHudManager->HudShown.Add(this, &ElderAchievementQuestHud::OnHudShown);
    }
    if (_questAccessor->HasQuest(ElderAchievementQuest)) _hasAchievementQuest = true;
    if (!_hasAchievementQuest)
        BDebug::LogWarning(LogCat::Hud, "{} quest is missing in QuestConfig", ElderAchievementQuest);
}

Quest* ElderAchievementQuestHud::AchievementQuest() const {
    // The flag stays set once the quest was found, so its presence is asked again before it is
    // fetched.
    if (!_hasAchievementQuest || !_questAccessor->HasQuest(ElderAchievementQuest)) return nullptr;
    return _questAccessor->GetQuest(ElderAchievementQuest);
}

void ElderAchievementQuestHud::OnHudShown(bool shown) { shown ? Show() : Hide(); }

void ElderAchievementQuestHud::Show() {
    if (_isShown || !ShouldBeShown()) return;
    Refresh();
    if (_rootCanvas) _rootCanvas->SetActive(true);
    if (_mainAnimator) {
        // Clearing both triggers drops a request the animator has not used yet, so a quick hide
        // and show does not leave an old one waiting.
        _mainAnimator->ResetTrigger("Hide");
        _mainAnimator->ResetTrigger("Show");
        _mainAnimator->SetTrigger("Show");
    }
    _isShown = true;
}

void ElderAchievementQuestHud::Hide() {
    if (!_isShown) return;
    if (_mainAnimator) {
        _mainAnimator->ResetTrigger("Hide");
        _mainAnimator->ResetTrigger("Show");
        _mainAnimator->SetTrigger("Hide");
    }
    _isShown = false;
}

void ElderAchievementQuestHud::OnHideAnimationComplete() {
    // A Show during the hide animation has already set _isShown, and the canvas must then stay on.
    if (!_isShown && _rootCanvas) _rootCanvas->SetActive(false);
}

// One objective in progress or done is enough. The player is checked before the current location
// is asked for.
bool ElderAchievementQuestHud::ShouldBeShown() const {
    Quest* quest = AchievementQuest();
    if (!quest || !_playerManager->HasPlayer()) return false;
    // A wonder quest of the city has the player's attention first.
    if (!_questAccessor->GetQuestsInProgressByType(_playerManager->CurrentLocationUid(), QuestType::Special).empty())
        return false;
    return quest->IsAnyObjectiveInState(ObjectiveState::InProgress) ||
           quest->IsAnyObjectiveInState(ObjectiveState::Done);
}

void ElderAchievementQuestHud::Refresh() {
    Quest* quest = AchievementQuest();
    // Without a progress bar the HUD still appears, and just the numbers are left out.
    if (!quest || !_progressBarComponent) return;
    const FBConfig::QuestObjectiveConfig objective = quest->GetActualObjective();
    _progressBarComponent->SetupProgressBar(
        _questManager->GetObjectiveProgressNumber(quest->QuestUid(), objective.Uid()),
        objective.ProgressiveObjective());
}

void ElderAchievementQuestHud::Dispose() {
    if (_genericHudManager) _genericHudManager->HudShown.Remove(this, &ElderAchievementQuestHud::OnHudShown);
}

}  // namespace QFN
