/*
 * Hands the social screens' types to the type registry in one function, so that a caller needs a
 * single call and the small header, while the many includes stay in here. The first two calls pass
 * views and widgets, the last one the country types.
 */
#include "social/SocialViewTypes.h"

#include "engine/runtime/TypeRegistry.h"
#include "social/community/CommunityModal.h"
#include "social/community/MoreGamesModal.h"
#include "social/friends/FriendsPanel.h"
#include "social/mascot/VaduHud.h"
#include "social/mascot/VaduMenuItem.h"
#include "social/mascot/VaduSocial.h"
#include "social/rewards/RewardsContactDataHud.h"
#include "social/rewards/ShopifyCountries.h"
#include "social/settings/WeeklyEventCongrats.h"
#include "social/stealing/SocialUserInfoView.h"
#include "social/stealing/StealModal.h"

namespace QFN {

void RegisterSocialViewTypes(TypeRegistry& registry) {
    registry.Add<WeeklyEventCongratsViewPresenter, SocialUserInfoView, StealViewPresenter, StealRewardScreen,
                 VaduSocialViewPresenter, VaduSocialScrollView, VaduScrollItemViewVictim, VaduScrollItemViewNews,
                 VaduHud, VaduMenuItem>();
    registry.Add<CommunityViewPresenter, MoreViewPresenter, RewardsContactDataHud, FriendsPanel, FriendRowView>();
    // Region is nested in ShopifyCountry, and C++ cannot forward declare a nested type from
    // outside its class, so the full header is needed here.
    registry.Add<ShopifyCountry::Region, ShopifyCountry, JsonCountries>();
}

}  // namespace QFN
