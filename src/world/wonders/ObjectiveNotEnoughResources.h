// The pop-up that sets a wonder's three star prices against what the player has.
#pragma once

#include "ui/framework/modals/BaseModalsController.h"
#include "ui/framework/views/ViewPresenter.h"
#include "world/wonders/MapPlaceable.h"

namespace QFN {

class POIManager;
class IPlayerManager;
class Image;
class TierProgress;

class IObjectiveNotEnoughResourcesViewPresenter : public ModalsViewPresenter {
public:
    virtual void SetupPlaceable(const MapPlaceable& placeable) = 0;

    // Raised by the view on a press of its button; the controller listens between its OnShow and
    // OnHide.
    Signal<> GoButtonClicked;
};

class ObjectiveNotEnoughResourcesViewPresenter final : public IObjectiveNotEnoughResourcesViewPresenter {
public:
    static void Describe(TypeBuilder<ObjectiveNotEnoughResourcesViewPresenter>& type);
    void SetupPlaceable(const MapPlaceable& placeable) override;

private:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;

    Ref<Image> _buildingThumbnail;
    Ref<Button> _goButton;
    // Exactly three, none null, in the order Classic, Medium, Difficult; otherwise no bar is
    // filled.
    std::vector<Ref<TierProgress>> _tierProgressItems;
    // Not owned. Linked in OnContextInitialized, and the bars stay unfilled while it is null.
    IPlayerManager* _playerManager = nullptr;
    Service<POIManager> _poiManager;
};

/// Registered with the modals builder; nothing in the game opens it.
class ObjectiveNotEnoughResourcesController : public BaseModalsController<IObjectiveNotEnoughResourcesViewPresenter> {
public:
    // Call this before the pop-up shows: it only stores the wonder, which OnShow reads, so a call
    // while the pop-up is open does not refresh it.
    void SetupPlaceable(MapPlaceablePtr placeable) { _currentMapPlaceable = std::move(placeable); }
    [[nodiscard]] int DisplayPriority() const override { return -50; }

private:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnGo();

    IPlayerManager* _playerManager = nullptr;
    // Hiding does not clear it, so the next show uses the same wonder unless another is set.
    MapPlaceablePtr _currentMapPlaceable;
};

}  // namespace QFN
