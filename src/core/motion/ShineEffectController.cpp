#include "core/motion/ShineEffectController.h"

#include "core/routines/Rx.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {

void ShineEffector::Describe(TypeBuilder<ShineEffector>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(YOffset, Width);
}

void ShineEffector::OnWake() { GetNode().Require<Drawable>().material.SetFloat("_Flash", 1); }

void ShineEffector::Modify(Mesh& mesh) {
    const Rect bounds = mesh.Bounds();
    const float reach = bounds.height * Width / 2;
    const float middle = bounds.Center().y + YOffset * (bounds.height + 2 * reach);
    const Texture* texture = mesh.parts.empty() ? nullptr : mesh.parts.front().texture;
    _picture = mesh.vertices;
    mesh.Clear();
    mesh.SetTexture(texture);

    const auto at = [&](const Vertex& low, const Vertex& high, float y) {
        const float t = InverseLerp(low.position.y, high.position.y, y);
        Vertex vertex{Lerp(low.position, high.position, t), Lerp(low.uv, high.uv, t), low.color};
        vertex.color.a *= InverseLerp(reach, 0, std::abs(vertex.position.y - middle));
        return vertex;
    };
    for (size_t i = 0; i + 4 <= _picture.size(); i += 4) {
        const Vertex* quad = &_picture[i];
        for (const float bottom : {middle - reach, middle})
            mesh.AddQuad(at(quad[0], quad[1], bottom), at(quad[0], quad[1], bottom + reach),
                         at(quad[3], quad[2], bottom + reach), at(quad[3], quad[2], bottom));
    }
}

void ShineEffectController::Describe(TypeBuilder<ShineEffectController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_image, _effect, _shineStartTime, _shineTime, _pauseTime, _startValue, _endValue);
}

void ShineEffectController::ApplyOffsetValues(float startValue, float endValue) {
    _startValue = startValue;
    _endValue = endValue;
    if (IsActiveAndEnabled()) OnEnable();
}

void ShineEffectController::OnEnable() {
    _tween.Kill();
    _effect->YOffset = _startValue;
    _tween = Rx::Invoke(this, _shineStartTime, &ShineEffectController::StartShining);
}

void ShineEffectController::StartShining() {
    Tween sweep = Tweens::Value(_effect, _startValue, _endValue, _shineTime,
                                [effect = _effect](float offset) { effect->YOffset = offset; });
    _tween = Tweens::Sequence(this)
                 .Append(sweep.SetEase(Ease::InOutQuad))
                 .AppendInterval(_pauseTime)
                 .SetLoops(Tween::Endless);
}

}  // namespace QFN
