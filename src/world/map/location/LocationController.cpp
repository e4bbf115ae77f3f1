/*
 * Runs the visits to one city's map. Load builds the loadables, InitLoadables lifts the freeze,
 * and from then on HandleCameraMoved answers camera moves by loading or unloading fragments and
 * passing their state on to the items managers. _freezeLoadables is the gate: while it is set,
 * camera moves are ignored. Unload sets it again but keeps the loadables for the next visit, while
 * a release, or a change of the location config during the freeze, drops them. Touches and holds
 * on pop-ups or the HUD are kept as flags beside this.
 */
#include "world/map/location/LocationController.h"

#include "account/player/IPlayerManager.h"
#include "base/TypeName.h"
#include "config_records/MapRecords.h"
#include "engine/input/Gestures.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "hud/GenericHudManager.h"
#include "log/BDebug.h"
#include "world/map/markers/InteractiveItemsManager.h"
#include "world/map/screen/MapScreenViewPresenter.h"

namespace QFN {
namespace {

/// Markers and links reach this far, in content units, beyond the fragment that they belong to.
constexpr float ItemOverhang = 400;

}  // namespace

void LocationController::Describe(TypeBuilder<LocationController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_contentTransform, _paddingPercentage, _highlightObject, _tapEffect, _cameraMoveEaseType);
}

void LocationController::OnWake() {
    System<Gestures>().touchStart.Add(this, &LocationController::OnTouchStart);
    System<Gestures>().touchUp.Add(this, &LocationController::OnTouchUp);
}

// The camera helper is built after the injection because it needs the map camera, the config and
// the player's city. Handlers are removed before they are added, so that initializing again does
// not register them twice. The HUD manager is optional, and its users check it for null.
void LocationController::InitializeByContext(IContext& context) {
    _context = &context;
    context.Inject(_container, _playerManager, _mapCamera, _itemsManagers, _mapScreen, _config);
    _locationUId = _playerManager->CurrentLocationUid();
    _locationCamera = std::make_unique<LocationCamera>(*_mapCamera, Scale(), _config, _cameraMoveEaseType);
    FollowConfig(*_config, this, &LocationController::OnLocationConfigUpdated);
    _mapCamera->OnViewportChanged.Remove(this, &LocationController::HandleCameraMoved);
    _mapCamera->OnViewportChanged.Add(this, &LocationController::HandleCameraMoved);
    if ((_hudManager = context.TryResolve<GenericHudManager>())) {
        _hudManager->HudShown.Remove(this, &LocationController::OnHudShown);
        _hudManager->HudShown.Add(this, &LocationController::OnHudShown);
    }
}

void LocationController::ReleaseByContext(IContext& context) {
    _freezeLoadables = true;
    // The loadables are released through _context, so it may be cleared only afterwards. Once it
    // is null, config updates are ignored and Unload stops early.
    ReleaseLoadables();
    _context = nullptr;
}

// With a node 1000 wide, a padding of 0.1 and a reference size of, say, 2000, a map pixel is 1000
// * 1.1 / 2000 = 0.55 content units.
float LocationController::Scale() const { return GetNode().Size().x * (1 + _paddingPercentage) / REFERENCE_SIZE; }

FBConfig::LocationConfig LocationController::CityConfig() const {
    return _config->GetFromDictionary<FBConfig::LocationConfig>(_locationUId);
}

void LocationController::OnLocationConfigUpdated(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    // The handler stays registered after a release, so a missing context has to be turned away
    // here.
    if (!_context || !updatedConfigs.Overlaps<FBConfig::LocationConfig>()) return;
    float height = 0;
    // Fragments are stacked along y, so their heights add up to the content's height, first in map
    // pixels and then scaled.
    for (const auto& fragment : CityConfig().Fragments()) height += fragment.Size().Y();
    _contentTransform->SetSize(Vec2(REFERENCE_SIZE, height) * Scale());

    // A map that is on display keeps its markers until the next visit.
    if (_freezeLoadables) ReleaseLoadables();
}

void LocationController::Load() {
    for (const auto& manager : *_itemsManagers) manager->InitializeItems(_locationUId);
    if (_loadables.empty()) CreateLoadables();
}

