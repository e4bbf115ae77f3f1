// What the game keeps of the tools that lay out a city's map: the shapes of their data, the bases of the items that
// they load and unload like the map's own, a stand-in for the map's controller, and a keyboard trial of one walker.
// Nothing in the game calls them.
#pragma once

#include <any>

#include "assets/IAssetsManager.h"
#include "config_records/RewardRecords.h"
#include "config_tables/TradingCardTables.h"
#include "engine/runtime/Asset.h"
#include "world/map/location/FragmentController.h"
#include "world/walkers/Spawn.h"

namespace QFN {

class LocationController;
class Rig;
struct Sprite;
class Template;

class IEditable {
public:
    virtual ~IEditable() = default;
    [[nodiscard]] virtual int Order() const = 0;
    [[nodiscard]] virtual bool IsValid() const = 0;
};

/// Exchanges an editable's record with the tools.
class IDTOHandler {
public:
    virtual ~IDTOHandler() = default;
    [[nodiscard]] virtual std::any GetDTO() const = 0;
    virtual void ApplyDTO(const std::any& dto, int order) = 0;
};

/// An item that the tools place on the map; what it edits is the concrete kind's.
class EditableBase : public Component, public IEditable, public IDTOHandler {
public:
    [[nodiscard]] virtual std::string GetUid() const = 0;
};

/// Marks of the tools' entries of behaviours, mystery boxes and spawns.
class BehaviorItemEditable : public Object {};
class MysteryBoxItemEditable : public Object {};
class SpawnItemEditable : public Object {};

/// How a skeletal animation starts, as the tools edit it.
struct AnimationEditorData {
    std::string Skin, StartAnimation;
    bool StartingLoop = false;

    [[nodiscard]] PBConfig::AnimationData ToConfig() const;
    [[nodiscard]] FBConfig::AnimationDataT ToFbConfig() const;
};

struct MysteryBoxEditorData {
    std::string Uid;
    std::vector<PBConfig::MysteryBoxReward> Rewards;
    Asset<Sprite> LockedThumbnail;
    Asset<Template> Prefab;
    Ref<Rig> SkeletonGraphic;
    AnimationEditorData ClosedAnimation, OpeningAnimation, OpenedAnimation;
};

/// Stands in for the map's location controller while the tools edit a city.
class LocationEditorController {
public:
    void MoveToLevel(const std::string& levelId, std::function<void()> onComplete, float speedMultiplier);
    void MoveToLevelAndShowFX(const std::string& levelUid, std::function<void()> onComplete, float speedMultiplier);
    void FocusOnLastPlayedLevel();
    void SetActiveLocationItems(bool value);
    void ReportWhyNotReady() const {}
    void InitLoadables() {}
    void ReportWhyReady() const {}
};

namespace WrapperDetail {
/// Hides the editable and answers the map's scale.
float Initialize(IContext& context, Node& editable, Service<LocationItemsContainer>& container);
[[nodiscard]] bool Meets(const Rect& screenRect, Vec2 offset, Vec2 position, Vec2 boxOffset, Vec2 size);
}  // namespace WrapperDetail

/// One editable component that loads and unloads like an item of the map.
template <class T>
class WrapperBase : public ContextService, public ILoadable {
public:
    explicit WrapperBase(T& editable) : Editable(&editable) {}

    void InitializeByContext(IContext& context) override {
        Scale = WrapperDetail::Initialize(context, Editable->GetNode(), Container);
    }
    LoadResult TryLoad(const Rect& screenRect, Vec2 offset) override {
        const bool meets =
            WrapperDetail::Meets(screenRect, offset, GetPosition(), GetOffsetByVisualBoxSize(), GetVisualBoxSize());
        return meets ? Load() : Unload();
    }
    LoadResult ForceLoad(const Rect&, Vec2) { throw std::logic_error("Not implemented"); }

