#pragma once

// What the places that reward icons fly to do when they are hit: pulse, sound, a haptic tick and a short effect over
// the screen. Also the rules by tag and currency that the wallet display reads, and the flight paths that scene nodes
// lay out.

#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/ImpactPreset.h"
#include "base/OrderedMap.h"
#include "core/context/IContext.h"
#include "core/scene/ActivePoolItem.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "economy/ui/CurrencyFlights.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "util/NamedMap.h"

namespace QFN {

class Animator;
class GoPool;
class IContext;
class IEventDispatcher;
class ImpactAnimator;
class ILocalizationManager;
class IVibrationsWrapper;
class PoolItem;
class Text;
class ResourceProviderBase;
struct LevelRewardInterruptionEvent;

QFN_ENUM(OverlayEffect, int, None = 0, CurrencyHit = 1, IncrementNumberText = 2);

namespace OverlayEffectExtensions {

inline constexpr std::string_view EffectsFolder = "OverlayEffects/";
/// Empty for None.
[[nodiscard]] std::string_view ToPrefabName(OverlayEffect effect);
[[nodiscard]] int ToPoolSize(OverlayEffect effect);

}  // namespace OverlayEffectExtensions

struct SingleEffectSetting {
    static void Describe(TypeBuilder<SingleEffectSetting>& type);

    OverlayEffect Effect = OverlayEffect::None;
    /// Seconds before it goes back to its pool; a negative time keeps it until it is forced.
    float AutoReleaseTime = 1;
    /// Seconds in which no second effect of its kind starts at the same place.
    float LockTime = 0;
};

/// A data asset, preloaded by the generic resource provider.
struct OverlayEffectSettings {
    static void Describe(TypeBuilder<OverlayEffectSettings>& type);

    /// The first of its kind, or the default one with an error line.
    [[nodiscard]] const SingleEffectSetting& Find(OverlayEffect effect) const;

    std::vector<SingleEffectSetting> _overlayEffectSettings;
    SingleEffectSetting _defaultSetting;
};

/// Parameters that an effect takes when it starts.
class IAdditionalEffectParams {
public:
    virtual ~IAdditionalEffectParams() = default;
};

class IParamsAppliable {
public:
    virtual ~IParamsAppliable() = default;
    virtual void Apply(const IAdditionalEffectParams& parameters) = 0;
};

struct IncrementNumberTextParams : IAdditionalEffectParams {
    IncrementNumberTextParams(std::string currencyUid, int number)
        : CurrencyUid(std::move(currencyUid)), Number(number) {}

    std::string CurrencyUid;
    int Number = 0;
};

/// On the root of each pooled effect: sends it back to its pool when its time is up, or when it is forced.
class OverlayEffectController : public Component, public IPoolItem {
public:
    static void Describe(TypeBuilder<OverlayEffectController>& type);

    void Launch(float releaseTime, Vec3 position, std::function<void(OverlayEffectController&)> releaseCallback);
    void SetReleaseTime(float releaseTime);
    void ForceRelease() { _watingForForceRelease = true; }

    void OnInstantiate() override { SetActive(false); }
    void OnSpawn() override { SetActive(true); }
    void OnRelease() override;

private:
    void Update() override;
    void OnDisable() override;
    PoolItem* FindPoolItem();
    void ReturnToPool();

    Ref<PoolItem> _poolItem;
    float _timer = -1;
    std::function<void(OverlayEffectController&)> _releaseCallback;
    bool _watingForForceRelease = false;
};

/// Pools, rate-limits and, when a reward sequence is cut short, drops the effects over the screen. A component of the
/// wallet view, registered in the app context.
class OverlayEffectRenderer : public Component, public IContextInitializable {
public:
    static void Describe(TypeBuilder<OverlayEffectRenderer>& type);

    void InitializeByContext(IContext& context) override;

    /// `position` is in the world.
    void SpawnEffect(OverlayEffect effect, Vec3 position,
                     std::shared_ptr<const IAdditionalEffectParams> parameters = {});
    void SpawnDelayedEffect(const void* caller, float delay, OverlayEffect effect, Vec3 position,
                            std::shared_ptr<const IAdditionalEffectParams> parameters = {});
    /// Lets the interruptable effects back in, and forgets what was scheduled; the city map calls it when it shows.
    void Refresh();
    /// Lets the interruptable effects back in; the flights call it when they are over.
    void ResetDropFlag() { _dropInterruptableEffects = false; }

    [[nodiscard]] int ActiveEffectsCount() const { return static_cast<int>(_currentyActiveEffects.size()); }

private:
    struct DelayedEffect {
        size_t Id;
        OverlayEffect Effect;
        Tween Timer;
    };

    void Prewarm();
    void OnDestroy() override;
    void LoadPool(OverlayEffect effect, std::function<void()> then);
    void StartFromPool(OverlayEffect effect, const SingleEffectSetting& setting, Vec3 position,
                       const std::shared_ptr<const IAdditionalEffectParams>& parameters);
    void OnLevelRewardInterruption(const LevelRewardInterruptionEvent& event);
    [[nodiscard]] bool IsInterruptable(OverlayEffect effect) const;
    [[nodiscard]] const SingleEffectSetting& SettingFor(OverlayEffect effect) const;

    std::vector<OverlayEffect> _interruptableTypes{OverlayEffect::IncrementNumberText, OverlayEffect::CurrencyHit};
    Ref<Node> _canvasTransform;

    OrderedMap<OverlayEffect, std::shared_ptr<GoPool>> _poolMap;
    std::shared_ptr<const OverlayEffectSettings> _effectSettings;
    OrderedMap<int32_t, double> _startTimesOfEffectsAtPosition;
    std::vector<std::pair<Ref<OverlayEffectController>, OverlayEffect>> _currentyActiveEffects;
    std::vector<DelayedEffect> _delayedEffectsList;
    bool _dropInterruptableEffects = false;

