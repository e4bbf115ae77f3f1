#pragma once

#include "core/context/IContext.h"

namespace QFN {

/// Empties the disk cache of remote images when the player has moved to another city. Owned by the global context.
class PersistantCacheController : public ContextService {
public:
    void InitializeByContext(IContext& context) override { _context = &context; }
    void HandleCache();

private:
    Ref<IContext> _context;
    std::string _lastLocationUid;
};

/// Empty before there is a player.
[[nodiscard]] std::string CurrentLocationUid(IContext& context);

}  // namespace QFN
