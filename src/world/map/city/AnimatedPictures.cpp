/*
 * Puts animated decorations on the city map and starts their rigs. A controller creates an empty
 * holder as soon as its context initializes it, requests the template asynchronously, and shows or
 * hides the holder as TryLoad compares its box with the view. Grey state and visibility asked for
 * before the template arrives are kept in the wrapper and applied by OnAssetLoaded, which then
 * activates the rig through the skeleton player. That activation raises a signal, on which the
 * callback provider hooks up the handlers registered for the rig.
 */
#include "world/map/city/AnimatedPictures.h"

#include "assets/resources/GenericResourceProvider.h"
#include "core/events/IEventDispatcher.h"
#include "core/routines/Rx.h"
#include "engine/render/Groups.h"
#include "engine/scene/Template.h"
#include "log/BDebug.h"
#include "ui/widgets/effects/SkeletonGraphicController.h"
#include "world/map/location/LocationController.h"
#include "world/walkers/Spawn.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {

void SkeletonPlayer::Activate(Rig& graphic, const PBConfig::AnimationData& data) {
    // A skin that is unset or unknown to the rig leaves the current one in place.
    if (!data.Skin.empty() && graphic.HasSkin(data.Skin)) graphic.SetSkin(data.Skin);
    graphic.startingAnimation = data.StartAnimation;
    graphic.startingLoop = data.StartingLoop;
    if (graphic.HasAnimation(data.StartAnimation)) graphic.Restart();
    // Raised even when the rig lacks the animation and was not restarted, so listeners can attach
    // to it all the same.
    Activated(graphic);
}

// Replaces what runs on track 0 without touching the skin or the starting values, and raises no
// Activated.
void SkeletonPlayer::Play(Rig& graphic, const PBConfig::AnimationData& data) {
    graphic.SetAnimation(0, data.StartAnimation, data.StartingLoop);
}

void SkeletonPlayer::Activate(ISkeletonWrapper& skeleton, const PBConfig::AnimationData& data) {
    skeleton.SetInitialData(data);
    skeleton.Initialize(true);
}

void SkeletonPlayer::Play(ISkeletonWrapper& skeleton, const PBConfig::AnimationData& data) {
    skeleton.State().SetAnimation(0, data.StartAnimation, data.StartingLoop);
}

// Track 0 is the one that Play uses, so this ends whatever Play began.
void SkeletonPlayer::StopCurrent(ISkeletonWrapper& skeleton) { skeleton.State().ClearTrack(0); }

void SkeletonGraphicCallbackProvider::InitializeByContext(IContext& context) {
    context.Inject(_skelentonPlayer);
    _skelentonPlayer->Activated.Add(this, &SkeletonGraphicCallbackProvider::OnActivated);
}

void SkeletonGraphicCallbackProvider::ReleaseByContext(IContext& context) {
    if (_skelentonPlayer) _skelentonPlayer->Activated.Remove(this, &SkeletonGraphicCallbackProvider::OnActivated);
}

// A rig tells only when an animation starts and when it completes: it has no keyed events, and an animation that is
// cut short or ends with its track is simply no longer played, so those are not forwarded.
void SkeletonGraphicCallbackProvider::OnActivated(Rig& graphic) {
    // Only rigs with a handler at this moment are hooked up, so SubscribeOnCallbacks has to come
    // before the activation.
    if (!_handlers.contains(&graphic)) return;
    Ref<Rig> rig = &graphic;
    // The lambdas hold a Ref and test it, because the rig may be gone when a notice arrives.
    graphic.started.Add(this, [this, rig](const TrackEntry& entry) {
        if (rig) Notify(*rig, AnimationEvent::Start, entry);
    });
    graphic.completed.Add(this, [this, rig](const TrackEntry& entry) {
        if (rig) Notify(*rig, AnimationEvent::Complete, entry);
    });
}

void SkeletonGraphicCallbackProvider::Notify(Rig& graphic, AnimationEvent event, const TrackEntry& entry) const {
    // The handler is looked up at each notice rather than captured, so replacing it takes effect
    // at once, and after an unsubscription the notices are dropped.
    const auto handler = _handlers.find(&graphic);
    if (handler != _handlers.end() && handler->second) handler->second(event, entry);
}

