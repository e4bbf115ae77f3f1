/*
 * Sorts the map's content into layers and decides which bands of the map are in view.
 * LocationItemsContainer has to build its layer nodes before FragmentController can put items into
 * them. TryLoad merely answers; acting on the answer is up to the caller, and LoadFragment and
 * UnloadFragment pass the band's Uid on to the location controller.
 */
#include "world/map/location/FragmentController.h"

#include "world/map/location/LocationController.h"

namespace QFN {

void LocationItemsContainer::InitializeByContext(IContext& context) {
    // A second call would create every layer again.
    if (_root) return;
    _root = &context.Resolve<ILocationController>().ContentContainer();
    using enum MapLayer;
    for (const MapLayer layer : {Fragments, Lines, Decorations, Markers, TradingCards}) {
        Node& container = Node::Create(ToString(layer), _root);
        container.SetAnchors({0, 0}, {0, 0});
        _containers[layer] = &container;
    }
    for (int depth = 0; depth < DecorationDepths; ++depth)
        Node::Create(fmt::format("depth_{}", depth), &GetItemsContainer(Decorations));
}

void LocationItemsContainer::AddItem(Node& item, MapLayer layer, bool worldPositionStays) const {
    item.SetParent(&GetItemsContainer(layer), worldPositionStays);
}

void LocationItemsContainer::AddItem(Node& item, MapLayer layer, int depth, bool worldPositionStays) const {
    item.SetParent(&GetItemsContainer(layer).Child(depth), worldPositionStays);
}

void FragmentController::InitializeByContext(IContext& context) { context.Inject(_locationController, _container); }

LoadResult FragmentController::TryLoad(const Rect& screenRect, Vec2 offset) {
    // Touching edges count as in view. A band from 1000 to 2000 moved by -900 spans 100 to 1100
    // and meets a screen from 0 to 800.
    const bool isInView = all(lessThanEqual(ViewBox.Min() + offset, screenRect.Max())) &&
                          all(greaterThanEqual(ViewBox.Max() + offset, screenRect.Min()));
    if (!isInView) return LoadResult::Unload;
    // Going out of view leaves the flag set; Refresh clears it.
    return std::exchange(_isLoaded, true) ? LoadResult::Reload : LoadResult::Load;
}

void FragmentController::AddItem(Node& item, MapLayer layer, Vec2 originalPosition) const {
    _container->AddItem(item, layer);
    // Set after the new parent, as the position is relative to it. At a scale of 0.5, (600, 400)
    // becomes (300, 200).
    item.SetPosition(originalPosition * Scale());
}

void FragmentController::LoadFragment() const { _locationController->OnFragmentLoaded(Uid); }

void FragmentController::UnloadFragment() const { _locationController->OnFragmentUnloaded(Uid); }

}  // namespace QFN
