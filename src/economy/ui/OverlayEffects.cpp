/*
 * Shows short pooled effects over the UI and holds the helpers that currency flights use around
 * them. An impact reaches CurrencyImpactReceiver, which asks OverlayEffectRenderer for an effect;
 * the renderer loads the pool if needed, drops repeats at the same spot, and launches an
 * OverlayEffectController. That controller counts down, returns to its pool, and through its
 * callback leaves the renderer's list of active effects. A level reward interruption ends the
 * interruptable effects and blocks new ones until Refresh. The rest gives sort orders, turns
 * source nodes into canvas positions, and keeps a shared register of waypoint paths by uid.
 */
#include "economy/ui/OverlayEffects.h"

#include <bit>

#include "assets/pools/GoPool.h"
#include "assets/resources/GenericResourceProvider.h"
#include "core/audio/AudioProxy.h"
#include "core/device/IVibrationsWrapper.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/motion/ScaleAnimators.h"
#include "core/routines/Rx.h"
#include "economy/ui/LevelRewardInterruption.h"
#include "economy/ui/UIWalletManager.h"
#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "log/BDebug.h"
#include "ui/widgets/currency/Amounts.h"

namespace QFN {

// LoadPool appends this name to the effects folder to find the prefab. A value without a case
// gives an empty name, so a new effect needs its case here before it can load.
std::string_view OverlayEffectExtensions::ToPrefabName(OverlayEffect effect) {
    switch (effect) {
        case OverlayEffect::CurrencyHit: return "CurrencyHitEffect";
        case OverlayEffect::IncrementNumberText: return "IncrementNumberTextEffect";
        default: return {};
    }
}

// CurrencyHit gets a pool of 5, and any other effect a pool of 1.
int OverlayEffectExtensions::ToPoolSize(OverlayEffect effect) { return effect == OverlayEffect::CurrencyHit ? 5 : 1; }

void SingleEffectSetting::Describe(TypeBuilder<SingleEffectSetting>& type) {
    QFN_MEMBERS(Effect, AutoReleaseTime, LockTime);
}

void OverlayEffectSettings::Describe(TypeBuilder<OverlayEffectSettings>& type) {
    QFN_MEMBERS(_overlayEffectSettings, _defaultSetting);
}

// The first entry for the effect wins if there are duplicates. The result refers into this asset,
// so a caller that needs it later must copy it, as SpawnEffect does for its load callback.
const SingleEffectSetting& OverlayEffectSettings::Find(OverlayEffect effect) const {
    const auto found = std::ranges::find(_overlayEffectSettings, effect, &SingleEffectSetting::Effect);
    if (found != _overlayEffectSettings.end()) return *found;
    BDebug::LogError(LogCat::General, "Settings for {} not found, use default instead", effect);
    return _defaultSetting;
}

// The effect controller

void OverlayEffectController::Describe(TypeBuilder<OverlayEffectController>& type) { type.Extends<Component>(); }

// The item is cached after the first successful search; while none is found, each call searches
// again and returns null.
PoolItem* OverlayEffectController::FindPoolItem() {
    if (!_poolItem) _poolItem = GetNode().Get<PoolItem>();
    return _poolItem;
}

// Clears a force release left from an earlier use before the new countdown starts, since the same
// controller comes back from the pool again and again.
void OverlayEffectController::Launch(float releaseTime, Vec3 position,
                                     std::function<void(OverlayEffectController&)> releaseCallback) {
    _watingForForceRelease = false;
    SetReleaseTime(releaseTime);
    GetNode().SetWorldPosition(position);
    _releaseCallback = std::move(releaseCallback);
}

// Without a PoolItem the effect could not be given back, so the component logs the error and
// switches itself off instead of counting.
void OverlayEffectController::SetReleaseTime(float releaseTime) {
    if (!FindPoolItem()) {
        BDebug::LogError(LogCat::General,
                         "OverlayEffectController can't find pool item component on attached object {}",
                         GetNode().Path());
        _timer = 0;
        SetEnabled(false);
        return;
    }
    _timer = releaseTime;
}

// A negative timer means idle, so an effect launched with a release time of -1 stays until a force
// release, while one launched with 0 goes at its first update. With 0.05 and frames of 0.02 the
// timer runs 0.03, 0.01, -0.01 and the third update releases it.
void OverlayEffectController::Update() {
    if (!FindPoolItem()) return SetEnabled(false);
    if (_timer < 0 && !_watingForForceRelease) return;
    _timer -= Time::Delta();
    if (_timer <= 0 || _watingForForceRelease) {
        _watingForForceRelease = false;
        ReturnToPool();
    }
}

// An effect that is switched off from outside goes back to its pool as well, so it is not lost to
// later spawns.
void OverlayEffectController::OnDisable() {
    _timer = 0;
    _watingForForceRelease = false;
    ReturnToPool();
}

// Does nothing for an object that has no PoolItem or whose item belongs to no pool.
void OverlayEffectController::ReturnToPool() {
    if (PoolItem* item = FindPoolItem(); item && item->Pool) item->Pool->Release(GetNode());
}

// The callback is moved out of the member before it runs, so it runs at most once for each launch,
// even if the release comes round again.
void OverlayEffectController::OnRelease() {
    SetActive(false);
    if (auto callback = std::exchange(_releaseCallback, {})) callback(*this);
}

// The renderer

void OverlayEffectRenderer::Describe(TypeBuilder<OverlayEffectRenderer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_canvasTransform);
}

