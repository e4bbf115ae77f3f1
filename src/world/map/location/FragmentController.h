// What comes and goes as the map scrolls, and the layers that it is put in.
//
// Configs place things in map pixels: 2048 across from the left edge, and upwards from the bottom. Content units are
// map pixels times the location controller's Scale.
#pragma once

#include "base/Enum.h"
#include "base/Math.h"
#include "base/OrderedMap.h"
#include "core/context/IContext.h"
#include "engine/scene/Node.h"

namespace QFN {

class LocationController;

/// A map's width in map pixels.
inline constexpr float REFERENCE_SIZE = 2048;

/// A config's point, of which an absent one reads as the origin.
[[nodiscard]] Vec2 MapPoint(const auto& point) { return {point.X(), point.Y()}; }

QFN_ENUM(LoadResult, int, None, Load, Unload, Reload, PreLoad);

/// Is asked after every move of the camera whether it is in view.
class ILoadable {
public:
    virtual ~ILoadable() = default;
    /// It is if its rectangle in content units, moved by `offset`, meets `screenRect`.
    virtual LoadResult TryLoad(const Rect& screenRect, Vec2 offset) = 0;
};

/// A thing of the map's scene that the map shows, hides and lets go of.
class ILocationItem {
public:
    virtual ~ILocationItem() = default;
    [[nodiscard]] virtual Node& Transform() const = 0;
    virtual void SetActive(bool value) = 0;
    virtual void Destroy() = 0;
    virtual void Refresh() {}
};

/// From the bottom up.
QFN_ENUM(MapLayer, int, Fragments, Lines, Decorations, Markers, TradingCards);

/// The layers of the map's content. Their origin is the map's bottom left corner. Owned by the map view's context.
class LocationItemsContainer : public ContextService {
public:
    static constexpr int DecorationDepths = 4;

    void InitializeByContext(IContext& context) override;

    [[nodiscard]] Node& GetItemsContainer(MapLayer layer) const { return *_containers.at(layer); }
    void AddItem(Node& item, MapLayer layer, bool worldPositionStays = false) const;
    /// Only the decorations have depths.
    void AddItem(Node& item, MapLayer layer, int depth, bool worldPositionStays = false) const;
    void AddItemToRoot(Node& item) const { item.SetParent(_root); }

private:
    OrderedMap<MapLayer, Ref<Node>> _containers;
    Ref<Node> _root;
};

using ILocationItemsContainer = LocationItemsContainer;

/// One band of the map, with the markers and links that lie in it. Made and kept by the map view's context.
class FragmentController : public ContextService, public ILoadable {
public:
    FragmentController(std::string uid, Rect viewBox) : Uid(std::move(uid)), ViewBox(viewBox) {}

    void InitializeByContext(IContext& context) override;

    [[nodiscard]] float Scale() const { return ViewBox.width / REFERENCE_SIZE; }
    /// In map pixels. The upper edge belongs to the next band.
    [[nodiscard]] bool Contains(Vec2 position) const { return ViewBox.Contains(position * Scale()); }
    /// Load the first time that it is in view, and Reload from then on.
    LoadResult TryLoad(const Rect& screenRect, Vec2 offset) override;
    /// Puts the item at a place given in map pixels.
    void AddItem(Node& item, MapLayer layer, Vec2 originalPosition) const;
    void Refresh() { _isLoaded = false; }

    void LoadFragment() const;
    void UnloadFragment() const;

    const std::string Uid;
    /// In content units.
    const Rect ViewBox;
    /// What the item managers last acted on.
    LoadResult CurrentState = LoadResult::None;

private:
    Service<LocationController> _locationController;
    Service<LocationItemsContainer> _container;
    bool _isLoaded = false;
};

using ILoadableGroup = FragmentController;

}  // namespace QFN