AnimatedImageController::SkeletonGraphicWrapper::SkeletonGraphicWrapper(
    ISkeletonPlayer& player, std::shared_ptr<const PBConfig::AnimatedDecorationConfig> config, float scale,
    LocationController& locationController)
    : _config(std::move(config)), _scale(scale), _locationController(&locationController) {
    _player = &player;
    // Without animation data the error is logged and the default-constructed data stays; the
    // holder is still created.
    if (_config->AnimationData)
        _animationData = *_config->AnimationData;
    else
        BDebug::LogError(LogCat::City, "Missing animation data of {}", _config->Uid);
    // The holder exists from the start, so that it can be added to its layer, hidden or destroyed
    // before the template has loaded.
    _rectTransform = &Node::Create(_config->Prefab);
}

void AnimatedImageController::SkeletonGraphicWrapper::OnAssetLoaded(const std::shared_ptr<const Template>& prefab) {
    // A null holder means that Destroy ran while the template was loading; nothing is instantiated
    // then.
    if (!_rectTransform || !prefab) return;
    Node& holder = *_rectTransform;
    Node& instance = prefab->Instantiate(&holder);
    // The holder takes over the template's anchors and pivot, and the instance is reset inside it,
    // so that position and scale are governed by the holder alone. With a configured position of
    // (100, 50) and a scale of 0.5 the holder lands at (50, 25).
    holder.SetAnchors(instance.AnchorMin(), instance.AnchorMax());
    holder.SetPivot(instance.Pivot());
    instance.SetPosition(Vec2(0));
    instance.SetScale(1);
    const Vec2 position = _config->Position ? Vec2(_config->Position->X, _config->Position->Y) : Vec2(0);
    holder.SetPosition(position * _scale);
    holder.SetScale(Vec3(_scale, _scale, _scale));
    _instance = &instance;
    _source = instance.GetInChildren<Rig>(true);
    // Applies the grey state asked for during loading; it needs _instance, which is why that is
    // assigned first.
    GrayOut(_shouldBeGreyedOut);
    if (_source) {
        // Frozen and hidden while it lies outside the map's viewport.
        _source->GetNode().GetOrAdd<VisibilityController>().SetLocationController(_locationController.Get());
        _player->Activate(*_source, _animationData);
        // The flip mirrors the instance and not the holder, whose scale stays that of the map.
        if (InitialFlipX) instance.SetScale(Vec2(-1, 1));
    }
    SetActive(_activate);
}

// Before the template is there only the wish is stored. Afterwards the material is set on a group
// at the instance's root, added on first use.
void AnimatedImageController::SkeletonGraphicWrapper::GrayOut(bool enable) {
    _shouldBeGreyedOut = enable;
    if (_instance) _instance->GetOrAdd<MaterialGroup>().material = enable ? _grayedOutMaterial : _defaultMaterial;
}

void AnimatedImageController::SkeletonGraphicWrapper::SetActive(bool value) {
    _activate = value;
    if (_rectTransform) _rectTransform->SetActive(value);
}

void AnimatedImageController::SkeletonGraphicWrapper::Destroy() {
    if (_rectTransform) _rectTransform->Destroy();
    _rectTransform = nullptr;
}

