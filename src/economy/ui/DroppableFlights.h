#pragma once

// The older display of credited amounts: a grid of icons with amounts that floats in the middle of the screen, and
// streams of icons dropped from each source to the HUD.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Math.h"
#include "base/OrderedMap.h"
#include "core/context/Service.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Ease.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"

namespace QFN {

class IGameEventResourceManager;

class CurrencyIconsLoader;
class DoFlyAnimator;
class GenericFlyingCurrencyItem;
class ICurrenciesCountProvider;
class Text;
class Template;

struct CurrencyFlyingAnimationSettings {
    static void Describe(TypeBuilder<CurrencyFlyingAnimationSettings>& type);

    /// Copies all but the wind-up, which a copy made from one preset keeps.
    void CloneInto(CurrencyFlyingAnimationSettings& target) const;

    int StepsCount = 4;
    float MinStartDelay = 0, MaxStartDelay = 0.1f;
    float DelayBetweenSteps = 0.3f;
    float MinOffset = 0.02f, MaxOffset = 0.2f;
    float FlightDuration = 0.9f;
    Ease EaseType = Ease::InOutSine;
    bool PreInstantiate = false;
    std::string SoundFlyStart = "CurrencyFlyStart", SoundFlyEnd = "CurrencyFlyEnd";
    bool FlippingAnimation = true;
    Vec2 AnticipationMultipliers{0};
};

/// Drops a stream of a currency's icons from each source to its HUD target. A component of the wallet view.
class DroppableAnimator : public Component {
public:
    static void Describe(TypeBuilder<DroppableAnimator>& type);

    /// The event resources give an event score its event's own picture.
    void Init(Service<CurrencyIconsLoader> iconsLoader, ICurrenciesCountProvider* countProvider,
              Service<IGameEventResourceManager> gameEventResources, Service<DoFlyAnimator> flyAnimator);
    /// The flight time of one icon, 0 when nothing flies. `callback` runs once everything has arrived, or at once.
    float AnimateDroppables(const std::string& currencyUid, const std::optional<std::vector<Vec3>>& fromPositions,
                            Vec3 toPosition, int preferredCount, float delay, const std::string& gameEventUid,
                            std::function<void()> callback);

    [[nodiscard]] int CachedSettingsCount() const { return static_cast<int>(_cachedSettinsInstances.size()); }

private:
    using SettingsPtr = std::shared_ptr<CurrencyFlyingAnimationSettings>;

    [[nodiscard]] GenericFlyingCurrencyItem* TemplateFor(const std::string& uid, const std::string& gameEventUid);
    void InitAnimationFor(GenericFlyingCurrencyItem& original, const SettingsPtr& settings, Vec3 from, Vec3 to,
                          float flightTime, std::function<void()> ended);
    SettingsPtr TakeSettings();
    void ReleaseSettings(const SettingsPtr& settings);

    int _minAdjustableCount = 1, _maxAdjustableCount = 12;
    float _extraFlyTimePerDroppable = 0.05f;
    CurrencyFlyingAnimationSettings _animationPresetImmediateWithoutSpread;
    Ref<Node> _centerPosition;
    Ref<GenericFlyingCurrencyItem> _iconTemplate;

    OrderedMap<std::string, Ref<GenericFlyingCurrencyItem>> _genericCurrencyItems;
    Service<CurrencyIconsLoader> _currencyIconsLoader;
    Service<IGameEventResourceManager> _gameEventResourceManager;
    Service<DoFlyAnimator> _flyAnimator;
    ICurrenciesCountProvider* _currenciesCountProvider = nullptr;
    int _prepOffsetMult = 1;
    std::vector<SettingsPtr> _cachedSettinsInstances;
};

/// A small grid of the received amounts that grows and floats for a few seconds. A component of the wallet view.
class CurrenciesAmountFloatingTexts : public Component {
public:
    static void Describe(TypeBuilder<CurrenciesAmountFloatingTexts>& type);

    void Init(Service<CurrencyIconsLoader> iconsLoader, ICurrenciesCountProvider* currenciesCountProvider);
    void AddCurrencyDisplay(const std::string& currencyUid, int amount);
    void StartFloatingAnimation();
    void DebugSetLayut();

    /// How long the dropped icons wait while amounts float.
    [[nodiscard]] float FlyingCoinsAnimationDelay() const { return _flyAnimationDelay; }
    /// Where item `index` of `count` sits, with `perLine` to a row.
    [[nodiscard]] static Vec2 GridPosition(int index, int count, int perLine, Vec2 distance);

private:
    void LayOut(int count);
    Routine Float();

    Ref<Node> _itemTemplate;
    float _floatingAnimationDuration = 3;
    float _flyAnimationDelay = 2.8f;
    int _itemsPerLine = 3;
    float _itemsDistanceX = 100, _itemsDistanceY = 100;
    Curve _scaleCurve = Curve::Constant(1);
    Curve _positionYCurve = Curve::Constant(0);
    int _debugLayout = 3;

    Service<CurrencyIconsLoader> _iconsLoader;
    ICurrenciesCountProvider* _currenciesCountProvider = nullptr;
    std::vector<Ref<Node>> _itemsInstances;
    std::vector<std::string> _currencies, _amountTexts;
};

}  // namespace QFN
