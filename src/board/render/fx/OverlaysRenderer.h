#pragma once

#include <array>
#include <functional>
#include <string>

#include "base/OrderedMap.h"
#include "board/render/fx/FxType.h"
#include "core/context/IContext.h"
#include "engine/runtime/Promise.h"
#include "engine/scene/Component.h"

namespace QFN {

class ResourceProviderBase;
class Template;

namespace Match3 {
class OverlayEffect;
}

/// The three layers above the board, and the titles that cover it, each of which is loaded once and kept. A part of the
/// level screen, registered in the level's context.
class OverlaysRenderer : public Component, public IContextInitializable {
public:
    static void Describe(TypeBuilder<OverlaysRenderer>& type);

    /// Also stops the titles of the level before.
    void InitializeByContext(IContext& context) override;

    /// Its own node, and an error line, for a container that is no overlay.
    [[nodiscard]] Node& GetOverlayLayer(Match3::ContainerType containerType) const;
    /// Takes a callback made with Bind. The promise settles also if there is nothing to launch.
    Promise<> LoadAndLaunchOverlay(const std::string& overlayName,
                                   std::function<void(Match3::OverlayEffect&)> onLaunched = {});
    /// Throws for a template that is no overlay.
    Match3::OverlayEffect& SpawnOverlayEffect(const Template& overlay);
    void ReleaseLoadedResources();

private:
    void OnDestroy() override { ReleaseLoadedResources(); }

    std::array<Ref<Node>, 3> _overlayLayers;

    Service<ResourceProviderBase> _match3ResourceProvider;
    OrderedMap<std::string, Ref<Match3::OverlayEffect>> _loadedAssetsDict;
};

}  // namespace QFN
