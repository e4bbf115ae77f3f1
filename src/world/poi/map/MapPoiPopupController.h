// The city map's pop-up about one point of interest.
#pragma once

#include "ui/framework/modals/BaseModalsController.h"
#include "world/poi/POIEntity.h"
#include "world/poi/map/EntityStatusModalViewPresenter.h"

namespace QFN {

class GenericModalFactory;
class IEventDispatcher;
class INetworkStatusObserver;
class PoiParameterStack;
/// What the map hands its point-of-interest pop-up after a won level: the level and the place that it opened.
struct POILevelData {
    std::string LevelUid;
    int LevelStage = 0;
    POIEntityPtr POIEntity;
};

/// Congratulates on an opened point of interest, with a button to its screen, or tells what opens a locked one, with
/// a button that goes on with the levels. Made once by the pop-up builder; the map gives it its place each time.
class MapPoiPopupController : public BaseModalsController<IMapPoiPopupViewPresenter> {
public:
    using IModalsController::Setup;
    /// The second argument is kept for the callers; the congratulation follows the visited flag alone.
    void Setup(POIEntityPtr poiEntity, bool showHeaderCongratulateString = false);
    [[nodiscard]] const POIEntityPtr& Entity() const { return _poiEntity; }
    [[nodiscard]] int DisplayPriority() const override { return 800; }

    void GoToPOI();
    void ContinueLevelFlow();

private:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;

    POIEntityPtr _poiEntity;
    Service<PoiParameterStack> _poiParameterStack;
    Service<IEventDispatcher> _eventDispatcher;
    Service<INetworkStatusObserver> _networkStatusObserver;
    Service<GenericModalFactory> _genericModalFactory;
};

}  // namespace QFN
