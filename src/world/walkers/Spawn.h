// The walker figures of a city's map: an animated person that is shown at a point, moved every frame along its
// direction, and switched between walking and idling. Their pools and spawners are in Spawners.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config_records/MapRecords.h"
#include "core/context/IContext.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Node.h"
#include "world/walkers/WayPoints.h"

namespace QFN {

class ICoroutineExecutor;
class ISkeletonPlayer;
class Rig;
struct TrackEntry;

namespace SpawnConst {
inline constexpr std::string_view WALK_PREFIX = "WALK_";
inline constexpr std::string_view IDLE_PREFIX = "IDLE_";
inline constexpr std::string_view BACK_SUFFIX = "_Back";
inline constexpr std::string_view WALK_DEFAULT = "WALK_DEFAULT";
inline constexpr std::string_view IDLE_DEFAULT = "IDLE_DEFAULT";
inline constexpr std::string_view SPAWN_TAG = "SPAWN";
inline constexpr std::string_view DESPAWN_TAG = "DESPAWN";
inline constexpr std::string_view CITY_WANDERING_TAG = "CITY_WANDERING";

[[nodiscard]] inline bool IsWalkAnimation(std::string_view type) { return type.find(WALK_PREFIX) != type.npos; }
}  // namespace SpawnConst

/// Let editable data name an animation type, or a way-point tag.
struct AnimationType {
    [[nodiscard]] const std::string& Type() const { return _type; }
    std::string _type;
};
struct WalkingTag {
    [[nodiscard]] const std::string& Tag() const { return _tag; }
    std::string _tag;
};

/// What a figure is told to do.
struct SpawnOrder {
    std::optional<PBConfig::AnimationPairData> Animation;
    /// Of unit length, or zero.
    Vec2 Direction{0};
};

/// Which way a figure faces, and the animation that shows it.
struct SpawnState {
    SpawnState() = default;
    SpawnState(bool isBack, bool isFlip, bool isIdle, const PBConfig::AnimationPairData& animation);

    /// Facing on the map, from the direction's quadrant.
    [[nodiscard]] static SpawnState DefineForMap(const SpawnOrder& order);
    /// Facing in a grid-aligned view, where walkers go along the axes only.
    [[nodiscard]] static SpawnState DefineForCity(const SpawnOrder& order);

    bool IsBack = false;
    bool IsFlip = false;
    bool IsIdle = false;
    std::string AnimationName;
    bool NotDefault = false;

    static const SpawnState Default;
};

/// One figure. Made hidden by its pool.
class ISpawn {
public:
    virtual ~ISpawn() = default;

    /// At the end of each animation loop but the first after every start.
    Signal<> AnimationCompleted;
    /// Every frame while shown, with how far it moved.
    Signal<float> Transition;

    [[nodiscard]] virtual bool Activated() const = 0;
    [[nodiscard]] virtual Vec2 CurrentPosition() const = 0;
    /// Shows it. Throws if it is shown already.
    virtual void Activate(const std::string& animationType, Vec2 startPosition, Vec2 direction) = 0;
    virtual void Disactivate() = 0;
    /// These two throw while it is hidden.
    virtual void SetAnimation(const std::string& animationType) = 0;
    virtual void SetTranslation(Vec2 direction) = 0;
    virtual void Refresh() = 0;
    virtual void Delete() = 0;
};
using SpawnPtr = std::shared_ptr<ISpawn>;

/// A figure's skeletal animation and its place on the map.
class ISkeletonWrapper {
public:
    virtual ~ISkeletonWrapper() = default;

    /// False once its scene object has been destroyed.
    [[nodiscard]] virtual bool Exists() const = 0;
    /// The rig's tracks.
    [[nodiscard]] virtual Rig& State() const = 0;
    /// The names of its skins.
    [[nodiscard]] virtual std::vector<std::string> SkeletonData() const = 0;
    [[nodiscard]] virtual Rig& Skeleton() const = 0;
    [[nodiscard]] virtual Node& Transform() const = 0;
    [[nodiscard]] virtual ISpawn* Spawn() const = 0;
    virtual void SetSpawn(ISpawn* spawn) = 0;
    [[nodiscard]] virtual Vec3 Position() const = 0;
    virtual void SetPosition(Vec3 position) = 0;
    [[nodiscard]] virtual Vec3 LocalScale() const = 0;
    virtual void SetLocalScale(Vec3 scale) = 0;
    [[nodiscard]] virtual const std::string& SpawnType() const = 0;
    virtual void SetSpawnType(std::string type) = 0;
    /// Starts afresh from the initial data.
    virtual void Initialize(bool overwrite) = 0;
    virtual void FlipX(bool flip) = 0;
    virtual void SetInitialData(const PBConfig::AnimationData& data) = 0;
    virtual void SetActive(bool active) = 0;
};

/// A rig drawn in the map's layers.
class SkeletonGraphicWrapper : public ISkeletonWrapper {
public:
    explicit SkeletonGraphicWrapper(Rig& graphic);

