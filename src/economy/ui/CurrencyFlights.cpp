/*
 * Plays the flight of one currency, from choosing its path and number of icons to reporting each
 * hit. StartRunning obtains the path, starts the pause timer and then either flies a given scene
 * instance or launches pooled icons through FlyIcon; Land and LandInstance are where both natural
 * and forced flights end. The end has two stages: the command's status finishes after the pause or
 * the last landing, which lets the next currency start, while _completed follows the last landing
 * and its delay. Init, and SetInstanceBased where wanted, must come before Execute, and Reset
 * before reuse. Timers and tweens are tied to _runLife, which is renewed for each run.
 */
#include "economy/ui/CurrencyFlights.h"

#include <numbers>

#include "assets/pools/GoPool.h"
#include "base/Random.h"
#include "base/StackTrace.h"
#include "core/device/IVibrationsWrapper.h"
#include "core/motion/SmallAnimators.h"
#include "core/routines/Rx.h"
#include "economy/ui/OverlayEffects.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "log/BDebug.h"

namespace QFN {

void NamedNumberField::Describe(TypeBuilder<NamedNumberField>& type) { QFN_MEMBERS(Name, Number); }

void VectorPair::Describe(TypeBuilder<VectorPair>& type) { QFN_MEMBERS(Anchor, Position); }

void RouteSettings::Describe(TypeBuilder<RouteSettings>& type) {
    QFN_MEMBERS(TranslationCurve, ScaleCurve, RotationCurveZ, AlphaCurve, StartPositionRandomOffsetCircleRadius,
                RouteType, TransformDrivenPathUid, RelativePath);
}

void CurrencyFlightSettings::Describe(TypeBuilder<CurrencyFlightSettings>& type) {
    QFN_MEMBERS(_upperCountLimit, _lowerCountLimit, _startRandomOffsetRange, _minDuration, _maxDuration, _pauseTime,
                _delayBeforeNextCurrency, _completionDelay, _shouldShowNumber, _delayBeforeShowNumber, _routeSettings,
                _animTriggers);
}

void CurrencyUidSettingsPair::Describe(TypeBuilder<CurrencyUidSettingsPair>& type) {
    QFN_MEMBERS(CurrencyUid, Settings);
}

void InstanceBasedCurrencyFlightSettings::Describe(TypeBuilder<InstanceBasedCurrencyFlightSettings>& type) {
    QFN_MEMBERS(CurrenciesToReplaceInstance, ScaleCurve, PauseTime, NotReplacedInstanceHidingScaleCurve,
                NotReplacedInstanceHidingDuration);
}

// Limits the number of icons, not the amount reported. With limits 3 and 10, an amount of 1 flies
// three icons and 25 flies ten; zero also gives the lower limit.
int CurrencyFlightSettings::ClampCount(int count) const {
    if (count < _lowerCountLimit) return _lowerCountLimit;
    if (count > _upperCountLimit) return _upperCountLimit;
    return count;
}

float CurrencyFlightSettings::GetStartTimeOffset(int index, int count) const {
    return count < 2 ? 0 : _startRandomOffsetRange / static_cast<float>(count) * static_cast<float>(index);
}

float CurrencyFlightSettings::GetRandomDuration() const { return Random::Range(_minDuration, _maxDuration); }

std::vector<Vec3> CurrencyFlightSettings::GetCoordinateDrivenPath(const Rect& anchorRect, float z) const {
    std::vector<Vec3> path;
    const Vec2 size = anchorRect.Size();
    for (const VectorPair& pair : _routeSettings.RelativePath) {
        // The anchor is a fraction of the rect and 0.5 is its middle, so points are relative to
        // the centre. In a rect 1000 wide, anchor 1 with position -50 gives 450.
        path.emplace_back((pair.Anchor.x - 0.5f) * size.x + pair.Position.x,
                          (pair.Anchor.y - 0.5f) * size.y + pair.Position.y, z);
    }
    return path;
}

// Scatters the icons at the start yet brings them to one landing point. One offset is drawn per
// call: with five points and an offset of 10, the points move by 10, 10, 10, 5 and 0. A lone icon
// keeps the plain path.
std::vector<Vec3> CurrencyFlightSettings::ModifyOffsetPositions(const std::vector<Vec3>& path, int count) const {
    if (count <= 1) return path;
    const float angle = Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
    const float radius = Random::Range(0.0f, _routeSettings.StartPositionRandomOffsetCircleRadius);
    const Vec3 offset(std::cos(angle) * radius, std::sin(angle) * radius, 0);
    std::vector<Vec3> shifted = path;
    // Signed on purpose: for a path of one point n - 2 is -1, so nothing moves, where an unsigned
    // size would wrap round.
    const int n = static_cast<int>(shifted.size());
    for (int k = 0; k < n; ++k) {
        if (k < n - 2) shifted[k] += offset;
        if (k == n - 2) shifted[k] += offset * 0.5f;
    }
    return shifted;
}

// A flight

struct AnimateCurrencyCommand::Flying {
    Ref<Node> Icon;
    // In world or canvas coordinates, depending on the route; Land has to convert by the same
    // rule.
    std::vector<Vec3> Path;
    // Kept so that Land can stop the move, scale, rotation and fade together.
    std::vector<Tween> Sequences;
    // Set by the first landing, so that a forced end and the tween's own end do not count the icon
    // twice.
    bool Landed = false;
};

AnimateCurrencyCommand::~AnimateCurrencyCommand() = default;

void AnimateCurrencyCommand::Init(std::string currencyUid, ICurrencyObjectProvider* currencyObjProvider,
                                  IVibrationsWrapper* vibrationsWrapper,
                                  std::shared_ptr<const CurrencyFlightSettings> selectedSettings, int count,
                                  StartedCallback currencyVisualizationStartedCallback, HitCallback curCoinHitCallback,
                                  Node* simulationCanvasTransform, OverlayEffectRenderer* effectRenderer) {
    _currencyUid = std::move(currencyUid);
    _objProvider = currencyObjProvider;
    _vibrationsWrapper = vibrationsWrapper;
    _selectedSettings = std::move(selectedSettings);
    _originalCount = count;
    // The number of icons, while _originalCount stays the amount that callbacks and the number
    // effect show. Missing settings give zero icons, and the run then fails for want of a path.
    _renderCount = _selectedSettings ? _selectedSettings->ClampCount(count) : 0;
    _currencyVisualizationStartedCallback = std::move(currencyVisualizationStartedCallback);
    _currencyCoinHitCallback = std::move(curCoinHitCallback);
    _simulationCanvasTransform = simulationCanvasTransform;
    _effectRenderer = effectRenderer;
}

// Call it after Reset, which clears these fields, and before Execute. An instance needs non-null
// settings, because the run reads the list of replaced currencies from them.
void AnimateCurrencyCommand::SetInstanceBased(Node* instance,
                                              std::shared_ptr<const InstanceBasedCurrencyFlightSettings> settings) {
    _instance = instance;
    _instanceBasedCurrencyFlightSettings = std::move(settings);
    _instanceBased = true;
}

void AnimateCurrencyCommand::Execute(IContext& context) { CommandBase::Execute(context); }

void AnimateCurrencyCommand::CommandExecutionStart(IContext&) { StartRunning(); }

// Clears the command without landing anything: the force actions are dropped, not run, so no hits
// are reported. CurrenciesAnimator hands a command back only after it has completed.
void AnimateCurrencyCommand::Reset() {
    CommandBase::Reset();
    IsTimeConstraint = false;
    _runLife.reset();
    _pauseTimer.Kill();
    _completionTimer.Kill();
    for (const Tween& tween : _instanceTweens) tween.Kill();
    _instanceTweens.clear();
    _completed = _canceled = false;
    _forceCompleteAction.clear();
    _instance = nullptr;
    _instanceBased = false;
    _instanceBasedCurrencyFlightSettings.reset();
    _currencyUid.clear();
    _objProvider = nullptr;
    _selectedSettings.reset();
    _originalCount = _renderCount = _countFinished = 0;
    _currencyVisualizationStartedCallback = {};
    _currencyCoinHitCallback = {};
    _unshiftedPath.clear();
}

// Lands whatever is still flying; icons that have landed ignore their action. The status is set
// here as well, for a command with no actions left. _completed comes from the landings instead, so
// pooled icons still wait for the completion delay.
void AnimateCurrencyCommand::ForceComplete() {
    _canceled = true;
    for (const auto& action : std::exchange(_forceCompleteAction, {})) action();
    CurrentStatus = CommandStatus::Success;
}

// A cancelled flight has nothing left to wait for.
float AnimateCurrencyCommand::GetTimeUntilLastItemLands() const {
    return _canceled || !_selectedSettings ? 0 : _selectedSettings->GetTimeUntilLastItemLands();
}

float AnimateCurrencyCommand::GetDelayBeforeNextCurrency() const {
    return _selectedSettings ? _selectedSettings->DelayBeforeNextCurrency() : 0;
}

std::optional<std::vector<Vec3>> AnimateCurrencyCommand::GetPath() const {
    if (!_selectedSettings) return std::nullopt;
    const RouteSettings& route = _selectedSettings->Route();
    switch (route.RouteType) {
        case RouteType::TransformDriven:
            // Registered positions are in world space, while the coordinate route below gives
            // points local to the canvas; StartRunning tells them apart by the route type.
            return TransformDrivenPathsRegister::GetPositions(route.TransformDrivenPathUid);
        case RouteType::CoordinateDriven: {
            if (!_simulationCanvasTransform) return std::nullopt;
            auto path = _selectedSettings->GetCoordinateDrivenPath(_simulationCanvasTransform->LocalRect(),
                                                                   _simulationCanvasTransform->LocalPosition().z);
            // The route ends where its widget stands at home; a widget that stands elsewhere, risen over a pop-up,
            // takes the icons where it is. One below the start is reached by an arc that bends down as the route's
            // bends up, so that the icons never climb over the pop-up's title on their way.
            const auto landing =
                _objProvider ? _objProvider->LandingOfPath(route.TransformDrivenPathUid) : std::nullopt;
            // A path of one point has no separate end to move, so it stays as it is.
            if (landing && path.size() > 1) {
                const Vec3 local = _simulationCanvasTransform->ToLocal(*landing);
                // Only x and y follow the widget; the depth stays that of the route.
                path.back() = {local.x, local.y, path.back().z};
                const float startY = path.front().y;
                // Mirrors the inner points about the starting height: with a start at 100, a point
                // at 180 goes to 20. The first and last points are left out, since they are the
                // real start and landing.
                if (local.y < startY)
                    for (auto point = path.begin() + 1; point + 1 < path.end(); ++point)
                        point->y = startY - (point->y - startY);
            }
            return path;
        }
    }
    return std::nullopt;
}

std::string AnimateCurrencyCommand::GetPathUid() const {
    return _selectedSettings ? _selectedSettings->Route().TransformDrivenPathUid : std::string();
}

// An own path uid takes the registered positions whatever the route type; an empty one falls back
// to the settings.
std::optional<std::vector<Vec3>> SpecifiedTransformPathAnimateCurrencyCommand::GetPath() const {
    if (_pathUid.empty()) return AnimateCurrencyCommand::GetPath();
    return TransformDrivenPathsRegister::GetPositions(_pathUid);
}

void AnimateCurrencyCommand::StartRunning() {
    _forceCompleteAction.clear();
    _canceled = false;
    // A fresh token for each run, so that callbacks bound to an earlier run do not act on this
    // one.
    _runLife = std::make_shared<char>();
    auto path = GetPath();
    if (!path || path->empty()) {
        BDebug::LogError(LogCat::General, "path is null or empty for {}", _currencyUid);
        Fail("no path");
        // No landing will come to set this, and without it the whole batch would never report its
        // completion.
        _completed = true;
        return;
    }
    _countFinished = 0;
    const bool worldSpace = _instanceBased || _selectedSettings->Route().RouteType == RouteType::TransformDriven;
    // An instance is moved in world space, so a canvas path has to be converted before the offset
    // below is taken.
    if (_instanceBased && _selectedSettings->Route().RouteType == RouteType::CoordinateDriven) {
        for (Vec3& point : *path) point = _simulationCanvasTransform->ToWorld(point);
    }

    const float pause = _instanceBased && _instanceBasedCurrencyFlightSettings
                            ? _instanceBasedCurrencyFlightSettings->PauseTime
                            : _selectedSettings->PauseTime();
    // Ends the command's status after the pause even if icons are still flying, which lets the
    // next currency overlap this one. A last landing that comes sooner stops the timer.
    _pauseTimer = Rx::Invoke(_runLife, pause, [this] { Succeed(); });

    if (_instanceBased && _instance) {
        // Bends the path to begin at the instance and fade into the route. With four points the
        // offset is weighted 1, 2/3 and 1/3, and the last point stays put, so the landing does not
        // shift. A path of one point is left alone.
        const Vec3 offset = _instance->WorldPosition() - path->front();
        const int n = static_cast<int>(path->size());
        for (int k = 0; n > 1 && k <= n - 2; ++k) (*path)[k] += offset * (float(n - 1 - k) / float(n - 1));
        const auto& replaced = _instanceBasedCurrencyFlightSettings->CurrenciesToReplaceInstance;
        // A currency outside the list flies the instance itself; one inside it hides the instance
        // and sends pooled icons from its place.
        if (std::ranges::count(replaced, _currencyUid) == 0) {
            // Stored before the flight starts, because LandInstance takes the landing point from
            // it.
            _unshiftedPath = *path;
            return FlyInstance(*path);
        }
        HideReplacedInstance();
    }
    _unshiftedPath = *path;
    // Stops at the first icon that cannot be had. If that is the fourth of eight, _renderCount
    // becomes 3 and the third landing closes the flight.
    for (int i = 0; i < _renderCount && !IsFinished(); ++i) FlyIcon(i, *path, worldSpace);
    // When even the first icon is missing, both counts are 0 and no landing will follow, so the
    // command completes here.
    if (CurrentStatus == CommandStatus::Failure && _countFinished == _renderCount) _completed = true;
}

void AnimateCurrencyCommand::HideReplacedInstance() {
    Node& object = *_instance;
    const Vec3 scale = object.Scale();
    const auto& settings = *_instanceBasedCurrencyFlightSettings;
    // The tween runs from zero to the instance's own scale, so the shrinking comes from the curve:
    // one that falls from 1 to 0 takes it from full size to nothing.
    Tween hide = Tweens::Scale(object, scale, settings.NotReplacedInstanceHidingDuration)
                     .From(Vec3(0))
                     .SetEase(settings.NotReplacedInstanceHidingScaleCurve);
    // The instance may have been destroyed meanwhile, hence the test.
    hide.OnComplete(_runLife, [instance = _instance] {
        if (instance) instance->Destroy();
    });
    _instanceTweens.push_back(hide);
}

void AnimateCurrencyCommand::FlyIcon(int index, const std::vector<Vec3>& unshifted, bool worldSpace) {
    const CurrencyFlightSettings& settings = *_selectedSettings;
    const RouteSettings& route = settings.Route();
    const float wait = settings.GetStartTimeOffset(index, _renderCount);
    auto flying = std::make_shared<Flying>();
    // Called once per icon, so each one gets its own random offset and duration.
    flying->Path = settings.ModifyOffsetPositions(unshifted, _renderCount);
    const float duration = settings.GetRandomDuration();

    Node* icon = _objProvider ? _objProvider->GetCurrencyObject(_currencyUid) : nullptr;
    if (!icon) {
        // The icons that did start still land; the flight is over when they have.
        _renderCount = index;
        Fail("no icon");
        return;
    }
    flying->Icon = icon;
    icon->name = fmt::format("{0}, {1}, {2}", _currencyUid, _renderCount, _originalCount);
    if (auto* frames = icon->GetInChildren<SpriteArrayAnimator>()) frames->StartAnimation();
    if (auto* animator = icon->GetInChildren<Animator>()) {
        for (const NamedNumberField& trigger : settings.AnimTriggers()) {
            // The delay counts from the launch call and leaves out the icon's own wait. The
            // animator may be gone by then, so it is held by Ref and tested.
            Rx::Invoke(_runLife, trigger.Number, [animator = Ref(animator), name = trigger.Name] {
                if (animator) animator->SetTrigger(name);
            });
        }
    }

    worldSpace ? icon->SetWorldPosition(flying->Path.front()) : icon->SetLocalPosition(flying->Path.front());
    // Read before the scale is set to zero, as the scale tween needs it as its target.
    const Vec3 ownScale = icon->Scale();
    auto& alpha = icon->GetOrAdd<AlphaGroup>();
    const float ownAlpha = alpha.alpha;
    // At zero scale an icon stays unseen while it waits for its turn.
    icon->SetScale(0.0f);
    const float startAngle = route.RotationCurveZ.Evaluate(0);
    icon->SetRotation(startAngle);
    alpha.alpha = route.AlphaCurve.Evaluate(0);

    // The icon already stands on the first point, so the tween gets the others. A path of one
    // point repeats it, which keeps the flight lasting its full duration.
    std::vector<Vec3> rest(flying->Path.begin() + 1, flying->Path.end());
    if (rest.empty()) rest.push_back(flying->Path.front());
    Tween move =
        worldSpace ? Tweens::FollowPath(*icon, rest, duration) : Tweens::FollowLocalPath(*icon, rest, duration);
    move.SetEase(route.TranslationCurve);

    // Scale, rotation and fade each begin with the same wait as the move, so the four stay in
    // step.
    const auto sequence = [&](Tween tween) {
        Tween chain = Tweens::Sequence(_runLife);
        if (_renderCount > 1 && wait > 0) chain.AppendInterval(wait);
        chain.Append(tween);
        flying->Sequences.push_back(chain);
        return chain;
    };
    Tween translation = Tweens::Sequence(_runLife);
    if (_renderCount > 1 && wait > 0) translation.AppendInterval(wait);
    translation.AppendCallback(Bind(_runLife, [this, index, duration] {
        if (_vibrationsWrapper) _vibrationsWrapper->PlayHaptic(ImpactPreset::LightImpact);
        // Only the first icon reports the start, and from the shared path, so that the number
        // effect does not appear at that icon's random offset.
        if (index == 0) OnFlightStarted(duration, _unshiftedPath.empty() ? Vec3(0) : _unshiftedPath.front());
    }));
    translation.Append(move);
    translation.AppendCallback(Bind(_runLife, [this, flying] { Land(flying, false); }));
    flying->Sequences.push_back(translation);
    sequence(Tweens::Scale(*icon, ownScale, duration).SetEase(route.ScaleCurve));
    sequence(Tweens::Rotate(*icon, FullCircleDegrees, duration).SetEase(route.RotationCurveZ));
    sequence(Tweens::Fade(alpha, ownAlpha, duration).SetEase(route.AlphaCurve));

    // Runs on ForceComplete; the shared Flying record makes it do nothing if the icon has already
    // landed.
    _forceCompleteAction.push_back([this, flying] { Land(flying, true); });
    if (!worldSpace) return;
    // Nothing else to do: a world path is already where the icon flies.
}

void AnimateCurrencyCommand::OnFlightStarted(float duration, Vec3 start) {
    // An error in the effect or the callback is logged here, so that it does not leave the tween
    // callback and upset the flight.
    try {
        const bool worldSpace = _selectedSettings->Route().RouteType == RouteType::TransformDriven || _instanceBased;
        const Vec3 where =
            worldSpace || !_simulationCanvasTransform ? start : _simulationCanvasTransform->ToWorld(start);
        // A single icon gets no number. The effect shows the full amount, not the number of icons,
        // and waits at least 0.01 seconds.
        if (_selectedSettings->ShouldShowNumber() && _effectRenderer && _renderCount > 1) {
            _effectRenderer->SpawnDelayedEffect(
                this, std::max(0.01f, _selectedSettings->DelayBeforeShowNumber()), OverlayEffect::IncrementNumberText,
                where, std::make_shared<IncrementNumberTextParams>(_currencyUid, _originalCount));
        }
        if (_currencyVisualizationStartedCallback)
            _currencyVisualizationStartedCallback(_currencyUid, _originalCount, duration);
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::General, "Exception: {} {}", error.what(), CurrentStackTrace());
    }
}

