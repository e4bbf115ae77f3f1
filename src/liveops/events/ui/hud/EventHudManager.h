// The feature buttons of the HUD that are made only once they are wanted: races, side-map events and the like.
#pragma once

#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "hud/GenericHudManager.h"
#include "hud/HudDrivenComponents.h"

namespace QFN {

class IAssetsManager;
class Node;

/// The rule that decides when an element is wanted: from the start, or while the animal pals wait to be seen.
QFN_ENUM(EventHudAssetKind, int, Always, FurryPals);

/// One element of the event HUD: the template it is made from, and when.
struct EventHudAssetReference : IGenericHudDrivenAssetReference {
    static void Describe(TypeBuilder<EventHudAssetReference>& type);

    [[nodiscard]] std::string AssetName() const override { return Asset; }
    [[nodiscard]] bool ShouldBeInstantiated(IContext& context) const override;

    std::string Asset;
    EventHudAssetKind Kind = EventHudAssetKind::Always;
};

/// Loads and orders the event HUD's elements. Lives on the HUD object as one of its custom managers: initialised
/// with the HUD, and refreshed each time it shows, when it makes the elements that are wanted and still missing. Each
/// element is made once and kept; its place among its siblings is that of its reference.
class EventHudManager : public CustomHudManager {
public:
    static void Describe(TypeBuilder<EventHudManager>& type);

    void Init(IContext& context) override;
    void Refresh() override { LoadHudElements(); }
    void LoadHudElements();
    void UpdateSiblingIndexes();

    /// The element made from that template, if it has been made.
    [[nodiscard]] GenericHudDrivenHudComponent* Element(std::string_view assetName) const;

private:
    void LateUpdate() override;
    void OnLoaded(const std::string& assetName, int index, std::shared_ptr<const Template> loaded);

    std::vector<EventHudAssetReference> _hudAssets;
    Ref<Node> _container;
    Ref<Node> _waypointsContainer;

    OrderedMap<std::string, Ref<GenericHudDrivenHudComponent>> _instantiatedHudElements;
    IContext* _context = nullptr;
    IAssetsManager* _assetsManager = nullptr;
    bool _updateSiblingIndex = false;
    int _assetsToLoad = 0;
};

}  // namespace QFN
