/*
 * Loads full-board titles by name, launches them, and hands out the nodes of the overlay layers. A
 * first request loads the template, spawns it under this node and keeps the effect by name; later
 * requests launch the kept effect at once. Requests for one name may overlap while loading, so the
 * map is checked again when the template arrives. Release destroys the effects and gives their
 * templates back to the resource provider.
 */
#include "board/render/fx/OverlaysRenderer.h"

#include "assets/resources/IMatch3SharedResourceProvider.h"
#include "assets/resources/ResourceProviderBase.h"
#include "base/Log.h"
#include "board/render/fx/BoardEffects.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

namespace QFN {

void OverlaysRenderer::Describe(TypeBuilder<OverlaysRenderer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_overlayLayers);
}

void OverlaysRenderer::InitializeByContext(IContext& context) {
    _match3ResourceProvider = &context.Resolve<IMatch3SharedResourceProvider>();
    for (const auto& [name, effect] : _loadedAssetsDict)
        if (effect) effect->StopAndClear();
}

Node& OverlaysRenderer::GetOverlayLayer(Match3::ContainerType containerType) const {
    constexpr std::array Overlays{Match3::ContainerType::OverlayFx0, Match3::ContainerType::OverlayFx1,
                                  Match3::ContainerType::OverlayFx2};
    // The position in this list is also the index into _overlayLayers, so both must keep the same
    // order: OverlayFx2 is found at 2 and takes the third node.
    if (const auto found = std::ranges::find(Overlays, containerType); found != Overlays.end())
        return *_overlayLayers[found - Overlays.begin()];
    Log::Error("Overlay layer not found for {}", containerType);
    return GetNode();
}

Promise<> OverlaysRenderer::LoadAndLaunchOverlay(const std::string& overlayName,
                                                 std::function<void(Match3::OverlayEffect&)> onLaunched) {
    const auto launch = [onLaunched](Match3::OverlayEffect& effect) {
        effect.Launch();
        if (onLaunched) onLaunched(effect);
    };
    // A kept effect whose node has been destroyed counts as absent here, and is loaded again.
    if (Match3::OverlayEffect* effect = _loadedAssetsDict.GetOr(overlayName)) {
        launch(*effect);
        return Promise<>::Resolved();
    }

    return _match3ResourceProvider->CacheAndLoadAsync<Template>(this, overlayName)
        .Then(this, [this, overlayName, launch](const std::shared_ptr<const Template>& prefab) {
            if (!prefab) return Log::Error("There is no overlay {}", overlayName);
            if (_loadedAssetsDict.GetOr(overlayName)) {
                // Another request for it was answered first.
                _match3ResourceProvider->ReleaseCached(overlayName);
            } else {
                try {
                    _loadedAssetsDict.insert_or_assign(overlayName, &SpawnOverlayEffect(*prefab));
                } catch (const std::runtime_error&) {
                    // Nothing keeps it, so nothing holds it either.
                    _match3ResourceProvider->ReleaseCached(overlayName);
                    throw;
                }
            }
            launch(*_loadedAssetsDict.at(overlayName));
        });
}

Match3::OverlayEffect& OverlaysRenderer::SpawnOverlayEffect(const Template& overlay) {
    Node& node = overlay.Instantiate(&GetNode());
    if (auto* effect = node.Get<Match3::OverlayEffect>()) return *effect;
    // The instance is already in the scene, so it must be removed before the throw or it would
    // stay there without an owner.
    node.Destroy();
    throw std::runtime_error(fmt::format("Prefab {} does not have OverlayEffect script", overlay.Name()));
}

void OverlaysRenderer::ReleaseLoadedResources() {
    // The map is emptied before anything is destroyed, so a second call, such as the one from
    // OnDestroy, finds nothing to release twice.
    for (const auto& [name, effect] : std::exchange(_loadedAssetsDict, {})) {
        if (effect) effect->GetNode().Destroy();
        if (_match3ResourceProvider) _match3ResourceProvider->ReleaseCached(name);
    }
}

}  // namespace QFN