void AnimateCurrencyCommand::Land(const std::shared_ptr<Flying>& flying, bool) {
    if (flying->Landed) return;
    flying->Landed = true;
    try {
        Node* icon = flying->Icon;
        if (icon) {
            if (auto* frames = icon->GetInChildren<SpriteArrayAnimator>()) frames->StopAnimation();
            if (auto* animator = icon->GetInChildren<Animator>()) animator->Rebind();
        }
        // After a forced landing the tweens would go on moving an icon that has returned to the
        // pool.
        for (const Tween& sequence : flying->Sequences) sequence.Kill();
        const Vec3 end = flying->Path.empty() ? Vec3(0) : flying->Path.back();
        const bool worldSpace = _selectedSettings->Route().RouteType == RouteType::TransformDriven || _instanceBased;
        const Vec3 where = worldSpace || !_simulationCanvasTransform ? end : _simulationCanvasTransform->ToWorld(end);
        // The index is passed before it is raised, so five icons report 0 to 4 in order of
        // landing, not of launch.
        if (_currencyCoinHitCallback) _currencyCoinHitCallback(GetPathUid(), _countFinished, _renderCount, where);
        if (++_countFinished >= _renderCount) {
            // The last landing finishes the command even if the pause would have lasted longer.
            StopPauseTimer();
            CompleteAfter(_selectedSettings->CompletionDelay());
        }
        // Released after the hit is reported; from here on the pool may give the icon to another
        // flight.
        if (icon) RenderPoolExtensions::Release(icon);
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::General, "Exception: {} {}", error.what(), CurrentStackTrace());
    }
}

