/*
 * Gathers the objects that draw one board and hands them out through a context. Some services are
 * created here and held by shared pointers, while others are components looked up by type in the
 * node tree under the root. Register publishes both kinds, so that other classes resolve them by
 * type instead of searching the tree. RefreshForLevel and Prepare then push a level into those
 * same objects, and neither calls the other. RegisterBoardViewTypes stands apart: it uses no
 * BoardServices object and only fills the type registry.
 */
#include "match3/render/BoardServices.h"

#include "engine/runtime/TypeRegistry.h"
#include "match3/render/CommonSettings.h"
#include "match3/render/GridController.h"
#include "match3/render/M3BoardSettings.h"
#include "match3/render/Match3SpecialVoiceoversPlayer.h"
#include "match3/render/RendererContainers.h"
#include "match3/render/ScoreRenderer.h"
#include "match3/render/TileController.h"
#include "match3/render/TileResourceSelector.h"
#include "match3/render/TileRevealer.h"
#include "match3/render/TilesResources.h"
#include "match3/render/cells/CellController.h"
#include "match3/render/cells/OverlayViews.h"
#include "match3/render/frame/BoardFitter.h"
#include "match3/render/frame/HintPerimeterRenderer.h"
#include "match3/render/fx/AwardRenderer.h"
#include "match3/render/fx/EffectTypes.h"
#include "match3/render/fx/FxRenderer.h"
#include "match3/render/layers/LayerTypes.h"
#include "match3/render/pieces/CounterRenderers.h"
#include "match3/render/pieces/ParticleSystemSeed.h"
#include "match3/render/pieces/PieceRenderers.h"
#include "match3/render/pieces/PowerUpRenderers.h"

namespace QFN::Match3 {
namespace {

// Turns a missing component into an exception that names the root's path, so callers can use the
// reference without a null check. The search runs again on each call, because nothing is cached
// here.
template <class T>
T& Part(const Node& root) {
    if (T* component = root.GetInChildren<T>(true)) return *component;
    throw std::logic_error(fmt::format("{} holds no whole Match3Board", root.Path()));
}

// The fold expression makes one registration for each key, all with the same service, so several
// interfaces can lead to one object. The service type is deduced, which lets raw component
// pointers and shared pointers go through the same call.
template <class... Keys>
void Put(ScopedContext& context, const auto& service) {
    (context.AddServiceToRegisterOverride<Keys>(service), ...);
}

}  // namespace

// The grid controller is looked up at once, so construction throws if the tree under the root has
// none. The root is kept as a plain pointer and has to outlive this object, since later calls
// search it again.
BoardServices::BoardServices(Node& root)
    : _root(&root),
      _gridController(&Part<GridController>(root)),
      _rendererContainers(std::make_shared<RendererContainers>()),
      _commonSettings(std::make_shared<CommonSettings>()),
      _cellController(std::make_shared<CellController>()),
      _tileController(std::make_shared<TileController>()),
      _tileRevealer(std::make_shared<TileRevealer>()),
      _specialVoiceoversPlayer(std::make_shared<Match3SpecialVoiceoversPlayer>()) {}

// Throws as soon as one component is missing, and by then the services of the earlier lines are
// already registered.
void BoardServices::Register(ScopedContext& context) const {
    Put<TilesResources>(context, &Part<TilesResources>(*_root));
    Put<TileResourceSelector>(context, &Part<TileResourceSelector>(*_root));
    Put<M3BoardSettings>(context, &Part<M3BoardSettings>(*_root));
    Put<CommonSettings>(context, _commonSettings);
    Put<RendererContainers>(context, _rendererContainers);
    // Three keys lead to the one grid controller, so a change made through any of them is seen
    // through the others.
    Put<IGridController, IGridoverlayContainer, GridController>(context, _gridController);
    Put<FxRenderer, IPreSwapInitialtedEffectRenderer>(context, &Part<FxRenderer>(*_root));
    Put<CollectedEventTilesRenderer>(context, &Part<CollectedEventTilesRenderer>(*_root));
    Put<AwardRenderer>(context, &Part<AwardRenderer>(*_root));
    Put<ScoreRenderer>(context, &Part<ScoreRenderer>(*_root));
    Put<ICellController>(context, _cellController);
    Put<TileController>(context, _tileController);
    Put<TileRevealer>(context, _tileRevealer);
    // The component is found by its concrete class but published under the interface alone, so
    // consumers have to ask for the interface.
    Put<IPerimeterRenderer>(context, &Part<PerimeterRenderer>(*_root));
    Put<IHintPerimeterRenderer>(context, &Part<HintPerimeterRenderer>(*_root));
    Put<Match3SpecialVoiceoversPlayer>(context, _specialVoiceoversPlayer);
    Put<CellLayerList>(context, _cellLayers);
    Put<TileLayerList>(context, _tileLayers);
    // The factory dereferences the layer unchecked, so it needs a non-null pointer. A layer whose
    // state has no view ends in the exception thrown by MakeTileLayerView.
    context.RegisterType<ITileLayerView, const ITileLayer*>(
        [](const ITileLayer* layer) { return MakeTileLayerView(*layer); });
}

// The resources take in the level before the cell size is computed from them and the grid
// controller. The transform sizes come last, once the grid controller has been given the level.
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

// Effect and layer types are added by their own helpers, and the remaining board components, views
// and renderers are listed here by class.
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
