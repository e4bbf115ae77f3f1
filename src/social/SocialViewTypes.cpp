#include "social/SocialViewTypes.h"

#include "engine/runtime/TypeRegistry.h"
#include "social/settings/EntityStatusModalViewPresenter.h"
#include "social/settings/WeeklyEventCongrats.h"

namespace QFN {

void RegisterSocialViewTypes(TypeRegistry& registry) {
    registry.Add<WeeklyEventCongratsViewPresenter, EntityStatusModalViewPresenter>();
}

}  // namespace QFN