// The provider must be set before Prewarm, which loads through it. Removing the listener before
// adding it keeps a single subscription when the renderer is initialized twice.
void OverlayEffectRenderer::InitializeByContext(IContext& context) {
    _resourceProvider = &context.Resolve<GenericResourceProvider>();
    _effectSettings = _resourceProvider->GetPreloaded<OverlayEffectSettings>("OverlayEffectSettings");
    Prewarm();
    _eventDispatcher = context.Link<IEventDispatcher>();
    _eventDispatcher->RemoveListener(this, &OverlayEffectRenderer::OnLevelRewardInterruption);
    _eventDispatcher->AddListener(this, &OverlayEffectRenderer::OnLevelRewardInterruption);
}

void OverlayEffectRenderer::OnDestroy() {
    if (_eventDispatcher) _eventDispatcher->RemoveListener(this, &OverlayEffectRenderer::OnLevelRewardInterruption);
}

// Only CurrencyHit is loaded ahead; other effects load their pool at their first spawn.
void OverlayEffectRenderer::Prewarm() { LoadPool(OverlayEffect::CurrencyHit, {}); }

// Without a provider the prefab is looked up at once and `then` runs before this returns; with
// one, both happen when the load completes. If the prefab is null, no pool is stored and `then` is
// not called, so the next spawn of that effect tries to load again.
void OverlayEffectRenderer::LoadPool(OverlayEffect effect, std::function<void()> then) {
    const std::string name =
        fmt::format("{}{}", OverlayEffectExtensions::EffectsFolder, OverlayEffectExtensions::ToPrefabName(effect));
    const auto made = [this, effect, then](const std::shared_ptr<const Template>& prefab) {
        if (!prefab) return;
        auto pool = std::make_shared<GoPool>(prefab, _canvasTransform ? _canvasTransform.Get() : &GetNode(),
                                             OverlayEffectExtensions::ToPoolSize(effect));
        _poolMap.insert_or_assign(effect, std::move(pool));
        if (then) then();
    };
    if (!_resourceProvider) {
        made(FindAsset<Template>(name));
        return;
    }
    _resourceProvider->CacheAndLoadAsync<Template>(this, name).Then(this, made);
}

// The fallback is static because a reference to it is returned. It covers a renderer whose
// settings asset is not there, while Find covers an asset that lacks the effect.
const SingleEffectSetting& OverlayEffectRenderer::SettingFor(OverlayEffect effect) const {
    static const SingleEffectSetting fallback;
    if (!_effectSettings) return fallback;
    return _effectSettings->Find(effect);
}

bool OverlayEffectRenderer::IsInterruptable(OverlayEffect effect) const {
    return std::ranges::count(_interruptableTypes, effect) > 0;
}

void OverlayEffectRenderer::SpawnEffect(OverlayEffect effect, Vec3 position,
                                        std::shared_ptr<const IAdditionalEffectParams> parameters) {
    if (effect == OverlayEffect::None) return;
    const SingleEffectSetting& setting = SettingFor(effect);
    if (_poolMap.contains(effect)) return StartFromPool(effect, setting, position, parameters);
    // The lambda copies the setting, though `setting` is a reference here, so the delayed start
    // does not depend on the asset's entry staying in place.
    LoadPool(effect, Bind(this, [this, effect, setting, position, parameters] {
                 StartFromPool(effect, setting, position, parameters);
             }));
}