    Service<ResourceProviderBase> _resourceProvider;
    Service<IEventDispatcher> _eventDispatcher;
};

/// Shows the amount that a flight carries, where it starts.
class IncrementNumberTextEffectController : public ContextedUiBehaviour, public IParamsAppliable {
public:
    static void Describe(TypeBuilder<IncrementNumberTextEffectController>& type);

    static constexpr std::string_view DefaultNumberMask = "+{0}";
    static inline const std::vector<std::string> CurrenciesUsingLongAnimation{"vip"};
    /// Currency uid to the text id of a number format of its own. None has one yet.
    static inline const OrderedMap<std::string, std::string> NumberMaskOverride{};

    void Apply(const IAdditionalEffectParams& parameters) override;

protected:
    void InitWithContextInternal(IContext& context) override;

private:
    Ref<Text> _text;
    Ref<Animator> _animator;
    Service<ILocalizationManager> _localizationManager;
};

class CurrencyImpactReceiver;

/// Keeps the receivers of icon hits by their path uid.
class ICurrencyImpactController {
public:
    virtual ~ICurrencyImpactController() = default;
    /// Replaces one of the same path uid.
    virtual void AddReceiver(CurrencyImpactReceiver& receiver) = 0;
    virtual void RemoveReceiver(const CurrencyImpactReceiver& receiver) = 0;
};

/// Where the icons of one flight path land.
class CurrencyImpactReceiver : public Component {
public:
    static void Describe(TypeBuilder<CurrencyImpactReceiver>& type);

    void Init(ICurrencyImpactController* impactController, OverlayEffectRenderer* effectRenderer,
              IVibrationsWrapper* vibrationsWrapper);
    /// Takes the icons of the context's wallet display, with its effects and vibrations; nothing without one.
    void Init(IContext& context);
    /// One icon has hit, at a place in the world.
    void Receive(int coinIndex, int renderCount, Vec3 position);

    [[nodiscard]] const std::string& PathUid() const { return _pathUid; }
    /// Where icons that start now land, when the owner is about to move the receiver; nothing for where it is.
    [[nodiscard]] std::optional<Vec3> Landing() const { return _landing ? _landing() : std::nullopt; }
    void SetLanding(std::function<std::optional<Vec3>()> landing) { _landing = std::move(landing); }

private:
    void OnDestroy() override;

    Ref<ImpactAnimator> _animator;
    std::string _pathUid;
    std::string _soundId = "CurrencyFlyEnd";
    OverlayEffect _effectToSpawn = OverlayEffect::CurrencyHit;
    ImpactPreset _hapticType = ImpactPreset::LightImpact;

    std::function<std::optional<Vec3>()> _landing;
    Ref<ICurrencyImpactController> _impactController;
    Ref<OverlayEffectRenderer> _effectRenderer;
    Service<IVibrationsWrapper> _vibrationsWrapper;
};

/// The rules by tag and currency that the wallet display reads. A component of the wallet view.
class CurrencyAnimationHelper : public Component {
public:
    static void Describe(TypeBuilder<CurrencyAnimationHelper>& type);

    /// Whether the tag flies in the flight queue rather than as droppable icons.
    [[nodiscard]] bool ShouldUseNewSystem(std::string_view transactionTag) const;
    [[nodiscard]] float GetAnimSortOrder(std::string_view currencyUid);
    [[nodiscard]] static float GetAdditionalScrimTime(std::string_view currencyUid);
    /// The start of a flight from a node, on the flat canvas; from the centre when there is none.
    [[nodiscard]] Vec3 ConvertFromPositionTransformToVector(const Node* fromPosition) const;

private:
    std::vector<NamedNumberField> _sortingPriorities;
    Ref<Node> _centerPosition;
    std::optional<NamedMap<NamedNumberField>> _map;
    std::vector<std::string> _tagsToBeHandledByNewSystem{"LevelReward",
                                                         "CollectionGameEventReward",
                                                         "VIP_Updated",
                                                         "EndlessTreasure",
                                                         "WonderReward",
                                                         "DailyTrivia",
                                                         "GachaSpin",
                                                         "IAP",
                                                         "TipJar",
                                                         "Teams",
                                                         "WeeklyLeaderboard",
                                                         "NoMoreLives",
                                                         "Lives",
                                                         "Basket",
                                                         "Promotion"};
};

/// A flight path laid out by nodes, found by its uid.
class TransformDrivenPathHolder : public Component {
public:
    static void Describe(TypeBuilder<TransformDrivenPathHolder>& type);

    [[nodiscard]] const std::string& PathUid() const { return _transformDrivenPathUid; }
    /// In the world; a missing node is skipped with an error line.
    [[nodiscard]] std::vector<Vec3> GetWaypointPositions() const;

protected:
    void OnWake() override;
    void OnDestroy() override;

    std::string _transformDrivenPathUid;
    std::vector<Ref<Node>> _waypointTransforms;
};

/// The story pop-up points the end of each star path at a slot of the building that it shows.
class StoryModalTransformDrivenPathHolder : public TransformDrivenPathHolder {
public:
    static void Describe(TypeBuilder<StoryModalTransformDrivenPathHolder>& type);

    void SetAsLastWayPoint(Node* target);
};

namespace TransformDrivenPathsRegister {

void Add(TransformDrivenPathHolder& holder);
void Remove(const TransformDrivenPathHolder& holder);
/// Nothing, with an error line, for a uid that no holder has.
[[nodiscard]] std::optional<std::vector<Vec3>> GetPositions(std::string_view pathUid);

}  // namespace TransformDrivenPathsRegister
}  // namespace QFN
