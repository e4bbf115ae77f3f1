/*
 * Ties each action name to a function that makes the action, in one constant table that
 * `RegisterFeatureActions` hands to the `SimpleActionController`. Adding an action takes a row
 * here.
 */
#include "actions/FeatureActions.h"

#include "actions/ExternalActions.h"
#include "actions/MapActions.h"
#include "actions/ModalActions.h"
#include "ui/framework/actions/SimpleActionController.h"

namespace QFN {
namespace {

// Each instantiation is a plain function, which lets the table store a different action type per
// row behind one signature.
template <class Action>
std::unique_ptr<ISimpleAction> Make() {
    return std::make_unique<Action>();
}

// The table is `constexpr`, so `Factory` must stay a literal type such as a function pointer.
struct NamedAction {
    std::string_view Name;
    SimpleActionController::Factory Make;
};

// The names are matched as text by whatever runs actions by name, so changing one, even from
// "open_store" to "OpenStore", cuts off its users.
constexpr NamedAction Actions[] = {
    {"FocusOnLevel", Make<FocusOnLevelAction>},
    {"ScrollToLevel", Make<ScrollToLevelAction>},
    {"FocusOnLastUnlockedLevel", Make<FocusOnLastUnlockedLevelAction>},
    {"OpenWanderfeed", Make<OpenWanderfeed>},
    {"OpenUnlockedPOIModal", Make<OpenUnlockedPOIModalAction>},
    {"OpenLatestWanderfeed", Make<OpenLatestWanderfeed>},
    {"ShowDialog", Make<ShowDialogAction>},
    {"OpenSettingsModal", Make<OpenSettingsModal>},
    {"OpenSaveProgressModal", Make<OpenSaveProgressModal>},
    {"OpenDailyEventModal", Make<OpenDailyEventModal>},
    {"OpenGameEventModal", Make<OpenGameEventModal>},
    {"open_basket", Make<OpenBasketModal>},
    {"open_artselfie", Make<OpenArtSelfieModal>},
    {"open_store", Make<OpenStoreModal>},
    {"open_treasure", Make<OpenEndlessTreasureModal>},
    {"notify_daily_trivia", Make<OpenDailyTriviaModal>},
    {"passport", Make<OpenPassportModal>},
    {"weekly_leaderboard", Make<OpenWeeklyLeaderboardModal>},
    {"show_promotion", Make<ShowPromotionAction>},
    {"OpenExternal", Make<OpenExternal>},
    {"OpenFacebook", Make<OpenFacebook>},
    {"OpenFacebookGroup", Make<OpenFacebookGroup>},
    {"OpenInstagram", Make<OpenInstagram>},
    {"OpenFacebookLogin", Make<OpenFacebookLogin>},
    {"give_reward", Make<IAMReward>},
    {"give_reward_via_popup", Make<IAMRewardViaPopup>},
};

}  // namespace

void RegisterFeatureActions() {
    // Has to run before the first of these actions is asked for by name.
    for (const auto& [name, make] : Actions) SimpleActionController::Register(name, make);
}

}  // namespace QFN
