/*
 * Implements the pooled effects that mostly read parameters, and the small helpers for colours,
 * callbacks and the way back to the pool. An effect is spawned, then given its parameters; on
 * release the base cleans up first and the effect's own step follows. Instances are reused, so a
 * choice between sets of particles also hides the sets not chosen. A state behaviour at the end
 * switches off resting animators.
 */
#include "board/render/effects/EffectBase.h"

#include "assets/pools/GoPool.h"
#include "core/diagnostics/CrashLoggerService.h"
#include "core/scene/NodeExtensions.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "ui/widgets/effects/MotionWidgets.h"
#include "util/DelegateExtensions.h"

namespace QFN::Match3 {

void SetStartColor(std::span<const Ref<Particles>> systems, Color color) {
    for (const auto& system : systems) {
        if (system) system->startColor = color;
    }
}

void ReleaseEffect(const Component& effect) { RenderPoolExtensions::Release(&effect.GetNode()); }

// Empties the callback before calling it. One that releases the effect therefore does not run
// twice, and one that stores a new callback does not lose it.
void InvokeOnce(std::function<void()>& callback) { SafeInvoke(std::exchange(callback, {})); }

void ConfigurableEffectBase::OnRelease() {
    ActivePoolItem::OnRelease();
    // Comes after the base's release, so listeners find the effect already cleaned up.
    OnReleaseEvent.EmitOnce();
}

void ScaleableEffect::Describe(TypeBuilder<ScaleableEffect>& type) {
    type.Extends<ActivePoolItem>();
    QFN_MEMBERS(_scaler);
    type.Optional({"_scaler"});
}

void ScaleableEffect::ApplyParameters(FxOptionalParameters prm) {
    CrashLoggerService::Log("ScaleableEffect ApplyParameters called");
    if (_scaler) _scaler->SetParticlesEmitterSize(prm.x, prm.y);
}

void SquidDestroyEffect::Describe(TypeBuilder<SquidDestroyEffect>& type) {
    type.Extends<ActivePoolItem>();
    QFN_MEMBERS(_particlesBySizeList);
}

void SquidDestroyEffect::ApplyParameters(FxOptionalParameters prm) {
    // std::clamp needs an upper bound that is not below the lower one, which an empty list would
    // break.
    if (_particlesBySizeList.empty()) return;
    Enable(_particlesBySizeList, false);
    // Sizes count from 1, indices from 0. With 3 entries, the size 0 becomes 1 and shows index 0;
    // the size 5 becomes 3 and shows index 2.
    _particlesBySizeList[std::clamp(prm.skin, 1, int(_particlesBySizeList.size())) - 1]->SetActive(true);
}

void SingleAnimatorEffect::Describe(TypeBuilder<SingleAnimatorEffect>& type) {
    type.Extends<ActivePoolItem>();
    QFN_MEMBERS(useEnableDisableVersion, DisableEffect);
}

void SingleAnimatorEffect::OnInstantiate() {
    _animator = GetNode().Get<Animator>();
    ActivePoolItem::OnInstantiate();
    if (useEnableDisableVersion) UnregisterComponent(_animator);
}

void SingleAnimatorEffect::OnSpawn() {
    if (useEnableDisableVersion && _animator) _animator->SetEnabled(true);
    ActivePoolItem::OnSpawn();
}

void SingleAnimatorEffect::OnRelease() {
    ActivePoolItem::OnRelease();
    if (_animator) _animator->Rebind();
}

void SingleAnimatorEffect::DisableEffect() {
    if (_animator) _animator->SetEnabled(false);
}

void SingleAnimatorEffect::SetupAnimDuration(float animDuration) {
    if (_animator && _animator->CurrentLength() > 0 && animDuration > 0) {
        // A clip of 2 seconds that is to last 0.5 runs at the speed 4. A length or duration of
        // zero leaves the speed alone.
        _animator->speed = _animator->CurrentLength() / animDuration;
    }
}

void SingleAnimatorEffectWithColoredParticles::Describe(TypeBuilder<SingleAnimatorEffectWithColoredParticles>& type) {
    type.Extends<SingleAnimatorEffect>();
    QFN_MEMBERS(_particleSystems);
}

void SingleAnimatorEffectSticker::Describe(TypeBuilder<SingleAnimatorEffectSticker>& type) {
    type.Extends<SingleAnimatorEffect>();
    QFN_MEMBERS(_crateParticles, _slateParticles);
}

void SingleAnimatorEffectSticker::ApplyParameters(FxOptionalParameters prm) {
    const bool isSlate = StickerSkin(prm.skin) == StickerSkin::Slate;
    // Any skin but Slate shows the crate's particles. Both lists are set, so a reused effect drops
    // its last look.
    Enable(_crateParticles, !isSlate);
    Enable(_slateParticles, isSlate);
}

void EffectDisplayStateConfiguratorComponent::Describe(TypeBuilder<EffectDisplayStateConfiguratorComponent>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_particles, _sprites, _images);
    type.Optional({"_particles", "_sprites", "_images"});
}

void EffectDisplayStateConfiguratorComponent::SetSpritesColor(Color color) {
    for (const auto& sprite : _sprites) sprite->color = color;
    for (const auto& image : _images) image->color = color;
}

void TileContainerMainAnimBehaviour::OnStateUpdate(Animator& animator, float seconds) {
    // A negative timer means that no check is due. Entering the state allows 5 seconds; when they
    // run out, a busy animator gets 5 more and a resting one is switched off. After that the
    // countdown begins again only with the next OnStateEnter.
    if (_timer < 0) return;
    _timer -= seconds;
    if (_timer >= 0) return;
    const bool isResting = animator.CurrentState() == "InitialState" && !animator.GetBool("Executing");
    _timer = isResting ? Idle : CheckPeriod;
    if (isResting) animator.SetEnabled(false);
}

}  // namespace QFN::Match3