namespace {

// Negative zero equals zero but has its sign bit set; mapping both to 0 gives them the same key.
int32_t Bits(float value) { return value == 0 ? 0 : std::bit_cast<int32_t>(value); }

/// The bits of the three coordinates mixed, so that a position always gives the same lock key.
int32_t PositionHash(Vec3 position) {
    // The shifts make the order of the coordinates count: (1,0,0) gives 0x3F800000, (0,1,0) gives
    // 0xFE000000 and (0,0,1) gives 0x0FE00000. The z bits are shifted while still signed, so a
    // negative z carries its sign bit down. The match is on exact bits: positions that differ
    // slightly usually get different keys and do not lock each other.
    const auto x = static_cast<uint32_t>(Bits(position.x));
    const auto y = static_cast<uint32_t>(Bits(position.y)) << 2;
    const auto z = static_cast<uint32_t>(Bits(position.z) >> 2);
    return static_cast<int32_t>(x ^ y ^ z);
}

}  // namespace

void OverlayEffectRenderer::StartFromPool(OverlayEffect effect, const SingleEffectSetting& setting, Vec3 position,
                                          const std::shared_ptr<const IAdditionalEffectParams>& parameters) {
    // Tested here as well as on delayed requests, because a pool load begun before an interruption
    // can finish after it.
    if (_dropInterruptableEffects && IsInterruptable(effect)) return;
    // The sum is unsigned so that overflow wraps. At one position two effects keep different keys,
    // and at the origin, where the hash is 0, the key is the effect's own value.
    const auto key =
        static_cast<int32_t>(static_cast<uint32_t>(effect) + 7u * static_cast<uint32_t>(PositionHash(position)));
    const double now = Time::Now();
    // With a LockTime of 0.1, an effect started at 5.00 blocks the same effect at the same
    // position at 5.05 and lets it through at 5.15. A key not seen before counts as started at
    // time 0.
    if (now - _startTimesOfEffectsAtPosition.GetOr(key, 0.0) < setting.LockTime) return;

    const auto pool = _poolMap.GetOr(effect);
    if (!pool) return;
    auto* controller = pool->Spawn<OverlayEffectController>();
    if (!controller) return;
    // Recorded only once a controller has been spawned, so a failed spawn does not lock the
    // position.
    _startTimesOfEffectsAtPosition.insert_or_assign(key, now);
    // The entry has to go on release, since the pool hands the same controller out again, perhaps
    // after an interruption has walked the list.
    controller->Launch(setting.AutoReleaseTime, position, Bind(this, [this](OverlayEffectController& released) {
                           std::erase_if(_currentyActiveEffects,
                                         [&](const auto& active) { return active.first.Get() == &released; });
                       }));
    _currentyActiveEffects.emplace_back(controller, effect);
    if (!parameters) return;
    // Parameters go to the first IParamsAppliable found in the spawned node's children; an effect
    // without one ignores them.
    if (auto* appliable = controller->GetNode().GetInChildren<IParamsAppliable>()) appliable->Apply(*parameters);
}

// Delays under 0.01, zero and negative ones included, are logged and spawn nothing. When the timer
// fires it goes through SpawnEffect, so the position lock and the interruption flag are tested at
// that moment too.
void OverlayEffectRenderer::SpawnDelayedEffect(const void* caller, float delay, OverlayEffect effect, Vec3 position,
                                               std::shared_ptr<const IAdditionalEffectParams> parameters) {
    if (delay < 0.01f) {
        BDebug::LogError(LogCat::General,
                         "SpawnDelayedEffect: forbidden to use such a small delay: {} use synchronous method instead",
                         delay);
        return;
    }
    // Only the address is hashed and the caller is never dereferenced, so it need not outlive the
    // delay.
    const size_t id = std::hash<const void*>{}(caller);
    if (_dropInterruptableEffects && IsInterruptable(effect)) return;
    Tween timer = Rx::Invoke(this, delay, [this, id, effect, position, parameters] {
        SpawnEffect(effect, position, parameters);
        if (const auto found = std::ranges::find(_delayedEffectsList, id, &DelayedEffect::Id);
            found != _delayedEffectsList.end())
            _delayedEffectsList.erase(found);
    });
    _delayedEffectsList.push_back({id, effect, std::move(timer)});
}

// Lifts the block that OnLevelRewardInterruption sets; until this is called, interruptable effects
// stay suppressed.
void OverlayEffectRenderer::Refresh() {
    _dropInterruptableEffects = false;
    _delayedEffectsList.clear();
}

void OverlayEffectRenderer::OnLevelRewardInterruption(const LevelRewardInterruptionEvent&) {
    // Walks a copy, because a release runs the callback that erases from the active list, which
    // would invalidate the iteration.
    for (const auto& [controller, effect] : std::vector(_currentyActiveEffects)) {
        if (controller && IsInterruptable(effect)) controller->ForceRelease();
    }
    for (DelayedEffect& delayed : _delayedEffectsList) {
        if (IsInterruptable(delayed.Effect)) delayed.Timer.Kill();
    }
    _dropInterruptableEffects = true;
    // Runs after the kills, so the timers just stopped are dropped along with those that had
    // already ended, and effects that are not interruptable keep waiting.
    std::erase_if(_delayedEffectsList, [](const DelayedEffect& delayed) { return !delayed.Timer.IsPlaying(); });
}

