/*
 * Names the component classes of the daily tour and daily trivia views as template arguments to
 * the registry passed in. Since they are spelled out as types, their headers must be included
 * above, which makes this source file depend on the whole UI of both features while callers need
 * just the small header.
 */
#include "liveops/daily/ui/DailyEventTypes.h"

#include "engine/runtime/TypeRegistry.h"
#include "liveops/daily/ui/DailyEventBindingSetters.h"
#include "liveops/daily/ui/DailyEventContentViews.h"
#include "liveops/daily/ui/DailyEventHud.h"
#include "liveops/daily/ui/DailyEventPopupController.h"
#include "liveops/daily/ui/DailyEventPopupVisualStateSwitcher.h"
#include "liveops/daily/ui/DailyEventWidgets.h"
#include "liveops/trivia/DailyTriviaHud.h"
#include "liveops/trivia/DailyTriviaModal.h"

namespace QFN {

// The lists are written by hand and nothing here discovers a type. A class added to one of the
// included headers is not registered by this function until it is named in one of the two calls.
void RegisterDailyTypes(TypeRegistry& registry) {
    registry.Add<DailyEventVMSetter, DailyEventPopupVisualStateSwitcher, DailyEventStateView, CTAButtonsActiveSetter,
                 CTATextsActiveSetter, CallToActionButtonSetter, CallToActionButtonAnimatorSetter,
                 DailyEventTimerSetter, NextEventTimerActiveSetter, GenericInfoPanel, DailyEventRewardPreviewIcon,
                 DailyEventRewardsPanel, DailyEventLevelButton, DailyEventLevelsListSetter, DailyEventCharacterItem,
                 DailyEventCharacterListSetter, DailyEventPOIImageSetter, ProgressGridSetter, DailyEventRevealAdapter,
                 DailyEventJigsawAdapter, DailyTriviaBaseScreen, DailyTriviaHeader, DailyTriviaQuestionCard,
                 DailyTriviaAnswerCard, DailyTriviaQuestionScreen, DailyTriviaAnswerScreen, DailyTriviaClaimScreen,
                 DailyTriviaViewPresenter, DailyEventWidgetController, DailyEventWidgetGroupSetter, DailyEventMenuItem,
                 DailyEventStreakListItem, DailyEventStreakPanel, DailyEventAnimatorResetter>();
    // This call goes to the same registry as the one above, so the two lists together form the
    // set.
    registry.Add<CharacterStateGroupSetter, DailyEventButtonGroupSetter, LevelStateGroupSetter,
                 DailyEventPopupDirectorActivator, AnimationPlayOnBoolSetter, GameObjectActiveByBoolSetter,
                 DailyEventStartLevelIconPlaceSetter, LevelStateAnimationByEnumSetter, DailyTriviaHud, DailyEventHud>();
}

}  // namespace QFN
