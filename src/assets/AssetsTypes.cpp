/*
 * Adds the pool, loadable and resource types of the asset code to the given TypeRegistry in one
 * call.
 */
#include "assets/AssetsTypes.h"

#include "assets/loadable/AsyncImage.h"
#include "assets/loadable/AsyncLoadable.h"
#include "assets/pools/GoPool.h"
#include "assets/pools/SimpleGOPool.h"
#include "assets/remote/RemoteAssetLoader.h"
#include "assets/resources/ICityAssetsProvider.h"
#include "assets/resources/ResourceViews.h"
#include "engine/runtime/TypeRegistry.h"

namespace QFN {

void RegisterAssetsTypes(TypeRegistry& registry) {
    // Add takes the types as template arguments, so a new type needs its header included above as
    // well as its name in a list.
    registry.Add<PoolItem, StandardPoolItem, PooledItem, AutoReleaseEffect, AutoDestroy>();
    registry.Add<AsyncImage, AsyncLoadableImage, AsyncLoadablePrefab, AsyncLoadableSpriteRenderer,
                 AsyncLoadableGameObject>();
    registry.Add<GenericGameObjectLoader, ResourceItem, EditorCityAssetsProvider>();
}

}  // namespace QFN
