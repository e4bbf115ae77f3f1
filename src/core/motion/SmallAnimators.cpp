#include "core/motion/SmallAnimators.h"

#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {

void ShakeTweenParams::Describe(TypeBuilder<ShakeTweenParams>& type) {
    QFN_MEMBERS(Strength, Vibrato, Randomness, Snapping, FadeOut, ShakeDuration, AdditionalDelay);
}

Tween ShakeTweenParams::Shake(Node& node) const {
    return Tweens::ShakePosition(node, ShakeDuration, {{Strength, Strength, 0}, Vibrato, Randomness, Snapping, FadeOut})
        .SetDelay(AdditionalDelay);
}

void SpriteArrayAnimator::Describe(TypeBuilder<SpriteArrayAnimator>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_image, _delayBetweenFrames, _sprites, StartAnimation, StopAnimation);
}

void SpriteArrayAnimator::SetupSprites(std::vector<Asset<Sprite>> sprites) {
    _sprites = std::move(sprites);
    ShowFirst();
}

void SpriteArrayAnimator::StartAnimation() {
    StopAnimation();
    if (_sprites.size() > 1) _animation = StartRoutine(Animate());
}

void SpriteArrayAnimator::StopAnimation() {
    _animation.Stop();
    ShowFirst();
}

void SpriteArrayAnimator::ShowFirst() {
    if (_image && !_sprites.empty()) _image->sprite = _sprites.front();
}

Routine SpriteArrayAnimator::Animate() {
    for (size_t frame = 0; !_sprites.empty(); ++frame) {
        if (frame >= _sprites.size()) frame = 0;
        _image->sprite = _sprites[frame];
        co_await Seconds(_delayBetweenFrames);
    }
}

void TransformFollower::Describe(TypeBuilder<TransformFollower>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_absolute, _targetToFollow);
    type.Optional({"_targetToFollow"});
}

void TransformFollower::FollowThis(Node* target) {
    _targetToFollow = target;
    Update();
}

void TransformFollower::Update() {
    if (!_targetToFollow) return;
    if (_absolute)
        GetNode().SetWorldPosition(_targetToFollow->WorldPosition());
    else
        GetNode().SetLocalPosition(_targetToFollow->LocalPosition());
}

void YoyoAnimator::Describe(TypeBuilder<YoyoAnimator>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(distance, duration);
}

void YoyoAnimator::LateUpdate() {
    if (_tweener) return;
    _tweener = Tweens::MoveY(GetNode(), GetNode().Position().y - distance, duration);
    _tweener.SetEase(Ease::InOutQuad).SetLoops(Tween::Endless, LoopType::Yoyo);
}

void UvImageScroller::Describe(TypeBuilder<UvImageScroller>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_horizontalScrollSpeed, _verticalScrollSpeed, _startScrollOnAwake, StartScroll, StopScroll);
}

void UvImageScroller::OnWake() {
    _image = &GetNode().Require<RawImage>();
    if (_startScrollOnAwake) StartScroll();
}

void UvImageScroller::Update() {
    if (!_scroll) return;
    _image->uvRect.x = static_cast<float>(std::fmod(Time::Now() * _horizontalScrollSpeed, 1));
    _image->uvRect.y = static_cast<float>(std::fmod(Time::Now() * _verticalScrollSpeed, 1));
}

void UIShearEffect::Describe(TypeBuilder<UIShearEffect>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(shear);
}

void UIShearEffect::Modify(Mesh& mesh) {
    for (Vertex& vertex : mesh.vertices) vertex.position.x += vertex.position.y * shear;
}

void Rotate::Update() {
    constexpr float DegreesASecond = 100;
    Vec3 angles = GetNode().Angles();
    angles.y = std::fmod(angles.y + DegreesASecond * Time::Delta(), 360.0f);
    GetNode().SetAngles(angles);
}

}  // namespace QFN
