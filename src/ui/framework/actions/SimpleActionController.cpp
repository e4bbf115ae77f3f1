#include "ui/framework/actions/SimpleActionController.h"

#include "ui/framework/actions/ExternalActions.h"
#include "ui/framework/actions/ModalActions.h"
#include "ui/framework/actions/NavigationActions.h"

namespace QFN {
namespace {

template <class Action>
std::unique_ptr<ISimpleAction> Make() {
    return std::make_unique<Action>();
}

struct HandlerFactory {
    std::string_view ActionName;
    std::unique_ptr<ISimpleAction> (*Get)();
};

constexpr HandlerFactory Actions[] = {
    {"FocusOnLevel", Make<FocusOnLevelAction>},
    {"ScrollToLevel", Make<ScrollToLevelAction>},
    {"FocusOnLastUnlockedLevel", Make<FocusOnLastUnlockedLevelAction>},
    {"ShowScreen", Make<ShowScreenAction>},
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

std::unique_ptr<ISimpleAction> Find(std::string_view name) {
    const auto* found = std::ranges::find(Actions, name, &HandlerFactory::ActionName);
    return found == std::end(Actions) ? nullptr : found->Get();
}

}  // namespace

Promise<> SimpleActionController::ExecuteAction(std::string_view action, const ActionParams& actionParams) {
    const auto found = Find(action);
    return found ? found->Execute(*_context, actionParams) : Promise<>::Resolved();
}

std::unique_ptr<ISimpleAction> SimpleActionController::TryGetAction(std::string_view action) {
    if (auto found = Find(action)) return found;
    return std::make_unique<OpenGenericModal>(std::string(action));
}

}  // namespace QFN
