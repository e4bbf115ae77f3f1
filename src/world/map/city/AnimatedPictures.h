// The scenery of a city's map that moves: rigs placed from the configuration, shown while they are near the view, and
// grey while the wonder that they belong to is not inaugurated.
#pragma once

#include "config_records/MapRecords.h"
#include "core/context/IContext.h"
#include "engine/animation/Rig.h"
#include "engine/render/Material.h"
#include "world/map/location/FragmentController.h"

namespace QFN {

class GenericResourceProvider;
class ISkeletonWrapper;
class Template;
class IEventDispatcher;
class MapPlaceableManager;
struct PlaceableInaugurationStarted;

QFN_ENUM(AnimationEvent, int, Start, End, Complete, Interrupt, Dispose);

/// Starts the animations of the map's rigs, and tells who activated which. A service of the map view's context.
class ISkeletonPlayer {
public:
    virtual ~ISkeletonPlayer() = default;

    virtual void Activate(Rig& graphic, const PBConfig::AnimationData& data) = 0;
    virtual void Play(Rig& graphic, const PBConfig::AnimationData& data) = 0;
    virtual void PlayInversed(Rig& graphic, const PBConfig::AnimationData& data) = 0;
    virtual void StopCurrent(Rig& graphic) = 0;
    /// The same four for a walker's skeleton, which raise no Activated.
    virtual void Activate(ISkeletonWrapper& skeleton, const PBConfig::AnimationData& data) = 0;
    virtual void Play(ISkeletonWrapper& skeleton, const PBConfig::AnimationData& data) = 0;
    virtual void PlayInversed(ISkeletonWrapper& skeleton, const PBConfig::AnimationData& data) = 0;
    virtual void StopCurrent(ISkeletonWrapper& skeleton) = 0;

    Signal<Rig&> Activated;
};

class SkeletonPlayer : public ContextService, public ISkeletonPlayer {
public:
    /// Dresses the rig and sets what it starts with; it starts afresh when it has that animation.
    void Activate(Rig& graphic, const PBConfig::AnimationData& data) override;
    void Play(Rig& graphic, const PBConfig::AnimationData& data) override;
    void PlayInversed(Rig& graphic, const PBConfig::AnimationData& data) override { Play(graphic, data); }
    void StopCurrent(Rig& graphic) override { graphic.ClearTrack(0); }
    void Activate(ISkeletonWrapper& skeleton, const PBConfig::AnimationData& data) override;
    void Play(ISkeletonWrapper& skeleton, const PBConfig::AnimationData& data) override;
    void PlayInversed(ISkeletonWrapper& skeleton, const PBConfig::AnimationData& data) override {
        Play(skeleton, data);
    }
    void StopCurrent(ISkeletonWrapper& skeleton) override;
};

using AnimationCallback = std::function<void(AnimationEvent, const TrackEntry&)>;

/// Passes on the animation notices of activated rigs to whoever registered for them.
class ISkeletonGraphicCallbackProvider {
public:
    virtual ~ISkeletonGraphicCallbackProvider() = default;
    virtual void SubscribeOnCallbacks(Rig& instance, AnimationCallback handler) = 0;
    virtual void UnsubscribeOnCallbacks(Rig& instance) = 0;
};

class SkeletonGraphicCallbackProvider : public ContextService, public ISkeletonGraphicCallbackProvider {
public:
    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;
    void SubscribeOnCallbacks(Rig& instance, AnimationCallback handler) override {
        _handlers.insert_or_assign(&instance, std::move(handler));
    }
    void UnsubscribeOnCallbacks(Rig& instance) override { _handlers.erase(&instance); }

private:
    void OnActivated(Rig& graphic);
    void Notify(Rig& graphic, AnimationEvent event, const TrackEntry& entry) const;

    std::map<const Rig*, AnimationCallback> _handlers;
    Service<ISkeletonPlayer> _skelentonPlayer;
};

/// One animated decoration of the map: a holder in the decorations layer, with the template inside once it has loaded.
/// Made once for each config by the map view's context, and asked after every move of the camera whether it is in view.
class AnimatedImageController : public ContextService, public ILoadable {
public:
    /// The decorations' depth in their layer.
    static constexpr int Depth = 2;

    explicit AnimatedImageController(std::shared_ptr<const PBConfig::AnimatedDecorationConfig> config)
        : _config(std::move(config)) {}

    [[nodiscard]] bool IsInitialized() const { return _wrapper != nullptr; }
    [[nodiscard]] bool IsLoaded() const { return _loaded; }
    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    /// Shown while its box, moved by `offset`, meets the rectangle; edges that touch count.
    LoadResult TryLoad(const Rect& screenRect, Vec2 offset) override;
    LoadResult ForceLoad(const Rect&, Vec2) { return Load(); }
    LoadResult Load();
    LoadResult Unload();
    /// For another visit to the same city: the map waits a frame for it, as for something that loads.
    void Refresh();
    void ReleaseCachedResources();

    /// The holder in the map, and what it has been asked to do before the template arrived.
    class SkeletonGraphicWrapper : public Object, public ILocationItem {
    public:
        SkeletonGraphicWrapper(ISkeletonPlayer& player,
                               std::shared_ptr<const PBConfig::AnimatedDecorationConfig> config, float scale,
                               LocationController& locationController);

        [[nodiscard]] Node& Transform() const override { return *_rectTransform; }
        void OnAssetLoaded(const std::shared_ptr<const Template>& prefab);
        void GrayOut(bool enable);
        void SetActive(bool value) override;
        void Destroy() override;
        void SetMaterials(Material grayedOut, Material standard) {
            _grayedOutMaterial = std::move(grayedOut);
            _defaultMaterial = std::move(standard);
        }

        bool InitialFlipX = false;

    private:
        Service<ISkeletonPlayer> _player;
        std::shared_ptr<const PBConfig::AnimatedDecorationConfig> _config;
        float _scale = 1;
        PBConfig::AnimationData _animationData;
        Ref<LocationController> _locationController;
        Ref<Rig> _source;
        Ref<Node> _instance;
        bool _activate = false;
        Material _grayedOutMaterial, _defaultMaterial;
        bool _shouldBeGreyedOut = false;
        Ref<Node> _rectTransform;
    };

    [[nodiscard]] const SkeletonGraphicWrapper* Wrapper() const { return _wrapper.get(); }

private:
    void OnInaugurationStarted(const PlaceableInaugurationStarted& event);

    std::shared_ptr<const PBConfig::AnimatedDecorationConfig> _config;
    Rect _visualBox;
    std::shared_ptr<SkeletonGraphicWrapper> _wrapper;
    bool _loaded = false;
    Service<LocationController> _locationController;
    Service<MapPlaceableManager> _mapPlaceableManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<GenericResourceProvider> _genericResourceProvider;
};

}  // namespace QFN
