#pragma once

#include <optional>
#include <vector>

#include "core/context/IContext.h"
#include "core/context/Service.h"
#include "hud/IPoiScreenOpenings.h"
#include "world/poi/POIScreenParameter.h"

namespace QFN {

class POILikesManager;

/// The openings of the point-of-interest screen that wait for it: the screen takes the newest when it is set up.
/// Lives in the app context.
class PoiParameterStack : public ContextService, public IPoiScreenOpenings {
public:
    void InitializeByContext(IContext& context) override;

    /// Also asks for the likes of the entity's items, so that they are there when the feed shows.
    void PushTransition(std::optional<POIScreenParameter> parameter);
    /// The newest, taken off the stack; none when it is empty.
    [[nodiscard]] std::optional<POIScreenParameter> PopParameter();
    void PushEntity(std::string entityUid) override;

private:
    std::vector<std::optional<POIScreenParameter>> _transitions;
    Service<POIManager> _poiManager;
    Service<POILikesManager> _likesManager;
};

}  // namespace QFN
