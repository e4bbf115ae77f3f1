#pragma once

// One currency of a reward on its way to the HUD: icons that start around the reward and fly along a curve, growing,
// spinning and fading in, until they hit their target. Or the reward's own object, flying as a whole.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "core/commands/CommandBase.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Template.h"
#include "util/NamedMap.h"

namespace QFN {

class IVibrationsWrapper;
class Node;
class OverlayEffectRenderer;

/// A name and a number that a template writes, such as a trigger and its delay.
struct NamedNumberField : NamedNumber {
    static void Describe(TypeBuilder<NamedNumberField>& type);
};

QFN_ENUM(RouteType, int, CoordinateDriven = 0, TransformDriven = 1);

/// A point of a path, relative to the rectangle of the flight canvas.
struct VectorPair {
    static void Describe(TypeBuilder<VectorPair>& type);

    /// From 0 to 1 on each axis.
    Vec2 Anchor{0.5f};
    /// Canvas units from there.
    Vec2 Position{0};
};

struct RouteSettings {
    static void Describe(TypeBuilder<RouteSettings>& type);

    Curve TranslationCurve = Curve::Linear();
    Curve ScaleCurve = Curve::Linear();
    /// Its value at 0 is the start angle.
    Curve RotationCurveZ = Curve::Constant(1);
    /// Its value at 0 is the start opacity.
    Curve AlphaCurve = Curve::Constant(1);
    float StartPositionRandomOffsetCircleRadius = 0;
    QFN::RouteType RouteType = QFN::RouteType::CoordinateDriven;
    /// The registered path of a transform-driven route, and for any route the receiver that takes the hits.
    std::string TransformDrivenPathUid;
    std::vector<VectorPair> RelativePath;
};

/// How one currency flies. A data asset.
struct CurrencyFlightSettings {
    static void Describe(TypeBuilder<CurrencyFlightSettings>& type);

    [[nodiscard]] int ClampCount(int count) const;
    [[nodiscard]] float GetStartTimeOffset(int index, int count) const;
    [[nodiscard]] float GetRandomDuration() const;
    [[nodiscard]] float GetTimeUntilLastItemLands() const { return std::max(0.0f, _maxDuration - _pauseTime); }
    [[nodiscard]] std::vector<Vec3> GetCoordinateDrivenPath(const Rect& anchorRect, float z) const;
    /// A copy in which every point but the last two is shifted by one random offset, and the one before the last by
    /// half of it. Unchanged for a single icon.
    [[nodiscard]] std::vector<Vec3> ModifyOffsetPositions(const std::vector<Vec3>& path, int count) const;

    [[nodiscard]] float PauseTime() const { return _pauseTime; }
    [[nodiscard]] float DelayBeforeNextCurrency() const { return _delayBeforeNextCurrency; }
    [[nodiscard]] float CompletionDelay() const { return _completionDelay; }
    [[nodiscard]] bool ShouldShowNumber() const { return _shouldShowNumber; }
    [[nodiscard]] float DelayBeforeShowNumber() const { return _delayBeforeShowNumber; }
    [[nodiscard]] float MinDuration() const { return _minDuration; }
    [[nodiscard]] float MaxDuration() const { return _maxDuration; }
    [[nodiscard]] const RouteSettings& Route() const { return _routeSettings; }
    [[nodiscard]] const std::vector<NamedNumberField>& AnimTriggers() const { return _animTriggers; }

    int _upperCountLimit = 10;
    int _lowerCountLimit = 1;
    float _startRandomOffsetRange = 0.4f;
    float _minDuration = 0.8f;
    float _maxDuration = 1;
    float _pauseTime = 0.5f;
    float _delayBeforeNextCurrency = 0.3f;
    float _completionDelay = 0.2f;
    bool _shouldShowNumber = true;
    float _delayBeforeShowNumber = 0.1f;
    RouteSettings _routeSettings;
    std::vector<NamedNumberField> _animTriggers;
};

struct CurrencyUidSettingsPair {
    static void Describe(TypeBuilder<CurrencyUidSettingsPair>& type);

    std::string CurrencyUid;
    Asset<CurrencyFlightSettings> Settings;
};

/// How a reward's own object flies. A data asset.
struct InstanceBasedCurrencyFlightSettings {
    static void Describe(TypeBuilder<InstanceBasedCurrencyFlightSettings>& type);