void AnimatedImageController::InitializeByContext(IContext& context) {
    context.Inject(_locationController);
    const float scale = _locationController->Scale();
    const Vec2 place = _config->Position ? Vec2(_config->Position->X, _config->Position->Y) : Vec2(0);
    const Vec2 size = _config->VisualBoxSize ? Vec2(_config->VisualBoxSize->X, _config->VisualBoxSize->Y) : Vec2(0);
    // The box starts at the decoration's x and is centred on its y. At scale 2, place (10, 20) and
    // size (4, 6) give x 20, y 40 - 6 = 34, width 8 and height 12.
    _visualBox = {scale * place.x, scale * place.y - scale * size.y / 2, scale * size.x, scale * size.y};
    auto& player = context.Resolve<ISkeletonPlayer>();
    context.Inject(_mapPlaceableManager, _eventDispatcher);
    // Removing first keeps a repeated initialization from subscribing twice.
    _eventDispatcher->RemoveListener(this, &AnimatedImageController::OnInaugurationStarted);
    _eventDispatcher->AddListener(this, &AnimatedImageController::OnInaugurationStarted);
    context.Inject(_genericResourceProvider);
    // An existing wrapper keeps its holder and its load; only the services and the box above are
    // renewed.
    if (_wrapper) return;

    _wrapper = std::make_shared<SkeletonGraphicWrapper>(player, _config, scale, *_locationController);
    // Materials have to be in place before the load is requested, since OnAssetLoaded applies one
    // of them.
    _wrapper->SetMaterials(_genericResourceProvider->GetGrayedOutMaterial(),
                           _genericResourceProvider->GetDefaultSkeletonMaterial());
    _genericResourceProvider->CacheAndLoadAsync<Template>(this, _config->Prefab)
        .Then(_wrapper.get(), &SkeletonGraphicWrapper::OnAssetLoaded);
    context.Resolve<ILocationItemsContainer>().AddItem(_wrapper->Transform(), MapLayer::Decorations, Depth);
    _wrapper->InitialFlipX = _config->Flipped;
    // Hidden until TryLoad or Load first finds it wanted.
    _wrapper->SetActive(false);
}

void AnimatedImageController::ReleaseByContext(IContext& context) {
    if (_eventDispatcher) _eventDispatcher->Unsubscribe(this);
    // Has to precede the loss of the wrapper, because the cached template is released only while
    // there is one.
    ReleaseCachedResources();
    if (_wrapper) std::exchange(_wrapper, nullptr)->Destroy();
    _loaded = false;
}

void AnimatedImageController::ReleaseCachedResources() {
    if (_wrapper && _genericResourceProvider) _genericResourceProvider->ReleaseCached(_config->Prefab);
}

LoadResult AnimatedImageController::TryLoad(const Rect& screenRect, Vec2 offset) {
    const Rect box{_visualBox.x + offset.x, _visualBox.y + offset.y, _visualBox.width, _visualBox.height};
    const bool meets = box.x <= screenRect.x + screenRect.width && screenRect.x <= box.x + box.width &&
                       box.y <= screenRect.y + screenRect.height && screenRect.y <= box.y + box.height;
    return meets ? Load() : Unload();
}

LoadResult AnimatedImageController::Load() {
    // The mask state is read only on the change from hidden to shown; while the decoration stays
    // in view, OnInaugurationStarted keeps it current.
    if (_loaded || !_wrapper) return LoadResult::Load;
    const std::string& wonder = _config->RelatedPlaceable;
    // A decoration without a related wonder is never grey.
    _wrapper->GrayOut(!wonder.empty() && _mapPlaceableManager->ShouldShowMask(wonder));
    _wrapper->SetActive(true);
    _loaded = true;
    return LoadResult::Load;
}

LoadResult AnimatedImageController::Unload() {
    if (_loaded && _wrapper) _wrapper->SetActive(false);
    _loaded = false;
    return LoadResult::Unload;
}

void AnimatedImageController::Refresh() {
    if (!_wrapper || !_locationController) return;
    _locationController->OnLoadingStarted(*this);
    // The finish is reported through a deferred call, so that it comes after the start and not
    // within it; the controller may have been released by then, hence the test.
    Rx::Invoke(this, 0, [this] {
        if (_locationController) _locationController->OnLoadingFinished(*this);
    });
}

void AnimatedImageController::OnInaugurationStarted(const PlaceableInaugurationStarted& event) {
    // Turns the colour back as the inauguration starts, without waiting for the decoration to
    // leave and re-enter the view.
    if (_wrapper && event.Data && !_config->RelatedPlaceable.empty() && _config->RelatedPlaceable == event.Data->Uid())
        _wrapper->GrayOut(false);
}

}  // namespace QFN
