/*
 * Decides whether the menu entry is locked, why, and what a tap does. The answers are worked out
 * anew on each call from the city's progress and the sorter's WL list, so no lock state is stored
 * here. `Init` has to run first, since the checks use the linked pointers directly.
 */
#include "liveops/quests/QuestsMenuItem.h"

#include "account/level/ILocation.h"
#include "core/context/IContext.h"
#include "core/localization/ILocalizationManager.h"
#include "engine/runtime/TypeBuilder.h"
#include "liveops/quests/QuestsSorter.h"
#include "ui/framework/actions/SimpleActionController.h"
#include "ui/framework/modals/IModalsBuilder.h"

namespace QFN {

void QuestsMenuItem::Describe(TypeBuilder<QuestsMenuItem>& type) { type.Extends<HudMenuItemBase>(); }

void QuestsMenuItem::Init(IContext& context) {
    HudMenuItemBase::Init(context);
    _locationManager = context.Link<ILocationProgress>();
    _localizationManager = context.Link<ILocalizationManager>();
    _simpleActionController = context.Link<SimpleActionController>();
    _questsSorter = context.Link<QuestsSorter>();
    _modalsBuilder = context.Link<IModalsBuilder>();
}

void QuestsMenuItem::Refresh() {
    // The quests are checked every ten seconds; the menu asks afresh, so that it never shows what has just changed.
    _questsSorter->Refresh();
    HudMenuItemBase::Refresh();
}

bool QuestsMenuItem::IsLevelUnlockedCondition() {
    // Either sign of progress is enough: a card state of 2 or more, or a stage of 1 or more on the
    // level.
    if (_locationManager->GetCardState("paris", "paris_pepper") > 1) return true;
    const auto paris = _locationManager->GetLocationByUid("paris");
    return paris && paris->GetLevelStage("paris6") > 0;
}

bool QuestsMenuItem::IsThereAnyQuestsOnCurrentLocation() {
    return !_questsSorter->GetListOfObjectivesByCategory(QuestCategory::WL).empty();
}

// The level condition goes first, so a locked start never reaches the quest query, which also
// resets the sorter's chosen WL quest.
bool QuestsMenuItem::IsLocked() { return !IsLevelUnlockedCondition() || !IsThereAnyQuestsOnCurrentLocation(); }

std::string QuestsMenuItem::GetLocalizedLockReason() {
    const std::string_view reason = IsLevelUnlockedCondition() ? NEXT_STOP_NO_QUESTS_LOCK_REASON : QUEST_LOCK_REASON;
    return _localizationManager ? _localizationManager->getLocalizedText(reason) : std::string(reason);
}

void QuestsMenuItem::OnClickAction() {
    // A tap on the locked entry only plays the animation; it is not logged as a tap.
    if (IsLocked()) return InvokeOnClickAnimator();
    LogTap(MenuItems::NextStop);
    HudMenuItemBase::OnClickAction();
}

}  // namespace QFN