    Ref<T> Editable;
    Service<LocationItemsContainer> Container;
    float Scale = 1;

protected:
    [[nodiscard]] virtual Vec2 GetPosition() const = 0;
    [[nodiscard]] virtual Vec2 GetVisualBoxSize() const = 0;
    [[nodiscard]] virtual Vec2 GetOffsetByVisualBoxSize() const = 0;
    virtual LoadResult Load() = 0;
    virtual LoadResult Unload() = 0;
};

/// A wrapper of the map's scenery, which keeps its context.
template <class T>
class WrapperDecorationBase : public WrapperBase<T> {
public:
    using WrapperBase<T>::WrapperBase;

    void InitializeByContext(IContext& context) override {
        WrapperBase<T>::InitializeByContext(context);
        Context = &context;
    }
    void ReleaseByContext(IContext& context) override { Context = nullptr; }

    Ref<IContext> Context;
};

/// A wrapper that shows a copy of a template that it loads by the editable's template name.
template <class T1, class T2 = Template>
class WrapperLocationItemBase : public WrapperBase<T1> {
public:
    using WrapperBase<T1>::WrapperBase;

    void InitializeByContext(IContext& context) override {
        WrapperBase<T1>::InitializeByContext(context);
        context.Resolve<IAssetsManager>()
            .template LoadAsync<T2>(GetTemplateName(), AssetLoadPriority::InQueue)
            .Then(this, [this](const IAssetLoaded<T2>& loaded) { _template = loaded.Get(); });
    }

protected:
    [[nodiscard]] virtual std::string GetTemplateName() const = 0;
    [[nodiscard]] virtual Vec2 GetSize() const = 0;
    virtual void OnLoad(Node& instance) = 0;

    [[nodiscard]] Vec2 GetOffsetByVisualBoxSize() const override {
        return this->Scale * Vec2(this->GetVisualBoxSize().x / 2, 0);
    }
    LoadResult Load() override {
        if (_instance) {
            _instance->SetActive(true);
            return LoadResult::Reload;
        }
        if (!_template || !this->Container) return LoadResult::None;
        Node& instance = _template->Instantiate();
        this->Container->AddItem(instance, MapLayer::Decorations);
        instance.SetPosition(this->GetPosition());
        instance.SetSize(GetSize());
        _instance = &instance;
        OnLoad(instance);
        return LoadResult::Load;
    }
    LoadResult Unload() override {
        if (_instance) _instance->SetActive(false);
        return LoadResult::Unload;
    }

private:
    std::shared_ptr<const T2> _template;
    Ref<Node> _instance;
};

/// A walker of the trial, whose placement and steps the trial does not need.
class TestSpawn : public SpawnBase {
public:
    using SpawnBase::SpawnBase;

protected:
    std::optional<std::string> SelectSkin(const std::vector<std::string>&) override;
    void SetPosition(ISkeletonWrapper&, Vec2) override;
    SpawnState DefineState(const SpawnOrder&) override;
    float CalculateOffset(float) override;
    void OnTransition(ISkeletonWrapper&, Vec2) override;
    float GetVelocity(const SpawnOrder& order) override { return order.Animation ? order.Animation->Velocity : 0; }
};

/// Drives one walker from the keyboard, to look at its animations and facings.
class TestSpawnByManualControl : public Object {
public:
    static constexpr std::string_view SpawnUid = "Man.Black.White.Japanese";

    void Initialize(IContext& context);
    /// With the first key pressed in the frame, if any: S shows the walker, Q E Z C W X A D turn it, O and P go
    /// through its animations.
    void Step(std::optional<char> pressed);

    [[nodiscard]] const std::shared_ptr<TestSpawn>& Walker() const { return _spawn; }
    [[nodiscard]] int AnimationIndex() const { return _animationIndex; }

private:
    std::shared_ptr<const PBConfig::SpawnConfig> _config;
    std::shared_ptr<TestSpawn> _spawn;
    int _animationIndex = 0;
};

}  // namespace QFN
