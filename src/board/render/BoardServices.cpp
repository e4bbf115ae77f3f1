/*
 * Gathers the components found under the board's root node and the services created beside them,
 * and registers them all with a level's context. The constructor finds the grid controller and
 * creates the services; Register then looks up the remaining components and publishes everything
 * under the keys that users ask for. RefreshForLevel follows with the level's looks and sizes, and
 * Prepare fills the containers when the level is shown. The same service objects are registered on
 * each call, so state they hold passes from one context to the next unless they reset it.
 */
#include "board/render/BoardServices.h"

#include "board/render/CommonSettings.h"
#include "board/render/GridController.h"
#include "board/render/M3BoardSettings.h"
#include "board/render/Match3SpecialVoiceoversPlayer.h"
#include "board/render/RendererContainers.h"
#include "board/render/ScoreRenderer.h"
#include "board/render/TileController.h"
#include "board/render/TileResourceSelector.h"
#include "board/render/TileRevealer.h"
#include "board/render/TilesResources.h"
#include "board/render/cells/CellController.h"
#include "board/render/cells/OverlayViews.h"
#include "board/render/frame/BoardFitter.h"
#include "board/render/frame/HintPerimeterRenderer.h"
#include "board/render/fx/AwardRenderer.h"
#include "board/render/fx/EffectTypes.h"
#include "board/render/fx/FxRenderer.h"
#include "board/render/layers/LayerTypes.h"
#include "board/render/pieces/CounterRenderers.h"
#include "board/render/pieces/ParticleSystemSeed.h"
#include "board/render/pieces/PieceRenderers.h"
#include "board/render/pieces/PowerUpRenderers.h"
#include "engine/runtime/TypeRegistry.h"

namespace QFN::Match3 {
namespace {

// Finds a component below the node and throws std::logic_error with the node's path if there is
// none, so callers can use the reference without a check.
template <class T>
T& Part(const Node& root) {
    if (T* component = root.GetInChildren<T>(true)) return *component;
    throw std::logic_error(fmt::format("{} holds no whole Match3Board", root.Path()));
}

// Registers one service under each key in turn, so that asking for an interface or for the class
// itself leads to the same object. The keys must be spelled out; the service's own type is
// deduced.
template <class... Keys>
void Put(ScopedContext& context, const auto& service) {
    (context.AddServiceToRegisterOverride<Keys>(service), ...);
}

}  // namespace

// Only the grid controller is looked up here, so a root without one fails at once. Any other
// component that is absent shows up later, in Register or in the method that needs it.
BoardServices::BoardServices(Node& root)
    : _root(&root),
      _gridController(&Part<GridController>(root)),
      _rendererContainers(std::make_shared<RendererContainers>()),
      _commonSettings(std::make_shared<CommonSettings>()),
      _cellController(std::make_shared<CellController>()),
      _tileController(std::make_shared<TileController>()),
      _tileRevealer(std::make_shared<TileRevealer>()),
      _specialVoiceoversPlayer(std::make_shared<Match3SpecialVoiceoversPlayer>()) {}

void BoardServices::Register(ScopedContext& context) const {
    Put<TilesResources>(context, &Part<TilesResources>(*_root));
    Put<TileResourceSelector>(context, &Part<TileResourceSelector>(*_root));
    Put<M3BoardSettings>(context, &Part<M3BoardSettings>(*_root));
    Put<CommonSettings>(context, _commonSettings);
    Put<RendererContainers>(context, _rendererContainers);
    // Some users ask for the interfaces and others for the class, hence three keys for the one
    // controller.
    Put<IGridController, IGridoverlayContainer, GridController>(context, _gridController);
    Put<FxRenderer, IPreSwapInitialtedEffectRenderer>(context, &Part<FxRenderer>(*_root));
    Put<CollectedEventTilesRenderer>(context, &Part<CollectedEventTilesRenderer>(*_root));
    Put<AwardRenderer>(context, &Part<AwardRenderer>(*_root));
    Put<ScoreRenderer>(context, &Part<ScoreRenderer>(*_root));
    Put<ICellController>(context, _cellController);
    Put<TileController>(context, _tileController);
    Put<TileRevealer>(context, _tileRevealer);
    // The perimeter renderers are registered under their interfaces alone, so the context does not
    // offer them here by class.
    Put<IPerimeterRenderer>(context, &Part<PerimeterRenderer>(*_root));
    Put<IHintPerimeterRenderer>(context, &Part<HintPerimeterRenderer>(*_root));
    Put<Match3SpecialVoiceoversPlayer>(context, _specialVoiceoversPlayer);
    Put<CellLayerList>(context, _cellLayers);
    Put<TileLayerList>(context, _tileLayers);
    // Unlike the entries above, this is a factory: a view is made for the layer passed in. The
    // pointer is dereferenced, so it must not be null.
    context.RegisterType<ITileLayerView, const ITileLayer*>(
        [](const ITileLayer* layer) { return MakeTileLayerView(*layer); });
}

// The order counts. Resources are refreshed before the cell size is worked out from them, and the
// grid controller receives the level's grid before its transforms are sized, because those sizes
// depend on both.
void BoardServices::RefreshForLevel(const Level& level) const {
    auto& resources = Part<TilesResources>(*_root);
    resources.RefreshForLevel(level);
    resources.CalculateCellSize(*_gridController);
    Part<TileResourceSelector>(*_root).RefreshForLevel(level);
    _gridController->SetupLevel(level);
    _gridController->SetupTransformSizes();
}

void BoardServices::Prepare(const Level& level) const {
    Part<HintPerimeterRenderer>(*_root).SetupSize();
    _rendererContainers->SetupContainers(level);
}

// Effects and layers bring registration functions of their own, and the remaining components and
// data assets are added here in groups.
void RegisterBoardViewTypes(TypeRegistry& registry) {
    RegisterEffectTypes(registry);
    RegisterLayerTypes(registry);
    registry.Add<BoardFitter, GridController, TilesResources, TileResourceSelector, M3BoardSettings, ScoreRenderer>();
    registry.Add<SettingsSource, ShuffleAnimationsSettings>();
    registry.Add<PerimeterRenderer, EdgeRenderer, HintPerimeterRenderer, TileView, TileAnimator, ParticleSystemSeed>();
    registry.Add<StandardOverlayView, TeleportOverlayView, DespawnerOverlayView, FlagEndOverlayView, IvyOverlayView,
                 WallOverlayView, WaterOverlayView>();
    registry.Add<NormalTileRenderer, BlinkingTileRenderer, TickingLayerRenderer, NormalAndTickingLayerRenderer,
                 AnimationEndState, DisableAnimatorBehavior>();
    registry.Add<LineBreakerRenderer, BombRenderer, ColorBombRenderer, PropellerLayerRenderer>();
    registry.Add<WatermelonLayerRenderer, ColorCrateLayerRenderer, StickerLayerRenderer>();
}

}  // namespace QFN::Match3