void LocationController::CreateLoadables() {
    Rect viewBox{0, 0, REFERENCE_SIZE * Scale(), 0};
    for (const auto& fragment : CityConfig().Fragments()) {
        // The exchange moves the box on by the previous fragment's height and then stores this
        // one's. Scaled heights of 300 and 500 give boxes at 0 and 300, and a third would start at
        // 800.
        viewBox.y += std::exchange(viewBox.height, fragment.Size().Y() * Scale());
        _fragmentControllers.push_back(_context->ResolveNew<FragmentController>(std::string(fragment.Uid()), viewBox));
        // Both lists share the controller, and fragments must go in before decorations:
        // UpdateLoadables treats everything past the fragment count as a decoration.
        _loadables.push_back(_fragmentControllers.back());
    }
    for (const auto& [uid, decoration] : _config->Get<PBConfig::AnimatedDecorationConfig>()) {
        if (decoration->LocationUid == _locationUId)
            _loadables.push_back(_context->ResolveNewTagged<ILoadable>("AnimatedDecorationConfig", decoration));
    }
    for (const auto& [uid, decoration] : _config->Get<PBConfig::SpawnDecorationConfig>()) {
        if (decoration->LocationUid == _locationUId)
            _loadables.push_back(_context->ResolveNewTagged<ILoadable>("SpawnDecorationConfig", decoration));
    }
}

void LocationController::ReleaseLoadables() {
    // The list is emptied before the services are released, so code that they call back into no
    // longer finds them in it.
    for (const auto& loadable : std::exchange(_loadables, {})) {
        if (auto* service = dynamic_cast<IContextReleasable*>(loadable.get())) service->ReleaseByContext(*_context);
    }
    _fragmentControllers.clear();
    // Loads that were under way stop counting, so the map reads as ready. If one of them still
    // reports its end, OnLoadingFinished finds no entry and ignores it.
    _objectsBeingLoaded.clear();
}

void LocationController::InitLoadables() {
    for (const auto& manager : *_itemsManagers) manager->RefreshItemsStates();
    // Lifting the freeze loads nothing by itself. The first load comes with the next
    // HandleCameraMoved, which ApplyLevelFocusing calls.
    _freezeLoadables = false;
}

void LocationController::Unload() {
    // Frozen first, so that a camera move during the teardown cannot bring fragments back in.
    _freezeLoadables = true;
    _isModalsBlockedUntilFirstInput = _blockHud = false;
    if (!_context) return;
    _locationCamera->StopMoving();
    // The groups are told to unload, but the loadables themselves stay, and Load reuses them on
    // the next visit.
    for (const auto& fragment : _fragmentControllers) UpdateGroup(*fragment, LoadResult::Unload);
    for (const auto& manager : *_itemsManagers) manager->StopRevealing();
}

Rect LocationController::VisibleWorldRect() const {
    const Camera& camera = _mapCamera->GetCamera();
    const PixelSize canvas = Renderer::CanvasView().size;
    const SeenFrom from{.camera = camera.GetNode().WorldMatrix(),
                        .canvasWidth = canvas.width,
                        .canvasHeight = canvas.height,
                        .perspective = camera.perspective,
                        .fieldOfView = camera.fieldOfView,
                        .orthographicSize = camera.orthographicSize};
    // The key must hold every input of the view: one left out would let a stale rect through when
    // it changes. It starts with a zero matrix, which no camera's world matrix equals, so the
    // first call works the rect out.
    if (from == _seenFrom) return _seenRect;
    _seenFrom = from;
    const View view = camera.GetView(canvas);
    const Vec2 corner = view.ScreenToWorld({0, 0}), opposite = view.ScreenToWorld(view.Size());
    // The two screen corners may come out in either order on each axis, so the smaller and larger
    // values are sorted out before the rect is made.
    return _seenRect = Rect::FromMinMax(glm::min(corner, opposite), glm::max(corner, opposite));
}

// Fragments are tested against the screen widened by ItemOverhang on each side, so markers that
// stick out of a fragment stay until they too have left the screen. Decorations are tested against
// the bare screen.
void LocationController::UpdateLoadables() {
    const Rect screenRect = Rect::FromMinMax({0, 0}, _mapCamera->GetViewport().Size());
    const Rect itemsRect = Rect::FromMinMax(screenRect.Min() - ItemOverhang, screenRect.Max() + ItemOverhang);
    const Vec2 offset = _mapCamera->GetViewportPosition();
    for (const auto& fragment : _fragmentControllers) UpdateGroup(*fragment, fragment->TryLoad(itemsRect, offset));
    for (size_t i = _fragmentControllers.size(); i < _loadables.size(); ++i) _loadables[i]->TryLoad(screenRect, offset);
}

