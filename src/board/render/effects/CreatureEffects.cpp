/*
 * Runs the creature effects: rigs with a start clip and a loop, the skunk's trail, the released
 * animal, and a component that plays a list of clips and sounds. The pooled ones begin at their
 * spawn and take a skin, a trail or an animal through a later call. A release ends the trail with
 * its callback and restores the animal's scale, ready for the next use.
 */
#include "board/render/effects/CreatureEffects.h"

#include "board/render/TileResourceSelector.h"
#include "core/audio/AudioProxy.h"
#include "core/routines/Rx.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"

namespace QFN::Match3 {

void CreatureAppearEffect::Describe(TypeBuilder<CreatureAppearEffect>& type) {
    type.Extends<ActivePoolItem>();
    QFN_MEMBERS(_sk, _animationStartName, _animationLoopName, _skinsNames);
}

void CreatureAppearEffect::OnSpawn() {
    ConfigurableEffectBase::OnSpawn();
    if (_animationStartName.empty()) {
        if (!_animationLoopName.empty()) _sk->SetAnimation(0, _animationLoopName, true);
        return;
    }
    _sk->SetAnimation(0, _animationStartName, false);
    if (!_animationLoopName.empty()) _sk->AddAnimation(0, _animationLoopName, true);
}

void CreatureAppearEffect::ApplySkin(int skinIndex) {
    const std::string* nearest = nullptr;
    std::int64_t least = INT64_MAX;
    for (std::int64_t index = 0; index < std::ssize(_skinsNames); ++index) {
        // The test is `>`, so an equally near later name replaces the earlier one: with names at 0
        // and 2 alone, the index 1 takes the name at 2. A negative index ends at the first name,
        // one past the end at the last.
        if (_skinsNames[index].empty() || std::abs(index - skinIndex) > least) continue;
        least = std::abs(index - skinIndex);
        nearest = &_skinsNames[index];
    }
    if (!nearest) return;
    _sk->SetSkin(*nearest);
    _sk->SetToSetupPose();
}

void SkunkAttackEffect::Describe(TypeBuilder<SkunkAttackEffect>& type) {
    type.Extends<ActivePoolItem>();
    QFN_MEMBERS(_movableTrail, _moveStartDelay, _moveDuration, _trailStartOffset);
}

void SkunkAttackEffect::SetupSkunkAttackEffect(Vec3 sourceCellPosition, std::function<void()> callback) {
    // Comes before the new callback is stored; the other way round, EndTrail would call the new
    // one at once.
    EndTrail();
    _callback = std::move(callback);
    if (_moveDuration <= 0) return;
    _trail = StartRoutine(MoveTrail(sourceCellPosition + _trailStartOffset, GetNode().WorldPosition()));
}

Routine SkunkAttackEffect::MoveTrail(Vec3 start, Vec3 end) {
    co_await Seconds(_moveStartDelay);
    _movableTrail->SetActive(true);
    for (float time = 0; time < _moveDuration; time += Time::Delta()) {
        _movableTrail->SetWorldPosition(Lerp(start, end, time / _moveDuration));
        co_await NextFrame();
    }
    // The loop stops short of the end: with a duration of 0.1 seconds and frames of 0.04, its last
    // position is at 0.08, four fifths of the way. This sets the exact one.
    _movableTrail->SetWorldPosition(end);
    EndTrail();
}

void SkunkAttackEffect::EndTrail() {
    _trail.Stop();
    _movableTrail->SetActive(false);
    InvokeOnce(_callback);
}

void SkunkAttackEffect::OnRelease() {
    ConfigurableEffectBase::OnRelease();
    EndTrail();
}

void AnimalReleaseEffect::OnSpawn() {
    // Taken before a flight's scale tween can change it; OnRelease puts it back.
    _cachedScale = GetNode().Scale();
    ActivePoolItem::OnSpawn();
    Fly();
}

void AnimalReleaseEffect::OnRelease() {
    GetNode().SetScale(_cachedScale);
    ActivePoolItem::OnRelease();
}

void AnimalReleaseEffect::Setup(const TileResourceSelector& trSelector) {
    const Asset<Template> animal = trSelector.SelectedAnimalPrefab();
    // The animal is matched by name, so a reused effect builds a new one only when the selected
    // name differs. Without a selected template the present animal stays.
    if (!animal || (_animal && _animal->name == animal->Name())) return;
    if (_animal) _animal->Destroy();
    _animal = &animal->Instantiate(&GetNode());
    Fly();
}

void AnimalReleaseEffect::Fly() {
    if (Rig* rig = _animal ? _animal->GetInChildren<Rig>() : nullptr) rig->SetAnimation(0, "FinalFlying", true);
}

inline namespace AnimalSkinExtensions {

std::string ToTemplateName(AnimalSkin skin) {
    return std::ranges::count(EnumValues<AnimalSkin>(), skin) > 0 ? ToString(skin) : "";
}

std::string ToSpriteName(AnimalSkin skin) {
    const std::string name = ToTemplateName(skin);
    return name.empty() ? name : name + "_Sprite";
}

}  // namespace AnimalSkinExtensions

void AnimalSettings::Describe(TypeBuilder<AnimalSettings>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(StartAnimCurve, EndAnimCurve, ScaleCurve, DurationFirst, DurationSecond, SoundDelay, StartSoundUid,
                EndSoundUid);
    type.SoundNames({"StartSoundUid", "EndSoundUid"});
}

void PinataSettings::Describe(TypeBuilder<PinataSettings>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(SoundDelay);
}

void SkeletonAnimData::Describe(TypeBuilder<SkeletonAnimData>& type) { QFN_MEMBERS(animName, delay, isLooping); }

void SoundData::Describe(TypeBuilder<SoundData>& type) {
    QFN_MEMBERS(soundUid, delay);
    type.SoundNames({"soundUid"});
}

void SkeletonAnimationsSequence::Describe(TypeBuilder<SkeletonAnimationsSequence>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_sk, _animsToPlay, _soundsToPlay);
}

void SkeletonAnimationsSequence::OnEnable() {
    if (!_sk) return;
    for (const SkeletonAnimData& anim : _animsToPlay) {
        // The first entry replaces what is on track 0, and the later ones queue behind it. It is
        // told by its address, so an equal entry further on is still queued. Its delay is not
        // read.
        if (&anim == _animsToPlay.data()) {
            _sk->SetAnimation(0, anim.animName, anim.isLooping);
        } else {
            _sk->AddAnimation(0, anim.animName, anim.isLooping, anim.delay);
        }
    }
    for (const SoundData& sound : _soundsToPlay) {
        if (sound.soundUid.empty()) continue;
        Rx::Invoke(this, sound.delay, [this, uid = sound.soundUid] {
            // Checked when the delay is over: a node switched off by then stays silent.
            if (_sk && GetNode().IsActiveInTree()) AudioProxy::PlaySound(uid);
        });
    }
}

}  // namespace QFN::Match3
