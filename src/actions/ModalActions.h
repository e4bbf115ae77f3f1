#pragma once

// The named actions that open a feature's pop-up.

#include "ui/framework/actions/ISimpleAction.h"

namespace QFN {

/// These three resolve when the pop-up is over.
QFN_ACTION(ShowDialogAction);
QFN_ACTION(OpenUnlockedPOIModalAction);
QFN_ACTION(ShowPromotionAction);

QFN_INSTANT_ACTION(OpenSettingsModal);
QFN_INSTANT_ACTION(OpenSaveProgressModal);
QFN_INSTANT_ACTION(OpenDailyEventModal);
QFN_INSTANT_ACTION(OpenArtSelfieModal);
QFN_INSTANT_ACTION(OpenStoreModal);
QFN_INSTANT_ACTION(OpenEndlessTreasureModal);
QFN_INSTANT_ACTION(OpenPassportModal);
QFN_DEEP_LINK_ACTION(OpenGameEventModal);
QFN_DEEP_LINK_ACTION(OpenBasketModal);
QFN_DEEP_LINK_ACTION(OpenDailyTriviaModal);
QFN_DEEP_LINK_ACTION(OpenWeeklyLeaderboardModal);

}  // namespace QFN
