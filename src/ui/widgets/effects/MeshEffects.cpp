/*
 * Changes how a node is drawn, either by rewriting its mesh or by setting values on its image's
 * material. The mesh modifiers work on the mesh they are handed and keep nothing between calls.
 * The material components remember what they last wrote or found, so that they can skip needless
 * writes or undo their change when disabled. The last two classes place shadow sprites on child
 * nodes and set a sorting order.
 */
#include "ui/widgets/effects/MeshEffects.h"

#include "base/Log.h"
#include "engine/render/Groups.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace QFN {

void ShadowEffect::Describe(TypeBuilder<ShadowEffect>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(effectColor, effectDistance);
}

// The mesh is doubled; the first half, which is drawn first, becomes the shadow.
void ShadowEffect::Modify(Mesh& mesh) {
    // The counts are taken before the vectors grow, since they bound the loops and offset the
    // copies. A quad with 4 vertices and 6 indices ends with 8 and 12, and its index 2 is repeated
    // as 6.
    const uint32_t vertices = mesh.vertices.size(), indices = mesh.indices.size(), parts = mesh.parts.size();
    for (uint32_t i = 0; i < indices; ++i) mesh.indices.push_back(mesh.indices[i] + vertices);
    // The part is copied before it is appended, because growing the vector may move its elements.
    for (uint32_t i = 0; i < parts; ++i) mesh.parts.emplace_back(Mesh::Part(mesh.parts[i])).firstIndex += indices;
    for (uint32_t i = 0; i < vertices; ++i) {
        mesh.vertices.push_back(Vertex(mesh.vertices[i]));
        // This reference is taken after the push_back, which could have invalidated an earlier
        // one.
        Vertex& shadow = mesh.vertices[i];
        shadow.position += Vec3(effectDistance, 0);
        // The alphas are multiplied, so a half transparent vertex under the default 0.5 casts a
        // shadow of 0.25.
        shadow.color = effectColor.WithAlpha(effectColor.a * shadow.color.a);
    }
}

void GradientEffect::Describe(TypeBuilder<GradientEffect>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(gradient);
}

void GradientEffect::Modify(Mesh& mesh) {
    if (gradient.empty()) return;
    const Rect bounds = mesh.Bounds();
    // The check for an empty gradient keeps this subtraction from wrapping around.
    const size_t last = gradient.size() - 1;
    for (Vertex& vertex : mesh.vertices) {
        // The place runs from 0 at the top to last at the bottom. With three colours, a vertex a
        // quarter of the way down gets 0.5, halfway between the first and second. At the very
        // bottom index equals last, and the min below keeps the second lookup in range.
        const float place = InverseLerp(bounds.Max().y, bounds.y, vertex.position.y) * last;
        const auto index = static_cast<size_t>(place);
        vertex.color = vertex.color * Lerp(gradient[index], gradient[std::min(index + 1, last)], place - index);
    }
}

void HSVImage::Describe(TypeBuilder<HSVImage>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(HSVAAdjust);
}

void HSVImage::LateUpdate() {
    // _applied is empty at first and after OnDisable, which differs from any value, so the vector
    // is written again after each enabling.
    if (std::exchange(_applied, HSVAAdjust) != HSVAAdjust)
        GetNode().Require<Image>().material.SetVector("_HSVAAdjust", HSVAAdjust);
}

void HSVImage::OnDisable() {
    _applied.reset();
    if (auto* image = GetNode().Get<Image>()) image->material.Remove("_HSVAAdjust");
}

void AnimateMaterialAlpha::OnEnable() {
    Image& own = GetNode().Require<Image>();
    // A null image turns LateUpdate and OnDisable into no-ops.
    image = own.material.Empty() ? nullptr : &own;
    originalMaterial = own.material;
}

void AnimateMaterialAlpha::LateUpdate() {
    if (image) image->material.SetFloat("_Alpha", image->color.a);
}

void AnimateMaterialAlpha::OnDisable() {
    if (image) image->material = originalMaterial;
}

void SetMaterialPropertySlider::Describe(TypeBuilder<SetMaterialPropertySlider>& type) {
    type.Extends<Component>().Field("_value", &SetMaterialPropertySlider::SliderValue);
    QFN_MEMBERS(_target, _propertyName);
}

void SetMaterialPropertySlider::OnEnable() {
    // -1 lies outside the clamped range, so the first call after enabling always writes the
    // property.
    _lastAppliedValue = -1;
    ApplyMatProperty();
}

void SetMaterialPropertySlider::ApplyMatProperty() {
    // Without a target or a name the component switches itself off, which also ends the calls from
    // Update.
    if (!_target || _propertyName.empty()) return SetEnabled(false);
    SliderValue = Clamp01(SliderValue);
    if (std::exchange(_lastAppliedValue, SliderValue) != SliderValue)
        _target->material.SetFloat(_propertyName, SliderValue);
}

void UIShadowsController::Describe(TypeBuilder<UIShadowsController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_top, _right, _bot, _left, _topRight, _botRight, _botLeft, _topLeft, _innerOffset, _scale);
    type.Optional({"_top", "_right", "_bot", "_left", "_topRight", "_botRight", "_botLeft", "_topLeft"});
}

void UIShadowsController::RecalculateSizes() {
    PlacePiece("N", {0, 1}, _top);
    PlacePiece("E", {1, 0}, _right);
    PlacePiece("S", {0, -1}, _bot);
    PlacePiece("W", {-1, 0}, _left);
    PlacePiece("NE", {1, 1}, _topRight);
    PlacePiece("SE", {1, -1}, _botRight);
    PlacePiece("SW", {-1, -1}, _botLeft);
    PlacePiece("NW", {-1, 1}, _topLeft);
}

void UIShadowsController::PlacePiece(std::string_view name, Vec2 outwards, const Asset<Sprite>& sprite) {
    // A side without a sprite is skipped, and its child is left as it is.
    if (!sprite) return;
    Node* piece = GetNode().Find(name);
    if (!piece) return Log::Error("{} has no child {} for that piece of its shadow", GetNode().Path(), name);
    piece->Require<Image>().sprite = sprite;
    const float inner = _innerOffset;
    const Vec2 size = glm::floor(sprite->size * _scale);
    // With a 32 by 32 sprite, a scale of 0.5 and an inner offset of 4, the size is 16. N then goes
    // to (0, 12) with a size delta of (-8, 16), and NE to (12, 12) with (16, 16).
    piece->SetPosition(outwards * (size - inner));
    // An edge stretches along its side, and stops short of the corners.
    piece->SetSizeDelta({outwards.x == 0 ? -2 * inner : size.x, outwards.y == 0 ? -2 * inner : size.y});
}

void CanvasLayer::Describe(TypeBuilder<CanvasLayer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(layer);
}

void CanvasLayer::OnEnable() { GetNode().GetOrAdd<SortingGroup>().order = ToUnderlying(layer); }

}  // namespace QFN