void AnimateCurrencyCommand::FlyInstance(const std::vector<Vec3>& path) {
    Node& object = *_instance;
    const float duration = Random::Range(_selectedSettings->MinDuration(), _selectedSettings->MaxDuration());
    const Vec3 ownScale = object.Scale();
    object.SetScale(0.0f);
    std::vector<Vec3> rest(path.begin() + 1, path.end());
    if (rest.empty()) rest.push_back(path.front());
    // The path was bent to begin at the instance, so this does not make it jump.
    object.SetWorldPosition(path.front());
    Tween translation = Tweens::Sequence(_runLife);
    // Becomes the last sibling when the flight begins, to be drawn over the others.
    translation.AppendCallback([instance = _instance] {
        if (instance) instance->SetAsLastSibling();
    });
    translation.Append(Tweens::FollowPath(object, rest, duration).SetEase(_selectedSettings->Route().TranslationCurve));
    translation.AppendCallback(Bind(_runLife, [this] { LandInstance(false); }));
    _instanceTweens.push_back(translation);
    _instanceTweens.push_back(
        Tweens::Scale(object, ownScale, duration).SetEase(_instanceBasedCurrencyFlightSettings->ScaleCurve));
    // There is no wait before an instance flies, so the start is reported at once rather than from
    // the tween.
    if (_currencyVisualizationStartedCallback)
        _currencyVisualizationStartedCallback(_currencyUid, _originalCount, duration);
    _forceCompleteAction.push_back([this] { LandInstance(true); });
}

