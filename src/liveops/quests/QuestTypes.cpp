/*
 * Hands the quest views' components, from menu items and dialogs to animators and reward widgets,
 * over to the type registry in two batches.
 */
#include "liveops/quests/QuestTypes.h"

#include "economy/popups/GenericRewardScreen.h"
#include "economy/store/MarketItemView.h"
#include "engine/runtime/TypeRegistry.h"
#include "liveops/quests/AdLootbox.h"
#include "liveops/quests/AsyncLoadableSpineAnimation.h"
#include "liveops/quests/ChangeNameModal.h"
#include "liveops/quests/ElderAchievementQuestHud.h"
#include "liveops/quests/GenericInteractableDialog.h"
#include "liveops/quests/NotEnoughResourcesTradingView.h"
#include "liveops/quests/QuestsMenuItem.h"

namespace QFN {

void RegisterQuestTypes(TypeRegistry& registry) {
    // The types are template arguments, so both lists are fixed at compile time, and a name added
    // here has to be declared by one of the headers included above.
    registry.Add<QuestsMenuItem, ElderAchievementQuestHud, GenericInteractableDialogViewPresenter, MarketItemFactory,
                 AdLootboxViewPresenter, ChangeNameViewPresenter, AvatarItem>();
    registry.Add<GoalRewardsWidget, RewardPlusSignAnimator, HorizontalScrollCardsAnimator, LayoutRectInspector,
                 NotEnoughResourcesTradingView, AsyncLoadableSpineAnimation, SelfDisabler>();
}

}  // namespace QFN
