/*
 * Keeps the waiting openings last in, first out: PushEntity wraps a uid in a parameter and goes
 * through PushTransition, and PopParameter takes the newest off. The likes are requested at the
 * push, before the screen pops the parameter.
 */
#include "world/poi/PoiParameterStack.h"

#include "log/BDebug.h"
#include "world/poi/POILikesManager.h"
#include "world/poi/POIManager.h"

namespace QFN {

std::optional<std::string> POIScreenParameter::GetLocationUid(POIManager& poiManager) const {
    // A set city wins without a lookup, even when an entity is set too.
    if (!_locatonUid.empty()) return _locatonUid;
    if (PoiEntityUid.empty()) return std::nullopt;
    const auto entity = poiManager.GetEntity(PoiEntityUid);
    return entity ? std::optional(entity->LocationUid()) : std::nullopt;
}

void PoiParameterStack::InitializeByContext(IContext& context) { context.Inject(_poiManager, _likesManager); }

void PoiParameterStack::PushEntity(std::string entityUid) {
    POIScreenParameter parameter;
    parameter.SetEntity(std::move(entityUid));
    PushTransition(parameter);
}

void PoiParameterStack::PushTransition(std::optional<POIScreenParameter> parameter) {
    if (parameter && !parameter->PoiEntityUid.empty()) {
        const auto entity = _poiManager ? _poiManager->GetEntity(parameter->PoiEntityUid) : nullptr;
        if (!entity) {
            // The parameter is still pushed below; only the request for likes is left out.
            BDebug::LogError(LogCat::General, "POIEntity {} is missing", parameter->PoiEntityUid);
        } else if (_likesManager) {
            _likesManager->GetAllLikeInfo(entity->AllContentUids());
        }
    }
    _transitions.push_back(std::move(parameter));
}

// A pushed nullopt also comes back as none, but it uses up an entry.
std::optional<POIScreenParameter> PoiParameterStack::PopParameter() {
    if (_transitions.empty()) return std::nullopt;
    auto newest = std::move(_transitions.back());
    _transitions.pop_back();
    return newest;
}

}  // namespace QFN