void AnimateCurrencyCommand::LandInstance(bool forced) {
    // An instance lands once, so the counter also serves as the flag that keeps a forced and a
    // natural end from both running.
    if (_countFinished > 0) return;
    try {
        for (const Tween& tween : _instanceTweens) tween.Kill();
        // Destroys the holder together with the picture placed under it.
        if (_instance) _instance->Destroy();
        StopPauseTimer();
        // The instance's path is already in world space and needs no conversion.
        const Vec3 end = _unshiftedPath.empty() ? Vec3(0) : _unshiftedPath.back();
        if (_currencyCoinHitCallback) _currencyCoinHitCallback(GetPathUid(), 1, 1, end);
        ++_countFinished;
        // A forced landing skips the completion delay and completes within this call.
        CompleteAfter(forced ? 0 : _selectedSettings->CompletionDelay());
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::General, "Exception: {} {}", error.what(), CurrentStackTrace());
    }
}

void AnimateCurrencyCommand::StopPauseTimer() {
    _pauseTimer.Kill();
    Succeed();
}

// Zero or less completes within the call, without waiting for a timer. Otherwise the timer belongs
// to this run, and Reset cancels it, so it cannot complete a command that has been reused.
void AnimateCurrencyCommand::CompleteAfter(float seconds) {
    if (seconds <= 0) {
        _completed = true;
        return;
    }
    _completionTimer = Rx::Invoke(_runLife, seconds, [this] { _completed = true; });
}

}  // namespace QFN
