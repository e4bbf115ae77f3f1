#include "social/teams/TeamTypes.h"

#include "engine/runtime/TypeRegistry.h"
#include "social/ranks/TimelineCategoriesTabs.h"
#include "social/teams/ActivityRewardsManager.h"

namespace QFN {

void RegisterTeamTypes(TypeRegistry& registry) { registry.Add<ActivityRewardsManager, TimelineCategoriesTabs>(); }

}  // namespace QFN