    [[nodiscard]] bool Exists() const override { return _graphic && _transform; }
    [[nodiscard]] Rig& State() const override { return *_graphic; }
    [[nodiscard]] std::vector<std::string> SkeletonData() const override;
    [[nodiscard]] Rig& Skeleton() const override { return *_graphic; }
    [[nodiscard]] Node& Transform() const override { return *_transform; }
    [[nodiscard]] ISpawn* Spawn() const override { return _spawn; }
    void SetSpawn(ISpawn* spawn) override { _spawn = spawn; }
    [[nodiscard]] Vec3 Position() const override { return {_transform->Position(), 0}; }
    void SetPosition(Vec3 position) override { _transform->SetPosition(Vec2(position)); }
    [[nodiscard]] Vec3 LocalScale() const override { return _transform->Scale(); }
    void SetLocalScale(Vec3 scale) override { _transform->SetScale(scale); }
    [[nodiscard]] const std::string& SpawnType() const override { return _spawnType; }
    void SetSpawnType(std::string type) override { _spawnType = std::move(type); }
    void Initialize(bool overwrite) override;
    /// Mirroring is done through the scale.
    void FlipX(bool) override {}
    void SetInitialData(const PBConfig::AnimationData& data) override;
    void SetActive(bool active) override;

private:
    Ref<Rig> _graphic;
    Ref<Node> _transform;
    ISpawn* _spawn = nullptr;
    std::string _spawnType;
};

/// A figure over a skeleton wrapper; a subclass says how it moves and faces.
class SpawnBase : public ContextService, public ISpawn {
public:
    SpawnBase(std::shared_ptr<ISkeletonWrapper> skeleton, std::shared_ptr<const PBConfig::SpawnConfig> config);

    void InitializeByContext(IContext& context) override;

    [[nodiscard]] bool Activated() const override { return _activated; }
    [[nodiscard]] Vec2 CurrentPosition() const override;
    void Activate(const std::string& animationType, Vec2 startPosition, Vec2 direction) override;
    void Disactivate() override;
    void SetAnimation(const std::string& animationType) override;
    void SetTranslation(Vec2 direction) override;
    void Refresh() override {}
    void Delete() override;

    /// The map's scale.
    float Scale = 1;

    [[nodiscard]] const SpawnState& CurrentState() const { return _currentState; }
    [[nodiscard]] const SpawnOrder& Order() const { return _order; }

protected:
    [[nodiscard]] virtual std::optional<std::string> SelectSkin(const std::vector<std::string>& skinNames) = 0;
    virtual void SetPosition(ISkeletonWrapper& skeleton, Vec2 position) = 0;
    [[nodiscard]] virtual SpawnState DefineState(const SpawnOrder& order) = 0;
    [[nodiscard]] virtual float CalculateOffset(float velocity) = 0;
    virtual void OnTransition(ISkeletonWrapper& skeleton, Vec2 directedOffset) = 0;
    [[nodiscard]] virtual float GetVelocity(const SpawnOrder& order) = 0;

private:
    [[nodiscard]] std::optional<PBConfig::AnimationPairData> GetAnimation(const std::string& animationType) const;
    void ApplyState();
    void ApplyScale();
    void OnLoopCompleted(const TrackEntry& entry);
    void SubscribeLoops();
    void UnsubscribeLoops();
    Routine TransitionRoutine(int activation);

    std::shared_ptr<ISkeletonWrapper> _skeleton;
    std::shared_ptr<const PBConfig::SpawnConfig> _config;
    Vec3 _normalScale{1}, _flippedScale{-1, 1, 1};
    SpawnOrder _order;
    SpawnState _currentState, _previusState;
    Service<ISkeletonPlayer> _player;
    Service<ICoroutineExecutor> _executor;
    RoutineHandle _transition;
    /// Counts the shows, so that the steps of an earlier one end.
    int _activation = 0;
    bool _activated = false;
    bool _lockAnimationCompletedEvent = false;
};

/// The figure of the city map.
class MapSpawn : public SpawnBase {
public:
    using SpawnBase::SpawnBase;

protected:
    std::optional<std::string> SelectSkin(const std::vector<std::string>& skinNames) override;
    void SetPosition(ISkeletonWrapper& skeleton, Vec2 position) override { skeleton.SetPosition({position, 0}); }
    SpawnState DefineState(const SpawnOrder& order) override { return SpawnState::DefineForMap(order); }
    float CalculateOffset(float velocity) override;
    void OnTransition(ISkeletonWrapper& skeleton, Vec2 directedOffset) override {
        skeleton.SetPosition(skeleton.Position() + Vec3(directedOffset, 0));
    }
    float GetVelocity(const SpawnOrder& order) override { return order.Animation ? order.Animation->Velocity : 0; }
};

/// Set per spawner, to override what its record says.
struct SpawnOverridedData {
    float Velocity = 0;
    /// The tag of the spawner's first strategy.
    std::string SpawnStrategyTag;
};

class ISpawnPool;

/// Keeps walkers coming and going along one area of the map.
class ISpawner {
public:
    virtual ~ISpawner() = default;

    Signal<ISpawner&> OnReady;

    [[nodiscard]] virtual int AverageSpawnCount() const = 0;
    [[nodiscard]] virtual const std::shared_ptr<IWayPointGraph>& Graph() const = 0;
    [[nodiscard]] virtual const std::shared_ptr<ISpawnPool>& SpawnPool() const = 0;
    [[nodiscard]] virtual const std::optional<SpawnOverridedData>& GetSpawnOverridedData() const = 0;
    virtual void Start() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void Release() = 0;
};

/// The idle figures of one spawner.
class ISpawnPool {
public:
    virtual ~ISpawnPool() = default;

    Signal<> OnReady;

    virtual SpawnPtr Pop() = 0;
    /// Hides it.
    virtual void Push(SpawnPtr spawn) = 0;
    virtual void Refresh() = 0;
    virtual void Release() = 0;
};

}  // namespace QFN
