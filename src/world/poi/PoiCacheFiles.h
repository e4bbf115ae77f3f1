#pragma once

#include <memory>

#include "base/OrderedMap.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "engine/system/FileSystem.h"

namespace QFN {

class ICoroutineExecutor;

/// Copies the pictures that ship in the "Cached" folder into the player's data folder, where the remote image cache
/// finds them, once for each app version that adds some. Made at each start after the landing screen; it lives until
/// its routine ends.
class PoiCacheFiles : public Object, public std::enable_shared_from_this<PoiCacheFiles> {
public:
    [[nodiscard]] static Path BuildCachePath();
    /// What this device has copied.
    [[nodiscard]] static Path CacheManifest();
    /// What the app ships.
    [[nodiscard]] static Path StreamingManifest();

    /// Starts the copies, over the coming frames.
    void Initialize(ICoroutineExecutor& executor);

private:
    static Routine Run(std::shared_ptr<PoiCacheFiles> self);

    OrderedSet<std::string> _cacheManifest;
    OrderedSet<std::string> _streamingManifest;
};

}  // namespace QFN