    /// Currencies whose object shrinks away and lets icons fly instead.
    std::vector<std::string> CurrenciesToReplaceInstance{"regular"};
    Curve ScaleCurve = Curve::Linear();
    float PauseTime = 0.2f;
    Curve NotReplacedInstanceHidingScaleCurve = Curve::Linear();
    float NotReplacedInstanceHidingDuration = 0.3f;
};

/// Gives one flying icon of a currency for each call, or null.
class ICurrencyObjectProvider {
public:
    virtual ~ICurrencyObjectProvider() = default;
    [[nodiscard]] virtual Node* GetCurrencyObject(std::string_view currencyUid) = 0;
    /// Where in the world the icons of a path land, when a receiver takes them; nothing leaves a route's own end.
    [[nodiscard]] virtual std::optional<Vec3> LandingOfPath(std::string_view pathUid) const { return std::nullopt; }
};

/// One flight. It counts as finished once the queue may move on; `Completed` tells when its icons have all landed.
class AnimateCurrencyCommand : public CommandBase {
public:
    static constexpr float FullCircleDegrees = 359.99f;

    /// With the uid, the real amount, and the seconds until the first icon lands.
    using StartedCallback = std::function<void(const std::string&, int, float)>;
    /// With the path uid, the number of icons that landed before, how many fly, and the landing point.
    using HitCallback = std::function<void(const std::string&, int, int, Vec3)>;

    ~AnimateCurrencyCommand() override;

    void Init(std::string currencyUid, ICurrencyObjectProvider* currencyObjProvider,
              IVibrationsWrapper* vibrationsWrapper, std::shared_ptr<const CurrencyFlightSettings> selectedSettings,
              int count, StartedCallback currencyVisualizationStartedCallback, HitCallback curCoinHitCallback,
              Node* simulationCanvasTransform, OverlayEffectRenderer* effectRenderer);
    /// Makes it the flight of a reward's own object.
    void SetInstanceBased(Node* instance, std::shared_ptr<const InstanceBasedCurrencyFlightSettings> settings);

    void Execute(IContext& context) override;
    void Reset() override;
    /// Lands whatever is still in the air.
    void ForceComplete();

    [[nodiscard]] float GetTimeUntilLastItemLands() const;
    [[nodiscard]] float GetDelayBeforeNextCurrency() const;
    [[nodiscard]] bool Completed() const { return _completed; }
    [[nodiscard]] const std::string& CurrencyUid() const { return _currencyUid; }

    [[nodiscard]] virtual std::optional<std::vector<Vec3>> GetPath() const;
    [[nodiscard]] virtual std::string GetPathUid() const;

protected:
    void CommandExecutionStart(IContext& context) override;

private:
    struct Flying;

    void StartRunning();
    void FlyIcon(int index, const std::vector<Vec3>& path, bool worldSpace);
    void FlyInstance(const std::vector<Vec3>& path);
    void HideReplacedInstance();
    void OnFlightStarted(float duration, Vec3 start);
    void Land(const std::shared_ptr<Flying>& flying, bool forced);
    void LandInstance(bool forced);
    void StopPauseTimer();
    void CompleteAfter(float seconds);

    std::string _currencyUid;
    ICurrencyObjectProvider* _objProvider = nullptr;
    std::shared_ptr<const CurrencyFlightSettings> _selectedSettings;
    int _originalCount = 0;
    int _renderCount = 0;
    StartedCallback _currencyVisualizationStartedCallback;
    HitCallback _currencyCoinHitCallback;
    Ref<Node> _simulationCanvasTransform;
    std::vector<std::function<void()>> _forceCompleteAction;
    bool _canceled = false;
    Ref<OverlayEffectRenderer> _effectRenderer;
    std::shared_ptr<const InstanceBasedCurrencyFlightSettings> _instanceBasedCurrencyFlightSettings;
    Ref<Node> _instance;
    bool _instanceBased = false;
    IVibrationsWrapper* _vibrationsWrapper = nullptr;

    bool _completed = false;
    int _countFinished = 0;
    std::vector<Vec3> _unshiftedPath;
    Tween _pauseTimer, _completionTimer;
    std::vector<Tween> _instanceTweens;
    /// Ends the call-backs of the last run when the command goes back to its pool.
    std::shared_ptr<char> _runLife;
};

/// A flight along a path of its own, which the story pop-up names for its stars.
class SpecifiedTransformPathAnimateCurrencyCommand : public AnimateCurrencyCommand {
public:
    void SetupSpecificPath(std::string pathUid) { _pathUid = std::move(pathUid); }

    [[nodiscard]] std::optional<std::vector<Vec3>> GetPath() const override;
    [[nodiscard]] std::string GetPathUid() const override { return _pathUid; }

private:
    std::string _pathUid;
};

}  // namespace QFN
