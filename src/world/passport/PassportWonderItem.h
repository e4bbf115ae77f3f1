/*
 * Declares the passport entry for a single wonder, which keeps a shared hold on the wonder and
 * tells its owner about presses through callbacks.
 */
#pragma once

#include "account/player/GameEventTypes.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"
#include "world/passport/PassportModal.h"

namespace QFN {

class AsyncLoadableImage;
class MapPlaceable;
class POIManager;

using MapPlaceablePtr = std::shared_ptr<MapPlaceable>;

/// One wonder of a city's page.
class PassportWonderItem : public Component {
public:
    static void Describe(TypeBuilder<PassportWonderItem>& type);

    /// Shows the icon of the wonder's point of interest, when the manager knows it.
    void Setup(MapPlaceablePtr wonder, bool cityUnlocked, POIManager* poiManager,
               std::function<void(PassportWonderItem&)> clickCallback,
               std::function<void()> restoreButtonClickCallback);
    void EnableRestoreButton();
    // Null until Setup has run. A click callback receives the item itself and can read its wonder
    // here.
    [[nodiscard]] const MapPlaceablePtr& Wonder() const { return _wonder; }

private:
    void OnClicked();

    std::vector<Ref<AsyncLoadableImage>> _wonderIcons;
    // The first pair follows the wonder's state, the location pair the cityUnlocked flag.
    std::vector<Ref<Node>> _lockedHolders, _unlockedHolders, _locationLockedHolders, _locationUnlockedHolders;
    Ref<Button> _clickableArea, _restoreButton;
    Ref<Node> _restoreButtonHolder;
    MapPlaceablePtr _wonder;
    // Both callbacks may be empty; they are tested before each call.
    std::function<void(PassportWonderItem&)> _clickCallback;
    std::function<void()> _restoreCallback;
};

}  // namespace QFN