void LocationController::UpdateGroup(ILoadableGroup& group, LoadResult result) {
    // The new state is stored first and the managers hear of it only if it differs, which keeps
    // repeated camera moves from refreshing the same items again.
    if (std::exchange(group.CurrentState, result) == result) return;
    for (const auto& manager : *_itemsManagers) manager->UpdateLoadableGroupItems(group, result);
}

void LocationController::HandleCameraMoved() {
    if (_freezeLoadables) return;
    const Rect loadingArea = _locationCamera->LoadingArea();
    // This runs for each fragment on every move, so LoadFragment and UnloadFragment have to bear
    // being called repeatedly in the same state.
    for (const auto& fragment : _fragmentControllers)
        fragment->ViewBox.Overlaps(loadingArea) ? fragment->LoadFragment() : fragment->UnloadFragment();
    // The flag raised by OnFragmentLoaded or OnFragmentUnloaded is handed over once and cleared.
    _mapScreen->AllowLoadingAnimation(false, std::exchange(_forceHideLoadingAnimation, false));
    UpdateLoadables();
    // A touch becomes a drag once the speed passes half the view's height: over 600 for a view of
    // 1200. It stays one until the finger lifts, even if the map slows down.
    if (_isTouching && std::abs(_mapCamera->GetVelocity().y) > ViewportRect().height / 2) _dragEntered = true;
}

void LocationController::SetActiveLocationItems(bool value) {
    if (!_container) return;
    for (const MapLayer layer : {MapLayer::Lines, MapLayer::Markers, MapLayer::TradingCards})
        _container->GetItemsContainer(layer).SetActive(value);
}

bool LocationController::IsMoveToLevelInProgress() const {
    return _isModalsBlockedUntilFirstInput || (_locationCamera && _locationCamera->IsMoving());
}

void LocationController::SetBlockHud(bool block) {
    _blockHud = block;
    // Unblocking outside a drag makes no call to the HUD manager. While a block or a drag lasts,
    // Update repeats the hide each frame.
    RefreshHud();
}

void LocationController::OnHudShown(bool shown) {
    if (!shown) _isModalsBlockedUntilFirstInput = false;
}

void LocationController::RefreshHud() {
    if ((_dragEntered || _blockHud) && _hudManager) _hudManager->TemporaryHide(_blockHud);
}

void LocationController::OnTouchStart() {
    _isModalsBlockedUntilFirstInput = _isHoldReleasedByLift = false;
    // A touch during a glide is not counted, or the glide's own speed would pass for a drag. The
    // freeze is checked first because touches arrive from OnWake on, when _locationCamera may
    // still be null.
    _isTouching = !_freezeLoadables && !_scrollLocked && !_locationCamera->IsGliding();
}

void LocationController::OnTouchUp() {
    _isTouching = _dragEntered = false;
    if (std::exchange(_isHoldReleasedByLift, false)) _isModalsBlockedUntilFirstInput = false;
}

void LocationController::OnLoadingStarted(const ILoadable& loadable) {
    // Entries are type names, so two fragments loading at once leave two equal entries. Each
    // finish erases one of them, and the map is ready when none is left.
    _objectsBeingLoaded.push_back(TypeName(typeid(loadable)));
    _mapScreen->OnBeginLoading();
}

void LocationController::OnLoadingFinished(const ILoadable& loadable) {
    const auto entry = std::ranges::find(_objectsBeingLoaded, TypeName(typeid(loadable)));
    if (entry == _objectsBeingLoaded.end()) return;
    _objectsBeingLoaded.erase(entry);
    if (IsReady()) _mapScreen->OnEndLoading();
}

void LocationController::ReportWhyReady() const {
    if (IsReady())
        BDebug::LogWarning(LogCat::City, "WHY READY: MapScreenViewPresenter: number of objects being loaded is == 0:");
}

void LocationController::ReportWhyNotReady() const {
    if (IsReady()) return;
    BDebug::LogError(LogCat::City, "WHY NOT READY: MapScreenViewPresenter: number of objects being loaded is > 0: {} ",
                     fmt::format("{}", fmt::join(_objectsBeingLoaded, " ")));
}

void LocationController::OnFragmentLoaded(const std::string& uid) {
    FragmentLoaded(uid);
    _forceHideLoadingAnimation = true;
}

void LocationController::OnFragmentUnloaded(const std::string& uid) {
    FragmentUnloaded(uid);
    _forceHideLoadingAnimation = true;
}

}  // namespace QFN