// The number effect

void IncrementNumberTextEffectController::Describe(TypeBuilder<IncrementNumberTextEffectController>& type) {
    type.Extends<ContextedUiBehaviour>();
    QFN_MEMBERS(_text, _animator);
    // Apply plays these two states by name, so the animator has to have both.
    type.NeedsStates("_animator", {"Main", "Long"});
}

void IncrementNumberTextEffectController::InitWithContextInternal(IContext& context) {
    context.Inject(_localizationManager);
}

// The context is set up first because the renderer applies parameters right after the spawn and
// the text needs the localization manager. A currency with its own mask uses it only if the
// localization knows that text; otherwise the amount is formatted and put into the default mask.
// Parameters of another type are logged and leave the text as it was.
void IncrementNumberTextEffectController::Apply(const IAdditionalEffectParams& parameters) {
    LazyInit();
    const auto* number = dynamic_cast<const IncrementNumberTextParams*>(&parameters);
    if (!number) {
        BDebug::LogError(LogCat::General, "WRONG TYPE: IncrementNumberTextEffectController should not accept {}",
                         typeid(parameters).name());
        return;
    }
    const bool isLong = std::ranges::count(CurrenciesUsingLongAnimation, number->CurrencyUid) > 0;
    if (_animator) _animator->Play(isLong ? "Long" : "Main");
    const std::string* mask = NumberMaskOverride.Find(number->CurrencyUid);
    if (mask && _localizationManager && _localizationManager->containsLocalizableText(*mask)) {
        _text->SetText(_localizationManager->getLocalizedTextWithArgs(*mask, number->Number));
        return;
    }
    // The amount as the wallet writes it: coins grouped, endless lives as their time, not as a count of minutes.
    const std::string amount = RewardsAmountStringFormatDefinitions::LocalizeCurrencyCount(
        number->CurrencyUid, RewardsAmountStringFormatDefinitions::CountText(number->CurrencyUid, number->Number),
        _localizationManager.Get(), /*shortVersion=*/true);
    _text->SetText(ReplaceAll(DefaultNumberMask, "{0}", amount));
}

// The receiver

void CurrencyImpactReceiver::Describe(TypeBuilder<CurrencyImpactReceiver>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_animator, _pathUid, _soundId, _effectToSpawn, _hapticType);
    type.Optional({"_animator"});
    type.SoundNames({"_soundId"});
}

// Leaves the old controller before joining the new one, so a second Init does not keep the
// receiver registered with both. A null controller just unregisters it.
void CurrencyImpactReceiver::Init(ICurrencyImpactController* impactController, OverlayEffectRenderer* effectRenderer,
                                  IVibrationsWrapper* vibrationsWrapper) {
    if (_impactController) _impactController->RemoveReceiver(*this);
    _impactController = impactController;
    _effectRenderer = effectRenderer;
    _vibrationsWrapper = vibrationsWrapper;
    if (_impactController) _impactController->AddReceiver(*this);
}

// Without a wallet in the context nothing changes. The renderer and the vibrations may be null,
// which Receive tests for.
void CurrencyImpactReceiver::Init(IContext& context) {
    if (const auto wallet = context.TryResolve<IUIWalletManager>())
        Init(&wallet->ImpactController(), context.TryResolve<OverlayEffectRenderer>(),
             context.TryResolve<IVibrationsWrapper>());
}

// Each reaction is optional and independent of the others. The coin index and count are not used,
// so every impact plays the sound and haptic, while the effect can still be held back by the
// renderer's position lock.
void CurrencyImpactReceiver::Receive(int coinIndex, int renderCount, Vec3 position) {
    if (_animator) _animator->Run();
    if (!_soundId.empty()) AudioProxy::PlaySound(_soundId);
    if (_vibrationsWrapper) _vibrationsWrapper->PlayHaptic(_hapticType);
    if (_effectToSpawn != OverlayEffect::None && _effectRenderer)
        _effectRenderer->SpawnEffect(_effectToSpawn, position);
}

void CurrencyImpactReceiver::OnDestroy() {
    if (_impactController) _impactController->RemoveReceiver(*this);
}

// The rules

void CurrencyAnimationHelper::Describe(TypeBuilder<CurrencyAnimationHelper>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_sortingPriorities, _centerPosition, _tagsToBeHandledByNewSystem);
    type.Optional({"_centerPosition"});
}

bool CurrencyAnimationHelper::ShouldUseNewSystem(std::string_view transactionTag) const {
    return std::ranges::count(_tagsToBeHandledByNewSystem, transactionTag) > 0;
}

// The lookup is built from the priorities at the first call and kept, so later changes to the list
// are not picked up.
float CurrencyAnimationHelper::GetAnimSortOrder(std::string_view currencyUid) {
    if (!_map) _map.emplace(_sortingPriorities);
    return _map->BinarySearch(currencyUid).Number;
}

float CurrencyAnimationHelper::GetAdditionalScrimTime(std::string_view currencyUid) {
    return currencyUid == "side_map_event_score" || currencyUid == "game_event_score" ? 0.5f : 0;
}

// Without a source node the centre's world position is returned as it is, or zero if there is no
// centre. With one, the point is projected to the screen by the camera that shows it, then brought
// back into canvas space with z set to 0.
Vec3 CurrencyAnimationHelper::ConvertFromPositionTransformToVector(const Node* fromPosition) const {
    if (!fromPosition) return _centerPosition ? _centerPosition->WorldPosition() : Vec3(0);
    const Vec3 world = fromPosition->WorldPosition();
    // A node that a camera shows is seen where that camera puts it on the screen.
    const View seen = System<Renderer>().ViewOf(*fromPosition);
    // The canvas view takes the size of the camera's view, so a screen point means the same place
    // in both.
    const View canvas = View::OfCanvas(seen.size);
    const Vec3 flat = canvas.ScreenToWorld(seen.WorldToScreen(world));
    return {flat.x, flat.y, 0};
}

// The paths

namespace {

// A static local is built at its first use, so a holder can register without depending on the
// order in which globals are initialized.
OrderedMap<std::string, Ref<TransformDrivenPathHolder>>& Paths() {
    static OrderedMap<std::string, Ref<TransformDrivenPathHolder>> paths;
    return paths;
}

}  // namespace

// A later holder with the same uid takes the place of the earlier one.
void TransformDrivenPathsRegister::Add(TransformDrivenPathHolder& holder) {
    Paths().insert_or_assign(holder.PathUid(), &holder);
}

void TransformDrivenPathsRegister::Remove(const TransformDrivenPathHolder& holder) { Paths().erase(holder.PathUid()); }

// An unknown uid gives nullopt, while a registered holder without waypoints gives an empty list,
// so callers can tell the two apart. Positions are read at the time of the call and follow
// waypoints that have moved.
std::optional<std::vector<Vec3>> TransformDrivenPathsRegister::GetPositions(std::string_view pathUid) {
    const TransformDrivenPathHolder* holder = Paths().GetOr(pathUid);
    if (!holder) {
        BDebug::LogError(LogCat::General, "TransformDrivenPathHolder was not found for {}", pathUid);
        return std::nullopt;
    }
    return holder->GetWaypointPositions();
}

void TransformDrivenPathHolder::Describe(TypeBuilder<TransformDrivenPathHolder>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_transformDrivenPathUid, _waypointTransforms);
}

// Registration lasts from wake to destruction and is not tied to enabling, so a disabled holder
// can still be found.
void TransformDrivenPathHolder::OnWake() { TransformDrivenPathsRegister::Add(*this); }

void TransformDrivenPathHolder::OnDestroy() { TransformDrivenPathsRegister::Remove(*this); }

// Null waypoints are logged and skipped, so the result can be shorter than the list: three
// waypoints with a null in the middle give two positions, in order.
std::vector<Vec3> TransformDrivenPathHolder::GetWaypointPositions() const {
    std::vector<Vec3> positions;
    for (const Node* waypoint : _waypointTransforms) {
        if (waypoint) {
            positions.push_back(waypoint->WorldPosition());
        } else {
            BDebug::LogError(LogCat::General, "Null waypoint transform for path uid {}", _transformDrivenPathUid);
        }
    }
    return positions;
}

void StoryModalTransformDrivenPathHolder::Describe(TypeBuilder<StoryModalTransformDrivenPathHolder>& type) {
    type.Extends<TransformDrivenPathHolder>();
}

// Repeated calls overwrite the same slot: A, B, C becomes A, B, target. A path with a single
// waypoint loses it to the target, and an empty path gains its first one.
void StoryModalTransformDrivenPathHolder::SetAsLastWayPoint(Node* target) {
    if (_waypointTransforms.empty()) {
        _waypointTransforms.emplace_back(target);
    } else {
        _waypointTransforms.back() = target;
    }
}

}  // namespace QFN
